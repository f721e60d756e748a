// The library as the program meets it: loaded at run time, registered,
// created by ProgID, spoken to only through the meta-object system.
#include "common/TestHome.h"
#include "platform/ControlLoader.h"
#include "platform/TrayControlArray.h"
#include "traycontrol/OrvSysTr6.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLibrary>
#include <QPixmap>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Loads the built library once and keeps its four entry points for all slots. The component
// registry and the library's count of live objects outlast a single test, so a slot that depends
// on the registry first sets the state it needs, and controls must be gone by the end of a slot. A
// control left alive would make a later canUnloadNow check fail.
class tst_component : public QObject
{
    Q_OBJECT

    TestHome home;
    // This only names the file. Loading waits for initTestCase, where a failure can be reported
    // with its error text.
    QLibrary library{QStringLiteral(ORVSYSTR6_FILE)};
    DllRegisterServerFn registerServer = nullptr;
    DllUnregisterServerFn unregisterServer = nullptr;
    DllGetClassObjectFn getClassObject = nullptr;
    DllCanUnloadNowFn canUnloadNow = nullptr;

    // Without fallback folders the registry is the only way left to find a library, so success or
    // failure shows what is registered.
    ControlLoader registryOnlyLoader()
    {
        ControlLoader loader;
        loader.FallbackFolders.clear();
        return loader;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        registerServer = reinterpret_cast<DllRegisterServerFn>(library.resolve("DllRegisterServer"));
        unregisterServer = reinterpret_cast<DllUnregisterServerFn>(library.resolve("DllUnregisterServer"));
        getClassObject = reinterpret_cast<DllGetClassObjectFn>(library.resolve("DllGetClassObject"));
        canUnloadNow = reinterpret_cast<DllCanUnloadNowFn>(library.resolve("DllCanUnloadNow"));
        // resolve() gives null for a missing export. When a check fails here Qt Test runs none of
        // the other slots, so those can call the pointers without looking.
        QVERIFY(registerServer && unregisterServer && getClassObject && canUnloadNow);
        // The library's own copy of the About window is not shared with a host.
        QVERIFY(!library.resolve("_ZN8frmAbout9ShowAboutERK5QIconiRK7QString"));
    }

    void registerCreateUnregister()
    {
        QCOMPARE(registerServer(), ORV_S_OK);
        QSettings reg(OrvComponentRegistryPath(), QSettings::IniFormat);
        // Registration must land inside the test home and leave the user's own component registry
        // alone.
        QVERIFY(OrvComponentRegistryPath().startsWith(home.configHome()));
        QCOMPARE(reg.value(QStringLiteral("ProgIDs/orvSysTray6.orvSysTray")).toString(), CLSID_orvSysTray.toString());
        const QString server = reg.value("Classes/" + CLSID_orvSysTray.toString() + "/InprocServer").toString();
        // Canonical paths resolve links, so two spellings of the same file compare equal.
        QCOMPARE(QFileInfo(server).canonicalFilePath(), QFileInfo(QStringLiteral(ORVSYSTR6_FILE)).canonicalFilePath());
        QCOMPARE(reg.value("TypeLibs/" + LIBID_orvSysTray6.toString() + "/Name").toString(), QStringLiteral("orvSysTray6"));
        QCOMPARE(reg.value("TypeLibs/" + LIBID_orvSysTray6.toString() + "/Version").toString(), QStringLiteral("12.1"));
        QCOMPARE(reg.value("Interfaces/" + DIID___orvSysTray.toString() + "/Name").toString(), QStringLiteral("__orvSysTray"));

        ControlLoader loader = registryOnlyLoader();
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        const QString tip = QStringLiteral("Tavrin Calendar:  Click for Calendar, Double Click for Events.");
        {
            // The bag's keys are lower case while the properties are TrayTip, InTray and TrayIcon.
            // The checks below show that each value still arrives.
            LoadedControl control = loader.Create(QStringLiteral("orvSysTray6.orvSysTray"),
                                                  {{"intray", false}, {"traytip", tip},
                                                   {"trayicon", QVariant::fromValue(QIcon(pixmap))}});
            QVERIFY2(control, qPrintable(loader.LastError));
            QObject* object = control.object();
            QCOMPARE(object->metaObject()->className(), "orvSysTray");
            QCOMPARE(object->property("TrayTip").toString(), tip);
            QCOMPARE(object->property("InTray").toBool(), false);
            QVERIFY(!object->property("TrayIcon").value<QIcon>().isNull());
            // Events by name, as the program connects them.
            QSignalSpy clicks(object, SIGNAL(MouseClick(int)));
            QSignalSpy doubles(object, SIGNAL(MouseDblClick(int)));
            // Signals named by text are looked up at run time. A wrong name compiles and gives an
            // invalid spy, so this is the check that the events exist.
            QVERIFY(clicks.isValid() && doubles.isValid());
            QVERIFY(object->metaObject()->indexOfMethod("ShowAboutBox()") >= 0);
            QVERIFY(object->metaObject()->indexOfProperty("TrayMenu") >= 0);
            QCOMPARE(canUnloadNow(), ORV_S_FALSE); // a live control
        }
        // Leaving the block destroyed the LoadedControl and with it the control, so the library
        // may be unloaded again.
        QCOMPARE(canUnloadNow(), ORV_S_OK);

        QCOMPARE(unregisterServer(), ORV_S_OK);
        QSettings after(OrvComponentRegistryPath(), QSettings::IniFormat);
        QVERIFY(!after.contains(QStringLiteral("ProgIDs/orvSysTray6.orvSysTray")));
        // Searches all remaining keys for the class id, so leftovers under Classes are found as
        // well as the ProgID entry.
        QVERIFY(after.allKeys().filter(CLSID_orvSysTray.toString(), Qt::CaseInsensitive).isEmpty());

        // A failed Create returns a control that tests false and has a null object, and callers
        // may ask it for either.
        LoadedControl none = registryOnlyLoader().Create(QStringLiteral("orvSysTray6.orvSysTray"));
        QVERIFY(!none);
        QVERIFY(!none.object());
        ControlLoader again = registryOnlyLoader();
        QVERIFY(!again.Create(QStringLiteral("orvSysTray6.orvSysTray")));
        // The message has to name the ProgID, so a user can tell which component is missing.
        QVERIFY(again.LastError.contains(QStringLiteral("orvSysTray6.orvSysTray")));
    }

