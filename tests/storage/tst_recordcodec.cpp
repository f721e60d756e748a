/*
 * Puts the record codec through both directions: bytes to text with decodeWindows1252,
 * decodeRecordText and RecordTextBlock, and whole records with RecordReader and RecordWriter. A
 * text is stored as a 16-bit little-endian byte count followed by UTF-8, and bytes that are not
 * valid UTF-8 are read as Windows-1252 instead. The block decoder is held to the same results as
 * the plain decoders. The slots share no state, so their order does not matter. The last one
 * leaves the codec and drives ReportFileResult through a modal message box.
 */
#include "common/ModalDialog.h"
#include "storage/FileResult.h"
#include "storage/RecordCodec.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

class TestRecordCodec : public QObject
{
    Q_OBJECT

private slots:
    void windows1252Table();
    void decodeChoosesUtf8OnlyWhenValid_data();
    void decodeChoosesUtf8OnlyWhenValid();
    void sharedTextsStayIndependent();
    void asciiCheckAtEveryPosition();
    void readerStopsAtTheEnd();
    void writerRefusesOverLongText();
    void fitsCountsBytesNotCharacters();
    void reportShowsFailuresOnly();
};

void TestRecordCodec::windows1252Table()
{
    // Byte b sits at index b, so a single decode gives the whole table and text.at(b) is the
    // mapping of b.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = decodeWindows1252(all);
    QCOMPARE(text.size(), 256);
    for (int b = 0; b < 256; ++b)
        if (b < 0x80 || b >= 0xA0)
            QCOMPARE(text.at(b).unicode(), char16_t(b));
    // Five of these bytes, 0x81, 0x8D, 0x8F, 0x90 and 0x9D, have no character in Windows-1252.
    // They must come out as the code of the same value, not as a replacement character.
    const char16_t high[32] = {0x20AC, 0x81, 0x201A, 0x192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x2C6, 0x2030, 0x160, 0x2039, 0x152, 0x8D, 0x17D, 0x8F,
                               0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x2DC, 0x2122, 0x161, 0x203A, 0x153, 0x9D, 0x17E, 0x178};
    for (int i = 0; i < 32; ++i)
        QCOMPARE(text.at(0x80 + i).unicode(), high[i]);
}

void TestRecordCodec::decodeChoosesUtf8OnlyWhenValid_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << QByteArray("plain") << QStringLiteral("plain");
    QTest::newRow("UTF-8") << QByteArray("\xc3\xa9t\xc3\xa9 \xe2\x82\xac") << QString::fromUtf8("été €");
    QTest::newRow("1252 é") << QByteArray("\xe9t\xe9") << QString::fromUtf8("été");
    QTest::newRow("cut UTF-8 sequence") << QByteArray("a\xc3") << QString::fromUtf8("aÃ");
    // C0 AF would spell a slash in two bytes where one is enough. UTF-8 forbids that, so the whole
    // text falls back to 1252.
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QString::fromUtf8("À¯");
    // These three bytes would be U+D800, half of a surrogate pair. The fallback reads them as í, a
    // no-break space (C2 A0 in the expected text) and €.
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << QString::fromUtf8("í\xc2\xa0€");
    // QString::fromUtf8 drops one leading byte order mark, so the expected text is x alone.
    QTest::newRow("byte order mark kept") << QByteArray("\xef\xbb\xbfx") << QString::fromUtf8("\xef\xbb\xbfx");
    // Only the first mark goes; the second stays as U+FEFF in front of x.
    QTest::newRow("second byte order mark") << QByteArray("\xef\xbb\xbf\xef\xbb\xbfx") << QStringLiteral(u"\ufeffx");
    // Past the 16 bytes checked at once, and within them.
    QTest::newRow("long ASCII") << QByteArray("Dentist at ten, then the long way home.")
                                << QStringLiteral("Dentist at ten, then the long way home.");
    QTest::newRow("1252 among the first 16") << QByteArray("caf\xe9 au lait with sugar, then more")
                                             << QString::fromUtf8("café au lait with sugar, then more");
    QTest::newRow("UTF-8 after the first 16") << QByteArray("sixteen ascii by\xc3\xa9tes and then some")
                                              << QString::fromUtf8("sixteen ascii byétes and then some");
    // The lone continuation byte is at index 15, the last place the first 16-byte check covers.
    QTest::newRow("1252 in the last of 16") << QByteArray("fifteen plain b\x80") << QString::fromUtf8("fifteen plain b€");
}

void TestRecordCodec::decodeChoosesUtf8OnlyWhenValid()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeRecordText(bytes), text);
    RecordTextBlock block;
    const QString shared = block.decode(bytes);
    QCOMPARE(shared, text);
    QCOMPARE(shared.utf16()[shared.size()], u'\0');
}

// Texts decoded into one block: changing one leaves the others, and they
// outlive the block; a text that finds no room still decodes.
void TestRecordCodec::sharedTextsStayIndependent()
{
    QString first, second, third, overflow;
    {
        RecordTextBlock block;
        first = block.decode("one");
        second = block.decode("tw\xc3\xb6");
        third = block.decode("six");
        overflow = block.decode("no room left");
        // QString treats null and empty as equal, so this only asks for a text without characters.
        QCOMPARE(block.decode(QByteArrayView()), QString());
    }
    first.append(QStringLiteral(" more"));
    second[0] = u'T';
    QCOMPARE(first, QStringLiteral("one more"));
    QCOMPARE(second, QString::fromUtf8("Tw\u00f6"));
    QCOMPARE(third, QStringLiteral("six"));
    QCOMPARE(third.utf16()[3], u'\0');
    QCOMPARE(overflow, QStringLiteral("no room left"));
    second.clear();
    first = QString();
    third.append(u'!'); // the last holder writes into its own block
    QCOMPARE(third, QStringLiteral("six!"));
}

