/*
 * Puts one icon in the notification area through a TrayShell and turns the shell's mouse messages
 * into signals. The setters keep m_NotifyRecord current and, while the icon is shown in user mode,
 * send the changed field at once; otherwise the next AddIcon carries it. Messages come back
 * through the hidden ShellWindow to shellMessage, then WindowMouseMove, which emits the button
 * signals and drives one click timer per button. Requests to the shell end in Yield, which runs
 * pending events, so handlers can re-enter the control before a setter returns.
 */
#include "orvSysTray.h"

#include "LibraryAbout.h"
#include "QtTrayShell.h"
#include "TrayShell.h"
#include "about/frmAbout.h"
#include "shared/ScreenMetrics.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QStyleHints>
#include <atomic>
#include <cmath>

namespace {

// Read once, in the constructor, so a change affects later controls only; the two sources below
// are consulted at each use and affect live controls too.
TrayShell* g_shellOverride = nullptr;
std::function<int()> g_doubleClickTime;
std::function<double()> g_twipsPerPixel;
std::atomic<int> g_liveControls{0};

constexpr int kTimerButtons[3] = {1, 2, 4};
// Holds only until the constructor calls Initialize, which sets the double-click time instead.
constexpr int kDesignedTimerInterval = 500;
constexpr int kControlTwips = 495;

// Maps the button numbers 1, 2 and 4 to array indexes 0, 1 and 2; -1 tells the caller that the
// number is no button.
int timerSlot(int button)
{
    switch (button) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    default: return -1;
    }
}

} // namespace

orvSysTray::orvSysTray(QObject* parent)
    : QObject(parent)
    , m_window(std::make_unique<ShellWindow>(
          [this](quint32 message, quint32 lParam) { shellMessage(message, lParam); }))
    , m_shell(g_shellOverride ? g_shellOverride : QtTrayShell::instance())
{
    ++g_liveControls;
    for (int slot = 0; slot < 3; ++slot) {
        QTimer& timer = m_timers[slot];
        timer.setInterval(kDesignedTimerInterval);
        const int button = kTimerButtons[slot];
        connect(&timer, &QTimer::timeout, this, [this, button] {
            // The 1 marks a timeout, which makes CheckClick emit MouseClick. The timer is not made
            // single-shot here, so without the stop that follows it would fire again after another
            // interval.
            CheckClick(button, 1);
            orvTMR(button).stop();
        });
    }
    m_sizeTwips = QSize(kControlTwips, kControlTwips);
    Initialize();
}

orvSysTray::~orvSysTray()
{
    // Events queued for a control being destroyed must not run here.
    m_inDestructor = true;
    // Must come while the window and its handle still exist, since removing the icon sends the
    // shell a last request.
    Terminate();
    m_shell->WindowDestroyed(m_window->handle());
    --g_liveControls;
}

int orvSysTray::LiveCount() { return g_liveControls; }

void orvSysTray::SetShellForNewControls(TrayShell* shell) { g_shellOverride = shell; }
void orvSysTray::SetDoubleClickTimeSource(std::function<int()> source) { g_doubleClickTime = std::move(source); }
void orvSysTray::SetTwipsPerPixelSource(std::function<double()> source) { g_twipsPerPixel = std::move(source); }

QIcon orvSysTray::DefaultPicture()
{
    InitAboutResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/about/control16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/about/control32.png"), QSize(32, 32));
    return icon;
}

quintptr orvSysTray::WindowHandle() const { return m_window->handle(); }

// Expects 1, 2 or 4. Where asserts are compiled out, another number gets the left button's timer,
// so CheckClick tests the number first.
QTimer& orvSysTray::orvTMR(int button)
{
    const int slot = timerSlot(button);
    Q_ASSERT(slot >= 0);
    return m_timers[slot < 0 ? 0 : slot];
}

