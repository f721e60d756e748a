#include "EventFile.h"

#include "platform/Clock.h"
#include "storage/AppState.h"
#include "storage/RecordCodec.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

const QString What = QStringLiteral("events");
const QString DeletedMark = QStringLiteral("D");

// Slot numbers travel as 16-bit signed integers (the editor, the alarm window).
constexpr qsizetype MaxEvents = 32767;

// False when the data ran out before the record was complete.
bool readEvent(RecordReader& in, EventRecord& event, RecordTextBlock& texts)
{
    return in.readDouble(event.EventDate) && in.readDouble(event.EventTime)
        && in.readText(event.Description, texts) && in.readInt16(event.AlarmEnabled)
        && in.readText(event.SoundFile, texts);
}

// Steps over one record: false when it is incomplete.
bool skipEventRecord(RecordReader& in)
{
    qsizetype textBytes = 0;
    return in.skip(16) && in.skipText(textBytes) && in.skip(2) && in.skipText(textBytes);
}

const RecordLayout Layout{What, QStringLiteral("event"), skipEventRecord, MaxEvents};

// As skipEventRecord, keeping the date and counting the text bytes.
bool skipEvent(RecordReader& in, double& date, qsizetype& textBytes)
{
    return in.readDouble(date) && in.skip(8) && in.skipText(textBytes) && in.skip(2) && in.skipText(textBytes);
}

// Refills a table in place: its memory is still in the cache, and no second
// block the size of the whole table is needed. One that would keep far more
// room than it needs starts anew.
template <typename T>
void renew(QVector<T>& table, qsizetype size)
{
    if (table.capacity() > 2 * size + 64) {
        table = QVector<T>(size);
    } else {
        table.clear();
        table.resize(size);
    }
}

// Month × 100 + day of each day of a year that starts on 1 March (day 0) and
// ends on 29 February (day 365).
constexpr std::array<quint16, 366> MarchYearKeys = [] {
    constexpr int lengths[12] = {31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31, 29};
    std::array<quint16, 366> keys{};
    int day = 0;
    for (int m = 0; m < 12; ++m)
        for (int d = 1; d <= lengths[m]; ++d)
            keys[std::size_t(day++)] = quint16((m < 10 ? m + 3 : m - 9) * 100 + d);
    return keys;
}();

// Month × 100 + day of a stored day count: the day DayCount::dateOf gives, by
// plain arithmetic, since a QDate per event made loading slow. Same splitting
// of the day count: out-of-range values count as day 0, a time that rounds to
// midnight belongs to the next day.
int dayKey(double days)
{
    int whole = 0;
    if (std::isfinite(days) && std::fabs(days) <= 1e8) {
        whole = int(days); // toward zero, as std::trunc
        const double w = whole;
        if (days != w && std::llround(std::fabs(days - w) * 86400000.0) >= 86400000)
            whole += days < 0 ? -1 : 1;
    }
    // Day of the March-based year in the proleptic Gregorian calendar, by
    // Neri and Schneider's multiply-and-shift method, which needs no negative
    // numbers: day 0 is 1 March of year 0 less 700 400-year eras, and the day
    // count's epoch, 30 December 1899, is day 693899 after that 1 March.
    const auto n = quint32(whole + 693899 + 146097 * 700);
    const quint32 dayOfCentury = (4 * n + 3) % 146097 / 4;
    const quint64 yearAndDay = quint64(2939745) * (4 * dayOfCentury + 3);
    const quint32 dayOfYear = quint32(yearAndDay) / 2939745 / 4;
    return MarchYearKeys[dayOfYear];
}

