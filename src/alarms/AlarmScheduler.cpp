#include "AlarmScheduler.h"

#include "alarms/frmTavCalAlarm.h"
#include "platform/Clock.h"
#include "platform/DesktopNotifier.h"
#include "storage/AppState.h"

#include <algorithm>

AlarmScheduler::AlarmScheduler(AppState& state, QObject* parent)
    : QObject(parent), m_state(state)
{
}

AlarmScheduler::~AlarmScheduler() = default;

void AlarmScheduler::setNotifier(DesktopNotifier* notifier)
{
    m_notifier = notifier;
}

DesktopNotifier* AlarmScheduler::notifier()
{
    // Made at the first alarm: an idle program keeps off the bus.
    if (!m_notifier && !m_ownNotifier) {
        m_notifier = new DesktopNotifier(this);
        m_ownNotifier = true;
    }
    return m_notifier;
}

void AlarmScheduler::check(const MinuteSpan& span)
{
    struct Ringing
    {
        DueAlarm due;
        int snoozed; // index into `taken`, or -1
    };
    QList<Ringing> ringing;
    for (const DueAlarm& due : FindDueAlarms(m_state, span))
        ringing.append({due, -1});

    // Snoozes due by now, also those the clock has jumped past.
    QList<Snoozed> taken;
    for (auto it = m_snoozes.begin(); it != m_snoozes.end();) {
        if (it->due.minute <= span.upTo) {
            ringing.append({it->due, int(taken.size())});
            taken.append(*it);
            it = m_snoozes.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(ringing.begin(), ringing.end(),
                     [](const Ringing& a, const Ringing& b) { return a.due.minute < b.due.minute; });

    for (const Ringing& r : ringing) {
        if (r.snoozed >= 0)
            fire(r.due, &taken.at(r.snoozed));
        else if (StillDue(m_state, r.due))
            fire(r.due, nullptr);
    }
}

void AlarmScheduler::fire(const DueAlarm& due, const Snoozed* snoozed)
{
    auto* window = new frmTavCalAlarm(m_state);
    const qint64 late = WallMinute::of(m_state.clock().now()) - due.minute;
    window->setDue(due.minute, late);
    window->setSilent(late > CatchUp::SoundBoundMinutes);
    window->setNotifier(notifier());
    if (snoozed) {
        if (due.kind == DailyAlarmKind)
            window->useRecord(snoozed->alarm);
        else
            window->useRecord(snoozed->event);
    }
    connect(window, &frmTavCalAlarm::snoozeRequested, this,
            [this, window](int minutes) { snooze(*window, minutes); });
    if (m_windowHook)
        m_windowHook(*window);
    window->FireAlarm(due.id, due.kind);
}

void AlarmScheduler::snooze(const frmTavCalAlarm& window, int minutes)
{
    Snoozed s;
    // At the start of the minute that many minutes after this one.
    s.due = {window.alarmId(), window.alarmKind(), WallMinute::of(m_state.clock().now()) + minutes};
    s.alarm = window.alarmRecord();
    s.event = window.eventRecord();
    m_snoozes.append(s);
}
