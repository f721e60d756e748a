#!/usr/bin/env python3
"""A proxy in front of a calendar server that fails to order.

fault_proxy.py PORT TARGET_URL MODE_FILE
The first word of MODE_FILE, read at each request, says what happens:
"pass" (or no file) forwards the request, a status number answers it with
that status, "slow" forwards it after 1.5 seconds, "hang" never answers,
"drop" closes the connection unanswered. "N:WHAT" lets N requests through
first (counted from when the file last changed), then does WHAT.
"""
import http.server
import os
import sys
import threading
import time
import urllib.error
import urllib.request

PORT = int(sys.argv[1])
TARGET = sys.argv[2].rstrip('/')
MODE_FILE = sys.argv[3]


_lock = threading.Lock()
_seen = {'stamp': None, 'count': 0}


def mode():
    try:
        with open(MODE_FILE) as f:
            word = (f.read().split() or ['pass'])[0]
        stamp = os.stat(MODE_FILE).st_mtime_ns
    except OSError:
        return 'pass'
    if ':' not in word:
        return word
    first, what = word.split(':', 1)
    with _lock:
        if _seen['stamp'] != stamp:
            _seen['stamp'], _seen['count'] = stamp, 0
        _seen['count'] += 1
        return 'pass' if _seen['count'] <= int(first) else what


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def handle_any(self):
        length = int(self.headers.get('Content-Length') or 0)
        body = self.rfile.read(length) if length else None
        m = mode()
        if m == 'hang':
            time.sleep(3600)
            return
        if m == 'drop':
            self.close_connection = True
            self.connection.shutdown(2)
            return
        if m.isdigit():
            self.send_response(int(m))
            self.send_header('Content-Length', '0')
            self.end_headers()
            return
        if m == 'slow':
            time.sleep(1.5)
        headers = {k: v for k, v in self.headers.items() if k.lower() not in ('host', 'connection')}
        req = urllib.request.Request(TARGET + self.path, data=body, method=self.command, headers=headers)
        try:
            with urllib.request.urlopen(req) as r:
                status, rheaders, data = r.status, r.getheaders(), r.read()
        except urllib.error.HTTPError as e:
            status, rheaders, data = e.code, e.headers.items(), e.read()
        self.send_response(status)
        for k, v in rheaders:
            if k.lower() not in ('content-length', 'connection', 'transfer-encoding', 'server', 'date'):
                self.send_header(k, v)
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    do_GET = do_PUT = do_DELETE = do_REPORT = do_PROPFIND = do_OPTIONS = do_HEAD = do_MKCALENDAR = handle_any


if __name__ == '__main__':
    server = http.server.ThreadingHTTPServer(('127.0.0.1', PORT), Handler)
    server.daemon_threads = True
    server.serve_forever()