// Every entry is sized once and then filled in slot order. Slot numbers count
// up one by one, so their decimal digits are kept as a counter.
void buildEventDays(AppState& state, const std::vector<quint16>& keys)
{
    constexpr int Size = AppState::EventDaysSize;
    std::array<int, Size> lengths{}; // with one separator too many
    int digits = 1;
    std::size_t nextDigit = 10;
    for (std::size_t slot = 1; slot < keys.size(); ++slot) {
        if (slot == nextDigit) {
            ++digits;
            nextDigit *= 10;
        }
        lengths[keys[slot]] += digits + 1;
    }
    std::array<char16_t*, Size> begins{};
    std::array<char16_t*, Size> ends{};
    for (int key = 0; key < Size; ++key) {
        if (lengths[key]) {
            state.EventDays[key] = QString(lengths[key] - 1, Qt::Uninitialized);
            begins[key] = ends[key] = reinterpret_cast<char16_t*>(state.EventDays[key].data());
        }
    }
    char16_t number[8] = {u'0', u'0', u'0', u'0', u'0', u'0', u'0', u'0'};
    char16_t* const last = number + 7;
    char16_t* first = last;
    for (std::size_t slot = 1; slot < keys.size(); ++slot) {
        char16_t* d = last;
        while (*d == u'9')
            *d-- = u'0';
        ++*d;
        first = std::min(first, d);
        char16_t*& out = ends[keys[slot]];
        if (out != begins[keys[slot]])
            *out++ = u'|';
        out = std::copy(first, last + 1, out);
    }
}

// Rebuilds the table and the index from the file's bytes.
void loadEvents(AppState& state, const QByteArray& bytes)
{
    // A first pass finds the complete records (an incomplete one at the end,
    // a file cut short, is dropped), sizes the table and the one allocation
    // all texts share, and computes the day keys while it waits for the next
    // record's lengths.
    std::vector<quint16> keys(1, 0);
    keys.reserve(std::size_t(1 + std::min<qsizetype>(MaxEvents, bytes.size() / 22)));
    qsizetype textBytes = 0;
    double date = 0;
    RecordReader scan(bytes);
    while (qsizetype(keys.size()) <= MaxEvents && skipEvent(scan, date, textBytes))
        keys.push_back(quint16(dayKey(date)));
    const qsizetype records = qsizetype(keys.size()) - 1;
    qsizetype beyond = 0;
    state.eventsFileOverLimit = records == MaxEvents && skipEvent(scan, date, beyond);

    renew(state.Events, 1 + records);
    renew(state.DeleteMarks, 1 + records);
    state.allocateEventDays();
    RecordTextBlock texts;
    EventRecord* const events = state.Events.data();
    RecordReader in(bytes);
    for (qsizetype slot = 1; slot <= records; ++slot) {
        if (!readEvent(in, events[slot], texts))
            break; // cannot happen: the first pass found the record whole
    }
    buildEventDays(state, keys);
}

// A text as it reads back from the file: the encoding keeps every valid text
// as it is and replaces a lone surrogate; an empty one reads back null.
void asWritten(QString& text)
{
    if (text.isEmpty()) {
        text = QString();
        return;
    }
    if (!isAsciiText(text) && !QStringView(text).isValidUtf16()) {
        RecordWriter out;
        out.writeText(text);
        const QByteArray bytes = out.bytes();
        RecordReader in(bytes);
        in.readText(text);
    }
}

bool emptyButNotNull(const QString& text)
{
    return text.isEmpty() && !text.isNull();
}

// What the saver learnt while it wrote the file.
struct Saved
{
    std::vector<quint16> keys; // the day key of each slot written, slot 0 first
    qsizetype left = 0;        // slots left out
    bool textsAsTheyAre = true; // every text reads back as it is in memory
};

// After a save, the table as the reload of the file would rebuild it, without
// decoding every text again: the saved records move down over the deleted ones.
// Reading the file back would only read the page cache these very bytes
// filled, every write, the size and the flush having been checked.
bool keepSaved(AppState& state, const Saved& saved)
{
    const qsizetype kept = qsizetype(saved.keys.size());
    if (kept - 1 > MaxEvents)
        return false; // too many to number: the reload from the bytes says so
    auto& events = state.Events;
    if (saved.left > 0) {
        const auto& marks = state.DeleteMarks;
        EventRecord* const table = events.data();
        qsizetype to = 1;
        for (qsizetype slot = 1; slot < events.size(); ++slot) {
            if (slot < marks.size() && marks[slot] == DeletedMark)
                continue;
            if (to != slot)
                table[to] = std::move(table[slot]);
            ++to;
        }
        events.resize(kept);
    }
    events[0] = EventRecord();
    if (!saved.textsAsTheyAre) {
        for (EventRecord& event : events) {
            asWritten(event.Description);
            asWritten(event.SoundFile);
        }
    }
    renew(state.DeleteMarks, kept);
    state.allocateEventDays();
    buildEventDays(state, saved.keys);
    return true;
}

} // namespace

