#pragma once

#include "storage/AlarmRecord.h"
#include "storage/EventRecord.h"

#include <QObject>
#include <QString>
#include <QVector>

class Clock;
class SettingsStore;

// The program-wide state: one instance, owned by main() (or by a test), handed
// to every window that needs it.
class AppState : public QObject
{
    Q_OBJECT
public:
    static constexpr int EventDaysSize = 1232; // keys 0 .. 1231 ("Mdd")

    AppState(Clock& clock, SettingsStore& settings, QObject* parent = nullptr);

    Clock& clock() const { return m_clock; }
    SettingsStore& settings() const { return m_settings; }

    // Start-up and modal guard.
    bool ModalOpen = false;
    QString EditionText;

    // Data folder and options.
    QString DataFolder;
    bool DateIcons = true;
    bool DOWIcon = true;
    qint16 Chime = 1;
    QString CustomChime;
    qint16 IconSet = 0;

    // Alarms: slot 0 is a spare, alarms are slots 1 .. size() - 1.
    QVector<AlarmRecord> Alarms;

    // Events: slot 0 is a spare; DeleteMarks has the same bounds as Events.
    QVector<EventRecord> Events;
    QVector<QString> DeleteMarks;
    QVector<QString> EventDays;

    // Set when a data file existed but could not be read at start-up: it is
    // then never overwritten, so a passing fault cannot wipe the user's data.
    bool alarmsFileBlocked = false;
    bool eventsFileBlocked = false;
    // Set when a data file holds more records than the table can number: only
    // the first ones were loaded, so saving over the file would lose the rest.
    bool alarmsFileOverLimit = false;
    bool eventsFileOverLimit = false;
    // Set when a data file does not end where its last complete record ends:
    // only the records before the damage were loaded. Saves are refused until
    // the user chooses a fresh file with what was read.
    bool alarmsFileDamaged = false;
    bool eventsFileDamaged = false;

    // Re-creates the empty day index (first step of start-up).
    void allocateEventDays();

    QString alarmsPath() const;
    QString eventsPath() const;

signals:
    // The event file was (re)loaded: the calendars recompute their bold days.
    void eventFileLoaded();
    // A record of the alarm table was changed outside the alarm list (an alarm
    // window disabled it): open lists and editors show the change.
    void alarmsChanged();
    // Events.dat or Alarms.dat was written: what changed can go to the
    // calendar server the records are synced with.
    void dataFileSaved();

private:
    Clock& m_clock;
    SettingsStore& m_settings;
};
