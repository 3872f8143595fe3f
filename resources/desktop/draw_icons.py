#!/usr/bin/env python3
"""Draws the program's icon for the desktop's icon theme: PNG files in the hicolor sizes and
one SVG, from the same shapes as ICON_TUNEDEX in ../bitmaps/draw_bitmaps.py (a disc with a
lit play mark on a black display), here smoothed at every size.

Standard library only; run `python3 draw_icons.py` after changing the icon.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "bitmaps"))
import draw_bitmaps as bitmaps  # noqa: E402

NAME = "org.tunedex.Tunedex"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
UNITS = 64  # the icon's own size; ICON_TUNEDEX is drawn at it

# The shapes, in units of the 64-pixel icon (see draw_bitmaps.supersampled_disc and icon).
CENTRE = UNITS / 2
OUTER, HOLE, HUB = UNITS * 0.47, UNITS * 0.08, UNITS * 0.2
RIM_WIDTH = UNITS * 0.03
RIM = (90, 94, 110)
HUB_COLOUR = (150, 154, 166)
DISPLAY = (18, 40, 28, 14)
DISPLAY_COLOUR = (10, 10, 12)
PLAY_MARK = [(29, 47), (22, 42.5), (22, 51.5)]
BARS = [(32 + 4 * i, 50 - 3 * i, 3, 2 + 3 * i) for i in range(3)]


def in_rect(rect, x, y):
    left, top, width, height = rect
    return left <= x < left + width and top <= y < top + height


def colour_at(x, y):
    """The colour at a point of the icon, or None where it is transparent."""
    if in_rect(DISPLAY, x, y):
        if bitmaps.inside(PLAY_MARK, x, y) or any(in_rect(bar, x, y) for bar in BARS):
            return bitmaps.LED_ON
        return DISPLAY_COLOUR
    dx, dy = x - CENTRE, y - CENTRE
    d = math.hypot(dx, dy)
    if d > OUTER or d < HOLE:
        return None
    if d > OUTER - RIM_WIDTH:
        return RIM
    if d < HUB:
        return HUB_COLOUR
    return bitmaps.disc_sheen(dx, dy)


def raster(size):
    samples = 4 if size >= UNITS else 8  # per pixel and axis
    canvas = bitmaps.Canvas(size, size, fill=(0, 0, 0, 0), alpha=True)
    scale = UNITS / size
    for py in range(size):
        for px in range(size):
            hits = []
            for sy in range(samples):
                for sx in range(samples):
                    colour = colour_at((px + (sx + 0.5) / samples) * scale,
                                       (py + (sy + 0.5) / samples) * scale)
                    if colour is not None:
                        hits.append(colour)
            if hits:
                mean = tuple(sum(c[i] for c in hits) // len(hits) for i in range(3))
                canvas.pixels[py][px] = mean + (255 * len(hits) // samples ** 2,)
    return canvas


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def ring(inner, outer, colour):
    """The ring between two radii, as a circle's stroke."""
    return ('<circle cx="%g" cy="%g" r="%.3f" fill="none" stroke="%s" stroke-width="%.3f"/>'
            % (CENTRE, CENTRE, (inner + outer) / 2, hex_colour(colour), outer - inner))


def sector(inner, outer, start, end):
    def point(r, a):
        return CENTRE + r * math.cos(a), CENTRE + r * math.sin(a)
    (x1, y1), (x2, y2) = point(outer, start), point(outer, end)
    (x3, y3), (x4, y4) = point(inner, end), point(inner, start)
    return ("M %.3f %.3f A %.3f %.3f 0 0 1 %.3f %.3f L %.3f %.3f A %.3f %.3f 0 0 0 %.3f %.3f Z"
            % (x1, y1, outer, outer, x2, y2, x3, y3, inner, inner, x4, y4))


def svg():
    """The same shapes as vectors; the sheen, which turns with the angle, in narrow wedges."""
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (UNITS, UNITS, UNITS, UNITS)]
    parts.append(ring(OUTER - RIM_WIDTH, OUTER, RIM))
    wedges = 120
    for k in range(wedges):
        start, end = 2 * math.pi * k / wedges, 2 * math.pi * (k + 1) / wedges
        middle = (start + end) / 2
        colour = hex_colour(bitmaps.disc_sheen(math.cos(middle), math.sin(middle)))
        parts.append('<path fill="%s" stroke="%s" stroke-width="0.1" d="%s"/>'
                     % (colour, colour, sector(HUB, OUTER - RIM_WIDTH, start, end)))
    parts.append(ring(HOLE, HUB, HUB_COLOUR))
    left, top, width, height = DISPLAY
    parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
                 % (left, top, width, height, hex_colour(DISPLAY_COLOUR)))
    led = hex_colour(bitmaps.LED_ON)
    parts.append('<polygon points="%s" fill="%s"/>'
                 % (" ".join("%g,%g" % p for p in PLAY_MARK), led))
    for left, top, width, height in BARS:
        parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>'
                     % (left, top, width, height, led))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    for size in SIZES:
        folder = os.path.join(HERE, "icons", "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        # Canvas.save writes beside draw_bitmaps.py; a relative name puts the file here.
        raster(size).save(os.path.relpath(os.path.join(folder, NAME), bitmaps.HERE))
    folder = os.path.join(HERE, "icons", "scalable")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, NAME + ".svg"), "w") as out:
        out.write(svg())


if __name__ == "__main__":
    main()
