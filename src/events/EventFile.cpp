#include "EventFile.h"

#include "platform/DayCount.h"
#include "platform/TimeText.h"
#include "storage/AppState.h"
#include "storage/RecordCodec.h"

#include <charconv>

namespace {

const QString What = QStringLiteral("events");
const QString DeletedMark = QStringLiteral("D");

// False when the data ran out before the record was complete.
bool readEvent(RecordReader& in, EventRecord& event)
{
    return in.readDouble(event.EventDate) && in.readDouble(event.EventTime)
        && in.readText(event.Description) && in.readInt16(event.AlarmEnabled)
        && in.readText(event.SoundFile);
}

void indexEvent(QVector<QString>& eventDays, qsizetype slot, double eventDate)
{
    const int key = TimeText::mddKey(DayCount::dateOf(eventDate));
    if (key < 0 || key >= eventDays.size())
        return;
    QString& entry = eventDays[key];
    char digits[24];
    char* end = digits;
    if (!entry.isEmpty())
        *end++ = '|';
    end = std::to_chars(end, digits + sizeof digits, slot).ptr;
    entry += QLatin1StringView(digits, end - digits);
}

} // namespace

FileResult LoadEventFile(AppState& state)
{
    state.Events = QVector<EventRecord>(1);
    state.DeleteMarks = QVector<QString>(1);
    state.allocateEventDays();

    QByteArray bytes;
    const FileResult result = readDataFile(state.eventsPath(), What, bytes, state.eventsFileBlocked);

    // Each record takes at least 22 bytes: sizing once spares thousands of moves.
    state.Events.reserve(1 + bytes.size() / 22);
    state.DeleteMarks.reserve(1 + bytes.size() / 22);

    // Complete records only: an incomplete one at the end (a file cut short) is dropped.
    RecordReader in(bytes);
    EventRecord event;
    while (!in.atEnd() && readEvent(in, event)) {
        state.Events.append(event);
        state.DeleteMarks.append(QString());
        indexEvent(state.EventDays, state.Events.size() - 1, event.EventDate);
        event = EventRecord();
    }

    emit state.eventFileLoaded();
    return result;
}

FileResult SaveEventFile(AppState& state)
{
    const auto& events = state.Events;
    const auto& marks = state.DeleteMarks;
    RecordWriter out;
    out.reserve(events.size() * 64);
    for (qsizetype slot = 1; slot < events.size(); ++slot) {
        if (slot < marks.size() && marks[slot] == DeletedMark)
            continue;
        const EventRecord& event = events[slot];
        out.writeDouble(event.EventDate);
        out.writeDouble(event.EventTime);
        qsizetype bytes = 0;
        if (!out.writeText(event.Description, &bytes))
            return recordTextTooLongFailure(What, QStringLiteral("description"), QStringLiteral("event"), slot,
                                            bytes);
        out.writeInt16(event.AlarmEnabled);
        if (!out.writeText(event.SoundFile, &bytes))
            return recordTextTooLongFailure(What, QStringLiteral("sound file name"), QStringLiteral("event"),
                                            slot, bytes);
    }
    const FileResult written =
        writeDataFile(state.eventsPath(), What, out.bytes(), state.eventsFileBlocked);
    if (!written.ok)
        return written; // the table, marks and index stay as they were
    return LoadEventFile(state);
}
