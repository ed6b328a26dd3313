#!/usr/bin/env python3
"""Draws the button pictures of the windowed front end into src/ui/window/bitmaps/ (a developer's
tool only: the build uses the committed PNG files). Run from the top of the tree.

Each picture is 23 by 23 pixels: a light grey button face with a raised frame (up), a sunken
frame with the glyph one pixel lower and to the right (down), or the raised frame with a greyed
glyph (inactive). The glyphs are plain shapes drawn here, 15 by 15 pixels."""

import os
import struct
import zlib

GLYPHS = {
    # Toggle command input: a prompt and a cursor line.
    "TTYINP": [
        "...............",
        "...............",
        "##.............",
        ".##............",
        "..##...........",
        "...##..........",
        "....##.........",
        ".....##........",
        "....##.........",
        "...##..........",
        "..##...........",
        ".##............",
        "##.....########",
        "...............",
        "...............",
    ],
    # Status lists: a list of entries.
    "STATUS": [
        "...............",
        "##..##########.",
        "##..##########.",
        "...............",
        "...............",
        "##..##########.",
        "##..##########.",
        "...............",
        "...............",
        "##..##########.",
        "##..##########.",
        "...............",
        "...............",
        "##..######.....",
        "##..######.....",
    ],
    # Read a command input file: a page with an arrow into it.
    "JNLO": [
        ".....#######...",
        ".....#.....##..",
        ".....#.....#.#.",
        ".....#.....####",
        ".....#........#",
        "...#.#..#####.#",
        "....##........#",
        "#######.#####.#",
        "....##........#",
        "...#.#..#####.#",
        ".....#........#",
        ".....#..#####.#",
        ".....#........#",
        ".....#........#",
        ".....##########",
    ],
    # Close the command input file: a page with a cross.
    "JNLC": [
        "...#######.....",
        "...#.....##....",
        "...#.....#.#...",
        "...#.....####..",
        "...#........#..",
        "...#........#..",
        "...#.#....#.#..",
        "...#..#..#..#..",
        "...#...##...#..",
        "...#...##...#..",
        "...#..#..#..#..",
        "...#.#....#.#..",
        "...#........#..",
        "...#........#..",
        "...##########..",
    ],
    # Cut: scissors.
    "CUT": [
        "...#.......#...",
        "...#.......#...",
        "...##.....##...",
        "....#.....#....",
        "....##...##....",
        ".....#...#.....",
        ".....##.##.....",
        "......###......",
        "......###......",
        ".....##.##.....",
        "..####...####..",
        ".#..#.....#..#.",
        ".#..#.....#..#.",
        ".#..#.....#..#.",
        "..##.......##..",
    ],
    # Copy: two pages, one over the other.
    "COPY": [
        "#######........",
        "#.....#........",
        "#.###.#........",
        "#.....#........",
        "#.###.#######..",
        "#.....#.....#..",
        "#.###.#.###.#..",
        "#.....#.....#..",
        "#######.###.#..",
        "......#.....#..",
        "......#.###.#..",
        "......#.....#..",
        "......#######..",
        "...............",
        "...............",
    ],
    # Paste: a clipboard.
    "PASTE": [
        ".....#####.....",
        "..####...####..",
        "..#..#####..#..",
        "..#.........#..",
        "..#.#######.#..",
        "..#.........#..",
        "..#.#######.#..",
        "..#.........#..",
        "..#.#######.#..",
        "..#.........#..",
        "..#.#####...#..",
        "..#.........#..",
        "..#.........#..",
        "..###########..",
        "...............",
    ],
    # Browse for a file or folder: an open folder.
    "FILS": [
        "...............",
        "...............",
        "####...........",
        "#..#######.....",
        "#........#.....",
        "#........#.....",
        "#...###########",
        "#..#.........#.",
        "#..#........#..",
        "#.#.........#..",
        "#.#........#...",
        "##.........#...",
        "############...",
        "...............",
        "...............",
    ],
}

FACE = (192, 192, 192)
LIGHT = (255, 255, 255)
SHADOW = (128, 128, 128)
DARK = (0, 0, 0)
SIZE = 23


def picture(glyph, kind):
    px = [[FACE] * SIZE for _ in range(SIZE)]
    last = SIZE - 1
    sunken = kind == "D"
    top, bottom = (DARK, LIGHT) if sunken else (LIGHT, DARK)
    for i in range(SIZE):
        px[0][i] = px[i][0] = top
        px[last][i] = px[i][last] = bottom
    for i in range(1, last):
        if sunken:
            px[1][i] = px[i][1] = SHADOW
        else:
            px[last - 1][i] = px[i][last - 1] = SHADOW
    shift = 5 if sunken else 4
    for y, row in enumerate(glyph):
        for x, c in enumerate(row):
            if c != "#":
                continue
            if kind == "I":
                px[shift + y + 1][shift + x + 1] = LIGHT
    for y, row in enumerate(glyph):
        for x, c in enumerate(row):
            if c == "#":
                px[shift + y][shift + x] = SHADOW if kind == "I" else DARK
    return px


def png(px):
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in px)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    folder = os.path.join("src", "ui", "window", "bitmaps")
    os.makedirs(folder, exist_ok=True)
    names = []
    for name, glyph in GLYPHS.items():
        assert len(glyph) == 15 and all(len(r) == 15 for r in glyph), name
        for kind in "UDI":
            file = name + kind + ".png"
            with open(os.path.join(folder, file), "wb") as out:
                out.write(png(picture(glyph, kind)))
            names.append(file)
    with open(os.path.join("src", "ui", "window", "bitmaps.qrc"), "w") as qrc:
        qrc.write("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n")
        for file in names:
            qrc.write("    <file>bitmaps/%s</file>\n" % file)
        qrc.write("  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
