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
// of arrival.
class SniRegistrar : public QObject
{
    Q_OBJECT

public:
    static SniRegistrar* instance();

    void enqueue(SniItem* item);
    void remove(SniItem* item);

    // Bounds of each wait, in ms (tests may shorten them).
    int retryInterval = 250;
    int retries = 40;
    int listPollInterval = 50;
    int listPolls = 40;
    int hostPolls = 60;
    int hostReadTimeout = 3000;
    int hostQuietInterval = 400;

private:
    SniRegistrar() = default;
    void next();
    void send();
    void checkListed();
    void waitForHost();
    void done(const char* why);

    QList<QPointer<SniItem>> m_queue;
    QPointer<SniItem> m_current;
    // Answers that arrive for an item no longer being registered are dropped.
    quint64 m_step = 0;
    int m_tries = 0;
    int m_polls = 0;
    int m_hostPolls = 0;
    // The current item has been shown again under a new name this turn.
    bool m_renewed = false;
    QString m_hostlessWatcher;
    QTimer m_timer;
    QTimer m_quiet;
    QMetaObject::Connection m_readConnection;
    QMetaObject::Connection m_menuConnection;
};
