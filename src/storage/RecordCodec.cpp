/*
 * Converts between packed record bytes and QStrings, and moves whole record files between disk and
 * memory. Loading goes through readDataFile, which reads the file piece by piece and lets the
 * layout's skipRecord find where complete records end; the bytes are left in DataFileRead for a
 * RecordReader to decode. Saving runs the other way: a RecordWriter builds the full image first,
 * and writeDataFile then puts it in place of the old file. The flags set while loading tell the
 * caller which later saves to refuse, and the functions at the end word the messages for those
 * cases.
 */
#include "RecordCodec.h"

#include "shared/SafeWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The names the record files give their records, as messages show them.
[[maybe_unused]] const char* const RecordNouns[] = {
    QT_TRANSLATE_NOOP("RecordCodec", "alarms"), QT_TRANSLATE_NOOP("RecordCodec", "alarm"),
    QT_TRANSLATE_NOOP("RecordCodec", "events"), QT_TRANSLATE_NOOP("RecordCodec", "event")};

// translate() gives back its source text when it finds no translation, so a name that is not in
// RecordNouns still shows, just as it was passed.
QString noun(const QString& name)
{
    return QCoreApplication::translate("RecordCodec", name.toLatin1().constData());
}

// Windows-1252 0x80 .. 0x9F; the five undefined codes map to the C1 control of
// the same value, as Windows itself converts them.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

void fillWindows1252(QByteArrayView bytes, char16_t* out)
{
    for (const char c : bytes) {
        // Where char is signed, byte 0x80 would be negative and miss the range test without this
        // cast. As it is, 0x80 picks Cp1252High[0], the euro sign, while 0xE9 lies outside the
        // table and becomes U+00E9 directly.
        const auto b = static_cast<unsigned char>(c);
        *out++ = b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : char16_t(b);
    }
}

// Widens plain ASCII, checking as it goes; false (and `out` scribbled on) when
// a byte is above 0x7F. Plain loops: the compiler vectorises them.
bool widenAscii(QByteArrayView bytes, char16_t* out)
{
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype count = bytes.size();
    qsizetype i = 0;
    unsigned char seen = 0;
    for (; i < count; ++i) {
        // All bytes are ORed together and tested once after the loop. One byte of 0x80 or more
        // leaves the top bit set in `seen`, so no early exit is needed.
        seen |= in[i];
        out[i] = in[i];
    }
    return seen < 0x80;
}

// Narrows plain ASCII, checking as it goes; false (and `out` scribbled on) when
// a unit is above 0x7F.
bool narrowAscii(QStringView text, char* out)
{
    const char16_t* in = text.utf16();
    const qsizetype count = text.size();
    qsizetype i = 0;
    char16_t seen = 0;
    for (; i < count; ++i) {
        seen |= in[i];
        // The cast keeps only the low byte: U+0141 would go out as 0x41, a plain "A". The OR of
        // the full units, at least 0x0141 here, is what reveals the loss.
        out[i] = char(in[i]);
    }
    return seen < 0x80;
}

} // namespace

QByteArray encodeRecordText(const QString& text)
{
    return text.toUtf8();
}

bool isAsciiText(QStringView text)
{
    char16_t seen = 0;
    for (const QChar c : text)
        seen |= c.unicode();
    return seen < 0x80;
}

