#!/usr/bin/env python3
"""Level files from readable sources.

A source (tools/levels/<name>.lvl) holds a room as text: its size, a legend that turns characters
into tiles, one character grid per tile layer and its object groups, one line per object. The tool
writes the tile-map document the game reads (data/Levels/<name>.xml): tile layers as Base64 of a
zlib stream of 32-bit little-endian tile ids, indented as the map editor writes it.

    level_tool.py build [SOURCE.lvl ...] [-o OUT_DIR]   (no sources: every tools/levels/*.lvl)
    level_tool.py check [SOURCE.lvl ...]                  (the committed files match their sources,
                                                           and every room's colliders sit on its tiles)
    level_tool.py dump LEVEL.xml                          (a level file's layers as character grids)

Source format (blank lines and lines starting with "#" are skipped; values with blanks in quotes):

    map width=40 height=24 [tileset=q1_tiles]
    prop NAME VALUE...         # a property of the map itself (any number, after the map line); the
                               # room's build skips them: "start_GIS" is played by a run that opens
                               # the room by name, before the room is built
    legend                     (one character, then "empty" or a tile number, then flip flags)
      . empty
      # 0                      (tile numbers count from 0: the file's tile id is the number + 1)
      ) 16 h                   (flip flags: h horizontal, v vertical, d diagonal)
    end
    layer back_wall [ql="SOME_FLAG"]
      <one row of width characters per map row, height rows>
    end
    group solid_collisions [ql="..."] [empty]
      object [KIND|-] x=.. y=.. [w=.. h=..]  or  tx=.. ty=.. [tw=.. th=..]   (tiles: x 16)
             [type="key=value;..."] [polygon="x,y x,y ..."] [polyline="..."]
        prop NAME VALUE...     # an object property (after its object line)
      prop NAME VALUE...       # a group property (before the first object)
    end

"empty" writes the group as an empty element (<objectgroup name=".."/>).

Colliders on tiles: in the front layers a ground tile (the first 16 columns of the tile set) lies on
a collider of "solid_collisions", and a tile-aligned box collider has ground tiles all along its top
row, so that what is drawn is what the player stands on.
"""
import argparse
import base64
import os
import shlex
import struct
import sys
import tempfile
import zlib
from xml.sax.saxutils import quoteattr

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC_DIR = os.path.join(ROOT, "tools", "levels")
OUT_DIR = os.path.join(ROOT, "data", "Levels")
FLIP = {"h": 0x80000000, "v": 0x40000000, "d": 0x20000000}


class SourceError(Exception):
    pass


def parse_kv(tokens, where):
    out = {}
    for t in tokens:
        if "=" not in t:
            raise SourceError(f"{where}: expected key=value, got {t!r}")
        k, v = t.split("=", 1)
        out[k] = v
    return out


class Level:
    def __init__(self, name):
        self.name = name
        self.width = self.height = None
        self.tileset = "q1_tiles"
        self.legend = {}
        self.props = []    # (name, value) of the map itself
        self.layers = []   # (name, props, rows)
        self.groups = []   # (name, props, objects, empty)


