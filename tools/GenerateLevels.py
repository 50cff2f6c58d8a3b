#!/usr/bin/env python3
"""Writes the level files assets/Levels/Level_01.json .. Level_20.json from the table below.

Each level is an arena (size, shape and colours), its start, finish and camera pivots, and its
enemy-group markers: single enemies and blocks, each with the skins it draws from. The layouts
come from a small generator seeded per level, so running this again writes the same bytes.
assets/Levels/README.md explains the curve the table follows.

    python3 tools/GenerateLevels.py [assets folder]
"""
import json
import math
import sys
from pathlib import Path

GRUNT, RUNNER, BRUTE = "Grunt", "Runner", "Brute"
SKINS = (GRUNT, RUNNER, BRUTE)

# Floor, finish and caption colours, one scheme per arena theme.
SCHEMES = {
    "sand": {"floor": (0.86, 0.80, 0.66), "finish": (0.95, 0.45, 0.15)},
    "meadow": {"floor": (0.58, 0.76, 0.47), "finish": (0.95, 0.85, 0.20)},
    "slate": {"floor": (0.62, 0.66, 0.72), "finish": (0.20, 0.80, 0.95)},
    "clay": {"floor": (0.80, 0.55, 0.42), "finish": (0.30, 0.90, 0.45)},
    "snow": {"floor": (0.90, 0.93, 0.96), "finish": (0.90, 0.20, 0.60)},
    "dusk": {"floor": (0.50, 0.44, 0.62), "finish": (1.00, 0.70, 0.25)},
}

# One row per level: theme, arena width and length (units), the character of its layout, and
# the enemies it holds by skin. See assets/Levels/README.md for what each level asks.
LEVELS = [
    # theme,   width, length, layout,   grunts, runners, brutes
    ("meadow", 30, 100, "spread", 4, 0, 0),
    ("sand", 32, 102, "spread", 7, 0, 0),
    ("slate", 36, 106, "blocks", 8, 1, 0),
    ("clay", 28, 114, "rush", 4, 6, 0),
    ("meadow", 36, 112, "wall", 4, 3, 2),
    ("snow", 40, 110, "spread", 4, 2, 1),
    ("dusk", 30, 120, "rush", 9, 16, 2),
    ("sand", 38, 116, "blocks", 19, 5, 1),
    ("slate", 36, 120, "wall", 17, 6, 8),
    ("clay", 42, 118, "spread", 10, 4, 3),
    ("meadow", 32, 128, "rush", 8, 15, 2),
    ("snow", 40, 124, "blocks", 12, 4, 2),
    ("dusk", 40, 128, "wall", 18, 9, 23),
    ("sand", 44, 126, "spread", 8, 4, 3),
    ("slate", 34, 136, "rush", 8, 28, 14),
    ("clay", 44, 132, "blocks", 18, 10, 20),
    ("meadow", 42, 136, "wall", 16, 11, 23),
    ("snow", 46, 134, "spread", 13, 8, 6),
    ("dusk", 38, 144, "rush", 13, 26, 11),
    ("slate", 48, 142, "wall", 10, 13, 27),
]


