#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

QTranslator* g_program = nullptr;
QTranslator* g_qt = nullptr;

void removeTranslator(QCoreApplication& app, QTranslator*& translator)
{
    if (!translator)
        return;
    app.removeTranslator(translator);
    delete translator;
    translator = nullptr;
}

} // namespace

QString programTranslationsFolder()
{
    // Built into the program, so the build tree and an installed tree read the same.
    return QStringLiteral(":/i18n");
}

bool installTranslators(QCoreApplication& app, bool systemLanguage, const QLocale& locale)
{
    removeTranslator(app, g_program);
    removeTranslator(app, g_qt);
    // The program's own texts are English: en_US and C show them untouched.
    // The languages for messages decide (LANGUAGE, LC_MESSAGES), not the formats.
    const QString first = locale.uiLanguages().value(0);
    if (!systemLanguage || first.isEmpty() || first == QLatin1String("C") || first.startsWith(QLatin1String("en")))
        return false;
    auto* program = new QTranslator(&app);
    if (!program->load(locale, QStringLiteral("tavrincal"), QStringLiteral("_"), programTranslationsFolder())) {
        // A language the program does not speak: Qt's dialogs stay English too,
        // rather than mix two languages in one window.
        delete program;
        return false;
    }
    app.installTranslator(program);
    g_program = program;
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(qt);
        g_qt = qt;
    } else {
        delete qt;
    }
    return true;
}
