/*
 * Asks the hostPresent callback for a tray host and tells the user when there is none, with one
 * single-shot timer driving it all. start() arms the timer, its timeout runs check(), and check()
 * arms it again only while the answer is 0, so the first other answer ends the watch. The notice
 * goes out a single time, while noHostChanged follows each change of the state.
 */
#include "NoTrayNotice.h"

#include "platform/DesktopNotifier.h"

#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {
// After the notice, how often to look for a host that has come.
const int WatchMs = 1000;
}

NoTrayNotice::NoTrayNotice(std::function<int()> hostPresent, QWidget* window)
    : QObject(window)
    , m_hostPresent(std::move(hostPresent))
    , m_window(window)
    , m_timer(new QTimer(this))
{
    // Single shot, because check() decides whether there is another round and how long it waits:
    // WaitMs by default first, then WatchMs.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &NoTrayNotice::check);
}

void NoTrayNotice::start(int waitMs)
{
    m_timer->start(waitMs);
}

QString NoTrayNotice::text()
{
    return tr("Tavrin Calendar is running, but this desktop has no notification area (system tray) for its "
              "date icons. The calendar lives in a panel's notification area; on GNOME, the AppIndicator "
              "extension provides one. Until there is one, start Tavrin Calendar again from the applications "
              "menu to show its calendar window.");
}

void NoTrayNotice::check()
{
    const int present = m_hostPresent();
    // An answer of -1 counts here like 1: it also ends an earlier no-host state.
    if (present != 0) {
        if (m_noHost) {
            m_noHost = false;
            emit noHostChanged(false);
        }
        return; // a host (or no way to tell): nothing more to watch
    }
    // Kept apart from m_noHost, which can fall back to false: this flag stays set, so later rounds
    // stay silent.
    if (!m_noticeGiven) {
        m_noticeGiven = true;
        const QString message = text();
        std::fprintf(stderr, "TavrinCal: %s\n", qPrintable(message));
        std::fflush(stderr);
        m_notifier = new DesktopNotifier(this);
        connect(m_notifier, &DesktopNotifier::activated, this, &NoTrayNotice::showRequested);
        DesktopNotifier::Message note;
        note.summary = tr("Tavrin Calendar has no notification area");
        note.body = message;
        note.timeoutMs = 0; // until the user has read it
        note.raiseOnActivate = m_window;
        m_notifier->notify(note);
    }
    if (!m_noHost) {
        // Set before the signal, so that a slot calling noHost() reads the new value.
        m_noHost = true;
        emit noHostChanged(true);
    }
    m_timer->start(WatchMs);
}
