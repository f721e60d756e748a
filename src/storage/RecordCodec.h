#pragma once

#include "storage/FileResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QtEndian>

// The byte-level pieces both packed record files share: little-endian 16-bit
// integers, IEEE doubles and texts with a 16-bit unsigned byte length.

// The most bytes a text can take in a record.
inline constexpr qsizetype MaxRecordTextBytes = 65535;

// Texts are written as UTF-8. A stored text that is not valid UTF-8 was written
// on Windows and is read as Windows-1252.
QByteArray encodeRecordText(const QString& text);
// Whether every unit of `text` is plain ASCII.
bool isAsciiText(QStringView text);
QString decodeRecordText(QByteArrayView bytes);
QString decodeWindows1252(QByteArrayView bytes);

// True when the text fits a record's 16-bit length once encoded. Editors use
// it to refuse input the file could not hold.
bool fitsRecordText(const QString& text);
// The message an editor shows when fitsRecordText() refused a text; `field`
// names it ("message", "description").
QString recordTextTooLongMessage(const QString& field, qsizetype bytes);
// A save refused because one text of one record does not fit, e.g. ("events",
// "description", "event", 3, 70000).
FileResult recordTextTooLongFailure(const QString& what, const QString& field, const QString& item,
                                    qsizetype slot, qsizetype bytes);

// Decodes the texts of one file as they are read; each text is a QString of
// its own.
class RecordTextBlock
{
public:
    // As decodeRecordText(); no bytes give a null text.
    QString decode(QByteArrayView bytes);
};

// Reads fields from a file held in memory. A read that would run past the end
// returns false; every length is checked against the bytes left, so a damaged
// length field can never make it read or allocate beyond the data.
class RecordReader
{
public:
    explicit RecordReader(QByteArrayView data) : m_data(data) {}
    explicit RecordReader(QByteArray&&) = delete; // would view a temporary

    bool readInt16(qint16& value)
    {
        const char* p = nullptr;
        if (!take(2, p))
            return false;
        value = qFromLittleEndian<qint16>(p);
        return true;
    }
    bool readDouble(double& value)
    {
        const char* p = nullptr;
        if (!take(8, p))
            return false;
        value = qFromLittleEndian<double>(p);
        return true;
    }
    bool readText(QString& value);
    bool readText(QString& value, RecordTextBlock& block);
    // Steps over fields: a text adds its length to `textBytes`.
    bool skip(qsizetype count)
    {
        const char* p = nullptr;
        return take(count, p);
    }
    bool skipText(qsizetype& textBytes)
    {
        QByteArrayView bytes;
        if (!takeText(bytes))
            return false;
        textBytes += bytes.size();
        return true;
    }

    bool atEnd() const { return m_pos >= m_data.size(); }
    qsizetype position() const { return m_pos; }

private:
    bool take(qsizetype count, const char*& bytes)
    {
        if (count > m_data.size() - m_pos)
            return false;
        bytes = m_data.data() + m_pos;
        m_pos += count;
        return true;
    }
    // A text's bytes, after their 16-bit length.
    bool takeText(QByteArrayView& text)
    {
        const char* p = nullptr;
        if (!take(2, p))
            return false;
        const quint16 length = qFromLittleEndian<quint16>(p);
        if (!take(length, p))
            return false;
        text = QByteArrayView(p, length);
        return true;
    }

    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

// Builds a whole file in memory before anything is written.
class RecordWriter
{
public:
    void reserve(qsizetype bytes)
    {
        if (m_bytes.size() < bytes)
            m_bytes.resize(bytes);
    }
    void writeInt16(qint16 value) { qToLittleEndian(value, grow(2)); }
    void writeDouble(double value) { qToLittleEndian(value, grow(8)); }
    // False, and nothing written, when the encoded text exceeds MaxRecordTextBytes;
    // tooLongBytes then holds its encoded size.
    bool writeText(const QString& text, qsizetype* tooLongBytes = nullptr);
    // Texts written that were not plain ASCII: only such a text may read back
    // other than it was (a lone surrogate is replaced).
    qsizetype otherTexts() const { return m_otherTexts; }

    const QByteArray& bytes() const
    {
        m_bytes.resize(m_size);
        return m_bytes;
    }

private:
    // Room for count more bytes at the end; returns where they go. The buffer
    // runs ahead of the bytes written, so most writes are a pointer bump.
    char* grow(qsizetype count)
    {
        if (m_bytes.size() - m_size < count)
            m_bytes.resize(qMax(2 * m_bytes.size(), m_size + count));
        char* at = m_bytes.data() + m_size;
        m_size += count;
        return at;
    }

    mutable QByteArray m_bytes; // its size is the room; m_size the bytes written
    qsizetype m_size = 0;
    qsizetype m_otherTexts = 0;
};

// How a packed record file is read: `skipRecord` steps over one record and is
// false when the bytes end inside it; at most `maxRecords` are loaded.
struct RecordLayout
{
    QString what; // the records, for messages: "alarms"
    QString item; // one of them: "alarm"
    bool (*skipRecord)(RecordReader&);
    qsizetype maxRecords;
};

// What reading a data file found.
struct DataFileRead
{
    QByteArray bytes;        // the file, or its start up to one record past maxRecords
    qsizetype records = 0;   // complete records, at most maxRecords
    bool unreadable = false; // it exists but could not be read
    bool damaged = false;    // it does not end where a complete record ends
    bool overLimit = false;  // it holds more than maxRecords records
};

// One data file on disk.
//
// readDataFile: a missing file is created empty. The file is read only as far
// as the records the program can hold, so a huge file costs no more than
// that. An existing file that cannot be read is a failure; one that is
// damaged or holds too many records is only marked so in `read`, for the
// caller to tell. Either way the caller keeps later saves from overwriting it.
FileResult readDataFile(const QString& path, const RecordLayout& layout, DataFileRead& read);
// writeDataFile replaces the file atomically: a crash, kill or full disk leaves
// the previous file whole. `blocked` refuses the save (see readDataFile). A
// data folder deleted meanwhile is made again.
FileResult writeDataFile(const QString& path, const QString& what, const QByteArray& bytes,
                         bool blocked);

// Keeps a copy of a damaged file beside it, "<name>.damaged-YYYYMMDD" with a
// "-2", "-3" ... added when a different copy of that day is there already; an
// identical copy is used again. Returns the copy's path, or "" with `reason`.
QString keepDamagedCopy(const QString& path, const QByteArray& bytes, QDate today, QString* reason);
// The start-up message for a damaged file; `copy` is keepDamagedCopy's result.
QString damagedFileMessage(const QString& path, const RecordLayout& layout, qsizetype records,
                           const QString& copy, const QString& copyReason);
// Refusals of a save over a file that was damaged or held too many records.
// `choice` says whether the user was offered a fresh start.
FileResult damagedFileSaveRefusal(const QString& path, const QString& what, bool choice);
FileResult overLimitSaveRefusal(const QString& path, const QString& what);
