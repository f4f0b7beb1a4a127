#!/usr/bin/env python3
"""Draws the chart program's bitmaps and writes them as .bmp files beside this script.

Icons, strips and bars are 24 bits per pixel; pure green (0, 255, 0) is the key colour that
the program copies transparently. The six background textures are 8 bits per pixel with a
colour table and tile without seams: every pattern is periodic in the texture's own width and
height. The about picture has sixteen colours and the program icon (program.ico, 32 and 16
pixels) a see-through mask where the key colour is. Only the Python standard library is used, and the output is the same on every run.

    python3 make_bitmaps.py            # writes the .bmp files
    python3 make_bitmaps.py --preview DIR [--scale N]   # also writes enlarged PNGs to look at
"""

import math
import os
import random
import struct
import sys
import zlib

KEY = (0, 255, 0)
HERE = os.path.dirname(os.path.abspath(__file__))


class Image:
    def __init__(self, width, height, fill=KEY):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def get(self, x, y):
        return self.pixels[y][x]

    def rect(self, left, top, right, bottom, colour):
        """Fills the pixels left <= x < right, top <= y < bottom."""
        for y in range(top, bottom):
            for x in range(left, right):
                self.set(x, y, colour)

    def frame(self, left, top, right, bottom, colour):
        for x in range(left, right):
            self.set(x, top, colour)
            self.set(x, bottom - 1, colour)
        for y in range(top, bottom):
            self.set(left, y, colour)
            self.set(right - 1, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polygon(self, points, colour):
        """Fills a polygon by pixel centres (even-odd rule)."""
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(math.ceil(max(ys))) + 1):
            cy = y + 0.5
            crossings = []
            for i in range(len(points)):
                (ax, ay), (bx, by) = points[i], points[(i + 1) % len(points)]
                if (ay <= cy < by) or (by <= cy < ay):
                    crossings.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            crossings.sort()
            for a, b in zip(crossings[0::2], crossings[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.ceil(b - 0.5))):
                    self.set(x, y, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.set(x, y, colour)

    def ring(self, cx, cy, r, width, colour):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r - width <= d <= r:
                    self.set(x, y, colour)

    def paste(self, other, left, top):
        for y in range(other.height):
            for x in range(other.width):
                self.set(left + x, top + y, other.get(x, y))


# ---------------------------------------------------------------------------------------------
# .bmp and .png writers


def bmp24(image):
    stride = (image.width * 3 + 3) & ~3
    rows = []
    for y in range(image.height - 1, -1, -1):
        row = bytearray()
        for r, g, b in image.pixels[y]:
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<IiiHHIIiiII", 40, image.width, image.height, 1, 24, 0, len(data),
                         2835, 2835, 0, 0)
    offset = 14 + len(header)
    return struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset) + header + data


def bmp8(image):
    """An 8-bit .bmp with a colour table; the image may hold at most 256 colours."""
    table = sorted(set(c for row in image.pixels for c in row))
    if len(table) > 256:
        raise ValueError("more than 256 colours")
    index = {c: i for i, c in enumerate(table)}
    stride = (image.width + 3) & ~3
    rows = []
    for y in range(image.height - 1, -1, -1):
        row = bytes(index[c] for c in image.pixels[y])
        rows.append(row + b"\0" * (stride - len(row)))
    data = b"".join(rows)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in table)
    header = struct.pack("<IiiHHIIiiII", 40, image.width, image.height, 1, 8, 0, len(data),
                         2835, 2835, len(table), 0)
    offset = 14 + len(header) + len(colours)
    return (struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset) + header + colours +
            data)


