#!/usr/bin/env python3
"""Draws the desktop installer's picture and icon and writes them beside this script.

setup_picture.bmp: 384 x 200 at 24 bits per pixel, a handheld beside a desktop computer joined
by their cable, under a sky that fades from blue to white. setup_icon.ico: the handheld with a
green arrow into it, 32 x 32 and 16 x 16 in the 16 standard colours. Only the Python standard
library is used, and the output is the same on every run.

    python3 make_pictures.py
"""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# The 16 standard colours, as (r, g, b).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_GREY, GREY, WHITE = 0, 8, 7, 15
GREEN, DARK_BLUE, CYAN, DARK_CYAN = 10, 4, 14, 6


class Image:
    def __init__(self, width, height, fill):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def set(self, x, y, value):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = value

    def rect(self, left, top, right, bottom, value):
        """Fills the pixels left <= x < right, top <= y < bottom."""
        for y in range(top, bottom):
            for x in range(left, right):
                self.set(x, y, value)

    def frame(self, left, top, right, bottom, value):
        for x in range(left, right):
            self.set(x, top, value)
            self.set(x, bottom - 1, value)
        for y in range(top, bottom):
            self.set(left, y, value)
            self.set(right - 1, y, value)


def picture():
    image = Image(384, 200, (255, 255, 255))
    for y in range(200):
        t = y / 199
        sky = (int(40 + 215 * t), int(90 + 165 * t), int(200 + 55 * t))
        for x in range(384):
            image.set(x, y, sky)
    # The desk.
    image.rect(0, 160, 384, 200, (150, 110, 70))
    image.rect(0, 160, 384, 163, (110, 80, 50))
    # The desktop computer: monitor, screen with a window, stand and keyboard.
    image.rect(200, 40, 350, 140, (200, 200, 195))
    image.frame(200, 40, 350, 140, (90, 90, 90))
    image.rect(212, 50, 338, 128, (0, 100, 120))
    image.rect(240, 66, 312, 112, (192, 192, 192))
    image.rect(240, 66, 312, 74, (0, 0, 128))
    image.rect(262, 100, 290, 108, (160, 160, 160))
    image.frame(262, 100, 290, 108, (0, 0, 0))
    image.rect(260, 140, 290, 152, (170, 170, 165))
    image.rect(235, 152, 315, 160, (170, 170, 165))
    image.rect(215, 166, 345, 180, (215, 215, 210))
    for key in range(12):
        image.rect(219 + key * 10, 169, 227 + key * 10, 177, (150, 150, 150))
    # The handheld in its cradle: body, screen with a chart, buttons.
    image.rect(60, 150, 130, 168, (60, 60, 70))
    image.rect(70, 50, 120, 150, (70, 75, 90))
    image.frame(70, 50, 120, 150, (20, 20, 30))
    image.rect(76, 58, 114, 118, (230, 240, 230))
    for bar, height in enumerate((20, 34, 26, 44)):
        image.rect(80 + bar * 8, 114 - height, 86 + bar * 8, 114, (200, 40 + bar * 40, 40))
    for button in range(4):
        image.rect(76 + button * 10, 128, 84 + button * 10, 136, (140, 150, 170))
    # The cable from the cradle to the computer.
    for x in range(130, 235):
        image.set(x, 163, (20, 20, 20))
        image.set(x, 164, (20, 20, 20))
    # An arrow over the cable: the program travels to the handheld.
    for x in range(150, 190):
        for y in range(96, 104):
            image.set(x, y, (0, 160, 0))
    for i in range(12):
        image.rect(138 + i, 100 - i, 139 + i, 100 + i, (0, 160, 0))
    return image


def write_bmp24(path, image):
    row_bytes = (image.width * 3 + 3) & ~3
    data = bytearray()
    for y in range(image.height - 1, -1, -1):
        row = bytearray()
        for r, g, b in image.pixels[y]:
            row += bytes((b, g, r))
        row += bytes(row_bytes - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, image.width, image.height, 1, 24, 0, len(data),
                       2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)


def icon(size):
    """The handheld with an arrow into it; None marks a transparent pixel."""
    image = Image(size, size, None)
    s = size / 32
    def box(l, t, r, b, value):
        image.rect(int(l * s), int(t * s), int(r * s), int(b * s), value)
    box(9, 2, 25, 30, DARK_GREY)
    box(10, 3, 24, 29, GREY)
    box(11, 5, 23, 21, WHITE)
    box(12, 15, 14, 20, DARK_BLUE)
    box(16, 11, 18, 20, DARK_CYAN)
    box(20, 8, 22, 20, CYAN)
    box(12, 23, 22, 27, DARK_GREY)
    box(0, 12, 8, 16, GREEN)
    for i in range(int(4 * s) + 1):
        image.rect(int(8 * s) + i, int(10 * s) + i, int(8 * s) + i + 1,
                   int(18 * s) - i, GREEN)
    return image


def icon_image_bytes(image):
    width, height = image.width, image.height
    xor_row = ((width * 4 + 31) // 32) * 4
    and_row = ((width + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 4, 0,
                         (xor_row + and_row) * height, 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    xor = bytearray()
    mask = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(xor_row)
        bits = bytearray(and_row)
        for x in range(width):
            value = image.pixels[y][x]
            if value is None:
                bits[x // 8] |= 0x80 >> (x % 8)
                value = BLACK
            row[x // 2] |= value << (4 if x % 2 == 0 else 0)
        xor += row
        mask += bits
    return header + palette + bytes(xor) + bytes(mask)


def write_ico(path, images):
    parts = [icon_image_bytes(image) for image in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for image, part in zip(images, parts):
        out += struct.pack("<BBBBHHII", image.width % 256, image.height % 256, 16, 0, 1, 4,
                           len(part), offset)
        offset += len(part)
    with open(path, "wb") as f:
        f.write(out + b"".join(parts))


if __name__ == "__main__":
    write_bmp24(os.path.join(HERE, "setup_picture.bmp"), picture())
    write_ico(os.path.join(HERE, "setup_icon.ico"), [icon(32), icon(16)])