QString decodeWindows1252(QByteArrayView bytes)
{
    // Each byte gives exactly one UTF-16 unit, so the size is known beforehand and the
    // uninitialized buffer is filled completely.
    QString text(bytes.size(), Qt::Uninitialized);
    fillWindows1252(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

QString decodeRecordText(QByteArrayView bytes)
{
    // Plain ASCII, the usual case, is checked and widened in one pass.
    QString text(bytes.size(), Qt::Uninitialized);
    if (widenAscii(bytes, reinterpret_cast<char16_t*>(text.data())))
        return text;
    // Note that fromUtf8 drops a leading byte order mark.
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    // Only bytes that are not valid UTF-8 get here: a lone 0xE9 becomes "é" by this route, while
    // the pair C3 A9 was already read as "é" above. The buffer still has one unit per byte, so
    // this overwrites everything the failed ASCII pass left in it.
    fillWindows1252(bytes, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

QString RecordTextBlock::decode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    return decodeRecordText(bytes);
}

bool fitsRecordText(const QString& text)
{
    // A UTF-16 unit never takes more than three UTF-8 bytes.
    if (text.size() * 3 <= MaxRecordTextBytes)
        return true;
    // Up to 21845 units (65535 / 3) pass the test above without being encoded; a longer text has
    // to be encoded to learn its real size.
    return encodeRecordText(text).size() <= MaxRecordTextBytes;
}

QString recordTextTooLongMessage(const QString& field, qsizetype bytes)
{
    return QCoreApplication::translate("RecordCodec",
                                       "The %1 is too long: it takes %2 bytes, and at most %3 bytes can be stored. "
                                       "Please shorten it.")
        .arg(field)
        .arg(bytes)
        .arg(MaxRecordTextBytes);
}

FileResult recordTextTooLongFailure(const QString& what, const QString& field, const QString& item,
                                    qsizetype slot, qsizetype bytes)
{
    // The three texts fill %1 to %3; each later arg() then takes the lowest number left, so slot,
    // bytes and limit must stay in this order.
    return FileResult::failure(
        QCoreApplication::translate("RecordCodec",
                                    "The %1 were not saved: the %2 of %3 %4 takes %5 bytes, and at most %6 bytes "
                                    "can be stored. Please shorten it.")
            .arg(noun(what), field, noun(item))
            .arg(slot)
            .arg(bytes)
            .arg(MaxRecordTextBytes));
}

// On false `value` keeps its old content, but the position may already be past the length field,
// so the reader cannot simply try the same text again.
bool RecordReader::readText(QString& value)
{
    QByteArrayView bytes;
    if (!takeText(bytes))
        return false;
    // Most sound file names are empty: no allocation for them.
    value = bytes.isEmpty() ? QString() : decodeRecordText(bytes);
    return true;
}

bool RecordReader::readText(QString& value, RecordTextBlock& block)
{
    QByteArrayView bytes;
    if (!takeText(bytes))
        return false;
    value = block.decode(bytes);
    return true;
}

// Makes up to two attempts at the same offset, first as ASCII and then as UTF-8. An attempt that
// fails sets m_size back to `start`, which discards its bytes although the buffer keeps its larger
// size.
bool RecordWriter::writeText(const QString& text, qsizetype* tooLongBytes)
{
    const qsizetype count = text.size();
    const qsizetype start = m_size;
    // A unit takes at least one byte, so a longer text cannot fit. It still goes through the
    // encoder below, which finds the exact size for tooLongBytes.
    if (count <= MaxRecordTextBytes) {
        // Plain ASCII, the usual case, is narrowed directly.
        char* out = grow(2 + count);
        qToLittleEndian(static_cast<quint16>(count), out);
        if (narrowAscii(QStringView(text), out + 2))
            return true;
        // Gives back the length field and the half-narrowed text, so that the encoder starts where
        // this attempt did.
        m_size = start;
    }
    ++m_otherTexts;

    // Otherwise encode straight into the file image: a UTF-16 unit takes at most three bytes.
    char* const lengthAt = grow(2 + count * 3);
    // Stateless, because the whole text is passed in one call: a lone surrogate at its end is
    // replaced instead of being held back for a next call.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    char* const textStart = lengthAt + 2;
    const qsizetype length = utf8.appendToBuffer(textStart, text) - textStart;
    if (length > MaxRecordTextBytes) {
        m_size = start;
        if (tooLongBytes)
            *tooLongBytes = length;
        return false;
    }
    // The length is known only after encoding, so its two bytes are filled in last. For "é" 2 + 3
    // bytes are set aside and two are used for the text: the length is 2 and m_size becomes start
    // + 4, giving back the spare byte.
    qToLittleEndian(static_cast<quint16>(length), lengthAt);
    m_size = start + 2 + length;
    return true;
}

namespace {

// Reads the file in growing pieces, stepping over the records as they come,
// and stops one record past the most the program holds. A file of usual size
// is read in one piece.
bool readRecords(QFile& file, qint64 size, const RecordLayout& layout, DataFileRead& read, QString& reason)
{
    constexpr qsizetype Usual = 2 * 1024 * 1024; // 32767 events with 40-character texts
    constexpr qsizetype Largest = 8 * 1024 * 1024;
    QByteArray& bytes = read.bytes;
    qsizetype scanned = 0; // where the complete records end
    qsizetype extra = 0;   // a complete record past the limit
    // The reported size only chooses the first piece. A file reported as empty is still read with
    // a 64 KiB request, and the end is taken from read() returning 0.
    qsizetype piece = qsizetype(qBound<qint64>(64 * 1024, size, Usual));
    for (;;) {
        for (;;) {
            // A new reader is made for each record, because the resize further down may move the
            // bytes that an older one views. Its position counts from `scanned`, not from the
            // start of the file. When the buffer ends inside a record, `scanned` stays at the
            // start of that record, and it is tried again once more bytes are there.
            RecordReader in(QByteArrayView(bytes).sliced(scanned));
            if (!layout.skipRecord(in))
                break;
            // Only a complete record past the limit counts as too many. With a limit of 100, a
            // complete 101st record sets `extra`, while one cut off by the end of the file is
            // reported as damage instead.
            if (read.records == layout.maxRecords) {
                extra = in.position();
                break;
            }
            scanned += in.position();
            ++read.records;
        }
        if (extra) {
            read.overLimit = true;
            bytes.truncate(scanned + extra);
            return true;
        }
        const qsizetype old = bytes.size();
        bytes.resize(old + piece);
        const qint64 n = file.read(bytes.data() + old, piece);
        if (n < 0) {
            reason = file.errorString();
            return false;
        }
        // A read may bring fewer bytes than asked for. Cutting the buffer back to what arrived
        // keeps the scan out of the unfilled room.
        bytes.truncate(old + qsizetype(n));
        if (n == 0) {
            // Bytes left over after the last complete record mean damage: records ending at 90 in
            // a file of 100 bytes set the flag. In an empty file both numbers are 0, so it is not
            // damaged.
            read.damaged = scanned != bytes.size();
            return true;
        }
        piece = qMin(2 * piece, Largest);
    }
}

// Opens without blocking: a pipe put in the file's place would otherwise hang
// the open until some writer appears. Only a regular file is read.
bool readRegularFile(const QString& path, const RecordLayout& layout, DataFileRead& read, QString& reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st {};
    // The type is checked on the open descriptor, not on the path, so the file that was checked is
    // the one that is read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        reason = QCoreApplication::translate("RecordCodec", "it is not a regular file");
        return false;
    }
    QFile file;
    // Once this succeeds, `file` owns the descriptor and closes it on return. Unbuffered, since
    // readRecords already asks for large pieces.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        reason = file.errorString();
        return false;
    }
    return readRecords(file, st.st_size, layout, read, reason);
}

// Only a count of 1 takes the singular noun: "1 alarm", but "0 alarms" and "2 alarms".
QString countText(qsizetype count, const RecordLayout& layout)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? noun(layout.item) : noun(layout.what));
}

} // namespace

