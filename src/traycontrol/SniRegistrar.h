#pragma once

#include "OrvSysTr6.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class SniItem;

// Registers the shown StatusNotifierItems with the watcher one at a time, in
// the order they were shown: the next only once the watcher has answered
// the one before, lists it and, where a host is registered, the host has
// taken it (read its menu, or read its picture and then gone quiet); with no
// host yet, once one has registered or a while has passed. Each
// item speaks on a connection of its own, so calls sent together reach the
// watcher in any order, and hosts place (and remember) items by their order
// of arrival. A host that came up just after an item's registration never
// reads it, yet reads the next: the missed item and all after it are then
// registered again, in order, a bounded number of times per host.
class SniRegistrar : public QObject
{
    Q_OBJECT

public:
    static SniRegistrar* instance();

    void enqueue(SniItem* item);
    void remove(SniItem* item);
    // A watcher or host came or went: its items are registered afresh.
    void hostChanged();

    // Bounds of each wait, in ms (tests may shorten them).
    int retryInterval = 250;
    int retries = 40;
    int listPollInterval = 50;
    int listPolls = 40;
    int hostPolls = 60;
    int hostReadTimeout = 3000;
    int hostQuietInterval = 400;
    int maxResends = 2;

private:
    SniRegistrar() = default;
    void next();
    void send();
    void checkListed();
    void waitForHost();
    void hostDone(const char* why);
    void done(const char* why);
    void resend();

    QList<QPointer<SniItem>> m_queue;
    QPointer<SniItem> m_current;
    // Answers that arrive for an item no longer being registered are dropped.
    quint64 m_step = 0;
    int m_tries = 0;
    int m_polls = 0;
    int m_hostPolls = 0;
    QString m_hostlessWatcher;
    QString m_currentWatcher;
    // The first item a host missed, and those that finished after it.
    QPointer<SniItem> m_missed;
    QList<QPointer<SniItem>> m_afterMissed;
    QString m_resendWatcher;
    int m_resends = 0;
    QTimer m_timer;
    QTimer m_quiet;
    QMetaObject::Connection m_readConnection;
    QMetaObject::Connection m_menuConnection;
};
