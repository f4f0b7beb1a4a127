#!/usr/bin/env python3
"""Draws the FTP client's bitmaps and writes them as 24-bit .bmp files beside this script.

    site_states.bmp (134)  the address book's state images, 16 by 16 each, blue as the mask
    about.bmp (145)        the About box's picture
    mirror.bmp (155)       the Mirror dialog's picture: two folders kept alike
    command.bmp (160)      the Command dialog's picture: a terminal prompt
    chmod.bmp (164)        the Chmod dialog's picture: a padlock

Only the Python standard library is used, and the output is the same on every run.

    python3 make_bitmaps.py
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FACE = (192, 192, 192)  # the dialogs' background
MASK = (0, 0, 255)  # the state images' transparent colour
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
NAVY = (0, 0, 128)
TEAL = (0, 128, 128)
YELLOW = (255, 255, 0)
OCHRE = (192, 160, 0)
GREY = (128, 128, 128)
GREEN = (0, 160, 0)
RED = (192, 0, 0)


class Canvas:
    def __init__(self, width, height, fill):
        self.width = width
        self.height = height
        self.rows = [[fill] * width for _ in range(height)]

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def fill(self, left, top, right, bottom, colour):
        """Pixels left <= x < right, top <= y < bottom."""
        for y in range(top, bottom):
            for x in range(left, right):
                self.dot(x, y, colour)

    def box(self, left, top, right, bottom, colour):
        for x in range(left, right):
            self.dot(x, top, colour)
            self.dot(x, bottom - 1, colour)
        for y in range(top, bottom):
            self.dot(left, y, colour)
            self.dot(right - 1, y, colour)

    def hline(self, left, right, y, colour):
        for x in range(left, right):
            self.dot(x, y, colour)

    def vline(self, x, top, bottom, colour):
        for y in range(top, bottom):
            self.dot(x, y, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(cy - radius, cy + radius + 1):
            for x in range(cx - radius, cx + radius + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                    self.dot(x, y, colour)

    def circle(self, cx, cy, radius, colour):
        for y in range(cy - radius, cy + radius + 1):
            for x in range(cx - radius, cx + radius + 1):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if (radius - 1) ** 2 < d <= radius * radius:
                    self.dot(x, y, colour)


def bmp24(canvas):
    stride = (canvas.width * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(canvas.rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        body += line + bytes(stride - len(line))
    header = struct.pack('<IiiHHIIiiII', 40, canvas.width, canvas.height, 1, 24, 0, len(body),
                         2835, 2835, 0, 0)
    offset = 14 + len(header)
    return b'BM' + struct.pack('<IHHI', offset + len(body), 0, 0, offset) + header + body


def folder(c, left, top, colour):
    """A 12 by 10 folder."""
    c.fill(left, top, left + 5, top + 2, colour)
    c.fill(left, top + 2, left + 12, top + 10, colour)
    c.box(left, top + 2, left + 12, top + 10, BLACK)
    c.hline(left, left + 5, top, BLACK)
    c.vline(left, top, top + 2, BLACK)
    c.vline(left + 5, top, top + 2, BLACK)


def globe(c, cx, cy, radius):
    c.disc(cx, cy, radius, TEAL)
    c.circle(cx, cy, radius, NAVY)
    c.vline(cx, cy - radius, cy + radius + 1, NAVY)
    c.hline(cx - radius, cx + radius + 1, cy, NAVY)
    for dy in (-radius // 2, radius // 2):
        c.hline(cx - radius + 2, cx + radius - 1, cy + dy, NAVY)


def site_states():
    c = Canvas(32, 16, MASK)
    # Image 0 stays empty: state images count from 1. Image 1: a computer with a globe.
    c.fill(17, 2, 29, 11, GREY)
    c.box(17, 2, 29, 11, BLACK)
    c.fill(19, 4, 27, 9, NAVY)
    c.fill(20, 11, 26, 13, GREY)
    c.fill(18, 13, 28, 15, GREY)
    c.box(18, 13, 28, 15, BLACK)
    globe(c, 27, 5, 4)
    return c


def arrow_right(c, left, right, y, colour):
    c.hline(left, right, y, colour)
    c.hline(left, right, y + 1, colour)
    for k in range(4):
        c.vline(right - 4 + k, y - 3 + k, y + 5 - k, colour)


def arrow_left(c, left, right, y, colour):
    c.hline(left, right, y, colour)
    c.hline(left, right, y + 1, colour)
    for k in range(4):
        c.vline(left + 3 - k, y - 3 + k, y + 5 - k, colour)


def mirror():
    c = Canvas(32, 32, FACE)
    folder(c, 1, 4, YELLOW)
    folder(c, 19, 18, YELLOW)
    arrow_right(c, 8, 24, 9, GREEN)
    arrow_left(c, 6, 22, 25, GREEN)
    return c


def command():
    c = Canvas(32, 32, FACE)
    c.fill(2, 4, 30, 28, BLACK)
    c.box(1, 3, 31, 29, GREY)
    c.fill(2, 4, 30, 7, NAVY)
    for k in range(4):  # ">"
        c.dot(6 + k, 11 + k, WHITE)
        c.dot(6 + k, 17 - k, WHITE)
    c.hline(12, 18, 18, WHITE)  # "_"
    return c


def chmod():
    c = Canvas(32, 32, FACE)
    c.circle(16, 12, 7, BLACK)
    c.circle(16, 12, 6, GREY)
    c.fill(7, 14, 26, 30, OCHRE)
    c.box(7, 14, 26, 30, BLACK)
    c.disc(16, 20, 2, BLACK)
    c.fill(15, 21, 18, 26, BLACK)
    return c


def about():
    c = Canvas(32, 32, FACE)
    globe(c, 16, 16, 12)
    arrow_right(c, 2, 14, 4, RED)
    arrow_left(c, 18, 30, 27, RED)
    return c


def main():
    for name, canvas in (('site_states.bmp', site_states()), ('about.bmp', about()),
                         ('mirror.bmp', mirror()), ('command.bmp', command()),
                         ('chmod.bmp', chmod())):
        with open(os.path.join(HERE, name), 'wb') as out:
            out.write(bmp24(canvas))


if __name__ == '__main__':
    main()
