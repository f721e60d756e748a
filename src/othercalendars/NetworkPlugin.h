/*
 * Declares the object that carries the NetworkAccess interface across the plugin border.
 * Q_INTERFACES is what lets the loader's qobject_cast find the interface, and the IID in the
 * metadata must be the one the interface is declared with.
 */
#pragma once

#include "NetworkAccess.h"

#include <QObject>

// The network plugin's root object: the program finds it with QPluginLoader.
class NetworkPlugin : public QObject, public NetworkAccess
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TavrinNetworkAccess_iid)
    Q_INTERFACES(NetworkAccess)
public:
    NetworkSession* createSession(QObject* parent) override;
    void readSecret(const QString& service, const QString& key, QObject* context,
                    std::function<void(const SecretResult&)> done) override;
    void writeSecret(const QString& service, const QString& key, const QString& text, QObject* context,
                     std::function<void(const SecretResult&)> done) override;
    void deleteSecret(const QString& service, const QString& key) override;
    bool watchReachability(QObject* context, std::function<void(bool online)> changed, bool* onlineNow) override;
};
