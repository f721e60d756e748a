/*
 * Checks how options and calendar appearance travel between AppState or CalendarAppearance,
 * SettingsStore and the INI file, and also path shortening and the creation of the data folder.
 * Tests for damaged values write raw text into a store and load from that same store, while the
 * round trip and the INI text tests read through a second one. Options and appearance follow
 * different rules: LoadOptions replaces a missing or bad value with its default, LoadAppearance
 * leaves a missing value or a bad colour as the caller had it. A bad font size is the exception
 * and becomes 8.25.
 */
#include "common/TestHome.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "storage/AppState.h"
#include "storage/DataFolder.h"
#include "storage/Settings.h"
#include "storage/ShortenPath.h"

#include <QFile>
#include <QSettings>
#include <QtTest>

// One TestHome serves all slots. Only the settings file is removed between them, so a test must
// not count on other folders in it being absent.
class TestSettings : public QObject
{
    Q_OBJECT
    TestHome m_home;

    // Gives the raw file text, past SettingsStore. A file that cannot be opened gives an empty
    // text, so the comparisons fail with a readable message.
    static QString iniText(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    // Qt Test calls this before each slot and before each data row, so no row sees the keys of the
    // one before.
    void init()
    {
        QFile::remove(m_home.settingsPath());
    }

    void shortenPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        // The result is the first three characters, three dots and the tail from a separator on: 3
        // + 3 + 23 = 29 characters from 33.
        QTest::newRow("33 chars") << "C:\\Windows\\Media\\Sounds\\chime.wav" << 30 << "C:\\...\\Media\\Sounds\\chime.wav";
        QTest::newRow("38 chars") << "C:\\Sounds\\My Chimes\\Big Ben\\bigben.wav" << 30 << "C:\\...\\Big Ben\\bigben.wav";
        // With no separator to cut at, the tail is dropped altogether and only the start and the
        // dots remain.
        QTest::newRow("no separator after scan start") << "C:\\abcdefghijklmnopqrstuvwxyz0123456789.wav" << 30 << "C:\\...";
        QTest::newRow("exactly the limit") << "C:\\Windows\\Media\\Sounds\\chi.wa" << 30 << "C:\\Windows\\Media\\Sounds\\chi.wa";
        QTest::newRow("separator on the scan start") << "C:\\abcde\\ghijklmnopqrstuvwxyz.wav" << 30 << "C:\\...\\ghijklmnopqrstuvwxyz.wav";
        // A forward slash counts as a separator too. The first three characters are taken as they
        // come, here "/ho".
        QTest::newRow("linux path") << "/home/anna/Music/Chimes/big-ben.wav" << 30 << "/ho.../Music/Chimes/big-ben.wav";
        QTest::newRow("empty") << "" << 30 << "";
    }
    void shortenPath()
    {
        QFETCH(QString, path);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        const QString result = ShortenPath(path, qint16(limit));
        QCOMPARE(result, expected);
        // One more than the limit is allowed: three characters, three dots and a tail of up to 25
        // make 31 at a limit of 30.
        QVERIFY(result.size() <= limit + 1);
    }

    void separatorOnScanStartGivesOneMore()
    {
        // The separator at position 9 begins a tail of 33 - 8 = 25 characters. With the six in
        // front that is 31, the longest result possible at this limit.
        const QString p = QStringLiteral("C:\\abcde\\ghijklmnopqrstuvwxyz.wav");
        QCOMPARE(p.size(), 33);
        QCOMPARE(p.at(8), QLatin1Char('\\')); // position 9 counted from 1
        QCOMPARE(ShortenPath(p, 30).size(), 31);
    }

    void firstRunUsesDefaultsAndWritesNothing()
    {
        ManualClock clock;
        SettingsStore store;
        QCOMPARE(store.path(), m_home.settingsPath());
        AppState state(clock, store);
        // Set away from the defaults, so the checks below can tell that LoadOptions really
        // assigned them.
        state.DateIcons = false;
        state.Chime = 8;
        Settings::LoadOptions(state);
        CalendarAppearance look;
        look.FontName = QStringLiteral("Changed");
        Settings::LoadAppearance(store, look);
        QCOMPARE(state.DateIcons, true);
        QCOMPARE(state.DOWIcon, true);
        QCOMPARE(state.Chime, qint16(1));
        QCOMPARE(state.CustomChime, QString());
        QCOMPARE(state.IconSet, qint16(0));
        QCOMPARE(look.FontName, QStringLiteral("Changed")); // missing keys leave the calendar as it is
        // Loading must leave nothing to write: a sync after reads alone may not create the file.
        store.sync();
        QVERIFY(!QFile::exists(m_home.settingsPath()));
    }