    void fallsBackToTheLibraryBesideTheProgram()
    {
        // Also succeeds when nothing is registered, which is why tests can call it first whatever
        // the previous one left.
        QCOMPARE(unregisterServer(), ORV_S_OK);
        ControlLoader loader;
        // The first folder does not exist; the search has to go on to the second instead of giving
        // up.
        loader.FallbackFolders = {QStringLiteral("/nonexistent-folder"),
                                  QFileInfo(QStringLiteral(ORVSYSTR6_FILE)).absolutePath()};
        LoadedControl control = loader.Create(QStringLiteral("orvSysTray6.orvSysTray"));
        QVERIFY2(control, qPrintable(loader.LastError));
        QCOMPARE(QFileInfo(control.libraryPath()).fileName(), QStringLiteral("libOrvSysTr6.so"));
        // An empty bag gives the defaults.
        QCOMPARE(control.object()->property("TrayTip").toString(), QStringLiteral("Orvane System Tray Control"));
    }

    void libraryFoundWithoutTheRegistryRegistersItself_data()
    {
        QTest::addColumn<bool>("registerFound");
        QTest::newRow("registers") << true;
        QTest::newRow("asked not to") << false;
    }
    void libraryFoundWithoutTheRegistryRegistersItself()
    {
        QFETCH(bool, registerFound);
        QCOMPARE(unregisterServer(), ORV_S_OK);
        ControlLoader loader;
        loader.RegisterFoundLibrary = registerFound;
        loader.FallbackFolders = {QFileInfo(QStringLiteral(ORVSYSTR6_FILE)).absolutePath()};
        // The control is a temporary and is gone after this statement. What the next lines look
        // for is the registration, which must outlive it.
        QVERIFY2(loader.Create(QStringLiteral("orvSysTray6.orvSysTray")), qPrintable(loader.LastError));
        // Starts as true, so the row without registration proves that LibraryFor sets it to false
        // itself.
        bool registered = true;
        const QString known = registryOnlyLoader().LibraryFor(QStringLiteral("orvSysTray6.orvSysTray"), nullptr, &registered);
        if (registerFound) {
            QVERIFY(registered);
            QCOMPARE(QFileInfo(known).canonicalFilePath(), QFileInfo(QStringLiteral(ORVSYSTR6_FILE)).canonicalFilePath());
            // From now on the registry alone is enough.
            QVERIFY(registryOnlyLoader().Create(QStringLiteral("orvSysTray6.orvSysTray")));
        } else {
            QVERIFY(known.isEmpty());
            QVERIFY(!registered);
        }
        QCOMPARE(unregisterServer(), ORV_S_OK);
    }

