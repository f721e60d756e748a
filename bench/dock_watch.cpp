// Waits until COUNT windows of a class are docked in the tray host (windows
// of that WM_CLASS instance or class that are no longer top-level windows,
// the tray host having taken them in), and prints the wall clock then, in
// nanoseconds. Driven by the X server's events, so waiting takes no
// processor time from the program being measured.
//
//   bench_dock_watch CLASS COUNT SECONDS
//
// Prints "watching" once it listens (start the program after that line),
// then the time; exits 1 when SECONDS pass first.
#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool hasClass(xcb_connection_t* c, xcb_window_t w, const std::string& wanted)
{
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
    if (!r)
        return false;
    const char* v = static_cast<const char*>(xcb_get_property_value(r));
    const int len = xcb_get_property_value_length(r);
    bool found = false;
    // Instance and class, each ending in a zero byte.
    for (int at = 0; at < len && !found;) {
        const std::string part(v + at, strnlen(v + at, std::size_t(len - at)));
        found = part == wanted;
        at += int(part.size()) + 1;
    }
    free(r);
    return found;
}

std::vector<xcb_window_t> children(xcb_connection_t* c, xcb_window_t w)
{
    std::vector<xcb_window_t> out;
    xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!r)
        return out;
    const xcb_window_t* ch = xcb_query_tree_children(r);
    out.assign(ch, ch + xcb_query_tree_children_length(r));
    free(r);
    return out;
}

int countBelow(xcb_connection_t* c, xcb_window_t w, const std::string& wanted)
{
    int n = 0;
    for (xcb_window_t child : children(c, w))
        n += (hasClass(c, child, wanted) ? 1 : 0) + countBelow(c, child, wanted);
    return n;
}

int docked(xcb_connection_t* c, xcb_window_t root, const std::string& wanted)
{
    int n = 0;
    for (xcb_window_t top : children(c, root))
        n += countBelow(c, top, wanted);
    return n;
}

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s CLASS COUNT SECONDS\n", argv[0]);
        return 2;
    }
    const std::string wanted = argv[1];
    const int count = std::atoi(argv[2]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[3]));

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // A window the tray host takes in leaves the root: ReparentNotify.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    std::printf("watching\n");
    std::fflush(stdout);

    bool again = true;
    while (true) {
        if (again && docked(c, root, wanted) >= count) {
            std::printf("%lld\n", nowNs());
            return 0;
        }
        again = false;
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            if ((e->response_type & 0x7f) == XCB_REPARENT_NOTIFY)
                again = true;
            free(e);
        }
        if (again)
            continue;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return 1;
        pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&p, 1, int(left.count()));
        if (xcb_connection_has_error(c))
            return 2;
    }
}
