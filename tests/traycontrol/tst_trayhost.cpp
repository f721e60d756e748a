// The control against a real tray host (tint2, XEmbed) on the virtual display.
#include "traycontrol/QtTrayShell.h"
#include "traycontrol/TrayHostWatch.h"
#include "traycontrol/orvSysTray.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <memory>
#include <signal.h>

namespace {

// Paints a new icon on each call, so digit(1) twice gives equal pixels in two different QIcon
// objects. The unchanged-refresh test rests on this.
QIcon digit(int n)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QString::number(n));
    return QIcon(pixmap);
}

// Looks up the icon by the control's window handle and id 1. The result can be null, so docked
// tests it first.
XEmbedIcon* trayIconOf(const orvSysTray& control)
{
    return QtTrayShell::instance()->TrayIconOf(control.WindowHandle(), 1);
}

// Docked: shown and placed inside the panel at the top of the screen.
bool docked(const orvSysTray& control)
{
    XEmbedIcon* icon = trayIconOf(control);
    if (!icon || !icon->isVisible())
        return false;
    // Visibility alone is not enough: left 0 or a width of 1 counts as not yet placed. An icon at
    // left 12, top 7 and 16 wide passes; a top of 40 or more is outside the band taken for the
    // panel.
    const QRect g = icon->screenGeometry();
    return g.isValid() && g.width() > 1 && g.top() >= 0 && g.top() < 40 && g.left() > 0;
}

// True only when the program started, ended normally within 10 seconds and returned 0. The wait
// does not run the application's event loop, so clicks sent by a tool are handled after this
// returns, once the test spins the loop again.
bool runTool(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Moves and clicks in one xdotool call: the point (12, 15) with click 1 becomes mousemove 12 15
// click 1. A failing QVERIFY here marks the test as failed but returns only from this helper.
void clickAt(const QPoint& at, const QStringList& click)
{
    QStringList args{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())};
    args << click;
    QVERIFY(runTool(QStringLiteral("xdotool"), args));
}

// The child program: three controls refreshed every second the way the
// calendar's clock loop does, reporting what the tray shows at each tick.
int runChild()
{
    orvSysTray::SetDoubleClickTimeSource({});
    std::unique_ptr<orvSysTray> controls[3];
    for (int i = 0; i < 3; ++i) {
        controls[i] = std::make_unique<orvSysTray>();
        controls[i]->ReadProperties({{"intray", false}, {"traytip", QStringLiteral("Icon %1").arg(i)}});
    }
    int tick = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        int shown = 0;
        // Counted before this tick's refresh, so a line shows the outcome of earlier ticks. Tick 0
        // comes before the first setInTray(true).
        for (const auto& c : controls)
            shown += docked(*c) ? 1 : 0;
        // nextTick splits this line into six words and reads the second, fourth and sixth, so the
        // format must change in both places together.
        std::printf("tick %d host %d docked %d\n", tick++, QtTrayShell::HostPresent() ? 1 : 0, shown);
        // Standard output is a pipe here and buffered in blocks; without the flush the parent
        // would wait for lines still held in the child.
        std::fflush(stdout);
        for (int i = 0; i < 3; ++i) {
            controls[i]->setTrayIcon(digit(i));
            controls[i]->setInTray(true);
        }
    });
    timer.start(1000);
    return QApplication::exec();
}

// A frameless top-level window of another kind, as a tip or splash would be.
class ClickProbe : public QWidget
{
public:
    // Bypassing the window manager lets the test place the window exactly over an icon.
    ClickProbe()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
    {
    }
    int presses = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// One parsed report of the child. The defaults are also the failure value: nextTick returns them
// on a timeout or when the child has ended, and a printed tick cannot be -1 because the child
// counts from 0.
struct TickLine
{
    int tick = -1;
    bool host = false;
    int docked = 0;
};

// A private X display with its own tray host, for what must not disturb the
// shared one: a program started before the host, a host killed and restarted.
class PrivateDisplay
{
public:
    // A failed QVERIFY leaves the test at once, so the processes are ended here and not by a call
    // at the test's end.
    ~PrivateDisplay() { stop(); }

