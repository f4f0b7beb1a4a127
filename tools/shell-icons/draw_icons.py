#!/usr/bin/env python3
"""Draws the shell's file-kind icons, 32 and 16 pixels each, as .ico files (24-bit pictures
with a 1-bit see-through mask) into platform/shell/resources/. Run it after changing a drawing;
the .ico files are the sources the build embeds."""
import os
import struct
import sys

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
LIGHT = (192, 192, 192)
BLUE = (0, 0, 160)
SKY = (96, 160, 224)
GREEN = (0, 128, 0)
LEAF = (64, 176, 64)
YELLOW = (248, 216, 72)
DARK_YELLOW = (176, 136, 24)
RED = (200, 40, 40)


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[None] * size for _ in range(size)]

    def dot(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.dot(x, y0, colour)
            self.dot(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.dot(x0, y, colour)
            self.dot(x1, y, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r // 2:
                    self.dot(x, y, colour)


def page(c):
    """A sheet with its top right corner folded; returns the writable area."""
    left, top, right, bottom = (6, 2, 25, 29) if c.size == 32 else (3, 1, 12, 14)
    fold = 6 if c.size == 32 else 3
    c.fill(left, top, right, bottom, WHITE)
    for i in range(fold):
        for x in range(right - fold + 1 + i, right + 1):
            c.pixels[top + i][x] = None
    c.fill(left, top, right - fold, top, BLACK)
    c.fill(left, top, left, bottom, BLACK)
    c.fill(left, bottom, right, bottom, BLACK)
    c.fill(right, top + fold, right, bottom, BLACK)
    for i in range(fold + 1):
        c.dot(right - fold + i, top + i, BLACK)
    c.fill(right - fold, top, right - fold, top + fold, BLACK)
    c.fill(right - fold, top + fold, right, top + fold, BLACK)
    return left + 2, top + fold + 2, right - 2, bottom - 2


def lines(c, area, colour, step):
    left, top, right, bottom = area
    y = top
    n = 0
    while y <= bottom:
        end = right - (3 if n % 3 == 2 else 0) * (c.size // 16)
        c.fill(left, y, end, y, colour)
        y += step
        n += 1


def document(c):
    lines(c, page(c), LIGHT, 3 if c.size == 32 else 2)


def text(c):
    lines(c, page(c), BLACK, 3 if c.size == 32 else 2)


def workbook(c):
    left, top, right, bottom = page(c)
    step = 4 if c.size == 32 else 2
    c.fill(left, top, right, top + step - 1, GREEN)
    for y in range(top, bottom + 1, step):
        c.fill(left, y, right, y, GREEN)
    for x in range(left, right + 1, step * 2 if c.size == 32 else 3):
        c.fill(x, top, x, bottom, GREEN)
    c.frame(left, top, right, bottom, GREEN)


def word_document(c):
    left, top, right, bottom = page(c)
    band = 5 if c.size == 32 else 2
    c.fill(left, top, right, top + band - 1, BLUE)
    lines(c, (left, top + band + 1, right, bottom), BLUE, 3 if c.size == 32 else 2)


def web_page(c):
    left, top, right, bottom = page(c)
    lines(c, (left, top, right, bottom), LIGHT, 3 if c.size == 32 else 2)
    r = 6 if c.size == 32 else 3
    cx, cy = (left + right) // 2, (top + bottom) // 2 + 1
    c.disc(cx, cy, r, SKY)
    c.disc(cx - r // 2, cy - r // 3, max(1, r // 2), LEAF)
    c.fill(cx + 1, cy + 1, cx + r // 2, cy + r // 2, LEAF)


def shortcut(c):
    document(c)
    s = 10 if c.size == 32 else 6
    x0, y0 = 1, c.size - s - 1
    c.fill(x0, y0, x0 + s, y0 + s, WHITE)
    c.frame(x0, y0, x0 + s, y0 + s, BLACK)
    # An arrow from the bottom left to the top right.
    for i in range(2, s - 1):
        c.dot(x0 + i, y0 + s - i, BLACK)
    tip = s - 2
    for i in range(2, tip + 1):
        c.dot(x0 + i, y0 + 2, BLACK)
        c.dot(x0 + tip, y0 + s - i, BLACK)
    del i


def folder(c):
    s = c.size
    if s == 32:
        c.fill(3, 7, 13, 10, DARK_YELLOW)
        c.fill(4, 8, 12, 10, YELLOW)
        c.fill(3, 10, 28, 26, YELLOW)
        c.frame(3, 10, 28, 26, DARK_YELLOW)
        c.fill(4, 11, 27, 11, WHITE)
    else:
        c.fill(1, 3, 6, 5, DARK_YELLOW)
        c.fill(2, 4, 5, 5, YELLOW)
        c.fill(1, 5, 14, 13, YELLOW)
        c.frame(1, 5, 14, 13, DARK_YELLOW)
        c.fill(2, 6, 13, 6, WHITE)


def program(c):
    s = c.size
    x0, y0, x1, y1 = (2, 4, 29, 27) if s == 32 else (1, 2, 14, 13)
    bar = 5 if s == 32 else 3
    c.fill(x0, y0, x1, y1, WHITE)
    c.fill(x0, y0, x1, y0 + bar - 1, BLUE)
    c.frame(x0, y0, x1, y1, BLACK)
    b = 3 if s == 32 else 1
    c.fill(x1 - 1 - b, y0 + 1, x1 - 1, y0 + bar - 2, LIGHT)


def picture(c):
    s = c.size
    x0, y0, x1, y1 = (2, 5, 29, 26) if s == 32 else (1, 2, 14, 13)
    c.fill(x0, y0, x1, y1, SKY)
    horizon = (y0 + y1) // 2 + (3 if s == 32 else 1)
    for x in range(x0, x1 + 1):
        rise = abs(x - (x0 + x1) // 2) // 3
        c.fill(x, horizon + rise, x, y1, GREEN)
    c.disc(x1 - (6 if s == 32 else 3), y0 + (5 if s == 32 else 3), 3 if s == 32 else 1, YELLOW)
    c.frame(x0, y0, x1, y1, BLACK)


ICONS = [
    ("document", document),
    ("folder", folder),
    ("program", program),
    ("text", text),
    ("workbook", workbook),
    ("word_document", word_document),
    ("web_page", web_page),
    ("picture", picture),
    ("shortcut", shortcut),
]


def picture_bytes(c):
    s = c.size
    colour_row = (s * 3 + 3) // 4 * 4
    mask_row = (s + 31) // 32 * 4
    header = struct.pack("<IiiHHIIiiII", 40, s, s * 2, 1, 24, 0,
                         (colour_row + mask_row) * s, 0, 0, 0, 0)
    colours = bytearray()
    masks = bytearray()
    for y in reversed(range(s)):
        row = bytearray()
        bits = bytearray(mask_row)
        for x in range(s):
            p = c.pixels[y][x]
            if p is None:
                row += b"\0\0\0"
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                row += bytes((p[2], p[1], p[0]))
        row += b"\0" * (colour_row - len(row))
        colours += row
        masks += bits
    return header + bytes(colours) + bytes(masks)


def ico(pictures):
    out = struct.pack("<HHH", 0, 1, len(pictures))
    offset = 6 + 16 * len(pictures)
    body = b""
    for c in pictures:
        data = picture_bytes(c)
        out += struct.pack("<BBBBHHII", c.size, c.size, 0, 0, 1, 24, len(data), offset)
        offset += len(data)
        body += data
    return out + body


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = os.path.join(here, "..", "..", "platform", "shell", "resources")
    os.makedirs(target, exist_ok=True)
    for name, draw in ICONS:
        pictures = []
        for size in (32, 16):
            c = Canvas(size)
            draw(c)
            pictures.append(c)
        with open(os.path.join(target, name + ".ico"), "wb") as f:
            f.write(ico(pictures))
    return 0


if __name__ == "__main__":
    sys.exit(main())
