"""Platforms, items, enemies, effects and clouds."""

import math
import random

from svgkit import (Svg, anim, blob_path, dark, ink, light, mix, pts, rounded_poly_path,
                    smooth_closed, star_points)

PLAT_H = 54
SIZES = {"small": 192, "big": 312}

# Platforms stay light so the run-time multiply tint (white or grey) reads.
THEMES = {
    "meadow": dict(cap="#8ee06a", body="#fff3de", speck="#ecd7b6", edge="scallop"),
    # Mint icing: a pink cap would melt into the pink candy sky.
    "candy": dict(cap="#5fd6b4", body="#ffe6c9", speck="#f3c9a0", edge="drip"),
    "night": dict(cap="#b9dcff", body="#ebe8ff", speck="#cfc8f5", edge="wave"),
    # A cloud bank: a white, billowing top on a pale blue body.
    "sky": dict(cap="#ffffff", body="#d8efff", speck="#b7dcf7", edge="scallop"),
}
SPRINKLES = ["#ffffff", "#ffe066", "#7fd6ff", "#b58cff"]


# ---------------------------------------------------------------- platforms

def slab_top(x, w, r):
    if x < r:
        return r - math.sqrt(max(0.0, r * r - (r - x) ** 2))
    if x > w - r:
        return r - math.sqrt(max(0.0, r * r - (x - (w - r)) ** 2))
    return 0.0


def cap_bottom(x, w, edge):
    base = 22
    if edge == "scallop":
        return base + 4 * abs(math.sin(x / 13.0 * math.pi / 2))
    if edge == "drip":
        d = 2 * math.sin(x / 9.0)
        for c in (0.18, 0.43, 0.77):
            dx = (x - c * w) / 7.0
            d += 11 * math.exp(-dx * dx)
        return base + d
    return base + 3 * math.sin(x / 17.0)


def sampled(x0, x1, fn, step=4.0):
    n = max(2, int(abs(x1 - x0) / step))
    return [(x0 + (x1 - x0) * i / n, fn(x0 + (x1 - x0) * i / n)) for i in range(n + 1)]


def zig(xc, y0, y1, seed):
    """A jagged break line from y0 down to y1 around x = xc."""
    rnd = random.Random(seed)
    n = 5
    return [(xc + (rnd.uniform(-8, 8) if 0 < i < n else rnd.uniform(-4, 4)), y0 + (y1 - y0) * i / n)
            for i in range(n + 1)]


def draw_slab(s, theme, w, x0, x1, cut_left=None, cut_right=None, ox=0, oy=6):
    """Draws the slab between x0 and x1; a cut edge is a zig line instead of the rounded end."""
    t = THEMES[theme]
    h = PLAT_H - 10
    r = h / 2
    top = lambda x: slab_top(x, w, r)  # noqa: E731
    bot = lambda x: h - slab_top(x, w, r)  # noqa: E731

    def outline(upper, lower):
        a = x0 if cut_left is None else cut_left[0][0]
        b = x1 if cut_right is None else cut_right[0][0]
        p = sampled(a, b, upper)
        if cut_right is not None:
            p += [(x, y) for x, y in cut_right if upper(b) < y < lower(b)]
        p += sampled(b, a, lower)
        if cut_left is not None:
            p += [(x, y) for x, y in reversed(cut_left) if upper(a) < y < lower(a)]
        return [(x + ox, y + oy) for x, y in p]

    body = t["body"]
    s.poly(outline(top, bot), fill=s.lin([(0, light(body, 0.4)), (0.6, body), (1, dark(body, 0.12))]),
           stroke=ink(body, 0.55), sw=4)
    # underside shade and a few specks give the slab some weight
    s.poly(outline(lambda x: max(top(x), h - 12), bot), fill=dark(body, 0.07), opacity=0.8)
    rnd = random.Random(w * 7 + len(theme))
    for i in range(int(w / 26)):
        x = rnd.uniform(18, w - 18)
        if x0 + 8 < x < x1 - 8 and (cut_right is None or x < cut_right[0][0] - 10) and (
                cut_left is None or x > cut_left[0][0] + 10):
            s.ellipse(x + ox, oy + rnd.uniform(30, 36), rnd.uniform(3, 5), rnd.uniform(2, 3), fill=t["speck"])
    cap = t["cap"]
    capb = lambda x: min(bot(x) - 2, max(top(x) + 3, cap_bottom(x, w, t["edge"])))  # noqa: E731
    s.poly(outline(top, capb), fill=s.lin([(0, light(cap, 0.35)), (1, cap)]), stroke=ink(cap, 0.5), sw=3)
    # soft highlight along the top
    s.poly(outline(lambda x: top(x) + 4, lambda x: min(top(x) + 8, capb(x) - 2)), fill="#ffffff", opacity=0.45)
    if theme == "candy":
        rnd = random.Random(w)
        for i in range(int(w / 22)):
            x = rnd.uniform(14, w - 14)
            if x0 + 6 < x < x1 - 6 and (cut_right is None or x < cut_right[0][0] - 8) and (
                    cut_left is None or x > cut_left[0][0] + 8):
                a = rnd.uniform(-60, 60)
                s.ellipse(x + ox, oy + rnd.uniform(11, 17), 5, 1.8, fill=SPRINKLES[i % 4], angle=a)
    if theme == "night":
        rnd = random.Random(w + 3)
        for i in range(int(w / 40)):
            x = rnd.uniform(20, w - 20)
            if x0 + 6 < x < x1 - 6 and (cut_right is None or x < cut_right[0][0] - 8) and (
                    cut_left is None or x > cut_left[0][0] + 8):
                s.poly(star_points(x + ox, oy + 14, 4.5, 1.6, 4), fill="#ffffff", opacity=0.9)
    if theme == "meadow":
        rnd = random.Random(w + 5)
        for i in range(int(w / 40)):
            x = rnd.uniform(16, w - 16)
            if x0 + 6 < x < x1 - 6 and (cut_right is None or x < cut_right[0][0] - 8) and (
                    cut_left is None or x > cut_left[0][0] + 8):
                s.circle(x + ox, oy + 13, 3, fill=["#ffffff", "#ffe066", "#ff9ccf"][i % 3], stroke=ink(cap, 0.45), sw=1.5)