    void saveWritesAll17KeysAsText()
    {
        ManualClock clock;
        SettingsStore store;
        AppState state(clock, store);
        QVERIFY(Settings::SaveSettings(state, CalendarAppearance()));
        const QString ini = iniText(m_home.settingsPath());
        const QStringList expected = {
            "[Config]", "DateIcons=True", "DOWIcon=True", "Chime=1", "CustomChime=", "IconSet=0",
            "[CalendarDisplay]", "ForeColor=-2147483630", "BackColor=-2147483633", "TrailingForeColor=-2147483631",
            "MonthBackColor=-2147483643", "TitleBackColor=-2147483633", "TitleForeColor=-2147483630",
            "Font.Name=MS Sans Serif", "Font.Size=8.25", "Font.Bold=False", "Font.Underline=False",
            "Font.Italic=False", "Font.Strikethrough=False"};
        // The newline pins the end of the value, so "CustomChime=" matches only when nothing
        // follows it.
        for (const QString& line : expected)
            QVERIFY2(ini.contains(line + QLatin1Char('\n')), qPrintable(line + " missing in:\n" + ini));
        // Five keys in Config and twelve in CalendarDisplay. No default value contains an equals
        // sign, so the count also rules out extra keys.
        QCOMPARE(ini.count(QLatin1Char('=')), 17);
    }

    void roundTrip()
    {
        ManualClock clock;
        SettingsStore store;
        AppState state(clock, store);
        state.DateIcons = false;
        state.Chime = 6;
        // Spaces and a comma are the awkward part: Qt's INI format would split an unquoted comma
        // into a list.
        state.CustomChime = QStringLiteral("/home/anna/My Sounds/big, ben.wav");
        state.IconSet = 1;
        CalendarAppearance look;
        look.ForeColor = 0x0000FF;
        look.MonthBackColor = 16777215;
        look.FontName = QStringLiteral("DejaVu Serif");
        look.FontSize = 14.5;
        look.FontItalic = true;
        QVERIFY(Settings::SaveSettings(state, look));

        SettingsStore reread;
        AppState loaded(clock, reread);
        Settings::LoadOptions(loaded);
        CalendarAppearance back;
        Settings::LoadAppearance(reread, back);
        QCOMPARE(loaded.DateIcons, false);
        QCOMPARE(loaded.DOWIcon, true);
        QCOMPARE(loaded.Chime, qint16(6));
        QCOMPARE(loaded.CustomChime, state.CustomChime);
        QCOMPARE(loaded.IconSet, qint16(1));
        // Compares the whole appearance, including the colours and font flags that were left at
        // their defaults.
        QCOMPARE(back, look);
    }

