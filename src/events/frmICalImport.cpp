/*
 * Imports events from an iCalendar file into the event table, and exports the table to such a
 * file. For an import, the file is scanned on a worker thread behind a progress dialog, a summary
 * window shows what was found, and only when the user accepts are the chosen events handed to
 * ImportEvents. The menu command and the opening of a given file share one routine; they differ in
 * where the path comes from and in whether the file may be shown as a separate calendar instead.
 */
#include "frmICalImport.h"

#include "ICalExport.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

namespace {

const char* const Filter = "iCalendar Files (*.ics)";
const char* const ImportTitle = "Import from iCalendar";
const char* const ExportTitle = "Export to iCalendar";

// Zero takes the plural: 0 gives "0 one-off events", 1 gives "1 one-off event".
QString count(int n, const char* one, const char* many)
{
    return n == 1 ? QStringLiteral("1 ") + QLatin1String(one)
                  : QStringLiteral("%1 ").arg(n) + QLatin1String(many);
}

} // namespace

// Builds the summary from the scan's counts. The offerCalendar flag adds a third button that
// closes the window with its own result code, ShowAsCalendar, which the caller must tell apart
// from accept and reject.
frmICalImport::frmICalImport(const QString& fileName, const ICalScan& scan, QWidget* parent, bool offerCalendar)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_scan(scan)
{
    setObjectName(QStringLiteral("frmICalImport"));
    setWindowTitle(QLatin1String(ImportTitle) + QStringLiteral(": ") + QFileInfo(fileName).fileName());

    auto* layout = new QVBoxLayout(this);
    auto* file = new QLabel(QStringLiteral("In \"%1\":").arg(QFileInfo(fileName).fileName()), this);
    file->setObjectName(QStringLiteral("lblFile"));
    layout->addWidget(file);

    QStringList lines;
    lines << count(int(scan.yearly.size()), "yearly event (imported)", "yearly events (imported)");
    lines << count(int(scan.oneOff.size()), "one-off event", "one-off events");
    lines << count(scan.otherRepeats, "item that repeats in another way (skipped)",
                   "items that repeat in other ways (skipped)");
    lines << count(scan.toDos, "to-do (skipped)", "to-dos (skipped)");
    // The lines above appear even with a count of zero; this one and the next are shown only when
    // there is something to tell.
    if (scan.unusable > 0)
        lines << count(scan.unusable, "cancelled, undated, textless or over-long item (skipped)",
                       "cancelled, undated, textless or over-long items (skipped)");
    if (scan.unknownZones > 0)
        lines << (scan.unknownZones == 1
                      ? QStringLiteral("1 item had an unknown time zone; its time was taken as local time")
                      : QStringLiteral("%1 items had an unknown time zone; their times were taken as local times")
                            .arg(scan.unknownZones));
    lblFound = new QLabel(lines.join(QLatin1Char('\n')), this);
    lblFound->setObjectName(QStringLiteral("lblFound"));
    layout->addWidget(lblFound);

    chkOneOff = new QCheckBox(QStringLiteral("Also import one-off events (they will repeat every year)"), this);
    chkOneOff->setObjectName(QStringLiteral("chkOneOff"));
    chkOneOff->setEnabled(!scan.oneOff.isEmpty());
    layout->addWidget(chkOneOff);

    auto* buttons = new QDialogButtonBox(this);
    cmdImport = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    cmdImport->setObjectName(QStringLiteral("cmdImport"));
    cmdCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    if (offerCalendar) {
        // A button with ActionRole triggers neither accepted nor rejected of the button box, so it
        // needs its own connection that ends the dialog.
        cmdShowAsCalendar = buttons->addButton(QStringLiteral("Show as &another calendar"), QDialogButtonBox::ActionRole);
        cmdShowAsCalendar->setObjectName(QStringLiteral("cmdShowAsCalendar"));
        cmdShowAsCalendar->setAutoDefault(false);
        connect(cmdShowAsCalendar, &QPushButton::clicked, this, [this] { done(ShowAsCalendar); });
    }
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(chkOneOff, &QCheckBox::toggled, this, &frmICalImport::updateImportButton);
    // toggled fires only on a change, so the button's first state has to be set by hand.
    updateImportButton();
    setFixedSize(sizeHint());
}

// Yearly events come first, followed by the one-off events if the box is ticked. It reads the
// check box, so it must be called while the window still exists.
QVector<EventRecord> frmICalImport::chosen() const
{
    QVector<EventRecord> items = m_scan.yearly;
    if (chkOneOff->isChecked())
        items += m_scan.oneOff;
    return items;
}

void frmICalImport::updateImportButton()
{
    // A file with one-off events only keeps Import disabled until the box is ticked; one yearly
    // event is enough to enable it.
    cmdImport->setEnabled(!m_scan.yearly.isEmpty() || (chkOneOff->isChecked() && !m_scan.oneOff.isEmpty()));
    cmdImport->setDefault(cmdImport->isEnabled());
}

