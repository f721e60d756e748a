#include "FileResult.h"

#include <QCoreApplication>
#include <QMessageBox>

void ReportFileResult(QWidget* parent, const FileResult& result)
{
    if (result.ok)
        return;
    QMessageBox::warning(parent, QCoreApplication::applicationName(), result.message);
}
