// Memory and time of an iCalendar import up to its summary window, as the
// program does it: scan, summary window, both freed again.
// Usage: QT_QPA_PLATFORM=offscreen bench_ical_import FILE.ics
// (bench/ical_import.sh makes the file and runs it).
#include "events/ICalImport.h"
#include "events/frmICalImport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <cstdio>
#include <memory>

namespace {

// A line of /proc/self/status in MiB, e.g. "VmRSS" or "VmHWM" (the peak).
double statusMiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(key) + ':'))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_ical_import FILE.ics\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const double before = statusMiB("VmRSS");

    QElapsedTimer timer;
    timer.start();
    auto scan = std::make_unique<ICalScan>(ScanICalendarFile(path));
    auto summary = std::make_unique<frmICalImport>(path, *scan);
    summary->show();
    app.processEvents();
    const qint64 toSummary = timer.elapsed();
    if (!scan->error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(scan->error));
        return 1;
    }
    const double peak = statusMiB("VmHWM");
    const QString found = summary->lblFound->text().replace(QLatin1Char('\n'), QLatin1String("; "));
    summary.reset();
    scan.reset();
    app.processEvents();
    const double after = statusMiB("VmRSS");

    std::printf("%s\n", qPrintable(QFileInfo(path).fileName()));
    std::printf("  found: %s\n", qPrintable(found));
    std::printf("  time to the summary window  %6lld ms\n", static_cast<long long>(toSummary));
    std::printf("  memory before the import    %6.1f MiB\n", before);
    std::printf("  peak memory                 %6.1f MiB\n", peak);
    std::printf("  memory after both freed     %6.1f MiB\n", after);
    return 0;
}