def parse_source(path):
    name = os.path.splitext(os.path.basename(path))[0]
    lv = Level(name)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0

    def where():
        return f"{path}:{i}"

    while i < len(lines):
        raw = lines[i]
        i += 1
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        words = shlex.split(line)
        head = words[0]
        if head == "map":
            kv = parse_kv(words[1:], where())
            lv.width, lv.height = int(kv["width"]), int(kv["height"])
            lv.tileset = kv.get("tileset", lv.tileset)
        elif head == "prop":
            if len(words) < 2:
                raise SourceError(f"{where()}: prop needs a name")
            value = line.split(None, 2)[2] if len(line.split(None, 2)) > 2 else ""
            if value.startswith('"') and value.endswith('"'):
                value = value[1:-1]
            lv.props.append((words[1], value))
        elif head == "legend":
            while True:
                if i >= len(lines):
                    raise SourceError(f"{where()}: legend without end")
                entry = lines[i].strip()
                i += 1
                if entry == "end":
                    break
                if not entry:
                    continue
                parts = [entry[0]] + entry[1:].split()
                ch = parts[0]
                if len(ch) != 1:
                    raise SourceError(f"{where()}: a legend entry starts with one character, got {ch!r}")
                if parts[1] == "empty":
                    lv.legend[ch] = 0
                    continue
                gid = int(parts[1]) + 1
                for flag in parts[2:]:
                    for c in flag:
                        if c not in FLIP:
                            raise SourceError(f"{where()}: unknown flip flag {c!r}")
                        gid |= FLIP[c]
                lv.legend[ch] = gid
        elif head == "layer":
            lname = words[1]
            props = parse_kv(words[2:], where())
            rows = []
            while True:
                if i >= len(lines):
                    raise SourceError(f"{where()}: layer without end")
                row = lines[i].rstrip("\n")
                i += 1
                if row.strip() == "end":
                    break
                rows.append(row.strip())
            lv.layers.append((lname, props, rows))
        elif head == "group":
            gname = words[1]
            empty = "empty" in words[2:]
            props = parse_kv([w for w in words[2:] if w != "empty"], where())
            objects = []
            while True:
                if i >= len(lines):
                    raise SourceError(f"{where()}: group without end")
                entry = lines[i].strip()
                i += 1
                if not entry or entry.startswith("#"):
                    continue
                if entry == "end":
                    break
                ow = shlex.split(entry)
                if ow[0] == "prop":
                    if len(ow) < 2:
                        raise SourceError(f"{where()}: prop needs a name")
                    value = entry.split(None, 2)[2] if len(entry.split(None, 2)) > 2 else ""
                    if value.startswith('"') and value.endswith('"'):
                        value = value[1:-1]
                    if objects:
                        objects[-1]["props"].append((ow[1], value))
                    else:
                        props[ow[1]] = value
                elif ow[0] == "object":
                    kind = ow[1]
                    kv = parse_kv(ow[2:], where())
                    obj = {"name": None if kind == "-" else kind, "props": [], "attrs": kv}
                    objects.append(obj)
                else:
                    raise SourceError(f"{where()}: expected 'object', 'prop' or 'end', got {ow[0]!r}")
            lv.groups.append((gname, props, objects, empty))
        else:
            raise SourceError(f"{where()}: unknown directive {head!r}")
    if lv.width is None:
        raise SourceError(f"{path}: no 'map' line")
    return lv


def layer_ids(lv, lname, rows):
    if len(rows) != lv.height:
        raise SourceError(f"{lv.name}: layer {lname} has {len(rows)} rows, the map {lv.height}")
    ids = []
    for r, row in enumerate(rows):
        if len(row) != lv.width:
            raise SourceError(f"{lv.name}: layer {lname} row {r} has {len(row)} characters, the map {lv.width}")
        for ch in row:
            if ch not in lv.legend:
                raise SourceError(f"{lv.name}: layer {lname} row {r}: {ch!r} is not in the legend")
            ids.append(lv.legend[ch])
    return ids


def encode_ids(ids):
    raw = b"".join(struct.pack("<I", g) for g in ids)
    return base64.b64encode(zlib.compress(raw, 9)).decode("ascii")


def num(v):
    f = float(v)
    return str(int(f)) if f == int(f) else repr(f)


def object_xml(obj, oid):
    a = obj["attrs"]
    px = {}
    for k, scale in (("x", 1), ("y", 1), ("w", 1), ("h", 1), ("tx", 16), ("ty", 16), ("tw", 16), ("th", 16)):
        if k in a:
            px[k.lstrip("t") if k.startswith("t") and k != "type" else k] = float(a[k]) * scale
    attrs = [("id", str(oid))]
    if obj["name"] is not None:
        attrs.append(("name", obj["name"]))
    if "type" in a:
        attrs.append(("type", a["type"]))
    attrs.append(("x", num(px.get("x", 0))))
    attrs.append(("y", num(px.get("y", 0))))
    if "w" in px:
        attrs.append(("width", num(px["w"])))
    if "h" in px:
        attrs.append(("height", num(px["h"])))
    head = "  <object " + " ".join(f"{k}={quoteattr(v)}" for k, v in attrs)
    children = []
    if obj["props"]:
        children.append("   <properties>")
        for pn, pv in obj["props"]:
            children.append(f"    <property name={quoteattr(pn)} value={quoteattr(pv)}/>")
        children.append("   </properties>")
    for shape in ("polygon", "polyline"):
        if shape in a:
            children.append(f"   <{shape} points={quoteattr(a[shape])}/>")
    if not children:
        return [head + "/>"]
    return [head + ">"] + children + ["  </object>"]


