#pragma once

class QScreen;
class QWidget;

// Centres a window on the available area of a screen (the primary one when
// none is given), wherever that screen starts on the desktop; a minimized or
// maximized window is left where it is.
void CenterForm(QWidget* w, QScreen* screen = nullptr);
