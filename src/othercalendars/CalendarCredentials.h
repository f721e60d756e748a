#pragma once

#include "othercalendars/NetworkAccess.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

// Passwords for the calendar servers, in the desktop's secret store (Secret
// Service, through the network plugin); never in the settings file or a log.
// Kept per server and user: the key is scheme://user@host:port. Without a secret
// store, passwords stored are kept in memory for this run only and
// secretStoreAvailable() turns false (known after the first store access).
class CalendarCredentials : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* Service = "TavrinCal";

    explicit CalendarCredentials(QObject* parent = nullptr);

    // The key a calendar address files its password under; the user comes
    // from the address (https://user@host/...) or `user`.
    static QString keyFor(const QUrl& url, const QString& user = {});

    // Asynchronous; `done` runs on this object's thread with the stored
    // credentials (empty when none or no store), the user name taken from the key.
    void read(const QUrl& url, const QString& user, std::function<void(Credentials)> done);
    // Stores (or, with an empty password, removes); `done(ok)` is false when
    // only this run keeps it.
    void store(const QUrl& url, const Credentials& credentials, std::function<void(bool)> done = {});
    void remove(const QUrl& url, const QString& user);

    // Asks the store whether it is there (reading a key that is never
    // written); secretStoreAvailabilityChanged() follows when it is not.
    // `done(available)` runs when known.
    void checkSecretStore(std::function<void(bool)> done = {});

    // False once the secret store was found missing or refused; the dialog
    // says "passwords are kept until the program ends" then.
    bool secretStoreAvailable() const { return m_available; }
    // The store's own words for the last failure ("" when none).
    QString lastError() const { return m_lastError; }

signals:
    void secretStoreAvailabilityChanged(bool available);

private:
    void setAvailable(bool available);

    bool m_available = true;
    QString m_lastError;
    QHash<QString, QString> m_session; // key -> password, for this run
};
