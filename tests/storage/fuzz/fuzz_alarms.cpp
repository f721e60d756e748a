// Loads arbitrary bytes as Alarms.dat, then checks that saving and loading
// again is stable: load(save(load(x))) saves to the same bytes.
#include "FuzzState.h"
#include "alarms/AlarmFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzState& fuzz = FuzzState::instance();
    AppState& state = fuzz.state();
    const QString path = state.alarmsPath();
    fuzz.writeFile(path, data, size);

    const FileResult loaded = LoadAlarms(state);
    fuzz.removeDamagedCopies();
    if (state.alarmsFileBlocked)
        fuzzFail("load of a readable file failed");
    if (loaded.ok == (state.alarmsFileDamaged || state.alarmsFileOverLimit))
        fuzzFail("damage not told, or told where there is none");
    if (state.Alarms.isEmpty())
        fuzzFail("slot 0 missing");
    // Each record takes at least 28 bytes of the input.
    const qsizetype count = state.Alarms.size() - 1;
    if (count * 28 > qsizetype(size))
        fuzzFail("more records than the input can hold");

    if (state.alarmsFileDamaged) {
        const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
        if (SaveAlarms(state).ok || fuzz.readFile(path) != input)
            fuzzFail("a damaged file was overwritten before the user chose");
        if (!StartFreshAlarmFile(state).ok)
            return 0; // a text too long once encoded: refused, as below
    } else if (!SaveAlarms(state).ok) {
        return 0; // a Windows-1252 text may grow past 65535 bytes as UTF-8: refused, fine
    }
    const QByteArray first = fuzz.readFile(path);
    if (!LoadAlarms(state).ok || state.Alarms.size() - 1 != count)
        fuzzFail("reload changed the record count");
    if (!SaveAlarms(state).ok || fuzz.readFile(path) != first)
        fuzzFail("save of a reloaded table differs");
    return 0;
}