    // The store writes its own INI text; Qt's reader must get back every text as written.
    void iniTextReadsBackThroughQt_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Config" << "CustomChime" << "/home/anna/chime.wav";
        QTest::newRow("empty") << "Config" << "CustomChime" << "";
        // Unquoted spaces at the ends of an INI value are lost on reading, so these need quotes.
        QTest::newRow("edge spaces") << "Config" << "CustomChime" << "  both ends  ";
        QTest::newRow("comma") << "Config" << "CustomChime" << "big, ben.wav";
        QTest::newRow("semicolon") << "Config" << "CustomChime" << "a;b";
        QTest::newRow("equals") << "Config" << "CustomChime" << "a=b";
        QTest::newRow("quotes") << "Config" << "CustomChime" << "say \"hi\"";
        QTest::newRow("backslashes") << "Config" << "CustomChime" << "C:\\Windows\\Media\\x.wav";
        // The literal is split because \x01AB would otherwise be read as one long hex escape. The
        // letters AB matter: the written escape must not swallow them either.
        QTest::newRow("controls") << "Config" << "CustomChime" << "line\nbreak\ttab\r\x01" "AB";
        // In Qt's INI format a leading @ announces a typed value, and @Invalid() stands for no
        // value at all. As plain text it has to be escaped.
        QTest::newRow("at sign") << "Config" << "CustomChime" << "@Invalid()";
        QTest::newRow("non-ASCII") << "Config" << "CustomChime" << "Jänner € 😀";
        QTest::newRow("brackets and hash") << "Config" << "CustomChime" << "[x] #1";
        // Qt stores spaces, percent signs and letters such as é in keys as percent escapes, so the
        // key needs its own encoding apart from the value.
        QTest::newRow("odd key") << "Extras" << "Some key %1 é" << "v";
        // Qt reads a [General] heading as the group without a name. A section really called
        // General must be spelled differently in the file to be found as General/k.
        QTest::newRow("section named General") << "General" << "k" << "v";
    }
    void iniTextReadsBackThroughQt()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, text);
        {
            SettingsStore store;
            // A second key in front shows that the odd text does not damage its neighbour. In rows
            // outside Config it also makes the file hold two sections.
            store.write(Settings::ConfigSection, QStringLiteral("Chime"), QStringLiteral("6"));
            store.write(section, key, text);
            QVERIFY(store.sync());
        }
        const QSettings qt(m_home.settingsPath(), QSettings::IniFormat);
        QCOMPARE(qt.status(), QSettings::NoError);
        // A value that Qt split into a list would not equal this single string.
        QCOMPARE(qt.value(section + QLatin1Char('/') + key), QVariant(text));
        QCOMPARE(qt.value(QStringLiteral("Config/Chime")), QVariant(QStringLiteral("6")));
        // Exactly the two written keys; a text that broke out of its line could show up as a
        // third.
        QCOMPARE(qt.allKeys().size(), 2);
        const SettingsStore reread;
        QCOMPARE(reread.read(section, key, QStringLiteral("missing")), text);
    }

    // Font sizes the font dialog does not offer are damage, not a choice.
    void fontSizeOutsideTheDialogGivesTheDefault_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("0") << "0" << 8.25;
        QTest::newRow("-5") << "-5" << 8.25;
        QTest::newRow("73") << "73" << 8.25;
        QTest::newRow("1000") << "1000" << 8.25;
        QTest::newRow("4096") << "4096" << 8.25;
        QTest::newRow("text") << "huge" << 8.25;
        // Both ends belong to the range: 6 and 72 are kept, while 73 above is not.
        QTest::newRow("smallest offered") << "6" << 6.0;
        QTest::newRow("largest offered") << "72" << 72.0;
        QTest::newRow("fraction") << "10.5" << 10.5;
    }
    void fontSizeOutsideTheDialogGivesTheDefault()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        SettingsStore store;
        store.write(Settings::DisplaySection, QStringLiteral("Font.Size"), text);
        CalendarAppearance look;
        Settings::LoadAppearance(store, look);
        QCOMPARE(look.FontSize, expected);
    }

    void badValuesFallBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("boolean text") << "DateIcons" << "maybe";
        QTest::newRow("chime not a number") << "Chime" << "loud";
        // A number inside the range can still be refused: 5 is not a choice, though the round trip
        // keeps 6.
        QTest::newRow("chime separator item") << "Chime" << "5";
        // Larger than a 32-bit integer can hold (2147483647), so the conversion itself has to fail
        // cleanly rather than wrap round to some valid chime.
        QTest::newRow("chime out of range") << "Chime" << "99999999999";
        QTest::newRow("icon set custom") << "IconSet" << "3";
        QTest::newRow("icon set negative") << "IconSet" << "-1";
    }
    void badValuesFallBack()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        ManualClock clock;
        SettingsStore store;
        store.write(Settings::ConfigSection, key, text);
        AppState state(clock, store);
        // None of the three is at its default. Each row writes one bad key and leaves the other
        // two missing, and both cases must end at the defaults.
        state.DateIcons = false;
        state.Chime = 4;
        state.IconSet = 1;
        Settings::LoadOptions(state);
        QCOMPARE(state.DateIcons, true);
        QCOMPARE(state.Chime, qint16(1));
        QCOMPARE(state.IconSet, qint16(0));
    }

    void badAppearanceValueSkipsOnlyThatValue()
    {
        SettingsStore store;
        store.write(Settings::DisplaySection, QStringLiteral("ForeColor"), QStringLiteral("purple"));
        store.write(Settings::DisplaySection, QStringLiteral("BackColor"), QStringLiteral("255"));
        store.write(Settings::DisplaySection, QStringLiteral("Font.Size"), QStringLiteral("big"));
        store.write(Settings::DisplaySection, QStringLiteral("Font.Bold"), QStringLiteral("True"));
        CalendarAppearance look;
        // The bad colour must leave this value standing, and the keys read after it must still
        // take effect.
        look.ForeColor = 12345;
        Settings::LoadAppearance(store, look);
        QCOMPARE(look.ForeColor, 12345);
        QCOMPARE(look.BackColor, 255);
        QCOMPARE(look.FontSize, 8.25);
        QCOMPARE(look.FontBold, true);
    }

    void windowsFormValuesRead()
    {
        SettingsStore store;
        store.write(Settings::ConfigSection, QStringLiteral("DOWIcon"), QStringLiteral("False"));
        store.write(Settings::DisplaySection, QStringLiteral("ForeColor"), QStringLiteral("-2147483630"));
        store.write(Settings::DisplaySection, QStringLiteral("MonthBackColor"), QStringLiteral("16777215"));
        ManualClock clock;
        AppState state(clock, store);
        Settings::LoadOptions(state);
        CalendarAppearance look;
        look.ForeColor = 0;
        Settings::LoadAppearance(store, look);
        QCOMPARE(state.DOWIcon, false);
        // System colours carry the top bit: 0x80000000 + 18 is -2147483630 as a signed 32-bit
        // number.
        QCOMPARE(look.ForeColor, OleColor::system(18));
        QCOMPARE(look.MonthBackColor, 0xFFFFFF);
    }

    void dataFolderHasTwoLevels()
    {
        ManualClock clock;
        SettingsStore store;
        AppState state(clock, store);
        InitDataFolder(state);
        QCOMPARE(state.DataFolder, m_home.dataHome() + QStringLiteral("/Orvane Systems/Tavrin Calendar"));
        QVERIFY(QFileInfo(state.DataFolder).isDir());
        // InitDataFolder runs again on the same state and must accept an existing folder.
        InitDataFolder(state); // already there: fine
        QVERIFY(QFileInfo(state.DataFolder).isDir());
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