FileResult readDataFile(const QString& path, const RecordLayout& layout, DataFileRead& read)
{
    read = DataFileRead();
    QString reason;
    if (!isRegularOrMissing(path)) {
        reason = QCoreApplication::translate("RecordCodec", "it is not a regular file");
    } else if (!QFileInfo::exists(path)) {
        // NewOnly: never truncate a file that appeared in the meantime.
        QFile file(path);
        // The new file is empty, and `read` still has no bytes, records or flags, so the caller
        // sees the same as after loading an empty file.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return FileResult::success();
        if (QFileInfo::exists(path)) // lost a race: read what is there
            return readDataFile(path, layout, read);
        // `unreadable` stays false here, unlike in the failure at the end: no existing contents
        // were found that a later save could destroy.
        return FileResult::failure(
            QCoreApplication::translate("RecordCodec",
                                        "The file \"%1\" could not be created (%2). Changes to the %3 cannot be saved.")
                .arg(nativePath(path), file.errorString(), noun(layout.what)));
    } else if (readRegularFile(path, layout, read, reason)) {
        return FileResult::success();
    }
    // Drops the bytes and counts gathered before an error in mid-file, so that a partial read
    // cannot pass for the contents.
    read = DataFileRead();
    read.unreadable = true;
    return FileResult::failure(
        QCoreApplication::translate("RecordCodec",
                                    "The file \"%1\" could not be read (%2). It is left as it is and will not be "
                                    "overwritten: changes to the %3 made in this session cannot be saved. Check the "
                                    "file, then start the program again.")
            .arg(nativePath(path), reason, noun(layout.what)));
}

FileResult writeDataFile(const QString& path, const QString& what, const QByteArray& bytes,
                         bool blocked)
{
    if (blocked)
        return FileResult::failure(
            QCoreApplication::translate("RecordCodec",
                                        "The %1 were not saved: the file \"%2\" could not be read when it was "
                                        "loaded, so it is not overwritten.")
                .arg(noun(what), nativePath(path)));
    // Either step below may fail, and both explain themselves through `reason`, so one message
    // serves for both.
    QString reason;
    // The data folder may have been deleted while the program runs.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        reason = QCoreApplication::translate("RecordCodec", "its folder could not be created");
    else if (writeFileAtomically(path, bytes, &reason))
        return FileResult::success();
    return FileResult::failure(
        QCoreApplication::translate("RecordCodec",
                                    "The %1 could not be saved to \"%2\" (%3). The file keeps its previous "
                                    "contents.")
            .arg(noun(what), nativePath(path), reason));
}

