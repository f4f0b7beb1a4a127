#!/usr/bin/env python3
"""Draws the chart-type icons of the chart window's graphic list and writes them as 16 x 16
.ico files beside this script, with the same pictures as the type items of the menus.

    python3 make_chart_icons.py                 # writes the .ico files
    python3 make_chart_icons.py --preview DIR   # also writes enlarged PNGs to look at

Only the Python standard library is used, and the output is the same on every run.
"""

import os
import sys

import make_bitmaps as mb

HERE = os.path.dirname(os.path.abspath(__file__))


def cell(draw, *args):
    """A 16 x 16 icon of one of the 18 x 16 menu-cell pictures, its first column cut."""
    img = mb.Image(16, 16)
    draw(img, -1, 0, *args)
    return img


def card(with_bars):
    """A chart sheet: a white card with a folded corner, bars on it or only its axes."""
    img = mb.Image(16, 16)
    img.rect(2, 1, 14, 15, mb.WHITE)
    img.frame(2, 1, 14, 15, mb.DARK)
    img.polygon([(10, 1), (14, 1), (14, 5)], mb.LIGHT)
    img.rect(4, 12, 12, 13, mb.DARK)
    img.rect(4, 4, 5, 13, mb.DARK)
    if with_bars:
        for x, h, colour in ((6, 4, mb.BLUE), (9, 7, mb.RED)):
            img.rect(x, 12 - h, x + 2, 12, colour)
    return img


# The icons by resource id; the graphic list shows them as images 0 to 9 in the order
# 153, 154, 150, 151, 149, 152, 162, 168, 169, 306 (a chart type t is image t + 1).
def chart_icons():
    return {
        153: card(True),
        154: card(False),
        150: cell(mb.bars, True, False),   # Bars 3D
        151: cell(mb.lines, False),        # Lines 2D
        149: cell(mb.pie),                 # Pie
        152: cell(mb.lines, True),         # Lines 3D
        162: cell(mb.bars, False, False),  # Bars 2D
        168: cell(mb.bars, True, True),    # Pile Bars 3D
        169: cell(mb.bars, False, True),   # Pile Bars 2D
        306: cell(mb.scatter),             # Scatter
    }


def main(argv):
    preview = argv[argv.index("--preview") + 1] if "--preview" in argv else None
    if preview:
        os.makedirs(preview, exist_ok=True)
    for number, image in chart_icons().items():
        with open(os.path.join(HERE, "chart_icon_%d.ico" % number), "wb") as f:
            f.write(mb.ico([image]))
        if preview:
            with open(os.path.join(preview, "chart_icon_%d.png" % number), "wb") as f:
                f.write(mb.png(image, 8))


if __name__ == "__main__":
    main(sys.argv[1:])
