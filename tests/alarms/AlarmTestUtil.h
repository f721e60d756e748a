#pragma once

#include "storage/AlarmRecord.h"
#include "alarms/frmTavCalAlarm.h"
#include "common/TestEvents.h"
#include "common/TestHome.h"
#include "platform/Clock.h"
#include "platform/DayCount.h"
#include "platform/SettingsStore.h"
#include "sound/WavePlayer.h"
#include "storage/AppState.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTime>
#include <initializer_list>

// Builders for the records the alarm tests use. Weekdays are given Sunday = 0.
inline AlarmRecord makeAlarm(int hour, int minute, std::initializer_list<int> days, qint16 enabled = -1,
                             const QString& message = QString(), const QString& sound = QString())
{
    AlarmRecord r;
    r.Enabled = enabled;
    r.TimeOfDay = DayCount::fromTime(QTime(hour, minute));
    for (int d : days)
        r.WeekDays[d] = -1;
    r.Message = message;
    r.SoundFile = sound;
    return r;
}

// What every alarm test starts from: a private home, a clock the test sets,
// en_US texts, tables holding only the unused slot 0 and no data files.
struct AlarmFixture
{
    TestHome home;
    ManualClock clock;
    SettingsStore settings;
    AppState state{clock, settings};

    explicit AlarmFixture(const QDateTime& start = ManualClock().now()) : clock(start)
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        state.DataFolder = home.dataHome();
        reset();
    }

    // Between tests: no alarm window left, empty tables, no files.
    void reset()
    {
        closeAlarmWindows();
        QFile::remove(state.alarmsPath());
        QFile::remove(state.eventsPath());
        state.Alarms = QVector<AlarmRecord>(1);
        state.Events = QVector<EventRecord>(1);
        state.DeleteMarks = QVector<QString>(1);
        state.allocateEventDays();
    }

    // An alarm window that plays no sound.
    frmTavCalAlarm* silentWindow()
    {
        auto* w = new frmTavCalAlarm(state);
        w->setSoundPlayer([](WavePlayer&, const QString&) {});
        return w;
    }

    static QList<frmTavCalAlarm*> openAlarmWindows()
    {
        QList<frmTavCalAlarm*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<frmTavCalAlarm*>(w); a && a->isVisible())
                found.append(a);
        return found;
    }

    static void closeAlarmWindows()
    {
        for (frmTavCalAlarm* w : openAlarmWindows())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
