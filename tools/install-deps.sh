#!/usr/bin/env bash
# Installs the Debian packages the build (and, with --test, the test rig) needs;
# --test-only installs the test rig's alone. Only missing packages are
# installed; nothing happens when all are present.
set -euo pipefail

build_pkgs=(cmake g++ make ninja-build qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-l10n-tools
            libqt6svg6 libsndfile1-dev libpulse-dev libgl-dev pkg-config libxcb1-dev libxcb-xfixes0-dev
            ccache libical-dev libsm-dev libice-dev libwayland-dev qtkeychain-qt6-dev)
run_pkgs=(xvfb xauth tint2 x11-utils dbus pulseaudio pulseaudio-utils fonts-dejavu-core
          qt6-qpa-plugins qt6-wayland)
test_pkgs=(xdotool imagemagick faketime sox espeak-ng clang libclang-rt-14-dev
           desktop-file-utils xfce4-panel python3-icalendar python3-dateutil x11-xserver-utils openbox
           trayer mate-panel lxqt-panel libglib2.0-bin dconf-gsettings-backend
           sway waybar grim wtype xwayland radicale gnome-keyring apache2-utils curl)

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
[[ ${#missing[@]} -eq 0 ]] && exit 0

SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO="sudo"
echo "Installing: ${missing[*]}"
# Package lists fetched within the hour (by an earlier call) are kept.
[[ -n $(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -mmin -60 2>/dev/null | head -1) ]] \
    || $SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
