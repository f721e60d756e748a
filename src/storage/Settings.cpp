/*
 * Moves the options and the calendar's appearance between a SettingsStore and the program's own
 * structures, with every value stored as text. Each value is parsed separately, so a malformed
 * entry affects only itself. LoadOptions and LoadWeekNumbers supply their own fallbacks, whereas
 * LoadAppearance leaves a field as it was, so `look` must hold its defaults before the call. The
 * save functions write their keys and then return the result of a single sync().
 */
#include "Settings.h"

#include "AppState.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace Settings {

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool parseBool(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    *ok = true;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // A number converts too: zero is false, anything else true.
    const double n = QLocale::c().toDouble(t, ok);
    return *ok && n != 0.0;
}

// Reads decimal or "&H" hexadecimal text; `value` is left alone when the result is false.
static bool parseInt32(const QString& text, qint32* value)
{
    const QString t = text.trimmed();
    bool ok = false;
    qlonglong v;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        QString hex = t.mid(2);
        if (hex.endsWith(QLatin1Char('&')))
            hex.chop(1);
        // The step through qint32 keeps the sign of the 32-bit pattern. "&H8000000F&" loses its
        // prefix and last ampersand, reads as 2147483663 and becomes -2147483633; without the cast
        // the range check below would refuse it.
        v = qlonglong(qint32(hex.toUInt(&ok, 16)));
    } else {
        v = t.toLongLong(&ok);
    }
    if (!ok || v < INT32_MIN || v > INT32_MAX)
        return false;
    *value = qint32(v);
    return true;
}

QString fontSizeText(double size)
{
    QString text = QLocale().toString(size, 'f', 4);
    const QChar dot = QLocale().decimalPoint().front();
    // Zeros may be cut only behind a decimal sign, or "10" would shrink to "1". With the sign
    // there, "12.5000" becomes "12.5", and "12.0000" loses its zeros and then the bare sign.
    if (text.contains(dot)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(dot))
            text.chop(1);
    }
    return text;
}

bool parseFontSize(const QString& text, double* size)
{
    bool ok = false;
    // The user's locale comes first because fontSizeText writes in it. The C locale is the second
    // try, for a size such as "8.25" where the user's decimal sign is a comma.
    double v = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        v = QLocale::c().toDouble(text.trimmed(), &ok);
    // Written as "not within the range" so that NaN, which fails every comparison, is refused as
    // well.
    if (!ok || !(v >= MinFontSize && v <= MaxFontSize))
        return false;
    *size = v;
    return true;
}

// The fallback serves twice: as the default text handed to read(), and again when the text that
// comes back is no boolean.
static bool readBool(const SettingsStore& store, const QString& section, const QString& key, bool fallback)
{
    bool ok = false;
    const bool v = parseBool(store.read(section, key, boolText(fallback)), &ok);
    return ok ? v : fallback;
}

static qint16 readChoice(const SettingsStore& store, const QString& key, qint16 fallback,
                         std::initializer_list<int> allowed)
{
    qint32 v = 0;
    if (!parseInt32(store.read(ConfigSection, key, QString::number(fallback)), &v))
        return fallback;
    // The comparison uses the full 32-bit value. Cut to 16 bits first, a stored 65537 would turn
    // into 1 and pass as an allowed choice.
    for (int a : allowed) {
        if (a == v)
            return qint16(v);
    }
    return fallback;
}

void LoadOptions(AppState& state)
{
    const SettingsStore& store = state.settings();
    state.DateIcons = readBool(store, ConfigSection, QStringLiteral("DateIcons"), true);
    state.DOWIcon = readBool(store, ConfigSection, QStringLiteral("DOWIcon"), true);
    // The list has gaps: a stored 5 or 7 is not accepted and loads as 1.
    state.Chime = readChoice(store, QStringLiteral("Chime"), 1, {1, 2, 3, 4, 6, 8});
    state.CustomChime = store.read(ConfigSection, QStringLiteral("CustomChime"), QString());
    // Only the two built-in sets exist; "Custom ()" names no set.
    state.IconSet = readChoice(store, QStringLiteral("IconSet"), 0, {0, 1});
}

