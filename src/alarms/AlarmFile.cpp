#include "AlarmFile.h"

#include "storage/AppState.h"
#include "storage/RecordCodec.h"

namespace {

const QString What = QStringLiteral("alarms");

// False when the data ran out before the record was complete.
bool readAlarm(RecordReader& in, AlarmRecord& alarm)
{
    if (!in.readInt16(alarm.Enabled) || !in.readDouble(alarm.TimeOfDay))
        return false;
    for (qint16& day : alarm.WeekDays)
        if (!in.readInt16(day))
            return false;
    return in.readText(alarm.Message) && in.readText(alarm.SoundFile);
}

} // namespace

FileResult LoadAlarms(AppState& state)
{
    state.Alarms = QVector<AlarmRecord>(1);
    QByteArray bytes;
    const FileResult result = readDataFile(state.alarmsPath(), What, bytes, state.alarmsFileBlocked);

    // Complete records only: an incomplete one at the end (a file cut short) is dropped.
    RecordReader in(bytes);
    AlarmRecord alarm;
    while (!in.atEnd() && readAlarm(in, alarm)) {
        state.Alarms.append(alarm);
        alarm = AlarmRecord();
    }
    return result;
}

FileResult SaveAlarms(AppState& state)
{
    const auto& alarms = state.Alarms;
    RecordWriter out;
    out.reserve(alarms.size() * 64);
    for (qsizetype slot = 1; slot < alarms.size(); ++slot) {
        const AlarmRecord& alarm = alarms[slot];
        out.writeInt16(alarm.Enabled);
        out.writeDouble(alarm.TimeOfDay);
        for (qint16 day : alarm.WeekDays)
            out.writeInt16(day);
        qsizetype bytes = 0;
        if (!out.writeText(alarm.Message, &bytes))
            return recordTextTooLongFailure(What, QStringLiteral("message"), QStringLiteral("alarm"), slot, bytes);
        if (!out.writeText(alarm.SoundFile, &bytes))
            return recordTextTooLongFailure(What, QStringLiteral("sound file name"), QStringLiteral("alarm"),
                                            slot, bytes);
    }
    return writeDataFile(state.alarmsPath(), What, out.bytes(), state.alarmsFileBlocked);
}
