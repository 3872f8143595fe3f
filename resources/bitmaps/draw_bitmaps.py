#!/usr/bin/env python3
"""Draws every bitmap of the Tunedex panel as a PNG file beside this script.

Standard library only, so a skin can be redrawn anywhere: edit the colours or the
shapes below and run `python3 draw_bitmaps.py`. Sizes are fixed by the program's
layout; the pictures are free.
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------- colours
BLACK = (0, 0, 0)
LED_ON = (255, 42, 24)
LED_GHOST = (38, 7, 5)
AMBER_ON = (255, 178, 36)
AMBER_OFF = (62, 42, 6)
LABEL = (150, 190, 235)
SEPARATOR = (70, 100, 135)
SYMBOL = (24, 24, 28)
RECORD_RED = (220, 20, 20)
WHITE_TEXT = (236, 236, 236)
KEY_TEXT_DOWN = AMBER_ON


# ---------------------------------------------------------------- canvas and PNG
class Canvas:
    def __init__(self, width, height, fill=BLACK, alpha=False):
        self.width = width
        self.height = height
        self.alpha = alpha
        colour = fill + (255,) if alpha and len(fill) == 3 else fill
        self.pixels = [[colour for _ in range(width)] for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            if self.alpha and len(colour) == 3:
                colour = colour + (255,)
            self.pixels[y][x] = colour

    def rect(self, x, y, w, h, colour):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, colour)

    def polygon(self, points, colour):
        """Fills the pixels whose centres lie inside the polygon."""
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            for x in range(int(min(xs)), int(max(xs)) + 1):
                if inside(points, x + 0.5, y + 0.5):
                    self.put(x, y, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
            for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                    self.put(x, y, colour)

    def save(self, name):
        channels = 4 if self.alpha else 3
        raw = bytearray()
        for row in self.pixels:
            raw.append(0)
            for pixel in row:
                raw.extend(pixel[:channels])
        colour_type = 6 if self.alpha else 2
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, colour_type, 0, 0, 0)
        with open(os.path.join(HERE, name + ".png"), "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            for kind, data in ((b"IHDR", header), (b"IDAT", zlib.compress(bytes(raw), 9)),
                               (b"IEND", b"")):
                out.write(struct.pack(">I", len(data)) + kind + data)
                out.write(struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def inside(points, x, y):
    result = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


# ---------------------------------------------------------------- pixel font (7 rows)
GLYPHS = {
    "A": ".##.|#..#|#..#|####|#..#|#..#|#..#",
    "B": "###.|#..#|#..#|###.|#..#|#..#|###.",
    "C": ".##.|#..#|#...|#...|#...|#..#|.##.",
    "D": "###.|#..#|#..#|#..#|#..#|#..#|###.",
    "E": "####|#...|#...|###.|#...|#...|####",
    "F": "####|#...|#...|###.|#...|#...|#...",
    "G": ".##.|#..#|#...|#.##|#..#|#..#|.###",
    "H": "#..#|#..#|#..#|####|#..#|#..#|#..#",
    "I": "#|#|#|#|#|#|#",
    "K": "#..#|#..#|#.#.|##..|#.#.|#..#|#..#",
    "L": "#...|#...|#...|#...|#...|#...|####",
    "M": "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#",
    "N": "#..#|##.#|##.#|#.##|#.##|#..#|#..#",
    "O": ".##.|#..#|#..#|#..#|#..#|#..#|.##.",
    "P": "###.|#..#|#..#|###.|#...|#...|#...",
    "R": "###.|#..#|#..#|###.|#.#.|#..#|#..#",
    "S": ".##.|#..#|#...|.##.|...#|#..#|.##.",
    "T": "#####|..#..|..#..|..#..|..#..|..#..|..#..",
    "U": "#..#|#..#|#..#|#..#|#..#|#..#|.##.",
    "X": "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#",
    "Y": "#...#|#...#|.#.#.|..#..|..#..|..#..|..#..",
    "/": "..#|..#|.#.|.#.|.#.|#..|#..",
    " ": "..|..|..|..|..|..|..",
}


def text_width(text):
    return sum(len(GLYPHS[c].split("|")[0]) for c in text) + len(text) - 1


def draw_text(canvas, x, y, text, colour):
    for c in text:
        rows = GLYPHS[c].split("|")
        for dy, row in enumerate(rows):
            for dx, bit in enumerate(row):
                if bit == "#":
                    canvas.put(x + dx, y + dy, colour)
        x += len(rows[0]) + 1


def centred_text(canvas, text, colour, dx=0, dy=0, top=None):
    x = (canvas.width - text_width(text)) // 2 + dx
    y = (canvas.height - 7) // 2 + dy if top is None else top + dy
    draw_text(canvas, x, y, text, colour)


# ---------------------------------------------------------------- LED digits
SEGMENTS = {
    "0": "abcdef", "1": "bc", "2": "abdeg", "3": "abcdg", "4": "bcfg",
    "5": "acdfg", "6": "acdefg", "7": "abc", "8": "abcdefg", "9": "abcdfg",
    "-": "g", " ": "",
}


def seven_segment(width, height, thickness, lit):
    canvas = Canvas(width, height)
    t = thickness
    x0, x1 = 1, width - 1 - t
    y0, ym, y1 = 1, (height - t) // 2, height - 1 - t

    def taper(i):
        return abs(2 * i - (t - 1)) // 2

    def horizontal(y):
        return [(x, y + i) for i in range(t)
                for x in range(x0 + taper(i) + 2, x1 + t - taper(i) - 2)]

    def vertical(x, top, bottom):
        return [(x + j, y) for j in range(t)
                for y in range(top + taper(j) + 2, bottom + t - taper(j) - 2)]

    shapes = {
        "a": horizontal(y0), "g": horizontal(ym), "d": horizontal(y1),
        "f": vertical(x0, y0, ym), "b": vertical(x1, y0, ym),
        "e": vertical(x0, ym, y1), "c": vertical(x1, ym, y1),
    }
    for name, pixels in shapes.items():
        colour = LED_ON if name in lit else LED_GHOST
        for x, y in pixels:
            canvas.put(x, y, colour)
    return canvas


def colon():
    canvas = Canvas(6, 24)
    canvas.rect(1, 7, 3, 3, LED_ON)
    canvas.rect(1, 15, 3, 3, LED_ON)
    return canvas


# ---------------------------------------------------------------- labels and indicators
def label(text, width, height, colour):
    canvas = Canvas(width, height)
    draw_text(canvas, 0, (height - 7) // 2, text, colour)
    return canvas


INDICATORS = [  # name, text, lit width, dark width
    ("LAP", "LAP", 15, 15),
    ("REM", "REMAIN", 28, 28),
    ("INTRO", "INTRO", 25, 25),
    ("PAUSE", "PAUSE", 26, 26),
    ("REPE", "REPEAT", 30, 30),
    ("PROG", "PROGRAM", 40, 40),
    ("SHUF", "SHUFFLE", 37, 34),
]


# ---------------------------------------------------------------- button faces
def bevelled(width, height, top, bottom, pressed, light=(250, 250, 252), dark=(70, 70, 76)):
    """A face with a vertical gradient, a black rim and a raised or sunken edge."""
    canvas = Canvas(width, height)
    if pressed:
        top, bottom = mix(top, BLACK, 0.18), mix(bottom, BLACK, 0.18)
        light, dark = dark, light
    for y in range(height):
        canvas.rect(0, y, width, 1, mix(top, bottom, y / max(1, height - 1)))
    canvas.rect(0, 0, width, 1, BLACK)
    canvas.rect(0, height - 1, width, 1, BLACK)
    canvas.rect(0, 0, 1, height, BLACK)
    canvas.rect(width - 1, 0, 1, height, BLACK)
    canvas.rect(1, 1, width - 2, 1, light)
    canvas.rect(1, 1, 1, height - 2, light)
    canvas.rect(1, height - 2, width - 2, 1, dark)
    canvas.rect(width - 2, 1, 1, height - 2, dark)
    return canvas


def metal(width, height, pressed):
    return bevelled(width, height, (226, 226, 230), (150, 150, 158), pressed)


def charcoal(width, height, pressed):
    return bevelled(width, height, (92, 92, 100), (44, 44, 50), pressed,
                    light=(140, 140, 150), dark=(20, 20, 24))


def arrow(canvas, tip_x, cy, width, half_height, direction, colour):
    back = tip_x - direction * width
    canvas.polygon([(tip_x, cy), (back, cy - half_height), (back, cy + half_height)], colour)


def transport_symbol(name, canvas, dx):
    cx, cy = canvas.width / 2 + dx, canvas.height / 2 + dx
    if name == "REW":
        arrow(canvas, cx - 9, cy, 9, 5.5, -1, SYMBOL)
        arrow(canvas, cx, cy, 9, 5.5, -1, SYMBOL)
    elif name == "FF":
        arrow(canvas, cx + 9, cy, 9, 5.5, 1, SYMBOL)
        arrow(canvas, cx, cy, 9, 5.5, 1, SYMBOL)
    elif name == "PREV":
        canvas.rect(int(cx - 10), int(cy - 5.5), 2, 11, SYMBOL)
        arrow(canvas, cx - 8, cy, 8, 5.5, -1, SYMBOL)
        arrow(canvas, cx + 1, cy, 8, 5.5, -1, SYMBOL)
    elif name == "NEXT":
        canvas.rect(int(cx + 8), int(cy - 5.5), 2, 11, SYMBOL)
        arrow(canvas, cx + 8, cy, 8, 5.5, 1, SYMBOL)
        arrow(canvas, cx - 1, cy, 8, 5.5, 1, SYMBOL)
    elif name == "RECORD":
        canvas.disc(cx, cy, 5.5, RECORD_RED)
    elif name == "PLAY":
        arrow(canvas, cx - 8, cy, 11, 6.5, 1, SYMBOL)
        draw_text(canvas, int(cx + 2), int(cy - 3.5), "PLAY", SYMBOL)
    elif name == "PAUSE":
        canvas.rect(int(cx - 5), int(cy - 5.5), 3, 11, SYMBOL)
        canvas.rect(int(cx + 2), int(cy - 5.5), 3, 11, SYMBOL)
    elif name == "STOP":
        canvas.rect(int(cx - 5), int(cy - 5), 10, 10, SYMBOL)
    elif name == "EJECT":
        canvas.polygon([(cx, cy - 7), (cx - 7, cy), (cx + 7, cy)], SYMBOL)
        canvas.rect(int(cx - 7), int(cy + 2), 14, 3, SYMBOL)


def transport_button(name, width, pressed):
    canvas = metal(width, 30, pressed)
    transport_symbol(name, canvas, 1 if pressed else 0)
    return canvas


def mode_button(text, pressed):
    canvas = charcoal(54, 14, pressed)
    shift = 1 if pressed else 0
    centred_text(canvas, text, KEY_TEXT_DOWN if pressed else WHITE_TEXT, shift, shift)
    return canvas


def track_key(pressed):
    return metal(23, 11, pressed)


def copyright_button(pressed):
    canvas = Canvas(61, 17)
    frame = (120, 120, 128) if not pressed else AMBER_ON
    canvas.rect(1, 0, 59, 1, frame)
    canvas.rect(1, 16, 59, 1, frame)
    canvas.rect(0, 1, 1, 15, frame)
    canvas.rect(60, 1, 1, 15, frame)
    shift = 1 if pressed else 0
    small_disc(canvas, 9 + shift, 8.5 + shift, 5.5)
    draw_text(canvas, 18 + shift, 5 + shift, "TUNEDEX", (210, 210, 220) if not pressed else AMBER_ON)
    return canvas


# ---------------------------------------------------------------- discs and the icon
def small_disc(canvas, cx, cy, radius):
    for y in range(canvas.height):
        for x in range(canvas.width):
            d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
            if d <= radius:
                if d < radius * 0.28:
                    colour = BLACK if d < radius * 0.16 else (120, 120, 130)
                else:
                    colour = disc_sheen(x + 0.5 - cx, y + 0.5 - cy)
                canvas.put(x, y, colour)


def disc_sheen(dx, dy):
    """Silver with the rainbow glint a pressed disc shows."""
    import math
    angle = math.atan2(dy, dx)
    glint = (math.cos(2 * angle) + 1) / 2
    base = (196, 200, 210)
    tint = (150 + int(100 * glint), 170 + int(60 * (1 - glint)), 230)
    return mix(base, tint, 0.45)


def supersampled_disc(size, rim_colour):
    """A disc on a transparent ground, smoothed by 4 x 4 supersampling."""
    canvas = Canvas(size, size, fill=(0, 0, 0, 0), alpha=True)
    c = size / 2
    outer, hole, hub = size * 0.47, size * 0.08, size * 0.2
    for y in range(size):
        for x in range(size):
            samples = []
            for sy in range(4):
                for sx in range(4):
                    dx, dy = x + (sx + 0.5) / 4 - c, y + (sy + 0.5) / 4 - c
                    d = (dx * dx + dy * dy) ** 0.5
                    if d > outer or d < hole:
                        continue
                    if d > outer - size * 0.03:
                        samples.append(rim_colour)
                    elif d < hub:
                        samples.append((150, 154, 166))
                    else:
                        samples.append(disc_sheen(dx, dy))
            if samples:
                r = sum(s[0] for s in samples) // len(samples)
                g = sum(s[1] for s in samples) // len(samples)
                b = sum(s[2] for s in samples) // len(samples)
                canvas.pixels[y][x] = (r, g, b, 255 * len(samples) // 16)
    return canvas


def icon():
    canvas = supersampled_disc(64, (90, 94, 110))
    # A lit play mark on a black display: the player in the disc.
    canvas.rect(18, 40, 28, 14, (10, 10, 12))
    arrow(canvas, 29, 47, 7, 4.5, 1, LED_ON)
    for i in range(3):
        canvas.rect(32 + 4 * i, 50 - 3 * i, 3, 2 + 3 * i, LED_ON)
    return canvas


def small_play(state):
    pressed = state == "DOWN"
    canvas = metal(24, 18, pressed)
    shift = 1 if pressed else 0
    colour = (140, 140, 146) if state == "DIS" else SYMBOL
    arrow(canvas, 16 + shift, 9 + shift, 8, 5, 1, colour)
    if state == "FOCUS":
        for x in range(3, 21, 2):
            canvas.put(x, 3, BLACK)
            canvas.put(x, 14, BLACK)
        for y in range(3, 15, 2):
            canvas.put(3, y, BLACK)
            canvas.put(20, y, BLACK)
    return canvas


# ---------------------------------------------------------------- all of them
def main():
    for digit in "0123456789":
        seven_segment(15, 24, 3, SEGMENTS[digit]).save("ZAHL" + digit)
        seven_segment(10, 16, 2, SEGMENTS[digit]).save("MZAHL" + digit)
    seven_segment(15, 24, 3, SEGMENTS["-"]).save("ZAHLMINUS")
    seven_segment(15, 24, 3, SEGMENTS[" "]).save("ZAHLLEER")
    seven_segment(10, 16, 2, SEGMENTS[" "]).save("MLEER")
    colon().save("ZAHLDOPPEL")

    for name in ("TRACK", "SINGLE", "TOTAL"):
        label(name, 30, 10, LABEL).save(name)
    for name, text, lit_width, dark_width in INDICATORS:
        label(text, lit_width, 8, AMBER_ON).save(name + "_AN")
        label(text, dark_width, 8, AMBER_OFF).save(name + "_AUS")
    separator = Canvas(7, 1)
    separator.rect(1, 0, 5, 1, SEPARATOR)
    separator.save("TRENNZEICHEN")

    transports = [("REW", 45), ("FF", 45), ("PREV", 45), ("NEXT", 45), ("RECORD", 45),
                  ("PLAY", 100), ("PAUSE", 45), ("STOP", 45), ("EJECT", 45)]
    modes = [("REPEAT", "REPEAT"), ("INTRO", "INTRO"), ("LAPREM", "LAP/REM"),
             ("SHUFFLE", "SHUFFLE"), ("PROG", "PROG")]
    for face, pressed in (("UP", False), ("DOWN", True)):
        for name, width in transports:
            transport_button(name, width, pressed).save("BTN_%s_%s" % (name, face))
        for name, text in modes:
            mode_button(text, pressed).save("BTN_%s_%s" % (name, face))
        track_key(pressed).save("BTN_TRACKNR_" + face)
        copyright_button(pressed).save("BTN_COPYRIGHT_" + face)
    for state in ("UP", "DOWN", "FOCUS", "DIS"):
        small_play(state).save("BTN_SMALL_PLAY_" + state)

    cd = Canvas(16, 16, fill=(0, 0, 0, 0), alpha=True)
    small_disc(cd, 8, 8, 7.5)
    cd.save("SMALL_CD")
    icon().save("ICON_TUNEDEX")
    write_resource_file()


def write_resource_file():
    """Lists every picture under the prefix /bitmaps by its file name."""
    names = sorted(f for f in os.listdir(HERE) if f.endswith(".png"))
    lines = ["<!DOCTYPE RCC>", "<!-- Written by bitmaps/draw_bitmaps.py; help pages have their own "
             "help.qrc. -->", '<RCC version="1.0">', '<qresource prefix="/bitmaps">']
    lines += ['    <file alias="%s">bitmaps/%s</file>' % (n, n) for n in names]
    lines += ["</qresource>", "</RCC>", ""]
    with open(os.path.join(HERE, "..", "tunedex.qrc"), "w") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()
