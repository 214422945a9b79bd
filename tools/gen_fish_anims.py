#!/usr/bin/env python3
"""Writes the fish's clip set (data/Anim/fish.json, one placeholder clip per animator state) and the
placeholder pictures' sizes (the "fish/" rows of data/engine/sprites.json). The state numbers are
the ones FishLogic plays for each kind (town/fish_logic.cpp). Run from the repository root."""
import json
import pathlib

# State number: (clip name, picture size in pixels, 16 to a tile: about the kind's body box).
CLIPS = [
    ("fish_m_idle", (16, 8)), ("fish_m_swim", (16, 8)),
    ("fish_s_idle", (12, 8)), ("fish_s_swim", (12, 8)),
    ("fish_l_idle", (20, 10)), ("fish_l_swim", (20, 10)),
    ("turtle_idle", (15, 9)), ("turtle_swim", (15, 9)),
    ("invisi_idle", (16, 10)), ("invisi_swim", (16, 10)),
    ("clown_idle", (19, 16)), ("clown_swim", (19, 16)),
    ("shrimp_idle", (18, 9)), ("shrimp_swim", (18, 9)),
    ("angler_idle", (18, 18)), ("angler_swim", (18, 18)),
    ("sun_idle", (14, 18)), ("sun_swim", (14, 18)),
    ("shark_idle", (42, 16)), ("shark_swim", (42, 16)),
    ("squid_idle", (12, 16)), ("squid_swim", (12, 16)),
    ("tadpole_idle", (12, 8)), ("tadpole_swim", (12, 8)),
    ("mermaid_swim", (42, 16)),
]


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    states = []
    rows = []
    for i, (clip, (w, h)) in enumerate(CLIPS):
        frames = [{"sprite": "fish/%s_%d" % (clip, f), "time": 0.3 * f} for f in range(2)]
        states.append('    "%d": %s' % (i, json.dumps({"clip": clip, "length": 0.6, "loop": True, "frames": frames})))
        rows += ['    {"name": "%s", "rect": [0, 0, %d, %d]}' % (f["sprite"], w, h) for f in frames]
    (root / "data/Anim/fish.json").write_text(
        '{\n  "parameter": "anim", "default_state": 0,\n  "states": {\n' + ",\n".join(states) + "\n  }\n}\n")
    path = root / "data/engine/sprites.json"
    lines = path.read_text().split("\n")
    kept = [l for l in lines if '{"name": "fish/' not in l]
    end = kept.index("  ]")
    body = [l.rstrip(",") for l in kept[2:end]]
    text = kept[:2] + [l + "," for l in body + rows[:-1]] + [rows[-1]] + kept[end:]
    path.write_text("\n".join(text))


if __name__ == "__main__":
    main()