    // Must succeed before startChild or startTint2, which use the env and rc filled in here.
    bool start()
    {
        // The server picks a free display itself and names it when ready;
        // without -noreset it would drop the root properties below as soon
        // as xprop disconnects.
        xvfb.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1024x768x24",
                                            "-nolisten", "tcp", "-noreset"});
        if (!xvfb.waitForStarted(5000))
            return false;
        QElapsedTimer t;
        t.start();
        while (!xvfb.canReadLine() && t.elapsed() < 10000)
            xvfb.waitForReadyRead(200);
        bool ok = false;
        const int n = QString::fromLatin1(xvfb.readLine()).trimmed().toInt(&ok);
        if (!ok)
            return false;
        display = QStringLiteral(":%1").arg(n);
        env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        // With no session bus to reach, Qt's tray icon cannot use StatusNotifierItem and has to go
        // to the XEmbed host on this display.
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
        env.remove("WAYLAND_DISPLAY");
        env.insert("QT_QPA_PLATFORM", "xcb");
        // A window manager would normally set these root properties, and none is started on this
        // display. The work area is the full 1024x768 screen.
        runTool("xprop", {"-root", "-f", "_NET_NUMBER_OF_DESKTOPS", "32c", "-set", "_NET_NUMBER_OF_DESKTOPS", "1"}, env);
        runTool("xprop", {"-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA", "0,0,1024,768"}, env);
        return writeTint2rc();
    }

    // Copies the system's tint2 configuration with some settings replaced, so that file must
    // exist. A setting with no line in it is not added.
    bool writeTint2rc()
    {
        QFile in(QStringLiteral("/etc/xdg/tint2/tint2rc"));
        if (!in.open(QIODevice::ReadOnly))
            return false;
        QStringList lines = QString::fromUtf8(in.readAll()).split('\n');
        // S is tint2's system tray, the one item in this panel. A panel 30 pixels high at the top
        // keeps the icons within the 0 to 39 range that docked accepts.
        const QStringList settings = {"panel_items = S", "panel_size = 300 30",
                                      "panel_position = top left horizontal",
                                      "systray_sort = left2right", "systray_icon_size = 16"};
        for (QString& line : lines) {
            for (const QString& s : settings) {
                // The key is the text before the first space, and a space or equals sign must
                // follow it in the line. So panel_size matches both ways of writing it, but not a
                // longer key with the same beginning or a commented line.
                if (line.startsWith(s.section(' ', 0, 0) + ' ') || line.startsWith(s.section(' ', 0, 0) + '='))
                    line = s;
            }
        }
        rc = dir.filePath("tint2rc");
        QFile out(rc);
        return out.open(QIODevice::WriteOnly) && out.write(lines.join('\n').toUtf8()) > 0;
    }

    // Makes a new process object each time, so it also serves a restart. True means the program
    // runs, not that it has taken the tray selection; the tests watch the child's host field for
    // that.
    bool startTint2()
    {
        tint2 = std::make_unique<QProcess>();
        tint2->setProcessEnvironment(env);
        tint2->setStandardOutputFile(QProcess::nullDevice());
        tint2->setStandardErrorFile(QProcess::nullDevice());
        tint2->start(QStringLiteral("tint2"), {"-c", rc});
        return tint2->waitForStarted(5000);
    }

    // SIGKILL gives the host no chance to tidy up, as in a crash; the X server drops its windows
    // and selection when the connection closes. The wait lets the old process go before another is
    // started.
    void killTint2()
    {
        if (tint2 && tint2->state() != QProcess::NotRunning) {
            ::kill(pid_t(tint2->processId()), SIGKILL);
            tint2->waitForFinished(5000);
        }
        tint2.reset();
    }

    // Ends the X clients before their server, so they do not lose the display while running. Each
    // step checks the process state, so this also serves a display that half started or was
    // already stopped.
    void stop()
    {
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(5000);
        }
        killTint2();
        if (xvfb.state() != QProcess::NotRunning) {
            // Asked to terminate, the server can remove its lock file and socket; it is killed
            // only if it is still there after 5 seconds.
            xvfb.terminate();
            if (!xvfb.waitForFinished(5000)) {
                xvfb.kill();
                xvfb.waitForFinished(5000);
            }
        }
    }

    // Runs this same program again; --child makes main call runChild instead of the tests.
    bool startChild()
    {
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--child"});
        return child.waitForStarted(5000);
    }

    // The next tick line of the child, waiting up to timeoutMs.
    TickLine nextTick(int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            if (!child.canReadLine())
                child.waitForReadyRead(200);
            // Returns at the first tick line and leaves later ones buffered for the next call, so
            // ticks come in order and none is lost. Other output is dropped. The line tick 4 host
            // 1 docked 3 gives 4, true and 3.
            while (child.canReadLine()) {
                const QString text = QString::fromUtf8(child.readLine()).simplified();
                if (qEnvironmentVariableIsSet("TRAYHOST_VERBOSE"))
                    qInfo("%s: %s", qPrintable(QTime::currentTime().toString("hh:mm:ss.zzz")), qPrintable(text));
                const QStringList f = text.split(' ');
                if (f.size() == 6 && f[0] == "tick")
                    return {f[1].toInt(), f[3] == "1", f[5].toInt()};
            }
            if (child.state() == QProcess::NotRunning)
                break;
        }
        return {};
    }

    QTemporaryDir dir;
    QString display;
    QString rc;
    QProcessEnvironment env;
    QProcess xvfb;
    QProcess child;
    // A pointer, unlike the other two processes, because the host is replaced during a test.
    std::unique_ptr<QProcess> tint2;
};

} // namespace