int orvSysTray::doubleClickTime() const
{
    if (g_doubleClickTime)
        return g_doubleClickTime();
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

double orvSysTray::twipsPerPixel() const
{
    return g_twipsPerPixel ? g_twipsPerPixel() : ScreenMetrics::twipsPerPixelX();
}

void orvSysTray::Initialize()
{
    const int t = doubleClickTime();
    for (QTimer& timer : m_timers)
        timer.setInterval(t);
}

void orvSysTray::Yield()
{
    if (!m_inDestructor)
        QCoreApplication::processEvents();
}

// The record's field is filled even when nothing is sent. NIF_TIP alone tells the shell that only
// the tip has changed.
void orvSysTray::setTrayTip(const QString& text)
{
    m_TrayTip = text;
    m_NotifyRecord.szTip = BuildTipField(text);
    if (m_InTray == -1 && m_userMode) {
        m_NotifyRecord.uFlags = NIF_TIP;
        ModifyIcon();
    }
    emit PropertyChanged(QStringLiteral("TrayTip"));
}

void orvSysTray::setInTray(bool value)
{
    if (value && m_userMode)
        AddIcon();
    if (!value)
        DeleteIcon();
    // Stored only now: code running in the yield above still reads the old value.
    m_InTray = value ? -1 : 0;
    emit PropertyChanged(QStringLiteral("InTray"));
}

// A null picture still replaces m_TrayIcon and m_displayPicture, but the record keeps the previous
// icon, the shell is not told and no PropertyChanged is emitted.
bool orvSysTray::putTrayIcon(const QIcon& picture)
{
    m_TrayIcon = picture;
    m_displayPicture = picture;
    if (picture.isNull())
        return false; // no picture object: its handle cannot be read
    m_NotifyRecord.hIcon = picture.cacheKey();
    m_NotifyRecord.icon = picture;
    if (m_InTray == -1 && m_userMode) {
        m_NotifyRecord.uFlags = NIF_ICON;
        ModifyIcon();
    }
    emit PropertyChanged(QStringLiteral("TrayIcon"));
    return true;
}

void orvSysTray::setTrayIcon(const QIcon& picture)
{
    putTrayIcon(picture);
}

// An object that is not a QMenu is kept in m_TrayMenu, while the shell gets null. The 1 is the uID
// that AddIcon gives the icon.
void orvSysTray::setTrayMenu(QObject* menu)
{
    m_TrayMenu = menu;
    m_shell->SetIconMenu(m_window->handle(), 1, qobject_cast<QMenu*>(menu));
}

QRect orvSysTray::IconGeometry() const
{
    return m_shell->IconGeometry(m_window->handle(), 1);
}

bool orvSysTray::TrayHostPresent()
{
    return QtTrayShell::HostPresent();
}

int orvSysTray::TrayHostOrder()
{
    return QtTrayShell::HostOrder();
}

QStringList orvSysTray::HostKnownItems()
{
    return QtTrayShell::HostKnownItems();
}

void orvSysTray::setItemId(const QString& id)
{
    m_itemId = id;
    m_shell->SetIconName(m_window->handle(), 1, m_itemId, m_itemTitle);
}

void orvSysTray::setItemTitle(const QString& title)
{
    m_itemTitle = title;
    m_shell->SetIconName(m_window->handle(), 1, m_itemId, m_itemTitle);
}

void orvSysTray::setLongTip(const QString& tip)
{
    m_longTip = tip;
    m_shell->SetIconLongTip(m_window->handle(), 1, tip);
}

// Sends the whole record, whatever was changed before. The callback message set here is the one
// shellMessage accepts as mouse news.
void orvSysTray::AddIcon()
{
    m_NotifyRecord.hWnd = m_window->handle();
    m_NotifyRecord.uCallbackMessage = WM_MOUSEMOVE;
    m_NotifyRecord.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_NotifyRecord.uID = 1;
    m_NotifyRecord.cbSize = kNotifyRecordSize;
    m_shell->NotifyIcon(NIM_ADD, m_NotifyRecord);
    Yield();
}

void orvSysTray::DeleteIcon()
{
    m_NotifyRecord.cbSize = kNotifyRecordSize;
    m_shell->NotifyIcon(NIM_DELETE, m_NotifyRecord);
    Yield();
}

// Callers choose uFlags first. When the shell refuses the change, the icon is added anew with all
// its fields.
void orvSysTray::ModifyIcon()
{
    m_NotifyRecord.cbSize = kNotifyRecordSize;
    if (!m_shell->NotifyIcon(NIM_MODIFY, m_NotifyRecord))
        AddIcon();
    Yield();
}

void orvSysTray::Refresh()
{
    ModifyIcon();
}

void orvSysTray::ShowAboutBox()
{
    // A fresh window each time, released when it closes.
    ShowAboutWindow(LibraryAboutProduct(), DefaultPicture(), 1, QString());
}

void orvSysTray::InitProperties()
{
    setTrayIcon(DefaultPicture());
    setTrayTip(DefaultTip());
    setInTray(false);
}

namespace {

// Ignores case in the name. If keys differ only by case, the first in map order wins: "INTRAY"
// comes before "InTray". A missing name gives an invalid QVariant, which ReadProperties replaces
// with a default.
QVariant bagValue(const QVariantMap& bag, const QString& name)
{
    for (auto it = bag.cbegin(); it != bag.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

// A string is taken as a file name; an unsupported type gives a null icon, which putTrayIcon does
// not pass to the shell.
QIcon pictureFrom(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QIcon)
        return value.value<QIcon>();
    if (value.metaType().id() == QMetaType::QPixmap)
        return QIcon(value.value<QPixmap>());
    if (value.metaType().id() == QMetaType::QImage)
        return QIcon(QPixmap::fromImage(value.value<QImage>()));
    if (value.metaType().id() == QMetaType::QString)
        return QIcon(value.toString());
    return {};
}

} // namespace

void orvSysTray::ReadProperties(const QVariantMap& bag)
{
    // InTray is applied first, so in user mode a true value adds the icon with the record as it
    // stands, and the picture and tip follow as modifications.
    const QVariant inTray = bagValue(bag, QStringLiteral("InTray"));
    setInTray(inTray.isValid() ? inTray.toBool() : false);
    const QVariant icon = bagValue(bag, QStringLiteral("TrayIcon"));
    setTrayIcon(icon.isValid() ? pictureFrom(icon) : DefaultPicture());
    const QVariant tip = bagValue(bag, QStringLiteral("TrayTip"));
    setTrayTip(tip.isValid() ? tip.toString() : DefaultTip());
}

QVariantMap orvSysTray::WriteProperties() const
{
    QVariantMap bag;
    bag.insert(QStringLiteral("InTray"), InTray());
    bag.insert(QStringLiteral("TrayIcon"), QVariant::fromValue(m_TrayIcon));
    bag.insert(QStringLiteral("TrayTip"), m_TrayTip);
    return bag;
}

void orvSysTray::Resize()
{
    // The size is fixed: 495 twips are 33 pixels at 15 twips per pixel.
    m_sizeTwips = QSize(kControlTwips, kControlTwips);
}

void orvSysTray::Terminate()
{
    if (m_InTray == -1)
        setInTray(false);
}

void orvSysTray::shellMessage(quint32 message, quint32 lParam)
{
    if (message == WM_TRAYHOSTCHANGED) {
        emit TrayHostChanged();
        return;
    }
    if (message == WM_ICONPLACED) {
        emit IconPlaced();
        return;
    }
    if (message != WM_MOUSEMOVE)
        return;
    // The shell puts its mouse message where the window reads the X position.
    WindowMouseMove(double(lParam & 0xFFFF) * twipsPerPixel());
}

// Undoes the scaling done by shellMessage to recover the message number: 514 at 15 twips per pixel
// arrives as 7710 and divides back to 514.
void orvSysTray::WindowMouseMove(double xTwips)
{
    const int t = doubleClickTime();
    for (int button : kTimerButtons) {
        QTimer& timer = orvTMR(button);
        // Setting the interval of a running QTimer restarts it, which would put off a click
        // already waiting.
        if (!timer.isActive())
            timer.setInterval(t);
    }
    // Round half to even, as the default floating-point rounding does.
    const long m = std::lrint(xTwips / twipsPerPixel());
    switch (m) {
    case WM_MOUSEMOVE: emit MouseMove(); break;
    // A plain press clears the mark left by a double click, so its own release counts towards a
    // click again.
    case WM_LBUTTONDOWN: m_releaseEndsDouble[0] = false; emit MouseDown(1); break;
    case WM_LBUTTONUP: emit MouseUp(1); releaseAfterDown(1); break;
    case WM_LBUTTONDBLCLK: doubleClicked(1); break;
    case WM_RBUTTONDOWN: m_releaseEndsDouble[1] = false; emit MouseDown(2); break;
    case WM_RBUTTONUP: emit MouseUp(2); releaseAfterDown(2); break;
    case WM_RBUTTONDBLCLK: doubleClicked(2); break;
    case WM_MBUTTONDOWN: m_releaseEndsDouble[2] = false; emit MouseDown(4); break;
    case WM_MBUTTONUP: emit MouseUp(4); releaseAfterDown(4); break;
    case WM_MBUTTONDBLCLK: doubleClicked(4); break;
    default: break;
    }
}

// Press, release, double click, release thus gives two MouseUp, one MouseDblClick and no
// MouseClick.
void orvSysTray::doubleClicked(int button)
{
    // The double click is decided: the first click's timer must not report
    // it, nor the closing release start another, however long the handler
    // takes before it runs a modal loop.
    if (const int slot = timerSlot(button); slot >= 0) {
        m_timers[size_t(slot)].stop();
        m_releaseEndsDouble[size_t(slot)] = true;
    }
    emit MouseDblClick(button);
}

void orvSysTray::releaseAfterDown(int button)
{
    if (const int slot = timerSlot(button); slot >= 0 && m_releaseEndsDouble[size_t(slot)]) {
        m_releaseEndsDouble[size_t(slot)] = false;
        return;
    }
    CheckClick(button, 0);
}

// Takes 0 for a release and 1 for a timeout. A release starts the timer, and MouseClick follows
// only when it runs out. With a 500 ms interval, a lone release at 0 is reported at 500; a second
// one at 300 stops the timer and neither is reported.
void orvSysTray::CheckClick(int button, int timerFired)
{
    if (timerSlot(button) < 0)
        return;
    QTimer& timer = orvTMR(button);
    if (timerFired == 0 && !timer.isActive())
        timer.start();
    else if (timerFired == 0 && timer.isActive())
        timer.stop();
    else if (timerFired == 1)
        emit MouseClick(button);
}
