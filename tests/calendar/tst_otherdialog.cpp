// "Other Calendars": the list, adding a calendar file by its address,
// changing and removing it, what the list says of each calendar, errors
// shown in the list and not in a message box, and the keyboard's way to
// every button and field.
#include "calendar/frmCalendarEntry.h"
#include "calendar/frmOtherCalendars.h"
#include "calendar/TavrinCal.h"
#include "calendar/TrayTipText.h"
#include "storage/AppState.h"
#include "common/TestHome.h"
#include "othercalendars/OtherCalendars.h"
#include "sync/EventSync.h"
#include "common/ModalDialog.h"
#include "platform/Clock.h"
#include "platform/LocaleFormats.h"
#include "platform/Translations.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

namespace {

// One lesson on 8 January 2027, 09:00 to 10:00. DTSTART and DTEND carry neither a Z nor a TZID, so
// they are local times and the expected texts hold in whatever time zone the test runs.
// X-WR-CALNAME is the name that the entry window is expected to fill in by itself.
const QByteArray School = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//EN\r\nX-WR-CALNAME:School\r\n"
                          "BEGIN:VEVENT\r\nUID:maths@test\r\nDTSTAMP:20270101T000000Z\r\n"
                          "DTSTART:20270108T090000\r\nDTEND:20270108T100000\r\nSUMMARY:Maths\r\n"
                          "END:VEVENT\r\nEND:VCALENDAR\r\n";

// One column of the top-level rows, in the order of the list. Comparing the whole list checks the
// number of rows as well as their texts. Column 0 holds the name, 1 the state text and 2 the
// reminders as On or Off.
QStringList rowTexts(QTreeWidget* list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

} // namespace

// The tests share one home directory through m_home, so each one that keeps settings uses an ini
// file name of its own there. Without that, calendars saved by one test would turn up in the next.
class TestOtherCalendars : public QObject
{
    Q_OBJECT
    TestHome m_home;

private slots:
    void initTestCase()
    {
        // Pinned so that expected texts such as "09:00 AM" and "Friday, January 8, 2027" do not
        // depend on the machine's locale. stateText() changes it for its German rows and must put
        // it back.
        LocaleFormats::setCurrent(LocaleFormats(QLocale(QLocale::English, QLocale::UnitedStates)));
        // No session bus, so no secret store: the windows must say so.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    }

    // Without a secret store both windows say that passwords last only
    // until the program ends.
    void noSecretStoreIsSaid()
    {
        ManualClock clock(QDateTime(QDate(2027, 1, 8), QTime(10, 0)));
        SettingsStore settings(m_home.path() + QStringLiteral("/secrets.ini"));
        OtherCalendars calendars(clock, settings);
        frmOtherCalendars list(calendars);
        // Both windows exist before the answer about the secret store is in, so each has to update
        // its label later. The windows are never shown here, which is why the checks use
        // isVisibleTo(): isVisible() would be false whatever the label's own state.
        frmCalendarEntry opened(calendars);
        // Asked as the window opens, before any password is given.
        QTRY_VERIFY_WITH_TIMEOUT(list.lblSecretStore->isVisibleTo(&list), 20000);
        QVERIFY(opened.lblSecretStore->isVisibleTo(&opened));
        // The starting values are the opposite of what is expected: stored can only become false
        // through the callback, and done tells a late callback from a failed store. The lambda
        // holds references to both locals, so the wait for done has to come before they are read.
        bool stored = true, done = false;
        calendars.credentials().store(QUrl(QStringLiteral("https://ann@127.0.0.1:1/dav/")),
                                      {QStringLiteral("ann"), QStringLiteral("pw")}, [&](bool ok) {
                                          stored = ok;
                                          done = true;
                                      });
        QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
        QVERIFY(!stored);
        QVERIFY(!calendars.credentials().secretStoreAvailable());
        QVERIFY(list.lblSecretStore->isVisibleTo(&list));
        QVERIFY(list.lblSecretStore->text().contains(QStringLiteral("until the program ends")));
        // A window made after the absence is known must show the label from its constructor on, so
        // this check does not wait.
        frmCalendarEntry entry(calendars);
        QVERIFY(entry.lblSecretStore->isVisibleTo(&entry));
    }

    // The tray tip: the fixed hint without other calendars; with one, the
    // date and its next items; back to the hint once it is removed.
    void trayTipFollowsTheCalendars()
    {
        const QString path = m_home.path() + QStringLiteral("/tip.ics");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(School);
        f.close();
        ManualClock clock(QDateTime(QDate(2027, 1, 8), QTime(8, 30)));
        SettingsStore settings(m_home.path() + QStringLiteral("/tip.ini"));
        AppState state(clock, settings);
        TavrinCal window(state);
        window.setProcessExit([](int) {});
        // Plain objects stand in for the tray controls. QObject has no LongTip property, so
        // property() gives an invalid QVariant until the tray code sets one, and the isValid()
        // check below can tell "never set" from "set to an empty text".
        QObject c0, c1, c2;
        window.tray().setTrayControls({&c0, &c1, &c2});
        window.Form_Load();
        window.otherCalendars().start();
        // Whatever the engine says, without a calendar the controls keep their own tip.
        emit window.otherCalendars().changed();
        // Both signals are sent by hand with the list still empty, to show that neither of them
        // alone makes the tray code write a tip.
        emit window.otherCalendars().listChanged();
        QVERIFY(!c0.property("LongTip").isValid());

        OtherCalendarEntry school;
        school.url = path;
        school.name = QStringLiteral("School");
        school.color = Qt::darkCyan;
        QVERIFY(window.otherCalendars().add(school));
        // Three parts: the date, the day's items and the fixed hint. The clock stands at 08:30, so
        // the 09:00 lesson is still to come and belongs in the tip.
        const QString tip = QStringLiteral("Friday, January 8, 2027\nToday: 09:00 AM - 10:00 AM Maths\n")
                            + TrayTipText::hint();
        // The file is read after add() has returned, so the first control is waited for. The last
        // one is then compared without a wait, as the controls are expected to get the tip
        // together.
        QTRY_COMPARE(c0.property("LongTip").toString(), tip);
        QCOMPARE(c2.property("LongTip").toString(), tip);

        QVERIFY(window.otherCalendars().remove(0));
        // An empty text leaves the controls with their own tip again. toString() gives the same
        // result for an empty property and for one that was taken away, so either would pass.
        QTRY_COMPARE(c0.property("LongTip").toString(), QString());
    }

    void stateText_data()
    {
        // The state travels as an int and is cast back in stateText(), so the enum needs no
        // metatype of its own.
        QTest::addColumn<int>("state");
        QTest::addColumn<QDateTime>("lastRefresh");
        QTest::addColumn<bool>("fromCache");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QString>("text");
        // Empty: en_US.
        QTest::addColumn<QString>("locale");
        const QDateTime now(QDate(2027, 1, 8), QTime(10, 0));
        const QDateTime earlier(QDate(2027, 1, 8), QTime(9, 45));
        const QDateTime yesterday(QDate(2027, 1, 7), QTime(18, 5));
        using S = CalendarStatus::State;
        QTest::newRow("new") << int(S::Idle) << QDateTime() << false << QString() << 0
                             << QStringLiteral("Not refreshed yet") << QString();
        QTest::newRow("refreshing") << int(S::Refreshing) << earlier << false << QString() << 0
                                    << QStringLiteral("Refreshing...") << QString();
        // A refresh on the same day as the 10:00 passed in by stateText() shows the time alone.
        // The next row, from 18:05 the day before, needs the date too, and its fromCache flag
        // turns "Refreshed" into "Copy from".
        QTest::newRow("refreshed today") << int(S::Ok) << earlier << false << QString() << 0
                                         << QStringLiteral("Refreshed 09:45 AM") << QString();
        QTest::newRow("copy from yesterday") << int(S::Ok) << yesterday << true << QString() << 0
                                             << QStringLiteral("Copy from Jan 7, 06:05 PM") << QString();
        QTest::newRow("items skipped") << int(S::Ok) << earlier << false << QString() << 3
                                       << QStringLiteral("Refreshed 09:45 AM (3 items could not be read)") << QString();
        // A failure puts the error first and then says which copy is still shown. The next row has
        // no refresh time and no copy, so the error stands alone.
        QTest::newRow("failed, copy kept")
            << int(S::Failed) << yesterday << true << QStringLiteral("No answer within 30 seconds.") << 0
            << QStringLiteral("No answer within 30 seconds. Showing the copy from Jan 7, 06:05 PM.") << QString();
        QTest::newRow("failed, nothing yet")
            << int(S::Failed) << QDateTime() << false << QStringLiteral("The calendar was not found (HTTP 404).") << 0
            << QStringLiteral("The calendar was not found (HTTP 404).") << QString();
        QTest::newRow("de_DE: refreshed today")
            << int(S::Ok) << earlier << false << QString() << 0 << QStringLiteral("Aktualisiert 09:45")
            << QStringLiteral("de_DE");
    // Two items are skipped here, yet the expected text does not mention them: after a failure the
    // error and the age of the copy take the place of the count.
    QTest::newRow("de_DE: failed, copy kept")
            << int(S::Failed) << yesterday << true << QStringLiteral("Keine Antwort innerhalb von 30 Sekunden.") << 2
            << QStringLiteral("Keine Antwort innerhalb von 30 Sekunden. Die Kopie von 7. Jan., 18:05 wird angezeigt.")
            << QStringLiteral("de_DE");
    QTest::newRow("de_DE: items skipped")
            << int(S::Ok) << yesterday << true << QString() << 3
            << QStringLiteral("Kopie von 7. Jan., 18:05 (3 Einträge konnten nicht gelesen werden)")
            << QStringLiteral("de_DE");
    }
    void stateText()
    {
        QFETCH(int, state);
        QFETCH(QDateTime, lastRefresh);
        QFETCH(bool, fromCache);
        QFETCH(QString, error);
        QFETCH(int, skipped);
        QFETCH(QString, text);
        QFETCH(QString, locale);
        const LocaleFormats before = LocaleFormats::current();
        // A failing QVERIFY or QCOMPARE returns from the function at once, so the clean-up sits in
        // a guard that runs on every way out. Otherwise one failed German row would leave the
        // later rows and tests in German. The guard refers to before, which must therefore be
        // declared ahead of it.
        const auto restore = qScopeGuard([&] {
            installTranslators(*QCoreApplication::instance(), false);
            LocaleFormats::setCurrent(before);
        });
        if (!locale.isEmpty()) {
            // A German row needs both steps: the translators supply the words, LocaleFormats the
            // shape of dates and times, such as 18:05 instead of 06:05 PM. If the translators
            // cannot be installed the row fails here and not with a puzzling text difference.
            QVERIFY(installTranslators(*QCoreApplication::instance(), true, QLocale(locale)));
            LocaleFormats::setCurrent(LocaleFormats(QLocale(locale)));
        }
        CalendarStatus s;
        s.state = CalendarStatus::State(state);
        s.lastRefresh = lastRefresh;
        s.fromCache = fromCache;
        s.errorText = error;
        s.skippedItems = skipped;
        // The present moment is passed in, so what counts as today does not depend on the day the
        // test is run.
        QCOMPARE(frmOtherCalendars::stateText(s, QDateTime(QDate(2027, 1, 8), QTime(10, 0))), text);
    }

    // Every button and field of both windows is reached by an access key of
    // its own (a label's key reaches its field).
    void accessKeys()
    {
        ManualClock clock(QDateTime(QDate(2027, 1, 8), QTime(10, 0)));
        SettingsStore settings(m_home.path() + QStringLiteral("/keys.ini"));
        OtherCalendars calendars(clock, settings);
        frmOtherCalendars list(calendars);
        frmCalendarEntry add(calendars);
        for (QWidget* window : {static_cast<QWidget*>(&list), static_cast<QWidget*>(&add)}) {
            // Started afresh for each window, as a key needs to be unique only within its own
            // window.
            QStringList keys;
            for (QPushButton* b : window->findChildren<QPushButton*>()) {
                if (b->text() == QLatin1String("Cancel"))
                    continue; // Escape
                // mnemonic() turns the letter after the ampersand into a key sequence, so "&Add"
                // would give Alt+A. A text without an ampersand gives an empty sequence, which the
                // next line reports together with the button's text.
                keys << QKeySequence::mnemonic(b->text()).toString();
                QVERIFY2(!keys.last().isEmpty(), qPrintable(b->text()));
            }
            for (QCheckBox* c : window->findChildren<QCheckBox*>()) {
                keys << QKeySequence::mnemonic(c->text()).toString();
                QVERIFY2(!keys.last().isEmpty(), qPrintable(c->text()));
            }
            for (QLabel* l : window->findChildren<QLabel*>()) {
                // Only a label with a buddy passes its key on to a field; the others are plain
                // text and need none.
                if (!l->buddy())
                    continue;
                keys << QKeySequence::mnemonic(l->text()).toString();
                QVERIFY2(!keys.last().isEmpty(), qPrintable(l->text()));
            }
            // A key used twice makes the set smaller than the list: Alt+A, Alt+R, Alt+A are three
            // keys but only two distinct ones.
            const QSet<QString> distinct(keys.cbegin(), keys.cend());
            QCOMPARE(distinct.size(), keys.size());
            // Fields without a label of their own are reached through one.
            for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
                // findChildren() goes down through all levels and so also finds the editor that a
                // spin box keeps inside itself. Only fields placed directly in the window need a
                // label of their own.
                if (e->parentWidget() != window)
                    continue; // inside a spin box
                bool labelled = false;
                for (QLabel* l : window->findChildren<QLabel*>())
                    labelled = labelled || l->buddy() == e;
                QVERIFY2(labelled, qPrintable(e->objectName()));
            }
        }
    }

