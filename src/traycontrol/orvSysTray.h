#pragma once

#include "NotifyRecord.h"
#include "OrvSysTr6.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>

class ShellWindow;
class TrayShell;

// One icon in the notification area and what the mouse does on it. A single
// click is reported only once the double-click time has passed without a
// second one, so a host can give single and double clicks their own meaning.
class orvSysTray : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString TrayTip READ TrayTip WRITE setTrayTip)
    Q_PROPERTY(bool InTray READ InTray WRITE setInTray)
    Q_PROPERTY(QIcon TrayIcon READ TrayIcon WRITE setTrayIcon)
    Q_PROPERTY(QObject* TrayMenu READ TrayMenu WRITE setTrayMenu)
    Q_PROPERTY(QRect IconGeometry READ IconGeometry)
    Q_PROPERTY(bool TrayHostPresent READ TrayHostPresent)
    Q_PROPERTY(int TrayHostOrder READ TrayHostOrder)
    Q_PROPERTY(QStringList HostKnownItems READ HostKnownItems)
    Q_PROPERTY(QString ItemId READ ItemId WRITE setItemId)
    Q_PROPERTY(QString ItemTitle READ ItemTitle WRITE setItemTitle)
    Q_PROPERTY(QString LongTip READ LongTip WRITE setLongTip)

public:
    explicit orvSysTray(QObject* parent = nullptr);
    ~orvSysTray() override;

    QString TrayTip() const { return m_TrayTip; }
    void setTrayTip(const QString& text);
    bool InTray() const { return m_InTray == -1; }
    void setInTray(bool value);
    QIcon TrayIcon() const { return m_TrayIcon; }
    void setTrayIcon(const QIcon& picture);
    // False, with the stored and displayed picture already replaced, when the
    // picture is empty: the record keeps the old handle.
    bool putTrayIcon(const QIcon& picture);
    QObject* TrayMenu() const { return m_TrayMenu; }
    void setTrayMenu(QObject* menu);

    // Where the icon is on screen (empty where the host does not tell), so a
    // host can learn the order its tray puts icons in.
    QRect IconGeometry() const;
    // Whether a tray host runs now (TrayHostChanged tells when that changes).
    static bool TrayHostPresent();
    // Where the host puts a newly added icon, when known without measuring:
    // 1 right of the others, -1 left of them, 0 unknown.
    static int TrayHostOrder();
    // The icon names (ItemId) the host remembers from earlier sessions, in
    // the order it places them, left to right; empty where it keeps none or
    // does not tell.
    static QStringList HostKnownItems();
    // The icon's own name and title, for hosts that list or sort icons by
    // them; set before the icon is added.
    QString ItemId() const { return m_itemId; }
    void setItemId(const QString& id);
    QString ItemTitle() const { return m_itemTitle; }
    void setItemTitle(const QString& title);
    // A tip of any length the host shows instead of TrayTip's cut field
    // while it is not empty (this platform's hosts show more than 63
    // characters); TrayTip and its record stay as they are.
    QString LongTip() const { return m_longTip; }
    void setLongTip(const QString& tip);

    Q_INVOKABLE void ShowAboutBox();
    Q_INVOKABLE void Refresh();

    // Container-facing lifecycle.
    Q_INVOKABLE void InitProperties();
    Q_INVOKABLE void ReadProperties(const QVariantMap& bag);
    Q_INVOKABLE QVariantMap WriteProperties() const;
    Q_INVOKABLE void Resize();
    Q_INVOKABLE void Terminate();

    // The container's run-mode flag: false inside a designer.
    bool UserMode() const { return m_userMode; }
    void setUserMode(bool userMode) { m_userMode = userMode; }

    // Size in twips; always 495 x 495 after Resize.
    QSize SizeTwips() const { return m_sizeTwips; }
    void setSizeTwips(const QSize& size) { m_sizeTwips = size; }
    // What a designer shows for the control.
    QIcon DisplayPicture() const { return m_displayPicture; }

    const NotifyRecord& Record() const { return m_NotifyRecord; }
    quintptr WindowHandle() const;
    // The click timer of Button 1, 2 or 4.
    QTimer& orvTMR(int button);

    // The mouse-move the shell's notifications arrive as, X in twips.
    void WindowMouseMove(double xTwips);
    // The single/double click decision of one button.
    void CheckClick(int button, int timerFired);

    static QIcon DefaultPicture();
    static QString DefaultTip() { return QStringLiteral("Orvane System Tray Control"); }

    // Replace the shell, the double-click time and the twips per pixel for
    // every control created afterwards (tests); empty/null restores the real one.
    static void SetShellForNewControls(TrayShell* shell);
    static void SetDoubleClickTimeSource(std::function<int()> source);
    static void SetTwipsPerPixelSource(std::function<double()> source);
    // Live controls in this process.
    static int LiveCount();

signals:
    void MouseClick(int Button);
    void MouseDblClick(int Button);
    void MouseUp(int Button);
    void MouseDown(int Button);
    void MouseMove();
    // A tray host came, went or restarted.
    void TrayHostChanged();
    // The host has placed (docked) the icon: IconGeometry may have changed.
    void IconPlaced();
    // The container's notice that a saved property changed.
    void PropertyChanged(const QString& name);

private:
    void doubleClicked(int button);
    void releaseAfterDown(int button);
    void Initialize();
    void AddIcon();
    void DeleteIcon();
    void ModifyIcon();
    void Yield();
    int doubleClickTime() const;
    double twipsPerPixel() const;
    void shellMessage(quint32 message, quint32 lParam);

    QString m_TrayTip;
    qint16 m_InTray = 0;
    QIcon m_TrayIcon;
    QIcon m_displayPicture;
    QPointer<QObject> m_TrayMenu;
    NotifyRecord m_NotifyRecord;
    std::array<QTimer, 3> m_timers;
    // The release that ends a double click, per button: it starts no click.
    std::array<bool, 3> m_releaseEndsDouble {};
    std::unique_ptr<ShellWindow> m_window;
    TrayShell* m_shell = nullptr;
    bool m_userMode = true;
    bool m_inDestructor = false;
    QSize m_sizeTwips;
    QString m_itemId;
    QString m_itemTitle;
    QString m_longTip;
};