// QtTest runs the slots in the order they stand here. The controls made in initTestCase are shared
// by the tests that follow, so a test has to leave them docked for the next. The last test uses
// its own display.
class tst_trayhost : public QObject
{
    Q_OBJECT

    std::unique_ptr<orvSysTray> controls[3];

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, so a machine without the display or a host
        // reports no failures.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs the virtual display with its tray host");
        // The panel may still be starting: it takes its tray selection late.
        QElapsedTimer wait;
        wait.start();
        while (!QtTrayShell::HostPresent() && wait.elapsed() < 20000)
            QTest::qWait(100);
        if (!QtTrayShell::HostPresent())
            QSKIP("no tray host on this display");
        for (int i = 0; i < 3; ++i) {
            controls[i] = std::make_unique<orvSysTray>();
            // Tips count from 0 and pictures from 1: controls[1] shows 2 and has the tip Test icon
            // 1.
            controls[i]->ReadProperties({{"InTray", false}, {"TrayTip", QStringLiteral("Test icon %1").arg(i)}});
            controls[i]->setTrayIcon(digit(i + 1));
            controls[i]->setInTray(true);
        }
    }
    void cleanupTestCase()
    {
        for (auto& c : controls)
            c.reset();
    }

    void threeControlsThreeIcons()
    {
        for (const auto& c : controls)
            QTRY_VERIFY_WITH_TIMEOUT(docked(*c), 5000);
        // A set drops equal values: left edges 8, 32 and 32 would leave two entries and reveal
        // icons lying on each other.
        QSet<int> lefts;
        for (const auto& c : controls)
            lefts << trayIconOf(*c)->screenGeometry().left();
        QCOMPARE(lefts.size(), 3);
        // The host program reads the place by name, to learn the host's order.
        QCOMPARE(controls[2]->property("IconGeometry").toRect(), trayIconOf(*controls[2])->screenGeometry());
        QVERIFY(trayIconOf(*controls[0])->screenGeometry().left() < trayIconOf(*controls[2])->screenGeometry().left());
        QCOMPARE(trayIconOf(*controls[1])->toolTip(), QStringLiteral("Test icon 1"));
    }

    void unchangedRefreshesSendNothing()
    {
        // The clock loop's pattern: a fresh picture of the same date and InTray True.
        const int before = QtTrayShell::instance()->RequestCount();
        // Setting up the icons may already have raised both counters, so the test looks at the
        // difference from here on.
        const int queriesBefore = TrayHostWatch::instance()->queries();
        for (int second = 0; second < 60; ++second) {
            for (int i = 0; i < 3; ++i) {
                controls[i]->setTrayIcon(digit(i + 1));
                controls[i]->setInTray(true);
            }
        }
        const int requests = QtTrayShell::instance()->RequestCount() - before;
        qInfo("requests to the tray host over 60 unchanged refreshes of 3 icons: %d", requests);
        QCOMPARE(requests, 0);
        // Nor is the X server or the bus asked whether a host is there.
        QCOMPARE(TrayHostWatch::instance()->queries(), queriesBefore);
        // A real change still goes out.
        controls[0]->setTrayIcon(digit(7));
        QCOMPARE(QtTrayShell::instance()->RequestCount() - before, 1);
        controls[0]->setTrayIcon(digit(1));
    }

    // A host's news reaches the controls before anything else runs: a clock
    // tick handled first would add icons to a new host in the old one's order.
    void hostNewsReachesTheControlsAtOnce()
    {
        QSignalSpy news(controls[1].get(), &orvSysTray::TrayHostChanged);
        // No event loop runs between this line and the count, so a queued connection on the way
        // would leave the count at 0.
        emit TrayHostWatch::instance()->changed();
        QCOMPARE(news.count(), 1);
        // The same host: the icons stay.
        for (const auto& c : controls)
            QVERIFY(docked(*c));
    }

    // A single click can be reported only after the double-click interval, since a second press
    // could still follow; MouseUp does not wait for that.
    void realLeftClick()
    {
        QTRY_VERIFY_WITH_TIMEOUT(docked(*controls[0]), 5000);
        const int t = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QSignalSpy ups(controls[0].get(), &orvSysTray::MouseUp);
        QSignalSpy clicks(controls[0].get(), &orvSysTray::MouseClick);
        QSignalSpy doubles(controls[0].get(), &orvSysTray::MouseDblClick);
        clickAt(trayIconOf(*controls[0])->screenGeometry().center(), {"click", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(ups.count(), 1, 5000);
        QElapsedTimer since;
        since.start();
        QCOMPARE(clicks.count(), 0); // not before the double-click time
        QVERIFY(clicks.wait(5000));
        // The clock starts when the release is noticed, a little after the click, so 80 percent is
        // asked for: 320 ms for an interval of 400.
        QVERIFY(since.elapsed() >= t * 8 / 10);
        QCOMPARE(clicks.first().first().toInt(), 1);
        QCOMPARE(doubles.count(), 0);
    }

    void realDoubleClick_data()
    {
        // xdotool's button, the control's Button, whether the double-click
        // handler holds a modal window open for a while (the events window).
        QTest::addColumn<int>("xButton");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("modal");
        // xdotool numbers the buttons 1 left, 2 middle, 3 right; the control reports 1 left, 2
        // right, 4 middle.
        QTest::newRow("left") << 1 << 1 << false;
        QTest::newRow("left, handler modal") << 1 << 1 << true;
        QTest::newRow("right, handler modal") << 3 << 2 << true;
        QTest::newRow("middle") << 2 << 4 << false;
    }
    void realDoubleClick()
    {
        QFETCH(int, xButton);
        QFETCH(int, button);
        QFETCH(bool, modal);
        const int t = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        orvSysTray& control = *controls[1];
        QSignalSpy clicks(&control, &orvSysTray::MouseClick);
        QSignalSpy doubles(&control, &orvSysTray::MouseDblClick);
        QMetaObject::Connection blocker;
        if (modal) {
            // Connected after the spies, so the double click is recorded before this handler
            // blocks. The loop lasts 1200 ms for an interval of 400, so a single-click timer left
            // running would fire inside it and show in clicks. t is copied because the connection
            // outlives this function when a check fails.
            blocker = connect(&control, &orvSysTray::MouseDblClick, this, [t] {
                QEventLoop loop;
                QTimer::singleShot(3 * t, &loop, &QEventLoop::quit);
                loop.exec();
            });
        }
        // The 100 ms gap must stay under the double-click interval for the pair to count as a
        // double click.
        clickAt(trayIconOf(control)->screenGeometry().center(),
                {"click", "--repeat", "2", "--delay", "100", QString::number(xButton)});
        QTRY_COMPARE_WITH_TIMEOUT(doubles.count(), 1, 5000);
        QCOMPARE(doubles.first().first().toInt(), button);
        QTest::qWait(2 * t);
        disconnect(blocker);
        QCOMPARE(clicks.count(), 0);
    }

    void realRightClick()
    {
        QSignalSpy clicks(controls[2].get(), &orvSysTray::MouseClick);
        clickAt(trayIconOf(*controls[2])->screenGeometry().center(), {"click", "3"});
        QVERIFY(clicks.wait(5000));
        QCOMPARE(clicks.first().first().toInt(), 2);
    }

    void realClicksReportPressesAndReleases_data()
    {
        QTest::addColumn<int>("xButton");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("left") << 1 << 1 << QStringList{"down 1", "up 1", "click 1"};
        // The second press is reported as double instead of another down, but its release still
        // gives an up.
        QTest::newRow("left double") << 1 << 2 << QStringList{"down 1", "up 1", "double 1", "up 1"};
        QTest::newRow("right") << 3 << 1 << QStringList{"down 2", "up 2", "click 2"};
        QTest::newRow("middle double") << 2 << 2 << QStringList{"down 4", "up 4", "double 4", "up 4"};
    }
    void realClicksReportPressesAndReleases()
    {
        QFETCH(int, xButton);
        QFETCH(int, repeat);
        QFETCH(QStringList, expected);
        orvSysTray& control = *controls[2];
        QTRY_VERIFY_WITH_TIMEOUT(docked(control), 5000);
        QStringList seen;
        // Ends the four connections when it goes out of scope, also after a failed check. Declared
        // after seen, it is destroyed first, so no lambda writes to a list that is gone.
        QObject context;
        connect(&control, &orvSysTray::MouseDown, &context, [&](int b) { seen << QStringLiteral("down %1").arg(b); });
        connect(&control, &orvSysTray::MouseUp, &context, [&](int b) { seen << QStringLiteral("up %1").arg(b); });
        connect(&control, &orvSysTray::MouseDblClick, &context, [&](int b) { seen << QStringLiteral("double %1").arg(b); });
        connect(&control, &orvSysTray::MouseClick, &context, [&](int b) { seen << QStringLiteral("click %1").arg(b); });
        clickAt(control.property("IconGeometry").toRect().center(),
                {"click", "--repeat", QString::number(repeat), "--delay", "100", QString::number(xButton)});
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), expected.size(), 5000);
        QCOMPARE(seen, expected);
        // Nothing more comes: no click after a double click.
        QTest::qWait(2 * QGuiApplication::styleHints()->mouseDoubleClickInterval());
        QCOMPARE(seen, expected);
    }

    void otherWindowsOverAnIconKeepTheirClicks()
    {
        // The icons' clicks are their own windows' business: a frameless
        // window of the program lying exactly over an icon gets its own.
        orvSysTray& control = *controls[0];
        QTRY_VERIFY_WITH_TIMEOUT(docked(control), 5000);
        const QRect place = control.property("IconGeometry").toRect();
        ClickProbe probe;
        probe.setGeometry(place);
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        // An exposed window may not have reached its place yet, so its rectangle is polled until
        // it matches the icon's; an earlier click could land beside it.
        QTRY_COMPARE_WITH_TIMEOUT(QRect(probe.mapToGlobal(QPoint(0, 0)), probe.size()), place, 5000);
        QSignalSpy downs(&control, &orvSysTray::MouseDown);
        QSignalSpy ups(&control, &orvSysTray::MouseUp);
        clickAt(place.center(), {"click", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(probe.releases, 1, 5000);
        QCOMPARE(probe.presses, 1);
        QCOMPARE(downs.count(), 0);
        QCOMPARE(ups.count(), 0);
    }

    void triggersCloseTogetherBecomeADoubleClick()
    {
        // The StatusNotifierItem path: only triggers arrive, never a double click.
        QSignalSpy clicks(controls[0].get(), &orvSysTray::MouseClick);
        QSignalSpy doubles(controls[0].get(), &orvSysTray::MouseDblClick);
        QtTrayShell* shell = QtTrayShell::instance();
        shell->Activate(controls[0]->WindowHandle(), 1, QSystemTrayIcon::Trigger);
        shell->Activate(controls[0]->WindowHandle(), 1, QSystemTrayIcon::Trigger);
        QTRY_COMPARE_WITH_TIMEOUT(doubles.count(), 1, 5000); // posted, as the shell's messages are
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() * 2);
        QCOMPARE(clicks.count(), 0);
        shell->Activate(controls[0]->WindowHandle(), 1, QSystemTrayIcon::MiddleClick);
        QVERIFY(clicks.wait(5000));
        QCOMPARE(clicks.first().first().toInt(), 4);
    }

    void programStartedBeforeTheHost()
    {
        PrivateDisplay screen;
        QVERIFY(screen.start());
        QVERIFY(screen.startChild());
        TickLine line = screen.nextTick(15000);
        QVERIFY(line.tick >= 0);
        QVERIFY(!line.host);
        // The first tick is counted before any refresh, so it takes the second to show what a
        // refresh without a host did.
        line = screen.nextTick(3000);
        QCOMPARE(line.docked, 0);

        QVERIFY(screen.startTint2());
        // Within a tick of the host appearing, the next modification brings all three.
        int ticksWithHost = 0;
        // The first tick that sees a host prints its count before refreshing, so docked 0 is
        // allowed there; the second must report 3. Lines host 0, host 1 docked 0, host 1 docked 3
        // end the loop with ticksWithHost at 2. If the second falls short, a third raises it to 3
        // and the check below fails. The limit of 30 ends the wait for a host that does not
        // appear.
        for (int ticks = 0; ticksWithHost < 3 && ticks < 30; ++ticks) {
            line = screen.nextTick(5000);
            QVERIFY(line.tick >= 0);
            if (line.host && ++ticksWithHost >= 2 && line.docked == 3)
                break;
        }
        QCOMPARE(line.docked, 3);
        QVERIFY(ticksWithHost <= 2);

        // The host killed and restarted: the icons come back within one
        // second of the next modification.
        screen.killTint2();
        // Also reads away ticks printed before the kill, so the counting below starts from a state
        // without a host.
        do {
            line = screen.nextTick(5000);
            QVERIFY(line.tick >= 0);
        } while (line.host);
        QVERIFY(screen.startTint2());
        ticksWithHost = 0;
        for (int ticks = 0; ticksWithHost < 3 && ticks < 30; ++ticks) {
            line = screen.nextTick(5000);
            QVERIFY(line.tick >= 0);
            if (line.host && ++ticksWithHost >= 2 && line.docked == 3)
                break;
        }
        QCOMPARE(line.docked, 3);
        QVERIFY(ticksWithHost <= 2);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Decided before QtTest reads the arguments, as --child is not one of its options. The
    // application object above serves both roles.
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return runChild();
    tst_trayhost test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_trayhost.moc"
