/*
 * Turns a failed file operation into a warning box, either at once, holding the caller until it is
 * answered, or later from the event loop without any wait. The two delayed functions share one box
 * builder and capture the message by value, because the FileResult passed in may be gone when the
 * timer fires.
 */
#include "FileResult.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

void ReportFileResult(QWidget* parent, const FileResult& result)
{
    if (result.ok)
        return;
    QMessageBox::warning(parent, QCoreApplication::applicationName(), result.message);
}

namespace {

QMessageBox* warningThatDoesNotWait(const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(), message);
    box->setObjectName(QStringLiteral("FileResultMessage"));
    // The box has no parent to delete it, so closing it is what frees it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    return box;
}

} // namespace

void ShowFileResultLater(const FileResult& result)
{
    if (result.ok)
        return;
    QTimer::singleShot(0, qApp, [message = result.message] { warningThatDoesNotWait(message)->show(); });
}

void ShowDamagedFileLater(const FileResult& result, std::function<FileResult()> startFresh)
{
    QTimer::singleShot(0, qApp, [message = result.message, startFresh = std::move(startFresh)] {
        QMessageBox* box = warningThatDoesNotWait(message);
        QPushButton* keep =
            box->addButton(QCoreApplication::translate("FileResult", "&Keep What Was Read"), QMessageBox::AcceptRole);
        keep->setObjectName(QStringLiteral("cmdKeepWhatWasRead"));
        // Nothing changes by a stray Enter.
        QPushButton* leave =
            box->addButton(QCoreApplication::translate("FileResult", "&Leave File Alone"), QMessageBox::RejectRole);
        leave->setObjectName(QStringLiteral("cmdLeaveFileAlone"));
        box->setDefaultButton(leave);
        box->setEscapeButton(leave);
        // The result of startFresh goes back through ShowFileResultLater: a failure opens a second
        // warning, a success shows nothing.
        QObject::connect(box, &QMessageBox::buttonClicked, qApp, [keep, startFresh](QAbstractButton* button) {
            if (button == keep)
                ShowFileResultLater(startFresh());
        });
        box->show();
    });
}
