#pragma once

#include <QString>

class QWidget;

// The one "Select Wave File..." dialog of the program: existing files only,
// filter "Wave Files (*.wav)". Returns "" when cancelled.
QString ChooseWaveFile(QWidget* parent, const QString& startFile = QString());
