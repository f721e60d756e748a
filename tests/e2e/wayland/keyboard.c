// A keyboard for the Wayland test desktop: one virtual keyboard device of the
// compositor's seat for the whole run, so clients get keys as from a real
// keyboard. (A device made anew for each key, as wtype makes one, has sway
// hand the focus over again, and the first key after that is lost.)
//
//   keyboard
//
// Reads commands on standard input, one a line, and answers each with "ok"
// once the compositor has handled it:
//   key NAME   (pressed and released; NAME: Return, x)
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

static struct wl_seat* seat;
static struct zwp_virtual_keyboard_manager_v1* manager;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static uint32_t now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint32_t)(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

// The keys the tests type, by their Linux input codes (KEY_ENTER, KEY_X);
// XKB numbers them 8 higher.
static const struct {
    const char* name;
    uint32_t code;
} keys[] = {{"Return", 28}, {"x", 45}};

static const char keymap[] =
    "xkb_keymap {\n"
    "  xkb_keycodes \"e2e\" { minimum = 8; maximum = 255; <RTRN> = 36; <AB02> = 53; };\n"
    "  xkb_types \"e2e\" { include \"complete\" };\n"
    "  xkb_compat \"e2e\" { include \"complete\" };\n"
    "  xkb_symbols \"e2e\" { key <RTRN> { [ Return ] }; key <AB02> { [ x, X ] }; };\n"
    "};\n";

int main(void)
{
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "keyboard: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!seat || !manager) {
        fprintf(stderr, "keyboard: the compositor offers no virtual keyboard\n");
        return 1;
    }
    struct zwp_virtual_keyboard_v1* keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
    // The compositor maps the keymap from a file; its size counts the end.
    const int fd = memfd_create("e2e-keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, keymap, sizeof keymap) != (ssize_t)sizeof keymap) {
        fprintf(stderr, "keyboard: cannot write the keymap\n");
        return 1;
    }
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, sizeof keymap);
    close(fd);
    if (wl_display_roundtrip(display) < 0) {
        fprintf(stderr, "keyboard: the compositor refused the keyboard\n");
        return 1;
    }
    printf("ready\n");
    fflush(stdout);

    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        char name[32];
        uint32_t code = 0;
        if (sscanf(line, "key %31s", name) == 1) {
            for (size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
                if (strcmp(keys[i].name, name) == 0)
                    code = keys[i].code;
            }
        }
        if (!code) {
            fprintf(stderr, "keyboard: unknown command: %s", line);
            continue;
        }
        zwp_virtual_keyboard_v1_key(keyboard, now_ms(), code, WL_KEYBOARD_KEY_STATE_PRESSED);
        if (wl_display_roundtrip(display) < 0)
            return 1;
        zwp_virtual_keyboard_v1_key(keyboard, now_ms(), code, WL_KEYBOARD_KEY_STATE_RELEASED);
        if (wl_display_roundtrip(display) < 0)
            return 1;
        printf("ok\n");
        fflush(stdout);
    }
    zwp_virtual_keyboard_v1_destroy(keyboard);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