FileResult LoadEventFile(AppState& state)
{
    DataFileRead read;
    FileResult result = readDataFile(state.eventsPath(), Layout, read);
    state.eventsFileBlocked = read.unreadable;
    state.eventsFileDamaged = read.damaged;
    loadEvents(state, read.bytes);
    if (state.eventsFileOverLimit) {
        result =
            FileResult::failure(QCoreApplication::translate(
                                    "RecordCodec",
                                    "The file \"%1\" holds more than %2 events; only the first %2 were loaded. It is "
                                    "left as it is and will not be overwritten: changes to the events made in this "
                                    "session cannot be saved.")
                                    .arg(QDir::toNativeSeparators(state.eventsPath()))
                                    .arg(MaxEvents));
    } else if (read.damaged) {
        QString reason;
        const QString copy = keepDamagedCopy(state.eventsPath(), read.bytes, state.clock().today(), &reason);
        // Without a copy the damaged file is never replaced in this session.
        state.eventsFileBlocked = copy.isEmpty();
        result = FileResult::failure(damagedFileMessage(state.eventsPath(), Layout, read.records, copy, reason));
    }
    emit state.eventFileLoaded();
    return result;
}

FileResult SaveEventFile(AppState& state)
{
    if (state.eventsFileOverLimit)
        return overLimitSaveRefusal(state.eventsPath(), What);
    if (state.eventsFileDamaged)
        return damagedFileSaveRefusal(state.eventsPath(), What, !state.eventsFileBlocked);
    const auto& events = state.Events;
    const auto& marks = state.DeleteMarks;
    RecordWriter out;
    out.reserve(events.size() * 64);
    Saved saved;
    saved.keys.reserve(std::size_t(events.size()));
    saved.keys.push_back(0);
    for (qsizetype slot = 1; slot < events.size(); ++slot) {
        if (slot < marks.size() && marks[slot] == DeletedMark) {
            ++saved.left;
            continue;
        }
        const EventRecord& event = events[slot];
        out.writeDouble(event.EventDate);
        out.writeDouble(event.EventTime);
        qsizetype bytes = 0;
        if (!out.writeText(event.Description, &bytes))
            return recordTextTooLongFailure(What, QCoreApplication::translate("RecordCodec", "description"),
                                            QStringLiteral("event"), slot, bytes);
        out.writeInt16(event.AlarmEnabled);
        if (!out.writeText(event.SoundFile, &bytes))
            return recordTextTooLongFailure(What, QCoreApplication::translate("RecordCodec", "sound file name"),
                                            QStringLiteral("event"), slot, bytes);
        saved.keys.push_back(quint16(dayKey(event.EventDate)));
        if (emptyButNotNull(event.Description) || emptyButNotNull(event.SoundFile))
            saved.textsAsTheyAre = false;
    }
    // Plain ASCII reads back as it is.
    saved.textsAsTheyAre = saved.textsAsTheyAre && out.otherTexts() == 0;
    const FileResult written =
        writeDataFile(state.eventsPath(), What, out.bytes(), state.eventsFileBlocked);
    if (!written.ok)
        return written; // the table, marks and index stay as they were
    if (!keepSaved(state, saved))
        loadEvents(state, out.bytes());
    emit state.eventFileLoaded();
    emit state.dataFileSaved();
    return written;
}

FileResult StartFreshEventFile(AppState& state)
{
    if (!state.eventsFileDamaged || state.eventsFileBlocked)
        return SaveEventFile(state); // nothing to choose: says why it saves or not
    state.eventsFileDamaged = false;
    FileResult result = SaveEventFile(state);
    state.eventsFileDamaged = !result.ok;
    return result;
}