    void registryPointingNowhereFallsBack()
    {
        QCOMPARE(registerServer(), ORV_S_OK);
        {
            // The inner scope matters: QSettings writes its changes out when destroyed, before the
            // loader reads the registry.
            QSettings reg(OrvComponentRegistryPath(), QSettings::IniFormat);
            reg.setValue("Classes/" + CLSID_orvSysTray.toString() + "/InprocServer", "/nonexistent/libOrvSysTr6.so");
        }
        // The entry names a file that does not exist, and with no folder to fall back on Create
        // has to fail. The loader below has the same entry and succeeds through its folder.
        QVERIFY(!registryOnlyLoader().Create(QStringLiteral("orvSysTray6.orvSysTray")));
        ControlLoader loader;
        loader.FallbackFolders = {QFileInfo(QStringLiteral(ORVSYSTR6_FILE)).absolutePath()};
        QVERIFY(loader.Create(QStringLiteral("orvSysTray6.orvSysTray")));
        QCOMPARE(unregisterServer(), ORV_S_OK);
    }

    // What another build left in the registry against the library installed
    // with the program: only an entry of this version wins.
    void registryEntryOfAnotherBuild_data()
    {
        QTest::addColumn<QString>("entry"); // a copy of the library, a link to it, or a file gone
        QTest::addColumn<QString>("version"); // as the entry records it
        QTest::addColumn<bool>("besideProgram");
        QTest::addColumn<bool>("entryLoaded");
        const QString current = OrvSysTrayVersionText();
        // One patch below the current version with the same major. This needs a current patch
        // number of at least 1 to give a sensible version.
        const QString sameMajor = QStringLiteral("%1.%2.%3").arg(kOrvSysTrayVersionMajor).arg(kOrvSysTrayVersionMinor)
                                      .arg(kOrvSysTrayVersionPatch - 1);
        const QString otherMajor = QStringLiteral("%1.0.0").arg(kOrvSysTrayVersionMajor + 1);
        // With a library beside the program, an entry wins only when its version is the current
        // one and its file exists. With nothing beside it, an older version of the same major is
        // still accepted, but an entry without a version or with another major is refused.
        QTest::newRow("older copy, no version") << "copy" << "" << true << false;
        QTest::newRow("older copy, older version") << "copy" << sameMajor << true << false;
        QTest::newRow("copy of a later major") << "copy" << otherMajor << true << false;
        QTest::newRow("file gone") << "gone" << current << true << false;
        // Rows whose entry may be loaded use a link, not a copy, so the process does not end up
        // with two separate images of the library.
        QTest::newRow("this version elsewhere") << "link" << current << true << true;
        QTest::newRow("older version, nothing beside") << "link" << sameMajor << false << true;
        QTest::newRow("no version, nothing beside") << "link" << "" << false << false;
        QTest::newRow("later major, nothing beside") << "link" << otherMajor << false << false;
    }
    void registryEntryOfAnotherBuild()
    {
        QFETCH(QString, entry);
        QFETCH(QString, version);
        QFETCH(bool, besideProgram);
        QFETCH(bool, entryLoaded);
        const QString own = QFileInfo(QStringLiteral(ORVSYSTR6_FILE)).canonicalFilePath();
        QTemporaryDir other;
        QVERIFY(other.isValid());
        // For "gone" neither branch below creates the file, so the entry points at nothing.
        const QString entryFile = other.filePath(QStringLiteral("libOrvSysTr6.so"));
        if (entry == QLatin1String("copy"))
            QVERIFY(QFile::copy(own, entryFile));
        else if (entry == QLatin1String("link"))
            QVERIFY(QFile::link(own, entryFile));

        // Clears what an earlier row left, including the handmade entry of a row that returned
        // early.
        QCOMPARE(unregisterServer(), ORV_S_OK);
        {
            // As an older build registered itself.
            QSettings reg(OrvComponentRegistryPath(), QSettings::IniFormat);
            const QString classKey = QStringLiteral("Classes/") + CLSID_orvSysTray.toString();
            reg.setValue(QStringLiteral("ProgIDs/orvSysTray6.orvSysTray"), CLSID_orvSysTray.toString());
            reg.setValue(classKey + QStringLiteral("/InprocServer"), entryFile);
            // An empty version means that the key is missing altogether, not that it holds an
            // empty text.
            if (!version.isEmpty())
                reg.setValue(classKey + QStringLiteral("/Version"), version);
        }
        ControlLoader loader;
        loader.FallbackFolders = {QStringLiteral("/nonexistent-folder")};
        if (besideProgram)
            loader.FallbackFolders << QFileInfo(own).absolutePath();
        LoadedControl control = loader.Create(QStringLiteral("orvSysTray6.orvSysTray"));
        // These rows end here because nothing was loaded. The entry stays behind for the
        // unregister call that opens the next row or test.
        if (!besideProgram && !entryLoaded) {
            QVERIFY(!control);
            return;
        }
        QVERIFY2(control, qPrintable(loader.LastError));
        // libraryPath() is compared as found, with links unresolved: an accepted link must be
        // reported by its own path and not by its target.
        QCOMPARE(control.libraryPath(), entryLoaded ? entryFile : QDir(QFileInfo(own).absolutePath()).filePath("libOrvSysTr6.so"));
        // The copy never came into the process.
        QFile maps(QStringLiteral("/proc/self/maps"));
        // On Linux this file lists what is mapped into the process by resolved path. A link
        // therefore shows up as the library it leads to, a copy under the temporary folder.
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QString mapped = QString::fromLocal8Bit(maps.readAll());
        QVERIFY(mapped.contains(own));
        if (entry == QLatin1String("copy"))
            QVERIFY2(!mapped.contains(other.path()), qPrintable(entryFile));
        if (!entryLoaded) {
            // The library found instead entered itself in the entry's place.
            QSettings reg(OrvComponentRegistryPath(), QSettings::IniFormat);
            const QString classKey = QStringLiteral("Classes/") + CLSID_orvSysTray.toString();
            // The refused entry is replaced, path and version both, so the next start finds the
            // right library through the registry.
            QCOMPARE(QFileInfo(reg.value(classKey + QStringLiteral("/InprocServer")).toString()).canonicalFilePath(), own);
            QCOMPARE(reg.value(classKey + QStringLiteral("/Version")).toString(), OrvSysTrayVersionText());
        }
        QCOMPARE(unregisterServer(), ORV_S_OK);
    }

