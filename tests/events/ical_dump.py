"""Reads an iCalendar file with python3-icalendar, a reader independent of the
one the program uses, checks what RFC 5545 requires of it, and prints one line
per VEVENT: start|end|rule|status|summary|alarms|sound|once or repeats, texts
with line breaks as \\n. The last field expands the rule as recurrence readers
do (DTSTART, RRULE and EXDATE, whatever the STATUS) over eight years."""
import datetime
import sys

from dateutil.rrule import rrulestr
from icalendar import Calendar


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


data = open(sys.argv[1], "rb").read()
lines = data.split(b"\r\n")
if lines[-1] != b"":
    fail("the file does not end with CRLF")
for n, line in enumerate(lines[:-1], 1):
    if b"\n" in line or b"\r" in line:
        fail("line %d is not ended by CRLF" % n)
    if len(line) > 75:
        fail("line %d is longer than 75 octets" % n)

cal = Calendar.from_ical(data)
if cal.name != "VCALENDAR" or str(cal.get("VERSION")) != "2.0" or not cal.get("PRODID"):
    fail("not a VCALENDAR with VERSION 2.0 and a PRODID")

uids = set()
for item in cal.walk("VEVENT"):
    for required in ("UID", "DTSTAMP", "DTSTART"):
        if item.get(required) is None:
            fail("a VEVENT without " + required)
    uid = str(item["UID"])
    if uid in uids:
        fail("UID used twice: " + uid)
    uids.add(uid)
    start = item.decoded("DTSTART")
    if start.tzinfo is not None:
        fail("start is not a floating local time: " + item["DTSTART"].to_ical().decode())
    rule = item.get("RRULE")
    if item.get("DTEND") is not None:
        end = item.decoded("DTEND").strftime("%Y-%m-%d %H:%M")
        if item.decoded("DTEND") <= start:
            fail("an end not after the start")
    elif item.get("DURATION") is not None:
        end = (start + item.decoded("DURATION")).strftime("%Y-%m-%d %H:%M")
    else:
        end = ""
    occurrences = 1
    if rule is not None:
        series = rrulestr(rule.to_ical().decode(), dtstart=start, forceset=True)
        exdates = item.get("EXDATE", [])
        for ex in exdates if isinstance(exdates, list) else [exdates]:
            for d in ex.dts:
                series.exdate(d.dt)
        occurrences = len(series.between(start, start + datetime.timedelta(days=8 * 366), inc=True))
    alarms = []
    for alarm in item.walk("VALARM"):
        action = str(alarm["ACTION"])
        trigger = alarm.decoded("TRIGGER")
        if trigger.total_seconds() != 0:
            fail("alarm before or after the start: " + str(trigger))
        if action == "DISPLAY":
            if str(alarm.get("DESCRIPTION")) != str(item.get("SUMMARY")):
                fail("display alarm text differs from the summary")
            alarms.append("DISPLAY")
        else:
            alarms.append(action + " " + str(alarm.get("ATTACH")))
    fields = [
        start.strftime("%Y-%m-%d %H:%M"),
        end,
        rule.to_ical().decode() if rule is not None else "",
        str(item.get("STATUS", "")),
        str(item.get("SUMMARY", "")).replace("\n", "\\n"),
        ",".join(alarms),
        str(item.get("X-TAVRIN-SOUND", "")),
        "once" if occurrences == 1 else "repeats",
    ]
    print("|".join(fields))
