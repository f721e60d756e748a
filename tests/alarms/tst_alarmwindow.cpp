/*
 * Qt tests for the window that a fired daily alarm or event alarm brings up: its texts, its sound,
 * how it is answered by key and mouse, and how disabling an alarm reaches the saved file. A test
 * typically fills the tables in the fixture's state, creates a window, calls FireAlarm with a slot
 * number and a kind, and then answers the window and checks both state and disk. The first record
 * appended lands in slot 1, so slot numbers here count from 1. Closing a window only schedules its
 * deletion, so tests flush deferred deletes before checking that a QPointer has become null.
 */
#include "AlarmTestUtil.h"

#include "alarms/AlarmCheck.h"
#include "alarms/AlarmFile.h"
#include "alarms/AlarmScheduler.h"
#include "alarms/AlarmWindows.h"
#include "alarms/AlarmText.h"
#include "events/EventFile.h"
#include "common/ModalDialog.h"
#include "platform/Clock.h"
#include "platform/DesktopNotifier.h"
#include "platform/KeyboardGrace.h"
#include "platform/SettingsStore.h"
#include "sound/WavePlayer.h"
#include "storage/AppState.h"
#include "common/TestHome.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <memory>

namespace {

// Stands in for a sound that lasts until the player is closed, or `ms` at most.
void soundUntilClosed(WavePlayer& player, int ms)
{
    // Set from inside qWait, which runs the event loop; that same loop lets timers and clicks
    // reach the alarm window while its sound is "playing".
    bool closed = false;
    auto c = QObject::connect(&player, &WavePlayer::commandIssued, [&closed](const QString& command, const QString&) {
        if (command.compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0)
            closed = true;
    });
    QElapsedTimer t;
    t.start();
    while (!closed && t.elapsed() < ms)
        QTest::qWait(5);
    // The lambda refers to the local flag, so the connection must not outlive this function: the
    // player may issue further commands afterwards.
    QObject::disconnect(c);
}

// A click as the window system delivers it, so that a window blocked by a
// modal dialog does not get it (QTest's widget clicks skip that check).
void windowClick(QWidget* target)
{
    // The click goes to the native window, not the widget, so the position must be in the
    // coordinates of the top-level window. The window must have been shown first, or there is no
    // window handle to click on.
    QWidget* top = target->window();
    const QPoint pos = target->mapTo(top, target->rect().center());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, pos);
}

// Carries out the deletions that closing a window has scheduled. A plain processEvents leaves
// deferred deletes pending when no event loop has been entered, so they are sent explicitly; the
// second call handles whatever the deletions posted.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A file that is missing or cannot be opened gives an empty array, so a later comparison of size
// or content fails instead of the read itself.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each private slot is one test, run once per row where a matching _data slot exists. The tests
// share one fixture, so they depend on init and cleanup to keep them apart.
class tst_AlarmWindow : public QObject
{
    Q_OBJECT

private:
    AlarmFixture m_fixture;
    // The two references are shorthand for objects of the fixture, and are declared after it
    // because members are initialised in order of declaration.
    ManualClock& m_clock = m_fixture.clock;
    AppState& m_state = m_fixture.state;


private slots:
    void init() { m_fixture.reset(); }

    // Also runs when a test has returned early on a failed check, so a window left open there does
    // not carry over into the next test or row. Many tests rely on this and leave their window
    // open.
    void cleanup()
    {
        AlarmFixture::closeAlarmWindows();
        flushDeletes();
        QVERIFY(AlarmFixture::openAlarmWindows().isEmpty());
    }

    void dailyWindowContents_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("info");

