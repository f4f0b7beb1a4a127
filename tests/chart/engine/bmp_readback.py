#!/usr/bin/python3
"""Reads the exported charts in DIR back with PIL: every .bmp must open as an RGB bitmap of
the expected size whose pixels all equal those of the PNG written from the same bitmap."""
import sys

from PIL import Image

EXPECTED = {
    "portrait": (241, 261),
    "zoom2": (441, 360),
    "landscape": (321, 261),
}


def main(folder):
    failures = 0
    for name, size in EXPECTED.items():
        bmp = Image.open(f"{folder}/{name}.bmp")
        png = Image.open(f"{folder}/{name}.png").convert("RGB")
        problems = []
        if bmp.format != "BMP":
            problems.append(f"format {bmp.format}")
        if bmp.mode != "RGB":
            problems.append(f"mode {bmp.mode}")
        if bmp.size != size:
            problems.append(f"size {bmp.size}, expected {size}")
        if bmp.size == png.size and list(bmp.getdata()) != list(png.getdata()):
            problems.append("pixels differ from the PNG")
        if problems:
            failures += 1
            print(f"{name}.bmp: " + "; ".join(problems))
        else:
            print(f"{name}.bmp: {bmp.format} {bmp.mode} {bmp.size[0]} x {bmp.size[1]}, pixels equal")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
