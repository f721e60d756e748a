// The library as the program meets it: loaded at run time, registered,
// created by ProgID, spoken to only through the meta-object system.
#include "common/TestHome.h"
#include "platform/ControlLoader.h"
#include "traycontrol/OrvSysTr6.h"

#include <QFileInfo>
#include <QIcon>
#include <QLibrary>
#include <QPixmap>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class tst_component : public QObject
{
    Q_OBJECT

    TestHome home;
    QLibrary library{QStringLiteral(ORVSYSTR6_FILE)};
    DllRegisterServerFn registerServer = nullptr;
    DllUnregisterServerFn unregisterServer = nullptr;
    DllGetClassObjectFn getClassObject = nullptr;
    DllCanUnloadNowFn canUnloadNow = nullptr;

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
        QVERIFY(registerServer && unregisterServer && getClassObject && canUnloadNow);
        // The library's own copy of the About window is not shared with a host.
        QVERIFY(!library.resolve("_ZN8frmAbout9ShowAboutERK5QIconiRK7QString"));
    }

    void registerCreateUnregister()
    {
        QCOMPARE(registerServer(), ORV_S_OK);
        QSettings reg(OrvComponentRegistryPath(), QSettings::IniFormat);
        QVERIFY(OrvComponentRegistryPath().startsWith(home.configHome()));
        QCOMPARE(reg.value(QStringLiteral("ProgIDs/orvSysTray6.orvSysTray")).toString(), CLSID_orvSysTray.toString());
        const QString server = reg.value("Classes/" + CLSID_orvSysTray.toString() + "/InprocServer").toString();
        QCOMPARE(QFileInfo(server).canonicalFilePath(), QFileInfo(QStringLiteral(ORVSYSTR6_FILE)).canonicalFilePath());
        QCOMPARE(reg.value("TypeLibs/" + LIBID_orvSysTray6.toString() + "/Name").toString(), QStringLiteral("orvSysTray6"));
        QCOMPARE(reg.value("TypeLibs/" + LIBID_orvSysTray6.toString() + "/Version").toString(), QStringLiteral("12.1"));
        QCOMPARE(reg.value("Interfaces/" + DIID___orvSysTray.toString() + "/Name").toString(), QStringLiteral("__orvSysTray"));

        ControlLoader loader = registryOnlyLoader();
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        const QString tip = QStringLiteral("Tavrin Calendar:  Click for Calendar, Double Click for Events.");
        {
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
            QVERIFY(clicks.isValid() && doubles.isValid());
            QVERIFY(object->metaObject()->indexOfMethod("ShowAboutBox()") >= 0);
            QVERIFY(object->metaObject()->indexOfProperty("TrayMenu") >= 0);
            QCOMPARE(canUnloadNow(), ORV_S_FALSE); // a live control
        }
        QCOMPARE(canUnloadNow(), ORV_S_OK);

        QCOMPARE(unregisterServer(), ORV_S_OK);
        QSettings after(OrvComponentRegistryPath(), QSettings::IniFormat);
        QVERIFY(!after.contains(QStringLiteral("ProgIDs/orvSysTray6.orvSysTray")));
        QVERIFY(after.allKeys().filter(CLSID_orvSysTray.toString(), Qt::CaseInsensitive).isEmpty());

        LoadedControl none = registryOnlyLoader().Create(QStringLiteral("orvSysTray6.orvSysTray"));
        QVERIFY(!none);
        QVERIFY(!none.object());
        ControlLoader again = registryOnlyLoader();
        QVERIFY(!again.Create(QStringLiteral("orvSysTray6.orvSysTray")));
        QVERIFY(again.LastError.contains(QStringLiteral("orvSysTray6.orvSysTray")));
    }

    void fallsBackToTheLibraryBesideTheProgram()
    {
        QCOMPARE(unregisterServer(), ORV_S_OK);
        ControlLoader loader;
        loader.FallbackFolders = {QStringLiteral("/nonexistent-folder"),
                                  QFileInfo(QStringLiteral(ORVSYSTR6_FILE)).absolutePath()};
        LoadedControl control = loader.Create(QStringLiteral("orvSysTray6.orvSysTray"));
        QVERIFY2(control, qPrintable(loader.LastError));
        QCOMPARE(QFileInfo(control.libraryPath()).fileName(), QStringLiteral("libOrvSysTr6.so"));
        // An empty bag gives the defaults.
        QCOMPARE(control.object()->property("TrayTip").toString(), QStringLiteral("Orvane System Tray Control"));
    }

    void registryPointingNowhereFallsBack()
    {
        QCOMPARE(registerServer(), ORV_S_OK);
        {
            QSettings reg(OrvComponentRegistryPath(), QSettings::IniFormat);
            reg.setValue("Classes/" + CLSID_orvSysTray.toString() + "/InprocServer", "/nonexistent/libOrvSysTr6.so");
        }
        QVERIFY(!registryOnlyLoader().Create(QStringLiteral("orvSysTray6.orvSysTray")));
        ControlLoader loader;
        loader.FallbackFolders = {QFileInfo(QStringLiteral(ORVSYSTR6_FILE)).absolutePath()};
        QVERIFY(loader.Create(QStringLiteral("orvSysTray6.orvSysTray")));
        QCOMPARE(unregisterServer(), ORV_S_OK);
    }

    void unknownProgIdFails()
    {
        ControlLoader loader;
        QVERIFY(!loader.Create(QStringLiteral("Nothing.Here")));
        QVERIFY(!loader.LastError.isEmpty());
    }

    void classObjectAndCanUnloadNow()
    {
        QCOMPARE(canUnloadNow(), ORV_S_OK);
        void* ppv = reinterpret_cast<void*>(1);
        QCOMPARE(getClassObject(&IID__orvSysTray, &IID_IClassFactory, &ppv), ORV_CLASS_E_CLASSNOTAVAILABLE);
        QVERIFY(!ppv);
        QCOMPARE(getClassObject(&CLSID_orvSysTray, &IID_IClassFactory, nullptr), ORV_E_POINTER);
        QCOMPARE(getClassObject(&CLSID_orvSysTray, &IID__orvSysTray, &ppv), ORV_E_NOINTERFACE);
        QCOMPARE(canUnloadNow(), ORV_S_OK);

        QCOMPARE(getClassObject(&CLSID_orvSysTray, &IID_IClassFactory, &ppv), ORV_S_OK);
        auto* factory = static_cast<IOrvClassFactory*>(ppv);
        QCOMPARE(canUnloadNow(), ORV_S_FALSE); // the factory is held
        QCOMPARE(factory->LockServer(true), ORV_S_OK);
        factory->Release();
        QCOMPARE(canUnloadNow(), ORV_S_FALSE); // locked
        QCOMPARE(getClassObject(&CLSID_orvSysTray, &IID_IClassFactory, &ppv), ORV_S_OK);
        factory = static_cast<IOrvClassFactory*>(ppv);
        QCOMPARE(factory->LockServer(false), ORV_S_OK);

        void* object = nullptr;
        QCOMPARE(factory->CreateInstance(nullptr, IID_IClassFactory, &object), ORV_E_NOINTERFACE);
        QCOMPARE(factory->CreateInstance(nullptr, IID__orvSysTray, &object), ORV_S_OK);
        factory->Release();
        QCOMPARE(canUnloadNow(), ORV_S_FALSE); // a live control
        {
            QObject parent;
            static_cast<QObject*>(object)->setParent(&parent);
        }
        QCOMPARE(canUnloadNow(), ORV_S_OK);
    }
};

QTEST_MAIN(tst_component)
#include "tst_component.moc"
