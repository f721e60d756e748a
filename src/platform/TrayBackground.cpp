#include "TrayBackground.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QList>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

struct FreeDeleter
{
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const QByteArray& name)
{
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, quint16(name.size()), name.constData()), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

struct Area
{
    xcb_window_t window = XCB_WINDOW_NONE;
    int x = 0, y = 0, width = 0, height = 0;
};

// Where a mapped window lies on the root window.
bool viewableArea(xcb_connection_t* c, xcb_window_t root, xcb_window_t w, Area* out)
{
    Reply<xcb_get_window_attributes_reply_t> attrs(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr));
    if (!attrs || attrs->map_state != XCB_MAP_STATE_VIEWABLE)
        return false;
    Reply<xcb_get_geometry_reply_t> geo(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
    Reply<xcb_translate_coordinates_reply_t> pos(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root, 0, 0), nullptr));
    if (!geo || !pos || geo->width < 4 || geo->height < 4)
        return false;
    *out = {w, pos->dst_x, pos->dst_y, geo->width, geo->height};
    return true;
}

// Window managers put each client window in a frame of their own, some with
// a wrapper between the two, and hosts may show their tray in a window that
// another process embeds in the panel: panels are looked for this deep.
constexpr int kPanelDepth = 8;

// The largest shown window for which isPanel holds, among the descendants of
// parent: top-level windows, inside the frames around them, or embedded.
template <typename IsPanel>
void largestShown(xcb_connection_t* c, xcb_window_t root, xcb_window_t parent, int depth, IsPanel isPanel,
                  Area* best)
{
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr));
    if (!tree)
        return;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    // Asked all at once: one round trip for the lot.
    QList<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(count);
    for (int i = 0; i < count; ++i)
        cookies.append(xcb_get_window_attributes(c, children[i]));
    QList<xcb_window_t> shown;
    for (int i = 0; i < count; ++i) {
        Reply<xcb_get_window_attributes_reply_t> attrs(xcb_get_window_attributes_reply(c, cookies[i], nullptr));
        // Nothing inside a hidden window is shown either.
        if (attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE)
            shown.append(children[i]);
    }
    for (const xcb_window_t w : std::as_const(shown)) {
        Area candidate;
        if (isPanel(w)) {
            if (viewableArea(c, root, w, &candidate) && candidate.width * candidate.height > best->width * best->height)
                *best = candidate;
        } else if (depth > 1) {
            largestShown(c, root, w, depth - 1, isPanel, best);
        }
    }
}

// The panel: the tray selection's owner when it is shown; hosts that own the
// selection with a hidden window (tint2) show their panel in another window
// of the same client, which shares the owner's resource id base, top-level
// or framed by the window manager.
Area ownerPanelArea(xcb_connection_t* c, xcb_window_t root, xcb_window_t owner)
{
    Area area;
    if (viewableArea(c, root, owner, &area))
        return area;
    const quint32 mask = xcb_get_setup(c)->resource_id_mask;
    largestShown(c, root, root, kPanelDepth,
                 [&](xcb_window_t w) { return (w & ~mask) == (owner & ~mask); }, &area);
    return area;
}

QList<quint32> cardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    QList<quint32> values;
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 32), nullptr));
    if (r && r->format == 32) {
        const auto* data = static_cast<const quint32*>(xcb_get_property_value(r.get()));
        values = QList<quint32>(data, data + xcb_get_property_value_length(r.get()) / 4);
    }
    return values;
}

// Hosts of StatusNotifierItems own no tray selection: their panel is a dock
// window, best the one of the process that hosts the items.
Area dockPanelArea(xcb_connection_t* c, xcb_window_t root, qint64 pid)
{
    const xcb_atom_t type = atom(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t dock = atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    if (type == XCB_ATOM_NONE || dock == XCB_ATOM_NONE)
        return {};
    const auto isDock = [&](xcb_window_t w) { return cardinals(c, w, type, XCB_ATOM_ATOM).contains(dock); };
    Area area;
    if (pid > 0 && pidAtom != XCB_ATOM_NONE) {
        largestShown(c, root, root, kPanelDepth, [&](xcb_window_t w) {
            return isDock(w) && cardinals(c, w, pidAtom, XCB_ATOM_CARDINAL).value(0) == quint32(pid);
        }, &area);
    }
    if (area.window == XCB_WINDOW_NONE)
        largestShown(c, root, root, kPanelDepth, isDock, &area);
    return area;
}

// The dominant colour of what the screen shows of the area.
QColor areaColour(xcb_connection_t* c, const xcb_screen_t* screen, Area area)
{
    // Only what lies on the screen can be read.
    const int right = qMin(area.x + area.width, int(screen->width_in_pixels));
    const int bottom = qMin(area.y + area.height, int(screen->height_in_pixels));
    area.x = qMax(0, area.x);
    area.y = qMax(0, area.y);
    if (area.window == XCB_WINDOW_NONE || right - area.x < 4 || bottom - area.y < 4)
        return {};
    // Read from the root window: what is shown there, whatever the
    // panel's own visual.
    Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, qint16(area.x), qint16(area.y),
                      quint16(right - area.x), quint16(bottom - area.y), ~0u),
        nullptr));
    if (!image || image->depth < 24)
        return {};
    const int pixels = (right - area.x) * (bottom - area.y);
    if (xcb_get_image_data_length(image.get()) < pixels * 4)
        return {};
    return TrayBackground::dominantColour(xcb_get_image_data(image.get()), pixels);
}

