// The yardstick for the idle and start-up benchmarks: the least a Qt 6 tray
// program does that shows three icons and wakes once a second, as TavrinCal
// does. Nothing of the program is linked in.
//
//   bench_bare_tray    runs until it is stopped (SIGTERM, SIGINT)
#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>

#include <array>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BareTray"));
    QApplication::setQuitOnLastWindowClosed(false);

    std::array<std::unique_ptr<QSystemTrayIcon>, 3> icons;
    const QColor colours[] = {Qt::darkRed, Qt::darkGreen, Qt::darkBlue};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        QPixmap picture(16, 16);
        picture.fill(colours[i]);
        icons[i] = std::make_unique<QSystemTrayIcon>(QIcon(picture));
        icons[i]->setToolTip(QStringLiteral("BareTray"));
        icons[i]->show();
    }

    // The floor of a one-second clock: the wake-up and nothing else.
    int ticks = 0;
    QTimer clock;
    clock.setInterval(1000);
    QObject::connect(&clock, &QTimer::timeout, [&ticks] { ++ticks; });
    clock.start();
    return app.exec();
}
