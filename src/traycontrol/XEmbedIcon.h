#pragma once

#include <QAbstractNativeEventFilter>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

// One icon in an XEmbed system tray: a small window of our own that asks the
// owner of the screen's tray selection to dock it (freedesktop System Tray
// protocol). It draws its picture scaled to the size the tray gives it, over
// the tray's own background (or translucent where the tray asks for an ARGB
// visual), shows its tip, and reports its own button events.
// - Dock fails when no tray owns the selection; the window is then not shown.
//   It is mapped only inside the tray: some trays lose the size of a window
//   that was already shown when they took it.
// - Presses carry the X server's time of the event; the second press of a
//   double click is reported once, as a press.
// - placed() follows every show, move and resize the tray makes.
class XEmbedIcon : public QWidget, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    XEmbedIcon();
    ~XEmbedIcon() override;

    void setIcon(const QIcon& icon);
    QIcon icon() const { return m_icon; }
    // Asks the tray to take the window; it shows once the tray has it.
    bool dock();
    // Where the window is on the screen now, as the X server has it.
    QRect screenGeometry() const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // Buttons 1 (left), 2 (right), 4 (middle).
    void pressed(int button, quint64 serverTime);
    void released(int button);
    void placed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void press(QMouseEvent* event);

    QIcon m_icon;
    bool m_translucent = false;
    bool m_docking = false;
    quint64 m_lastPressTime[3] = {};
};