def render(lv):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<map version="1.0" orientation="orthogonal" renderorder="right-down" width="{lv.width}" '
           f'height="{lv.height}" tilewidth="16" tileheight="16" nextobjectid="{{next}}">']
    if lv.props:
        out.append(" <properties>")
        for pn, pv in lv.props:
            out.append(f"  <property name={quoteattr(pn)} value={quoteattr(pv)}/>")
        out.append(" </properties>")
    out += [f' <tileset firstgid="1" name="{lv.tileset}" tilewidth="16" tileheight="16" tilecount="4096" columns="64">',
            f'  <image source="{lv.tileset}.png" width="1024" height="1024"/>',
            ' </tileset>']
    for lname, props, rows in lv.layers:
        out.append(f' <layer name={quoteattr(lname)} width="{lv.width}" height="{lv.height}">')
        if props:
            out.append("  <properties>")
            for pn, pv in props.items():
                out.append(f"   <property name={quoteattr(pn)} value={quoteattr(pv)}/>")
            out.append("  </properties>")
        out.append('  <data encoding="base64" compression="zlib">')
        out.append("   " + encode_ids(layer_ids(lv, lname, rows)))
        out.append("  </data>")
        out.append(" </layer>")
    oid = 1
    for gname, props, objects, empty in lv.groups:
        if empty:
            out.append(f" <objectgroup name={quoteattr(gname)}/>")
            continue
        out.append(f" <objectgroup name={quoteattr(gname)}>")
        if props:
            out.append("  <properties>")
            for pn, pv in props.items():
                out.append(f"   <property name={quoteattr(pn)} value={quoteattr(pv)}/>")
            out.append("  </properties>")
        for obj in objects:
            out.extend(object_xml(obj, oid))
            oid += 1
        out.append(" </objectgroup>")
    out.append("</map>")
    text = "\n".join(out) + "\n"
    return text.replace("{next}", str(oid))


GROUND_COLUMNS = 16   # tiles in the first 16 columns of the 64-column tile set are ground
SOLID_GROUP = "solid_collisions"


def collider_shapes(lv):
    """The solid colliders in pixels: ("box", x0, y0, x1, y1, attrs) or ("polygon", points, attrs)."""
    shapes = []
    for gname, _props, objects, _empty in lv.groups:
        if gname != SOLID_GROUP:
            continue
        for obj in objects:
            a = obj["attrs"]
            x = float(a.get("x", 0)) if "x" in a else float(a.get("tx", 0)) * 16
            y = float(a.get("y", 0)) if "y" in a else float(a.get("ty", 0)) * 16
            if "polygon" in a:
                pts = [tuple(float(v) for v in p.split(",")) for p in a["polygon"].split()]
                shapes.append(("polygon", [(x + px, y + py) for px, py in pts], a))
            elif "polyline" not in a:   # one-way edges are platforms, drawn with platform tiles
                w = float(a["w"]) if "w" in a else float(a.get("tw", 0)) * 16
                h = float(a["h"]) if "h" in a else float(a.get("th", 0)) * 16
                shapes.append(("box", x, y, x + w, y + h, a))
    return shapes


def inside(shape, px, py):
    if shape[0] == "box":
        _, x0, y0, x1, y1, _a = shape
        return x0 <= px <= x1 and y0 <= py <= y1
    pts, hit = shape[1], False
    for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


