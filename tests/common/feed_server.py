#!/usr/bin/python3
"""An .ics feed server on 127.0.0.1 for the tests: serves the files of a
folder with an ETag and answers If-None-Match with 304. A file NAME.mode
beside NAME changes how NAME is answered: a status number (404, 500...),
"loop" (redirects in a circle), "big" (announces 60 MB), "html" (a web
page), "hang" (never answers) or "digest USER:PASSWORD" (HTTP Digest
authentication, RFC 7616 with MD5 and qop=auth, before the file). Prints the port on its first line; each
request goes to the log file given, one line: METHOD PATH STATUS IF-NONE-MATCH.
Usage: feed_server.py FOLDER LOG"""
import hashlib
import http.server
import os
import re
import sys
import time

FOLDER, LOG = sys.argv[1], sys.argv[2]
REALM = "tavrin-test"
NONCE = hashlib.md5(str(time.time()).encode()).hexdigest()


def md5(text):
    return hashlib.md5(text.encode()).hexdigest()


def digest_ok(header, method, user, password):
    if not header or not header.startswith("Digest "):
        return False
    p = {k: a or b for k, a, b in re.findall(r'(\w+)=(?:"([^"]*)"|([^,\s]*))', header[7:])}
    if p.get("username") != user or p.get("nonce") != NONCE:
        return False
    ha1 = md5("%s:%s:%s" % (user, REALM, password))
    ha2 = md5("%s:%s" % (method, p.get("uri", "")))
    want = md5(":".join([ha1, NONCE, p.get("nc", ""), p.get("cnonce", ""), p.get("qop", ""), ha2]))
    return p.get("response") == want


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def note(self, status):
        with open(LOG, "a") as log:
            log.write("%s %s %d %s\n" % (self.command, self.path, status,
                                         self.headers.get("If-None-Match", "-")))

    def answer(self, status, body=b"", headers=()):
        self.note(status)
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if not any(n.lower() == "content-length" for n, _ in headers):
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if body:
            self.wfile.write(body)

    def do_GET(self):
        name = self.path.split("?")[0].lstrip("/")
        path = os.path.join(FOLDER, os.path.basename(name))
        mode = ""
        if os.path.exists(path + ".mode"):
            with open(path + ".mode") as f:
                mode = f.read().strip()
        if mode.startswith("digest "):
            user, password = mode[7:].split(":", 1)
            if not digest_ok(self.headers.get("Authorization"), self.command, user, password):
                self.answer(401, b"who are you?\n", [("WWW-Authenticate",
                            'Digest realm="%s", qop="auth", nonce="%s", algorithm=MD5' % (REALM, NONCE))])
                return
            mode = ""
        if mode.isdigit():
            self.answer(int(mode), b"failed\n")
        elif mode == "loop":
            # Two addresses that send to each other.
            target = "/" + name if "?" in self.path else "/" + name + "?again"
            self.answer(302, b"", [("Location", target)])
        elif mode == "big":
            self.note(200)
            self.send_response(200)
            self.send_header("Content-Type", "text/calendar")
            self.send_header("Content-Length", str(60 * 1024 * 1024))
            self.end_headers()
            self.wfile.write(b"BEGIN:VCALENDAR\r\n")
        elif mode == "html":
            self.answer(200, b"<html><body>Sign in</body></html>", [("Content-Type", "text/html")])
        elif mode == "hang":
            self.note(0)
            time.sleep(120)
        elif mode:
            self.answer(500, b"unknown mode\n")
        elif not os.path.isfile(path):
            self.answer(404, b"missing\n")
        else:
            with open(path, "rb") as f:
                body = f.read()
            etag = '"%s"' % hashlib.sha1(body).hexdigest()
            if self.headers.get("If-None-Match") == etag:
                self.answer(304, b"", [("ETag", etag)])
            else:
                self.answer(200, body, [("ETag", etag), ("Content-Type", "text/calendar")])


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
