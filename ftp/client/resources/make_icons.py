#!/usr/bin/env python3
"""Draws the file panes' icon strip and writes it as file_icons.bmp beside this script.

Five 16 x 16 images side by side, 24 bits per pixel, on pure blue (0, 0, 255), which the panes
draw as see-through: 0 a drive, 1 a folder, 2 a file, 3 an open folder, 4 a link. Only the
Python standard library is used (with the drawing helpers of the chart program's bitmap
script), and the output is the same on every run.

    python3 make_icons.py
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The pixel canvas and the 24-bit writer of the chart program's bitmap script.
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "chart", "app", "resources"))
from make_bitmaps import Image, bmp24  # noqa: E402

KEY = (0, 0, 255)
SIZE = 16
COUNT = 5

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
LIGHT = (192, 192, 192)
FOLDER_EDGE = (128, 96, 0)
FOLDER = (255, 210, 40)
FOLDER_LIGHT = (255, 236, 140)
TEAL = (0, 128, 128)
GREEN = (0, 160, 0)


def drive(s, ox):
    s.rect(ox + 1, 6, ox + 15, 12, LIGHT)
    s.frame(ox + 1, 6, ox + 15, 12, BLACK)
    s.rect(ox + 2, 10, ox + 14, 11, GREY)
    s.set(ox + 12, 8, GREEN)
    s.set(ox + 13, 8, GREEN)


def folder(s, ox, open_folder=False):
    s.rect(ox + 1, 3, ox + 7, 5, FOLDER_EDGE)
    s.rect(ox + 1, 4, ox + 15, 14, FOLDER_EDGE)
    s.rect(ox + 2, 5, ox + 14, 13, FOLDER)
    s.rect(ox + 2, 5, ox + 14, 6, FOLDER_LIGHT)
    if open_folder:
        for i in range(6):
            s.rect(ox + 3 + i // 2, 8 + i // 2 + 1, ox + 15, 9 + i // 2 + 1, FOLDER_LIGHT)
        s.rect(ox + 3, 13, ox + 15, 14, FOLDER_EDGE)


def file(s, ox):
    s.rect(ox + 3, 1, ox + 13, 15, WHITE)
    s.frame(ox + 3, 1, ox + 13, 15, BLACK)
    # The folded corner.
    for i in range(3):
        s.rect(ox + 10 + i, 1, ox + 13, 2 + i, KEY)
        s.set(ox + 10 + i, 1 + i, BLACK)
    s.rect(ox + 10, 1, ox + 11, 4, BLACK)
    s.rect(ox + 10, 3, ox + 13, 4, BLACK)
    for y in (6, 8, 10, 12):
        s.rect(ox + 5, y, ox + 11, y + 1, GREY)


def link(s, ox):
    file(s, ox)
    # The shortcut arrow in the lower left corner.
    s.rect(ox + 1, 8, ox + 9, 16, WHITE)
    s.frame(ox + 1, 8, ox + 9, 16, BLACK)
    for i in range(4):
        s.set(ox + 3 + i, 13 - i, TEAL)
        s.set(ox + 3 + i, 14 - i, TEAL)
    s.rect(ox + 5, 10, ox + 8, 11, TEAL)
    s.rect(ox + 7, 10, ox + 8, 13, TEAL)


def main():
    strip = Image(SIZE * COUNT, SIZE, fill=KEY)
    drive(strip, 0)
    folder(strip, 16)
    file(strip, 32)
    folder(strip, 48, open_folder=True)
    link(strip, 64)
    with open(os.path.join(HERE, "file_icons.bmp"), "wb") as out:
        out.write(bmp24(strip))


if __name__ == "__main__":
    main()
