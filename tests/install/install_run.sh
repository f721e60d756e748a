# The installed program, installed under another prefix than the configured
# one and started by a new user, finds its control library in the installed
# library folder, registers it in the user's component registry, creates its
# data folder and stays up.
source "$(dirname "$0")/lib.sh"
need_display
install_into_prefix
private_session
# A new account: not even the XDG data and config folders exist yet.
export XDG_CONFIG_HOME="$T_DIR/fresh/config" XDG_DATA_HOME="$T_DIR/fresh/share"
DATA_FOLDER="$XDG_DATA_HOME/Orvane Systems/Tavrin Calendar"
REGISTRY="$XDG_CONFIG_HOME/Orvane Systems/components.ini"

start_bg "$T_DIR/program.log" "$PREFIX/bin/TavrinCal"
pid=$LAST_PID
wait_until 10 test -d "$DATA_FOLDER" || { cat "$T_DIR/program.log"; fail "data folder not created"; }
wait_until 10 test -f "$REGISTRY" || { cat "$T_DIR/program.log"; fail "the control did not register itself"; }
sleep 1
alive "$pid" || { cat "$T_DIR/program.log"; fail "program ended"; }
! grep -q "could not be created" "$T_DIR/program.log" || { cat "$T_DIR/program.log"; fail "no tray control"; }

server=$(grep 'InprocServer=' "$REGISTRY" | cut -d= -f2-)
[[ "$(readlink -f "$server")" == "$(readlink -f "$PREFIX/$LIBDIR/libOrvSysTr6.so")" ]] \
    || fail "registered library is '$server', not the installed one"
grep -q '^orvSysTray6.orvSysTray=' "$REGISTRY" || fail "ProgID not registered"

kill -TERM "$pid"
wait_until 5 sh -c "! kill -0 $pid" || fail "program did not end on SIGTERM"

# The second start finds the control through the registry.
before=$(md5sum <"$REGISTRY")
start_bg "$T_DIR/program2.log" "$PREFIX/bin/TavrinCal"
pid=$LAST_PID
sleep 2
alive "$pid" || { cat "$T_DIR/program2.log"; fail "second run ended"; }
[[ "$(md5sum <"$REGISTRY")" == "$before" ]] || fail "the registry changed on a start that found the control there"
echo "PASS"
