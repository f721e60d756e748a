#!/usr/bin/env bash
# Installs the Debian packages the build (and, with --test, the test rig) needs;
# --test-only installs the test rig's alone. Only missing packages are
# installed; nothing happens when all are present.
set -euo pipefail

build_pkgs=(cmake g++ make ninja-build qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-l10n-tools qt6-tools-dev
            libqt6svg6 libsndfile1-dev libpulse-dev libgl-dev pkg-config libxcb1-dev libxcb-xfixes0-dev
            ccache libical-dev libsm-dev libice-dev libwayland-dev qtkeychain-qt6-dev)
run_pkgs=(xvfb xauth tint2 x11-utils dbus pulseaudio pulseaudio-utils fonts-dejavu-core
          qt6-qpa-plugins qt6-wayland qt6-translations-l10n)
test_pkgs=(xdotool imagemagick faketime sox espeak-ng clang libclang-rt-14-dev
           desktop-file-utils xfce4-panel python3-icalendar python3-dateutil x11-xserver-utils openbox
           trayer mate-panel lxqt-panel libglib2.0-bin dconf-gsettings-backend
           sway waybar grim xwayland locales fonts-noto-cjk python3-pyatspi at-spi2-core
           radicale gnome-keyring apache2-utils curl)

mode=${1:-}
want=()
[[ $mode == --test-only ]] || want+=("${build_pkgs[@]}" "${run_pkgs[@]}")
[[ $mode == --test || $mode == --test-only ]] && want+=("${test_pkgs[@]}")

# sway refuses to run as root: run as root, the Wayland tests start their
# desktop (and the program on it) as this user.
WAYLAND_TEST_USER=tavrin-wayland
if [[ $mode == --test* && $(id -u) -eq 0 ]] && ! id -u "$WAYLAND_TEST_USER" >/dev/null 2>&1; then
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
        "$WAYLAND_TEST_USER"
fi

missing=()
for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO="sudo"
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    # Package lists fetched within the hour (by an earlier call) are kept.
    [[ -n $(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -mmin -60 2>/dev/null | head -1) ]] \
        || $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The locales the whole-program tests start the program under, made only when missing.
if [[ $mode == --test* ]]; then
    wanted_locales=(en_US.UTF-8 de_DE.UTF-8 fr_FR.UTF-8 es_ES.UTF-8 en_GB.UTF-8 ja_JP.UTF-8)
    have=$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')
    generate=()
    for l in "${wanted_locales[@]}"; do
        lower=$(tr '[:upper:]' '[:lower:]' <<<"${l/UTF-8/utf8}")
        grep -qx "$lower" <<<"$have" || generate+=("$l")
    done
    if [[ ${#generate[@]} -gt 0 ]]; then
        for l in "${generate[@]}"; do
            grep -q "^$l UTF-8" /etc/locale.gen 2>/dev/null || echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
        done
        $SUDO locale-gen >/dev/null
    fi
fi