const xcb_screen_t* screenOf(xcb_connection_t* c, xcb_window_t w)
{
    Reply<xcb_get_geometry_reply_t> geo(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
    if (!geo)
        return nullptr;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
        if (it.data->root == geo->root)
            return it.data;
    }
    return nullptr;
}

// The process that hosts StatusNotifierItems, 0 when none or unknown.
qint64 statusNotifierHostPid()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return 0;
    const QDBusReply<uint> pid = bus.interface()->servicePid(QStringLiteral("org.kde.StatusNotifierWatcher"));
    return pid.isValid() ? qint64(pid.value()) : 0;
}

// The name a process was started by, "" when unknown.
QString programName(qint64 pid)
{
    if (pid <= 0)
        return {};
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return {};
    const QByteArray args = cmdline.read(4096);
    const QByteArray first = args.left(args.indexOf('\0'));
    return QString::fromLocal8Bit(first.mid(first.lastIndexOf('/') + 1));
}

} // namespace

namespace TrayBackground {

QColor dominantColour(const uchar* pixels, int count)
{
    if (count <= 0)
        return {};
    struct Bucket
    {
        int n = 0;
        qint64 r = 0, g = 0, b = 0;
    };
    QHash<int, Bucket> buckets;
    for (int i = 0; i < count; ++i) {
        const uchar* p = pixels + 4 * i;
        Bucket& bucket = buckets[(p[2] >> 4) << 8 | (p[1] >> 4) << 4 | (p[0] >> 4)];
        ++bucket.n;
        bucket.r += p[2];
        bucket.g += p[1];
        bucket.b += p[0];
    }
    const Bucket* best = nullptr;
    for (const Bucket& bucket : std::as_const(buckets)) {
        if (!best || bucket.n > best->n)
            best = &bucket;
    }
    return QColor(int(best->r / best->n), int(best->g / best->n), int(best->b / best->n));
}

int contrastingIconSet(const QColor& panel)
{
    // Rec. 709 luma: a panel darker than mid grey gets the white glyphs.
    const double luma = 0.2126 * panel.redF() + 0.7152 * panel.greenF() + 0.0722 * panel.blueF();
    return luma < 0.5 ? 1 : 0;
}

QColor panelColour()
{
    const qint64 hostPid = statusNotifierHostPid();
    xcb_connection_t* c = x11Connection();
    if (!c)
        return hostPanelColour(programName(hostPid));
    const xcb_setup_t* setup = xcb_get_setup(c);
    int number = 0;
    for (auto it = xcb_setup_roots_iterator(setup); it.rem; xcb_screen_next(&it), ++number) {
        const xcb_atom_t selection = atom(c, "_NET_SYSTEM_TRAY_S" + QByteArray::number(number));
        if (selection == XCB_ATOM_NONE)
            continue;
        Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
        if (!owner || owner->owner == XCB_WINDOW_NONE)
            continue;
        const QColor colour = trayOwnerPanelColour(owner->owner);
        if (colour.isValid())
            return colour;
    }
    // No tray selection (StatusNotifierItem hosts such as LXQt's), or a tray
    // that hides while it holds no icon (Xfce's): the panel's dock window.
    const QColor dock = dockPanelColour(hostPid);
    return dock.isValid() ? dock : hostPanelColour(programName(hostPid));
}

QColor hostPanelColour(const QString& hostProgram)
{
    // GNOME Shell draws its top bar in no window of its own, dark in its
    // theme's light style as in its dark one.
    if (hostProgram == QLatin1String("gnome-shell"))
        return QColor(0, 0, 0);
    return {};
}

QColor trayOwnerPanelColour(quint32 owner)
{
    xcb_connection_t* c = x11Connection();
    const xcb_screen_t* screen = c ? screenOf(c, owner) : nullptr;
    return screen ? areaColour(c, screen, ownerPanelArea(c, screen->root, owner)) : QColor();
}

QColor dockPanelColour(qint64 pid)
{
    xcb_connection_t* c = x11Connection();
    if (!c)
        return {};
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
        const QColor colour = areaColour(c, it.data, dockPanelArea(c, it.data->root, pid));
        if (colour.isValid())
            return colour;
    }
    return {};
}

} // namespace TrayBackground
