#!/usr/bin/env python3
"""Writes the map view's data from the rooms in data/Levels/:

  * data/Data/minimap_offsets.json: one entry per room file, in file-name order (the order the
    table's own filler takes), its position being the room's map index;
  * data/MinimapImage/<room>.png: each ordinary room's minimap picture, one picture pixel per room
    pixel (16 per world unit) over the room's first camera box, so its offset is (0, 0); the
    world-map room's is the world picture;
  * data/WorldMapImage/world.png and cloud_0.png .. cloud_5.png: the world map picture, drawn from
    demo_world_map at WORLD_PPM pixels per world unit within WORLD_MARGIN pixels of sea, and its six
    cloud overlays (cloud k leaves the first k + 1 sixths from the left clear).

Usage: python3 tools/gen_minimap.py
"""
import base64
import json
import os
import struct
import xml.etree.ElementTree as ET
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = os.path.join(ROOT, "data", "Levels")
WORLD_ROOM = "demo_world_map"
WORLD_PPM = 12  # the map view's worldPixelPerMeter
WORLD_MARGIN = 600  # picture pixels of open sea around the sample world, so the map has room to pan
MAP_ORIGIN_X, MAP_ORIGIN_Y = -0.5, 127.5  # the level builder's origin of room pixel (0, 0)

# Where the world map's marker stands when the map is opened in these rooms (world picture pixels
# from its centre).
WORLD_MARKS = {
    "road_01": (-700, 120), "road_02": (-560, 150), "road_03": (-420, 170), "road_04": (-280, 150),
    "road_05": (-140, 120), "demo_town": (200, -180), "demo_room_01": (420, 260),
}

BG = (22, 28, 40, 255)
SOLID = (150, 160, 150, 255)
TILE = (96, 112, 104, 255)
DOOR = (230, 200, 90, 255)
GRASS = (70, 128, 74, 255)
SAND = (196, 170, 110, 255)


def png(path, w, h, pixels, alpha):
    """pixels: rows from the top, each a list of RGBA tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for p in row:
            raw.extend(p if alpha else p[:3])
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    head = struct.pack(">IIBBBBB", w, h, 8, 6 if alpha else 2, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def room(name):
    tree = ET.parse(os.path.join(LEVELS, name + ".xml")).getroot()
    tw = int(tree.get("tilewidth"))
    cols, rows = int(tree.get("width")), int(tree.get("height"))
    box = (0, 0, cols * tw, rows * tw)
    solids, tiles, doors, terrain = [], [], [], []
    for group in tree.iter("objectgroup"):
        for o in group.iter("object"):
            x, y = float(o.get("x", 0)), float(o.get("y", 0))
            w, h = float(o.get("width", 0)), float(o.get("height", 0))
            if group.get("name") == "meta" and o.get("name") == "config" and "id=0" in (o.get("type") or ""):
                box = (x, y, w, h)
            elif group.get("name") == "solid_collisions":
                solids.append((x, y, w, h))
            elif group.get("name") == "map_terrain":
                terrain.append(((x, y, w, h), o.get("type") or ""))
            elif (o.get("name") or "").endswith("door"):
                doors.append((x, y, w, h))
    for layer in tree.iter("layer"):
        if not layer.get("name", "").startswith("front"):
            continue
        data = layer.find("data")
        if data is None or data.get("encoding") != "base64":
            continue
        raw = base64.b64decode(data.text.strip())
        if data.get("compression") == "zlib":
            raw = zlib.decompress(raw)
        ids = struct.unpack("<%dI" % (len(raw) // 4), raw)
        for k, gid in enumerate(ids):
            if gid:
                tiles.append(((k % cols) * tw, (k // cols) * tw, tw, tw))
    return box, solids, tiles, doors, terrain


def draw(box, layers, scale):
    bx, by, bw, bh = box
    w, h = int(round(bw * scale)), int(round(bh * scale))
    pixels = [[BG] * w for _ in range(h)]
    for rects, colour in layers:
        for x, y, rw, rh in rects:
            x0, y0 = int((x - bx) * scale), int((y - by) * scale)
            x1, y1 = int((x - bx + rw) * scale), int((y - by + rh) * scale)
            for yy in range(max(y0, 0), min(y1, h)):
                row = pixels[yy]
                for xx in range(max(x0, 0), min(x1, w)):
                    row[xx] = colour
    return w, h, pixels


def main():
    names = sorted(f[:-4] for f in os.listdir(LEVELS) if f.endswith(".xml"))
    members = []
    pictures = os.path.join(ROOT, "data", "MinimapImage")
    os.makedirs(pictures, exist_ok=True)
    for old in os.listdir(pictures):
        os.remove(os.path.join(pictures, old))
    for name in names:
        entry = {"mapName": name, "x": 0, "y": 0, "multiCameraOffset": [], "worldX": 0, "worldY": 0}
        box, solids, tiles, doors, terrain = room(name)
        if "world_map" in name.lower():
            k = WORLD_PPM / 16.0
            m = WORLD_MARGIN / k
            box = (box[0] - m, box[1] - m, box[2] + 2 * m, box[3] + 2 * m)
            # the marker stands at world position x WORLD_PPM + offset - size / 2 (see the map view)
            entry["x"] = -WORLD_PPM * MAP_ORIGIN_X - k * box[0]
            entry["y"] = k * (box[1] + box[3]) - WORLD_PPM * MAP_ORIGIN_Y
            zones = sorted(terrain, key=lambda t: t[1])  # higher priority drawn over lower
            layers = [([r], SAND if "sand" in kind else GRASS) for r, kind in zones]
            w, h, px = draw(box, layers + [(tiles, TILE), (solids, SOLID), (doors, DOOR)], k)
            png(os.path.join(ROOT, "data", "WorldMapImage", "world.png"), w, h, px, False)
            # the world-map room's own minimap picture is the world picture: its map view shows it
            png(os.path.join(pictures, name + ".png"), w, h, px, False)
            for c in range(6):
                clear = (c + 1) * w // 6
                cloud = [[(0, 0, 0, 0) if x < clear else (200, 206, 220, 150) for x in range(w)] for _ in range(h)]
                png(os.path.join(ROOT, "data", "WorldMapImage", "cloud_%d.png" % c), w, h, cloud, True)
        elif not name.startswith("battle_"):
            w, h, px = draw(box, [(tiles, TILE), (solids, SOLID), (doors, DOOR)], 1.0)
            png(os.path.join(pictures, name + ".png"), w, h, px, False)
        if name in WORLD_MARKS:
            entry["worldX"], entry["worldY"] = WORLD_MARKS[name]
        members.append(entry)
    with open(os.path.join(ROOT, "data", "Data", "minimap_offsets.json"), "w") as f:
        json.dump({"members": members}, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
