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


CONDITIONS = {
    # leaf colour, stem colour, petal colour factor, droop
    "healthy": ("#4caf50", "#3b8b3f", 1.0, 0),
    "thirsty": ("#b5c24a", "#8d9a3a", 0.8, 7),
    "dirty": ("#5f8f4f", "#4d7340", 0.75, 0),
    "dead": ("#8a6b4a", "#6d523a", 0.0, 12),
}


def plant_body(stage, condition):
    leaf, stem, bloom, droop = CONDITIONS[condition]
    w, h = 64, 96
    base = 88
    height = [6, 22, 38, 52, 62][stage - 1]
    top = base - height
    parts = [f'<ellipse cx="32" cy="{base + 2}" rx="20" ry="5" fill="#6e4a2c" fill-opacity="0.55"/>']
    if stage == 1:
        parts.append(f'<ellipse cx="32" cy="{base - 1}" rx="9" ry="5" fill="#8a5a33"/>')
        parts.append(f'<path d="M32 {base - 3} q-1 -6 -5 -8 q5 0 5 6" fill="{leaf}"/>')
    else:
        parts.append(f'<path d="M32 {base} Q{32 + droop / 2} {(base + top) / 2} {32 + droop} {top}" '
                     f'fill="none" stroke="{stem}" stroke-width="{2 + stage * 0.6:.1f}" '
                     f'stroke-linecap="round"/>')
        leaves = min(stage, 4)
        for i in range(leaves):
            y = base - 8 - i * (height - 12) / max(1, leaves)
            side = -1 if i % 2 == 0 else 1
            size = 7 + stage * 1.6
            tip_y = y - 6 + droop
            parts.append(f'<path d="M32 {y:.1f} Q{32 + side * size:.1f} {y - size:.1f} '
                         f'{32 + side * size * 1.6:.1f} {tip_y:.1f} Q{32 + side * size * 0.6:.1f} '
                         f'{y + 2:.1f} 32 {y:.1f} Z" fill="{leaf}"/>')
    cx, cy = 32 + droop, top
    if stage == 4 and bloom > 0:
        parts.append(f'<ellipse cx="{cx}" cy="{cy - 2}" rx="7" ry="10" fill="#ff7aa2" '
                     f'fill-opacity="{bloom:.2f}"/>')
        parts.append(f'<path d="M{cx - 7} {cy + 2} Q{cx} {cy - 4} {cx + 7} {cy + 2} Z" '
                     f'fill="{leaf}"/>')
    if stage == 5:
        petal = "#ff6f9c" if bloom > 0 else "#9c7b5b"
        r = 13 if bloom > 0 else 10
        for k in range(6):
            a = k * math.pi / 3
            parts.append(f'<ellipse cx="{cx + r * 0.8 * math.cos(a):.1f}" '
                         f'cy="{cy + r * 0.8 * math.sin(a) + droop * 0.3:.1f}" rx="{r * 0.62:.1f}" '
                         f'ry="{r * 0.62:.1f}" fill="{petal}" '
                         f'fill-opacity="{max(bloom, 0.9):.2f}"/>')
        parts.append(f'<circle cx="{cx}" cy="{cy + droop * 0.3:.1f}" r="{r * 0.5:.1f}" '
                     f'fill="{"#ffd23f" if bloom > 0 else "#6d523a"}"/>')
    if condition == "dirty":
        for x, y, r in [(18, 70, 5), (46, 62, 4), (26, 50, 4), (40, 80, 5), (34, 36, 3)]:
            if y > top - 10:
                parts.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#7a5a3a" fill-opacity="0.7"/>')
        parts.append('<path d="M6 30 q6 -6 12 0 q6 -6 12 0" fill="none" stroke="#8d7b68" '
                     'stroke-width="2.5" stroke-opacity="0.8"/>')
    if condition == "thirsty":
        parts.append('<path d="M54 10 q-6 9 0 13 q6 -4 0 -13 Z" fill="#49a3ff"/>')
    if condition == "dead":
        parts.append('<path d="M8 12 L18 22 M18 12 L8 22" stroke="#5a4634" stroke-width="3" '
                     'stroke-linecap="round"/>')
    return w, h, "".join(parts)


