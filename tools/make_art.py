#!/usr/bin/env python3
"""Writes the game's own pictures (SVG) and their .sprite size files under
assets/Resources/Sprites, and short sound clips under assets/Resources/Sounds.
Run again after changing a picture here; the output is committed."""
import math
import os
import struct
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Resources")


def write(folder, name, w, h, body, world_w, world_h, defs=""):
    path = os.path.join(ROOT, "Sprites", folder)
    os.makedirs(path, exist_ok=True)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
           f'viewBox="0 0 {w} {h}"><defs>{defs}</defs>{body}</svg>\n')
    with open(os.path.join(path, name + ".svg"), "w") as f:
        f.write(svg)
    with open(os.path.join(path, name + ".sprite"), "w") as f:
        f.write(f"width = {world_w:g}\nheight = {world_h:g}\n")


def grad(id_, top, bottom):
    return (f'<linearGradient id="{id_}" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>')


# ---------------------------------------------------------------- UI
def ui():
    for name, top, bottom, edge in [("button_rose", "#f58fb0", "#d9577f", "#a83a5e"),
                                    ("button_leaf", "#8fd17a", "#4f9a45", "#37702f"),
                                    ("button_sky", "#8cc8f5", "#4c8fd0", "#346aa0")]:
        write("UI", name, 300, 52,
              f'<rect x="2" y="2" width="296" height="48" rx="24" fill="url(#g)" stroke="{edge}" '
              f'stroke-width="3"/><rect x="18" y="7" width="264" height="12" rx="6" '
              f'fill="#ffffff" fill-opacity="0.28"/>', 300, 52, grad("g", top, bottom))
    write("UI", "pin_key", 72, 72,
          '<rect x="3" y="3" width="66" height="66" rx="18" fill="url(#g)" stroke="#d08aa2" '
          'stroke-width="3"/>', 72, 72, grad("g", "#fffafc", "#f6dbe5"))
    write("UI", "panel", 400, 300,
          '<rect x="4" y="4" width="392" height="292" rx="28" fill="#fff8ef" stroke="#e89ab4" '
          'stroke-width="6"/><rect x="16" y="16" width="368" height="268" rx="20" fill="none" '
          'stroke="#f6d6e0" stroke-width="2"/>', 400, 300)
    write("UI", "bar", 1280, 60, '<rect width="1280" height="60" fill="url(#g)"/>', 1280, 60,
          grad("g", "#e4769a", "#c2557b"))
    write("UI", "bubble", 430, 56,
          '<rect x="3" y="3" width="424" height="50" rx="25" fill="#fff8ef" stroke="#e89ab4" '
          'stroke-width="4"/>', 430, 56)
    write("UI", "dot", 20, 20, '<circle cx="10" cy="10" r="9" fill="#ffffff"/>', 14, 14)
    write("UI", "pin_dot", 20, 20, '<circle cx="10" cy="10" r="9" fill="#d9577f"/>', 16, 16)
    write("UI", "pin_slots", 230, 36,
          '<rect x="1" y="1" width="228" height="34" rx="17" fill="#f7e3ea" stroke="#e3b3c4" '
          'stroke-width="2"/>', 230, 36)
    dots = "".join(
        f'<circle cx="{36 + 26 * math.cos(a * math.pi / 4):.1f}" '
        f'cy="{36 + 26 * math.sin(a * math.pi / 4):.1f}" r="{3 + a * 0.6:.1f}" '
        f'fill="#ffffff" fill-opacity="{0.35 + a * 0.08:.2f}"/>' for a in range(8))
    write("UI", "spinner", 72, 72, dots, 72, 72)
    write("UI", "check", 32, 32,
          '<path d="M7 17 L13 23 L26 8" fill="none" stroke="#d9577f" stroke-width="5" '
          'stroke-linecap="round" stroke-linejoin="round"/>', 32, 32)
    write("UI", "check_box", 32, 32,
          '<rect x="2" y="2" width="28" height="28" rx="7" fill="#ffffff" fill-opacity="0.35" '
          'stroke="#ffffff" stroke-width="3"/>', 32, 32)
    flowers = ""
    for i in range(26):
        x = 40 + i * 48 + (i % 3) * 7
        y = 610 + (i * 37) % 70
        c = ["#ff8fb1", "#ffd166", "#ffffff", "#c59bff"][i % 4]
        petals = "".join(f'<circle cx="{x + 7 * math.cos(k * 1.2566):.1f}" '
                         f'cy="{y + 7 * math.sin(k * 1.2566):.1f}" r="5" fill="{c}"/>'
                         for k in range(5))
        flowers += (f'<rect x="{x - 1.5}" y="{y}" width="3" height="{720 - y}" fill="#3f8f3a"/>'
                    f'{petals}<circle cx="{x}" cy="{y}" r="4" fill="#f4a300"/>')
    write("UI", "login_background", 1280, 720,
          '<rect width="1280" height="720" fill="url(#sky)"/>'
          '<circle cx="1060" cy="150" r="70" fill="#fff3b0"/>'
          '<circle cx="1060" cy="150" r="96" fill="#fff3b0" fill-opacity="0.3"/>'
          '<ellipse cx="220" cy="160" rx="110" ry="34" fill="#ffffff" fill-opacity="0.8"/>'
          '<ellipse cx="300" cy="140" rx="80" ry="30" fill="#ffffff" fill-opacity="0.8"/>'
          '<ellipse cx="820" cy="100" rx="90" ry="26" fill="#ffffff" fill-opacity="0.7"/>'
          '<path d="M0 520 Q320 420 640 500 T1280 470 L1280 720 L0 720 Z" fill="#8ccf6e"/>'
          '<path d="M0 580 Q400 500 800 580 T1280 560 L1280 720 L0 720 Z" fill="#6cb255"/>'
          + flowers, 1280, 720,
          grad("sky", "#ffb3c8", "#ffe2d0"))


# The market's badges: a star for New, a flame for Hot, and a ruby, a
# peridot and a diamond for the three special goods.
def badges():
    star = " ".join(f"{24 + (9 if k % 2 == 0 else 4) * math.sin(k * math.pi / 5):.1f},"
                    f"{12 - (9 if k % 2 == 0 else 4) * math.cos(k * math.pi / 5):.1f}"
                    for k in range(10))
    shapes = {
        "badge_new": ("#5bbf5a", "#3d8a3c", f'<polygon points="{star}" fill="#ffffff"/>'),
        "badge_hot": ("#f06a4f", "#b8432f",
                      '<path d="M24 3 C30 10 31 14 29 18 C27 22 21 22 19 18 C17 14 20 11 22 8 '
                      'C22 12 25 13 26 11 C27 9 26 6 24 3 Z" fill="#ffe08a"/>'),
        "badge_r": ("#d94a6a", "#9c2f49", '<polygon points="24,3 32,10 24,21 16,10" fill="#ffd0da"/>'),
        "badge_f": ("#7fc95c", "#4f8a35", '<polygon points="24,3 32,10 24,21 16,10" fill="#e4ffc8"/>'),
        "badge_d": ("#6ab7e8", "#3d7fae", '<polygon points="24,3 32,10 24,21 16,10" fill="#ffffff"/>'),
    }
    for name, (fill, edge, mark) in shapes.items():
        write("UI", name, 48, 24,
              f'<rect x="1" y="1" width="46" height="22" rx="11" fill="{fill}" stroke="{edge}" '
              f'stroke-width="2"/>{mark}', 48, 24)