def draw_cracks(s, theme, w, ox=4, oy=6):
    """Breakable: jagged fissures through the whole slab, so the kind reads without its grey."""
    t = THEMES[theme]
    crack = ink(t["body"], 0.85)
    h = PLAT_H - 10
    for i, c in enumerate((0.28, 0.55, 0.8) if w > 250 else (0.3, 0.72)):
        rnd = random.Random(w * 11 + i)
        side = rnd.choice((-1, 1))
        fissure = []
        for k in range(6):
            zag = 0.0 if k in (0, 5) else side * (-1) ** k * rnd.uniform(4, 7)
            fissure.append((c * w + zag + ox, 1.0 + (h - 2.0) * k / 5.0 + oy))
        s.line(fissure, stroke="#ffffff", sw=7, opacity=0.55)
        s.line(fissure, stroke=crack, sw=3.5)


def draw_arrows(s, theme, w, ox=4, oy=6):
    """Moving: bold chevrons pointing out to both sides, the way the platform travels."""
    t = THEMES[theme]
    fill = ink(t["cap"], 0.85)
    h = PLAT_H - 10
    cy = oy + h / 2
    half, depth, thick = 16.0, 13.0, 7.0
    for direction, c in ((-1, 0.25), (1, 0.75)):
        for k in range(2):
            tip = c * w + ox + direction * (k * 17 + depth)
            back = tip - direction * depth
            shape = [(back, cy - half), (tip, cy), (back, cy + half), (back - direction * thick, cy + half),
                     (tip - direction * thick, cy), (back - direction * thick, cy - half)]
            s.poly(shape, fill=fill, stroke="#ffffff", sw=3)


def build_platforms():
    for theme in THEMES:
        for size, w in SIZES.items():
            s = Svg("platforms/%s/%s" % (theme, size), w + 8, PLAT_H)
            draw_slab(s, theme, w, 0, w, ox=4)
            s.save()
            s = Svg("platforms/%s/%s_cracked" % (theme, size), w + 8, PLAT_H)
            draw_slab(s, theme, w, 0, w, ox=4)
            draw_cracks(s, theme, w)
            s.save()
            s = Svg("platforms/%s/%s_moving" % (theme, size), w + 8, PLAT_H)
            draw_slab(s, theme, w, 0, w, ox=4)
            draw_arrows(s, theme, w)
            s.save()
            # break pieces: each half on its own canvas, sized to the half
            cut = zig(w * 0.52, 0, PLAT_H - 10, w)
            half = int(max(x for x, _ in cut)) + 6
            s = Svg("platforms/%s/%s_broken_left" % (theme, size), half + 4, PLAT_H)
            draw_slab(s, theme, w, 0, w, cut_right=cut, ox=4)
            s.save()
            start = int(min(x for x, _ in cut)) - 6
            s = Svg("platforms/%s/%s_broken_right" % (theme, size), w - start + 4, PLAT_H)
            draw_slab(s, theme, w, 0, w, cut_left=cut, ox=-start)
            s.save()


# ---------------------------------------------------------------- items

GOLD = "#ffc928"


def coin(s, cx, cy, r, squeeze):
    """A gold coin seen turning: squeeze 1 is face-on, near 0 is edge-on."""
    s.group("translate(%s %s) scale(%s 1) translate(%s %s)" % (cx, cy, max(squeeze, 0.18), -cx, -cy))
    edge = dark(GOLD, 0.28)
    s.circle(cx + (3 if squeeze < 0.9 else 0), cy + 2, r, fill=edge, stroke=ink(GOLD, 0.6), sw=3.5)
    s.circle(cx, cy, r, fill=s.lin([(0, light(GOLD, 0.45)), (0.5, GOLD), (1, dark(GOLD, 0.12))]),
             stroke=ink(GOLD, 0.6), sw=3.5)
    s.circle(cx, cy, r * 0.7, fill=s.lin([(0, dark(GOLD, 0.1)), (1, light(GOLD, 0.35))]))
    if squeeze > 0.3:
        s.poly(star_points(cx, cy + 1, r * 0.45, r * 0.2), fill=light(GOLD, 0.55), stroke=dark(GOLD, 0.15), sw=2)
    s.ellipse(cx - r * 0.4, cy - r * 0.45, r * 0.28, r * 0.14, fill="#ffffff", opacity=0.75, angle=-35)
    s.end()


