#include "WaveFileDialog.h"

#include <QCoreApplication>
#include <QFileDialog>

QString ChooseWaveFile(QWidget* parent, const QString& startFile)
{
    // An open-file dialog accepts only existing files, leaves the working
    // folder alone and has no read-only box to hide.
    return QFileDialog::getOpenFileName(parent, QCoreApplication::translate("WaveFileDialog", "Select Wave File..."),
                                        startFile, QCoreApplication::translate("WaveFileDialog", "Wave Files (*.wav)"));
}
