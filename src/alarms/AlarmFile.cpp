/*
 * Loads the alarm table from its data file and writes it back, holding back saves when the file
 * could not be taken in properly. LoadAlarms leaves its findings as flags in AppState, and
 * SaveAlarms consults them, so a load has to come first for them to describe the file.
 * StartFreshAlarmFile lifts the damaged flag to let one save through. skipAlarm, readAlarm and the
 * loop in SaveAlarms follow the same field order and must change together.
 */
#include "AlarmFile.h"

#include "platform/Clock.h"
#include "storage/AppState.h"
#include "storage/RecordCodec.h"

#include <QCoreApplication>
#include <QDir>

namespace {

const QString What = QStringLiteral("alarms");

// Steps over one record: false when it is incomplete.
bool skipAlarm(RecordReader& in)
{
    qsizetype textBytes = 0;
    // The fixed part is 24 bytes: 2 for Enabled, 8 for TimeOfDay and 7 times 2 for WeekDays. The
    // message and the sound file name follow.
    return in.skip(24) && in.skipText(textBytes) && in.skipText(textBytes);
}

// Uses What, which has to stay defined above: objects at this level are initialised in the order
// they are written.
const RecordLayout Layout{What, QStringLiteral("alarm"), skipAlarm, MaxAlarms};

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
    // Slot 0 is a placeholder, so that alarm numbers start at 1 even when the file yields nothing.
    state.Alarms = QVector<AlarmRecord>(1);
    DataFileRead read;
    FileResult result = readDataFile(state.alarmsPath(), Layout, read);
    state.alarmsFileBlocked = read.unreadable;
    state.alarmsFileOverLimit = read.overLimit;
    state.alarmsFileDamaged = read.damaged;

    // Complete records only: an incomplete one at the end (a file cut short) is dropped.
    state.Alarms.reserve(1 + read.records);
    RecordReader in(read.bytes);
    AlarmRecord alarm;
    // The placeholder counts in size(): with 3 records the loop runs at sizes 1, 2 and 3 and stops
    // at 4.
    while (state.Alarms.size() <= read.records && readAlarm(in, alarm)) {
        state.Alarms.append(alarm);
        // Starts each record from default values, so nothing of the one before carries over.
        alarm = AlarmRecord();
    }

    const QString path = state.alarmsPath();
    if (read.overLimit) {
        result =
            FileResult::failure(QCoreApplication::translate(
                                    "RecordCodec",
                                    "The file \"%1\" holds more than %2 alarms; only the first %2 were loaded. It is "
                                    "left as it is and will not be overwritten: changes to the alarms made in this "
                                    "session cannot be saved.")
                                    .arg(QDir::toNativeSeparators(path))
                                    .arg(MaxAlarms));
    } else if (read.damaged) {
        QString reason;
        // An empty name means no copy was kept; reason then goes into the message for the user.
        const QString copy = keepDamagedCopy(path, read.bytes, state.clock().today(), &reason);
        // Without a copy the damaged file is never replaced in this session.
        state.alarmsFileBlocked = copy.isEmpty();
        result = FileResult::failure(damagedFileMessage(path, Layout, read.records, copy, reason));
    }
    return result;
}

FileResult SaveAlarms(AppState& state)
{
    if (state.alarmsFileOverLimit)
        return overLimitSaveRefusal(state.alarmsPath(), What);
    if (state.alarmsFileDamaged)
        return damagedFileSaveRefusal(state.alarmsPath(), What, !state.alarmsFileBlocked);
    const auto& alarms = state.Alarms;
    RecordWriter out;
    out.reserve(alarms.size() * 64);
    // The placeholder in slot 0 is not written, which is why loading has to add it again.
    for (qsizetype slot = 1; slot < alarms.size(); ++slot) {
        const AlarmRecord& alarm = alarms[slot];
        out.writeInt16(alarm.Enabled);
        out.writeDouble(alarm.TimeOfDay);
        for (qint16 day : alarm.WeekDays)
            out.writeInt16(day);
        qsizetype bytes = 0;
        // All records are encoded in memory first, so a text that is too long ends the save before
        // the file is touched.
        if (!out.writeText(alarm.Message, &bytes))
            return recordTextTooLongFailure(What, QCoreApplication::translate("RecordCodec", "message"),
                                            QStringLiteral("alarm"), slot, bytes);
        if (!out.writeText(alarm.SoundFile, &bytes))
            return recordTextTooLongFailure(What, QCoreApplication::translate("RecordCodec", "sound file name"),
                                            QStringLiteral("alarm"), slot, bytes);
    }
    const FileResult written = writeDataFile(state.alarmsPath(), What, out.bytes(), state.alarmsFileBlocked);
    if (written.ok)
        emit state.dataFileSaved();
    return written;
}

FileResult StartFreshAlarmFile(AppState& state)
{
    if (!state.alarmsFileDamaged || state.alarmsFileBlocked)
        return SaveAlarms(state); // nothing to choose: says why it saves or not
    // SaveAlarms refuses while this flag is set. It is cleared for the attempt and set again if
    // the save fails, so later saves are still refused.
    state.alarmsFileDamaged = false;
    FileResult result = SaveAlarms(state);
    state.alarmsFileDamaged = !result.ok;
    return result;
}