def build_coins():
    names = []
    # The narrowest frame stays a plump oval, never a gold stick like a sprinkle.
    for i, sq in enumerate((1.0, 0.66, 0.38, 0.66)):
        s = Svg("items/coin_%d" % i, 64, 64)
        coin(s, 32, 31, 26, sq)
        names.append(s.save())
    anim("items/coin", names, 8, True)


def gem(s, cx, cy, r, col, glint):
    top = [(cx - r, cy - r * 0.25), (cx - r * 0.55, cy - r * 0.8), (cx + r * 0.55, cy - r * 0.8), (cx + r, cy - r * 0.25)]
    outline = top + [(cx, cy + r)]
    s.poly(outline, fill=s.lin([(0, light(col, 0.3)), (1, dark(col, 0.1))]), stroke=ink(col, 0.6), sw=3.5)
    s.poly([top[0], top[1], top[2], top[3]], fill=light(col, 0.35))
    s.poly([(cx - r * 0.55, cy - r * 0.8), (cx, cy - r * 0.25), (cx + r * 0.55, cy - r * 0.8)], fill=light(col, 0.55))
    s.poly([(cx - r, cy - r * 0.25), (cx, cy - r * 0.25), (cx, cy + r)], fill=dark(col, 0.08), opacity=0.6)
    s.poly(outline, stroke=ink(col, 0.6), sw=3.5)
    if glint:
        s.poly(star_points(cx - r * 0.45, cy - r * 0.5, r * 0.4, r * 0.09, 4), fill="#ffffff")
    else:
        s.circle(cx - r * 0.45, cy - r * 0.5, r * 0.1, fill="#ffffff", opacity=0.8)


def build_bonus():
    names = []
    for i, g in enumerate((False, True)):
        s = Svg("items/gem_%d" % i, 72, 72)
        gem(s, 36, 38, 28, "#ff5fa8", g)
        names.append(s.save())
    anim("items/gem", names, 3, True)
    names = []
    for i, sc in enumerate((1.0, 0.9)):
        s = Svg("items/star_%d" % i, 72, 72)
        col = "#ffd84a"
        s.group("translate(36 37) scale(%s) translate(-36 -37)" % sc)
        s.path(rounded_poly_path(star_points(36, 38, 32, 15), 5), fill=s.vgrad(col, 0.35, 0.15), stroke=ink(col, 0.6), sw=3.5)
        s.path(rounded_poly_path(star_points(36, 38, 18, 9), 3), fill=light(col, 0.45))
        s.ellipse(28, 26, 5, 3, fill="#ffffff", opacity=0.8, angle=-30)
        s.end()
        names.append(s.save())
    anim("items/star", names, 3, True)


# Everything that kills wears the same rim: a light halo outside a near-black outline, so it
# stands off the palest platform and the darkest sky alike; decorations never wear it.
DANGER_INK = "#1a0f24"
DANGER_HALO = "#fff4e0"


def danger_rim(s, draw, halo=12, ink_w=7):
    """Draws the rim under a hazard: `draw(stroke, sw)` strokes its silhouette."""
    draw(DANGER_HALO, halo)
    draw(DANGER_INK, ink_w)


def build_trap():
    s = Svg("items/spikes", 116, 52)
    steel = "#4a4266"
    xs = [14 + i * 22 for i in range(5)]
    teeth = [[(x - 10, 40), (x, 8), (x + 10, 40)] for x in xs]
    def rim(stroke, sw):
        for t in teeth:
            s.poly(t, stroke=stroke, sw=sw)
        s.rect(6, 36, 104, 12, 6, stroke=stroke, sw=sw)
    danger_rim(s, rim, halo=9, ink_w=5)
    for t in teeth:
        s.poly(t, fill=s.lin([(0, light(steel, 0.35)), (1, dark(steel, 0.3))], 0, 0, 1, 0), stroke=DANGER_INK, sw=2.5)
        x = t[1][0]
        s.poly([(x - 4, 19), (x, 8), (x + 4, 19)], fill="#ff3b3b")
    s.rect(6, 36, 104, 12, 6, fill="#ffcc2e", stroke=DANGER_INK, sw=2.5)
    for k in range(7):
        x0 = 10 + k * 15
        s.poly([(x0, 47), (x0 + 7, 37), (x0 + 13, 37), (x0 + 6, 47)], fill=DANGER_INK)
    s.save()


