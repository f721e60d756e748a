/*
 * Drives the tray control from both sides, with mouse messages and property assignments going in
 * and its signals and shell requests coming out. Before each test, init installs a new FakeShell
 * and the sources of the double-click time and the twips per pixel. A control must therefore be
 * built inside the test and be gone before cleanup deletes the shell. Mouse tests feed messages to
 * the control's window handle, directly or through the event queue, and compare the order of the
 * signals. Property tests read the requests FakeShell recorded together with the control's own
 * record.
 */
#include "FakeShell.h"
#include "traycontrol/orvSysTray.h"

#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// Each call makes an icon with a cacheKey of its own, while copies of one QIcon share theirs.
// Tests that compare handles therefore keep the icon in a variable instead of calling this twice.
QIcon solid(Qt::GlobalColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// Every event of a control, in order, as "Down1", "Up1", "Click1", "Dbl1", "Move".
QStringList* recordEvents(orvSysTray& control, QStringList* log)
{
    // The lambdas write through the bare log pointer and stay connected as long as the control
    // exists, so the list has to be alive whenever an event can arrive.
    QObject::connect(&control, &orvSysTray::MouseDown, [log](int b) { *log << QStringLiteral("Down%1").arg(b); });
    QObject::connect(&control, &orvSysTray::MouseUp, [log](int b) { *log << QStringLiteral("Up%1").arg(b); });
    QObject::connect(&control, &orvSysTray::MouseClick, [log](int b) { *log << QStringLiteral("Click%1").arg(b); });
    QObject::connect(&control, &orvSysTray::MouseDblClick, [log](int b) { *log << QStringLiteral("Dbl%1").arg(b); });
    QObject::connect(&control, &orvSysTray::MouseMove, [log] { *log << QStringLiteral("Move"); });
    return log;
}

QString yesNo(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

// Qt Test runs init and cleanup around each test function, and around each row of a data-driven
// one, so no recorded request or icon carries over from one row to the next.
class tst_orvsystray : public QObject
{
    Q_OBJECT

    FakeShell* shell = nullptr;
    // In milliseconds. The control gets it through a lambda that reads this member at each call,
    // so a test can change the time while its control is alive.
    int doubleClickTime = 120;

private slots:
    // Must run before a control is constructed, because the shell is handed over through a static
    // setter for controls yet to come. The double-click time goes back to 120 since a test may
    // have changed it.
    void init()
    {
        shell = new FakeShell;
        orvSysTray::SetShellForNewControls(shell);
        doubleClickTime = 120;
        orvSysTray::SetDoubleClickTimeSource([this] { return doubleClickTime; });
        // With a fixed 15 twips per pixel the tests can compute coordinates without depending on
        // the screen: pixel value 514 is 7710 twips.
        orvSysTray::SetTwipsPerPixelSource([] { return 15.0; });
    }
    // The count comes first because a failing QCOMPARE returns at once: the shell is then not
    // deleted under a control that still exists.
    void cleanup()
    {
        QCOMPARE(orvSysTray::LiveCount(), 0);
        orvSysTray::SetShellForNewControls(nullptr);
        delete shell;
        shell = nullptr;
    }

    // --- the single/double click decision -------------------------------
    void clickDecision_data()
    {
        // Script: L/R/M = press and release of left/right/middle; l/r/m = the
        // shell's double click and release; W = wait until every click timer
        // has run out; X = mouse move; ? = a message the control ignores.
        // Messages are queued as the shell queues them. With "modal", the
        // double-click handler holds a modal loop open for three double-click
        // times, as the program's events window does.
        QTest::addColumn<QString>("script");
        // Empty for no handler; "modal" runs a nested event loop in the double click; "slow modal"
        // first blocks without any event loop and then runs the nested one.
        QTest::addColumn<QString>("handler");
        // The expected log joined with blanks. The number behind each name is the button: 1 left,
        // 2 right, 4 middle.
        QTest::addColumn<QString>("events");
        QTest::newRow("single") << "L W" << "" << "Down1 Up1 Click1";
        // The first release starts the click timer, and the double click arrives before it runs
        // out, so no Click1 follows. The release that belongs to the double click must not start
        // another click.
        QTest::newRow("double") << "L l W" << "" << "Down1 Up1 Dbl1 Up1";
        // The third press comes as an ordinary Down1, so its release counts as a new single click.
        QTest::newRow("triple") << "L l L W" << "" << "Down1 Up1 Dbl1 Up1 Down1 Up1 Click1";
        // The wait lets the timer run out before the double click arrives. Click1 has been
        // reported by then and cannot be taken back, so both events appear.
        QTest::newRow("double, second release late") << "L W l W" << "" << "Down1 Up1 Click1 Dbl1 Up1";
        QTest::newRow("two slow clicks") << "L W L W" << "" << "Down1 Up1 Click1 Down1 Up1 Click1";
        QTest::newRow("right single") << "R W" << "" << "Down2 Up2 Click2";
        QTest::newRow("right double") << "R r W" << "" << "Down2 Up2 Dbl2 Up2";
        QTest::newRow("middle single") << "M W" << "" << "Down4 Up4 Click4";
        QTest::newRow("middle double") << "M m W" << "" << "Down4 Up4 Dbl4 Up4";
        // Each button has its own timer. Dbl1 cancels the pending left click only, and Click2
        // comes last because it is reported when the right timer runs out.
        QTest::newRow("left double does not stop the right click") << "L R l W" << "" << "Down1 Up1 Down2 Up2 Dbl1 Up1 Click2";
        QTest::newRow("right double does not stop the left click") << "R L r W" << "" << "Down2 Up2 Down1 Up1 Dbl2 Up2 Click1";
        QTest::newRow("move and unknown messages") << "X ? W" << "" << "Move";
        QTest::newRow("double, handler modal") << "L l W" << "modal" << "Down1 Up1 Dbl1 Up1";
        QTest::newRow("right double, handler modal") << "R r W" << "modal" << "Down2 Up2 Dbl2 Up2";
        QTest::newRow("middle double, handler modal") << "M m W" << "modal" << "Down4 Up4 Dbl4 Up4";
        // Guards against state left behind by the nested loop: after a double click handled
        // modally, the next plain click must still be reported as Click1.
        QTest::newRow("click after a modal double") << "L l W L W" << "modal" << "Down1 Up1 Dbl1 Up1 Down1 Up1 Click1";
        // A window that takes longer than the double-click time to build
        // before its modal loop, the release arriving meanwhile: the first
        // click's timer has run out by then.
        QTest::newRow("double, handler slow to go modal") << "L @l W" << "slow modal" << "Down1 Up1 Dbl1 Up1";
        // The script sends no release for "@r"; the handler posts it once the blocking part is
        // over, so that it arrives inside the modal loop.
        QTest::newRow("right double, handler slow to go modal") << "R @r W" << "slow modal" << "Down2 Up2 Dbl2 Up2";
        // Only one Up1 follows Dbl1 here, and it belongs to the new press. The Down1 has to end
        // the wait for the double click's release, or this Click1 would be swallowed.
        QTest::newRow("double with its release lost, then a click") << "L @l L W" << "" << "Down1 Up1 Dbl1 Down1 Up1 Click1";
    }
    void clickDecision()
    {
        QFETCH(QString, script);
        QFETCH(QString, handler);
        QFETCH(QString, events);
        orvSysTray control;
        // Puts the icon in the tray first, so the messages come in the state in which a shell
        // would send them.
        control.setInTray(true);
        QStringList log;
        recordEvents(control, &log);
        const quintptr w = control.WindowHandle();
        if (!handler.isEmpty()) {
            // Connected after recordEvents. Qt calls slots in the order of connection, so Dbl is
            // in the log before this handler starts to block or spin.
            connect(&control, &orvSysTray::MouseDblClick, &control, [this, handler, w](int button) {
                if (handler == QLatin1String("slow modal")) {
                    // Blocks for 2 * 120 = 240 ms without processing events. The first click's 120
                    // ms timer is overdue by then, and its timeout becomes deliverable as soon as
                    // the nested loop below starts.
                    QElapsedTimer busy;
                    busy.start();
                    while (busy.elapsed() < 2 * doubleClickTime)
                        QThread::msleep(5);
                    // Fires after 60 ms, well inside the nested loop's 360 ms, so the release
                    // reaches the control while MouseDblClick is still being emitted. Only left
                    // and right occur in the slow rows, hence the two-way choice.
                    QTimer::singleShot(doubleClickTime / 2, [w, button] {
                        FakeShell::post(w, button == 1 ? WM_LBUTTONUP : WM_RBUTTONUP);
                    });
                }
                // The nested loop delivers queued messages and timeouts while the emitting code is
                // still on the stack, which is how a dialog's exec behaves. It ends by itself
                // after 3 * 120 = 360 ms.
                QEventLoop loop;
                QTimer::singleShot(3 * doubleClickTime, &loop, &QEventLoop::quit);
                loop.exec();
            });
        }
        for (const QString& step : script.split(' ')) {
            // Steps are separated by single blanks, so none is empty and at(0) is valid. "@l" and
            // "@r" begin with '@' and so miss the one-letter branches; they are compared as whole
            // steps.
            const QChar c = step.at(0);
            // Posting only queues. In "L l W" all four messages wait until the W step and then
            // arrive back to back, so the time between the clicks does not depend on the machine's
            // speed.
            if (c == 'L') { FakeShell::post(w, WM_LBUTTONDOWN); FakeShell::post(w, WM_LBUTTONUP); }
            else if (c == 'l') { FakeShell::post(w, WM_LBUTTONDBLCLK); FakeShell::post(w, WM_LBUTTONUP); }
            // A double click whose release comes later, or never.
            else if (step == QLatin1String("@l")) FakeShell::post(w, WM_LBUTTONDBLCLK);
            else if (step == QLatin1String("@r")) FakeShell::post(w, WM_RBUTTONDBLCLK);
            else if (c == 'R') { FakeShell::post(w, WM_RBUTTONDOWN); FakeShell::post(w, WM_RBUTTONUP); }
            else if (c == 'r') { FakeShell::post(w, WM_RBUTTONDBLCLK); FakeShell::post(w, WM_RBUTTONUP); }
            else if (c == 'M') { FakeShell::post(w, WM_MBUTTONDOWN); FakeShell::post(w, WM_MBUTTONUP); }
            else if (c == 'm') { FakeShell::post(w, WM_MBUTTONDBLCLK); FakeShell::post(w, WM_MBUTTONUP); }
            else if (c == 'X') FakeShell::post(w, WM_MOUSEMOVE);
            else if (c == '?') FakeShell::post(w, 0x020A);
            else if (c == 'W') {
                // Without this the timers would not have been started yet, the check below would
                // pass at once, and the script would end before any click was decided.
                QCoreApplication::processEvents(); // what is queued arrives first
                // Keeps processing events until no button's timer is running. The 5000 ms are only
                // the limit for failure; normally it ends soon after the double-click time.
                QTRY_VERIFY_WITH_TIMEOUT(!control.orvTMR(1).isActive() && !control.orvTMR(2).isActive()
                                             && !control.orvTMR(4).isActive(), 5000);
            }
        }
        QCOMPARE(log.join(' '), events);
    }

    void singleClickWaitsOneDoubleClickTime()
    {
        doubleClickTime = 300;
        orvSysTray control;
        QSignalSpy clicks(&control, &orvSysTray::MouseClick);
        // mouse() sends instead of posting, so the control has handled the message when the call
        // returns and the timer can be checked right after the release.
        FakeShell::mouse(control.WindowHandle(), WM_LBUTTONDOWN);
        FakeShell::mouse(control.WindowHandle(), WM_LBUTTONUP);
        QElapsedTimer since;
        since.start();
        QVERIFY(control.orvTMR(1).isActive());
        QCOMPARE(control.orvTMR(1).interval(), 300);
        QVERIFY(clicks.wait(5000));
        // 5 % off 300 ms would be 285. The bound is lower still because the stopwatch starts a
        // little after the control's own timer.
        QVERIFY(since.elapsed() >= 270); // coarse timers may fire up to 5 % early
        QCOMPARE(clicks.first().first().toInt(), 1);
        QVERIFY(!control.orvTMR(1).isActive()); // stopped after reporting
    }

    // A new double-click time is picked up with the next mouse message, but only by timers that
    // are not running.
    void changedDoubleClickTimeTakesEffectWhileIdle()
    {
        orvSysTray control;
        for (int b : {1, 2, 4})
            QCOMPARE(control.orvTMR(b).interval(), 120); // Initialize
        FakeShell::mouse(control.WindowHandle(), WM_LBUTTONDOWN);
        FakeShell::mouse(control.WindowHandle(), WM_LBUTTONUP);
        QVERIFY(control.orvTMR(1).isActive());
        doubleClickTime = 900;
        // Any message makes the control read the time again. Setting the interval of a running
        // QTimer restarts it, which would put off the left click that is still pending, so only
        // buttons 2 and 4 change here.
        FakeShell::mouse(control.WindowHandle(), WM_MOUSEMOVE);
        QCOMPARE(control.orvTMR(1).interval(), 120); // running: keeps its interval
        QCOMPARE(control.orvTMR(2).interval(), 900);
        QCOMPARE(control.orvTMR(4).interval(), 900);
        QTRY_VERIFY_WITH_TIMEOUT(!control.orvTMR(1).isActive(), 5000);
        // The left timer has run out, so this message may now give it the new time as well.
        FakeShell::mouse(control.WindowHandle(), WM_MOUSEMOVE);
        QCOMPARE(control.orvTMR(1).interval(), 900);
    }

    void mouseMessageRoundsHalfToEven_data()
    {
        QTest::addColumn<double>("pixels");
        QTest::addColumn<QString>("events");
        // The messages are 513 down, 514 up and 515 double click. 513.5 goes up to the even 514
        // and 514.5 goes down to it; rounding halves upwards would turn the second into 515, a
        // double click.
        QTest::newRow("513.5 -> 514 left up") << 513.5 << "Up1";
        QTest::newRow("514.5 -> 514 left up") << 514.5 << "Up1";
        QTest::newRow("515.4 -> 515 left double") << 515.4 << "Dbl1";
        QTest::newRow("512.6 -> 513 left down") << 512.6 << "Down1";
        QTest::newRow("0x20A nothing") << 522.0 << "";
    }
    void mouseMessageRoundsHalfToEven()
    {
        QFETCH(double, pixels);
        QFETCH(QString, events);
        orvSysTray control;
        QStringList log;
        recordEvents(control, &log);
        // The position is in twips and carries the message number: 513.5 * 15 = 7702.5, which the
        // control divides by 15 again before rounding.
        control.WindowMouseMove(pixels * 15.0);
        QCOMPARE(log.join(' '), events);
        control.orvTMR(1).stop();
    }

    // --- properties ------------------------------------------------------
    void tipField_data()
    {
        // Lengths on both sides of the 64-character field, where the ending changes form.
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << 0;
        QTest::newRow("short") << 10;
        QTest::newRow("62") << 62;
        QTest::newRow("63: NUL is the last character") << 63;
        QTest::newRow("64: no room for the NUL") << 64;
        QTest::newRow("100") << 100;
    }
    void tipField()
    {
        QFETCH(int, length);
        QString text;
        // Running through the alphabet instead of repeating one letter makes a shifted or wrongly
        // cut text show up in the comparison.
        for (int i = 0; i < length; ++i)
            text += QChar('a' + i % 26);
        orvSysTray control;
        control.setTrayTip(text);
        const QString field = control.Record().szTip;
        QCOMPARE(field.size(), 64);
        QCOMPARE(control.TrayTip(), text); // read back whole
        QCOMPARE(field.left(qMin(length, 64)), text.left(64));
        if (length < 64) {
            // A short text is closed by one NUL and then filled with blanks. For length 10 that is
            // 10 + 1 + 53 = 64; for length 63 the NUL takes the last place and no blank follows.
            QCOMPARE(field.at(length), QChar(0));
            QCOMPARE(field.mid(length + 1), QString(63 - length, ' '));
        } else {
            // From 64 characters on the field is full of text, so whoever reads it must stop at
            // its end and not look for a NUL.
            QVERIFY(!field.contains(QChar(0)));
        }
        QVERIFY(shell->calls.isEmpty()); // not in the tray: the record only
    }

    // A tip longer than the field reaches the host whole, beside the record,
    // which keeps TrayTip's cut form.
    void longTipBesideTheRecord()
    {
        orvSysTray control;
        control.setTrayTip(QStringLiteral("Short"));
        control.setInTray(true);
        // Taken after the add, so that the later comparison shows whether the long tip caused a
        // request of its own.
        const int calls = shell->calls.size();
        // The 80 letters alone are longer than the 64-character field, so this text could not pass
        // through the record whole.
        const QString longTip = QStringLiteral("Friday, January 8, 2027\nToday: all day Feast\n") + QString(80, 'x');
        control.setProperty("LongTip", longTip);
        QCOMPARE(shell->longTips, QStringList{longTip});
        QCOMPARE(control.property("LongTip").toString(), longTip);
        QCOMPARE(control.TrayTip(), QStringLiteral("Short"));
        QCOMPARE(TipFieldText(control.Record().szTip), QStringLiteral("Short"));
        QCOMPARE(shell->calls.size(), calls); // no request of the record's own
        control.setProperty("LongTip", QString());
        QCOMPARE(shell->longTips.last(), QString());
    }

    void assignmentsOutsideTheTrayOnlyUpdateTheRecord()
    {
        orvSysTray control;
        const QIcon red = solid(Qt::red);
        control.setTrayTip(QStringLiteral("Tip"));
        control.setTrayIcon(red);
        QVERIFY(shell->calls.isEmpty());
        // The record holds the icon's cacheKey as its handle, which is why the original icon and
        // the record can be compared.
        QCOMPARE(control.Record().hIcon, red.cacheKey());
        control.setInTray(true);
        QCOMPARE(shell->calls.size(), 1);
        const FakeShell::Call add = shell->calls.first();
        QCOMPARE(add.message, NIM_ADD);
        QVERIFY(add.accepted);
        // Six 4-byte fields and the 64-character tip: 24 + 64 = 88.
        QCOMPARE(add.record.cbSize, 88u);
        QCOMPARE(add.record.uID, 1u);
        // Message 1, icon 2 and tip 4 together: an add fills in all three, whatever was assigned
        // before.
        QCOMPARE(add.record.uFlags, 7u);
        // This is WM_MOUSEMOVE, the message FakeShell uses to deliver mouse events, with the real
        // mouse message as its parameter.
        QCOMPARE(add.record.uCallbackMessage, 0x0200u);
        QCOMPARE(add.record.hWnd, control.WindowHandle());
        QCOMPARE(add.record.hIcon, red.cacheKey());
        QCOMPARE(TipFieldText(add.record.szTip), QStringLiteral("Tip"));
    }

    void putsInTheTrayModifyWithTheirFlag()
    {
        orvSysTray control;
        control.setInTray(true);
        control.setTrayTip(QStringLiteral("New tip"));
        control.setTrayIcon(solid(Qt::blue));
        control.Refresh();
        // One add, one modify for the tip, one for the icon and one for Refresh.
        QCOMPARE(shell->calls.size(), 4);
        QCOMPARE(shell->calls[1].message, NIM_MODIFY);
        // Only the tip bit, 4; the icon's modify below carries only 2. A put tells the shell about
        // the one field it changed.
        QCOMPARE(shell->calls[1].record.uFlags, 4u);
        QCOMPARE(shell->calls[2].message, NIM_MODIFY);
        QCOMPARE(shell->calls[2].record.uFlags, 2u);
        QCOMPARE(shell->calls[3].message, NIM_MODIFY); // Refresh sends the last flags
        QCOMPARE(shell->calls[3].record.uFlags, 2u);
        for (const auto& call : shell->calls)
            QVERIFY(call.accepted);
    }

    void refusedModifyIsAnsweredWithAnAdd()
    {
        orvSysTray control;
        control.setInTray(true);
        shell->loseIcons(); // the tray host restarted
        control.setTrayTip(QStringLiteral("after restart"));
        // The add, the modify the shell refused, and the add that answers it, all before
        // setTrayTip returns.
        QCOMPARE(shell->calls.size(), 3);
        QCOMPARE(shell->calls[1].message, NIM_MODIFY);
        QVERIFY(!shell->calls[1].accepted);
        QCOMPARE(shell->calls[2].message, NIM_ADD);
        QVERIFY(shell->calls[2].accepted);
        // The refused modify carried the tip bit alone, but a host that lost the icon needs
        // everything, so the flags widen from 4 to 7.
        QCOMPARE(shell->calls[2].record.uFlags, 7u);
        QCOMPARE(TipFieldText(shell->calls[2].record.szTip), QStringLiteral("after restart"));
    }

    // Refresh follows the same path as a put: modify, then add when refused. The icon ends up in
    // the shell although InTray was never assigned, so InTray does not tell what the shell holds.
    void refreshOutsideTheTrayAddsAndLeavesInTrayFalse()
    {
        orvSysTray control;
        control.Refresh();
        QCOMPARE(shell->calls.size(), 2);
        QCOMPARE(shell->calls[0].message, NIM_MODIFY);
        QVERIFY(!shell->calls[0].accepted);
        QCOMPARE(shell->calls[1].message, NIM_ADD);
        QVERIFY(shell->calls[1].accepted);
        QVERIFY(!control.InTray());
    }

    void inTrayFalseAlwaysSendsADelete()
    {
        orvSysTray control;
        control.setInTray(false);
        QCOMPARE(shell->calls.size(), 1);
        QCOMPARE(shell->calls[0].message, NIM_DELETE);
        QVERIFY(!shell->calls[0].accepted);
        // The record is filled in for the delete too, even though no add came before it.
        QCOMPARE(shell->calls[0].record.cbSize, 88u);
        QVERIFY(!control.InTray());
    }

    void repeatedInTrayTrueIsRefusedQuietly()
    {
        orvSysTray control;
        control.setInTray(true);
        control.setInTray(true);
        QCOMPARE(shell->calls.size(), 2);
        QVERIFY(shell->calls[0].accepted);
        QCOMPARE(shell->calls[1].message, NIM_ADD);
        // The setter does not check for a repeated value; the refusal comes from the shell, which
        // already has this window and id. InTray stays true whatever the shell answers.
        QVERIFY(!shell->calls[1].accepted);
        QVERIFY(control.InTray());
    }

    void storingOrderAndChangeNotificationLast()
    {
        orvSysTray control;
        QStringList seen;
        // Runs inside NotifyIcon, in the middle of the assignment, and so sees which values are
        // already stored when the request goes out.
        shell->onCall = [&](const FakeShell::Call& call) {
            seen << QStringLiteral("shell%1 InTray=%2 Tip=%3")
                        .arg(call.message).arg(yesNo(control.InTray()), control.TrayTip());
        };
        connect(&control, &orvSysTray::PropertyChanged, [&](const QString& name) {
            seen << QStringLiteral("changed %1 InTray=%2").arg(name, yesNo(control.InTray()));
        });
        control.setInTray(true);
        control.setTrayTip(QStringLiteral("T"));
        control.setInTray(false);
        // The two properties differ: during its request InTray still shows the old value, TrayTip
        // the new one. PropertyChanged follows the request in both cases, when the new value can
        // be read.
        QCOMPARE(seen, QStringList({
            "shell0 InTray=false Tip=", // InTray stored only after the request
            "changed InTray InTray=true",
            "shell1 InTray=true Tip=T", // TrayTip stored before the request
            "changed TrayTip InTray=true",
            "shell2 InTray=true Tip=T",
            "changed InTray InTray=false",
        }));
    }

    void designerModeStoresButShowsNothing()
    {
        orvSysTray control;
        // Outside user mode the setters store their values but send neither add nor modify.
        control.setUserMode(false);
        control.setInTray(true);
        control.setTrayTip(QStringLiteral("x"));
        control.setTrayIcon(solid(Qt::green));
        QVERIFY(shell->calls.isEmpty());
        QVERIFY(control.InTray());
        QCOMPARE(control.WriteProperties().value("InTray").toBool(), true);
        QCOMPARE(control.DisplayPicture().cacheKey(), control.TrayIcon().cacheKey());
        control.setInTray(false); // a delete goes out in any mode
        QCOMPARE(shell->calls.size(), 1);
        QCOMPARE(shell->calls[0].message, NIM_DELETE);
    }

    void trayIconWithoutPictureFails()
    {
        orvSysTray control;
        const QIcon red = solid(Qt::red);
        control.setInTray(true);
        control.setTrayIcon(red);
        const int before = shell->calls.size();
        // Created after the first icon was set, so it counts only what the failing call emits.
        QSignalSpy changed(&control, &orvSysTray::PropertyChanged);
        // The put stops halfway: the property and the displayed picture are replaced, while the
        // record, the shell and the change signal are left untouched.
        QVERIFY(!control.putTrayIcon(QIcon()));
        QVERIFY(control.TrayIcon().isNull());       // already replaced
        QVERIFY(control.DisplayPicture().isNull());
        QCOMPARE(control.Record().hIcon, red.cacheKey()); // old handle kept
        QCOMPARE(shell->calls.size(), before);      // the shell keeps the old icon
        QCOMPARE(changed.count(), 0);
    }

    void readPropertiesInOrderAndWithoutCase()
    {
        orvSysTray control;
        const QIcon red = solid(Qt::red);
        // A QVariantMap sorts capitals first, so iterating it would meet TRAYICON before intray.
        // The add coming first shows that the control fixes the order itself.
        control.ReadProperties({{"intray", true}, {"TRAYICON", QVariant::fromValue(red)},
                                {"traytip", "Tavrin Calendar:  Click for Calendar, Double Click for Events."}});
        QCOMPARE(shell->calls.size(), 3);
        QCOMPARE(shell->calls[0].message, NIM_ADD); // before picture and tip are in the record
        QCOMPARE(shell->calls[0].record.hIcon, 0);
        // A tip never assigned is 64 blanks without a NUL, unlike an assigned empty text, which
        // begins with one.
        QCOMPARE(TipFieldText(shell->calls[0].record.szTip), QString(64, ' '));
        QCOMPARE(shell->calls[1].message, NIM_MODIFY);
        QCOMPARE(shell->calls[1].record.uFlags, 2u);
        QCOMPARE(shell->calls[2].message, NIM_MODIFY);
        QCOMPARE(shell->calls[2].record.uFlags, 4u);
        QCOMPARE(control.TrayTip(), QStringLiteral("Tavrin Calendar:  Click for Calendar, Double Click for Events."));
        QCOMPARE(control.TrayIcon().cacheKey(), red.cacheKey());
    }

    void readPropertiesDefaultsAndWriteProperties()
    {
        orvSysTray control;
        control.ReadProperties({});
        QCOMPARE(shell->calls.size(), 1); // InTray False: the delete
        QVERIFY(!control.InTray());
        QCOMPARE(control.TrayTip(), QStringLiteral("Orvane System Tray Control"));
        QVERIFY(!control.TrayIcon().isNull());
        QCOMPARE(control.TrayIcon().availableSizes(), QList<QSize>({QSize(16, 16), QSize(32, 32)}));
        const QVariantMap bag = control.WriteProperties();
        QCOMPARE(bag.keys(), QStringList({"InTray", "TrayIcon", "TrayTip"}));
        QCOMPARE(bag.value("InTray").toBool(), false);
        QCOMPARE(bag.value("TrayTip").toString(), QStringLiteral("Orvane System Tray Control"));

        // What was written reads back the same.
        orvSysTray copy;
        // Reads the written bag into a second control, so the values cannot simply be left over in
        // the first.
        copy.ReadProperties(bag);
        QCOMPARE(copy.TrayTip(), control.TrayTip());
        QVERIFY(!copy.InTray());
    }

    void initPropertiesGivesTheDefaults()
    {
        orvSysTray control;
        control.InitProperties();
        QCOMPARE(control.TrayTip(), orvSysTray::DefaultTip());
        QVERIFY(!control.TrayIcon().isNull());
        QVERIFY(!control.InTray());
    }

    void resizeKeepsTheFixedSize()
    {
        orvSysTray control;
        control.setSizeTwips(QSize(1200, 300));
        control.Resize();
        // 495 twips are 33 pixels at 15 twips each; Resize puts this size back whatever was set.
        QCOMPARE(control.SizeTwips(), QSize(495, 495));
    }

    void destroyingRemovesTheIcon()
    {
        // Held by pointer so that the control can be destroyed in the middle of the test and the
        // shell looked at afterwards.
        auto control = std::make_unique<orvSysTray>();
        control->setInTray(true);
        // Kept before the reset, since the control cannot be asked for it any more.
        const quintptr w = control->WindowHandle();
        control.reset();
        QCOMPARE(shell->calls.size(), 2);
        QCOMPARE(shell->calls[1].message, NIM_DELETE);
        QVERIFY(shell->calls[1].accepted);
        QVERIFY(shell->added.isEmpty());
        QCOMPARE(shell->destroyedWindows, QList<quintptr>({w}));
        QVERIFY(!ShellWindow::Send(w, WM_MOUSEMOVE, WM_LBUTTONUP)); // the window is gone
    }

    void threeInstancesThreeIcons()
    {
        orvSysTray a, b, c;
        for (orvSysTray* control : {&a, &b, &c})
            control->setInTray(true);
        QCOMPARE(shell->added.size(), 3);
        QSet<quintptr> windows;
        for (const auto& call : shell->calls) {
            // The ids are all 1, so only the window handle tells the icons apart; the shell's key
            // is the pair of both.
            QCOMPARE(call.record.uID, 1u);
            windows << call.record.hWnd;
        }
        QCOMPARE(windows.size(), 3);
    }

    void propertiesThroughTheMetaObject()
    {
        orvSysTray control;
        QObject* object = &control;
        // setProperty returns true only for a property declared in the meta object, so a misspelt
        // or missing name fails here instead of creating a dynamic property.
        QVERIFY(object->setProperty("TrayTip", QStringLiteral("via name")));
        QVERIFY(object->setProperty("TrayIcon", QVariant::fromValue(solid(Qt::yellow))));
        QVERIFY(object->setProperty("InTray", true));
        QCOMPARE(object->property("TrayTip").toString(), QStringLiteral("via name"));
        QCOMPARE(object->property("InTray").toBool(), true);
        // Tip and icon were set before InTray and went into the record only, which leaves the
        // single add.
        QCOMPARE(shell->calls.size(), 1);
        // Looked up by its text at run time: a signal with another name or parameter type would
        // make the spy invalid.
        QSignalSpy clicks(object, SIGNAL(MouseClick(int)));
        QVERIFY(clicks.isValid());
        QVERIFY(QMetaObject::invokeMethod(object, "Refresh"));
        QCOMPARE(shell->calls.size(), 2);

        // The tray menu goes to the shell with the icon's identity.
        QMenu menu;
        // Passed as a plain QObject pointer, so a caller that goes by property name needs no
        // registered QMenu type.
        QVERIFY(object->setProperty("TrayMenu", QVariant::fromValue<QObject*>(&menu)));
        QCOMPARE(shell->menus.size(), 1);
        QCOMPARE(shell->menus[0].hWnd, control.WindowHandle());
        QCOMPARE(shell->menus[0].uID, 1u);
        QCOMPARE(shell->menus[0].menu, &menu);
        QCOMPARE(object->property("TrayMenu").value<QObject*>(), &menu);
    }
};

// Supplies main and the application object that pixmaps, menus and timers need. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_orvsystray)
#include "tst_orvsystray.moc"
