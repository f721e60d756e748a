#pragma once

#include <QDateTime>

// Every reading of the current date or time goes through a Clock, so tests can
// put the program at any moment.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // The same instant without the local date and time: a plain read of the
    // system clock, for checks made every second.
    virtual qint64 msecsSinceEpoch() const { return now().toMSecsSinceEpoch(); }

    QDate today() const { return now().date(); }
    QTime time() const { return now().time(); }
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
    qint64 msecsSinceEpoch() const override;
};

// The wall clock read to the minute, cheap enough for every tick: the local
// date and time (a time-zone look-up) are worked out again only once the
// clock has left the minute read last, by running on or by being set.
class ClockMinute
{
public:
    explicit ClockMinute(const Clock& clock)
        : m_clock(clock) {}

    struct Reading
    {
        QDate date;
        QTime time; // hour and minute, no seconds
    };
    const Reading& read() const;
    QDate today() const { return read().date; }

private:
    const Clock& m_clock;
    mutable qint64 m_from = 0; // the minute read last, [m_from, m_to)
    mutable qint64 m_to = 0;
    mutable Reading m_reading;
};

// A clock that stands still until told otherwise; for tests and benchmarks.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2000, 1, 1), QTime(0, 0)))
        : m_now(std::move(start)) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& when) { m_now = when; }
    void advance(qint64 msecs) { m_now = m_now.addMSecs(msecs); }

private:
    QDateTime m_now;
};