def flower(name, petal, centre="#ffd23f"):
    s = Svg(name, 56, 84)
    stem = "#5cc15a"
    s.path("M28 82 C28 64 26 54 28 40", stroke=ink(stem, 0.5), sw=7)
    s.path("M28 82 C28 64 26 54 28 40", stroke=stem, sw=3.5)
    s.path("M28 66 C18 56 10 60 8 64 C14 70 22 70 28 66 Z", fill=s.vgrad(stem), stroke=ink(stem, 0.55), sw=2.5)
    s.path("M28 60 C38 50 46 54 48 58 C42 64 34 64 28 60 Z", fill=s.vgrad(stem), stroke=ink(stem, 0.55), sw=2.5)
    for i in range(5):
        a = math.radians(-90 + i * 72)
        s.ellipse(28 + 12 * math.cos(a), 26 + 12 * math.sin(a), 10, 8.5, fill=s.vgrad(petal, 0.35, 0.1),
                  stroke=ink(petal, 0.55), sw=2.5, angle=i * 72 + 90)
    s.circle(28, 26, 8, fill=s.vgrad(centre, 0.3), stroke=ink(centre, 0.55), sw=2.5)
    s.circle(25.5, 23.5, 2.5, fill="#ffffff", opacity=0.8)
    return s.save()


def build_decorations():
    flower("decorations/flower_pink", "#ff8cc6")
    flower("decorations/flower_blue", "#7fc8ff", "#fff2a8")
    # mushroom
    s = Svg("decorations/mushroom", 72, 72)
    stalk, capc = "#fff3e0", "#ff5d5d"
    s.path("M24 68 Q22 46 28 38 L44 38 Q50 46 48 68 Z", fill=s.vgrad(stalk, 0.3, 0.1), stroke=ink(stalk, 0.5), sw=3)
    s.path("M6 42 Q6 8 36 8 Q66 8 66 42 Q36 50 6 42 Z", fill=s.vgrad(capc, 0.3, 0.1), stroke=ink(capc, 0.6), sw=3.5)
    for x, y, r in ((24, 24, 6), (46, 20, 5), (54, 34, 4), (16, 36, 3.5), (36, 36, 4)):
        s.circle(x, y, r, fill="#fff6ee")
    s.ellipse(22, 15, 7, 3.5, fill="#ffffff", opacity=0.55, angle=-25)
    s.circle(31, 52, 2, fill="#3b2235")
    s.circle(41, 52, 2, fill="#3b2235")
    s.save()
    # bush
    s = Svg("decorations/bush", 120, 72)
    leaf = "#5fcf6a"
    d = "M8 66 Q0 44 18 38 Q18 16 42 18 Q52 2 72 12 Q96 8 100 30 Q120 34 112 66 Z"
    s.path(d, fill=s.vgrad(leaf, 0.3, 0.15), stroke=ink(leaf, 0.55), sw=3.5)
    for x, y in ((30, 34), (58, 24), (84, 30), (50, 46), (92, 50)):
        s.path("M%d %d q6 -7 12 0" % (x - 6, y), stroke=light(leaf, 0.45), sw=3)
    for x, y, c in ((26, 50, "#ff7aa8"), (74, 44, "#ffd23f"), (98, 40, "#ff7aa8")):
        s.circle(x, y, 4, fill=c, stroke=ink(c, 0.5), sw=1.5)
    s.save()
    # grass tuft
    s = Svg("decorations/grass", 64, 40)
    g = "#6ad46a"
    s.path("M6 38 Q10 20 8 8 Q18 20 22 30 Q24 10 32 2 Q36 18 38 30 Q44 12 56 10 Q50 24 58 38 Z",
           fill=s.vgrad(g, 0.35, 0.15), stroke=ink(g, 0.55), sw=3)
    s.save()
    # lollipop
    s = Svg("decorations/lollipop", 60, 100)
    s.rect(27, 48, 6, 50, 3, fill="#fff8f0", stroke=ink("#fff8f0", 0.45), sw=2.5)
    s.circle(30, 30, 25, fill=s.vgrad("#ff7ab8", 0.3), stroke=ink("#ff7ab8", 0.6), sw=3.5)
    sw_path = "M30 30 m-3 0 a3 3 0 1 1 6 0 a7 7 0 1 1 -14 0 a11 11 0 1 1 22 0 a15 15 0 1 1 -30 0"
    s.path(sw_path, stroke="#ffffff", sw=4, opacity=0.85)
    s.ellipse(20, 17, 6, 3, fill="#ffffff", opacity=0.6, angle=-35)
    s.path("M24 52 l6 6 l6 -6", stroke="#7fd6ff", sw=4)
    s.save()
    # crystal
    s = Svg("decorations/crystal", 72, 80)
    c = "#9fd4ff"
    for x, hgt, wd, col in ((22, 46, 10, "#c6a8ff"), (50, 40, 10, "#c6a8ff"), (36, 68, 13, c)):
        base = 76
        shape = [(x - wd, base), (x - wd, base - hgt * 0.7), (x, base - hgt), (x + wd, base - hgt * 0.7), (x + wd, base)]
        s.poly(shape, fill=s.lin([(0, light(col, 0.5)), (1, col)], 0, 0, 1, 1), stroke=ink(col, 0.6), sw=3)
        s.poly([(x - wd + 4, base - 4), (x - wd + 4, base - hgt * 0.68), (x, base - hgt + 6)], fill="#ffffff", opacity=0.45)
    s.save()


