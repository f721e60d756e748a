#!/usr/bin/env python3
"""The records of a data file or of a calendar server's collection, one line
each, for the sync tests to compare sides.

sync_records.py events FILE      descriptions of the events in Events.dat
sync_records.py server FILE      SUMMARY of each item in a collection's text
sync_records.py seed FILE N DAY [PREFIX]
                                 adds N events "PREFIX 0001".. ("Seed" when
                                 not given) at the end of the file, on the
                                 day (YYYY-MM-DD), a minute apart from 08:00
sync_records.py edit FILE FROM TO SUFFIX
                                 "Seed NNNN" with FROM <= NNNN <= TO gets the
                                 suffix (the file replaced whole)
"""
import os
import datetime
import struct
import sys


def text(raw):
    try:
        return raw.decode('utf-8')
    except UnicodeDecodeError:
        return raw.decode('cp1252')


def records(data):
    """(start, end, description bytes, where the description starts)"""
    start = 0
    while start + 18 <= len(data):
        at = start + 16
        (n,) = struct.unpack_from('<H', data, at)
        desc = data[at + 2:at + 2 + n]
        at += 2 + n + 2  # the alarm switch
        (n,) = struct.unpack_from('<H', data, at)
        end = at + 2 + n  # the wave file
        yield start, end, desc
        start = end


def events(path):
    for _, _, desc in records(open(path, 'rb').read()):
        yield text(desc)


def edit(path, first, last, suffix):
    data = open(path, 'rb').read()
    out = bytearray()
    for start, end, desc in records(data):
        d = text(desc)
        if d.startswith('Seed ') and len(d) == 9 and first <= int(d[5:]) <= last:
            new = (d + suffix).encode()
            out += data[start:start + 16] + struct.pack('<H', len(new)) + new + data[start + 18 + len(desc):end]
        else:
            out += data[start:end]
    with open(path + '.new', 'wb') as f:
        f.write(out)
    os.replace(path + '.new', path)


def server(path):
    lines = []
    for line in open(path, encoding='utf-8', newline='').read().replace('\r\n', '\n').split('\n'):
        if line[:1] in (' ', '\t') and lines:
            lines[-1] += line[1:]
        else:
            lines.append(line)
    for line in lines:
        if line.startswith('SUMMARY'):
            yield line.split(':', 1)[1].replace('\\,', ',').replace('\\;', ';').replace('\\\\', '\\')


def seed(path, count, day, prefix):
    ole = (datetime.date.fromisoformat(day) - datetime.date(1899, 12, 30)).days
    with open(path, 'ab') as f:
        for i in range(count):
            desc = ('%s %04d' % (prefix, i + 1)).encode()
            minutes = 8 * 60 + i % 900
            f.write(struct.pack('<dd', float(ole), minutes / 1440.0))
            f.write(struct.pack('<H', len(desc)) + desc + struct.pack('<hH', 0, 0))


if __name__ == '__main__':
    what = sys.argv[1]
    if what == 'edit':
        edit(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
    elif what == 'seed':
        seed(sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5] if len(sys.argv) > 5 else 'Seed')
    else:
        for r in (events if what == 'events' else server)(sys.argv[2]):
            print(r)
