#!/usr/bin/env python3
"""Draws the tray launcher's icons and bitmaps and writes them beside this script.

It draws with the chart program's picture helpers (chart/app/resources/make_bitmaps.py), so
that the two programs' images share one look: pure green (0, 255, 0) is the key colour, see-
through in the icons' masks and in the popup's images. Only the Python standard library is
used, and the output is the same on every run.

    python3 make_pictures.py                 # writes the .ico and .bmp files
    python3 make_pictures.py --preview DIR   # also writes enlarged PNGs to look at
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "chart", "app", "resources"))

import make_bitmaps as mb  # noqa: E402

from make_bitmaps import (BLACK, BLUE, DARK, DARKGREEN, DARKRED, GREEN, KEY, LIGHT,  # noqa: E402
                          NAVY, RED, WHITE, YELLOW, Image)

CELL = 18


def launcher_icon(size):
    """Icons 128 and 129: a bar chart on a white card with the launcher's green arrow, drawn
    for 32 and 16 pixels; KEY is see-through."""
    img = Image(size, size)
    k = size / 32.0

    def r(v):
        return int(round(v * k))
    img.rect(r(1), r(4), r(27), r(30), WHITE)
    img.frame(r(1), r(4), r(27), r(30), DARK)
    for x, h, front in ((4, 10, BLUE), (10, 17, RED), (16, 13, GREEN)):
        img.rect(r(x), r(26 - h), r(x + 5), r(26), front)
    img.rect(r(3), r(26), r(25), r(26) + 1, DARK)
    # the arrow that starts the chart program, at the top right
    img.polygon([(r(18), r(1)), (r(31), r(1)), (r(31), r(14))], DARKGREEN)
    img.polygon([(r(20), r(2)), (r(30), r(2)), (r(30), r(12))], (60, 200, 60))
    img.line(r(19), r(13), r(27), r(5), DARKGREEN)
    return img


def exit_icon(img, ox, oy):
    """A door standing open with a red arrow leaving it."""
    img.rect(ox + 2, oy + 1, ox + 11, oy + 16, (150, 100, 30))
    img.frame(ox + 2, oy + 1, ox + 11, oy + 16, DARK)
    img.polygon([(ox + 3, oy + 2), (ox + 8, oy + 4), (ox + 8, oy + 16), (ox + 3, oy + 15)],
                (210, 160, 80))
    img.rect(ox + 6, oy + 9, ox + 7, oy + 10, YELLOW)
    img.rect(ox + 10, oy + 7, ox + 14, oy + 10, RED)
    img.polygon([(ox + 13, oy + 4), (ox + 18, oy + 8.5), (ox + 13, oy + 13)], RED)


def menu_images():
    """Bitmap 133: 18 x 16 cells; the check mark at x 0 (on white) and 18 (on the highlight),
    then the entries' images at x 18 times (item data + 2): Help 54, About 90, Exit 126."""
    img = Image(8 * CELL, 16, KEY)
    mb.check_mark(img, 0, 0, False)
    mb.check_mark(img, CELL, 0, True)
    mb.help_icon(img, 3 * CELL, 0)
    mb.info_icon(img, 5 * CELL, -1)
    exit_icon(img, 7 * CELL, 0)
    return img


# The sixteen colours of the About picture.
ABOUT = [BLACK, WHITE, (0, 40, 110), (20, 70, 160), (60, 120, 210), (130, 180, 240),
         (200, 225, 250), RED, DARKRED, GREEN, DARKGREEN, YELLOW, (170, 140, 0), (128, 128, 128),
         LIGHT, (60, 60, 60)]


def about_picture():
    """Bitmap 134, 225 x 186 in sixteen colours: a handheld whose screen shows a bar chart, with
    the taskbar at its top and the launcher's icon at the taskbar's right, on a sky."""
    c = ABOUT
    w, h = 225, 186
    img = Image(w, h, c[6])
    sky = [c[3], c[4], c[5], c[6]]
    for y in range(h):
        colour = sky[min(len(sky) - 1, y * len(sky) // h)]
        for x in range(w):
            img.set(x, y, colour)
    # the handheld
    img.rect(60, 12, 166, 180, c[15])
    img.frame(60, 12, 166, 180, BLACK)
    img.rect(64, 16, 162, 176, c[13])
    # its screen: taskbar, then a white page with a chart
    img.rect(70, 24, 156, 150, WHITE)
    img.frame(69, 23, 157, 151, BLACK)
    img.rect(70, 24, 156, 34, c[2])
    img.rect(72, 26, 80, 32, c[4])
    # the launcher's icon at the taskbar's right, at half size
    icon = launcher_icon(16)
    for y in range(0, 16, 2):
        for x in range(0, 16, 2):
            p = icon.get(x, y)
            if p != KEY:
                img.set(146 + x // 2, 25 + y // 2, p)
    img.rect(78, 140, 150, 141, BLACK)
    img.rect(78, 50, 79, 141, BLACK)
    for x, bar_h, front, side in ((84, 50, c[3], c[2]), (102, 78, c[7], c[8]),
                                  (120, 62, c[9], c[10]), (138, 30, c[11], c[12])):
        top = 140 - bar_h
        img.rect(x, top, x + 11, 140, front)
        img.polygon([(x + 11, top), (x + 15, top - 4), (x + 15, 136), (x + 11, 140)], side)
        img.polygon([(x, top), (x + 4, top - 4), (x + 15, top - 4), (x + 11, top)], side)
    # the buttons below the screen
    for cx in (80, 146):
        img.disc(cx, 163, 6, c[14])
        img.ring(cx, 163, 6.4, 1.0, BLACK)
    img.rect(100, 158, 126, 168, c[14])
    img.frame(100, 158, 126, 168, BLACK)
    # a pie on each side
    for cx, cy in ((30, 150), (195, 40)):
        for y in range(cy - 18, cy + 19):
            for x in range(cx - 18, cx + 19):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                if dx * dx + dy * dy <= 17 * 17:
                    a = math.degrees(math.atan2(-dy, dx)) % 360
                    img.set(x, y, c[7] if a < 140 else c[11] if a < 250 else c[9])
        img.ring(cx, cy, 17.4, 1.0, BLACK)
    return img


def main(argv):
    preview = None
    if "--preview" in argv:
        preview = argv[argv.index("--preview") + 1]
        os.makedirs(preview, exist_ok=True)
    outputs = {
        "window.ico": mb.ico([launcher_icon(32), launcher_icon(16)]),
        "tray_icon.ico": mb.ico([launcher_icon(16)]),
        "menu_images.bmp": mb.bmp24(menu_images()),
        "about_picture.bmp": mb.bmp8(about_picture()),
    }
    for name, data in outputs.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)
    if preview:
        for name, image, scale in (("window_32", launcher_icon(32), 8),
                                   ("tray_icon", launcher_icon(16), 12),
                                   ("menu_images", menu_images(), 6),
                                   ("about_picture", about_picture(), 2)):
            with open(os.path.join(preview, name + ".png"), "wb") as f:
                f.write(mb.png(image, scale))


if __name__ == "__main__":
    main(sys.argv[1:])