def rocket(s, cx, cy, scale, body="#ff5a5f"):
    """A rocket centred at cx, cy; scale 1 is 56 x 100 px including fins."""
    s.group("translate(%s %s) scale(%s) translate(-28 -50)" % (cx, cy, scale))
    fin = "#5ab8ff"
    s.path("M14 58 Q2 66 2 88 L16 80 Z", fill=s.vgrad(fin), stroke=ink(fin, 0.6), sw=3)
    s.path("M42 58 Q54 66 54 88 L40 80 Z", fill=s.vgrad(fin), stroke=ink(fin, 0.6), sw=3)
    s.path("M16 86 L40 86 L36 96 L20 96 Z", fill="#8f95b8", stroke=ink("#8f95b8", 0.6), sw=3)
    s.path("M28 2 Q52 22 44 86 L12 86 Q4 22 28 2 Z", fill=s.lin([(0, "#ffffff"), (0.5, "#f4f1ff"), (1, "#c9c4e6")], 0, 0, 1, 0),
           stroke=ink("#c9c4e6", 0.6), sw=3.5)
    s.path("M28 2 Q40 12 44 28 L12 28 Q16 12 28 2 Z", fill=s.vgrad(body), stroke=ink(body, 0.6), sw=3)
    s.path("M11 70 L45 70 L44 86 L12 86 Z", fill=s.vgrad(body), stroke=ink(body, 0.6), sw=3)
    s.circle(28, 46, 10, fill=s.lin([(0, "#bfeaff"), (1, "#5aa8e8")]), stroke=ink("#8f95b8", 0.55), sw=3.5)
    s.ellipse(25, 42, 4, 2.5, fill="#ffffff", opacity=0.85, angle=-30)
    s.path("M18 32 Q16 50 18 64", stroke="#ffffff", sw=3, opacity=0.7)
    s.path("M28 86 L28 96", stroke=ink("#8f95b8", 0.6), sw=2)
    s.end()


def flame(s, cx, top, length, width, phase):
    outer, mid, core = "#ff7a2f", "#ffc43d", "#fff6c8"
    for col, k in ((outer, 1.0), (mid, 0.68), (core, 0.38)):
        L = length * k * (1 + 0.12 * math.sin(phase * 2.1 + k * 3))
        wd = width * (0.6 + 0.4 * k)
        s.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            cx - wd / 2, top, cx - wd * 0.6, top + L * 0.6, cx + math.sin(phase) * wd * 0.15, top + L,
            cx + wd * 0.6, top + L * 0.6, cx + wd / 2, top), fill=col, opacity=0.95 if k < 1 else 0.9)


def build_rockets():
    s = Svg("items/rocket", 72, 116)
    rocket(s, 36, 58, 1.08)
    s.save()
    # Worn rocket: canvas centred on the character (same centre point), twin boosters
    # at its sides with flames reaching below its feet.
    names = []
    for i in range(3):
        s = Svg("items/rocket_worn_%d" % i, 144, 288)
        phase = i * 2.2
        for bx in (16, 128):
            flame(s, bx, 172, 62 + 12 * ((i + (bx > 70)) % 3), 22, phase + bx)
            rocket(s, bx, 150, 0.55)
        names.append(s.save())
    anim("items/rocket_worn", names, 14, True)


def spring(s, ext):
    """Spring on its base; ext 0 is squashed, 1 fully pushed out."""
    base_y = 96
    coil = "#b8c6e6"
    top_y = base_y - 26 - ext * 44
    s.rect(8, base_y - 12, 76, 14, 7, fill=s.vgrad("#6f7fd8"), stroke=ink("#6f7fd8", 0.6), sw=3.5)
    n = 4
    seg = (base_y - 12 - (top_y + 8)) / n
    for i in range(n):
        y = base_y - 12 - seg * (i + 0.5)
        s.ellipse(46, y, 24, max(3.0, seg * 0.42 + 2), stroke=ink(coil, 0.6), sw=8)
        s.ellipse(46, y, 24, max(3.0, seg * 0.42 + 2), stroke=s.lin([(0, "#ffffff"), (1, coil)], 0, 0, 1, 0), sw=4)
    col = "#ff5a5f"
    s.rect(12, top_y - 4, 68, 16, 8, fill=s.vgrad(col, 0.35), stroke=ink(col, 0.6), sw=3.5)
    s.ellipse(30, top_y + 0.5, 10, 2.5, fill="#ffffff", opacity=0.6)


def build_spring():
    s = Svg("items/spring_idle", 92, 100)
    spring(s, 0.0)
    idle = s.save()
    names = []
    for i, e in enumerate((1.0, 0.7, 0.85)):
        s = Svg("items/spring_push_%d" % i, 92, 100)
        spring(s, e)
        names.append(s.save())
    anim("items/spring_idle", [idle], 1, True)
    anim("items/spring_push", names, 14, False)


# ---------------------------------------------------------------- enemies

EYE = "#2a1a33"