void LoadAppearance(const SettingsStore& store, CalendarAppearance& look)
{
    const auto colour = [&](const char* key, qint32& target) {
        qint32 v = 0;
        if (store.contains(DisplaySection, QLatin1String(key))
            && parseInt32(store.read(DisplaySection, QLatin1String(key), QString()), &v))
            target = v;
    };
    const auto flag = [&](const char* key, bool& target) {
        if (!store.contains(DisplaySection, QLatin1String(key)))
            return;
        bool ok = false;
        const bool v = parseBool(store.read(DisplaySection, QLatin1String(key), QString()), &ok);
        if (ok)
            target = v;
    };
    colour("ForeColor", look.ForeColor);
    colour("BackColor", look.BackColor);
    colour("TrailingForeColor", look.TrailingForeColor);
    colour("MonthBackColor", look.MonthBackColor);
    colour("TitleBackColor", look.TitleBackColor);
    colour("TitleForeColor", look.TitleForeColor);
    if (store.contains(DisplaySection, QStringLiteral("Font.Name"))) {
        // Trimming only serves to detect a blank name, which is ignored; any other name is taken
        // over with its spaces.
        const QString name = store.read(DisplaySection, QStringLiteral("Font.Name"), QString());
        if (!name.trimmed().isEmpty())
            look.FontName = name;
    }
    // The result needs no check, since parseFontSize changes FontSize only for a number within the
    // limits.
    if (store.contains(DisplaySection, QStringLiteral("Font.Size")))
        parseFontSize(store.read(DisplaySection, QStringLiteral("Font.Size"), QString()), &look.FontSize);
    flag("Font.Bold", look.FontBold);
    flag("Font.Underline", look.FontUnderline);
    flag("Font.Italic", look.FontItalic);
    flag("Font.Strikethrough", look.FontStrikethrough);
}

bool SaveSettings(const AppState& state, const CalendarAppearance& look)
{
    SettingsStore& store = state.settings();
    store.write(ConfigSection, QStringLiteral("DateIcons"), boolText(state.DateIcons));
    store.write(ConfigSection, QStringLiteral("DOWIcon"), boolText(state.DOWIcon));
    store.write(ConfigSection, QStringLiteral("Chime"), QString::number(state.Chime));
    store.write(ConfigSection, QStringLiteral("CustomChime"), state.CustomChime);
    store.write(ConfigSection, QStringLiteral("IconSet"), QString::number(state.IconSet));
    store.write(DisplaySection, QStringLiteral("ForeColor"), QString::number(look.ForeColor));
    store.write(DisplaySection, QStringLiteral("BackColor"), QString::number(look.BackColor));
    store.write(DisplaySection, QStringLiteral("TrailingForeColor"), QString::number(look.TrailingForeColor));
    store.write(DisplaySection, QStringLiteral("MonthBackColor"), QString::number(look.MonthBackColor));
    store.write(DisplaySection, QStringLiteral("TitleBackColor"), QString::number(look.TitleBackColor));
    store.write(DisplaySection, QStringLiteral("TitleForeColor"), QString::number(look.TitleForeColor));
    store.write(DisplaySection, QStringLiteral("Font.Name"), look.FontName);
    // Written with the decimal sign of the user's locale, unlike the whole numbers above, so it
    // must be read back with parseFontSize.
    store.write(DisplaySection, QStringLiteral("Font.Size"), fontSizeText(look.FontSize));
    store.write(DisplaySection, QStringLiteral("Font.Bold"), boolText(look.FontBold));
    store.write(DisplaySection, QStringLiteral("Font.Underline"), boolText(look.FontUnderline));
    store.write(DisplaySection, QStringLiteral("Font.Italic"), boolText(look.FontItalic));
    store.write(DisplaySection, QStringLiteral("Font.Strikethrough"), boolText(look.FontStrikethrough));
    // The single writes are not checked; a failure shows only here, and saveFailureMessage() can
    // then put it into words.
    return store.sync();
}

// Path and error text are taken from the store at the time of the call, so ask for the message
// right after the failed save.
QString saveFailureMessage(const SettingsStore& store)
{
    return QCoreApplication::translate("Settings",
                                       "The settings could not be saved to \"%1\" (%2). The file keeps its previous "
                                       "contents; your changes stay in effect until the program ends.")
        .arg(QDir::toNativeSeparators(store.path()), store.errorString());
}

bool LoadWeekNumbers(const SettingsStore& store)
{
    return readBool(store, ExtrasSection, QStringLiteral("WeekNumbers"), false);
}

// Writes this one key, apart from SaveSettings, which does not touch it.
bool SaveWeekNumbers(SettingsStore& store, bool shown)
{
    store.write(ExtrasSection, QStringLiteral("WeekNumbers"), boolText(shown));
    return store.sync();
}

} // namespace Settings