def ground_cells(lv):
    cells = set()
    for lname, _props, rows in lv.layers:
        if not lname.startswith("front"):
            continue
        ids = layer_ids(lv, lname, rows)
        for i, g in enumerate(ids):
            if g and ((g & 0x1FFFFFFF) - 1) % 64 < GROUND_COLUMNS:
                cells.add((i % lv.width, i // lv.width))
    return cells


def collider_faults(lv):
    """Where a room's ground tiles and its solid colliders disagree, one text each."""
    shapes = collider_shapes(lv)
    ground = ground_cells(lv)
    faults = []
    loose = []
    for c, r in sorted(ground, key=lambda cr: (cr[1], cr[0])):
        # The cell's centre and corners, a pixel in: a slope's tiles are only partly covered.
        probes = [(c * 16 + 8, r * 16 + 8)] + [(c * 16 + dx, r * 16 + dy) for dx in (1, 15) for dy in (1, 15)]
        if not any(inside(s, px, py) for s in shapes for px, py in probes):
            if loose and loose[-1][2] == r and loose[-1][1] == c - 1:
                loose[-1][1] = c
            else:
                loose.append([c, c, r])
    for c0, c1, r in loose:
        cols = f"column {c0}" if c0 == c1 else f"columns {c0} to {c1}"
        faults.append(f"{lv.name}: the ground tiles at {cols}, row {r} lie on no collider")
    for s in shapes:
        if s[0] != "box":
            continue
        _, x0, y0, x1, _y1, a = s
        if x0 % 16 or y0 % 16 or x1 % 16:
            continue
        top = int(y0) // 16
        bare = [c for c in range(int(x0) // 16, int(x1) // 16) if (c, top) not in ground]
        if bare:
            at = " ".join(f"{k}={a[k]}" for k in ("x", "y", "tx", "ty", "w", "h", "tw", "th") if k in a)
            faults.append(f"{lv.name}: the collider at {at} has no ground tile on its top row {top} "
                          f"at column {bare[0]}" + (f" (and {len(bare) - 1} more)" if len(bare) > 1 else ""))
    return faults


def sources(args):
    if args:
        return args
    return sorted(os.path.join(SRC_DIR, f) for f in os.listdir(SRC_DIR) if f.endswith(".lvl"))


def build(paths, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    written = []
    for p in sources(paths):
        lv = parse_source(p)
        target = os.path.join(out_dir, lv.name.lower() + ".xml")
        with open(target, "w", encoding="utf-8", newline="\n") as f:
            f.write(render(lv))
        written.append(target)
    return written


def dump(path):
    import xml.etree.ElementTree as ET
    root = ET.parse(path).getroot()
    w, h = int(root.get("width")), int(root.get("height"))
    for layer in root.iter("layer"):
        data = layer.find("data")
        raw = zlib.decompress(base64.b64decode("".join(data.text.split())))
        ids = struct.unpack(f"<{len(raw) // 4}I", raw)
        print(f"layer {layer.get('name')}")
        for r in range(h):
            row = []
            for c in range(w):
                g = ids[r * w + c]
                if g == 0:
                    row.append(" .")
                else:
                    flags = "".join(k for k, b in FLIP.items() if g & b)
                    row.append(f"{(g & 0x1FFFFFFF) - 1}{flags}".rjust(2))
            print(" ".join(row))
    for group in root.iter("objectgroup"):
        print(f"group {group.get('name')}: {len(group.findall('object'))} objects")


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="cmd", required=True)
    b = sub.add_parser("build")
    b.add_argument("sources", nargs="*")
    b.add_argument("-o", "--out", default=OUT_DIR)
    c = sub.add_parser("check")
    c.add_argument("sources", nargs="*")
    d = sub.add_parser("dump")
    d.add_argument("level")
    a = ap.parse_args(argv)
    try:
        if a.cmd == "build":
            for t in build(a.sources, a.out):
                print(f"wrote {os.path.relpath(t, ROOT)}")
        elif a.cmd == "check":
            faults = [f for p in sources(a.sources) for f in collider_faults(parse_source(p))]
            for f in faults:
                print(f)
            if a.sources:   # the given sources only: their colliders
                return 1 if faults else 0
            with tempfile.TemporaryDirectory() as tmp:
                stale = []
                for t in build([], tmp):
                    committed = os.path.join(OUT_DIR, os.path.basename(t))
                    if not os.path.exists(committed) or open(committed, encoding="utf-8").read() != open(t, encoding="utf-8").read():
                        stale.append(os.path.basename(t))
                if stale:
                    print("out of date (run tools/level_tool.py build): " + ", ".join(stale))
                    return 1
                if faults:
                    return 1
                print("level files match their sources; their colliders sit on their tiles")
        else:
            dump(a.level)
    except SourceError as e:
        print(f"error: {e}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