def angry_eyes(s, cx, cy, dx, size=1.0):
    for side in (-1, 1):
        x = cx + side * dx
        s.ellipse(x, cy, 7 * size, 8.5 * size, fill="#ffffff", stroke=EYE, sw=2.5)
        s.circle(x + side * -1.5, cy + 1.5, 3.8 * size, fill=EYE)
        s.circle(x - 2, cy - 0.5, 1.3 * size, fill="#ffffff")
        # inner ends low: a grumpy frown rather than a worried one
        s.line([(x - side * 9 * size, cy - 8 * size), (x + side * 7 * size, cy - 14 * size)], EYE, 3.5)


def build_enemies():
    # walker: a jelly slime that wobbles along and can be stomped
    names = []
    col = "#b67cff"
    for i, (sx, sy, tilt) in enumerate(((1.0, 1.0, 0), (1.08, 0.9, -4), (0.94, 1.06, 4))):
        s = Svg("enemies/slime_walk_%d" % i, 116, 92)
        s.ellipse(58, 86, 40, 5, fill="#3b2547", opacity=0.15)
        s.group("translate(58 86) rotate(%s) scale(%s %s) translate(-58 -86)" % (tilt, sx * 0.92, sy * 0.92))
        body = "M12 84 Q6 40 38 24 Q58 14 78 24 Q110 40 104 84 Q58 90 12 84 Z"
        danger_rim(s, lambda stroke, sw: s.path(body, stroke=stroke, sw=sw))
        s.path(body, fill=s.vgrad(col, 0.35, 0.15), stroke=ink(col, 0.6), sw=4)
        s.path("M20 80 Q16 56 30 44", stroke="#ffffff", sw=5, opacity=0.4)
        s.ellipse(44, 30, 9, 5, fill="#ffffff", opacity=0.55, angle=-25)
        angry_eyes(s, 62, 52, 15)
        s.path("M52 70 Q62 64 72 70", stroke=EYE, sw=3.5)
        s.poly([(56, 68), (59, 74), (62, 67)], fill="#ffffff")
        s.end()
        names.append(s.save())
    anim("enemies/slime_walk", names, 6, True)

    # spiky: a round hedgehog-like ball that hurts when stomped
    names = []
    col, spike = "#ff8a4c", "#7a4d9c"
    for i, bob in enumerate((0, 3)):
        s = Svg("enemies/spiky_walk_%d" % i, 120, 104)
        s.ellipse(60, 98, 38, 5, fill="#3b2547", opacity=0.15)
        s.group("translate(60 98) scale(0.92) translate(-60 -98)")
        cy = 58 + bob
        ring = []
        for k in range(13):
            a = math.radians(180 + k * 15)
            for r in (34, 52):
                pass
            ring.append(a)
        spikes = []
        for k, a in enumerate(ring):
            r0, r1 = 36, 52 + (3 if k % 2 else 0)
            w = math.radians(9)
            spikes.append([(60 + r0 * math.cos(a - w), cy + r0 * math.sin(a - w)), (60 + r1 * math.cos(a), cy + r1 * math.sin(a)),
                           (60 + r0 * math.cos(a + w), cy + r0 * math.sin(a + w))])

        def rim(stroke, sw, cy=cy, spikes=spikes):
            for p in spikes:
                s.poly(p, stroke=stroke, sw=sw)
            s.circle(60, cy, 38, stroke=stroke, sw=sw)
        danger_rim(s, rim)
        for p in spikes:
            s.poly(p, fill=s.lin([(0, light(spike, 0.35)), (1, spike)]), stroke=ink(spike, 0.55), sw=3)
        for fx in (42, 78):
            s.ellipse(fx + (bob - 1.5) * (1 if fx < 60 else -1), 94, 11, 6, fill=s.vgrad("#ffb07a"), stroke=ink("#ffb07a", 0.6), sw=3)
        s.circle(60, cy, 38, fill=s.vgrad(col, 0.3, 0.15), stroke=ink(col, 0.6), sw=4)
        s.ellipse(60, cy + 14, 22, 16, fill="#ffe0c4")
        angry_eyes(s, 60, cy - 4, 14)
        s.path("M52 %s Q60 %s 68 %s" % (cy + 16, cy + 10, cy + 16), stroke=EYE, sw=3.5)
        s.ellipse(44, cy - 22, 8, 4.5, fill="#ffffff", opacity=0.5, angle=-30)
        s.end()
        names.append(s.save())
    anim("enemies/spiky_walk", names, 5, True)

    # bee: a round flyer, stompable, wings flapping
    names = []
    col = "#ffd23f"
    for i, up in enumerate((True, False)):
        s = Svg("enemies/bee_fly_%d" % i, 116, 96)
        s.group("translate(58 60) scale(0.92) translate(-58 -60)")
        wing = "#dff4ff"
        for side in (-1, 1):
            ang = side * (30 if up else 70)
            s.ellipse(58 + side * 18, 26 if up else 34, 13, 22, fill=wing, stroke=ink("#9fc6e6", 0.5), sw=3, angle=ang, opacity=0.92)
        danger_rim(s, lambda stroke, sw: (s.path("M92 62 L108 66 L92 72 Z", stroke=stroke, sw=sw),
                                           s.ellipse(58, 62, 38, 30, stroke=stroke, sw=sw)))
        s.path("M92 62 L108 66 L92 72 Z", fill="#4a3358")
        s.ellipse(58, 62, 38, 30, fill=s.vgrad(col, 0.35, 0.1), stroke=ink(col, 0.6), sw=4)
        for x in (66, 82):
            s.path("M%d 35 Q%d 62 %d 89" % (x, x + 6, x), stroke="#4a3358", sw=8)
        s.ellipse(58, 62, 38, 30, stroke=ink(col, 0.6), sw=4)
        angry_eyes(s, 40, 58, 11, 0.9)
        s.path("M32 76 Q40 72 48 76", stroke=EYE, sw=3)
        for side in (-1, 1):
            s.path("M%d 34 Q%d 20 %d 16" % (40 + side * 6, 40 + side * 9, 40 + side * 14), stroke="#4a3358", sw=3)
            s.circle(40 + side * 14, 16, 3.5, fill="#4a3358")
        s.ellipse(44, 42, 8, 4, fill="#ffffff", opacity=0.6, angle=-20)
        s.end()
        names.append(s.save())
    anim("enemies/bee_fly", names, 10, True)

    # crate: a breakable obstacle, plain and cracked
    wood = "#e9a25a"
    for name, cracked in (("enemies/crate", False), ("enemies/crate_cracked", True)):
        s = Svg(name, 104, 104)
        danger_rim(s, lambda stroke, sw: s.rect(8, 8, 88, 88, 12, stroke=stroke, sw=sw))
        s.rect(8, 8, 88, 88, 12, fill=s.vgrad(wood, 0.3, 0.15), stroke=ink(wood, 0.6), sw=4)
        s.rect(18, 18, 68, 68, 6, fill=dark(wood, 0.12), stroke=ink(wood, 0.45), sw=2.5)
        s.path("M22 80 L80 22", stroke=ink(wood, 0.55), sw=14)
        s.path("M22 80 L80 22", stroke=light(wood, 0.15), sw=8)
        for x, y in ((16, 16), (88, 16), (16, 88), (88, 88)):
            s.circle(x, y, 3.5, fill="#8f95b8", stroke=ink("#8f95b8", 0.5), sw=1.5)
        s.path("M14 12 L90 12", stroke="#ffffff", sw=3, opacity=0.5)
        if cracked:
            s.line([(52, 6), (46, 30), (58, 44), (50, 62)], ink(wood, 0.7), 3.5)
            s.line([(98, 60), (80, 66), (74, 84)], ink(wood, 0.7), 3.5)
        s.save()
    # rock: a grumpy boulder that cannot be stomped; its cracks glow with a slow pulse, so it
    # never passes for one of the night sky's drifting stones
    stone = "#6d6a86"
    outline = smooth_closed([(14, 82), (8, 52), (26, 24), (58, 12), (90, 22), (108, 52), (102, 82)])
    names = []
    for i, (glow, lift) in enumerate((("#ff7a2e", 0), ("#ffc04a", -2))):
        s = Svg("enemies/rock_glow_%d" % i, 116, 88)
        s.group("translate(0 %s)" % lift)
        danger_rim(s, lambda stroke, sw: s.path(outline, stroke=stroke, sw=sw))
        s.path(outline, fill=s.vgrad(stone, 0.3, 0.2), stroke=DANGER_INK, sw=4)
        for crack in ([(30, 30), (38, 42), (32, 54)], [(86, 34), (78, 46), (88, 60), (82, 72)]):
            s.line(crack, glow, 5)
            s.line(crack, "#fff1c4", 1.8)
        s.path("M34 30 Q46 20 62 20", stroke="#ffffff", sw=4, opacity=0.35)
        angry_eyes(s, 58, 50, 15)
        s.path("M48 70 Q58 64 68 70", stroke=EYE, sw=3.5)
        s.end()
        names.append(s.save())
    anim("enemies/rock_glow", names, 3, True)