def plants():
    for stage in range(1, 6):
        for condition in CONDITIONS:
            w, h, body = plant_body(stage, condition)
            write("Field", f"plant_{stage}_{condition}", w, h, body, 0.64, 0.96)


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
    # accessories
    write("Field", "acc_bench", 128, 64,
          '<rect x="10" y="14" width="108" height="10" rx="3" fill="#b5773f" stroke="#7a4e27" stroke-width="2"/>'
          '<rect x="10" y="28" width="108" height="10" rx="3" fill="#b5773f" stroke="#7a4e27" stroke-width="2"/>'
          '<rect x="6" y="40" width="116" height="8" rx="2" fill="#9a6433"/>'
          '<rect x="16" y="46" width="6" height="16" fill="#4a4a4a"/>'
          '<rect x="106" y="46" width="6" height="16" fill="#4a4a4a"/>', 1.28, 0.64)
    write("Field", "acc_lamp", 64, 128,
          '<rect x="29" y="30" width="6" height="92" fill="#3b4a5a"/>'
          '<rect x="20" y="118" width="24" height="8" rx="2" fill="#3b4a5a"/>'
          '<path d="M18 30 L46 30 L40 8 L24 8 Z" fill="#fff1a8" stroke="#3b4a5a" stroke-width="3"/>'
          '<circle cx="32" cy="20" r="16" fill="#fff1a8" fill-opacity="0.35"/>', 0.64, 1.28)
    write("Field", "acc_fountain", 128, 128,
          '<ellipse cx="64" cy="100" rx="56" ry="20" fill="#a9b6c2" stroke="#6d7a86" stroke-width="3"/>'
          '<ellipse cx="64" cy="96" rx="46" ry="13" fill="#7cc4ff"/>'
          '<rect x="56" y="44" width="16" height="52" fill="#a9b6c2" stroke="#6d7a86" stroke-width="2"/>'
          '<ellipse cx="64" cy="46" rx="26" ry="8" fill="#a9b6c2" stroke="#6d7a86" stroke-width="2"/>'
          '<path d="M64 40 Q50 14 40 40 M64 40 Q78 14 88 40 M64 40 L64 16" fill="none" '
          'stroke="#7cc4ff" stroke-width="4" stroke-linecap="round"/>', 1.28, 1.28)
    write("Field", "acc_fence", 128, 64,
          '<rect x="4" y="24" width="120" height="8" fill="#f2ead8" stroke="#b8aa88" stroke-width="1.5"/>'
          '<rect x="4" y="42" width="120" height="8" fill="#f2ead8" stroke="#b8aa88" stroke-width="1.5"/>'
          + "".join(f'<path d="M{x} 60 L{x} 14 L{x + 6} 6 L{x + 12} 14 L{x + 12} 60 Z" fill="#fffaf0" '
                    f'stroke="#b8aa88" stroke-width="1.5"/>' for x in range(8, 120, 24)), 1.28, 0.64)
    write("Field", "acc_mailbox", 64, 96,
          '<rect x="29" y="44" width="6" height="48" fill="#7a4e27"/>'
          '<path d="M10 46 L10 26 Q10 12 32 12 Q54 12 54 26 L54 46 Z" fill="#e0475f" stroke="#9c2536" '
          'stroke-width="2.5"/><rect x="50" y="16" width="4" height="18" fill="#ffd23f"/>'
          '<path d="M16 30 L48 30" stroke="#9c2536" stroke-width="2"/>', 0.64, 0.96)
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
    # counters and panels
    icons = {
        "water": '<path d="M22 8 q-10 14 0 22 q10 -8 0 -22 Z" fill="#49a3ff"/>',
        "fertilizer": '<path d="M12 10 L32 10 L34 32 L10 32 Z" fill="#c49a6c" stroke="#8a6640" '
                      'stroke-width="1.5"/>',
        "nutrient": '<circle cx="22" cy="20" r="11" fill="#7be07b" stroke="#3b8b3f" stroke-width="2"/>'
                    '<path d="M22 13 L22 27 M15 20 L29 20" stroke="#ffffff" stroke-width="3"/>',
        "hearts": '<path d="M22 32 C8 22 7 14 12 10 C17 6 21 9 22 13 C23 9 27 6 32 10 C37 14 36 22 22 32 Z" '
                  'fill="#ff5c8a"/>',
        "dens": '<circle cx="22" cy="20" r="12" fill="#ffd23f" stroke="#c99400" stroke-width="2"/>',
    }
    for name, icon in icons.items():
        write("Field", f"counter_{name}", 160, 40,
              '<rect x="2" y="2" width="156" height="36" rx="18" fill="#fff8ef" fill-opacity="0.92" '
              'stroke="#d9a0b4" stroke-width="2.5"/>' + icon, 160, 40)
    write("Field", "panel_wood", 320, 120,
          '<rect x="3" y="3" width="314" height="114" rx="14" fill="#c08a55" stroke="#7a5430" '
          'stroke-width="5"/>' + "".join(f'<path d="M14 {y} L306 {y}" stroke="#a87443" '
                                         f'stroke-width="2"/>' for y in (32, 60, 88)), 320, 120)
    write("Field", "garden_background", 1280, 720,
          '<rect width="1280" height="720" fill="url(#g)"/>'
          '<path d="M0 120 Q640 60 1280 120 L1280 0 L0 0 Z" fill="#bfe6ff"/>', 1280, 720,
          grad("g", "#a5d98a", "#6fb457"))


# Seven-segment digits: segments a b c d e f g of a 24 x 36 cell.
SEGMENTS = {"a": (5, 2, 14, 5), "b": (17, 5, 5, 13), "c": (17, 18, 5, 13), "d": (5, 29, 14, 5),
            "e": (2, 18, 5, 13), "f": (2, 5, 5, 13), "g": (5, 15.5, 14, 5)}
DIGITS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"]


def numbers():
    for digit, lit in enumerate(DIGITS):
        body = "".join(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="2" fill="#fff8ef" '
                       f'stroke="#7a3d55" stroke-width="1.5"/>'
                       for name, (x, y, w, h) in SEGMENTS.items() if name in lit)
        write("Numbers", str(digit), 24, 36, body, 16, 24)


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


if __name__ == "__main__":
    ui()
    tiles()
    plants()
    objects()
    numbers()
    backgrounds()
    sounds()
