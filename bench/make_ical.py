#!/usr/bin/env python3
"""Writes a large iCalendar file like a long-kept calendar exported by another
program: a time zone, then ITEMS events (default 100000, about 27 MB): most
yearly, some one-off, some weekly, every fourth with a reminder.
Usage: make_ical.py OUT.ics [ITEMS]"""
import sys

out = sys.argv[1]
items = int(sys.argv[2]) if len(sys.argv) > 2 else 100000

HEAD = """BEGIN:VCALENDAR\r
VERSION:2.0\r
PRODID:-//Bench//Large calendar//EN\r
BEGIN:VTIMEZONE\r
TZID:Europe/Berlin\r
BEGIN:DAYLIGHT\r
TZOFFSETFROM:+0100\r
TZOFFSETTO:+0200\r
TZNAME:CEST\r
DTSTART:19700329T020000\r
RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r
END:DAYLIGHT\r
BEGIN:STANDARD\r
TZOFFSETFROM:+0200\r
TZOFFSETTO:+0100\r
TZNAME:CET\r
DTSTART:19701025T030000\r
RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r
END:STANDARD\r
END:VTIMEZONE\r
"""

with open(out, "w", newline="") as f:
    f.write(HEAD)
    for i in range(items):
        month, day, hour = i % 12 + 1, i % 28 + 1, i % 24
        rule = "RRULE:FREQ=YEARLY\r\n" if i % 10 < 7 else ("RRULE:FREQ=WEEKLY\r\n" if i % 10 == 9 else "")
        alarm = ("BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nDESCRIPTION:Reminder\r\nEND:VALARM\r\n"
                 if i % 4 == 0 else "")
        f.write("BEGIN:VEVENT\r\n"
                f"UID:item-{i:06d}-3f2a9c1e@bench.example\r\n"
                "DTSTAMP:20250101T120000Z\r\n"
                f"DTSTART;TZID=Europe/Berlin:{2000 + i % 25:04d}{month:02d}{day:02d}T{hour:02d}3000\r\n"
                f"DTEND;TZID=Europe/Berlin:{2000 + i % 25:04d}{month:02d}{day:02d}T{hour:02d}4500\r\n"
                f"{rule}"
                f"SUMMARY:Item {i} of a large calendar\\, kept\r\n"
                "LOCATION:Main St\r\n"
                f"{alarm}"
                "END:VEVENT\r\n")
    f.write("END:VCALENDAR\r\n")