def png(image, scale=1, tiles=1):
    width, height = image.width * tiles * scale, image.height * tiles * scale
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        src = image.pixels[(y // scale) % image.height]
        for x in range(width):
            raw += bytes(src[(x // scale) % image.width])

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------------
# Colour helpers and tileable noise


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def quantise(colour, step):
    """Rounds every channel to a multiple of step, which bounds a texture's colour count."""
    return tuple(min(255, int(round(c / step)) * step) for c in colour)


class TileNoise:
    """Value noise on a lattice that wraps at the texture's size, so it tiles seamlessly."""

    def __init__(self, seed, cells_x, cells_y):
        rng = random.Random(seed)
        self.cx, self.cy = cells_x, cells_y
        self.grid = [[rng.random() for _ in range(cells_x)] for _ in range(cells_y)]

    def at(self, u, v):
        """u and v in texture periods (0..1 covers the texture once)."""
        x, y = u * self.cx, v * self.cy
        x0, y0 = math.floor(x), math.floor(y)
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        g = self.grid

        def val(i, j):
            return g[j % self.cy][i % self.cx]

        top = val(x0, y0) + (val(x0 + 1, y0) - val(x0, y0)) * fx
        bottom = val(x0, y0 + 1) + (val(x0 + 1, y0 + 1) - val(x0, y0 + 1)) * fx
        return top + (bottom - top) * fy


# ---------------------------------------------------------------------------------------------
# Textures (8 bits per pixel)


def bricks(width, height, rows, brick_width, shifts, brick, brick_dark, mortar, seed):
    """A brick wall: rows of bricks brick_width wide, row r shifted by shifts[r]."""
    img = Image(width, height)
    rng = random.Random(seed)
    row_height = height // rows
    per_row = width // brick_width
    tones = [[rng.uniform(-0.35, 0.35) for _ in range(per_row)] for _ in range(rows)]
    noise = TileNoise(seed + 1, max(2, width // 6), max(2, height // 6))
    for y in range(height):
        r = y // row_height
        in_row = y - r * row_height
        for x in range(width):
            xs = (x - shifts[r]) % width
            b = xs // brick_width
            in_brick = xs - b * brick_width
            grain = noise.at(x / width, y / height) - 0.5
            if in_row == row_height - 1 or in_brick == brick_width - 1:
                c = mix(mortar, (0, 0, 0), 0.08 + grain * 0.2)
            else:
                t = 0.5 + tones[r][b] + grain * 0.6
                # A lit top edge and a shaded bottom edge give the bricks some relief.
                if in_row == 0 or in_brick == 0:
                    t -= 0.45
                elif in_row == row_height - 2:
                    t += 0.35
                c = mix(brick, brick_dark, t)
            img.set(x, y, quantise(c, 6))
    return img


def sand(width, height):
    img = Image(width, height)
    rng = random.Random(174)
    coarse = TileNoise(1740, 5, 4)
    fine = TileNoise(1741, 20, 18)
    light, dark = (238, 218, 170), (204, 176, 122)
    for y in range(height):
        for x in range(width):
            u, v = x / width, y / height
            t = 0.55 * coarse.at(u, v) + 0.45 * fine.at(u, v)
            t += rng.uniform(-0.18, 0.18)
            img.set(x, y, quantise(mix(light, dark, t), 4))
    # Scattered grains, darker and lighter, wrapped at the edges.
    for _ in range(22):
        x, y = rng.randrange(width), rng.randrange(height)
        img.set(x, y, quantise(mix(dark, (120, 96, 60), rng.random()), 4))
    for _ in range(14):
        x, y = rng.randrange(width), rng.randrange(height)
        img.set(x, y, (252, 244, 220))
    return img


def wood(width, height, planks, vertical, seed, light, dark):
    """Planks of dark wood with grain running along them; joints between planks."""
    img = Image(width, height)
    rng = random.Random(seed)
    across = width if vertical else height
    along = height if vertical else width
    plank = across // planks
    warp = TileNoise(seed + 1, 3, 4)
    streak = TileNoise(seed + 2, 24, 3) if not vertical else TileNoise(seed + 2, 3, 24)
    # Each plank has its own ring frequency and phase; frequencies are whole numbers of
    # periods along the plank so that the grain joins at the texture's edge.
    plank_rings = [(rng.uniform(2.5, 4.5), rng.uniform(0, 6.28), rng.uniform(-0.12, 0.12))
                   for _ in range(planks)]
    for y in range(height):
        for x in range(width):
            a, b = (x, y) if vertical else (y, x)  # a across the planks, b along them
            p = min(a // plank, planks - 1)
            in_plank = a - p * plank
            u, v = x / width, y / height
            rings, phase, tone = plank_rings[p]
            w = warp.at(u, v) * 2.2 + 0.45 * math.sin(2 * math.pi * b / along + p)
            g = 0.5 + 0.5 * math.sin(in_plank / plank * rings * 2 * math.pi + w + phase)
            t = 0.25 + 0.45 * g ** 3 + 0.3 * streak.at(u, v) + tone
            # Butt joints where one board ends and the next begins, staggered per plank.
            joint = (b - p * along // planks) % along == 0 and not vertical
            if in_plank == 0 or joint:
                c = (24, 12, 6)
            elif in_plank == 1:
                c = mix(light, dark, t - 0.2)
            else:
                c = mix(light, dark, t)
            img.set(x, y, quantise(c, 5))
    return img


def water(width, height):
    img = Image(width, height)
    n1 = TileNoise(1790, 6, 6)
    n2 = TileNoise(1791, 15, 15)
    deep, shallow, foam = (70, 140, 200), (150, 205, 240), (236, 248, 255)
    for y in range(height):
        for x in range(width):
            u, v = x / width, y / height
            # Whole wave numbers across the tile keep the waves continuous at its edges.
            w = (math.sin(2 * math.pi * (3 * v + 1 * u) + 3.0 * n1.at(u, v)) +
                 0.6 * math.sin(2 * math.pi * (5 * v - 2 * u) + 2.0 * n2.at(u, v)))
            t = 0.5 + 0.3 * w
            c = mix(deep, shallow, t)
            if w > 1.25:
                c = mix(c, foam, (w - 1.25) * 2.2)
            img.set(x, y, quantise(c, 6))
    return img


# ---------------------------------------------------------------------------------------------
# Icons (24 bits per pixel, key colour background)

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
DARK = (40, 40, 40)
GRAY = (128, 128, 128)
LIGHT = (200, 200, 200)
BLUE = (0, 0, 220)
NAVY = (0, 0, 128)
RED = (220, 0, 0)
DARKRED = (140, 0, 0)
GREEN = (0, 170, 0)
DARKGREEN = (0, 110, 0)
YELLOW = (255, 220, 0)
BROWN = (150, 100, 30)
CYAN = (0, 170, 200)


def magnifier(img, ox, oy, sign):
    img.ring(ox + 6.5, oy + 6.5, 5.5, 1.6, DARK)
    img.disc(ox + 6.5, oy + 6.5, 4.0, (220, 240, 255))
    for i in range(4):
        img.rect(ox + 10 + i, oy + 10 + i, ox + 12 + i, oy + 12 + i, BROWN)
    img.rect(ox + 4, oy + 6, ox + 9, oy + 7, BLACK)
    if sign == "+":
        img.rect(ox + 6, oy + 4, ox + 7, oy + 9, BLACK)


def full_screen(img, ox, oy):
    img.frame(ox + 1, oy + 2, ox + 15, oy + 14, DARK)
    img.rect(ox + 2, oy + 3, ox + 14, oy + 13, (220, 235, 255))
    for dx, dy, sx, sy in ((3, 4, 1, 1), (12, 4, -1, 1), (3, 11, 1, -1), (12, 11, -1, -1)):
        x, y = ox + dx, oy + dy
        img.set(x, y, BLUE)
        img.set(x + sx, y, BLUE)
        img.set(x, y + sy, BLUE)
        img.set(x + sx, y + sy, BLUE)
        img.set(x + 2 * sx, y + 2 * sy, BLUE)


def landscape(img, ox, oy):
    # A handheld lying on its side, with a turning arrow above it.
    img.rect(ox + 1, oy + 7, ox + 15, oy + 15, DARK)
    img.rect(ox + 3, oy + 8, ox + 13, oy + 14, (170, 210, 255))
    img.set(ox + 14, oy + 11, LIGHT)
    img.line(ox + 3, oy + 5, ox + 5, oy + 2, BLUE)
    img.line(ox + 5, oy + 2, ox + 10, oy + 2, BLUE)
    img.line(ox + 10, oy + 2, ox + 12, oy + 4, BLUE)
    img.polygon([(ox + 10, oy + 4), (ox + 15, oy + 4), (ox + 13, oy + 7)], BLUE)


def options(img, ox, oy):
    # A sheet with check boxes.
    img.rect(ox + 2, oy + 1, ox + 14, oy + 15, WHITE)
    img.frame(ox + 2, oy + 1, ox + 14, oy + 15, DARK)
    for row, checked in ((3, True), (7, False), (11, True)):
        img.frame(ox + 4, oy + row, ox + 7, oy + row + 3, DARK)
        if checked:
            img.set(ox + 5, oy + row + 1, RED)
        img.rect(ox + 8, oy + row + 1, ox + 12, oy + row + 2, GRAY)


def folder(img, ox, oy):
    img.rect(ox + 1, oy + 3, ox + 7, oy + 5, (200, 160, 40))
    img.rect(ox + 1, oy + 5, ox + 15, oy + 14, (240, 200, 60))
    img.frame(ox + 1, oy + 5, ox + 15, oy + 14, (130, 90, 0))
    img.polygon([(ox + 3, oy + 8), (ox + 16, oy + 8), (ox + 14, oy + 14), (ox + 1, oy + 14)],
                (255, 225, 110))
    img.line(ox + 3, oy + 8, ox + 15, oy + 8, (130, 90, 0))


def floppy(img, ox, oy):
    img.rect(ox + 1, oy + 1, ox + 15, oy + 15, NAVY)
    img.rect(ox + 4, oy + 1, ox + 12, oy + 6, LIGHT)
    img.rect(ox + 9, oy + 2, ox + 11, oy + 5, NAVY)
    img.rect(ox + 3, oy + 8, ox + 13, oy + 15, WHITE)
    img.rect(ox + 4, oy + 10, ox + 12, oy + 11, GRAY)
    img.rect(ox + 4, oy + 12, ox + 12, oy + 13, GRAY)


def tool_icons():
    img = Image(112, 16)
    magnifier(img, 0, 0, "-")
    magnifier(img, 16, 0, "+")
    full_screen(img, 32, 0)
    landscape(img, 48, 0)
    options(img, 64, 0)
    folder(img, 80, 0)
    floppy(img, 96, 0)
    return img


def bars(img, ox, oy, threed, stacked):
    heights = (7, 12, 9)
    colours = ((BLUE, NAVY), (RED, DARKRED), (YELLOW, (160, 130, 0)))
    base = oy + 15
    for i, h in enumerate(heights):
        x = ox + 2 + i * 5
        if stacked:
            parts = ((h // 2, colours[0]), (h - h // 2, colours[1]))
        else:
            parts = ((h, colours[i]),)
        top = base
        for size, (front, side) in parts:
            top -= size
            img.rect(x, top, x + 3, top + size, front)
            if threed:
                img.rect(x + 3, top - 1, x + 4, top + size - 1, side)
        if threed:
            img.rect(x + 1, top - 1, x + 3, top, (parts[-1][1][1]))
    img.rect(ox + 1, base, ox + 17, base + 1, DARK)
    img.rect(ox + 1, oy + 1, ox + 2, base + 1, DARK)


def lines(img, ox, oy, threed):
    img.rect(ox + 1, oy + 15, ox + 17, oy + 16, DARK)
    img.rect(ox + 1, oy + 1, ox + 2, oy + 16, DARK)
    pts = ((2, 12), (6, 6), (10, 9), (15, 3))
    pts2 = ((2, 14), (6, 11), (10, 13), (15, 8))
    for series, colour, side in ((pts, BLUE, NAVY), (pts2, RED, DARKRED)):
        for (x0, y0), (x1, y1) in zip(series, series[1:]):
            if threed:
                img.line(ox + x0 + 1, oy + y0 - 1, ox + x1 + 1, oy + y1 - 1, side)
            img.line(ox + x0, oy + y0, ox + x1, oy + y1, colour)


def pie(img, ox, oy):
    cx, cy, r = ox + 9, oy + 8, 7.2
    slices = ((0, 140, BLUE), (140, 250, RED), (250, 360, YELLOW))
    for y in range(oy, oy + 16):
        for x in range(ox, ox + 18):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            if dx * dx + dy * dy > r * r:
                continue
            angle = math.degrees(math.atan2(-dy, dx)) % 360
            for start, end, colour in slices:
                if start <= angle < end:
                    img.set(x, y, colour)
    img.ring(cx, cy, r + 0.4, 1.0, DARK)


def scatter(img, ox, oy):
    img.rect(ox + 1, oy + 15, ox + 17, oy + 16, DARK)
    img.rect(ox + 1, oy + 1, ox + 2, oy + 16, DARK)
    for x, y in ((4, 11), (7, 8), (9, 12), (12, 5), (15, 3), (13, 9)):
        img.rect(ox + x - 1, oy + y - 1, ox + x + 1, oy + y + 1, BLUE)


def clipboard(img, ox, oy):
    img.rect(ox + 3, oy + 2, ox + 15, oy + 16, BROWN)
    img.rect(ox + 5, oy + 4, ox + 13, oy + 15, WHITE)
    img.rect(ox + 6, oy + 1, ox + 12, oy + 4, GRAY)
    for row in (6, 8, 10, 12):
        img.rect(ox + 6, oy + row, ox + 12, oy + row + 1, (100, 100, 200))


def delete(img, ox, oy):
    for d in range(3):
        img.line(ox + 3 + d, oy + 2, ox + 13 + d, oy + 13, RED)
        img.line(ox + 13 + d, oy + 2, ox + 3 + d, oy + 13, RED)


def export_bmp(img, ox, oy):
    # A picture (sky, hill, sun) with an arrow leaving it.
    img.rect(ox + 1, oy + 2, ox + 13, oy + 13, (150, 200, 255))
    img.polygon([(ox + 1, oy + 13), (ox + 6, oy + 7), (ox + 13, oy + 13)], GREEN)
    img.disc(ox + 10, oy + 5, 1.8, YELLOW)
    img.frame(ox + 1, oy + 2, ox + 13, oy + 13, DARK)
    img.rect(ox + 11, oy + 12, ox + 15, oy + 14, RED)
    img.polygon([(ox + 14, oy + 9), (ox + 18, oy + 13), (ox + 14, oy + 17)], RED)


def back_to_excel(img, ox, oy):
    # A spreadsheet grid with an arrow pointing back to it.
    img.rect(ox + 6, oy + 2, ox + 17, oy + 14, WHITE)
    for x in (6, 10, 13, 16):
        img.rect(ox + x, oy + 2, ox + x + 1, oy + 14, DARKGREEN)
    for y in (2, 5, 8, 11, 13):
        img.rect(ox + 6, oy + y, ox + 17, oy + y + 1, DARKGREEN)
    img.rect(ox + 3, oy + 7, ox + 9, oy + 9, BLUE)
    img.polygon([(ox + 4, oy + 4), (ox + 0, oy + 8), (ox + 4, oy + 12)], BLUE)


def help_icon(img, ox, oy):
    img.disc(ox + 9, oy + 8, 7.5, BLUE)
    white = [
        "..XXXX..",
        ".XX..XX.",
        ".....XX.",
        "....XX..",
        "...XX...",
        "...XX...",
        "........",
        "...XX...",
        "...XX...",
    ]
    for j, row in enumerate(white):
        for i, ch in enumerate(row):
            if ch == "X":
                img.set(ox + 5 + i, oy + 3 + j, WHITE)


def landscape_buttons():
    """Three 16 x 16 buttons stacked down the turned chart's right edge, drawn as the device
    shows them: previous type (the user's left, the screen's up), next type, back to portrait."""
    img = Image(16, 48)
    for b in range(3):
        top = 16 * b
        img.rect(1, top + 1, 15, top + 15, (60, 60, 160))
        img.frame(1, top + 1, 15, top + 15, WHITE)
    img.polygon([(8, 3), (3, 11), (13, 11)], YELLOW)
    img.polygon([(8, 29), (3, 21), (13, 21)], YELLOW)
    # Back to portrait: an upright handheld seen by the turned user, that is lying on the
    # screen, with a turning arrow.
    img.rect(3, 36, 13, 41, WHITE)
    img.rect(4, 37, 12, 40, (170, 210, 255))
    img.line(4, 43, 11, 43, YELLOW)
    img.polygon([(10, 41), (13, 43), (10, 45)], YELLOW)
    return img


def title_bar():
    """The 385 x 20 title bar: a blue bar lit at the top; x 145 onwards tops the scale bar."""
    img = Image(385, 20)
    top, bottom = (70, 110, 230), (0, 20, 110)
    for y in range(20):
        c = mix(top, bottom, y / 19)
        img.rect(0, y, 385, y + 1, c)
    img.rect(0, 0, 385, 1, (150, 180, 255))
    img.rect(0, 19, 385, 20, (0, 0, 60))
    return img


def bottom_strip():
    """The 240 x 18 strip under the chart: a light bar with a small table symbol at its left
    (texts start at x 29) and room for the chart-type icon at x 210."""
    img = Image(240, 18)
    for y in range(18):
        img.rect(0, y, 240, y + 1, mix((245, 245, 250), (190, 195, 210), y / 17))
    img.rect(0, 0, 240, 1, (120, 120, 140))
    img.rect(0, 17, 240, 18, (120, 120, 140))
    img.rect(5, 4, 24, 15, WHITE)
    img.frame(5, 4, 24, 15, (40, 60, 120))
    img.rect(5, 4, 24, 7, (90, 120, 200))
    for x in (11, 17):
        img.rect(x, 4, x + 1, 15, (40, 60, 120))
    for y in (10,):
        img.rect(5, y, 24, y + 1, (40, 60, 120))
    return img


def strip_pattern():
    """The 20 x 7 tile of the landscape title bar, which runs down the screen's right edge:
    a blue bar shaded across its width, with a faint rib every seventh pixel."""
    img = Image(20, 7)
    for x in range(20):
        c = mix((0, 20, 110), (70, 110, 230), x / 19)
        img.rect(x, 0, x + 1, 7, c)
    img.rect(0, 6, 20, 7, (20, 45, 150))
    return img


# ---------------------------------------------------------------------------------------------
# The sheet button, its popup art, the about picture and the program icon

TEAL = (0, 128, 128)  # the popup icons' see-through colour (0x808000 as the program writes it)


def sheet_button():
    """The 20 x 22 button that sits in the spreadsheet's window: three 3D bars on a raised face."""
    img = Image(20, 22, LIGHT)
    img.rect(0, 0, 20, 1, WHITE)
    img.rect(0, 0, 1, 22, WHITE)
    img.rect(0, 21, 20, 22, DARK)
    img.rect(19, 0, 20, 22, DARK)
    img.rect(1, 20, 19, 21, GRAY)
    img.rect(18, 1, 19, 21, GRAY)
    base = 17
    for x, h, front, side in ((4, 6, BLUE, NAVY), (8, 11, RED, DARKRED), (12, 8, GREEN, DARKGREEN)):
        img.rect(x, base - h, x + 3, base, front)
        img.rect(x + 3, base - h - 1, x + 4, base - 1, side)
        img.rect(x + 1, base - h - 1, x + 3, base - h, side)
    img.rect(3, base, 17, base + 1, DARK)
    img.rect(3, 3, 4, base + 1, DARK)
    return img


def popup_bands():
    """Bitmap 170: the popup items' background, 120 pixels wide. Every row is the same band (an
    icon column in a deeper blue, then a light gradient), so that the items' overlapping source
    rows join without a visible seam; the separator's rows carry the same band."""
    img = Image(120, 116)
    for x in range(120):
        if x < 22:
            colour = mix((70, 110, 190), (110, 150, 220), x / 21)
        else:
            colour = mix((236, 242, 252), (196, 212, 240), (x - 22) / 97)
        for y in range(116):
            img.set(x, y, colour)
    return img


def info_icon(img, ox, oy):
    img.disc(ox + 9, oy + 9, 7.5, (20, 90, 200))
    img.rect(ox + 8, oy + 4, ox + 10, oy + 6, WHITE)
    img.rect(ox + 8, oy + 7, ox + 10, oy + 14, WHITE)
    img.rect(ox + 7, oy + 7, ox + 8, oy + 8, WHITE)
    img.rect(ox + 7, oy + 13, ox + 11, oy + 14, WHITE)


def toolbar_icon(img, ox, oy):
    img.rect(ox + 1, oy + 5, ox + 17, oy + 13, LIGHT)
    img.frame(ox + 1, oy + 5, ox + 17, oy + 13, DARK)
    for i, colour in enumerate((BLUE, RED, GREEN)):
        img.rect(ox + 3 + i * 5, oy + 7, ox + 6 + i * 5, oy + 11, colour)


def open_graphic_icon(img, ox, oy):
    img.polygon([(ox + 1, oy + 5), (ox + 6, oy + 5), (ox + 7, oy + 7), (ox + 16, oy + 7),
                 (ox + 16, oy + 16), (ox + 1, oy + 16)], (230, 190, 60))
    img.frame(ox + 1, oy + 7, ox + 17, oy + 17, BROWN)
    for x, h, colour in ((4, 4, BLUE), (8, 7, RED), (12, 5, GREEN)):
        img.rect(ox + x, oy + 15 - h, ox + x + 3, oy + 15, colour)


def new_graphic_icon(img, ox, oy):
    img.rect(ox + 2, oy + 2, ox + 15, oy + 17, WHITE)
    img.frame(ox + 2, oy + 2, ox + 15, oy + 17, DARK)
    for x, h, colour in ((4, 5, BLUE), (8, 9, RED)):
        img.rect(ox + x, oy + 15 - h, ox + x + 3, oy + 15, colour)
    # a star in the top right corner: the chart is new
    cx, cy = ox + 13, oy + 4
    img.polygon([(cx, cy - 4), (cx + 1.2, cy - 1.2), (cx + 4, cy), (cx + 1.2, cy + 1.2),
                 (cx, cy + 4), (cx - 1.2, cy + 1.2), (cx - 4, cy), (cx - 1.2, cy - 1.2)],
                YELLOW)


def popup_icons():
    """Bitmap 171: the popup items' 18 x 18 icons at x = 18 times the item's place (Help 0,
    About 2, ToolBar 4, Open Graphic 5, New Graphic 6), on the see-through teal."""
    img = Image(126, 18, TEAL)
    help_icon(img, 0, 1)
    info_icon(img, 36, 0)
    toolbar_icon(img, 72, 0)
    open_graphic_icon(img, 90, 0)
    new_graphic_icon(img, 108, 0)
    return img


# The sixteen colours of the about picture.
ABOUT_COLOURS = [BLACK, WHITE, (0, 40, 110), (20, 70, 160), (60, 120, 210), (130, 180, 240),
                 (200, 225, 250), (220, 0, 0), (140, 0, 0), (0, 170, 0), (0, 110, 0),
                 (255, 220, 0), (170, 140, 0), (128, 128, 128), (200, 200, 200), (60, 60, 60)]


def about_picture():
    """Bitmap 139, 240 x 280 in sixteen colours (stored with an 8-bit colour table of sixteen): a sky in bands of blue over a floor, a 3D bar
    chart on a grid wall, a pie beside it, and a light panel at the top left where the dialog's
    two text lines stand."""
    c = ABOUT_COLOURS
    img = Image(240, 280, c[6])
    sky = [c[2], c[3], c[4], c[5], c[6]]
    for y in range(280):
        band = min(len(sky) - 1, y * len(sky) // 200)
        for x in range(240):
            img.set(x, y, sky[band])
    img.rect(0, 200, 240, 280, c[14])
    for y in range(200, 280, 8):
        img.rect(0, y, 240, y + 1, c[13])
    # the text panel
    img.rect(10, 6, 170, 48, c[1])
    img.frame(10, 6, 170, 48, c[15])
    # the wall with its grid, and the floor line
    img.polygon([(30, 90), (150, 90), (160, 80), (40, 80)], c[14])
    img.rect(30, 90, 150, 210, c[1])
    img.frame(30, 90, 150, 210, c[15])
    for y in range(110, 210, 20):
        img.rect(31, y, 149, y + 1, c[14])
    img.polygon([(150, 90), (160, 80), (160, 200), (150, 210)], c[13])
    bars_spec = ((40, 60, c[3], c[2]), (66, 95, c[7], c[8]), (92, 75, c[9], c[10]),
                 (118, 110, c[11], c[12]))
    for x, h, front, side in bars_spec:
        top = 210 - h
        img.rect(x, top, x + 18, 210, front)
        img.polygon([(x + 18, top), (x + 24, top - 6), (x + 24, 204), (x + 18, 210)], side)
        img.polygon([(x, top), (x + 6, top - 6), (x + 24, top - 6), (x + 18, top)], side)
        img.frame(x, top, x + 18, 210, c[15])
    # the pie, tilted, with a shadow rim
    cx, cy, rx, ry = 196, 232, 34, 18
    for y in range(cy - ry, cy + ry + 8):
        for x in range(cx - rx, cx + rx + 1):
            dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            if dx * dx + dy * dy <= 1.0:
                angle = math.degrees(math.atan2(-dy, dx)) % 360
                colour = c[7] if angle < 130 else c[11] if angle < 250 else c[9]
                img.set(x, y, colour)
            else:
                dy2 = (y + 0.5 - cy - 7) / ry
                if dx * dx + dy2 * dy2 <= 1.0 and y > cy:
                    angle = math.degrees(math.atan2(-dy2, dx)) % 360
                    img.set(x, y, c[8] if angle < 130 else c[12] if angle < 250 else c[10])
    return img


def program_icon(size):
    """Icon 128: a bar chart on a white card, drawn for 32 and 16 pixels; KEY is see-through."""
    img = Image(size, size)
    k = size / 32.0

    def r(v):
        return int(round(v * k))
    img.rect(r(2), r(3), r(30), r(29), WHITE)
    img.frame(r(2), r(3), r(30), r(29), DARK)
    for x, h, front, side in ((6, 10, BLUE, NAVY), (13, 18, RED, DARKRED), (20, 13, GREEN,
                                                                            DARKGREEN)):
        img.rect(r(x), r(25 - h), r(x + 5), r(25), front)
        img.rect(r(x + 5), r(25 - h - 1), r(x + 6), r(24), side)
    img.rect(r(4), r(25), r(28), r(25) + 1, DARK)
    return img


def ico(images):
    """A .ico of 24-bit pictures with a 1-bit mask: KEY pixels are see-through."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for img in images:
        s = img.width
        colour_row = (s * 3 + 3) // 4 * 4
        mask_row = (s + 31) // 32 * 4
        header = struct.pack("<IiiHHIIiiII", 40, s, s * 2, 1, 24, 0,
                             (colour_row + mask_row) * s, 0, 0, 0, 0)
        colours, masks = bytearray(), bytearray()
        for y in reversed(range(s)):
            row, bits = bytearray(), bytearray(mask_row)
            for x in range(s):
                p = img.get(x, y)
                if p == KEY:
                    row += b"\0\0\0"
                    bits[x // 8] |= 0x80 >> (x % 8)
                else:
                    row += bytes((p[2], p[1], p[0]))
            colours += row + b"\0" * (colour_row - len(row))
            masks += bits
        data = header + bytes(colours) + bytes(masks)
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 24, len(data), offset)
        offset += len(data)
        body += data
    return out + body


def all_bitmaps():
    return {
        "tool_icons.bmp": (tool_icons(), 24),
        "bottom_strip.bmp": (bottom_strip(), 24),
        "title_bar.bmp": (title_bar(), 24),
        "landscape_buttons.bmp": (landscape_buttons(), 24),
        "strip_pattern.bmp": (strip_pattern(), 24),
        "bricks1.bmp": (bricks(125, 48, 4, 25, (0, 12, 0, 12), (228, 196, 160), (178, 128,
                                                                                 94),
                               (246, 242, 232), 172), 8),
        "sand.bmp": (sand(40, 36), 8),
        "wood1.bmp": (wood(72, 79, 3, True, 176, (120, 66, 30), (48, 22, 8)), 8),
        "wood2.bmp": (wood(96, 96, 4, False, 178, (96, 58, 36), (36, 18, 10)), 8),
        "bricks2.bmp": (bricks(54, 21, 3, 27, (0, 9, 18), (150, 44, 30), (70, 16, 10),
                               (60, 56, 52), 177), 8),
        "water.bmp": (water(150, 150), 8),
        "sheet_button.bmp": (sheet_button(), 24),
        "popup_bands.bmp": (popup_bands(), 24),
        "popup_icons.bmp": (popup_icons(), 24),
        "about_picture.bmp": (about_picture(), 8),
    }


def main(argv):
    preview, scale = None, 4
    if "--preview" in argv:
        preview = argv[argv.index("--preview") + 1]
        os.makedirs(preview, exist_ok=True)
    if "--scale" in argv:
        scale = int(argv[argv.index("--scale") + 1])
    for name, (image, bits) in all_bitmaps().items():
        data = bmp8(image) if bits == 8 else bmp24(image)
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)
        if preview:
            # Textures are previewed as a 3 x 3 tiling, to show that they join without seams.
            tiles = 3 if bits == 8 else 1
            s = 2 if bits == 8 else scale
            with open(os.path.join(preview, name[:-4] + ".png"), "wb") as f:
                f.write(png(image, s, tiles))


    with open(os.path.join(HERE, "program.ico"), "wb") as f:
        f.write(ico([program_icon(32), program_icon(16)]))
    if preview:
        for size in (32, 16):
            with open(os.path.join(preview, "program_%d.png" % size), "wb") as f:
                f.write(png(program_icon(size), scale))


if __name__ == "__main__":
    main(sys.argv[1:])
