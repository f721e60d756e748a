// Loads arbitrary bytes as Events.dat, checks the table and the month-day
// index, then checks that saving and loading again is stable.
#include "FuzzState.h"
#include "events/EventFile.h"

#include <QStringList>
#include <QVector>

#include <cstdint>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzState& fuzz = FuzzState::instance();
    AppState& state = fuzz.state();
    const QString path = state.eventsPath();
    fuzz.writeFile(path, data, size);

    if (!LoadEventFile(state).ok || state.eventsFileBlocked)
        fuzzFail("load of a readable file failed");
    if (state.Events.isEmpty())
        fuzzFail("slot 0 missing");
    const qsizetype count = state.Events.size() - 1;
    if (count * 22 > qsizetype(size))
        fuzzFail("more records than the input can hold");
    checkIndex(state);

    // SaveEventFile reloads; mark the last slot deleted to cover the marks too.
    if (count > 0)
        state.DeleteMarks[count] = QStringLiteral("D");
    if (!SaveEventFile(state).ok)
        return 0; // a Windows-1252 text may grow past 65535 bytes as UTF-8: refused, fine
    if (state.Events.size() - 1 != qMax<qsizetype>(count - 1, 0))
        fuzzFail("marked slot not left out");
    checkIndex(state);
    const QByteArray first = fuzz.readFile(path);
    if (!SaveEventFile(state).ok || fuzz.readFile(path) != first)
        fuzzFail("save of a reloaded table differs");
    return 0;
}