    void controlArrayAsTheMainWindowUsesIt()
    {
        QCOMPARE(unregisterServer(), ORV_S_OK);
        ControlLoader loader;
        loader.FallbackFolders = {QFileInfo(QStringLiteral(ORVSYSTR6_FILE)).absolutePath()};
        const QString tip = QStringLiteral("Tavrin Calendar:  Click for Calendar, Double Click for Events.");
        QPixmap placeholder(16, 16);
        placeholder.fill(Qt::gray);
        TrayControlArray tray;
        // One bag serves all three controls; the loop below checks that each of them received the
        // tip and the InTray value.
        QVERIFY2(tray.Create(3, {{"intray", false}, {"traytip", tip},
                                 {"trayicon", QVariant::fromValue(QIcon(placeholder))}}, loader),
                 qPrintable(tray.LastError));
        QCOMPARE(tray.size(), 3);
        // The index just past the end gives null instead of failing, so callers can test the
        // result.
        QVERIFY(!tray.at(3));
        QSignalSpy clicks(&tray, &TrayControlArray::MouseClick);
        QSignalSpy doubles(&tray, &TrayControlArray::MouseDblClick);
        // Events of control 2 and 0 arrive with their index.
        QVERIFY(QMetaObject::invokeMethod(tray.at(2), "MouseClick", Q_ARG(int, 1)));
        QVERIFY(QMetaObject::invokeMethod(tray.at(0), "MouseDblClick", Q_ARG(int, 1)));
        QCOMPARE(clicks.size(), 1);
        // The array puts the control's index in front of the original argument: a click with 1 on
        // control 2 arrives as (2, 1).
        QCOMPARE(clicks.first(), QVariantList({2, 1}));
        QCOMPARE(doubles.first(), QVariantList({0, 1}));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tray.at(i)->property("TrayTip").toString(), tip);
            QVERIFY(!tray.InTray(i));
        }
        // No tray host here: InTray True is stored even though the add fails.
        tray.setTrayIcon(1, QIcon(placeholder));
        tray.setInTray(1, true);
        QVERIFY(tray.InTray(1));
        QCOMPARE(canUnloadNow(), ORV_S_FALSE);
        // Clear has to destroy the controls and not merely forget them, or the library would still
        // count them as live.
        tray.Clear();
        QCOMPARE(tray.size(), 0);
        QCOMPARE(canUnloadNow(), ORV_S_OK);
    }

    void controlArrayReportsAMissingLibrary()
    {
        QCOMPARE(unregisterServer(), ORV_S_OK);
        ControlLoader loader;
        loader.FallbackFolders.clear();
        TrayControlArray tray;
        QVERIFY(!tray.Create(3, {}, loader));
        // A failed Create leaves an empty array and no partly filled one.
        QCOMPARE(tray.size(), 0);
        QVERIFY(!tray.LastError.isEmpty());
    }

    void unknownProgIdFails()
    {
        ControlLoader loader;
        QVERIFY(!loader.Create(QStringLiteral("Nothing.Here")));
        QVERIFY(!loader.LastError.isEmpty());
    }

    void classObjectAndCanUnloadNow()
    {
        // Starting point for the checks below; it holds only if the earlier slots left no control
        // alive.
        QCOMPARE(canUnloadNow(), ORV_S_OK);
        // Any value but null will do. It lets the check after the failed call prove that the
        // output was cleared.
        void* ppv = reinterpret_cast<void*>(1);
        // An interface id in place of the class id: the library must refuse classes it does not
        // know.
        QCOMPARE(getClassObject(&IID__orvSysTray, &IID_IClassFactory, &ppv), ORV_CLASS_E_CLASSNOTAVAILABLE);
        QVERIFY(!ppv);
        QCOMPARE(getClassObject(&CLSID_orvSysTray, &IID_IClassFactory, nullptr), ORV_E_POINTER);
        QCOMPARE(getClassObject(&CLSID_orvSysTray, &IID__orvSysTray, &ppv), ORV_E_NOINTERFACE);
        // The refused requests must not have raised the library's object count.
        QCOMPARE(canUnloadNow(), ORV_S_OK);

        QCOMPARE(getClassObject(&CLSID_orvSysTray, &IID_IClassFactory, &ppv), ORV_S_OK);
        auto* factory = static_cast<IOrvClassFactory*>(ppv);
        QCOMPARE(canUnloadNow(), ORV_S_FALSE); // the factory is held
        // A lock keeps the library loaded even with no object alive, so it has to survive the
        // release of the factory that set it.
        QCOMPARE(factory->LockServer(true), ORV_S_OK);
        factory->Release();
        QCOMPARE(canUnloadNow(), ORV_S_FALSE); // locked
        QCOMPARE(getClassObject(&CLSID_orvSysTray, &IID_IClassFactory, &ppv), ORV_S_OK);
        factory = static_cast<IOrvClassFactory*>(ppv);
        // The lock belongs to the library and not to one factory: this second factory takes back
        // what the first one set.
        QCOMPARE(factory->LockServer(false), ORV_S_OK);

        void* object = nullptr;
        // The control is not a class factory, so it must refuse that interface and create nothing
        // that stays alive.
        QCOMPARE(factory->CreateInstance(nullptr, IID_IClassFactory, &object), ORV_E_NOINTERFACE);
        QCOMPARE(factory->CreateInstance(nullptr, IID__orvSysTray, &object), ORV_S_OK);
        // With the factory released and the lock gone, the control is the only thing left that can
        // keep the library busy.
        factory->Release();
        QCOMPARE(canUnloadNow(), ORV_S_FALSE); // a live control
        {
            QObject parent;
            // A cast from void* adjusts nothing, so CreateInstance must hand out a QObject
            // pointer. The parent then deletes the control at the end of the scope, and that alone
            // must bring the count back to zero.
            static_cast<QObject*>(object)->setParent(&parent);
        }
        QCOMPARE(canUnloadNow(), ORV_S_OK);
    }
};

QTEST_MAIN(tst_component)
#include "tst_component.moc"