class Draws:
    """A tiny linear congruential generator: the same numbers on every Python."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) % (2**32)

    def value(self):
        self.state = (1103515245 * self.state + 12345) % (2**31)
        return self.state / float(2**31)

    def between(self, low, high):
        return low + (high - low) * self.value()


def rounded(value):
    """Whole numbers stay whole; others keep two decimals, so files read well."""
    value = round(value * 4) / 4
    return int(value) if value == int(value) else value


def vector(x, y, z):
    return {"x": rounded(x), "y": rounded(y), "z": rounded(z)}


def color(rgb, alpha=1):
    r, g, b = rgb
    return {"r": r, "g": g, "b": b, "a": alpha}


def pivot(name, position, euler=None):
    transform = {"localPosition": vector(*position)}
    if euler is not None:
        transform["localRotation"] = {"euler": vector(*euler)}
    transform["localScale"] = vector(1, 1, 1)
    return {"name": name, "transform": transform}


def ref(path, component):
    return {"path": path, "component": component}


def arena(scheme, width, length):
    half = length / 2
    start_z, finish_z = -half + 5, half - 3
    floor = {
        "name": "Road",
        "transform": {"localPosition": vector(0, 0, 0), "localScale": vector(width, 1, length)},
        "components": [
            {"type": "MeshFilter", "fields": {"mesh": "Models/Arena"}},
            {"type": "MeshRenderer", "fields": {
                "materials": [{"name": "Floor", "color": color(scheme["floor"])}], "shadowCastingMode": "off"}},
        ],
    }
    start_text = pivot("StartText", (0, 0.1, start_z + 3))
    start_text["components"] = [{"type": "Text", "fields": {"text": "SWIPE TO MOVE", "fontSize": 48}}]
    finish = pivot("Finish", (0, 0, finish_z))
    finish["components"] = [
        {"type": "FinishManager", "fields": {
            "finishText": ref("Arena/Finish/Caption", "Text"),
            "activeColor": color(scheme["finish"]),
            "anim": ref("Arena/Finish/Gate", "Animation"),
        }},
        {"type": "BoxCollider", "fields": {
            "isTrigger": True, "center": vector(0, 1, 0), "size": vector(6, 2, 2), "layer": "Finish",
        }},
    ]
    caption = pivot("Caption", (0, 3, 0))
    caption["components"] = [{"type": "Text", "fields": {
        "text": "FINISH", "fontSize": 64, "color": color((0.5, 0.5, 0.5)),
    }}]
    gate = {"name": "Gate", "transform": {"localPosition": vector(0, 0, 0), "localScale": vector(1, 0.2, 1)},
            "components": [
                {"type": "MeshFilter", "fields": {"mesh": "Models/Gate"}},
                {"type": "MeshRenderer", "fields": {"materials": [{"name": "Gate", "color": color((1, 1, 1))}]}},
                {"type": "Animation", "fields": {"clip": "Templates/Anim/Clips/GateOpen", "playAutomatically": False}},
            ]}
    finish["children"] = [caption, gate]
    return {
        "name": "Arena",
        "components": [{"type": "ArenaManager", "fields": {
            "finishManager": ref("Arena/Finish", "FinishManager"),
            "startPivot": ref("Arena/Start", "Transform"),
            "endPivot": ref("Arena/End", "Transform"),
            "road": ref("Arena/Road", "Transform"),
            "cameraStartPivot": ref("Arena/CameraStart", "Transform"),
            "cameraEndPivot": ref("Arena/CameraEnd", "Transform"),
            "startText": ref("Arena/StartText", "Transform"),
        }}],
        "children": [
            floor,
            pivot("Start", (0, 0, start_z)),
            pivot("End", (0, 0, finish_z)),
            pivot("CameraStart", (0, 14, start_z - 12), (45, 0, 0)),
            pivot("CameraEnd", (0, 14, finish_z - 12), (45, 0, 0)),
            start_text,
            finish,
        ],
    }


BLOCK_SIDES = {4: 1.5, 9: 2.25, 16: 3.0}  # enemies in a block -> marker scale that holds them


def split_into_groups(count, prefer_blocks):
    """Sizes of the groups that hold count enemies: blocks of 16, 9 or 4 enemies, the rest single.
    A layout that prefers blocks packs greedily; one that does not takes at most one block of 4."""
    sizes = []
    if prefer_blocks:
        for block in (16, 9, 4):
            while count >= block and (block < 16 or count >= 20):
                sizes.append(block)
                count -= block
    elif count >= 6:
        sizes.append(4)
        count -= 4
    return sizes + [1] * count


def layout(kind, width, length, skins, number):
    """Marker positions and sizes for the level's character.

    Each marker draws its place from a generator of its own (level, skin, ordinal), so adding an
    enemy to a level moves none of the others.

    spread: enemies scattered over the middle of the arena, mostly single;
    blocks: tight blocks in a loose grid;
    rush: Runner blocks close to the start, the rest further on;
    wall: Brute blocks across the arena before the finish, others in front of them.
    """
    half_w, half_l = width / 2 - 3, length / 2
    start_z, finish_z = -half_l + 5, half_l - 3
    markers = []

    def place(z_low, z_high, size, skin_list, ordinal, margin=2.0):
        side = BLOCK_SIDES.get(size, 0) / 2
        draws = Draws(number * 7919 + SKINS.index(skin_list[0]) * 131 + ordinal)
        for _ in range(40):
            x = draws.between(-half_w + side, half_w - side)
            z = draws.between(z_low, z_high)
            if all(math.hypot(x - mx, z - mz) > side + ms + margin for mx, mz, ms, _, _ in markers):
                break
        markers.append((x, z, side, size, skin_list))

    near, far = start_z + 9, finish_z - 4
    by_skin = dict(skins)
    if kind == "wall":
        brutes = by_skin.pop(BRUTE, 0)
        pieces = [4] * (brutes // 4) + [1] * (brutes % 4)
        for i, size in enumerate(pieces):
            x = -half_w + (i + 0.5) * (2 * half_w / len(pieces))
            markers.append((x, far - 3, BLOCK_SIDES.get(size, 0) / 2, size, [BRUTE]))
    if kind == "rush":
        runners = by_skin.pop(RUNNER, 0)
        for ordinal, size in enumerate(split_into_groups(runners, prefer_blocks=True)):
            place(near, near + (far - near) * 0.35, size, [RUNNER], ordinal)
    prefer_blocks = kind in ("blocks", "wall")
    for skin, count in by_skin.items():
        for ordinal, size in enumerate(split_into_groups(count, prefer_blocks)):
            place(near, far - (4 if kind == "wall" else 0), size, [skin], ordinal)
    return markers


def group_object(index, marker):
    x, z, side, size, skin_list = marker
    scale = BLOCK_SIDES.get(size, 1)
    return {
        "name": f"Group_{index}",
        "transform": {"localPosition": vector(x, 0, z), "localScale": vector(scale, 1, scale)},
        "components": [{"type": "EnemyGroupManager", "fields": {
            "isSingel": size == 1,
            "enemyRadius": 0.5,
            "distance": 0.25,
            "enemySkinsPrefabs": [{"asset": f"Templates/Skins/{s}", "component": "EnemySkinManager"} for s in skin_list],
        }}],
    }


def level(number, row):
    theme, width, length, kind, grunts, runners, brutes = row
    skins = [(GRUNT, grunts), (RUNNER, runners), (BRUTE, brutes)]
    markers = layout(kind, width, length, [(s, c) for s, c in skins if c > 0], number)
    return {
        "name": f"Level_{number:02d}",
        "components": [{"type": "LevelManager", "fields": {
            "arenaManager": ref("Arena", "ArenaManager"),
            "enemiesContent": ref("Enemies", "Transform"),
            "enemyManagerPrefab": {"asset": "Templates/Enemy", "component": "EnemyManager"},
        }}],
        "children": [arena(SCHEMES[theme], width, length), {"name": "Enemies"}]
        + [group_object(i, m) for i, m in enumerate(markers)],
    }


def main():
    assets = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets"
    for number, row in enumerate(LEVELS, start=1):
        path = assets / "Levels" / f"Level_{number:02d}.json"
        path.write_text(json.dumps(level(number, row), indent=1) + "\n")
    print(f"wrote {len(LEVELS)} levels under {assets / 'Levels'}")


if __name__ == "__main__":
    main()
