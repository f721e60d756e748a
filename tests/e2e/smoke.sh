# The program starts, stays up hidden in the tray, creates its data folder and
# ends on SIGTERM.
source "$(dirname "$0")/lib.sh"

start_program
wait_until 10 test -d "$XDG_DATA_HOME/Orvane Systems/Tavrin Calendar" || fail "data folder not created"
sleep 2
program_alive || { cat "$E2E_DIR/program.log"; fail "program ended"; }
if ! gone "$CALENDAR_TITLE"; then
    fail "calendar window visible after start"
fi
[[ ! -e "$XDG_CONFIG_HOME/TavrinCal/TavrinCal.ini" ]] || fail "first run wrote settings"

kill -TERM "$PROGRAM_PID"
wait_until 5 sh -c "! kill -0 $PROGRAM_PID" || fail "program did not end on SIGTERM"
echo "PASS"