    // "Sync My Events and Alarms...": one of the CalDAV calendars added, by
    // keys, kept in [Sync] alone; "Do not sync" takes the group away.
    void syncChoiceKeepsItsOwnGroup()
    {
        ManualClock clock(QDateTime(QDate(2027, 1, 8), QTime(10, 0)));
        const QString ini = m_home.path() + QStringLiteral("/sync.ini");
        SettingsStore settings(ini);
        // A file comes first in the list and a CalDAV collection second, so the choices offered
        // below show that the file is left out and not just that the last entry is taken.
        OtherCalendarEntry file;
        file.url = m_home.path() + QStringLiteral("/school.ics");
        file.name = QStringLiteral("School");
        OtherCalendarEntry dav;
        dav.url = QStringLiteral("https://ann@dav.example/ann/home/");
        dav.name = QStringLiteral("Home");
        // The entries reach the window through the settings alone, so they have to be saved before
        // OtherCalendars is built on them.
        QVERIFY(OtherCalendarList::save(settings, {file, dav}));
        OtherCalendars calendars(clock, settings);
        frmOtherCalendars list(calendars);
        int changed = 0;
        // No sync object is given, so the test looks at the stored setting and at how often the
        // callback runs, not at a sync itself.
        list.setEventSync(nullptr, [&] { ++changed; });
        list.show();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        QStringList offered;
        // This has to be set up before the click. The click opens a modal dialog and does not
        // return until that is closed, so the keys must come from a handler that runs meanwhile.
        whenModal<QInputDialog>([&](QInputDialog* ask) {
            offered = ask->comboBoxItems();
            QComboBox* box = ask->findChild<QComboBox*>();
            // With nothing synced yet the box stands on "Do not sync"; one step down reaches
            // "Home", and Return accepts it.
            QTest::keyClick(box, Qt::Key_Down);
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(list.cmdSync, Qt::LeftButton);
        QCOMPARE(offered, (QStringList{"Do not sync", "Home"}));
        QCOMPARE(changed, 1);
        QCOMPARE(settings.read("Sync", "Collection", {}), dav.url);
        // Asked through a second store on the same ini, so the choice has to be found there and
        // not just in the object the window wrote to.
        QCOMPARE(EventSync::configuredCollection(SettingsStore(ini)), QUrl(dav.url));

        whenModal<QInputDialog>([&](QInputDialog* ask) {
            QComboBox* box = ask->findChild<QComboBox*>();
            QCOMPARE(box->currentText(), QStringLiteral("Home")); // the collection synced now
            QTest::keyClick(box, Qt::Key_Up);
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(list.cmdSync, Qt::LeftButton);
        QCOMPARE(changed, 2);
        // The key must be gone and not merely empty, which is why contains() is asked. Without it
        // the configured collection is an invalid URL.
        QVERIFY(!SettingsStore(ini).contains("Sync", "Collection"));
        QVERIFY(!EventSync::configuredCollection(SettingsStore(ini)).isValid());
    }

    // Add a calendar file by its address, change it, then a missing one:
    // its error is in the list, no message box comes, and it can be removed.
    void addEditRemoveAFile()
    {
        const QString path = m_home.path() + QStringLiteral("/school.ics");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(School);
        f.close();
        ManualClock clock(QDateTime(QDate(2027, 1, 8), QTime(10, 0)));
        const QString ini = m_home.path() + QStringLiteral("/dialog.ini");
        // A leftover ini would bring old calendars back, and the list has to start with no rows.
        QFile::remove(ini);
        SettingsStore settings(ini);
        OtherCalendars calendars(clock, settings);
        calendars.start();
        frmOtherCalendars list(calendars);
        // The list takes its time from the same manual clock as the calendars, so a refresh made
        // here counts as today's.
        list.setNow([&clock] { return clock.now(); });
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.lstCalendars->topLevelItemCount(), 0);
        // With no row selected there is nothing for these three buttons to act on.
        QVERIFY(!list.cmdEdit->isEnabled() && !list.cmdRemove->isEnabled() && !list.cmdRefresh->isEnabled());

        bool added = false;
        // The hook gets the entry window before it runs modally. The zero timer puts the steps off
        // until the window's own event loop is running, and with the entry as its context the
        // timer is dropped if the window goes first.
        list.setEntryHook([&](frmCalendarEntry& entry) {
            QTimer::singleShot(0, &entry, [&] {
                QVERIFY(!entry.cmdOk->isEnabled()); // nothing found yet
                QVERIFY(!entry.txtUser->isVisibleTo(&entry)); // no password asked for a file
                QTest::keyClicks(entry.txtAddress, path);
                QTest::keyClick(entry.txtAddress, Qt::Key_Return); // Find
                QTRY_COMPARE(entry.lblStatus->text(), QStringLiteral("Found a calendar file."));
                QCOMPARE(entry.txtName->text(), QStringLiteral("School"));
                QVERIFY(!entry.chkReminders->isChecked()); // off for files
                QVERIFY(entry.cmdOk->isEnabled());
                // A failed check inside the lambda leaves only the lambda, not the test. The flag
                // is set after the checks, so the QVERIFY(added) after the click shows that all of
                // them were reached.
                added = true;
                QTest::mouseClick(entry.cmdOk, Qt::LeftButton);
            });
        });
        // Does not return until the entry window is closed, so the row and the settings can be
        // compared straight afterwards.
        QTest::mouseClick(list.cmdAdd, Qt::LeftButton);
        QVERIFY(added);
        QCOMPARE(rowTexts(list.lstCalendars, 0), QStringList{"School"});
        QCOMPARE(rowTexts(list.lstCalendars, 2), QStringList{"Off"});
        // The list is stored as an array with a size and entries numbered from 1, while rows and
        // calendars.status() count from 0.
        QCOMPARE(settings.read(QStringLiteral("Calendars"), QStringLiteral("size"), QString()), QStringLiteral("1"));
        QCOMPARE(settings.read(QStringLiteral("Calendars"), QStringLiteral("1/Url"), QString()), path);
        // Reading the file takes place after the window has closed, hence the wait. "Refreshed "
        // is exactly ten characters long, so the time behind it is left out of the comparison.
        QTRY_COMPARE(list.lstCalendars->topLevelItem(0)->text(1).left(10), QStringLiteral("Refreshed "));
        QCOMPARE(calendars.occurrencesOn(QDate(2027, 1, 8)).size(), 1);

        // Edit: another name, reminders on.
        list.lstCalendars->setCurrentItem(list.lstCalendars->topLevelItem(0));
        QVERIFY(list.cmdEdit->isEnabled());
        bool edited = false;
        // Replaces the hook used for adding; the same entry window now opens for the selected
        // calendar.
        list.setEntryHook([&](frmCalendarEntry& entry) {
            QTimer::singleShot(0, &entry, [&] {
                QCOMPARE(entry.windowTitle(), QStringLiteral("Calendar Properties"));
                QCOMPARE(entry.txtAddress->text(), path);
                QVERIFY(entry.txtAddress->isReadOnly());
                // Typing would otherwise be added to the name already there instead of replacing
                // "School".
                entry.txtName->selectAll();
                QTest::keyClicks(entry.txtName, QStringLiteral("Lessons"));
                QTest::mouseClick(entry.chkReminders, Qt::LeftButton);
                QVERIFY(entry.chkReminders->isChecked());
                edited = true;
                QTest::mouseClick(entry.cmdOk, Qt::LeftButton);
            });
        });
        QTest::mouseClick(list.cmdEdit, Qt::LeftButton);
        QVERIFY(edited);
        QCOMPARE(rowTexts(list.lstCalendars, 0), QStringList{"Lessons"});
        QCOMPARE(rowTexts(list.lstCalendars, 2), QStringList{"On"});
        QCOMPARE(settings.read(QStringLiteral("Calendars"), QStringLiteral("1/Name"), QString()),
                 QStringLiteral("Lessons"));

        // A file that is gone: its error in its row, no box.
        OtherCalendarEntry gone;
        // No file of this name is ever written, so reading it has to fail.
        gone.url = m_home.path() + QStringLiteral("/gone.ics");
        gone.name = QStringLiteral("Gone");
        gone.color = Qt::magenta;
        // Added to the calendars directly and not through the window: the list must pick up the
        // new row by itself, and does so before add() returns, as the row count is compared
        // without a wait.
        QVERIFY(calendars.add(gone));
        QCOMPARE(list.lstCalendars->topLevelItemCount(), 2);
        QTRY_COMPARE(calendars.status(1).state, CalendarStatus::State::Failed);
        QCOMPARE(list.lstCalendars->topLevelItem(1)->text(1), calendars.status(1).errorText);
        QVERIFY(!calendars.status(1).errorText.isEmpty());
        // A message box would be the active modal widget at this point.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        list.lstCalendars->setCurrentItem(list.lstCalendars->topLevelItem(1));
        // The row is expected to be gone as soon as the click returns, so removing asks no
        // question first. Only the second calendar goes; "Lessons" and a stored size of 1 remain.
        QTest::mouseClick(list.cmdRemove, Qt::LeftButton);
        QCOMPARE(rowTexts(list.lstCalendars, 0), QStringList{"Lessons"});
        QCOMPARE(settings.read(QStringLiteral("Calendars"), QStringLiteral("size"), QString()), QStringLiteral("1"));
        // The secret store's absence is said only when it is known.
        QCOMPARE(list.lblSecretStore->isVisibleTo(&list), !calendars.credentials().secretStoreAvailable());
    }

    // An address that is no calendar: said in the window, no box.
    void notACalendarIsSaidInTheWindow()
    {
        const QString path = m_home.path() + QStringLiteral("/notes.ics");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Readable text but no BEGIN:VCALENDAR, so the file opens and fails only as a calendar.
        // That is a different case from the missing file above.
        f.write("just some notes\n");
        f.close();
        ManualClock clock(QDateTime(QDate(2027, 1, 8), QTime(10, 0)));
        SettingsStore settings(m_home.path() + QStringLiteral("/notes.ini"));
        OtherCalendars calendars(clock, settings);
        frmCalendarEntry entry(calendars);
        entry.show();
        QVERIFY(QTest::qWaitForWindowExposed(&entry));
        QTest::keyClicks(entry.txtAddress, path);
        QTest::mouseClick(entry.cmdFind, Qt::LeftButton);
        // The search ends some time after the click. Waiting for Find to be enabled and for the
        // status to move on from its waiting text keeps the checks below from looking at a search
        // still under way.
        QTRY_VERIFY(entry.cmdFind->isEnabled());
        QTRY_VERIFY(entry.lblStatus->text() != QStringLiteral("Looking at the address..."));
        QVERIFY(!entry.cmdOk->isEnabled());
        // With nothing found there is no choice to hand over, and OK stays disabled, so the window
        // cannot be accepted with this address.
        QVERIFY(entry.chosen().isEmpty());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

// Supplies a main() that makes the QApplication the widgets need. The class with Q_OBJECT is
// defined in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestOtherCalendars)
#include "tst_otherdialog.moc"