# ---------------------------------------------------------------- effects

def build_effects():
    # break: stone chips and dust flying apart
    names = []
    for i in range(3):
        s = Svg("effects/break_%d" % i, 180, 160)
        t = (i + 1) / 3.0
        rnd = random.Random(11)
        for k in range(5):
            a = math.radians(200 + k * 35)
            d = 20 + 50 * t
            s.circle(90 + d * math.cos(a) * 1.2, 90 + d * math.sin(a) * 0.8, 22 * (1 - t * 0.4),
                     fill="#ffffff", stroke="#e4dcf5", sw=3, opacity=0.8 * (1 - t * 0.6))
        for k in range(6):
            a = math.radians(rnd.uniform(0, 360))
            d = 18 + 60 * t
            x, y = 90 + d * math.cos(a), 80 + d * math.sin(a) + 30 * t * t
            r = rnd.uniform(12, 17) * (1 - t * 0.25)
            chip = [(x + r * math.cos(math.radians(j * 120 + k * 40 + i * 50)),
                     y + r * math.sin(math.radians(j * 120 + k * 40 + i * 50))) for j in range(3)]
            col = "#e9d8bf" if k % 2 else "#cfc8f5"
            s.path(rounded_poly_path(chip, 3), fill=col, stroke=ink(col, 0.55), sw=2.5)
        names.append(s.save())
    anim("effects/break", names, 12, False)

    # collect sparkle: twinkling four-point stars
    names = []
    for i in range(4):
        s = Svg("effects/sparkle_%d" % i, 128, 128)
        t = i / 3.0
        for k, (dx, dy, base) in enumerate(((0, 0, 30), (-34, -26, 14), (32, -30, 12), (30, 30, 16), (-28, 34, 10))):
            size = base * (math.sin(math.pi * min(1.0, t + k * 0.12)) + 0.3)
            if size < 2:
                continue
            col = "#fff3a8" if k % 2 == 0 else "#ffffff"
            s.poly(star_points(64 + dx * (0.7 + t * 0.5), 64 + dy * (0.7 + t * 0.5), size, size * 0.22, 4),
                   fill=col, stroke="#ffb92e", sw=2, opacity=1 - t * 0.35)
        names.append(s.save())
    anim("effects/sparkle", names, 14, False)

    # defeat puff: a ring of soft clouds swelling and fading
    names = []
    for i in range(4):
        s = Svg("effects/puff_%d" % i, 180, 180)
        t = (i + 1) / 4.0
        op = 1 - t * 0.7
        for k in range(7):
            a = math.radians(k * 360 / 7 + i * 8)
            d = 18 + 50 * t
            r = 24 * (1 - t * 0.45)
            s.circle(90 + d * math.cos(a), 90 + d * math.sin(a), r, fill="#ffffff", stroke="#d7cff0", sw=3, opacity=op)
        if i < 2:
            s.circle(90, 90, 30 * (1 - t), fill="#ffffff", opacity=op)
        for k in range(3):
            a = math.radians(30 + k * 120 + i * 20)
            s.poly(star_points(90 + (30 + 40 * t) * math.cos(a), 90 + (30 + 40 * t) * math.sin(a), 9, 3.5),
                   fill="#ffd84a", stroke="#ff9a2e", sw=1.5, opacity=op)
        names.append(s.save())
    anim("effects/puff", names, 12, False)

    # pickup burst: a ring and rays popping outward
    names = []
    for i in range(4):
        s = Svg("effects/burst_%d" % i, 200, 200)
        t = (i + 1) / 4.0
        op = 1 - t * 0.75
        s.circle(100, 100, 24 + 60 * t, stroke="#fff3a8", sw=14 * (1 - t) + 2, opacity=op)
        for k in range(8):
            a = math.radians(k * 45 + 22.5)
            r0, r1 = 20 + 56 * t, 36 + 60 * t
            s.line([(100 + r0 * math.cos(a), 100 + r0 * math.sin(a)), (100 + r1 * math.cos(a), 100 + r1 * math.sin(a))],
                   "#ffffff" if k % 2 else "#ffd84a", 8 * (1 - t) + 2, op)
        if i == 0:
            s.circle(100, 100, 26, fill="#ffffff", opacity=0.8)
        names.append(s.save())
    anim("effects/burst", names, 14, False)


