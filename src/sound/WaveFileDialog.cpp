#include "WaveFileDialog.h"

#include <QFileDialog>

QString ChooseWaveFile(QWidget* parent, const QString& startFile)
{
    // An open-file dialog accepts only existing files, leaves the working
    // folder alone and has no read-only box to hide.
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Select Wave File..."), startFile,
                                        QStringLiteral("Wave Files (*.wav)"));
}
