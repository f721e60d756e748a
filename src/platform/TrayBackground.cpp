#include "TrayBackground.h"

#include <QGuiApplication>
#include <QHash>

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

// The panel: the tray selection's owner when it is shown; hosts that own the
// selection with a hidden window (tint2) show their panel in another window
// of the same client, which shares the owner's resource id base.
Area panelArea(xcb_connection_t* c, const xcb_screen_t* screen, xcb_window_t owner)
{
    Area area;
    if (viewableArea(c, screen->root, owner, &area))
        return area;
    const quint32 mask = xcb_get_setup(c)->resource_id_mask;
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr));
    if (!tree)
        return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = 0; i < count; ++i) {
        Area candidate;
        if ((children[i] & ~mask) == (owner & ~mask) && viewableArea(c, screen->root, children[i], &candidate)
            && candidate.width * candidate.height > area.width * area.height)
            area = candidate;
    }
    return area;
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
    xcb_connection_t* c = x11Connection();
    if (!c)
        return {};
    const xcb_setup_t* setup = xcb_get_setup(c);
    int number = 0;
    for (auto it = xcb_setup_roots_iterator(setup); it.rem; xcb_screen_next(&it), ++number) {
        const xcb_screen_t* screen = it.data;
        const xcb_atom_t selection = atom(c, "_NET_SYSTEM_TRAY_S" + QByteArray::number(number));
        if (selection == XCB_ATOM_NONE)
            continue;
        Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
        if (!owner || owner->owner == XCB_WINDOW_NONE)
            continue;
        Area area = panelArea(c, screen, owner->owner);
        // Only what lies on the screen can be read.
        const int right = qMin(area.x + area.width, int(screen->width_in_pixels));
        const int bottom = qMin(area.y + area.height, int(screen->height_in_pixels));
        area.x = qMax(0, area.x);
        area.y = qMax(0, area.y);
        if (area.window == XCB_WINDOW_NONE || right - area.x < 4 || bottom - area.y < 4)
            continue;
        // Read from the root window: what is shown there, whatever the
        // panel's own visual.
        Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, qint16(area.x), qint16(area.y),
                          quint16(right - area.x), quint16(bottom - area.y), ~0u),
            nullptr));
        if (!image || image->depth < 24)
            continue;
        const int pixels = (right - area.x) * (bottom - area.y);
        if (xcb_get_image_data_length(image.get()) < pixels * 4)
            continue;
        return dominantColour(xcb_get_image_data(image.get()), pixels);
    }
    return {};
}

} // namespace TrayBackground
