#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

// The program's texts and Qt's own (standard buttons, file and colour dialogs)
// in the user's language. The one place that decides the language: call it
// before the first window, and again when the choice changes.
//
// systemLanguage false, an English locale or the C locale: every translator
// this installed is removed and the texts stay the program's English ones.
// Returns whether the program's translation for the locale was installed.
bool installTranslators(QCoreApplication& app, bool systemLanguage, const QLocale& locale = QLocale());

// Where the program's translations live: "tavrincal_<language>.qm" there.
QString programTranslationsFolder();
