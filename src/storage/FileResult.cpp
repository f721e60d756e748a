#include "FileResult.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

void ReportFileResult(QWidget* parent, const FileResult& result)
{
    if (result.ok)
        return;
    QMessageBox::warning(parent, QCoreApplication::applicationName(), result.message);
}

void ShowFileResultLater(const FileResult& result)
{
    if (result.ok)
        return;
    QTimer::singleShot(0, qApp, [message = result.message] {
        auto* box = new QMessageBox(QMessageBox::Warning, QCoreApplication::applicationName(), message);
        box->setObjectName(QStringLiteral("FileResultMessage"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->show();
    });
}
