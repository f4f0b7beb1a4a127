#!/usr/bin/env python3
"""Draws the icons of the chart window's command bar and writes them beside this script:

- menu_icons.bmp (bitmap 180): 28 cells of 18 x 16 on a 504 x 18 strip, pure green the key
  colour. Cells 0 and 1 are the check mark (plain and on the highlight), 2 stays empty, 3 to
  17 and 22, 23 are the menu items' pictures, 18 to 21 the red and 24 to 27 the gray arrows of
  the table's page buttons (left, right, up, down).
- scale_buttons.bmp (bitmap 163): the two 16 x 15 scale tools on the button face, the ruler
  and the ruler with its band lit while a user scale is on.

    python3 make_menu_icons.py                 # writes the .bmp files
    python3 make_menu_icons.py --preview DIR   # also writes enlarged PNGs to look at

Only the Python standard library is used, and the output is the same on every run.
"""

import os
import sys

import make_bitmaps as mb

HERE = os.path.dirname(os.path.abspath(__file__))
CELL_W, CELL_H = 18, 16
FACE = (192, 192, 192)


def check_mark(img, ox, oy, highlighted):
    """A two-pixel check, kept within x 2 to 10: an item without an icon has its text at 13."""
    colour = mb.WHITE if highlighted else mb.BLACK
    for x0, y0, x1, y1 in ((2, 8, 5, 11), (5, 11, 10, 6)):
        img.line(ox + x0, oy + y0, ox + x1, oy + y1, colour)
        img.line(ox + x0, oy + y0 + 1, ox + x1, oy + y1 + 1, colour)


def triangle_spans(length, half):
    """The half widths of a solid triangle from its tip (0) to its base (length - 1)."""
    return [round(i * half / (length - 1)) for i in range(length)]


def arrow(img, ox, oy, direction, colour, rim):
    """A solid triangle in a 18 x 16 cell with a one-pixel rim: tip, sides and base."""
    spans = triangle_spans(10, 6)
    for i, h in enumerate(spans):
        edge = i == len(spans) - 1
        for d in range(-h, h + 1):
            outer = i == 0 or edge or abs(d) == h or abs(d) > spans[i - 1]
            c = rim if outer else colour
            if direction == "left":
                img.set(ox + 4 + i, oy + 8 + d, c)
            elif direction == "right":
                img.set(ox + 13 - i, oy + 8 + d, c)
            elif direction == "up":
                img.set(ox + 9 + d, oy + 2 + i, c)
            else:
                img.set(ox + 9 + d, oy + 13 - i, c)


def scale_icon(img, ox, oy):
    """A ruler standing up with two red markers."""
    img.rect(ox + 6, oy + 1, ox + 11, oy + 16, mb.YELLOW)
    img.frame(ox + 6, oy + 1, ox + 11, oy + 16, mb.BROWN)
    for y in range(3, 15, 2):
        img.rect(ox + 6, oy + y, ox + (9 if y % 4 == 1 else 8), oy + y + 1, mb.DARK)
    img.polygon([(ox + 12, oy + 4), (ox + 16, oy + 2), (ox + 16, oy + 6)], mb.RED)
    img.polygon([(ox + 12, oy + 12), (ox + 16, oy + 10), (ox + 16, oy + 14)], mb.RED)


def menu_icons():
    img = mb.Image(504, 18)

    def cell(n):
        return CELL_W * n, 0

    check_mark(img, *cell(0), False)
    check_mark(img, *cell(1), True)
    # Cell 2 stays empty: items without "#" show it.
    mb.bars(img, *cell(3), True, False)
    mb.bars(img, *cell(4), False, False)
    mb.bars(img, *cell(5), True, True)
    mb.bars(img, *cell(6), False, True)
    mb.lines(img, *cell(7), True)
    mb.lines(img, *cell(8), False)
    mb.pie(img, *cell(9))
    mb.folder(img, *cell(10))
    mb.floppy(img, *cell(11))
    mb.clipboard(img, *cell(12))
    mb.delete(img, *cell(13))
    mb.export_bmp(img, *cell(14))
    mb.back_to_excel(img, *cell(15))
    mb.magnifier(img, cell(16)[0] + 1, 0, "+")
    scale_icon(img, *cell(17))
    directions = ("left", "right", "up", "down")
    for n, direction in zip(range(18, 22), directions):
        arrow(img, *cell(n), direction, (230, 30, 30), mb.DARKRED)
    mb.scatter(img, *cell(22))
    mb.help_icon(img, *cell(23))
    for n, direction in zip(range(24, 28), directions):
        arrow(img, *cell(n), direction, (175, 175, 175), (120, 120, 120))
    return img


def scale_buttons():
    """The ruler's cell cut to 16 x 15 on the button face; the second one with the band
    between its markers lit."""
    img = mb.Image(32, 15, FACE)
    for index in range(2):
        cell_img = mb.Image(CELL_W, CELL_H, FACE)
        scale_icon(cell_img, 0, -1)
        if index == 1:
            cell_img.rect(7, 4, 10, 12, (255, 140, 0))
        for y in range(15):
            for x in range(16):
                img.set(index * 16 + x, y, cell_img.get(x + 1, y))
    return img


def main(argv):
    preview = argv[argv.index("--preview") + 1] if "--preview" in argv else None
    if preview:
        os.makedirs(preview, exist_ok=True)
    for name, image, scale in (("menu_icons", menu_icons(), 6),
                               ("scale_buttons", scale_buttons(), 8)):
        with open(os.path.join(HERE, name + ".bmp"), "wb") as f:
            f.write(mb.bmp24(image))
        if preview:
            with open(os.path.join(preview, name + ".png"), "wb") as f:
                f.write(mb.png(image, scale))


if __name__ == "__main__":
    main(sys.argv[1:])
