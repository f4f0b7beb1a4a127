#!/usr/bin/env python3
"""Draws the main frame's art and writes it beside this script.

    toolbar.bmp (128)  the command bar's five 16 x 16 tools on the button face: parent folder,
                       refresh, receive, send, ASCII/binary
    program.ico (128)  the program icon, 32 and 16 pixels, green as the see-through colour

Only the Python standard library is used (with the drawing helpers of the chart program's
bitmap script), and the output is the same on every run.

    python3 make_frame_art.py [--preview DIR]   # --preview also writes enlarged PNGs
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "chart", "app", "resources"))
from make_bitmaps import KEY, Image, bmp24, ico, png  # noqa: E402

FACE = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
FOLDER_EDGE = (128, 96, 0)
FOLDER = (255, 210, 40)
GREEN = (0, 150, 0)
DARK_GREEN = (0, 96, 0)
BLUE = (0, 64, 200)
NAVY = (0, 0, 128)
LIGHT_BLUE = (120, 170, 255)
RED = (200, 0, 0)


def folder(s, ox, top=5):
    s.rect(ox + 1, top - 2, ox + 7, top, FOLDER_EDGE)
    s.rect(ox + 1, top, ox + 15, 15, FOLDER_EDGE)
    s.rect(ox + 2, top + 1, ox + 14, 14, FOLDER)


def arrow_up(s, cx, top, bottom, colour, head=4):
    s.polygon([(cx - head + 0.5, top + head), (cx + 0.5, top), (cx + head + 0.5, top + head)],
              colour)
    s.rect(cx - 1, top + head, cx + 2, bottom, colour)


def arrow_down(s, cx, top, bottom, colour, head=4):
    s.rect(cx - 1, top, cx + 2, bottom - head, colour)
    s.polygon([(cx - head + 0.5, bottom - head), (cx + 0.5, bottom),
               (cx + head + 0.5, bottom - head)], colour)


def parent_directory(s, ox):
    folder(s, ox, 7)
    arrow_up(s, ox + 8, 0, 11, GREEN)


def refresh(s, ox):
    s.ring(ox + 8, 8, 6.5, 2.2, BLUE)
    # The gap and the arrow head at the top right.
    s.rect(ox + 9, 0, ox + 16, 7, FACE)
    s.polygon([(ox + 8, 0), (ox + 14, 4.5), (ox + 8, 8)], BLUE)


def tray(s, ox):
    s.rect(ox + 1, 11, ox + 15, 15, GREY)
    s.rect(ox + 2, 11, ox + 14, 14, WHITE)
    s.rect(ox + 1, 14, ox + 15, 15, BLACK)


def receive(s, ox):
    tray(s, ox)
    arrow_down(s, ox + 8, 0, 12, BLUE)


def send(s, ox):
    tray(s, ox)
    arrow_up(s, ox + 8, 0, 11, RED)


# 3 x 5 glyphs for the ASCII/binary tool.
GLYPHS = {
    "A": ["010", "101", "111", "101", "101"],
    "0": ["111", "101", "101", "101", "111"],
    "1": ["010", "110", "010", "010", "111"],
}


def text(s, x, y, word, colour):
    for glyph in word:
        for row, bits in enumerate(GLYPHS[glyph]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    s.set(x + col, y + row, colour)
        x += 4


def transfer_type(s, ox):
    text(s, ox + 1, 1, "A", NAVY)
    s.line(ox + 4, 14, ox + 11, 1, BLACK)
    text(s, ox + 8, 10, "01", DARK_GREEN)


def toolbar():
    s = Image(80, 16, FACE)
    for i, draw in enumerate((parent_directory, refresh, receive, send, transfer_type)):
        draw(s, i * 16)
    return s


def program_icon(size):
    """A blue globe with a folder in front of it: files to and from far places."""
    s = Image(size, size, KEY)
    k = size / 32.0
    s.disc(16 * k, 14 * k, 12.5 * k, NAVY)
    s.disc(16 * k, 14 * k, 11.5 * k, BLUE)
    # Meridian and parallels of the globe.
    s.ring(16 * k, 14 * k, 6.5 * k, max(1.0, 1.0 * k), LIGHT_BLUE)
    s.rect(int(4 * k), int(14 * k), int(28 * k), int(14 * k) + 1, LIGHT_BLUE)
    s.rect(int(16 * k), int(2 * k), int(16 * k) + 1, int(26 * k), LIGHT_BLUE)
    # The folder.
    top = int(18 * k)
    s.rect(int(12 * k), top - int(3 * k), int(20 * k), top, FOLDER_EDGE)
    s.rect(int(12 * k), top, int(31 * k), int(31 * k), FOLDER_EDGE)
    s.rect(int(13 * k), top + 1, int(30 * k), int(30 * k), FOLDER)
    # A green arrow each way on the folder.
    cx = int(21.5 * k)
    s.polygon([(cx - 3 * k, top + 5 * k), (cx, top + 2 * k), (cx + 3 * k, top + 5 * k)],
              DARK_GREEN)
    s.polygon([(cx - 3 * k, top + 7 * k), (cx, top + 10 * k), (cx + 3 * k, top + 7 * k)],
              RED)
    return s


def main():
    bar, big, small = toolbar(), program_icon(32), program_icon(16)
    with open(os.path.join(HERE, "toolbar.bmp"), "wb") as f:
        f.write(bmp24(bar))
    with open(os.path.join(HERE, "program.ico"), "wb") as f:
        f.write(ico([big, small]))
    if "--preview" in sys.argv:
        out = sys.argv[sys.argv.index("--preview") + 1]
        for name, image in (("toolbar", bar), ("icon32", big), ("icon16", small)):
            with open(os.path.join(out, name + ".png"), "wb") as f:
                f.write(png(image, scale=8))


if __name__ == "__main__":
    main()
