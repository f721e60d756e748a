// The program's own start-up, run in a benchmark harness: the same objects and
// calls as main.cpp, then one of
//   bench_program startup       prints the milliseconds from process start
//                               (the kernel's start time) to the end of Form_Load
//   bench_program idle SECONDS  waits 5 s for the tray to settle, then counts the
//                               requests the tray controls send to the tray host
//                               over SECONDS seconds, and the CPU time used
// It must sit beside libOrvSysTr6.so (the build puts it in the program's folder)
// so that the control it loads is the library it reads the count from.
#include "calendar/TavrinCal.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "storage/AppState.h"
#include "traycontrol/OrvSysTr6.h"

#include <QApplication>
#include <QFile>
#include <QLibrary>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Milliseconds since this process was started, from the kernel's start time
// (clock ticks since boot) and the boot-time clock.
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold blanks.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double startTicks = fields.value(19).toDouble(); // field 22 overall
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("startup");
    const int idleSeconds = argc > 2 ? atoi(argv[2]) : 60;
    if (mode != "startup" && (mode != "idle" || idleSeconds <= 0)) {
        std::fprintf(stderr, "usage: %s startup | idle SECONDS\n", argv[0]);
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TavrinCal"));
    QApplication::setOrganizationName(QStringLiteral("Orvane Systems"));
    QApplication::setQuitOnLastWindowClosed(false);

    SingleInstance instance;
    if (!instance.tryBecomePrimary()) {
        std::fprintf(stderr, "TavrinCal is running: stop it first\n");
        return 1;
    }

    SystemClock clock;
    SettingsStore settings;
    AppState state(clock, settings);

    TavrinCal window(state);
    QString error;
    if (!window.createTrayControls(&error)) {
        std::fprintf(stderr, "the tray icon control could not be created: %s\n", qPrintable(error));
        return 1;
    }
    window.Form_Load();
    const double loadMs = msSinceProcessStart();

    if (mode == "startup") {
        std::printf("start_to_load_end_ms %.1f\n", loadMs);
        std::fflush(stdout);
        ::_exit(0); // Qt 6.4 may crash tearing down after a tray icon was shown
    }

    // The count of the library the program loaded, not of a copy of its own.
    QLibrary control(QCoreApplication::applicationDirPath() + QStringLiteral("/libOrvSysTr6.so"));
    auto requestCount = reinterpret_cast<OrvSysTrayRequestCountFn>(control.resolve("OrvSysTrayRequestCount"));
    if (!requestCount) {
        std::fprintf(stderr, "the tray icon control library is not loaded\n");
        return 1;
    }
    int requestsBefore = 0;
    double cpuBefore = 0;
    QTimer::singleShot(5000, [&] {
        requestsBefore = requestCount();
        cpuBefore = cpuSeconds();
        QTimer::singleShot(idleSeconds * 1000, [&] {
            std::printf("requests_at_start %d\n", requestsBefore);
            std::printf("idle_requests %d\n", requestCount() - requestsBefore);
            std::printf("idle_cpu_ms %.1f\n", (cpuSeconds() - cpuBefore) * 1000.0);
            std::fflush(stdout);
            ::_exit(0);
        });
    });
    return app.exec();
}