QString keepDamagedCopy(const QString& path, const QByteArray& bytes, QDate today, QString* reason)
{
    const QString stem = path + QStringLiteral(".damaged-") + today.toString(QStringLiteral("yyyyMMdd"));
    for (int n = 1; n < 1000; ++n) {
        const QString copy = n == 1 ? stem : stem + QStringLiteral("-%1").arg(n);
        QFileInfo info(copy);
        // exists() follows links and is false for one whose target is gone. The second test makes
        // such a name count as taken too.
        if (info.exists() || info.isSymLink()) {
            // The same damage seen again the same day: one copy is enough.
            QFile old(copy);
            // The sizes are compared first, so an old copy is read only when it could be
            // identical.
            if (info.isFile() && info.size() == bytes.size() && old.open(QIODevice::ReadOnly)
                && old.readAll() == bytes)
                return copy;
            continue;
        }
        if (writeFileAtomically(copy, bytes, reason))
            return copy;
        // A failed write ends the search; the next number is tried only when a name is taken.
        return QString();
    }
    if (reason)
        *reason = QCoreApplication::translate("RecordCodec", "there are too many copies of that day");
    return QString();
}

QString damagedFileMessage(const QString& path, const RecordLayout& layout, qsizetype records,
                           const QString& copy, const QString& copyReason)
{
    QString text = records == 0
        ? QCoreApplication::translate("RecordCodec", "The file \"%1\" is damaged: no %2 could be read from it. ")
              .arg(nativePath(path), noun(layout.what))
        : QCoreApplication::translate("RecordCodec", "The file \"%1\" is damaged: %2 could be read before the damage. ")
              .arg(nativePath(path), countText(records, layout));
    // An empty `copy` means that none could be made. This text names no buttons, so a caller that
    // passes an empty path should not offer the choice either.
    if (copy.isEmpty())
        return text
            + QCoreApplication::translate("RecordCodec",
                                          "A copy of it could not be made (%1), so it is left as it is and will not be "
                                          "overwritten: changes to the %2 made in this session cannot be saved.")
                  .arg(copyReason, noun(layout.what));
    // %2 occurs twice and both places are filled by the same noun. With no records read, the fresh
    // file is described as having "no alarms", otherwise for example as having "the 12 alarms
    // read".
    return text
        + QCoreApplication::translate("RecordCodec",
                                      "A copy of the whole file is kept as \"%1\". The file is left as it is and will "
                                      "not be overwritten: changes to the %2 cannot be saved until you choose.\n\n"
                                      "\"Keep What Was Read\" starts a fresh file with %3. \"Leave File Alone\" keeps "
                                      "the file as it is, and changes to the %2 made in this session are not saved.")
              .arg(nativePath(copy), noun(layout.what),
                   records == 0
                       ? QCoreApplication::translate("RecordCodec", "no %1").arg(noun(layout.what))
                       : QCoreApplication::translate("RecordCodec", "the %1 read").arg(countText(records, layout)));
}

FileResult damagedFileSaveRefusal(const QString& path, const QString& what, bool choice)
{
    // The sentence is put together from two or three pieces. This one has no full stop because the
    // optional clause may follow; the last piece brings it.
    QString text = QCoreApplication::translate(
                       "RecordCodec", "The %1 were not saved: the file \"%2\" is damaged, so it is not overwritten")
                       .arg(noun(what), nativePath(path));
    if (choice)
        text +=
            QCoreApplication::translate("RecordCodec",
                                        " until you choose \"Keep What Was Read\" in the message about it (shown at "
                                        "start-up)");
    return FileResult::failure(
        text + QCoreApplication::translate("RecordCodec", ". Your changes are kept until the program ends."));
}

// There is no `choice` here as in damagedFileSaveRefusal: the text offers no way to save, only
// that the changes last until the program ends.
FileResult overLimitSaveRefusal(const QString& path, const QString& what)
{
    return FileResult::failure(
        QCoreApplication::translate("RecordCodec",
                                    "The %1 were not saved: the file \"%2\" holds more %1 than were loaded, so it is "
                                    "not overwritten. Your changes are kept until the program ends.")
            .arg(noun(what), nativePath(path)));
}
