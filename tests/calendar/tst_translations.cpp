// The translations: each .ts file holds every text of the sources, each
// finished, with the same place markers and access keys that work; and the
// program loads the right one (and Qt's own) for the locale, none for English.
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <cstdio>

namespace {

// One message of a .ts file as readTs() fills it. An empty type means a finished translation. The
// context is copied in from the enclosing element, as the message element itself does not hold it.
struct Message
{
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
};

// The messages of a .ts file in file order; an empty list and *error when unreadable.
QList<Message> readTs(const QString& path, QString* language, QString* error)
{
    QList<Message> messages;
    QFile file(path);
    // error is written only on failure and language only once the root element is met, so callers
    // pass in empty strings and test error before they use the list. After a parse error the list
    // still holds the messages read so far.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message current;
    // Acts on start elements only and carries context and current from one to the next. That works
    // because a .ts file gives a context's name before its messages, and a message's source before
    // its translation.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("TS"))
            *language = xml.attributes().value(QLatin1String("language")).toString();
        else if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            current = Message{context, {}, {}, {}};
        else if (xml.name() == QLatin1String("source"))
            current.source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            // The attribute is read first, as readElementText() moves on to the end tag. By
            // default that call also raises an error on a child element, so a message with plural
            // forms would make the file count as unreadable.
            current.type = xml.attributes().value(QLatin1String("type")).toString();
            current.translation = xml.readElementText();
            // A message is added when its translation is reached. One without that element does
            // not get into the list, and complete() then reports it as missing.
            messages << current;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// Names a message by context and English text, so the same words in two windows stay apart, as in
// "frmAlarmSet | Daily Alarm Properties". The menu lists, the sources' texts and the .ts messages
// all get their keys here, since they are compared as plain strings.
QString key(const QString& context, const QString& source)
{
    return context + QLatin1String(" | ") + source;
}

// The access key a caption gives ("&&" is a plain ampersand); 0 for none, '?' for more than one.
QChar accessKey(const QString& caption)
{
    QChar found;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        // Both ampersands of a pair are passed over. In "Exit && &Unload" the second one would
        // otherwise be read as marking the blank after it; with the skip the result is U.
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (!found.isNull())
            return QLatin1Char('?');
        found = caption.at(i + 1).toUpper();
    }
    return found;
}

QStringList placeMarkers(const QString& text)
{
    // The matches are sorted below because a translation may need another order: "%2 of %1" equals
    // "%1 of %2". Repeats are kept, so "%1 %1" differs from "%1".
    static const QRegularExpression marker(QStringLiteral("%\\d"));
    QStringList found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

// Every item of each menu: their access keys must differ. The program leaves
// some English items without one; a translation may give them one, as the
// menus of that language's programs have (windows keep the English choice).
const QList<QStringList>& menuGroups()
{
    // The keys must match the sources letter for letter; a caption changed there turns up in
    // accessKeysUnique() as "no such text". The chime menu is listed twice because "&Custom..."
    // and "&Custom... (%1)" would clash on C in one list, though one replaces the other on screen.
    static const QList<QStringList> groups{
        {key("CalendarMenus", "&Main"), key("CalendarMenus", "&Options")},
        {key("CalendarMenus", "&Say The Time"), key("CalendarMenus", "&Export to iCalendar..."),
         key("CalendarMenus", "&Import from iCalendar..."), key("CalendarMenus", "&Minimize"),
         key("CalendarMenus", "Exit && &Unload"), key("CalendarMenus", "&About")},
        {key("CalendarMenus", "&Hourly Chime"), key("CalendarMenus", "Show Day Of Week"),
         key("CalendarMenus", "Show Date"), key("CalendarMenus", "Tray Icon Set"),
         key("CalendarMenus", "&Reverse Icon Order"), key("CalendarMenus", "Set Calendar Display Options..."),
         key("CalendarMenus", "Show &Week Numbers"), key("CalendarMenus", "&Formats"),
         key("CalendarMenus", "Other &Calendars..."), key("CalendarMenus", "Daily Alarms...")},
        {key("CalendarMenus", "Black Standard"), key("CalendarMenus", "White Standard"),
         key("CalendarMenus", "Custom ()")},
        // The custom item's caption with the file's name takes the place of "&Custom...".
        {key("ChimeMenu", "&Dinky Chime"), key("ChimeMenu", "&Westminster Chime"),
         key("ChimeMenu", "&Grandfather Clock Chime"), key("ChimeMenu", "&Voice Chime"),
         key("ChimeMenu", "&Custom..."), key("ChimeMenu", "No Chime")},
        {key("ChimeMenu", "&Dinky Chime"), key("ChimeMenu", "&Westminster Chime"),
         key("ChimeMenu", "&Grandfather Clock Chime"), key("ChimeMenu", "&Voice Chime"),
         key("ChimeMenu", "&Custom... (%1)"), key("ChimeMenu", "No Chime")},
        // The menu's own title, replaced by the calendar window's.
        {key("ChimeMenu", "&Hourly Chime")},
        // The tray menu (its banner is a picture).
        {key("frmTavCalMenu", "Say the Time"), key("frmTavCalMenu", "Today's Events..."),
         key("frmTavCalMenu", "Daily Alarms..."), key("frmTavCalMenu", "Restore"),
         key("frmTavCalMenu", "Exit && Unload")},
    };
    return groups;
}

bool isMenuItem(const QString& k)
{
    for (const QStringList& group : menuGroups())
        if (group.contains(k))
            return true;
    return false;
}

// lupdate's reading of the sources, as (context | source) keys.
QSet<QString> sourceTexts(QString* error)
{
    // The directory is deleted when this function returns, so the file has to be read before that.
    QTemporaryDir dir;
    const QString ts = dir.filePath(QStringLiteral("sources.ts"));
    QProcess lupdate;
    lupdate.start(QStringLiteral(TAVRIN_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral(TAVRIN_SOURCE_DIR "/src"), QStringLiteral("-ts"), ts});
    if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0) {
        *error = QStringLiteral("lupdate failed: ") + QString::fromLocal8Bit(lupdate.readAllStandardError());
        return {};
    }
    QString language;
    QSet<QString> keys;
    for (const Message& m : readTs(ts, &language, error))
        keys.insert(key(m.context, m.source));
    return keys;
}

// Gives the rows of complete(), wellFormed() and accessKeysUnique(), and the keys desktopEntries()
// looks for. The rows of loading() are written out by hand, so a new language needs one there as
// well.
const char* const Languages[] = {"de", "fr", "es", "ja"};

} // namespace