# ---------------------------------------------------------------- goods
# The market's picture of every item, management good and secret garden
# accessory: a disc of the good's own colour with the sign of its kind.
def good_sign(name):
    n = name.lower()
    if "water" in n or "dew" in n:
        return '<path d="M32 12 C40 24 46 32 46 39 A14 14 0 0 1 18 39 C18 32 24 24 32 12 Z" fill="#5fb4f0" stroke="#2f7fc0" stroke-width="2"/>'
    if "fertilizer" in n or "compost" in n or "clay" in n:
        return ('<path d="M20 24 L44 24 L48 50 L16 50 Z" fill="#c99a62" stroke="#8a6236" stroke-width="2"/>'
                '<rect x="22" y="18" width="20" height="8" rx="3" fill="#b08050"/>')
    if any(k in n for k in ("nutrient", "vitamin", "elixir", "tonic", "potion", "booster", "revival",
                            "essence", "honey", "treat", "snack")):
        return ('<rect x="27" y="12" width="10" height="10" rx="2" fill="#e9e2d6" stroke="#9b8f80" stroke-width="1.5"/>'
                '<path d="M24 22 L40 22 L44 34 L44 48 A4 4 0 0 1 40 52 L24 52 A4 4 0 0 1 20 48 L20 34 Z" '
                'fill="#ffffff" fill-opacity="0.7" stroke="#9b8f80" stroke-width="2"/>'
                '<path d="M21 36 L43 36 L43 48 A3 3 0 0 1 40 51 L24 51 A3 3 0 0 1 21 48 Z" fill="{c}"/>')
    if "background" in n:
        return ('<rect x="12" y="16" width="40" height="32" rx="4" fill="#bfe4ff" stroke="#5a7fa0" stroke-width="2"/>'
                '<path d="M13 40 Q24 30 34 38 T51 36 L51 47 L13 47 Z" fill="{c}"/>'
                '<circle cx="42" cy="25" r="4" fill="#fff3b0"/>')
    if "extension" in n:
        return ('<rect x="14" y="20" width="36" height="26" rx="3" fill="#a47650" stroke="#6a4626" stroke-width="2"/>'
                '<path d="M32 24 L32 42 M23 33 L41 33" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>')
    if "page" in n:
        return ('<rect x="16" y="14" width="24" height="32" rx="2" fill="#ffffff" stroke="#8a8a8a" stroke-width="2"/>'
                '<rect x="24" y="20" width="24" height="32" rx="2" fill="#fffbe8" stroke="#8a8a8a" stroke-width="2"/>'
                '<path d="M36 30 L36 44" stroke="{c}" stroke-width="4"/>')
    if "bee" in n:
        return ('<ellipse cx="32" cy="36" rx="14" ry="10" fill="#f7c948" stroke="#5a4210" stroke-width="2"/>'
                '<path d="M28 27 L28 45 M36 27 L36 45" stroke="#3a2a08" stroke-width="3"/>'
                '<ellipse cx="26" cy="24" rx="7" ry="5" fill="#ffffff" fill-opacity="0.8"/>'
                '<ellipse cx="38" cy="24" rx="7" ry="5" fill="#ffffff" fill-opacity="0.8"/>')
    if "mole" in n:
        return ('<ellipse cx="32" cy="38" rx="15" ry="12" fill="#8a6a52"/>'
                '<circle cx="27" cy="35" r="2" fill="#222"/><circle cx="37" cy="35" r="2" fill="#222"/>'
                '<ellipse cx="32" cy="41" rx="4" ry="3" fill="#f3a0b0"/>')
    if "bank" in n:
        return ('<rect x="16" y="16" width="32" height="34" rx="3" fill="{c}" stroke="#5a3a20" stroke-width="2"/>'
                '<circle cx="32" cy="33" r="8" fill="#ffd54f" stroke="#b8860b" stroke-width="2"/>')
    if "love" in n or "heart" in n:
        return ('<path d="M32 50 C14 38 14 22 24 20 C29 19 32 24 32 26 C32 24 35 19 40 20 C50 22 50 38 32 50 Z" '
                'fill="#f06292" stroke="#b0305c" stroke-width="2"/>')
    if "deed" in n:
        return ('<rect x="16" y="18" width="32" height="28" rx="4" fill="#f5e6c4" stroke="#a0804a" stroke-width="2"/>'
                '<path d="M22 27 L42 27 M22 33 L42 33 M22 39 L34 39" stroke="#a0804a" stroke-width="2"/>'
                '<circle cx="42" cy="42" r="5" fill="#d9534f"/>')
    if "touch" in n or "charm" in n or "pollen" in n or "star" in n or "sun" in n or "moon" in n:
        pts = " ".join(f"{32 + (14 if k % 2 == 0 else 6) * math.sin(k * math.pi / 5):.1f},"
                       f"{34 - (14 if k % 2 == 0 else 6) * math.cos(k * math.pi / 5):.1f}" for k in range(10))
        return f'<polygon points="{pts}" fill="#ffe066" stroke="#c9a000" stroke-width="2"/>'
    if any(k in n for k in ("leaf", "sprig", "mint", "sachet", "candy")):
        return ('<path d="M18 46 C18 26 34 16 48 16 C48 32 38 46 18 46 Z" fill="#6cbf5a" stroke="#3d7f32" stroke-width="2"/>'
                '<path d="M20 44 L44 20" stroke="#3d7f32" stroke-width="2"/>')
    if "pot" in n or "toy" in n or "bell" in n or "blanket" in n or "crown" in n:
        return ('<path d="M20 26 L44 26 L40 50 L24 50 Z" fill="#c0704a" stroke="#7a4028" stroke-width="2"/>'
                '<rect x="18" y="22" width="28" height="6" rx="2" fill="#d88a60"/>')
    return ('<rect x="18" y="26" width="28" height="22" rx="2" fill="{c}" stroke="#7a4a5a" stroke-width="2"/>'
            '<rect x="16" y="20" width="32" height="8" rx="2" fill="#ffffff" stroke="#7a4a5a" stroke-width="2"/>'
            '<path d="M32 20 L32 48" stroke="#7a4a5a" stroke-width="3"/>')


def good_colour(name):
    h = sum(ord(ch) * (i + 1) for i, ch in enumerate(name)) % 360
    return f"hsl({h}, 60%, 78%)", f"hsl({h}, 55%, 55%)"


def goods():
    tables = [("items.csv", lambda kind: "SG Items" if kind == "c" else "Items"),
              ("managements.csv", lambda kind: "Managements"),
              ("accessories.csv", lambda kind: "SG Accessories" if kind in ("u", "m") else None)]
    for table, folder_of in tables:
        with open(os.path.join(ROOT, "CSV", table)) as f:
            rows = [line.strip().split(",") for line in f][2:]
        for row in rows:
            if len(row) < 4 or not row[0]:
                continue
            folder = folder_of(row[0])
            if folder is None:
                continue
            name, file_name = row[2], row[3]
            if "Background" in name:
                continue  # garden backgrounds: background_goods()
            back, ink = good_colour(name)
            # nanosvg reads no hsl(): write the colours as hex.
            back, ink = hsl_hex(back), hsl_hex(ink)
            sign = good_sign(name).replace("{c}", ink)
            write(folder, file_name, 64, 64,
                  f'<circle cx="32" cy="32" r="30" fill="{back}" stroke="#ffffff" stroke-width="3"/>'
                  + sign, 0.64, 0.64)


# The background goods: the garden view as the plain one draws it, in each
# good's own colours (grass top and bottom, sky, the bed's hedge).
BACKGROUND_GOODS = {
    "ci_bg_spring_meadow": ("#c8ecb0", "#8fd07a", "#d8f2ff", "#7fb85a"),
    "ci_bg_starry_night": ("#4a5a8a", "#2a3460", "#1a2248", "#3a4a70"),
    "ci_bg_autumn_lane": ("#e8c48a", "#c88a4a", "#ffe2b8", "#a86a3a"),
    "ci_bg_ruby_terrace": ("#f0a8b8", "#c85a74", "#ffd6e0", "#a8405a"),
    "ci_bg_peridot_grove": ("#c8e890", "#8ab848", "#eaffc8", "#6a9a34"),
    "ci_bg_diamond_palace": ("#d8ecf8", "#9cc4e0", "#f4fbff", "#7aa8c8"),
}


def background_goods():
    w, h, ppu = 1280, 720, 54
    bed_x, bed_y, bed_w, bed_h = 640 - 8.02 * ppu, 360 - 5.18 * ppu, 15.36 * ppu, 10.24 * ppu
    for file_name, (top, bottom, sky, hedge) in BACKGROUND_GOODS.items():
        write("Items", file_name, w, h,
              f'<rect width="{w}" height="{h}" fill="url(#g)"/>'
              f'<path d="M0 70 Q640 20 1280 70 L1280 0 L0 0 Z" fill="{sky}"/>'
              f'<rect x="{bed_x - 8:.1f}" y="{bed_y - 8:.1f}" width="{bed_w + 16:.1f}" '
              f'height="{bed_h + 16:.1f}" rx="18" fill="{hedge}"/>'
              f'<rect x="{bed_x:.1f}" y="{bed_y:.1f}" width="{bed_w:.1f}" height="{bed_h:.1f}" '
              f'rx="8" fill="#a47650"/>', w / ppu, h / ppu, grad("g", top, bottom))


