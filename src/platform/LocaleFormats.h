#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTime>

class SettingsStore;

// How times, dates and weekdays are shown and typed: the desktop's locale, or
// the user's choice of the US forms and English, and of the clock. What is
// stored or compared never goes through here (see TimeText with QLocale::c()).
// Under en_US and C every text is the one the program always showed.
class LocaleFormats
{
public:
    enum class Formats { System, US };
    enum class Clock { Locale, Hours12, Hours24 };
    struct Choice
    {
        Formats formats = Formats::System;
        Clock clock = Clock::Locale;
        bool operator==(const Choice&) const = default;
    };

    // The settings: [Extras] Formats=System|US, Clock24=True|False (missing:
    // the locale decides).
    static constexpr const char* Section = "Extras";
    static constexpr const char* FormatsKey = "Formats";
    static constexpr const char* ClockKey = "Clock24";

    explicit LocaleFormats(const QLocale& desktop = QLocale::system());
    LocaleFormats(const QLocale& desktop, Choice choice);

    // The formats in use by every window, and the locale Qt's own widgets
    // follow (QLocale's default), set together.
    static const LocaleFormats& current();
    static void setCurrent(const LocaleFormats& formats);
    static Choice readChoice(const SettingsStore& store);
    static void writeChoice(SettingsStore& store, const Choice& choice);
    // Reads the choice and makes it current; call before any window is made.
    static void load(const SettingsStore& store);
    // False when the user keeps English on any locale: the program's and
    // Qt's translations are then not loaded.
    static bool useSystemLanguage();

    Choice choice() const { return m_choice; }
    // The same desktop with another choice.
    LocaleFormats withChoice(Choice choice) const { return LocaleFormats(m_desktop, choice); }
    // The locale shown texts follow: en_US when the user keeps US formats.
    QLocale locale() const { return m_locale; }
    // The US forms: en_US, C, or the user's choice of US formats.
    bool usForms() const { return m_us; }
    bool uses24HourClock() const;

    // A time of day as shown in lists, windows and notifications.
    QString timeText(const QTime& t) const;
    // The display format of a time field.
    QString timeEditFormat() const;
    // Weekday numbers, 0 = Sunday, in the order the week is read: Sunday
    // first in the US forms, else from the locale's first day of the week.
    QList<int> weekOrder() const;
    // The date in words: "Thursday, December 17, 2026".
    QString longDate(const QDate& d) const;
    // The display format of a field of month and day (the year does not
    // matter to events): "MMMM d" / "MMM d" in the US forms, else the
    // month and day of the locale's long date, "d. MMMM" under de_DE.
    QString monthDayEditFormat(bool shortMonth) const;

    // The tray's three glyph texts in reading order after the weekday: the
    // weekday, then month and day in the locale's order.
    struct TrayTexts
    {
        QString weekday;
        QString first;
        QString second;
        bool dayFirst = false;
    };
    TrayTexts trayTexts(const QDate& d) const;
    // The tray icons' tool tip: the date in words, then the hint; the hint
    // alone in the US forms.
    QString trayTip(const QDate& d, const QString& hint) const;

private:
    QLocale m_desktop;
    QLocale m_locale;
    Choice m_choice;
    bool m_us = false;
};
