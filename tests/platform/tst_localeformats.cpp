// What times, weekdays and the tray's date read like under each locale and
// the user's choice, and how the choice is kept.
#include "platform/LocaleFormats.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Choice = LocaleFormats::Choice;
using Formats = LocaleFormats::Formats;
using Clock = LocaleFormats::Clock;
// Lets a Choice travel in a QVariant, which the test tables need for addColumn and QFETCH. It has
// to stand at global scope, before the class that uses it.
Q_DECLARE_METATYPE(Choice)

namespace {
// The tip text handed to trayTip(), which must come back unchanged, alone or below the date.
const QString Hint = QStringLiteral("Tavrin Calendar:  Click for Calendar, Double Click for Events.");
}

// Functions ending in _data fill a table, and Qt Test runs the function of the same name once for
// each row. Most checks build a LocaleFormats from a named locale, so the desktop's own settings
// do not matter; formats() also switches the application-wide one and puts it back. The last tests
// write and read the choice through a settings file in a temporary folder.
class TestLocaleFormats : public QObject
{
    Q_OBJECT

private slots:
    // The values of a row are matched to the columns by position and type, so a new column needs a
    // value at the same place in every row.
    void formats_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QString>("morning");   // 07:05
        QTest::addColumn<QString>("evening");   // 19:30
        QTest::addColumn<QString>("editFormat");
        QTest::addColumn<bool>("clock24");
        QTest::addColumn<int>("firstDay");      // 0 Sunday
        QTest::addColumn<QStringList>("tray");  // Thursday, 17 December 2026
        QTest::addColumn<QString>("dateInWords"); // empty: the tip is the hint alone
        // False in just those rows where the US forms are chosen, whatever the locale; changing
        // the clock alone leaves it true.
        QTest::addColumn<bool>("systemLanguage");

        // A default Choice follows the desktop in both forms and clock.
        const Choice system;
        const Choice us{Formats::US, Clock::Locale};
        const Choice h24{Formats::System, Clock::Hours24};
        const Choice h12{Formats::System, Clock::Hours12};
        const Choice us24{Formats::US, Clock::Hours24};
        // Weekday, then the two date parts in reading order: month with its slash, then day.
        const QStringList usTray{"Th", "12/", "17"};