def hsl_hex(text):
    h, s, l = (float(v.strip("% ")) for v in text[4:-1].split(","))
    s, l = s / 100, l / 100
    c = (1 - abs(2 * l - 1)) * s
    x = c * (1 - abs((h / 60) % 2 - 1))
    m = l - c / 2
    r, g, b = [(c, x, 0), (x, c, 0), (0, c, x), (0, x, c), (x, 0, c), (c, 0, x)][int(h // 60) % 6]
    return "#%02x%02x%02x" % tuple(round((v + m) * 255) for v in (r, g, b))


# ---------------------------------------------------------------- field
TILE = 64


def tiles():
    soil = ('<rect x="1" y="1" width="62" height="62" rx="6" fill="#9a6b43" stroke="#6e4a2c" '
            'stroke-width="2"/><circle cx="16" cy="18" r="2.5" fill="#7d5434"/>'
            '<circle cx="44" cy="30" r="2" fill="#7d5434"/><circle cx="26" cy="46" r="2.5" '
            'fill="#b48357"/><circle cx="50" cy="52" r="2" fill="#7d5434"/>')
    write("Field", "tile_default", TILE, TILE, soil, 0.64, 0.64)
    for name, colour in [("tile_green", "#3ddc6a"), ("tile_red", "#ff4d4d"),
                         ("tile_blue", "#4da6ff")]:
        write("Field", name, TILE, TILE,
              soil + f'<rect x="3" y="3" width="58" height="58" rx="5" fill="{colour}" '
              f'fill-opacity="0.45" stroke="{colour}" stroke-width="4"/>', 0.64, 0.64)


# Leaf, stem and bloom strength, droop, and the dust on it, per condition.
CONDITIONS = {
    "healthy": ("#4caf50", "#3b8b3f", 1.0, 0, False),
    "thirsty": ("#b9b84a", "#8d8f3a", 0.7, 7, False),
    "dusty": ("#5f8f4f", "#4d7340", 0.8, 0, True),
    "hungry": ("#a6cf6a", "#7fa24c", 0.55, 2, False),
    "dead": ("#8a6b4a", "#6d523a", 0.0, 12, False),
}
# The look the plant's "Condition" parameter names (0 is healthy).
CONDITION_CODES = {"thirsty": 1, "dusty": 2, "hungry": 3}

# Couple garden seeds: bloom shape, petal colour, heart colour.
SPECIES = {
    "cg_sunbell": ("bell", "#ffd23f", "#f08c00"),
    "cg_dewcup_tulip": ("tulip", "#ff6f91", "#c2305c"),
    "cg_moonpetal": ("daisy", "#d9d2ff", "#8c7ae6"),
    "cg_ember_poppy": ("cup", "#ff5a36", "#2f2f3a"),
    "cg_cloudpuff_daisy": ("daisy", "#ffffff", "#ffc83d"),
    "cg_starlace_lily": ("star", "#fff4f8", "#ff8fb1"),
    "cg_velvet_heart_rose": ("rose", "#d7263d", "#8e1027"),
    "cg_frostveil_peony": ("rose", "#cfe8ff", "#7fb3e6"),
    "cg_lantern_gourd": ("gourd", "#ff9a2e", "#c8620c"),
    "cg_crown_sunflower": ("sunflower", "#ffc400", "#7a4a1c"),
    "cg_twin_vow_orchid": ("orchid", "#e05bd0", "#fff1a8"),
    "cg_honeycomb_hydrangea": ("cluster", "#7d8cff", "#b9a2ff"),
    "cg_meadow_clover": ("cluster", "#ffd0e4", "#ffffff"),
    "cg_evening_glory": ("cup", "#8b5cf6", "#fff1a8"),
    "cg_festival_bloom": ("daisy", "#ff7ad9", "#4dd0e1"),
    "cg_wishing_willow": ("willow", "#c8f0a0", "#ffe066"),
}
HERBS = {"sg_rosemary": "#6f8fb8", "sg_spearmint": "#6fd39b", "sg_peppermint": "#3f9f6f"}
SWAY = (0, 3.5)  # degrees of the two frames
MOUND = "#6a4226"


def faded(colour, strength):
    """`colour` washed towards a dry brown by 1 - strength."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    t = 1 - strength
    r, g, b = (round(v * (1 - t) + d * t) for v, d in zip((r, g, b), (156, 123, 91)))
    return f"#{r:02x}{g:02x}{b:02x}"


def bloom(shape, cx, cy, petal, heart, size):
    """A flower head of `shape` centred at cx, cy, about 2 * size across."""
    r = size
    out = []
    if shape in ("daisy", "sunflower", "star"):
        n = {"daisy": 8, "sunflower": 12, "star": 5}[shape]
        for k in range(n):
            a = k * 360 / n
            rx, ry = (r * 0.32, r * 0.62) if shape != "star" else (r * 0.3, r * 0.8)
            out.append(f'<ellipse cx="{cx:.1f}" cy="{cy - ry:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" '
                       f'fill="{petal}" transform="rotate({a:.0f} {cx:.1f} {cy:.1f})"/>')
        hr = r * (0.5 if shape == "sunflower" else 0.32)
        out.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{hr:.1f}" fill="{heart}"/>')
    elif shape in ("tulip", "bell"):
        out.append(f'<path d="M{cx - r * 0.8:.1f} {cy - r * 0.6:.1f} Q{cx - r * 0.9:.1f} '
                   f'{cy + r * 0.8:.1f} {cx:.1f} {cy + r * 0.8:.1f} Q{cx + r * 0.9:.1f} '
                   f'{cy + r * 0.8:.1f} {cx + r * 0.8:.1f} {cy - r * 0.6:.1f} L{cx + r * 0.4:.1f} '
                   f'{cy - r * 0.1:.1f} L{cx:.1f} {cy - r * 0.8:.1f} L{cx - r * 0.4:.1f} '
                   f'{cy - r * 0.1:.1f} Z" fill="{petal}" stroke="{heart}" stroke-width="1.5"/>')
        if shape == "bell":
            out.append(f'<circle cx="{cx:.1f}" cy="{cy + r * 0.95:.1f}" r="{r * 0.2:.1f}" '
                       f'fill="{heart}"/>')
    elif shape == "cup":
        for k, dx in enumerate((-0.55, 0.55, 0)):
            out.append(f'<circle cx="{cx + dx * r:.1f}" cy="{cy - (0.3 if k == 2 else 0) * r:.1f}" '
                       f'r="{r * 0.62:.1f}" fill="{petal}"/>')
        out.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r * 0.28:.1f}" fill="{heart}"/>')
    elif shape == "rose":
        out.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{petal}"/>')
        for k, f in enumerate((0.72, 0.46, 0.22)):
            out.append(f'<circle cx="{cx + k * 0.6:.1f}" cy="{cy - k * 0.8:.1f}" r="{r * f:.1f}" '
                       f'fill="none" stroke="{heart}" stroke-width="{1.6 + r * 0.06:.1f}"/>')
    elif shape == "orchid":
        for a in (0, 72, 144, 216, 288):
            out.append(f'<ellipse cx="{cx:.1f}" cy="{cy - r * 0.55:.1f}" rx="{r * 0.42:.1f}" '
                       f'ry="{r * 0.55:.1f}" fill="{petal}" '
                       f'transform="rotate({a} {cx:.1f} {cy:.1f})"/>')
        out.append(f'<path d="M{cx - r * 0.3:.1f} {cy:.1f} Q{cx:.1f} {cy + r * 0.7:.1f} '
                   f'{cx + r * 0.3:.1f} {cy:.1f} Z" fill="{heart}"/>')
    elif shape == "cluster":
        for k in range(9):
            a = k * 2.4
            d = r * 0.55 * math.sqrt(k / 9 + 0.05)
            out.append(f'<circle cx="{cx + d * math.cos(a):.1f}" cy="{cy + d * math.sin(a):.1f}" '
                       f'r="{r * 0.36:.1f}" fill="{petal if k % 3 else heart}" '
                       f'stroke="{faded(petal, 0.7)}" stroke-width="0.8"/>')
    elif shape == "gourd":
        out.append(f'<ellipse cx="{cx:.1f}" cy="{cy + r * 0.25:.1f}" rx="{r * 0.85:.1f}" '
                   f'ry="{r * 0.75:.1f}" fill="{petal}" stroke="{heart}" stroke-width="2"/>')
        out.append(f'<path d="M{cx:.1f} {cy - r * 0.5:.1f} L{cx:.1f} {cy + r:.1f} M{cx - r * 0.45:.1f} '
                   f'{cy - r * 0.35:.1f} Q{cx - r * 0.6:.1f} {cy + r * 0.3:.1f} {cx - r * 0.4:.1f} '
                   f'{cy + r * 0.9:.1f} M{cx + r * 0.45:.1f} {cy - r * 0.35:.1f} Q{cx + r * 0.6:.1f} '
                   f'{cy + r * 0.3:.1f} {cx + r * 0.4:.1f} {cy + r * 0.9:.1f}" fill="none" '
                   f'stroke="{heart}" stroke-width="1.5"/>')
        out.append(f'<circle cx="{cx:.1f}" cy="{cy + r * 0.25:.1f}" r="{r * 0.3:.1f}" '
                   f'fill="#fff1a8" fill-opacity="0.6"/>')
    elif shape == "willow":
        for k in range(7):
            x = cx + (k - 3) * r * 0.3
            out.append(f'<path d="M{cx:.1f} {cy - r * 0.6:.1f} Q{x:.1f} {cy - r * 0.4:.1f} '
                       f'{x + (k - 3) * 1.5:.1f} {cy + r * 1.1:.1f}" fill="none" stroke="{petal}" '
                       f'stroke-width="{r * 0.16:.1f}" stroke-linecap="round"/>')
        for k in range(4):
            out.append(f'<circle cx="{cx + (k - 1.5) * r * 0.5:.1f}" cy="{cy + r * (0.3 + k % 2 * 0.4):.1f}" '
                       f'r="{r * 0.12:.1f}" fill="{heart}"/>')
    return "".join(out)


def plant_body(stage, condition, w, h, species=None):
    """A plant of `stage` 1-5 in a w x h picture whose base stands at 84% of h."""
    leaf, stem, strength, droop, dusty = CONDITIONS[condition]
    k = w / 64
    base = h * 0.84
    height = [0.06, 0.25, 0.42, 0.58, 0.7][stage - 1] * h
    top = base - height
    cx0 = w / 2
    droop *= k
    # Every plant stands in a mound of dug soil (MOUND), the mark of a sown tile.
    parts = [f'<ellipse cx="{cx0:.1f}" cy="{base + 2 * k:.1f}" rx="{18 * k:.1f}" ry="{5 * k:.1f}" '
             f'fill="#5a3a22" fill-opacity="0.45"/>',
             f'<ellipse cx="{cx0:.1f}" cy="{base - 3 * k:.1f}" rx="{14 * k:.1f}" ry="{7 * k:.1f}" '
             f'fill="{MOUND}"/>']
    if stage == 1:
        parts.append(f'<path d="M{cx0:.1f} {base - 6 * k:.1f} l0 {-8 * k:.1f}" stroke="{stem}" '
                     f'stroke-width="{2.5 * k:.1f}" stroke-linecap="round"/>')
        for side in (-1, 1):
            parts.append(f'<path d="M{cx0:.1f} {base - 13 * k:.1f} q{side * 4 * k:.1f} {-8 * k:.1f} '
                         f'{side * 11 * k:.1f} {-7 * k:.1f} q{-side * 3 * k:.1f} {8 * k:.1f} '
                         f'{-side * 11 * k:.1f} {7 * k:.1f} Z" fill="{leaf}" stroke="{stem}" '
                         f'stroke-width="{0.8 * k:.1f}"/>')
    else:
        parts.append(f'<path d="M{cx0:.1f} {base:.1f} Q{cx0 + droop / 2:.1f} {(base + top) / 2:.1f} '
                     f'{cx0 + droop:.1f} {top:.1f}" fill="none" stroke="{stem}" '
                     f'stroke-width="{(2 + stage * 0.7) * k:.1f}" stroke-linecap="round"/>')
        leaves = min(stage + 1, 5)
        for i in range(leaves):
            y = base - 6 * k - i * (height - 10 * k) / leaves
            side = -1 if i % 2 == 0 else 1
            size = (7 + stage * 1.8) * k
            tip_y = y - 6 * k + droop
            parts.append(f'<path d="M{cx0:.1f} {y:.1f} Q{cx0 + side * size:.1f} {y - size:.1f} '
                         f'{cx0 + side * size * 1.6:.1f} {tip_y:.1f} Q{cx0 + side * size * 0.6:.1f} '
                         f'{y + 2 * k:.1f} {cx0:.1f} {y:.1f} Z" fill="{leaf}" '
                         f'stroke="{stem}" stroke-width="{0.8 * k:.1f}"/>')
    cx, cy = cx0 + droop, top
    shape, petal, heart = SPECIES.get(species, ("daisy", "#ff7aa2", "#ffd23f"))
    if condition == "dead":
        petal, heart = "#9c7b5b", "#6d523a"
    else:
        petal, heart = faded(petal, strength), faded(heart, strength)
    if stage == 3:
        parts.append(f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{4 * k:.1f}" ry="{6 * k:.1f}" '
                     f'fill="{leaf}" stroke="{stem}" stroke-width="{k:.1f}"/>')
    if stage == 4:
        parts.append(f'<ellipse cx="{cx:.1f}" cy="{cy - 3 * k:.1f}" rx="{6 * k:.1f}" ry="{9 * k:.1f}" '
                     f'fill="{petal}"/>')
        parts.append(f'<path d="M{cx - 7 * k:.1f} {cy + 2 * k:.1f} Q{cx:.1f} {cy - 6 * k:.1f} '
                     f'{cx + 7 * k:.1f} {cy + 2 * k:.1f} Z" fill="{leaf}"/>')
    if stage == 5:
        size = (14 if condition != "dead" else 10) * k
        parts.append(bloom(shape, cx, cy + (droop * 0.3 if condition == "dead" else 0), petal, heart,
                           size))
    if dusty:
        for x, y, r in [(0.28, 0.74, 4), (0.7, 0.66, 3.5), (0.4, 0.55, 3.5), (0.62, 0.8, 4),
                        (0.5, 0.42, 3), (0.36, 0.3, 3)]:
            if y * h > top - 10 * k:
                parts.append(f'<circle cx="{x * w:.1f}" cy="{y * h:.1f}" r="{r * k:.1f}" '
                             f'fill="#8a7458" fill-opacity="0.8"/>')
        parts.append(f'<ellipse cx="{cx0:.1f}" cy="{(base + top) / 2:.1f}" rx="{20 * k:.1f}" '
                     f'ry="{height / 2 + 6 * k:.1f}" fill="#b8a47e" fill-opacity="0.28"/>')
    return "".join(parts)


def swayed(body, w, h, degrees):
    return (f'<g transform="rotate({degrees} {w / 2:.1f} {h * 0.84:.1f})">{body}</g>' if degrees
            else body)


def plant_size(species):
    """The picture size in pixels and world units: one or two tiles wide."""
    big = PLANT_TILES.get(species, 1) == 2
    return (128, 160, 1.28, 1.6) if big else (64, 96, 0.64, 0.96)


PLANT_TILES = {}


def plant_anim(title, stages, frames_of, seed_frames):
    lines = [f"# growth stages of {title}: Level is the stage, New plays the sowing, Condition",
             "# picks the look (1 thirsty, 2 dusty, 3 hungry)",
             "param Level int 1", "param Good bool", "param New bool", "param Condition int 0",
             "state Seed 0", "state Sow 0.8"]
    lines += [f"state Level{s} 2.0 loop" for s in stages]
    lines += ["default Seed", "transition Seed -> Sow when New",
              f"transition Sow -> Level{1 if 1 in stages else stages[0]} exit"]
    for s in stages:
        guard = " and !New" if s == 1 else ""
        lines.append(f"transition * -> Level{s} when Level == {s}{guard}")
    lines.append("frames Seed : " + seed_frames[0])
    lines.append("frames Sow : " + " ".join(seed_frames))
    for s in stages:
        for condition, code in CONDITION_CODES.items():
            pictures = frames_of(s, condition)
            if pictures:
                lines.append(f"frames Level{s} when Condition == {code} : " + " ".join(pictures))
        lines.append(f"frames Level{s} : " + " ".join(frames_of(s, "healthy")))
    return "\n".join(lines) + "\n"


def write_anim(folder, name, text):
    path = os.path.join(ROOT, "Animator", folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name + ".anim"), "w") as f:
        f.write(text)


def read_plant_tiles():
    with open(os.path.join(ROOT, "CSV", "plants.csv")) as f:
        rows = [line.strip().split(",") for line in f][2:]
    for row in rows:
        if len(row) >= 10 and row[0]:
            PLANT_TILES[row[3]] = int(row[8])


def plants():
    read_plant_tiles()
    # Seedlings (stages 1-3) alike for every seed, in two sizes.
    for big in (False, True):
        w, h, ww, wh = (128, 160, 1.28, 1.6) if big else (64, 96, 0.64, 0.96)
        suffix = "_big" if big else ""
        for stage in (1, 2, 3):
            for condition in CONDITIONS:
                body = plant_body(stage, condition, w, h)
                if condition == "dead":
                    continue
                for f, degrees in enumerate(SWAY):
                    write("Field", f"plant_{stage}_{condition}{suffix}_{f}", w, h,
                          swayed(body, w, h, degrees), ww, wh)
    for stage in (1, 2, 3):
        write("Seedlings", f"cg_sprout_{stage}_6_die", 64, 96, plant_body(stage, "dead", 64, 96),
              0.64, 0.96)
    for species in SPECIES:
        w, h, ww, wh = plant_size(species)
        suffix = "_big" if ww > 1 else ""
        for stage in (4, 5):
            for condition in CONDITIONS:
                body = plant_body(stage, condition, w, h, species)
                if condition == "dead":
                    write("Plants", f"{species}_{'4_6' if stage == 4 else '5'}_die", w, h, body,
                          ww, wh)
                    continue
                for f, degrees in enumerate(SWAY):
                    write("Plants", f"{species}_{stage}_{condition}_{f}", w, h,
                          swayed(body, w, h, degrees), ww, wh)
        # The seed's own picture (shop, rewards): its flower.
        shape, petal, heart = SPECIES[species]
        write("Plants", species, 64, 64,
              '<circle cx="32" cy="32" r="30" fill="#fff8ef" stroke="#e3b3c4" stroke-width="2"/>'
              '<path d="M32 60 L32 34" stroke="#3b8b3f" stroke-width="4"/>'
              '<path d="M32 52 Q18 40 12 46 Q20 56 32 52 Z M32 48 Q46 36 52 42 Q44 52 32 48 Z" '
              'fill="#4caf50"/>' + bloom(shape, 32, 26, petal, heart, 16), 0.64, 0.64)

        def frames_of(stage, condition, species=species, suffix=suffix):
            if stage <= 3:
                return [f"Sprites/Field/plant_{stage}_{condition}{suffix}_{f}" for f in range(2)]
            return [f"Sprites/Plants/{species}_{stage}_{condition}_{f}" for f in range(2)]

        title = " ".join(word.capitalize() for word in species[3:].split("_"))
        write_anim("Plants", species,
                   plant_anim(title, [1, 2, 3, 4, 5], frames_of,
                              [f"Sprites/Field/plant_1_healthy{suffix}_{f}" for f in range(2)]))
    herbs()


def herbs():
    """Secret garden herbs: levels 0-3, a leafy tuft that fills out."""
    for herb, colour in HERBS.items():
        for level in range(4):
            for f, degrees in enumerate(SWAY):
                parts = ['<ellipse cx="32" cy="82" rx="18" ry="5" fill="#5a3a22" fill-opacity="0.45"/>']
                if level == 0:
                    parts.append('<ellipse cx="32" cy="79" rx="10" ry="5" fill="#7a4e2c"/>')
                for i in range(level * 3 + 1):
                    a = -60 + i * 120 / max(1, level * 3)
                    length = 12 + level * 10
                    parts.append(f'<ellipse cx="32" cy="{80 - length / 2:.1f}" rx="{3 + level:.1f}" '
                                 f'ry="{length / 2:.1f}" fill="{colour if i % 2 else faded(colour, 0.8)}" '
                                 f'transform="rotate({a:.0f} 32 80)"/>')
                if level == 3:
                    parts += [f'<circle cx="{x}" cy="{y}" r="3" fill="#ffffff"/>'
                              for x, y in ((22, 40), (40, 34), (32, 28))]
                write("Field", f"{herb}_{level}_{f}", 64, 96, swayed("".join(parts), 64, 96, degrees),
                      0.64, 0.96)
        title = herb[3:].capitalize()

        def frames_of(level, condition, herb=herb):
            return [f"Sprites/Field/{herb}_{level}_{f}" for f in range(2)] if condition == "healthy" \
                else []

        text = plant_anim(title, [0, 1, 2, 3], frames_of,
                          [f"Sprites/Field/{herb}_0_{f}" for f in range(2)])
        write_anim("SG Plants", herb, text)
        write("SG Plants", herb, 64, 64,
              '<circle cx="32" cy="32" r="30" fill="#f3fff5" stroke="#9fd6b0" stroke-width="2"/>'
              + "".join(f'<ellipse cx="32" cy="22" rx="5" ry="14" fill="{colour}" '
                        f'transform="rotate({a} 32 48)"/>' for a in (-40, -15, 15, 40)), 0.64, 0.64)
        write("SG Plants", herb + "_1_die", 64, 96,
              '<ellipse cx="32" cy="82" rx="18" ry="5" fill="#5a3a22" fill-opacity="0.45"/>'
              + "".join(f'<ellipse cx="32" cy="68" rx="3" ry="12" fill="#8a6b4a" '
                        f'transform="rotate({a} 32 80)"/>' for a in (-70, -35, 0, 35, 70)),
              0.64, 0.96)


def objects():
    write("Field", "bug", 48, 48,
          '<ellipse cx="24" cy="28" rx="14" ry="12" fill="#2f2f3a"/>'
          '<path d="M24 16 L24 40" stroke="#55556a" stroke-width="2"/>'
          '<circle cx="24" cy="13" r="7" fill="#1f1f28"/>'
          '<circle cx="18" cy="26" r="3" fill="#d6473c"/><circle cx="30" cy="32" r="3" fill="#d6473c"/>'
          '<path d="M10 22 L3 18 M10 30 L2 30 M11 37 L4 42 M38 22 L45 18 M38 30 L46 30 M37 37 L44 42 '
          'M21 8 L17 2 M27 8 L31 2" stroke="#1f1f28" stroke-width="2.5" stroke-linecap="round"/>',
          0.48, 0.48)
    write("Field", "king_bug", 72, 72,
          '<ellipse cx="36" cy="44" rx="22" ry="19" fill="#5b2a86"/>'
          '<path d="M36 25 L36 63" stroke="#8a55b8" stroke-width="3"/>'
          '<circle cx="36" cy="24" r="10" fill="#3d1a5e"/>'
          '<circle cx="27" cy="40" r="4" fill="#ffcf3f"/><circle cx="45" cy="50" r="4" fill="#ffcf3f"/>'
          '<path d="M26 14 L28 4 L33 11 L36 2 L39 11 L44 4 L46 14 Z" fill="#ffcf3f" stroke="#c99400" '
          'stroke-width="1.5"/>'
          '<path d="M15 36 L5 30 M14 46 L3 46 M16 56 L6 63 M57 36 L67 30 M58 46 L69 46 M56 56 L66 63" '
          'stroke="#3d1a5e" stroke-width="3.5" stroke-linecap="round"/>', 0.72, 0.72)
    write("Field", "coupon_dens", 48, 48,
          '<circle cx="24" cy="24" r="20" fill="#ffd23f" stroke="#c99400" stroke-width="3"/>'
          '<circle cx="24" cy="24" r="14" fill="none" stroke="#e6ad00" stroke-width="2"/>'
          '<path d="M19 15 L19 33 L25 33 Q32 33 32 24 Q32 15 25 15 Z" fill="none" stroke="#a87a00" '
          'stroke-width="3"/>', 0.48, 0.48)
    write("Field", "coupon_hearts", 48, 48,
          '<path d="M24 41 C6 28 4 18 10 12 C16 6 22 10 24 15 C26 10 32 6 38 12 C44 18 42 28 24 41 Z" '
          'fill="#ff5c8a" stroke="#c2305c" stroke-width="2.5"/>'
          '<ellipse cx="16" cy="17" rx="4" ry="3" fill="#ffffff" fill-opacity="0.6"/>', 0.48, 0.48)
    write("Field", "coupon_giftbox", 48, 48,
          '<rect x="8" y="20" width="32" height="22" rx="2" fill="#6fb7ff" stroke="#2d6fb0" '
          'stroke-width="2"/><rect x="6" y="14" width="36" height="8" rx="2" fill="#8cc8ff" '
          'stroke="#2d6fb0" stroke-width="2"/><rect x="21" y="14" width="6" height="28" fill="#ff5c8a"/>'
          '<path d="M24 14 C16 4 10 10 16 14 M24 14 C32 4 38 10 32 14" fill="none" stroke="#ff5c8a" '
          'stroke-width="3"/>', 0.48, 0.48)
    write("Field", "coupon_seed", 48, 48,
          '<rect x="11" y="6" width="26" height="36" rx="3" fill="#f3e2b8" stroke="#b08a4a" '
          'stroke-width="2"/><rect x="11" y="6" width="26" height="8" fill="#7cc36a"/>'
          '<ellipse cx="24" cy="29" rx="5" ry="7" fill="#8a5a33"/>'
          '<path d="M24 22 q-2 -5 -6 -6 q5 -1 6 6" fill="#4caf50"/>', 0.48, 0.48)
    # tools
    write("Field", "tool_water", 64, 64,
          '<path d="M14 26 L44 26 L42 52 L16 52 Z" fill="#4da6ff" stroke="#246ab0" stroke-width="2.5"/>'
          '<path d="M44 32 L58 20" stroke="#246ab0" stroke-width="5" stroke-linecap="round"/>'
          '<path d="M20 26 Q29 10 38 26" fill="none" stroke="#246ab0" stroke-width="3"/>'
          '<circle cx="59" cy="26" r="2" fill="#49a3ff"/><circle cx="61" cy="32" r="2" fill="#49a3ff"/>',
          0.64, 0.64)
    write("Field", "tool_fertilizer", 64, 64,
          '<path d="M16 14 L48 14 L52 56 L12 56 Z" fill="#c49a6c" stroke="#8a6640" stroke-width="2.5"/>'
          '<rect x="16" y="10" width="32" height="6" fill="#a57c50"/>'
          '<path d="M32 44 q-10 -6 -6 -16 q10 2 6 16 q4 -12 12 -12 q0 10 -12 12" fill="#4caf50"/>',
          0.64, 0.64)
    write("Field", "tool_dust", 64, 64,
          '<path d="M30 60 L34 60 L34 30 L30 30 Z" fill="#8a6640"/>'
          '<path d="M32 32 C14 28 12 8 20 4 C24 14 28 10 32 2 C36 10 40 14 44 4 C52 8 50 28 32 32 Z" '
          'fill="#f5e6c8" stroke="#c9b48a" stroke-width="2"/>', 0.64, 0.64)
    write("Field", "tool_hammer", 64, 64,
          '<rect x="29" y="24" width="7" height="36" rx="2" fill="#a57c50" stroke="#6e4a2c" '
          'stroke-width="1.5"/><rect x="14" y="10" width="36" height="16" rx="4" fill="#8d99a6" '
          'stroke="#56606b" stroke-width="2.5"/>', 0.64, 0.64)
    write("Field", "tool_harvest", 64, 64,
          '<path d="M8 30 L56 30 L50 56 L14 56 Z" fill="#d9a35b" stroke="#946631" stroke-width="2.5"/>'
          '<path d="M16 30 Q32 4 48 30" fill="none" stroke="#946631" stroke-width="4"/>'
          '<circle cx="24" cy="28" r="6" fill="#ff6f9c"/><circle cx="36" cy="26" r="6" fill="#ffd23f"/>'
          '<circle cx="44" cy="30" r="5" fill="#c59bff"/>', 0.64, 0.64)
    write("Field", "tool_transplant", 64, 64,
          '<rect x="29" y="4" width="6" height="30" fill="#a57c50"/>'
          '<path d="M20 32 L44 32 L40 56 Q32 62 24 56 Z" fill="#b0bcc8" stroke="#56606b" '
          'stroke-width="2.5"/>', 0.64, 0.64)
    accessories()
    write("Field", "king_bug", 192, 72, king_worm(), 1.92, 0.72)
    # condition and harvest marks
    bubble = ('<path d="M6 6 L42 6 Q46 6 46 10 L46 34 Q46 38 42 38 L28 38 L24 46 L20 38 L6 38 '
              'Q2 38 2 34 L2 10 Q2 6 6 6 Z" fill="#ffffff" stroke="#8a8a8a" stroke-width="2"/>')
    write("Field", "need_water", 48, 48,
          bubble + '<path d="M24 11 q-9 12 0 20 q9 -8 0 -20 Z" fill="#49a3ff"/>', 0.48, 0.48)
    write("Field", "need_dust", 48, 48,
          bubble + '<circle cx="17" cy="22" r="6" fill="#a08868"/><circle cx="27" cy="18" r="7" '
          'fill="#b59c7a"/><circle cx="31" cy="27" r="5" fill="#8d7657"/>', 0.48, 0.48)
    write("Field", "need_fertilize", 48, 48,
          bubble + '<path d="M14 12 L34 12 L36 32 L12 32 Z" fill="#c49a6c" stroke="#8a6640" '
          'stroke-width="1.5"/><path d="M24 28 q-6 -4 -3 -10 q6 2 3 10" fill="#4caf50"/>', 0.48, 0.48)
    write("Field", "mark_harvest", 48, 48,
          '<circle cx="24" cy="24" r="21" fill="#4da6ff" stroke="#1f5f9e" stroke-width="3"/>'
          '<path d="M24 9 L28 20 L40 20 L30 27 L34 39 L24 31 L14 39 L18 27 L8 20 L20 20 Z" '
          'fill="#ffffff"/>', 0.48, 0.48)
    write("Field", "mark_dead", 48, 48,
          '<circle cx="24" cy="24" r="21" fill="#7a6a5a" stroke="#4a3e32" stroke-width="3"/>'
          '<path d="M15 15 L33 33 M33 15 L15 33" stroke="#ffffff" stroke-width="5" '
          'stroke-linecap="round"/>', 0.48, 0.48)
    for level, colour in [(1, "#7be07b"), (2, "#ffd23f"), (3, "#ff7ad9")]:
        write("Field", f"nutrient_ring_{level}", 64, 24,
              f'<ellipse cx="32" cy="12" rx="28" ry="8" fill="none" stroke="{colour}" '
              f'stroke-width="{2 + level}" stroke-opacity="0.85"/>', 0.64, 0.24)
    # counters and panels: one pill, icons drawn alike
    icons = {
        "water": '<path d="M22 8 q-10 14 0 22 q10 -8 0 -22 Z" fill="#49a3ff" stroke="#246ab0" stroke-width="1.5"/>',
        "fertilizer": '<path d="M12 10 L32 10 L34 32 L10 32 Z" fill="#c49a6c" stroke="#8a6640" '
                      'stroke-width="1.5"/><path d="M22 28 q-6 -4 -3 -10 q6 2 3 10" fill="#4caf50"/>',
        "nutrient": '<rect x="16" y="8" width="12" height="6" rx="2" fill="#3b8b3f"/>'
                    '<path d="M14 14 L30 14 L32 32 L12 32 Z" fill="#7be07b" stroke="#3b8b3f" stroke-width="1.5"/>'
                    '<path d="M22 18 L22 28 M17 23 L27 23" stroke="#ffffff" stroke-width="3"/>',
        "revival": '<rect x="18" y="6" width="8" height="7" rx="2" fill="#a57c50"/>'
                   '<path d="M18 13 L26 13 L26 17 Q34 20 32 27 Q30 33 22 33 Q14 33 12 27 Q10 20 18 17 Z" '
                   'fill="#ff8fb1" stroke="#c2305c" stroke-width="1.5"/>'
                   '<path d="M22 29 C16 25 17 21 19 21 C21 20 22 22 22 23 C22 22 23 20 25 21 C27 21 28 25 22 29 Z" '
                   'fill="#ffffff"/>',
        "hearts": '<path d="M22 32 C8 22 7 14 12 10 C17 6 21 9 22 13 C23 9 27 6 32 10 C37 14 36 22 22 32 Z" '
                  'fill="#ff5c8a" stroke="#c2305c" stroke-width="1.5"/>',
        "dens": '<circle cx="22" cy="20" r="12" fill="#ffd23f" stroke="#c99400" stroke-width="2"/>'
                '<path d="M18 13 L18 27 L22 27 Q28 27 28 20 Q28 13 22 13 Z" fill="none" stroke="#a87a00" '
                'stroke-width="2"/>',
        "gifts": '<rect x="11" y="17" width="22" height="15" rx="1.5" fill="#6fb7ff" stroke="#2d6fb0" '
                 'stroke-width="1.5"/><rect x="9" y="12" width="26" height="6" rx="1.5" fill="#8cc8ff" '
                 'stroke="#2d6fb0" stroke-width="1.5"/><rect x="20" y="12" width="4" height="20" fill="#ff5c8a"/>'
                 '<path d="M22 12 C16 5 12 9 16 12 M22 12 C28 5 32 9 28 12" fill="none" stroke="#ff5c8a" stroke-width="2"/>',
        "herbs": '<path d="M22 33 L22 16" stroke="#3b8b3f" stroke-width="2.5"/>'
                 + "".join(f'<ellipse cx="22" cy="14" rx="4" ry="9" fill="#6fd39b" stroke="#3b8b3f" '
                           f'stroke-width="1" transform="rotate({a} 22 28)"/>' for a in (-45, 0, 45)),
    }
    pill = ('<rect x="2" y="2" width="156" height="36" rx="18" fill="#fff8ef" fill-opacity="0.92" '
            'stroke="#d9a0b4" stroke-width="2.5"/>')
    write("Field", "counter_pill", 160, 40, pill, 160, 40)
    for name, icon in icons.items():
        write("Field", f"counter_{name}", 160, 40, pill + icon, 160, 40)
        write("Field", f"icon_{name}", 40, 40, f'<g transform="translate(-2 0)">{icon}</g>', 40, 40)
    write("Field", "condition_box", 48, 48, '<circle cx="24" cy="24" r="22" fill="#ffffff" fill-opacity="0.35"/>', 0.56, 0.56)
    write("Field", "panel_wood", 320, 120,
          '<rect x="3" y="3" width="314" height="114" rx="14" fill="#c08a55" stroke="#7a5430" '
          'stroke-width="5"/>' + "".join(f'<path d="M14 {y} L306 {y}" stroke="#a87443" '
                                         f'stroke-width="2"/>' for y in (32, 60, 88)), 320, 120)
    write("Field", "garden_background", 1280, 720,
          '<rect width="1280" height="720" fill="url(#g)"/>'
          '<path d="M0 120 Q640 60 1280 120 L1280 0 L0 0 Z" fill="#bfe6ff"/>', 1280, 720,
          grad("g", "#a5d98a", "#6fb457"))


def king_worm():
    """The king worm: a crowned, segmented worm three columns long."""
    parts = ['<ellipse cx="96" cy="64" rx="88" ry="6" fill="#5a3a22" fill-opacity="0.35"/>']
    for i in range(6):
        x = 26 + i * 25
        y = 44 + 6 * math.sin(i * 1.1)
        parts.append(f'<ellipse cx="{x}" cy="{y:.1f}" rx="17" ry="16" fill="{"#8e5bc2" if i % 2 else "#7a45b0"}" '
                     f'stroke="#4a2470" stroke-width="2.5"/>')
        parts.append(f'<path d="M{x - 8} {y + 14:.1f} l-3 7 M{x + 8} {y + 14:.1f} l3 7" stroke="#4a2470" '
                     f'stroke-width="3" stroke-linecap="round"/>')
    parts.append('<circle cx="170" cy="38" r="20" fill="#9b6ad1" stroke="#4a2470" stroke-width="3"/>')
    parts.append('<circle cx="176" cy="33" r="5" fill="#ffffff"/><circle cx="177" cy="33" r="2.5" fill="#1f1f28"/>')
    parts.append('<path d="M166 46 q8 6 16 0" fill="none" stroke="#4a2470" stroke-width="2.5" stroke-linecap="round"/>')
    parts.append('<path d="M154 20 L157 4 L164 14 L170 0 L176 14 L183 4 L186 20 Z" fill="#ffcf3f" '
                 'stroke="#c99400" stroke-width="2"/>')
    parts.append('<circle cx="170" cy="12" r="2.5" fill="#ff5c8a"/>')
    return "".join(parts)


def acc_svg(name, w, h, frame):
    """An accessory of the couple garden in a w x h picture (64 pixels a tile)."""
    cx = w / 2
    shadow = f'<ellipse cx="{cx}" cy="{h - 6}" rx="{w * 0.42:.1f}" ry="6" fill="#5a3a22" fill-opacity="0.35"/>'
    if name == "cg_stone_lantern":
        return shadow + ('<rect x="22" y="98" width="20" height="24" fill="#9aa3ad" stroke="#5e666f" stroke-width="2"/>'
                         '<rect x="12" y="90" width="40" height="10" rx="3" fill="#b8c0c8" stroke="#5e666f" stroke-width="2"/>'
                         '<rect x="16" y="52" width="32" height="38" rx="3" fill="#b8c0c8" stroke="#5e666f" stroke-width="2"/>'
                         '<rect x="24" y="60" width="16" height="20" fill="#ffe27a"/>'
                         '<path d="M6 54 L32 30 L58 54 Z" fill="#8d969f" stroke="#5e666f" stroke-width="2"/>'
                         '<circle cx="32" cy="26" r="5" fill="#8d969f"/>')
    if name == "cg_garden_bench":
        return shadow + ''.join(
            f'<rect x="10" y="{y}" width="108" height="9" rx="3" fill="#b5773f" stroke="#7a4e27" stroke-width="2"/>'
            for y in (10, 22)) + ('<rect x="6" y="36" width="116" height="9" rx="2" fill="#9a6433" stroke="#7a4e27" stroke-width="2"/>'
                                   '<path d="M18 44 L14 60 M110 44 L114 60 M16 20 L16 38 M112 20 L112 38" '
                                   'stroke="#3b3b3b" stroke-width="4" stroke-linecap="round"/>')
    if name == "cg_breeze_windmill":
        a = 0 if frame == 0 else 45
        blades = "".join(f'<path d="M32 40 L28 8 L36 8 Z" fill="{c}" transform="rotate({a + k * 90} 32 40)"/>'
                         for k, c in enumerate(("#ff8fb1", "#fff8ef", "#8cc8f5", "#fff8ef")))
        return shadow + ('<path d="M26 122 L30 42 L34 42 L38 122 Z" fill="#f2ead8" stroke="#b8aa88" stroke-width="2"/>'
                         + blades + '<circle cx="32" cy="40" r="4" fill="#d9577f"/>')
    if name == "cg_toadstool_ring":
        return shadow + "".join(
            f'<rect x="{x - 2}" y="{y}" width="5" height="10" fill="#fff8ef"/>'
            f'<path d="M{x - 8} {y + 1} Q{x} {y - 11} {x + 8} {y + 1} Z" fill="#e0475f"/>'
            f'<circle cx="{x - 2}" cy="{y - 4}" r="1.5" fill="#ffffff"/>'
            for x, y in ((14, 40), (32, 30), (50, 40), (20, 52), (44, 52)))
    if name == "cg_wishing_fountain":
        spout = 14 if frame == 0 else 8
        return shadow + ('<ellipse cx="64" cy="100" rx="56" ry="20" fill="#a9b6c2" stroke="#6d7a86" stroke-width="3"/>'
                         '<ellipse cx="64" cy="96" rx="46" ry="13" fill="#7cc4ff"/>'
                         '<rect x="56" y="44" width="16" height="52" fill="#a9b6c2" stroke="#6d7a86" stroke-width="2"/>'
                         '<ellipse cx="64" cy="46" rx="26" ry="8" fill="#a9b6c2" stroke="#6d7a86" stroke-width="2"/>'
                         f'<path d="M64 40 Q50 {spout} 40 40 M64 40 Q78 {spout} 88 40 M64 40 L64 {spout + 2}" fill="none" '
                         'stroke="#7cc4ff" stroke-width="4" stroke-linecap="round"/>'
                         f'<circle cx="{48 if frame == 0 else 80}" cy="92" r="3" fill="#ffd23f"/>')
    if name == "cg_picket_fence":
        return shadow + ('<rect x="4" y="24" width="120" height="8" fill="#f2ead8" stroke="#b8aa88" stroke-width="1.5"/>'
                         '<rect x="4" y="42" width="120" height="8" fill="#f2ead8" stroke="#b8aa88" stroke-width="1.5"/>'
                         + "".join(f'<path d="M{x} 60 L{x} 14 L{x + 6} 6 L{x + 12} 14 L{x + 12} 60 Z" fill="#fffaf0" '
                                   f'stroke="#b8aa88" stroke-width="1.5"/>' for x in range(8, 120, 24)))
    if name == "cg_firefly_jar":
        glow = 0.55 if frame == 0 else 0.25
        return shadow + (f'<circle cx="32" cy="34" r="26" fill="#fff1a8" fill-opacity="{glow}"/>'
                         '<rect x="16" y="18" width="32" height="38" rx="8" fill="#dff4ff" fill-opacity="0.7" '
                         'stroke="#7fa7c4" stroke-width="2.5"/><rect x="18" y="12" width="28" height="7" rx="2" fill="#b5773f"/>'
                         + "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="#ffe14d"/>'
                                   for x, y in (((25, 30), (38, 40), (30, 48)) if frame == 0
                                                else ((28, 36), (36, 28), (24, 46)))))
    if name == "cg_sweetheart_swing":
        a = -6 if frame == 0 else 6
        return shadow + ('<path d="M14 122 L26 14 L102 14 L114 122" fill="none" stroke="#9a6433" stroke-width="7" stroke-linecap="round"/>'
                         '<rect x="20" y="10" width="88" height="8" rx="3" fill="#b5773f"/>'
                         f'<g transform="rotate({a} 64 16)"><path d="M44 16 L44 88 M84 16 L84 88" stroke="#7a4e27" stroke-width="2.5"/>'
                         '<rect x="38" y="86" width="52" height="9" rx="3" fill="#e0475f"/>'
                         '<path d="M64 82 C56 74 56 68 60 66 C63 64 64 67 64 68 C64 67 65 64 68 66 C72 68 72 74 64 82 Z" fill="#ff5c8a"/></g>')
    if name == "cg_patchwork_scarecrow":
        return shadow + ('<path d="M32 122 L32 30 M8 58 L56 58" stroke="#8a6640" stroke-width="5" stroke-linecap="round"/>'
                         '<path d="M18 54 L46 54 L50 96 L14 96 Z" fill="#6fb7ff" stroke="#2d6fb0" stroke-width="2"/>'
                         '<rect x="24" y="66" width="10" height="10" fill="#ff8fb1"/><rect x="36" y="78" width="8" height="8" fill="#ffd23f"/>'
                         '<circle cx="32" cy="36" r="12" fill="#f3e2b8" stroke="#b08a4a" stroke-width="2"/>'
                         '<circle cx="28" cy="35" r="1.8" fill="#3b3b3b"/><circle cx="36" cy="35" r="1.8" fill="#3b3b3b"/>'
                         '<path d="M14 28 L50 28 L42 14 L22 14 Z" fill="#b5773f" stroke="#7a4e27" stroke-width="2"/>')
    if name == "cg_birdhouse":
        return shadow + ('<rect x="29" y="34" width="6" height="26" fill="#7a4e27"/>'
                         '<rect x="16" y="16" width="32" height="22" fill="#ffd166" stroke="#b08a4a" stroke-width="2"/>'
                         '<path d="M10 18 L32 2 L54 18 Z" fill="#e0475f" stroke="#9c2536" stroke-width="2"/>'
                         '<circle cx="32" cy="26" r="5" fill="#5a3a22"/>')
    if name == "cg_koi_pond":
        fx = 44 if frame == 0 else 76
        return shadow + ('<ellipse cx="64" cy="72" rx="58" ry="46" fill="#8d969f"/>'
                         '<ellipse cx="64" cy="70" rx="50" ry="38" fill="#4aa8e8"/>'
                         '<ellipse cx="50" cy="60" rx="16" ry="6" fill="#ffffff" fill-opacity="0.25"/>'
                         f'<ellipse cx="{fx}" cy="76" rx="11" ry="5" fill="#ff8a3d"/>'
                         f'<path d="M{fx + 10} 76 l8 -5 l0 10 Z" fill="#ff8a3d"/>'
                         f'<ellipse cx="{120 - fx}" cy="62" rx="9" ry="4" fill="#ffffff"/>'
                         f'<path d="M{120 - fx - 8} 62 l-7 -4 l0 8 Z" fill="#ffffff"/>'
                         '<circle cx="96" cy="90" r="8" fill="#4caf50"/><circle cx="30" cy="84" r="6" fill="#4caf50"/>')
    if name == "cg_garden_gnome":
        return shadow + ('<path d="M18 58 L20 36 L44 36 L46 58 Z" fill="#4c8fd0"/>'
                         '<circle cx="32" cy="30" r="9" fill="#f6c9a8"/>'
                         '<path d="M22 36 Q32 54 42 36 Z" fill="#ffffff"/>'
                         '<path d="M21 28 L32 2 L43 28 Z" fill="#e0475f"/>')
    if name == "cg_wedding_arch":
        flowers = "".join(f'<circle cx="{64 + 50 * math.cos(a):.1f}" cy="{70 - 56 * math.sin(a):.1f}" r="6" '
                          f'fill="{("#ff8fb1", "#ffffff", "#ffd166")[i % 3]}"/>'
                          for i, a in enumerate(x * math.pi / 10 for x in range(11)))
        return shadow + ('<path d="M14 122 L14 70 A50 56 0 0 1 114 70 L114 122" fill="none" stroke="#fff8ef" '
                         'stroke-width="9"/><path d="M14 122 L14 70 A50 56 0 0 1 114 70 L114 122" fill="none" '
                         'stroke="#4caf50" stroke-width="3" stroke-dasharray="6 6"/>' + flowers)
    if name == "cg_heart_balloons":
        dy = 0 if frame == 0 else -5

        def heart(x, y, c):
            return (f'<path d="M{x} {y + 16} C{x - 18} {y + 4} {x - 14} {y - 12} {x} {y - 4} '
                    f'C{x + 14} {y - 12} {x + 18} {y + 4} {x} {y + 16} Z" fill="{c}" stroke="#9c2536" stroke-width="1.5"/>')
        return shadow + (f'<path d="M32 122 L20 {44 + dy} M32 122 L44 {38 - dy} M32 122 L32 {30 + dy}" stroke="#8a8a8a" stroke-width="1.5"/>'
                         + heart(20, 34 + dy, "#ff5c8a") + heart(44, 28 - dy, "#ff8fb1") + heart(32, 18 + dy, "#e0475f"))
    return shadow + f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="10" fill="#c59bff"/>'


def accessories():
    with open(os.path.join(ROOT, "CSV", "accessories.csv")) as f:
        rows = [line.strip().split(",") for line in f][2:]
    for row in rows:
        if len(row) < 11 or row[0] != "a":
            continue
        name, frames, tw, th = row[3], int(row[8]), int(row[9]), int(row[10])
        w, h = 64 * tw, 64 * th
        write("Accessories", name, w, h, acc_svg(name, w, h, 0), 0.64, 0.64)
        if frames == 0:
            write("Accessories", name + "_1", w, h, acc_svg(name, w, h, 0), 0.64 * tw, 0.64 * th)
            continue
        for f in range(2):
            write("Accessories", f"{name}_a{f}", w, h, acc_svg(name, w, h, f), 0.64 * tw, 0.64 * th)
        title = " ".join(word.capitalize() for word in name[3:].split("_"))
        write_anim("Accessories", name,
                   f"# {title}: a two-frame loop\nstate Idle 1.6 loop\ndefault Idle\n"
                   f"frames Idle : Sprites/Accessories/{name}_a0 Sprites/Accessories/{name}_a1\n")


# Digits in the ink of the screen's texts, stroked like its font.
DIGIT_PATHS = [
    "M12 5 C4 5 4 31 12 31 C20 31 20 5 12 5 Z",
    "M7 10 L13 5 L13 31 M7 31 L19 31",
    "M5 11 C6 3 19 3 19 11 C19 18 5 24 5 31 L19 31",
    "M5 8 C8 3 19 4 18 11 C18 16 13 17 10 17 C14 17 19 19 19 24 C19 32 7 33 5 28",
    "M15 31 L15 5 L4 23 L20 23",
    "M18 5 L7 5 L6 16 C9 14 19 13 19 23 C19 32 8 33 5 28",
    "M17 6 C10 3 5 10 5 20 C5 33 19 33 19 23 C19 14 8 14 5 20",
    "M5 5 L19 5 L10 31",
    "M12 17 C4 17 5 5 12 5 C19 5 20 17 12 17 C3 17 4 31 12 31 C20 31 21 17 12 17 Z",
    "M19 16 C16 22 5 22 5 13 C5 3 19 3 19 14 C19 25 14 32 7 30",
]


def bug_hit():
    """The burst shown on a bug that the hammer hits."""
    points = []
    for i in range(16):
        r = 30 if i % 2 == 0 else 14
        a = math.pi * i / 8
        points.append(f"{32 + r * math.cos(a):.1f},{32 + r * math.sin(a):.1f}")
    write("Field", "bug_hit", 64, 64,
          f'<polygon points="{" ".join(points)}" fill="#fff3a0" stroke="#f08a24" '
          'stroke-width="3" stroke-linejoin="round"/><circle cx="32" cy="32" r="8" fill="#ffffff"/>',
          0.72, 0.72)


# ---------------------------------------------------------------- reward panel
def rewards():
    """The reward panel's two animations: a shining heap of Dens and a beating
    heart of couple points, four frames each, in canvas pixels."""
    coin = ('<circle cx="{x}" cy="{y}" r="17" fill="#ffd23f" stroke="#c99400" stroke-width="3"/>'
            '<path d="M{a} {b} l0 16 l5 0 q7 0 7 -8 q0 -8 -7 -8 Z" fill="none" stroke="#a87a00" '
            'stroke-width="3"/>')
    anim_folder = os.path.join(ROOT, "Animations", "Reward")
    os.makedirs(anim_folder, exist_ok=True)
    for f in range(4):
        heap = "".join(coin.format(x=x, y=y, a=x - 5, b=y - 8)
                       for x, y in [(38, 88), (82, 88), (60, 84), (48, 66), (72, 66), (60, 48)])
        angle = f * 22.5
        spark = (f'<g transform="rotate({angle} 88 34)"><path d="M88 18 L92 30 L104 34 L92 38 L88 50 '
                 f'L84 38 L72 34 L84 30 Z" fill="#fff6c2" stroke="#f0b400" stroke-width="1.5"/></g>')
        glow = (f'<circle cx="60" cy="66" r="{50 + 4 * (f % 2)}" fill="#ffe680" '
                f'fill-opacity="{0.25 + 0.1 * (f % 2):.2f}"/>')
        write("UI", f"reward_dens_{f}", 120, 120, glow + heap + spark, 120, 120)
        beat = [1.0, 1.08, 1.14, 1.06][f]
        heart = (f'<g transform="translate(60 64) scale({beat}) translate(-60 -64)">'
                 '<path d="M60 100 C20 72 14 46 30 32 C44 20 56 28 60 40 C64 28 76 20 90 32 '
                 'C106 46 100 72 60 100 Z" fill="#f2557f" stroke="#b8284f" stroke-width="4"/>'
                 '<path d="M36 40 Q42 32 50 36" fill="none" stroke="#ffffff" stroke-width="4" '
                 'stroke-linecap="round" stroke-opacity="0.7"/></g>')
        halo = (f'<circle cx="60" cy="64" r="{48 + 4 * (f % 2)}" fill="#ffc2d4" '
                f'fill-opacity="{0.3 + 0.1 * (f % 2):.2f}"/>')
        write("UI", f"reward_hearts_{f}", 120, 120, halo + heart, 120, 120)
    for name, kind in [("Dens", "dens"), ("CouplePoint", "hearts")]:
        frames = " ".join(f"Sprites/UI/reward_{kind}_{f}" for f in range(4))
        with open(os.path.join(anim_folder, name + ".anim"), "w") as out:
            out.write(f"# the reward panel's {kind} while it shows\nstate Shine 0.8 loop\n"
                      f"frames Shine : {frames}\n")


def numbers():
    for digit, path in enumerate(DIGIT_PATHS):
        write("Numbers", str(digit), 24, 36,
              f'<path d="{path}" fill="none" stroke="#462c38" stroke-width="3.6" '
              'stroke-linecap="round" stroke-linejoin="round"/>', 16, 24)


GEMS = {"quartz": "#f4e9f2", "amber": "#ffb238", "topaz": "#ffd23f", "peridot": "#9bd84a",
        "sapphire": "#3f7fe0", "ruby": "#e0304f", "diamond": "#bfefff"}


def ratings():
    """Garden ratings as a gem on a pill, couple ratings as five hearts filled by halves."""
    pill = ('<rect x="2" y="2" width="116" height="36" rx="18" fill="#fff8ef" fill-opacity="0.92" '
            'stroke="#d9a0b4" stroke-width="2.5"/>')
    for name, colour in GEMS.items():
        gem = (f'<path d="M44 12 L76 12 L86 20 L60 34 L34 20 Z" fill="{colour}" stroke="#6d5a66" '
               'stroke-width="1.8"/><path d="M34 20 L86 20 M52 12 L48 20 L60 34 L72 20 L68 12" '
               'fill="none" stroke="#6d5a66" stroke-width="1" stroke-opacity="0.6"/>'
               '<path d="M47 14 L54 14 L50 19 Z" fill="#ffffff" fill-opacity="0.7"/>')
        write("Rating", f"rating_garden_{name}", 120, 40, pill + gem, 1.2, 0.4)
    for level in range(11):
        hearts = ""
        for i in range(5):
            x = 20 + i * 20
            shape = (f'M{x} 29 C{x - 10} 21 {x - 9} 13 {x - 4} 12 C{x - 1} 11 {x} 14 {x} 15 '
                     f'C{x} 14 {x + 1} 11 {x + 4} 12 C{x + 9} 13 {x + 10} 21 {x} 29 Z')
            hearts += f'<path d="{shape}" fill="#f2d6de" stroke="#c2305c" stroke-width="1.2"/>'
            filled = min(2, max(0, level - 2 * i))
            if filled == 2:
                hearts += f'<path d="{shape}" fill="#ff5c8a"/>'
            elif filled == 1:
                hearts += (f'<path d="M{x} 29 C{x - 10} 21 {x - 9} 13 {x - 4} 12 C{x - 1} 11 {x} 14 '
                           f'{x} 15 Z" fill="#ff5c8a"/>')
        write("Rating", f"rating_couple_{level}", 120, 40, pill + hearts, 1.2, 0.4)


def backgrounds():
    # The garden view's size in world units at 54 pixels a unit: a bed of
    # soil where the couple grid lies, grass and sky around it.
    w, h, ppu = 1280, 720, 54
    bed_x, bed_y, bed_w, bed_h = 640 - 8.02 * ppu, 360 - 5.18 * ppu, 15.36 * ppu, 10.24 * ppu
    lines = "".join(f'<path d="M{bed_x + i * 0.64 * ppu:.1f} {bed_y:.1f} l0 {bed_h:.1f}" '
                    f'stroke="#7b5534" stroke-opacity="0.35"/>' for i in range(1, 24))
    lines += "".join(f'<path d="M{bed_x:.1f} {bed_y + j * 0.64 * ppu:.1f} l{bed_w:.1f} 0" '
                     f'stroke="#7b5534" stroke-opacity="0.35"/>' for j in range(1, 16))
    write("Backgrounds", "ci_bg_plain", w, h,
          f'<rect width="{w}" height="{h}" fill="url(#g)"/>'
          f'<path d="M0 70 Q640 20 1280 70 L1280 0 L0 0 Z" fill="#bfe6ff"/>'
          f'<rect x="{bed_x - 8:.1f}" y="{bed_y - 8:.1f}" width="{bed_w + 16:.1f}" '
          f'height="{bed_h + 16:.1f}" rx="18" fill="#6f9a4a"/>'
          f'<rect x="{bed_x:.1f}" y="{bed_y:.1f}" width="{bed_w:.1f}" height="{bed_h:.1f}" '
          f'rx="8" fill="#a47650"/>' + lines, w / ppu, h / ppu, grad("g", "#a5d98a", "#6fb457"))


    # The secret garden: a hedged herb bed where the secret grid lies, seen
    # from its camera at x 10.3 (tiles from x 8.2, rows from y 2.9, 10 by 8).
    sx, sy, sw, sh = 640 - 2.42 * ppu, 360 - 2.68 * ppu, 6.4 * ppu, 5.12 * ppu
    lines = "".join(f'<path d="M{sx + i * 0.64 * ppu:.1f} {sy:.1f} l0 {sh:.1f}" '
                    f'stroke="#4e3a2a" stroke-opacity="0.4"/>' for i in range(1, 10))
    lines += "".join(f'<path d="M{sx:.1f} {sy + j * 0.64 * ppu:.1f} l{sw:.1f} 0" '
                     f'stroke="#4e3a2a" stroke-opacity="0.4"/>' for j in range(1, 8))
    stones = "".join(f'<circle cx="{sx - 40 + (i % 2) * (sw + 80):.1f}" '
                     f'cy="{sy + 20 + (i // 2) * 60:.1f}" r="9" fill="#b7b0a2" '
                     f'stroke="#8c8577" stroke-width="2"/>' for i in range(10))
    write("Backgrounds", "sg_bg_secret", w, h,
          f'<rect width="{w}" height="{h}" fill="url(#s)"/>'
          f'<path d="M0 70 Q640 30 1280 70 L1280 0 L0 0 Z" fill="#c9d8f0"/>'
          f'<rect x="{sx - 22:.1f}" y="{sy - 22:.1f}" width="{sw + 44:.1f}" '
          f'height="{sh + 44:.1f}" rx="26" fill="#2f6b3a"/>'
          f'<rect x="{sx - 10:.1f}" y="{sy - 10:.1f}" width="{sw + 20:.1f}" '
          f'height="{sh + 20:.1f}" rx="14" fill="#3f8a4a"/>'
          f'<rect x="{sx:.1f}" y="{sy:.1f}" width="{sw:.1f}" height="{sh:.1f}" '
          f'rx="8" fill="#6b4a32"/>' + lines + stones, w / ppu, h / ppu,
          grad("s", "#7fbf86", "#3f8a55"))


# ---------------------------------------------------------------- sounds
def sounds():
    folder = os.path.join(ROOT, "Sounds")
    os.makedirs(folder, exist_ok=True)
    tones = {
        "Click": [(880, 0.05)], "Water": [(520, 0.08), (660, 0.08), (780, 0.1)],
        "Dust": [(300, 0.12)], "Fertilizer": [(392, 0.1), (523, 0.12)],
        "FlowerChange": [(523, 0.08), (659, 0.08), (784, 0.08), (1046, 0.14)],
        "GardenError": [(220, 0.18), (180, 0.2)], "Harvest": [(659, 0.1), (880, 0.16)],
        "Plant": [(440, 0.1), (554, 0.12)], "Nutrient": [(587, 0.08), (740, 0.12)],
        "BugHammering": [(140, 0.06), (110, 0.08)], "RemoveAccessories": [(494, 0.1), (330, 0.12)],
    }
    rate = 22050
    for name, notes in tones.items():
        frames = bytearray()
        for freq, length in notes:
            n = int(rate * length)
            for i in range(n):
                envelope = min(1.0, i / 200) * (1 - i / n)
                frames += struct.pack("<h", int(9000 * envelope * math.sin(2 * math.pi * freq * i / rate)))
        with wave.open(os.path.join(folder, name + ".wav"), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(bytes(frames))


# ---------------------------------------------------------------- mixing
def cauldron_svg(bubble_phase, pressed=False):
    """The secret garden's cauldron on three stubby legs, a green brew
    bubbling at its rim; `bubble_phase` 0-2 lifts the bubbles."""
    squash = 4 if pressed else 0
    body = "#3e3550" if not pressed else "#2e2740"
    rim = "#5d5278" if not pressed else "#4a4062"
    brew_top = 38 + squash
    bubbles = ""
    for i, (x, r) in enumerate([(36, 5), (52, 4), (64, 6), (46, 3)]):
        lift = ((bubble_phase + i) % 3) * 7
        bubbles += (f'<circle cx="{x}" cy="{brew_top - 4 - lift}" r="{r}" fill="#9be37a" '
                    f'fill-opacity="{0.9 - lift * 0.03:.2f}" stroke="#5fae45" stroke-width="1.5"/>')
    return (f'<path d="M24 84 L18 94 M48 88 L48 96 M72 84 L78 94" stroke="#2a2438" '
            f'stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M12 {44 + squash} Q10 {90 + squash // 2} 48 {90 + squash // 2} '
            f'Q86 {90 + squash // 2} 84 {44 + squash} Z" fill="{body}"/>'
            f'<ellipse cx="36" cy="{62 + squash}" rx="10" ry="16" fill="#ffffff" fill-opacity="0.12"/>'
            f'<ellipse cx="48" cy="{brew_top + 4}" rx="36" ry="9" fill="#7fd05f"/>'
            f'<ellipse cx="48" cy="{brew_top + 4}" rx="38" ry="10" fill="none" stroke="{rim}" '
            f'stroke-width="7"/>{bubbles}')


def mixing():
    for phase in range(3):
        write("Mix", f"cauldron_{phase}", 96, 100, cauldron_svg(phase), 1.7, 1.77)
    write("Mix", "cauldron_pressed", 96, 100, cauldron_svg(0, True), 1.7, 1.77)
    write("Mix", "tab_on", 180, 48,
          '<rect x="2" y="2" width="176" height="44" rx="14" fill="url(#g)" stroke="#5b3f86" '
          'stroke-width="3"/>', 180, 48, grad("g", "#a98be0", "#7452b8"))
    write("Mix", "tab_off", 180, 48,
          '<rect x="2" y="2" width="176" height="44" rx="14" fill="#efe6fb" stroke="#c2b0e0" '
          'stroke-width="3"/>', 180, 48)
    for name, fill, edge in [("row", "#fffafc", "#d7c4ee"), ("row_selected", "#efe2ff", "#8a62d0"),
                             ("row_disabled", "#eeeeee", "#bdbdbd")]:
        write("Mix", name, 104, 116,
              f'<rect x="3" y="3" width="98" height="110" rx="16" fill="{fill}" stroke="{edge}" '
              f'stroke-width="{5 if name == "row_selected" else 3}"/>', 104, 116)
    write("Mix", "pick", 80, 24,
          '<rect x="1" y="1" width="78" height="22" rx="11" fill="#b9a2ff" stroke="#7452b8" '
          'stroke-width="2"/>', 80, 24)
    write("Mix", "picked", 80, 24,
          '<rect x="1" y="1" width="78" height="22" rx="11" fill="#7fd05f" stroke="#4f9a45" '
          'stroke-width="2"/>', 80, 24)
    write("Mix", "slot", 110, 110,
          '<rect x="4" y="4" width="102" height="102" rx="22" fill="#f6f0ff" stroke="#b9a2ff" '
          'stroke-width="4" stroke-dasharray="10 6"/>', 110, 110)
    write("Mix", "times", 20, 24,
          '<path d="M5 7 L15 17 M15 7 L5 17" stroke="#5b3f86" stroke-width="3.5" '
          'stroke-linecap="round"/>', 16, 24)
    write("Mix", "short", 20, 24,
          '<path d="M4 12 L16 12" stroke="#d6473c" stroke-width="4" stroke-linecap="round"/>',
          16, 24)
    write("Mix", "can_mix", 64, 64,
          '<circle cx="32" cy="32" r="28" fill="#7fd05f" fill-opacity="0.3"/>'
          '<circle cx="32" cy="32" r="20" fill="#7fd05f" stroke="#4f9a45" stroke-width="3"/>'
          '<path d="M22 33 L29 40 L43 24" fill="none" stroke="#ffffff" stroke-width="5" '
          'stroke-linecap="round" stroke-linejoin="round"/>', 64, 64)
    for frame in range(4):
        swirl = ""
        for k in range(6):
            a = (k * 60 + frame * 25) * math.pi / 180
            r = 40 + frame * 14
            swirl += (f'<circle cx="{120 + r * math.cos(a):.1f}" cy="{110 + r * math.sin(a) * 0.6:.1f}" '
                      f'r="{12 - frame * 2}" fill="{["#9be37a", "#c59bff", "#ffd166"][k % 3]}" '
                      f'fill-opacity="{0.95 - frame * 0.18:.2f}"/>')
        write("Mix", f"mix_burst_{frame}", 240, 240,
              f'<g transform="translate(72 118)">{cauldron_svg(frame % 3)}</g>{swirl}', 240, 240)


if __name__ == "__main__":
    ui()
    badges()
    goods()
    background_goods()
    tiles()
    plants()
    objects()
    numbers()
    rewards()
    bug_hit()
    ratings()
    backgrounds()
    sounds()
    mixing()