        // The slot numbers follow the order in which the test appends its alarms: 1 is the workday
        // alarm, 2 the one without days, 3 the one for every day. Day 0 is Su and day 6 is Sa, so
        // {1, 2, 3, 4, 5} reads M to F. With no days the text ends right after "on".
        QTest::newRow("every day, with sound") << 3 << "Tavrin Calendar Alarm D3" << "07:30 AM on Su M Tu W Th F Sa";
        QTest::newRow("workdays, no sound") << 1 << "Tavrin Calendar Alarm D1" << "07:30 AM on M Tu W Th F (No Sound)";
        QTest::newRow("no days, with sound") << 2 << "Tavrin Calendar Alarm D2" << "02:05 PM on";
    }

    void dailyWindowContents()
    {
        QFETCH(int, slot);
        QFETCH(QString, title);
        QFETCH(QString, info);

        m_state.Alarms.append(makeAlarm(7, 30, {1, 2, 3, 4, 5}, -1, QStringLiteral("Wake up\r\nNow")));
        m_state.Alarms.append(makeAlarm(14, 5, {}, -1, QString(), QStringLiteral("a.wav")));
        m_state.Alarms.append(makeAlarm(7, 30, {0, 1, 2, 3, 4, 5, 6}, -1, QStringLiteral("Every day"),
                                        QStringLiteral("b.wav")));

        // Starts with a value that no slot has as its sound file, so the comparison below also
        // fails if the window never calls its player.
        QString played = QStringLiteral("none");
        // Not deleted here: the window has WA_DeleteOnClose, and cleanup closes it.
        auto* w = new frmTavCalAlarm(m_state);
        w->setSoundPlayer([&played](WavePlayer&, const QString& path) { played = path; });
        w->FireAlarm(qint16(slot), DailyAlarmKind);

        QVERIFY(w->isVisible());
        QVERIFY(!w->isModal());
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(w->lblAlarmInfo->text(), info);
        // Stored messages separate lines with CR LF, while toPlainText returns a bare line feed,
        // so the stored text is converted before comparing.
        QCOMPARE(w->txtMessage->toPlainText(), AlarmText::toDisplayLines(m_state.Alarms.at(slot).Message));
        QCOMPARE(played, m_state.Alarms.at(slot).SoundFile);
        QVERIFY(w->txtMessage->isReadOnly());
        QVERIFY(w->cmdOk->isDefault());
        QCOMPARE(w->cmdOk->text(), QStringLiteral("Ok"));
        QCOMPARE(w->cmdDisable->text(), QStringLiteral("&Disable Alarm"));
        QVERIFY(!(w->windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
    }

    void eventWindowContents_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("info");
        // An event has no weekdays, so the text holds just the time and the sound note. It is
        // compared character by character: no blank stands before the bracket here, unlike in the
        // daily text.
        QTest::newRow("no sound") << QString() << "02:05 PM(No Sound)";
        QTest::newRow("with sound") << "party.wav" << "02:05 PM";
    }

    void eventWindowContents()
    {
        QFETCH(QString, sound);
        QFETCH(QString, info);
        // Five events, so that the number in the title cannot be right by chance: the last pass
        // has i = 4 and puts "Party 5" into slot 5, which gives the title E5.
        for (int i = 0; i < 5; ++i)
            m_state.Events.append(makeEvent(QDate(2005, 12, 25), QTime(14, 5),
                                            QStringLiteral("Party %1").arg(i + 1), -1, sound));
        QPointer<frmTavCalAlarm> w = m_fixture.silentWindow();
        w->FireAlarm(5, EventAlarmKind);
        QCOMPARE(w->windowTitle(), QStringLiteral("Tavrin Calendar Alarm E5"));
        QCOMPARE(w->lblAlarmInfo->text(), info);
        QCOMPARE(w->txtMessage->toPlainText(), QStringLiteral("Party 5"));
    }

    void longMessageScrolls()
    {
        QString text;
        for (int i = 0; i < 60; ++i)
            text += QStringLiteral("Line %1\r\n").arg(i);
        m_state.Alarms.append(makeAlarm(7, 30, {1}, -1, text));
        frmTavCalAlarm* w = m_fixture.silentWindow();
        w->FireAlarm(1, DailyAlarmKind);
        // A maximum above zero means that the 60 lines do not fit and the rest can be reached by
        // scrolling.
        QVERIFY(w->txtMessage->verticalScrollBar()->maximum() > 0);
    }

    // Checks the order of events through a log: the second window may not appear until the first
    // sound has ended, and the first window stays open meanwhile.
    void twoAlarmsInOneMinuteShowOneAfterTheOther()
    {
        m_clock.set(QDateTime(QDate(2025, 1, 6), QTime(7, 30))); // a Monday
        m_state.Alarms.append(makeAlarm(7, 30, {1}, -1, QStringLiteral("first"), QStringLiteral("one.wav")));
        m_state.Alarms.append(makeAlarm(7, 30, {1}, -1, QStringLiteral("second"), QStringLiteral("two.wav")));

        // As the program rings them: the scheduler decides, the windows open.
        AlarmScheduler scheduler(m_state);
        AlarmWindows windows(m_state);
        // Names a D-Bus connection that was never opened, so the test puts no notification on the
        // real desktop.
        DesktopNotifier quiet{QDBusConnection(QStringLiteral("no bus"))};
        windows.setNotifier(&quiet);
        connect(&scheduler, &AlarmScheduler::ringing, &windows, &AlarmWindows::open);
        QStringList log;
        windows.setWindowHook([&log](frmTavCalAlarm& w) {
            w.setSoundPlayer([&log](WavePlayer& player, const QString& path) {
                QStringList titles;
                // Lists the windows open at the moment a sound starts. The last two characters of
                // "Tavrin Calendar Alarm D1" are "D1"; sorting makes the result independent of the
                // order in which the windows are found.
                for (frmTavCalAlarm* open : AlarmFixture::openAlarmWindows())
                    titles.append(open->windowTitle().right(2));
                titles.sort();
                log.append(QStringLiteral("start %1 while %2 open").arg(path, titles.join(QLatin1Char(','))));
                // Nobody answers the windows here, so each sound lasts at most 150 ms. The wait
                // runs the event loop, which gives a second window the chance to open too early
                // and show up in the log.
                soundUntilClosed(player, 150);
                log.append(QStringLiteral("end %1").arg(path));
            });
        });
        const qint64 now = WallMinute::of(m_clock.now());
        // With the clock at 07:30 this passes the minutes 07:29 and 07:30. The signal is delivered
        // directly, so check returns after both windows have opened and both sounds have ended,
        // and the log is complete on the next line.
        scheduler.check({now - 1, now});
        const QStringList expected{QStringLiteral("start one.wav while D1 open"), QStringLiteral("end one.wav"),
                                   QStringLiteral("start two.wav while D1,D2 open"), QStringLiteral("end two.wav")};
        QCOMPARE(log, expected);
        QCOMPARE(AlarmFixture::openAlarmWindows().size(), 2); // both stay
    }

    // FireAlarm does not return while the sound plays, so the click has to come from inside that
    // wait. Ok must stop the sound, yet the window may not be destroyed until FireAlarm has
    // finished with it.
    void okWhileSoundPlaysEndsIt()
    {
        m_state.Alarms.append(makeAlarm(7, 30, {1}, -1, QString(), QStringLiteral("long.wav")));
        QPointer<frmTavCalAlarm> w = new frmTavCalAlarm(m_state);
        bool stillShown = false;
        w->setSoundPlayer([&](WavePlayer& player, const QString&) {
            // Started before the wait and fired by its event loop. The window is the timer's
            // context object, so the callback is dropped if the window goes first.
            QTimer::singleShot(20, w, [&] {
                stillShown = w->isVisible();
                QTest::mouseClick(w->cmdOk, Qt::LeftButton);
            });
            // The limit is far above the 5 seconds checked below: a sound that Ok fails to close
            // runs for 10 seconds and fails the test instead of hanging it.
            soundUntilClosed(player, 10'000);
        });
        QElapsedTimer t;
        t.start();
        w->FireAlarm(1, DailyAlarmKind);
        QVERIFY(stillShown);
        QVERIFY(t.elapsed() < 5000); // the sound did not run its course
        QVERIFY(!w.isNull());        // FireAlarm was still using it
        flushDeletes();
        QVERIFY(w.isNull());
        // An alarm's Enabled flag is -1 for on and 0 for off. Ok answers this one ringing and
        // leaves the alarm on.
        QCOMPARE(m_state.Alarms.at(1).Enabled, qint16(-1));
    }

    void closeBoxActsAsOk()
    {
        m_state.Alarms.append(makeAlarm(7, 30, {1}));
        QPointer<frmTavCalAlarm> w = m_fixture.silentWindow();
        w->FireAlarm(1, DailyAlarmKind);
        QVERIFY(w->close());
        flushDeletes();
        QVERIFY(w.isNull());
        QCOMPARE(m_state.Alarms.at(1).Enabled, qint16(-1));
        // Nothing changed, so nothing may be written: the file would exist only if closing had
        // saved the table.
        QVERIFY(!QFile::exists(m_state.alarmsPath()));
    }

    // The window comes up while the user may be typing in another program:
    // keys typed as it appears do not answer it, whatever they would do; once
    // it has been on the screen a moment they do as always (Escape never).
    // Access keys (Alt+D) reach no button on this test platform: the
    // whole-program tests type them.
    void keysTypedAsItAppearsDoNotAnswerIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("answer");
        QTest::newRow("Enter: the default Ok") << int(Qt::Key_Return) << 0 << "ok";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "ok";
        QTest::newRow("blank on the focused Ok") << int(Qt::Key_Space) << 0 << "ok";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << "";
    }
    // Types the same key twice, once while the grace period holds and once after its release, and
    // expects only the second to count. The spies are connected before FireAlarm so that no signal
    // is missed.
    void keysTypedAsItAppearsDoNotAnswerIt()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, answer);
        m_state.Alarms.append(makeAlarm(7, 30, {1}));
        QPointer<frmTavCalAlarm> w = m_fixture.silentWindow();
        QSignalSpy snoozed(w.data(), &frmTavCalAlarm::snoozeRequested);
        QSignalSpy released(w->keyGrace(), &KeyboardGrace::released);
        w->FireAlarm(1, DailyAlarmKind);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Sent as the window system delivers keys: shortcuts are tried first,
        // then the focus widget (Ok) gets the key.
        const auto type = [&] { QTest::keyClick(w->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers)); };
        // Checked right before typing: had the period already run out, the first key would rightly
        // answer the window and the test would prove nothing.
        QVERIFY(w->keyGrace()->holding());
        type();
        flushDeletes();
        QVERIFY(!w.isNull());
        QVERIFY(w->isVisible());
        QCOMPARE(m_state.Alarms.at(1).Enabled, qint16(-1));
        QCOMPARE(snoozed.count(), 0);
        // Still no release after the key was handled, so it was the grace period that kept the
        // window open and not a key that came too late.
        QCOMPARE(released.count(), 0);

        QVERIFY(released.wait(10000));
        QVERIFY(!w->keyGrace()->holding());
        type();
        flushDeletes();
        // The "ok" rows need the window gone by now; the Escape row needs it still there.
        QCOMPARE(w.isNull(), !answer.isEmpty());
        QCOMPARE(m_state.Alarms.at(1).Enabled, qint16(answer == QLatin1String("disable") ? 0 : -1));
        QCOMPARE(snoozed.count(), answer == QLatin1String("snooze") ? 1 : 0);
    }

    void mouseAnswersAtOnce()
    {
        m_state.Alarms.append(makeAlarm(7, 30, {1}));
        QPointer<frmTavCalAlarm> w = m_fixture.silentWindow();
        w->FireAlarm(1, DailyAlarmKind);
        // The click goes through the native window, so it has to be on the screen first. The check
        // that follows shows that the grace period is running, and that it holds back keys but not
        // the mouse.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->keyGrace()->holding());
        windowClick(w->cmdOk);
        flushDeletes();
        QVERIFY(w.isNull());
    }

    void disableDailyAlarmWritesAtOnce()
    {
        m_state.Alarms.append(makeAlarm(6, 0, {2}));
        m_state.Alarms.append(makeAlarm(7, 30, {1, 2, 3, 4, 5}, -1, QStringLiteral("Wake up")));
        QPointer<frmTavCalAlarm> w = m_fixture.silentWindow();
        w->FireAlarm(2, DailyAlarmKind);
        QTest::mouseClick(w->cmdDisable, Qt::LeftButton);
        flushDeletes();
        QVERIFY(w.isNull());
        QCOMPARE(m_state.Alarms.at(1).Enabled, qint16(-1));
        QCOMPARE(m_state.Alarms.at(2).Enabled, qint16(0));
        const QByteArray bytes = fileBytes(m_state.alarmsPath());
        // The file holds one record per alarm, with nothing for slot 0. A record without texts
        // takes 28 bytes, and the 7 letters of "Wake up" make the second one 35, 63 in all. The
        // flag is the first two bytes of a record, so that of slot 2 is at offset 28.
        QCOMPARE(bytes.size(), 28 + 35);
        // The length is given explicitly because a zero byte would otherwise end the array at
        // once.
        QCOMPARE(bytes.mid(28, 2), QByteArray("\x00\x00", 2));    // slot 2 now off
        QCOMPARE(bytes.mid(0, 2), QByteArray("\xff\xff", 2));     // slot 1 untouched
    }

    void disableEventAlarmWritesAtOnce()
    {
        m_state.Events.append(makeEvent(QDate(2005, 12, 25), QTime(9, 30), QStringLiteral("Party"), -1));
        m_state.Events.append(makeEvent(QDate(2005, 12, 26), QTime(9, 30), QStringLiteral("Boxing"), -1));
        // One mark per slot of the event table: slot 0 and the two events.
        m_state.DeleteMarks = QVector<QString>(3);
        QPointer<frmTavCalAlarm> w = m_fixture.silentWindow();
        w->FireAlarm(1, EventAlarmKind);
        QTest::mouseClick(w->cmdDisable, Qt::LeftButton);
        flushDeletes();
        QVERIFY(w.isNull());
        // The save reloads the table from the file just written.
        QCOMPARE(m_state.Events.size(), 3);
        QCOMPARE(m_state.Events.at(1).AlarmEnabled, qint16(0));
        QCOMPARE(m_state.Events.at(2).AlarmEnabled, qint16(-1));
        const QByteArray bytes = fileBytes(m_state.eventsPath());
        // "Party" on 25 December 2005 at 09:30, now without its alarm.
        QCOMPARE(bytes.left(27), QByteArray::fromHex("00000000e0e6e240555555555555d93f0500506172747900000000"));
        // The flag of an event follows its description. The first record takes 27 bytes; in the
        // second, 18 bytes come before the text and "Boxing" takes 6, so its flag is at offset 51
        // and must still be on.
        QCOMPARE(bytes.mid(27 + 18 + 6, 2), QByteArray("\xff\xff", 2));
    }

    // The window has to find its alarm by content and not by the number it was fired with: after
    // the removal, slot 2 holds "other", and disabling by number would switch off the wrong alarm.
    void disableFindsAlarmThatMoved()
    {
        // The list was edited after the alarm fired: slot 1 was deleted, so the
        // alarm of window D2 now sits in slot 1.
        m_state.Alarms.append(makeAlarm(6, 0, {1}, -1, QStringLiteral("deleted later")));
        m_state.Alarms.append(makeAlarm(7, 30, {1}, -1, QStringLiteral("fired")));
        m_state.Alarms.append(makeAlarm(8, 0, {1}, -1, QStringLiteral("other")));
        QPointer<frmTavCalAlarm> w = m_fixture.silentWindow();
        w->FireAlarm(2, DailyAlarmKind);
        m_state.Alarms.remove(1);
        QTest::mouseClick(w->cmdDisable, Qt::LeftButton);
        QCOMPARE(m_state.Alarms.at(1).Message, QStringLiteral("fired"));
        QCOMPARE(m_state.Alarms.at(1).Enabled, qint16(0));
        QCOMPARE(m_state.Alarms.at(2).Enabled, qint16(-1));
        QVERIFY(QFile::exists(m_state.alarmsPath()));
    }

    void disableDoesNothingWhenAlarmIsGone_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("deleteIt");
        QTest::newRow("deleted, number beyond the end") << int(DailyAlarmKind) << true;
        QTest::newRow("changed in the editor") << int(DailyAlarmKind) << false;
        QTest::newRow("event deleted") << int(EventAlarmKind) << true;
        QTest::newRow("event changed") << int(EventAlarmKind) << false;
    }

    // Fires slot 2 and then deletes or alters that record behind the window's back. Once deleted,
    // number 2 lies past the end of the table; once altered, the slot exists but no longer matches
    // what was fired. In both cases the tables must stay as they were and no file may be written.
    void disableDoesNothingWhenAlarmIsGone()
    {
        QFETCH(int, kind);
        QFETCH(bool, deleteIt);
        m_state.Alarms.append(makeAlarm(6, 0, {1}, -1, QStringLiteral("first")));
        m_state.Alarms.append(makeAlarm(7, 30, {1}, -1, QStringLiteral("fired")));
        m_state.Events.append(makeEvent(QDate(2005, 12, 25), QTime(9, 0), QStringLiteral("first"), -1));
        m_state.Events.append(makeEvent(QDate(2005, 12, 25), QTime(9, 30), QStringLiteral("fired"), -1));
        m_state.DeleteMarks = QVector<QString>(3);
        QPointer<frmTavCalAlarm> w = m_fixture.silentWindow();
        w->FireAlarm(2, qint16(kind));
        if (kind == DailyAlarmKind && deleteIt)
            m_state.Alarms.remove(2);
        else if (kind == DailyAlarmKind)
            m_state.Alarms[2].Message = QStringLiteral("changed");
        else if (deleteIt)
            m_state.Events.remove(2);
        else
            m_state.Events[2].Description = QStringLiteral("changed");
        // Copies taken after the edit and before the click, so what is compared is the effect of
        // the button alone.
        const QVector<AlarmRecord> alarmsBefore = m_state.Alarms;
        const QVector<EventRecord> eventsBefore = m_state.Events;
        // The user is told rather than left wondering what was disabled.
        QString told;
        // Must be set up before the click: the message box runs its own event loop inside the
        // click, which returns only after the box is closed.
        whenModal<QMessageBox>([&told](QMessageBox* box) {
            told = box->text();
            box->accept();
        });
        QTest::mouseClick(w->cmdDisable, Qt::LeftButton);
        QVERIFY2(told.contains(QLatin1String("nothing left to disable")), qPrintable(told));
        flushDeletes();
        QVERIFY(w.isNull());
        QCOMPARE(m_state.Alarms, alarmsBefore);
        QCOMPARE(m_state.Events, eventsBefore);
        QVERIFY(!QFile::exists(m_state.alarmsPath()));
        QVERIFY(!QFile::exists(m_state.eventsPath()));
    }

    // Both events have the same date and time, so only the description tells them apart. The match
    // must also survive a trip through the file, since the table now holds records read back from
    // disk.
    void disableFindsEventAfterReload()
    {
        // Another event was deleted and the table reloaded: the fired event
        // moved from slot 2 to slot 1.
        m_state.Events.append(makeEvent(QDate(2005, 12, 25), QTime(9, 30), QStringLiteral("Gone"), -1));
        m_state.Events.append(makeEvent(QDate(2005, 12, 25), QTime(9, 30), QStringLiteral("Fired"), -1));
        m_state.DeleteMarks = QVector<QString>(3);
        QPointer<frmTavCalAlarm> w = m_fixture.silentWindow();
        w->FireAlarm(2, EventAlarmKind);
        m_state.DeleteMarks[1] = QStringLiteral("D");
        QVERIFY(SaveEventFile(m_state).ok);
        // Slot 0 and the one event that is left.
        QCOMPARE(m_state.Events.size(), 2);
        QTest::mouseClick(w->cmdDisable, Qt::LeftButton);
        QCOMPARE(m_state.Events.size(), 2);
        QCOMPARE(m_state.Events.at(1).Description, QStringLiteral("Fired"));
        QCOMPARE(m_state.Events.at(1).AlarmEnabled, qint16(0));
    }

    // A modal dialog normally blocks the other windows of the program. An alarm that fires under
    // it must still become active and take a click, without closing the dialog.
    void alarmAnswerableWhileModalDialogOpen()
    {
        m_state.Alarms.append(makeAlarm(7, 30, {1}));
        QDialog modal;
        modal.setWindowTitle(QStringLiteral("some modal dialog"));
        QPointer<frmTavCalAlarm> w;
        // Results are collected here and checked after exec has returned. A failed QVERIFY inside
        // the callback would leave only the callback, skip the reject and keep the dialog open.
        bool shown = false, active = false, answered = false, dialogStillOpen = false;
        whenModal<QDialog>([&](QDialog*) {
            w = m_fixture.silentWindow();
            w->FireAlarm(1, DailyAlarmKind);
            shown = w->isVisible();
            active = QTest::qWaitForWindowActive(w);
            windowClick(w->cmdDisable);
            QCoreApplication::processEvents();
            // Either state counts as answered, because the deletion may still be pending inside
            // the dialog's event loop.
            answered = w.isNull() || !w->isVisible();
            dialogStillOpen = QApplication::activeModalWidget() == &modal;
            modal.reject();
        });
        modal.exec();
        QVERIFY(shown);
        QVERIFY(active);
        QVERIFY(answered);
        QVERIFY(dialogStillOpen);
        QCOMPARE(m_state.Alarms.at(1).Enabled, qint16(0));
    }

    void alarmStaysUsableWhenModalDialogsChange()
    {
        // Two alarms fire under one modal dialog, which then opens a second one:
        // the first is answered under the second dialog, the other once the
        // second dialog has closed again.
        m_state.Alarms.append(makeAlarm(7, 30, {1}));
        m_state.Alarms.append(makeAlarm(7, 30, {1}));
        QPointer<frmTavCalAlarm> w1, w2;
        auto* outer = new QDialog;
        // A child of the outer dialog, so deleting that one at the end frees both.
        auto* inner = new QDialog(outer);
        bool firstGone = false, secondGone = false;
        whenModal<QDialog>([&](QDialog*) {
            w1 = m_fixture.silentWindow();
            w1->FireAlarm(1, DailyAlarmKind);
            w2 = m_fixture.silentWindow();
            w2->FireAlarm(2, DailyAlarmKind);
            // Registered before inner->exec(), which blocks until this callback rejects the
            // dialog.
            whenModal<QDialog>([&](QDialog*) {
                windowClick(w1->cmdOk);
                flushDeletes();
                firstGone = w1.isNull();
                inner->reject();
            });
            inner->exec();
            // Lets the closing of the inner dialog take effect before the second window is
            // clicked; the outer dialog is still modal at that point.
            QCoreApplication::processEvents();
            windowClick(w2->cmdOk);
            flushDeletes();
            secondGone = w2.isNull();
            outer->reject();
        });
        outer->exec();
        delete outer;
        QVERIFY2(firstGone, "Ok under the second modal dialog did not reach the alarm window");
        QVERIFY2(secondGone, "Ok after the second modal dialog closed did not reach the alarm window");
    }

    // The dialog is closed and destroyed at the end of the inner block, before the checks. The
    // window must not go with it, and must still take a click.
    void alarmWindowOutlivesModalDialog()
    {
        m_state.Alarms.append(makeAlarm(7, 30, {1}));
        QPointer<frmTavCalAlarm> w;
        {
            QDialog modal;
            whenModal<QDialog>([&](QDialog*) {
                w = m_fixture.silentWindow();
                w->FireAlarm(1, DailyAlarmKind);
                modal.accept();
            });
            modal.exec();
        }
        QCoreApplication::processEvents();
        QVERIFY(!w.isNull());
        QVERIFY(w->isVisible());
        windowClick(w->cmdOk);
        flushDeletes();
        QVERIFY(w.isNull());
    }

    // Found in the taskbar like every other window of the program.
    void alarmWindowHasTheProgramIcon()
    {
        // This window is never shown or closed, so it does not delete itself; the smart pointer
        // frees it, also when a check fails.
        std::unique_ptr<frmTavCalAlarm> w(m_fixture.silentWindow());
        const QImage program = QIcon(QStringLiteral(":/icons/tavrincal-256.png")).pixmap(32, 32).toImage();
        // Without this check a missing resource could pass unnoticed, since two null images
        // compare equal.
        QVERIFY(!program.isNull());
        QCOMPARE(w->windowIcon().pixmap(32, 32).toImage(), program);
    }
};

// Supplies a main with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_AlarmWindow)
#include "tst_alarmwindow.moc"