void ExportICalendarCommand(AppState& state, QWidget* parent)
{
    QFileDialog dialog(parent, QLatin1String(ExportTitle), QString(), QLatin1String(Filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the user types a name without an extension.
    dialog.setDefaultSuffix(QStringLiteral("ics"));
    dialog.selectFile(QStringLiteral("Tavrin Calendar.ics"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    const FileResult result = ExportICalendar(state, path);
    // Only a failure is reported; a successful export ends without a message.
    if (!result.ok)
        QMessageBox::warning(parent, QLatin1String(ExportTitle), result.message);
}

// Returns only when the scan has ended, but keeps the event loop running meanwhile, so other code
// of the program can run during the call. The worker alone writes the result until wait() has
// returned.
ICalScan ScanICalendarWithProgress(const QString& path, QWidget* parent)
{
    QProgressDialog progress(QStringLiteral("Reading \"%1\"...").arg(QFileInfo(path).fileName()),
                             QStringLiteral("Cancel"), 0, 1000, parent);
    progress.setObjectName(QStringLiteral("dlgICalProgress"));
    progress.setWindowTitle(QLatin1String(ImportTitle));
    progress.setWindowModality(Qt::ApplicationModal);
    // Small files are read before it would show.
    progress.setMinimumDuration(500);

    // Set on the GUI thread and read on the worker, hence atomic.
    std::atomic<bool> stop{false};
    QObject::connect(&progress, &QProgressDialog::canceled, [&stop] { stop = true; });
    QObject::connect(&progress, &QDialog::rejected, [&stop] { stop = true; });
    ICalScan scan;
    const QTimeZone local = QTimeZone::systemTimeZone();
    std::unique_ptr<QThread> worker(QThread::create([&] {
        int shown = -1;
        scan = ScanICalendarFile(path, local, [&](qint64 done, qint64 total) {
            // Scales progress to the dialog's range of 0 to 1000: 512 of 2048 bytes gives 250. An
            // unknown or zero total gives 0 and avoids a division by zero.
            const int value = total > 0 ? int(done * 1000 / total) : 0;
            // Posts only when the scaled value changes, so a large file does not flood the GUI
            // thread with calls.
            if (value != shown) {
                shown = value;
                // Widgets may be touched only on the GUI thread, so the update is queued there. It
                // can arrive after a cancel, which is why wasCanceled is checked at that point.
                QMetaObject::invokeMethod(&progress, [&progress, value] {
                    if (!progress.wasCanceled())
                        progress.setValue(value);
                }, Qt::QueuedConnection);
            }
            // Returning false tells the scan to stop.
            return !stop;
        });
    }));
    // The clock, alarms and chimes go on while the file is read.
    QEventLoop loop;
    // Connected before the thread starts, so that even a very short scan cannot finish unnoticed
    // and leave the loop running.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // finished is emitted shortly before the thread has really ended, and a QThread must not be
    // destroyed while it still runs.
    worker->wait();
    // A cancel counts even if the scan had reached its end by then.
    if (stop)
        scan.cancelled = true;
    return scan;
}

namespace {

// Scans, asks, then imports. The table is not touched before the user accepts the summary, so a
// cancelled or failed scan leaves it as it was. An empty showAsCalendar hides the button for that
// choice.
void importFile(AppState& state, const QString& path, QWidget* parent,
                const std::function<void(const QString& path)>& showAsCalendar)
{
    ICalScan scan = ScanICalendarWithProgress(path, parent);
    if (scan.cancelled)
        return;
    if (!scan.error.isEmpty()) {
        QMessageBox::warning(parent, QLatin1String(ImportTitle),
                             QStringLiteral("\"%1\" could not be imported.\n%2\nNothing was changed.")
                                 .arg(QFileInfo(path).fileName(), scan.error));
        return;
    }
    frmICalImport summary(path, scan, parent, bool(showAsCalendar));
    scan = ICalScan(); // the window holds the only copy, freed with it
    const int answer = summary.exec();
    if (answer == frmICalImport::ShowAsCalendar && showAsCalendar) {
        showAsCalendar(path);
        return;
    }
    if (answer != QDialog::Accepted)
        return;
    const ICalImportResult result = ImportEvents(state, summary.chosen());
    // result.message() serves both outcomes; only the kind of message box differs.
    if (result.saved.ok)
        QMessageBox::information(parent, QLatin1String(ImportTitle), result.message());
    else
        QMessageBox::warning(parent, QLatin1String(ImportTitle), result.message());
}

} // namespace

void ImportICalendarCommand(AppState& state, QWidget* parent)
{
    const QString path = QFileDialog::getOpenFileName(parent, QLatin1String(ImportTitle), QString(),
                                                      QLatin1String(Filter) + QStringLiteral(";;All Files (*)"));
    if (path.isEmpty())
        return;
    // The empty callback means the summary does not offer to show the file as another calendar.
    importFile(state, path, parent, {});
}

void OpenICalendarFileCommand(AppState& state, const QString& path, QWidget* parent,
                              const std::function<void(const QString& path)>& showAsCalendar)
{
    importFile(state, path, parent, showAsCalendar);
}
