#!/usr/bin/env python3
"""Writes the rooms' backdrop pictures (data/LevelArt/<name>.png), plain placeholder paintings at
the size one view shows (672 x 378 pixels, so an auto-tiled backdrop fills the view once):

  * intro_sky: the opening's morning: a sky lightening towards the horizon, a pale sun, far hills
    and the lake below them, with the sun's glitter on the water;
  * demo_sky: a blue day sky with a few clouds;
  * demo_hills: green hills along the bottom, clear above (it scrolls over the sky);
  * demo_mist: soft, see-through bands of mist (it drifts in front of the room).

Usage: python3 tools/gen_level_art.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "LevelArt")
W, H = 672, 378


def png(path, pixels):
    """pixels: H rows from the top, each W RGBA tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for p in row:
            raw.extend(p)

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    head = struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def hill_top(x, base, waves):
    return base - sum(amp * math.sin(x * freq + phase) for amp, freq, phase in waves)


def intro_sky():
    horizon = 220
    sky_top, sky_low = (92, 138, 204, 255), (246, 214, 170, 255)
    lake_far, lake_near = (120, 160, 200, 255), (40, 84, 140, 255)
    hills = (84, 112, 128, 255)
    sun = (336, 150)
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            if y < horizon:
                c = mix(sky_top, sky_low, y / horizon)
                d = math.hypot(x - sun[0], y - sun[1])
                if d < 26:
                    c = (255, 244, 214, 255)
                elif d < 60:
                    c = mix((255, 236, 196, 255), c, (d - 26) / 34)
                if y > hill_top(x, horizon - 6, [(14, 0.011, 0.5), (7, 0.031, 2.0)]):
                    c = hills
            else:
                t = (y - horizon) / (H - horizon)
                c = mix(lake_far, lake_near, t)
                # the sun's glitter on the water and a few ripple lines
                if abs(x - sun[0]) < 40 * (1 - t) + 6 and (y + x // 7) % 6 == 0:
                    c = mix(c, (255, 240, 200, 255), 0.7)
                elif (y * 7 + x // 23) % 29 == 0:
                    c = mix(c, (200, 220, 240, 255), 0.5)
            row.append(c)
        rows.append(row)
    return rows


def demo_sky():
    top, low = (70, 130, 210, 255), (180, 214, 240, 255)
    clouds = [(120, 80, 70, 18), (420, 60, 90, 22), (560, 140, 60, 14), (260, 170, 80, 16)]
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            c = mix(top, low, y / H)
            for cx, cy, rx, ry in clouds:
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 1:
                    c = (244, 246, 250, 255)
            row.append(c)
        rows.append(row)
    return rows


def demo_hills():
    far, near = (92, 150, 96, 255), (56, 112, 64, 255)
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            c = (0, 0, 0, 0)
            if y > hill_top(x, 250, [(30, 0.0093, 0.0), (12, 0.028, 1.3)]):
                c = far
            if y > hill_top(x, 300, [(22, 0.0187, 2.2), (9, 0.047, 0.4)]):
                c = near
            row.append(c)
        rows.append(row)
    return rows


def demo_mist():
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            band = 0.5 + 0.5 * math.sin(y * 0.045 + math.sin(x * 0.0187) * 1.5)
            alpha = int(70 * band * band)
            row.append((236, 240, 246, alpha))
        rows.append(row)
    return rows


def main():
    for name, paint in (("intro_sky", intro_sky), ("demo_sky", demo_sky), ("demo_hills", demo_hills),
                        ("demo_mist", demo_mist)):
        png(os.path.join(OUT, name + ".png"), paint())
        print("wrote data/LevelArt/" + name + ".png")


if __name__ == "__main__":
    main()
