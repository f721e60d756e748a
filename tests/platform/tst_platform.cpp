#include "platform/DayCount.h"
#include "platform/OleColor.h"
#include "shared/ScreenMetrics.h"
#include "platform/TimeText.h"
#include "platform/MinimizeWatch.h"
#include "platform/WindowFront.h"
#include "shared/ActivationToken.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <QWindow>

namespace {

// Counts the times a window is hidden.
class HideCounter : public QObject
{
public:
    explicit HideCounter(QWidget* w) { w->installEventFilter(this); }
    int hides = 0;
    // Hidden by the program, not by the window system (a minimize).
    int ownHides = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide) {
            ++hides;
            if (!e->spontaneous())
                ++ownHides;
        }
        return false;
    }
};

} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void dayCountToDateTime_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("epoch") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        QTest::newRow("party") << 38711.0 << QDateTime(QDate(2005, 12, 25), QTime(0, 0));
        // 9.5 / 24 has no exact binary form, yet the result must equal 09:30:00.000 to the
        // millisecond.
        QTest::newRow("half past nine") << 0.3958333333333333 << QDateTime(QDate(1899, 12, 30), QTime(9, 30));
        QTest::newRow("seven thirty") << 0.3125 << QDateTime(QDate(1899, 12, 30), QTime(7, 30));
        // The fraction counts forward from midnight even when the day is negative: -1.25 is day -1
        // (29 December) plus 0.25 day, 06:00. Plain subtraction would give 28 December, 18:00.
        QTest::newRow("negative keeps time of day") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
        QTest::newRow("negative whole day") << -2.0 << QDateTime(QDate(1899, 12, 28), QTime(0, 0));
        // The missing 0.00000000001 day is under a microsecond, so the time rounds up to a full 24
        // hours. That must become midnight of day 45001, not an invalid time on day 45000.
        QTest::newRow("rounding carries into the next day") << 45000.99999999999 << QDateTime(QDate(2023, 3, 16), QTime(0, 0));
    }
    void dayCountToDateTime()
    {
        QFETCH(double, days);
        QFETCH(QDateTime, expected);
        QCOMPARE(DayCount::toDateTime(days), expected);
    }

    void dayCountRoundTrip_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::newRow("modern") << QDateTime(QDate(2025, 1, 31), QTime(23, 59, 59));
        // A negative count with a time of day: both directions must treat the fraction alike, or
        // the time would come back mirrored.
        QTest::newRow("before epoch") << QDateTime(QDate(1800, 6, 1), QTime(18, 45));
        QTest::newRow("leap day") << QDateTime(QDate(2024, 2, 29), QTime(12, 0));
    }
    void dayCountRoundTrip()
    {
        QFETCH(QDateTime, when);
        QCOMPARE(DayCount::toDateTime(DayCount::fromDateTime(when)), when);
    }

    void dayCountOfExample()
    {
        QCOMPARE(DayCount::fromDate(QDate(2005, 12, 25)), 38711.0);
        QCOMPARE(DayCount::fromTime(QTime(7, 30)), 0.3125);
        QCOMPARE(DayCount::fromDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    }

    // No real date matches these inputs, and 1e300 fits no integer type. The test asks just for
    // some valid date-time and leaves open which one.
    void garbageDayCountsDoNotCrash()
    {
        QVERIFY(DayCount::toDateTime(std::numeric_limits<double>::quiet_NaN()).isValid());
        QVERIFY(DayCount::toDateTime(1e300).isValid());
    }

    void hhmmAmPm_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("expected");
        QTest::newRow("midnight") << QTime(0, 0) << "12:00 AM";
        QTest::newRow("morning") << QTime(7, 5) << "07:05 AM";
        QTest::newRow("noon") << QTime(12, 15) << "12:15 PM";
        QTest::newRow("evening") << QTime(19, 30) << "07:30 PM";
        // Seconds are cut off, not rounded; rounding would turn this into 12:00 AM.
        QTest::newRow("last minute") << QTime(23, 59, 59) << "11:59 PM";
    }
    void hhmmAmPm()
    {
        QFETCH(QTime, time);
        QFETCH(QString, expected);
        // A fixed locale keeps the expected texts independent of the machine's settings.
        const QLocale en(QLocale::English, QLocale::UnitedStates);
        QCOMPARE(TimeText::hhmmAmPm(time, en), expected);
        QCOMPARE(TimeText::mediumTime(time, en), expected);
    }

    void hhmmAndDayKey_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("hhmm");
        QTest::addColumn<int>("key");
        // The key is month * 100 + day, so 1 January gives 101 and 1 October gives 1001.
        QTest::newRow("1 January") << QDateTime(QDate(2025, 1, 1), QTime(9, 5)) << "0905" << 101;
        QTest::newRow("10 January") << QDateTime(QDate(2025, 1, 10), QTime(14, 0)) << "1400" << 110;
        QTest::newRow("1 October") << QDateTime(QDate(2025, 10, 1), QTime(0, 0)) << "0000" << 1001;
        QTest::newRow("31 December") << QDateTime(QDate(2025, 12, 31), QTime(23, 59)) << "2359" << 1231;
    }
    void hhmmAndDayKey()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, hhmm);
        QFETCH(int, key);
        QCOMPARE(TimeText::hhmm(when.time()), hhmm);
        QCOMPARE(TimeText::mddKey(when.date()), key);
    }

    void statusTimeHasNoZone()
    {
        const QLocale en(QLocale::English, QLocale::UnitedStates);
        QCOMPARE(TimeText::systemTime(QTime(22, 42, 7), en), QStringLiteral("10:42:07 PM"));
        QCOMPARE(TimeText::longDate(QDate(2025, 1, 31), en), QStringLiteral("Friday, January 31, 2025"));
    }

    // A twip is 1/1440 inch, so 96 pixels an inch make 15 twips a pixel: 3075 / 15 = 205. These
    // numbers hold just at 96 DPI.
    void twipsAt96Dpi()
    {
        QCOMPARE(ScreenMetrics::twipsPerPixelX(), 15.0);
        QCOMPARE(ScreenMetrics::twipsToPixelsX(3075), 205);
        QCOMPARE(ScreenMetrics::twipsToPixelsY(1440), 96);
    }

    void oleColours_data()
    {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("white") << qint32(16777215) << QColor(255, 255, 255);
        // White reads the same in either byte order; this row and the next catch swapped red and
        // blue.
        QTest::newRow("red is the low byte") << qint32(0x0000FF) << QColor(255, 0, 0);
        QTest::newRow("blue is the high byte") << qint32(0xFF0000) << QColor(0, 0, 255);
        const QPalette p = QApplication::palette();
        // As an unsigned number this is 0x80000005: the top bit marks a system colour and the low
        // part is its index, which is looked up in the palette.
        QTest::newRow("window background") << qint32(-2147483643) << p.color(QPalette::Active, QPalette::Base);
        QTest::newRow("button text") << qint32(-2147483630) << p.color(QPalette::Active, QPalette::ButtonText);
        QTest::newRow("grey text") << qint32(-2147483631) << p.color(QPalette::Disabled, QPalette::Text);
    }
    void oleColours()
    {
        QFETCH(qint32, value);
        QFETCH(QColor, expected);
        QCOMPARE(OleColor::toColor(value, QApplication::palette()), expected);
        // A system value cannot be recovered from its colour, so the way back is checked for plain
        // values alone.
        if (!OleColor::isSystem(value))
            QCOMPARE(OleColor::fromColor(expected), value);
    }

    // A window some window manager minimized comes back in its normal state:
    // by asking for that state where the platform allows it, by showing it
    // anew on Wayland, which does not.
    void windowComesBack_data()
    {
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<int>("state");
        QTest::newRow("X11, minimized") << false << int(Qt::WindowMinimized);
        QTest::newRow("X11, maximized") << false << int(Qt::WindowMaximized);
        QTest::newRow("Wayland, minimized") << true << int(Qt::WindowMinimized);
    }
    void windowComesBack()
    {
        QFETCH(bool, wayland);
        QFETCH(int, state);
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setWindowState(Qt::WindowStates(state));
        HideCounter counter(&w);
        WindowFront::bringBack(&w, wayland);
        QCOMPARE(w.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowStates());
        QVERIFY(w.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // On Wayland a new surface: hidden and shown again.
        QCOMPARE(counter.hides, wayland ? 1 : 0);

        // A hidden window stays hidden: the caller shows it when it wants.
        w.hide();
        w.setWindowState(Qt::WindowMinimized);
        QVERIFY(!WindowFront::restore(&w, wayland));
        QVERIFY(!w.isVisible());
        QCOMPARE(w.windowState() & Qt::WindowMinimized, Qt::WindowStates());
    }

    // A dialog running its own loop is shown anew on a new native window and
    // stays open: hiding the dialog itself would end its loop.
    void showAnewKeepsADialogOpen()
    {
        QDialog d;
        HideCounter counter(&d);
        bool stillOpen = false;
        int hides = 0;
        QTimer::singleShot(0, &d, [&] {
            if (!QTest::qWaitForWindowExposed(&d))
                return d.reject();
            WindowFront::showAnew(&d);
            hides = counter.hides;
            // Answered from the dialog's own loop, if that goes on.
            QTimer::singleShot(0, &d, [&] {
                stillOpen = d.isVisible() && QTest::qWaitForWindowExposed(&d);
                d.accept();
            });
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QVERIFY(stillOpen);
        QCOMPARE(hides, 1);
    }

    // A minimize asked for by Qt's own title bar on Wayland shows only as a
    // passing state of the native window; it is told once Qt is done, also
    // after the native window was made anew. Elsewhere nothing is told.
    void minimizeFromQtTitleBarIsTold_data()
    {
        QTest::addColumn<bool>("wayland");
        QTest::newRow("Wayland") << true;
        QTest::newRow("X11") << false;
    }
    void minimizeFromQtTitleBarIsTold()
    {
        QFETCH(bool, wayland);
        QWidget w;
        int told = 0;
        new MinimizeWatch(&w, [&] { ++told; }, wayland);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.windowHandle()->setWindowStates(Qt::WindowMaximized);
        w.windowHandle()->setWindowStates(Qt::WindowNoState);
        QCoreApplication::processEvents();
        QCOMPARE(told, 0);

        // As Qt's Wayland plugin does: no program can stay minimized there.
        // (The test's platform echoes each state once more.)
        const auto minimize = [&] {
            w.windowHandle()->setWindowStates(Qt::WindowMinimized);
            w.windowHandle()->setWindowStates(Qt::WindowNoState);
        };
        minimize();
        if (wayland)
            QTRY_VERIFY(told >= 1);
        QCoreApplication::processEvents();
        if (!wayland)
            QCOMPARE(told, 0);

        // New flags, a new native window.
        w.setWindowFlag(Qt::WindowMinimizeButtonHint, true);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        const int before = told;
        minimize();
        if (wayland)
            QTRY_VERIFY(told > before);
        QCoreApplication::processEvents();
        if (!wayland)
            QCOMPARE(told, 0);
    }

    // Every window of the program minimized from Qt's own title bar on
    // Wayland comes straight back, shown anew; one with a watch of its own
    // is left to it. Elsewhere nothing is watched.
    void minimizedWindowsComeStraightBack_data()
    {
        QTest::addColumn<bool>("wayland");
        QTest::newRow("Wayland") << true;
        QTest::newRow("X11") << false;
    }
    void minimizedWindowsComeStraightBack()
    {
        QFETCH(bool, wayland);
        MinimizeGuard guard(wayland);
        QDialog dialog;
        QWidget own;
        int ownTold = 0;
        new MinimizeWatch(&own, [&] { ++ownTold; }, wayland);
        HideCounter dialogHides(&dialog), ownHides(&own);
        for (QWidget* w : {static_cast<QWidget*>(&dialog), &own}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QCOMPARE(w->findChildren<MinimizeWatch*>(QString(), Qt::FindDirectChildrenOnly).size(),
                     wayland || w == &own ? 1 : 0);
            w->windowHandle()->setWindowStates(Qt::WindowMinimized);
            w->windowHandle()->setWindowStates(Qt::WindowNoState);
        }
        if (wayland) {
            QTRY_VERIFY(dialogHides.ownHides >= 1);
            QTRY_VERIFY(ownTold >= 1);
        }
        QCoreApplication::processEvents();
        QVERIFY(dialog.isVisible());
        QCOMPARE(ownHides.ownHides, 0);
        if (!wayland)
            QCOMPARE(dialogHides.ownHides, 0);
    }

    // The token a desktop handed over goes with the request to activate on
    // Wayland, and is used once; elsewhere it is dropped unused.
    void activationTokenGoesWithTheRequest_data()
    {
        QTest::addColumn<bool>("wayland");
        QTest::newRow("Wayland") << true;
        QTest::newRow("X11") << false;
    }
    void activationTokenGoesWithTheRequest()
    {
        QFETCH(bool, wayland);
        ActivationToken::keep(QStringLiteral("token-42"));
        QCOMPARE(qgetenv("XDG_ACTIVATION_TOKEN"), QByteArray("token-42"));
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList seen;
        WindowFront::activate(&w, wayland, [&seen](QWidget* window) {
            seen << ActivationToken::current();
            window->activateWindow();
        });
        QCOMPARE(seen, QStringList{wayland ? QStringLiteral("token-42") : QString()});
        QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Without a token the request goes all the same.
        seen.clear();
        WindowFront::activate(&w, wayland, [&seen](QWidget*) { seen << ActivationToken::current(); });
        QCOMPARE(seen, QStringList{QString()});
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
