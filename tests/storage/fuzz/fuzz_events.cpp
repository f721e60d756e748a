// Loads arbitrary bytes as Events.dat, checks the table and the month-day
// index, then checks that saving and loading again is stable.
#include "FuzzState.h"
#include "events/EventFile.h"

#include <QStringList>
#include <QVector>

#include <cstdint>
#include <cstring>

namespace {

// Every slot 1 .. N is listed exactly once, each entry in ascending order.
void checkIndex(const AppState& state)
{
    const qsizetype count = state.Events.size() - 1;
    if (state.EventDays.size() != AppState::EventDaysSize)
        fuzzFail("index size");
    if (state.DeleteMarks.size() != state.Events.size())
        fuzzFail("marks size");
    QVector<int> seen(count + 1, 0);
    for (const QString& entry : state.EventDays) {
        if (entry.isEmpty())
            continue;
        qsizetype previous = 0;
        for (const QString& part : entry.split(QLatin1Char('|'))) {
            bool ok = false;
            const qsizetype slot = part.toLongLong(&ok);
            if (!ok || slot <= previous || slot > count || part != QString::number(slot))
                fuzzFail("bad index entry");
            ++seen[slot];
            previous = slot;
        }
    }
    for (qsizetype slot = 1; slot <= count; ++slot)
        if (seen[slot] != 1)
            fuzzFail("slot not indexed exactly once");
}

// Field by field, dates bit for bit: a stored NaN is kept as it is.
bool sameTable(const QVector<EventRecord>& a, const QVector<EventRecord>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (std::memcmp(&a[i].EventDate, &b[i].EventDate, sizeof(double)) != 0
            || std::memcmp(&a[i].EventTime, &b[i].EventTime, sizeof(double)) != 0
            || a[i].Description != b[i].Description || a[i].AlarmEnabled != b[i].AlarmEnabled
            || a[i].SoundFile != b[i].SoundFile)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzState& fuzz = FuzzState::instance();
    AppState& state = fuzz.state();
    const QString path = state.eventsPath();
    fuzz.writeFile(path, data, size);

    const FileResult loaded = LoadEventFile(state);
    fuzz.removeDamagedCopies();
    if (state.eventsFileBlocked)
        fuzzFail("load of a readable file failed");
    if (loaded.ok == (state.eventsFileDamaged || state.eventsFileOverLimit))
        fuzzFail("damage not told, or told where there is none");
    if (state.Events.isEmpty())
        fuzzFail("slot 0 missing");
    const qsizetype count = state.Events.size() - 1;
    if (count * 22 > qsizetype(size))
        fuzzFail("more records than the input can hold");
    checkIndex(state);

    if (state.eventsFileDamaged) {
        const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
        if (SaveEventFile(state).ok || fuzz.readFile(path) != input)
            fuzzFail("a damaged file was overwritten before the user chose");
        if (!StartFreshEventFile(state).ok)
            return 0; // a text too long once encoded: refused, as below
        if (state.Events.size() - 1 != count)
            fuzzFail("the fresh start changed the table");
    }
    // SaveEventFile reloads; mark the last slot deleted to cover the marks too.
    if (count > 0)
        state.DeleteMarks[count] = QStringLiteral("D");
    if (!SaveEventFile(state).ok)
        return 0; // a Windows-1252 text may grow past 65535 bytes as UTF-8: refused, fine
    if (state.Events.size() - 1 != qMax<qsizetype>(count - 1, 0))
        fuzzFail("marked slot not left out");
    checkIndex(state);
    // The table a save leaves is the one loading the file gives.
    const QVector<EventRecord> saved = state.Events;
    const QVector<QString> days = state.EventDays;
    if (!LoadEventFile(state).ok || !sameTable(state.Events, saved) || state.EventDays != days)
        fuzzFail("table after a save differs from the file");
    const QByteArray first = fuzz.readFile(path);
    if (!SaveEventFile(state).ok || fuzz.readFile(path) != first)
        fuzzFail("save of a reloaded table differs");
    return 0;
}
