#!/usr/bin/env python3
"""Draws the About window's logo, its three section icons and the tray
control's default picture as PNG files (standard library only, so the output
is byte-identical on every machine). Run from the repository root:
    python3 tools/make-about-art.py
"""
import math
import os
import struct
import zlib

OUT = os.path.join("resources", "about")


class Canvas:
    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(bg) for _ in range(w * h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = list(c)

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, c)

    def disc(self, cx, cy, r, c, inner=0.0):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if inner <= d <= r:
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(n + 1):
            t = i / n
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            for dy in range(width):
                for dx in range(width):
                    self.put(int(x) + dx - width // 2, int(y) + dy - width // 2, c)

    def png(self, name):
        raw = b"".join(
            b"\x00" + bytes(v for p in self.px[y * self.w:(y + 1) * self.w] for v in p)
            for y in range(self.h))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        data = (b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9))
                + chunk(b"IEND", b""))
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


NAVY = (0, 0, 128, 255)
TEAL = (0, 128, 128, 255)
YELLOW = (255, 255, 0, 255)
WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)
GREY = (192, 192, 192, 255)
RED = (128, 0, 0, 255)
GREEN = (0, 128, 0, 255)
BLUE = (0, 0, 255, 255)


def logo():
    # The maker's mark: an orbit around a sun over a horizon, 140 x 91.
    c = Canvas(140, 91, WHITE)
    c.rect(0, 0, 140, 91, WHITE)
    c.disc(46, 42, 34, NAVY, inner=28)
    c.disc(46, 42, 16, YELLOW)
    for k in range(12):
        a = k * math.pi / 6
        c.line(46 + 19 * math.cos(a), 42 + 19 * math.sin(a),
               46 + 24 * math.cos(a), 42 + 24 * math.sin(a), RED)
    c.rect(84, 20, 132, 28, NAVY)
    c.rect(84, 36, 124, 42, TEAL)
    c.rect(84, 50, 116, 56, TEAL)
    c.rect(4, 80, 136, 84, NAVY)
    c.png("logo.png")


def envelope():
    c = Canvas(32, 32)
    c.rect(3, 8, 29, 25, BLACK)
    c.rect(4, 9, 28, 24, WHITE)
    c.line(4, 9, 16, 18, BLACK)
    c.line(28, 9, 16, 18, BLACK)
    c.rect(22, 11, 26, 15, RED)
    c.png("suggestions.png")


def lifebuoy():
    c = Canvas(32, 32)
    c.disc(16, 16, 14, BLACK, inner=6)
    c.disc(16, 16, 13, WHITE, inner=7)
    for a in (0.785, 2.356, 3.927, 5.498):
        for r in range(7, 14):
            for w in (-0.22, -0.11, 0, 0.11, 0.22):
                c.put(int(16 + r * math.cos(a + w)), int(16 + r * math.sin(a + w)), RED)
    c.png("support.png")


def globe():
    c = Canvas(32, 32)
    c.disc(16, 16, 14, BLUE)
    c.disc(16, 16, 14.5, BLACK, inner=13.5)
    c.rect(9, 8, 15, 14, GREEN)
    c.rect(17, 16, 24, 24, GREEN)
    c.rect(12, 19, 15, 22, GREEN)
    c.line(2, 16, 30, 16, GREY)
    c.line(16, 2, 16, 30, GREY)
    c.png("web.png")


def control_icon(size, name):
    # The tray control's own picture: a taskbar corner with one lit icon.
    c = Canvas(size, size)
    s = size / 16.0
    c.rect(0, int(9 * s), size, size, GREY)
    c.rect(0, int(9 * s), size, int(10 * s), WHITE)
    c.rect(int(8 * s), int(11 * s), int(14 * s), int(15 * s), NAVY)
    c.rect(int(9 * s), int(12 * s), int(13 * s), int(14 * s), YELLOW)
    c.line(2 * s, 2 * s, 9 * s, 9 * s, BLACK, max(1, int(s)))
    c.rect(int(1 * s), int(1 * s), int(4 * s), int(4 * s), RED)
    c.png(name)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    logo()
    envelope()
    lifebuoy()
    globe()
    control_icon(16, "control16.png")
    control_icon(32, "control32.png")
