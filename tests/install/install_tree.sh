# cmake --install puts every file where a Linux desktop looks for it, and the
# installed program finds its library wherever the tree is installed.
source "$(dirname "$0")/lib.sh"
install_into_prefix
cd "$PREFIX" || fail "no prefix"

[[ -x bin/TavrinCal ]] || fail "bin/TavrinCal missing"
[[ "$(ls bin)" == "TavrinCal" ]] || fail "bin holds more than the program: $(ls bin)"
[[ -f "$LIBDIR/libOrvSysTr6.so" ]] || fail "$LIBDIR/libOrvSysTr6.so missing"
plugin="$LIBDIR/tavrincal/libTavrinSound.so"
[[ -f "$plugin" ]] || fail "$plugin (the sound plugin) missing"
# The audio libraries come with the plugin only, at the first sound.
! readelf -d bin/TavrinCal | grep -E 'NEEDED.*(Multimedia|sndfile|pulse)' || fail "the program links the audio libraries"
network_plugin="$LIBDIR/tavrincal/libTavrinNetwork.so"
[[ -f "$network_plugin" ]] || fail "$network_plugin (the network plugin) missing"
# Nor does a start load the network and secret store libraries.
! ldd bin/TavrinCal | grep -E '(Network|keychain|krb5|proxy)' || fail "the program links the network libraries"

# The program loads the library from the library folder beside its own bin
# folder, and nothing installed points back into the build tree.
runpath=$(readelf -d bin/TavrinCal | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
[[ "$runpath" == "\$ORIGIN/../$LIBDIR" ]] || fail "RUNPATH of TavrinCal is '$runpath'"
for f in bin/TavrinCal "$LIBDIR/libOrvSysTr6.so" "$plugin" "$network_plugin"; do
    ! readelf -d "$f" | grep -E 'R(UN)?PATH' | grep -F "$BUILD_DIR" >/dev/null || fail "$f points into the build tree"
    ! ldd "$f" | grep "not found" >/dev/null || { ldd "$f"; fail "$f misses a library"; }
done
readelf --dyn-syms -W "$LIBDIR/libOrvSysTr6.so" | grep ' DllRegisterServer$' >/dev/null || fail "library lacks DllRegisterServer"

# The clips, byte for byte.
n=0
for wav in "$SOURCE_DIR"/resources/sounds/*.wav; do
    cmp -s "$wav" "share/tavrincal/sounds/$(basename "$wav")" || fail "sound $(basename "$wav") not installed"
    n=$((n + 1))
done
(( n > 30 )) || fail "only $n sounds in the source tree"
[[ $(ls share/tavrincal/sounds | wc -l) -eq $n ]] || fail "extra files among the installed sounds"

# Menu entry and autostart entry: valid, and with the keys desktops read.
desktop=share/applications/tavrincal.desktop
autostart=share/tavrincal/autostart/tavrincal-autostart.desktop
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate missing (tools/install-deps.sh --test)"
for f in "$desktop" "$autostart"; do
    [[ -f "$f" ]] || fail "$f missing"
    out=$(desktop-file-validate "$f" 2>&1 | grep -v ': hint: ')
    [[ -z "$out" ]] || fail "$f: $out"
    # The menu entry takes the file a file manager opens with it.
    exec="Exec=TavrinCal"
    [[ $f == "$desktop" ]] && exec="Exec=TavrinCal %f"
    for kv in "Type=Application" "Name=Tavrin Calendar" "$exec" "Icon=tavrincal" "Terminal=false"; do
        grep -qx "$kv" "$f" || fail "$f lacks $kv"
    done
    ! grep -q '^OnlyShowIn=' "$f" || fail "$f is limited to some desktops"
done
grep -q '^Categories=.*Calendar;' "$desktop" || fail "desktop entry not in Calendar"
grep -qx 'MimeType=text/calendar;' "$desktop" || fail "desktop entry does not open .ics files"
! grep -q '^MimeType=' "$autostart" || fail "the autostart entry opens files"
for kv in "X-GNOME-Autostart-Phase=Applications" "X-KDE-autostart-after=panel" "X-LXQt-Need-Tray=true"; do
    grep -qx "$kv" "$autostart" || fail "autostart entry lacks $kv"
done
grep -q '^X-GNOME-Autostart-Delay=[1-9]' "$autostart" || fail "autostart entry has no delay"
# Installing does not enable it.
[[ ! -e etc/xdg/autostart ]] || fail "autostart enabled system-wide"

# The program icon in every hicolor size.
for s in 16 22 32 48 64 128 256; do
    icon="share/icons/hicolor/${s}x${s}/apps/tavrincal.png"
    [[ -f "$icon" ]] || fail "$icon missing"
    [[ "$(identify -format '%wx%h' "$icon")" == "${s}x${s}" ]] || fail "$icon is not ${s}x${s}"
done
echo "PASS"