// lupdate runs once, in initTestCase(), and complete() compares each .ts file with its result;
// should that step fail, Qt Test skips the rest. The tests that read files collect their faults in
// a list and check it at the end, so one run shows them all. The loading tests ask the installed
// translators instead.
class TestTranslations : public QObject
{
    Q_OBJECT
    QSet<QString> m_sources;

private slots:
    void initTestCase()
    {
        QString error;
        m_sources = sourceTexts(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The program has far more texts than this; fewer means lupdate read nothing.
        QVERIFY2(m_sources.size() > 150, qPrintable(QString::number(m_sources.size())));
    }

    void complete_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* lang : Languages)
            QTest::newRow(lang) << QString::fromLatin1(lang);
    }

    // Every text of the sources, and nothing else, with a finished translation.
    void complete()
    {
        QFETCH(QString, language);
        QString error, fileLanguage;
        const QList<Message> messages =
            readTs(QStringLiteral(TAVRIN_SOURCE_DIR "/resources/translations/tavrincal_%1.ts").arg(language),
                   &fileLanguage, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(fileLanguage, language);
        QSet<QString> inFile;
        QStringList faults;
        for (const Message& m : messages) {
            const QString k = key(m.context, m.source);
            inFile.insert(k);
            // Any type at all is a fault. A vanished message whose text is gone from the sources
            // is reported twice, here and below, as its key is in inFile too. A translation may be
            // blank only where the English is blank.
            if (!m.type.isEmpty())
                faults << QStringLiteral("%1: %2").arg(m.type, k);
            else if (m.translation.trimmed().isEmpty() && !m.source.trimmed().isEmpty())
                faults << QStringLiteral("empty: ") + k;
        }
        for (const QString& k : m_sources - inFile)
            faults << QStringLiteral("missing: ") + k;
        for (const QString& k : inFile - m_sources)
            faults << QStringLiteral("not in the sources: ") + k;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void wellFormed_data() { complete_data(); }

    // What the program puts into a translation still fits: the same %1..%9,
    // the same blanks at either end (texts are joined), the same line breaks,
    // and an access key where the English has one (and only there, but in
    // menus), in Japanese as "(&X)".
    void wellFormed()
    {
        QFETCH(QString, language);
        QString error, fileLanguage;
        const QList<Message> messages =
            readTs(QStringLiteral(TAVRIN_SOURCE_DIR "/resources/translations/tavrincal_%1.ts").arg(language),
                   &fileLanguage, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Anchored at the end: the key in brackets may be followed by "..." and then by " (%1)",
        // as in the custom chime's caption, but by nothing else. "X(&C)... (%1)" matches, "&X"
        // does not.
        static const QRegularExpression japaneseKey(QStringLiteral("\\(&[A-Z]\\)(\\.\\.\\.)?( \\(%1\\))?$"));
        QStringList faults;
        for (const Message& m : messages) {
            const QString k = key(m.context, m.source);
            const QString& t = m.translation;
            if (placeMarkers(t) != placeMarkers(m.source))
                faults << QStringLiteral("place markers differ: ") + k;
            // A sentence may join the one before with a comma, and Japanese
            // sentences follow each other without a blank.
            const bool joinsBefore = t.startsWith(QLatin1Char(' ')) || t.startsWith(QLatin1Char(','));
            const bool joinsAfter = t.endsWith(QLatin1Char(' ')) || t.endsWith(QChar(0x3002));
            // A blank in the English may be replaced by one of the joins above (0x3002 is the
            // ideographic full stop), but a blank may not appear where the English has none. So "
            // at %1" may become ", um %1", while "Events" may not become "Events ".
            if ((m.source.startsWith(QLatin1Char(' ')) && !joinsBefore)
                || (m.source.endsWith(QLatin1Char(' ')) && !joinsAfter)
                || (!m.source.startsWith(QLatin1Char(' ')) && t.startsWith(QLatin1Char(' ')))
                || (!m.source.endsWith(QLatin1Char(' ')) && t.endsWith(QLatin1Char(' '))))
                faults << QStringLiteral("blanks at the ends differ: ") + k;
            if (m.source.count(QLatin1Char('\n')) != t.count(QLatin1Char('\n')))
                faults << QStringLiteral("line breaks differ: ") + k;
            // A translation may use another letter but not drop the key: "&Options" without any
            // ampersand is a fault. A key added to "Show Date" passes, as that is a menu item. Two
            // keys in one caption, shown as '?', are a fault everywhere. The Japanese form is
            // checked only once these rules are met.
            const QChar sourceKey = accessKey(m.source);
            const QChar shownKey = accessKey(t);
            const bool lost = !sourceKey.isNull() && shownKey.isNull();
            const bool added = sourceKey.isNull() && !shownKey.isNull() && !isMenuItem(k);
            if (lost || added || shownKey == QLatin1Char('?'))
                faults << QStringLiteral("access key \"%1\" for \"%2\": ").arg(t, m.source) + k;
            else if (!shownKey.isNull() && language == QLatin1String("ja") && !japaneseKey.match(t).hasMatch())
                faults << QStringLiteral("not a Japanese access key \"%1\": ").arg(t) + k;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void accessKeysUnique_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QString();
        complete_data();
    }

    // No two captions of one menu or window share an access key.
    void accessKeysUnique()
    {
        QFETCH(QString, language);
        QString error, fileLanguage;
        // The English row needs only the source texts, and complete() holds all files to the same
        // set, so the German file serves for it.
        const QString ts = QStringLiteral(TAVRIN_SOURCE_DIR "/resources/translations/tavrincal_%1.ts")
                               .arg(language.isEmpty() ? QStringLiteral("de") : language);
        const QList<Message> messages = readTs(ts, &fileLanguage, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QHash<QString, QString> shown;
        QHash<QString, QStringList> byContext;
        QSet<QString> grouped;
        for (const QStringList& group : menuGroups())
            for (const QString& k : group)
                grouped.insert(k);
        for (const Message& m : messages) {
            const QString k = key(m.context, m.source);
            shown.insert(k, language.isEmpty() ? m.source : m.translation);
            // The windows have no list of their own: the captions of a context that have an
            // English key form a group, unless a menu group holds them. The English key decides
            // for translations too, which works because wellFormed() requires one wherever the
            // English has one.
            if (!accessKey(m.source).isNull() && !grouped.contains(k))
                byContext[m.context] << k;
        }
        QList<QStringList> groups = menuGroups();
        for (const QStringList& g : std::as_const(byContext))
            groups << g;
        QStringList faults;
        for (const QStringList& group : std::as_const(groups)) {
            // Starts empty for each group, so M for "&Main" and M for "&Minimize" do not clash:
            // they are in different menus.
            QHash<QChar, QString> taken;
            for (const QString& k : group) {
                if (!shown.contains(k)) {
                    faults << QStringLiteral("no such text: ") + k;
                    continue;
                }
                const QChar c = accessKey(shown.value(k));
                if (c.isNull())
                    continue;
                if (taken.contains(c))
                    faults << QStringLiteral("Alt+%1 twice: \"%2\" and \"%3\"").arg(c, taken.value(c), shown.value(k));
                taken.insert(c, shown.value(k));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void desktopEntries_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("menu entry") << QStringLiteral("tavrincal.desktop");
        QTest::newRow("autostart entry") << QStringLiteral("tavrincal-autostart.desktop");
    }

    // The applications menu shows the entries' texts in the user's language too.
    void desktopEntries()
    {
        QFETCH(QString, file);
        QFile entry(QStringLiteral(TAVRIN_SOURCE_DIR "/resources/desktop/") + file);
        QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
        QHash<QString, QString> keys;
        for (const QByteArray& line : entry.readAll().split('\n')) {
            // Splitting at the first '=' leaves later ones in the value. A line without one, such
            // as "[Desktop Entry]" or a blank line, gives -1 and is skipped. "Comment[de]=..." is
            // stored under "Comment[de]", the form looked up below. Sections are not kept apart,
            // so a repeated key takes its last value.
            const qsizetype eq = line.indexOf('=');
            if (eq > 0 && !line.startsWith('#'))
                keys.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
        }
        QStringList faults;
        for (const char* name : {"GenericName", "Comment", "Keywords"}) {
            const QString english = keys.value(QLatin1String(name));
            if (english.isEmpty())
                continue;
            for (const char* lang : Languages) {
                const QString localised = QStringLiteral("%1[%2]").arg(QLatin1String(name), QLatin1String(lang));
                const QString shown = keys.value(localised);
                // A text equal to the English counts as untranslated, even where the two languages
                // happen to agree.
                if (shown.isEmpty() || shown == english)
                    faults << localised;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("not translated: ") + faults.join(QLatin1String(", "))));
    }

    void loading_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("systemLanguage");
        QTest::addColumn<QString>("caption");  // the alarm editor's title
        QTest::addColumn<QString>("qtCancel"); // Qt's own Cancel button
        const QString english = QStringLiteral("Daily Alarm Properties");
        QTest::newRow("C") << "C" << true << english << "Cancel";
        QTest::newRow("en_US") << "en_US" << true << english << "Cancel";
        QTest::newRow("en_GB") << "en_GB" << true << english << "Cancel";
        // Neither the program's texts nor Qt's own may change here, or Italian buttons would stand
        // in an otherwise English window.
        QTest::newRow("Italian: not translated") << "it_IT" << true << english << "Cancel";
        QTest::newRow("de_DE, English chosen") << "de_DE" << false << english << "Cancel";
        QTest::newRow("de_DE") << "de_DE" << true << "Eigenschaften des täglichen Alarms"
                               << "Abbrechen";
        // The language decides, not the country: Austria gets the same texts as Germany.
        QTest::newRow("de_AT") << "de_AT" << true << "Eigenschaften des täglichen Alarms"
                               << "Abbrechen";
        QTest::newRow("fr_FR") << "fr_FR" << true << "Propriétés de l'alarme quotidienne"
                               << "Annuler";
        QTest::newRow("es_ES") << "es_ES" << true << "Propiedades de la alarma diaria"
                               << "Cancelar";
        QTest::newRow("ja_JP") << "ja_JP" << true << "毎日のアラームのプロパティ"
                               << "キャンセル";
    }

    void loadingFromTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QByteArray>("language"); // LANGUAGE, the desktop's list of message languages
        QTest::addColumn<QByteArray>("numeric");  // LC_NUMERIC, formats only
        QTest::addColumn<QString>("caption");
        const QString english = QStringLiteral("Daily Alarm Properties");
        const QString german = QStringLiteral("Eigenschaften des täglichen Alarms");
        QTest::newRow("de_DE") << QByteArray("de_DE.UTF-8") << QByteArray() << QByteArray() << german;
        QTest::newRow("de_DE, formats en_US")
            << QByteArray("de_DE.UTF-8") << QByteArray() << QByteArray("en_US.UTF-8") << german;
        QTest::newRow("en_US") << QByteArray("en_US.UTF-8") << QByteArray() << QByteArray() << english;
        // The reverse of the German row with English formats: LC_NUMERIC must not choose the
        // language in either direction.
        QTest::newRow("en_US, formats de_DE")
            << QByteArray("en_US.UTF-8") << QByteArray() << QByteArray("de_DE.UTF-8") << english;
        QTest::newRow("C") << QByteArray("C") << QByteArray() << QByteArray() << english;
        // The desktop's language list decides, as for every program.
        QTest::newRow("en_US, LANGUAGE German first")
            << QByteArray("en_US.UTF-8") << QByteArray("de:en") << QByteArray() << german;
        QTest::newRow("fr_FR, LANGUAGE German first")
            << QByteArray("fr_FR.UTF-8") << QByteArray("de:fr") << QByteArray() << german;
    }

    // What the program itself passes: QLocale() from the environment it starts in.
    void loadingFromTheEnvironment()
    {
        QFETCH(QByteArray, lang);
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, numeric);
        QFETCH(QString, caption);
        // The system locale is read once per process: ask a child to report.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // These could outrank LANG or add to it, so whatever the tester's own session sets has to
        // go. The rest of the environment stays, as the child may need it to start.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LC_NUMERIC", "LANG"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
        if (!language.isEmpty())
            env.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(language));
        if (!numeric.isEmpty())
            env.insert(QStringLiteral("LC_NUMERIC"), QString::fromLatin1(numeric));
        // Makes main() print one caption and stop. Without it the child would run the whole test
        // again, this function included, and start children of its own.
        env.insert(QStringLiteral("TAVRIN_REPORT_CAPTION"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        // trimmed() takes off the line end that main() writes. A child that prints nothing shows
        // up here too, as its exit code is not looked at.
        QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()).trimmed(), caption);
    }

    void loading()
    {
        QFETCH(QString, locale);
        QFETCH(bool, systemLanguage);
        QFETCH(QString, caption);
        QFETCH(QString, qtCancel);
        // installTranslators() must report true exactly when the row expects a translated caption,
        // so the expected result is derived from the caption.
        const bool translated = caption != QLatin1String("Daily Alarm Properties");
        QCOMPARE(installTranslators(*QCoreApplication::instance(), systemLanguage, QLocale(locale)), translated);
        QCOMPARE(QCoreApplication::translate("frmAlarmSet", "Daily Alarm Properties"), caption);
        // This is the context of Qt's own button texts, so it tells whether Qt's translation was
        // loaded beside the program's.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), qtCancel);
        // Choosing English afterwards takes both away again.
        QVERIFY(!installTranslators(*QCoreApplication::instance(), false, QLocale(locale)));
        // The locale is the same as before, so only the false flag can have brought English back.
        // It also leaves the application without translations for the next row.
        QCOMPARE(QCoreApplication::translate("frmAlarmSet", "Daily Alarm Properties"),
                 QStringLiteral("Daily Alarm Properties"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
};

// Written out instead of using a QTEST macro, because the same program has a second role as the
// child of loadingFromTheEnvironment(). No window is opened, so QCoreApplication is enough.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("TAVRIN_REPORT_CAPTION")) {
        // No locale is given, unlike in loading(), so the one from the environment counts. This
        // comes before any test output, so the caption is all the parent reads.
        installTranslators(app, true);
        std::fputs(qPrintable(QCoreApplication::translate("frmAlarmSet", "Daily Alarm Properties") + QLatin1Char('\n')),
                   stdout);
        return 0;
    }
    TestTranslations test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_translations.moc"
