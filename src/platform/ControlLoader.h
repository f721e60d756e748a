#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QLibrary;

// A control created by the component mechanism. Owns the control object and
// keeps its library loaded for as long as the control lives. Destroying it
// lets the control terminate (its tray icon goes) and deletes it.
class LoadedControl
{
public:
    LoadedControl() = default;
    LoadedControl(QObject* object, std::shared_ptr<QLibrary> library);
    ~LoadedControl();
    LoadedControl(LoadedControl&& other) noexcept;
    LoadedControl& operator=(LoadedControl&& other) noexcept;
    LoadedControl(const LoadedControl&) = delete;
    LoadedControl& operator=(const LoadedControl&) = delete;

    QObject* object() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    QString libraryPath() const;
    void reset();

private:
    QObject* m_object = nullptr;
    std::shared_ptr<QLibrary> m_library;
};

// Creates controls by programmatic identifier: the library the per-user
// component registry names, when the entry is of this program's library
// version; otherwise the library beside the program, then the one in the
// installed library folder (a library found that way registers itself on
// first use); failing those, a registered library of the same major version.
class ControlLoader
{
public:
    ControlLoader();

    // Folders searched, in order, when the registry knows nothing usable.
    QStringList FallbackFolders;
    // Registry file (default: the per-user component registry).
    QString RegistryPath;
    // Whether a library found in FallbackFolders is asked to register itself
    // (only when RegistryPath is the per-user registry).
    bool RegisterFoundLibrary = true;

    // Creates one control and hands it its saved properties. Empty on failure,
    // with the reason in LastError.
    LoadedControl Create(const QString& progId, const QVariantMap& propertyBag = {});
    QString LastError;

    // The library file the next Create would load for progId ("" if none).
    // registered: whether the registry named it.
    QString LibraryFor(const QString& progId, QString* clsidText = nullptr, bool* registered = nullptr) const;
};
