#pragma once

#include "ControlLoader.h"

#include <QIcon>
#include <QObject>
#include <QVariantMap>
#include <vector>

class QMenu;

// The main window's control array of tray icon controls: created by ProgID
// through the component mechanism, spoken to only by property and signal
// names, their mouse events forwarded with the instance's index.
class TrayControlArray : public QObject
{
    Q_OBJECT

public:
    explicit TrayControlArray(QObject* parent = nullptr);
    ~TrayControlArray() override;

    // Creates count controls, each given the same saved properties. False
    // (with the reason in LastError) when a control cannot be created; the
    // ones created before stay.
    bool Create(int count, const QVariantMap& propertyBag, ControlLoader loader = ControlLoader());
    QString LastError;

    int size() const { return int(m_controls.size()); }
    // The control object of one index (null when out of range).
    QObject* at(int index) const;

    void setTrayIcon(int index, const QIcon& picture);
    void setInTray(int index, bool value);
    bool InTray(int index) const;
    // The host's tray menu, handed to every control.
    void setTrayMenu(QMenu* menu);
    // Switches every control off (the unload handler) and destroys them.
    void Clear();

signals:
    void MouseClick(int Index, int Button);
    void MouseDblClick(int Index, int Button);

private:
    std::vector<LoadedControl> m_controls;
};
