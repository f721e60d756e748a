# The clock jumps while the program runs. A daily alarm whose minute is jumped
# over rings once when the clock lands, its window and its desktop
# notification saying how late it is; clicking the notification raises the
# window. Set back 30 minutes, the clock passes the alarm's minute again
# without a second ring.
source "$(dirname "$0")/lib.sh"
start_notify_server

mkdir -p "$DATA_FOLDER"
alarm_record "$AT_0730" "Jumped over" >"$DATA_FOLDER/Alarms.dat"
TITLE='^Tavrin Calendar Alarm D1$'

# 2025-01-06 is a Monday.
start_program_jumpable '@2025-01-06 07:29:20'
wait_until 10 three_icons_docked || { cat "$E2E_DIR/program.log"; fail "three icons not docked"; }
sleep 1
(( $(window_count "$TITLE") == 0 )) || fail "the alarm rang before its minute"
set_clock '@2025-01-06 07:45:00'
wait_until 5 visible_window "$TITLE" || { cat "$E2E_DIR/program.log"; fail "no window after the jump"; }
sleep 1.5
(( $(window_count "$TITLE") == 1 )) || fail "$(window_count "$TITLE") alarm windows, not one"

notified() { grep '"call":"Notify"' "$NOTIFY_LOG"; }
wait_until 5 notified || fail "no desktop notification"
NOTE=$(notified | tail -n 1)
echo "notification: $NOTE"
[[ $(notified | wc -l) -eq 1 ]] || fail "more than one notification"
[[ $NOTE == *'"summary":"Tavrin Calendar Alarm 07:30 AM"'* ]] || fail "summary without the alarm's time"
[[ $NOTE == *'Due at 07:30 AM, 15 minutes late\nJumped over'* ]] || fail "body without the late line and the message"
ID=$(sed -E 's/.*"id":([0-9]+).*/\1/' <<<"$NOTE")

# Another window takes the focus (the calendar, by a click on a tray icon);
# clicking the notification gives it back to the alarm window.
ALARM=$(visible_window "$TITLE")
read -r x y w h _ < <(tray_icons)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
wait_until 5 calendar_window || fail "no calendar window"
focused_is() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
calendar_focused() { local win; win=$(calendar_window) && [[ -n $win ]] && focused_is "$win"; }
wait_until 5 calendar_focused || fail "the calendar window did not take the focus"
notify_invoke "$ID" default
wait_until 5 focused_is "$ALARM" || fail "clicking the notification did not raise the alarm window"

# Ok, then the clock goes back 30 minutes and passes 07:30 again.
xdotool key --clearmodifiers Return
wait_until 5 sh -c "! xdotool search --onlyvisible --name '$TITLE'" || fail "Ok did not close the alarm window"
grep -q '"call":"CloseNotification"' "$NOTIFY_LOG" || fail "the notification stayed after Ok"
set_clock '@2025-01-06 07:15:00'
sleep 1.5
set_clock '@2025-01-06 07:29:58'
sleep 4
(( $(window_count "$TITLE") == 0 )) || fail "the alarm rang again after the clock went back 30 minutes"
[[ $(notified | wc -l) -eq 1 ]] || fail "a second notification after the clock went back"
program_alive || fail "program ended"
echo "PASS"