        // The shown time has a leading zero (07:05 AM) though the edit format is h:mm AP, so the
        // text is not simply the time in the edit format.
        QTest::newRow("en_US") << "en_US" << system << "07:05 AM" << "07:30 PM" << "h:mm AP" << false << 0 << usTray
                               << QString() << true;
        // The C locale is expected to give the same as en_US in every column.
        QTest::newRow("C") << "C" << system << "07:05 AM" << "07:30 PM" << "h:mm AP" << false << 0 << usTray
                           << QString() << true;
        // German keeps the full stop after both numbers, while the French and British rows have
        // bare ones.
        QTest::newRow("de_DE") << "de_DE" << system << "07:05" << "19:30" << "HH:mm" << true << 1
                               << QStringList{"Do", "17.", "12."} << "Donnerstag, 17. Dezember 2026" << true;
        QTest::newRow("fr_FR") << "fr_FR" << system << "07:05" << "19:30" << "HH:mm" << true << 1
                               << QStringList{"jeu.", "17", "12"} << QString::fromUtf8("jeudi 17 décembre 2026")
                               << true;
        QTest::newRow("en_GB") << "en_GB" << system << "07:05" << "19:30" << "HH:mm" << true << 1
                               << QStringList{"Th", "17", "12"} << "Thursday, 17 December 2026" << true;
        // Mixes what the other rows keep together: a 24-hour clock without a leading zero, a week
        // from Sunday, and the month before the day with a slash, yet a date in words in the tip.
        QTest::newRow("ja_JP") << "ja_JP" << system << "7:05" << "19:30" << "H:mm" << true << 0
                               << QStringList{QString::fromUtf8("木"), "12/", "17"}
                               << QString::fromUtf8("2026年12月17日木曜日") << true;
        // The user's override: the US forms and English anywhere, or
        // the other clock.
        QTest::newRow("de_DE kept US") << "de_DE" << us << "07:05 AM" << "07:30 PM" << "h:mm AP" << false << 0
                                       << usTray << QString() << false;
        QTest::newRow("ja_JP kept US") << "ja_JP" << us << "07:05 AM" << "07:30 PM" << "h:mm AP" << false << 0
                                       << usTray << QString() << false;
        // Only the clock is overridden: the week still starts on Sunday, and the tray and tip stay
        // in the US form.
        QTest::newRow("en_US 24-hour") << "en_US" << h24 << "07:05" << "19:30" << "HH:mm" << true << 0 << usTray
                                       << QString() << true;
        QTest::newRow("C 24-hour") << "C" << h24 << "07:05" << "19:30" << "HH:mm" << true << 0 << usTray
                                   << QString() << true;
        // Both overrides at once: tray, week and tip turn to the US form, but the times follow the
        // clock choice and lose AM and PM.
        QTest::newRow("fr_FR kept US, 24-hour") << "fr_FR" << us24 << "07:05" << "19:30" << "HH:mm" << true << 0
                                                << usTray << QString() << false;
        // The clock choice leaves the British week and date order alone. The marks are lower case,
        // as the locale writes them, although the edit format says AP.
        QTest::newRow("en_GB 12-hour") << "en_GB" << h12 << "07:05 am" << "07:30 pm" << "h:mm AP" << false << 1
                                       << QStringList{"Th", "17", "12"} << "Thursday, 17 December 2026" << true;
    }

    void formats()
    {
        QFETCH(QString, locale);
        QFETCH(Choice, choice);
        QFETCH(QString, morning);
        QFETCH(QString, evening);
        QFETCH(QString, editFormat);
        QFETCH(bool, clock24);
        QFETCH(int, firstDay);
        QFETCH(QStringList, tray);
        QFETCH(QString, dateInWords);
        QFETCH(bool, systemLanguage);

        const LocaleFormats f(QLocale(locale), choice);
        QCOMPARE(f.timeText(QTime(7, 5)), morning);
        QCOMPARE(f.timeText(QTime(19, 30)), evening);
        QCOMPARE(f.timeEditFormat(), editFormat);
        QCOMPARE(f.uses24HourClock(), clock24);
        // A time typed in the field's format reads back as that time.
        QCOMPARE(f.locale().toTime(f.locale().toString(QTime(19, 30), editFormat), editFormat), QTime(19, 30));

        // Weekdays count from 0 for Sunday and wrap round: with firstDay 1 the expected order is
        // 1, 2, 3, 4, 5, 6, 0.
        const QList<int> week = f.weekOrder();
        QCOMPARE(week.size(), 7);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(week.at(i), (firstDay + i) % 7);

        const QDate day(2026, 12, 17);
        const LocaleFormats::TrayTexts t = f.trayTexts(day);
        QCOMPARE((QStringList{t.weekday, t.first, t.second}), tray);
        // Where the row has no date in words the tip is exactly the hint, with no empty line above
        // it.
        QCOMPARE(f.trayTip(day, Hint), dateInWords.isEmpty() ? Hint : dateInWords + QLatin1Char('\n') + Hint);

        // setCurrent() works on the whole application, including Qt's default locale, so the
        // earlier formats are kept here and set again at the end for the rows that follow.
        const LocaleFormats before = LocaleFormats::current();
        LocaleFormats::setCurrent(f);
        QCOMPARE(LocaleFormats::useSystemLanguage(), systemLanguage);
        // Qt's own widgets and the other texts follow the same locale.
        QCOMPARE(QLocale().name(), f.locale().name());
        LocaleFormats::setCurrent(before);
    }

    // Every day of a year reads in the locale's order: day first where the
    // short date puts it first.
    void trayOrderThroughTheYear_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("dayFirst");
        QTest::newRow("en_US") << "en_US" << false;
        QTest::newRow("de_DE") << "de_DE" << true;
        QTest::newRow("fr_FR") << "fr_FR" << true;
        QTest::newRow("en_GB") << "en_GB" << true;
        QTest::newRow("ja_JP") << "ja_JP" << false;
    }

    // Goes through all 365 days of 2027, so one-digit and two-digit days and months are both met.
    void trayOrderThroughTheYear()
    {
        QFETCH(QString, locale);
        QFETCH(bool, dayFirst);
        // The braces matter: with round brackets this line would declare a function f taking a
        // QLocale named locale, not an object.
        const LocaleFormats f{QLocale(locale)};
        for (QDate d(2027, 1, 1); d.year() == 2027; d = d.addDays(1)) {
            const LocaleFormats::TrayTexts t = f.trayTexts(d);
            QCOMPARE(t.dayFirst, dayFirst);
            // first and second are places in the tray, not day and month, so which is which
            // depends on the order.
            const QString dayText = dayFirst ? t.first : t.second;
            const QString monthText = dayFirst ? t.second : t.first;
            const QString dd = QString::number(d.day()), mm = QString::number(d.month());
            // No leading zero is allowed: the 5th reads "5" or "5.", not "05". A slash is accepted
            // after the month only, as in "12/" and "17".
            QVERIFY2(dayText == dd || dayText == dd + QLatin1Char('.'), qPrintable(dayText));
            QVERIFY2(monthText == mm || monthText == mm + QLatin1Char('.') || monthText == mm + QLatin1Char('/'),
                     qPrintable(monthText));
            QVERIFY(!t.weekday.isEmpty());
        }
    }

    // The events' date fields: month and day as the locale writes them.
    void monthDayFields_data()
    {
        // The expected texts are all for 17 December 2026. They test the format by what it
        // produces, not by its pattern, so a differently written pattern with the same result
        // passes.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("keptUS");
        QTest::addColumn<QString>("longField");
        QTest::addColumn<QString>("shortField");
        QTest::newRow("en_US") << "en_US" << false << "December 17" << "Dec 17";
        QTest::newRow("C") << "C" << false << "December 17" << "Dec 17";
        QTest::newRow("de_DE") << "de_DE" << false << "17. Dezember" << "17. Dez.";
        QTest::newRow("fr_FR") << "fr_FR" << false << QString::fromUtf8("17 décembre") << QString::fromUtf8("17 déc.");
        QTest::newRow("en_GB") << "en_GB" << false << "17 December" << "17 Dec";
        // Japanese writes the month as a number, so the long and short fields are the same.
        QTest::newRow("ja_JP") << "ja_JP" << false << QString::fromUtf8("12月17日") << QString::fromUtf8("12月17日");
        // Month names must be English here too, which shows that locale() itself changes with the
        // US choice and not just the pattern.
        QTest::newRow("de_DE kept US") << "de_DE" << true << "December 17" << "Dec 17";
    }

    void monthDayFields()
    {
        QFETCH(QString, locale);
        QFETCH(bool, keptUS);
        QFETCH(QString, longField);
        QFETCH(QString, shortField);
        const LocaleFormats f(QLocale(locale), {keptUS ? Formats::US : Formats::System, Clock::Locale});
        const QDate d(2026, 12, 17);
        // The argument asks for the short form: false gives "December 17", true "Dec 17".
        QCOMPARE(f.locale().toString(d, f.monthDayEditFormat(false)), longField);
        QCOMPARE(f.locale().toString(d, f.monthDayEditFormat(true)), shortField);
    }

    void choiceKeptUnderExtras_data()
    {
        // The clock is stored as True or False only when the user chose one. Following the locale
        // is expressed by leaving the key out, which is why two rows have an empty text.
        QTest::addColumn<Choice>("choice");
        QTest::addColumn<QString>("formatsText");
        QTest::addColumn<QString>("clockText"); // empty: no such key
        QTest::newRow("desktop") << Choice{} << "System" << QString();
        QTest::newRow("US") << Choice{Formats::US, Clock::Locale} << "US" << QString();
        QTest::newRow("24-hour") << Choice{Formats::System, Clock::Hours24} << "System" << "True";
        QTest::newRow("12-hour, US") << Choice{Formats::US, Clock::Hours12} << "US" << "False";
    }

    void choiceKeptUnderExtras()
    {
        QFETCH(Choice, choice);
        QFETCH(QString, formatsText);
        QFETCH(QString, clockText);
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("TavrinCal.ini"));
        {
            // The store lives in its own block, so it is synced and gone before the file is opened
            // and read as plain text.
            SettingsStore store(ini);
            LocaleFormats::writeChoice(store, choice);
            QVERIFY(store.sync());
        }
        QFile file(ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(QStringLiteral("[Extras]")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Formats=") + formatsText), qPrintable(text));
        // The pair covers three cases: for an empty clockText both sides are false in both lines,
        // so neither form may be in the file; otherwise exactly the expected one must be.
        QCOMPARE(text.contains(QStringLiteral("Clock24=True")), clockText == QLatin1String("True"));
        QCOMPARE(text.contains(QStringLiteral("Clock24=False")), clockText == QLatin1String("False"));
        QVERIFY(!text.contains(QStringLiteral("[Config]")));
        // A new store has to get the choice from the file, not from what the writing one still
        // held.
        SettingsStore again(ini);
        QCOMPARE(LocaleFormats::readChoice(again), choice);

        // Back to the locale's clock: the key reads as missing again.
        SettingsStore back(ini);
        // In the rows with a chosen clock the file already holds Clock24. Writing the default must
        // take that value away, or the old clock would be read back here.
        LocaleFormats::writeChoice(back, Choice{});
        QCOMPARE(LocaleFormats::readChoice(back), Choice{});
    }

    void missingOrDamagedChoiceFollowsTheDesktop()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("TavrinCal.ini"));
        {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Neither value is one that writeChoice() produces. Each has to fall back to the
            // desktop's setting on its own, since the comparison covers both fields.
            f.write("[Extras]\nFormats=Klingon\nClock24=-1\n");
        }
        SettingsStore store(ini);
        QCOMPARE(LocaleFormats::readChoice(store), Choice{});
        // This file is not created at all, so reading from an empty store must give the same
        // default.
        SettingsStore none(dir.filePath(QStringLiteral("none.ini")));
        QCOMPARE(LocaleFormats::readChoice(none), Choice{});
    }
};

// Runs with a QCoreApplication and needs no display; locales, settings and the tray's texts are
// checked without a window.
QTEST_GUILESS_MAIN(TestLocaleFormats)
#include "tst_localeformats.moc"