def build_clouds():
    shapes = [
        (320, 150, [(40, 110, 38), (92, 80, 52), (160, 66, 60), (226, 84, 50), (276, 110, 36)]),
        (260, 124, [(40, 90, 34), (100, 60, 46), (164, 62, 44), (218, 90, 32)]),
        (420, 170, [(44, 128, 40), (104, 96, 54), (176, 74, 64), (250, 82, 58), (318, 104, 48), (374, 128, 36)]),
    ]
    for i, (w, h, puffs) in enumerate(shapes):
        s = Svg("effects/cloud_%d" % i, w, h)
        shade = "#dfe6ff"
        for x, y, r in puffs:
            s.circle(x, y, r + 3.5, fill=ink(shade, 0.25))
        s.rect(puffs[0][0], puffs[0][1] - 6, puffs[-1][0] - puffs[0][0], h - puffs[0][1] - 6 + 6, 0, fill=ink(shade, 0.25))
        for x, y, r in puffs:
            s.circle(x, y, r, fill=s.lin([(0, "#ffffff"), (0.6, "#ffffff"), (1, shade)], user=True, x1=0, y1=0, x2=0, y2=h))
        s.rect(puffs[0][0], puffs[0][1] - 8, puffs[-1][0] - puffs[0][0], h - puffs[0][1] - 4, 0,
               fill=s.lin([(0, "#ffffff"), (0.6, "#ffffff"), (1, shade)], user=True, x1=0, y1=0, x2=0, y2=h))
        for x, y, r in puffs[1:-1]:
            s.ellipse(x - r * 0.3, y - r * 0.45, r * 0.35, r * 0.18, fill="#ffffff", opacity=0.9, angle=-20)
        s.save()


def build():
    build_platforms()
    build_coins()
    build_bonus()
    build_trap()
    build_decorations()
    build_rockets()
    build_spring()
    build_enemies()
    build_effects()
    build_clouds()
