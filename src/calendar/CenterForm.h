#pragma once

class QWidget;

// Centres a window on the whole primary screen (the panel not taken into
// account); a minimized or maximized window is left where it is.
void CenterForm(QWidget* w);