// ASCII is checked many units at a time: one other character anywhere in
// texts of every length up to past two such steps must still be caught.
void TestRecordCodec::asciiCheckAtEveryPosition()
{
    for (int length = 0; length <= 40; ++length) {
        // The round with at = -1 leaves the text pure ASCII, the counter-check for otherTexts().
        for (int at = -1; at < length; ++at) {
            // U+0100 and U+FF41 have the low bytes 00 and 41. A check that looked at low bytes
            // alone would take them for ASCII.
            for (const char16_t other : {u'\u0080', u'\u00ff', u'\u0100', u'\uff41'}) {
                QString text(length, u'a');
                if (at >= 0)
                    text[at] = QChar(other);
                RecordWriter out;
                QVERIFY(out.writeText(text));
                const QByteArray utf8 = text.toUtf8();
                // The longest case is 39 letters and one three-byte character, 42 bytes, so the
                // high byte of the count stays zero.
                QCOMPARE(out.bytes(), QByteArray(1, char(utf8.size())) + '\0' + utf8);
                QCOMPARE(out.otherTexts(), at >= 0 ? 1 : 0);

                QByteArray bytes(length, 'a');
                // 80 and FF between letters are never valid UTF-8, while 00 and 41 keep the input
                // ASCII. Either way the 1252 table gives the right answer.
                if (at >= 0)
                    bytes[at] = char(other & 0xff);
                RecordTextBlock block;
                QCOMPARE(block.decode(bytes), decodeWindows1252(bytes));
            }
        }
    }
}

void TestRecordCodec::readerStopsAtTheEnd()
{
    // Count 3 with "abc", then the number -1, then a count of 1 with nothing behind it.
    const QByteArray data = QByteArray::fromHex("0300616263 ffff 0100");
    RecordReader in(data);
    QString text;
    qint16 value = 0;
    QVERIFY(in.readText(text));
    QCOMPARE(text, QStringLiteral("abc"));
    QVERIFY(in.readInt16(value));
    QCOMPARE(value, qint16(-1));
    QVERIFY(!in.readText(text)); // claims one byte, none left
    double d = 0;
    QVERIFY(!in.readDouble(d));
    // One byte fewer than the count claims. The count is unsigned: ffff means 65535 here, though
    // readInt16 takes the same bytes as -1.
    const QByteArray short1 = QByteArray::fromHex("ffff") + QByteArray(65534, 'x');
    QVERIFY(!RecordReader(short1).readText(text));
    const QByteArray exact = QByteArray::fromHex("ffff") + QByteArray(65535, 'x');
    RecordReader full(exact);
    QVERIFY(full.readText(text));
    QCOMPARE(text.size(), 65535);
    QVERIFY(full.atEnd());
}

void TestRecordCodec::writerRefusesOverLongText()
{
    RecordWriter out;
    out.writeInt16(-1);
    qsizetype bytes = 0;
    // 30000 characters of three bytes each make 90000 bytes, over the 65535 a count can hold. The
    // size is reported even though the text is refused.
    QVERIFY(!out.writeText(QString(30000, u'\u20ac'), &bytes));
    QCOMPARE(bytes, 90000);
    QCOMPARE(out.bytes(), QByteArray::fromHex("ffff")); // nothing of it written
    QVERIFY(out.writeText(QString::fromUtf8("é")));
    out.writeDouble(0.3125);
    // 0.3125 is 1.25 times 2 to the power -2, which is 3FD4000000000000 as a double, written
    // lowest byte first.
    QCOMPARE(out.bytes().toHex(' '), QByteArray("ff ff 02 00 c3 a9 00 00 00 00 00 00 d4 3f"));
}

void TestRecordCodec::fitsCountsBytesNotCharacters()
{
    QVERIFY(fitsRecordText(QString()));
    QVERIFY(fitsRecordText(QString(65535, u'a')));
    QVERIFY(!fitsRecordText(QString(65536, u'a')));
    // 32767 times two bytes is 65534 and fits; one more character makes 65536, one byte too many.
    QVERIFY(fitsRecordText(QString(32767, u'é')));
    QVERIFY(!fitsRecordText(QString(32768, u'é')));
    QVERIFY(recordTextTooLongMessage(QStringLiteral("message"), 70000).contains(QStringLiteral("70000")));
}

void TestRecordCodec::reportShowsFailuresOnly()
{
    QString shown;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The watch has to be set before the report, because the modal box holds up the call until
    // someone closes it.
    whenModal<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        icon = box->icon();
        box->accept();
    });
    ReportFileResult(nullptr, FileResult::failure(QStringLiteral("The alarms could not be saved.")));
    QCOMPARE(shown, QStringLiteral("The alarms could not be saved."));
    QCOMPARE(icon, QMessageBox::Warning);

    bool boxForSuccess = false;
    // The handler still closes a box, so an unwanted one fails the check below instead of hanging
    // the run.
    whenModal<QMessageBox>([](QMessageBox* box) { box->accept(); }, &boxForSuccess);
    ReportFileResult(nullptr, FileResult::success());
    QCoreApplication::processEvents(); // the watch takes its look
    QVERIFY(!boxForSuccess);
}

QTEST_MAIN(TestRecordCodec)
#include "tst_recordcodec.moc"
