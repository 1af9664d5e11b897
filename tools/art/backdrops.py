"""Parallax backdrop layers, 1080 x 1920, whose top and bottom edges meet.

Every layer repeats vertically: gradients are symmetric about the middle, and
any shape near an edge is drawn a second time one tile away so it continues
across the seam.
"""

import math
import random

from svgkit import Svg, anim, blob_path, dark, ink, light, mix, smooth_closed, star_points

W, H = 1080, 1920

SKY = {
    "meadow": ("#7fccff", "#c9efff"),
    "candy": ("#ffb8d9", "#ffe4cf"),
    "night": ("#28296b", "#4a2f86"),
    # High above the meadow: a deeper blue that leads on to the night of space.
    "sky": ("#3f8fe0", "#a8dcff"),
}


def wrapped(draw, y, reach):
    """Draws at y, and once more a tile away when the shape reaches over an edge."""
    draw(y)
    if y - reach < 0:
        draw(y + H)
    if y + reach > H:
        draw(y - H)


def far(theme):
    top, mid = SKY[theme]
    s = Svg("backdrops/%s/far" % theme, W, H)
    s.rect(0, 0, W, H, fill=s.lin([(0, top), (0.5, mid), (1, top)]))
    rnd = random.Random(len(theme))
    if theme == "night":
        for i in range(140):
            x, y = rnd.uniform(0, W), rnd.uniform(0, H)
            r = rnd.choice((1.5, 2, 2, 2.5, 3.5))
            op = rnd.uniform(0.45, 0.95)
            wrapped(lambda yy: s.circle(x, yy, r, fill="#ffffff", opacity=op), y, r)
        for i in range(3):
            x, y = rnd.uniform(100, W - 100), rnd.uniform(0, H)
            wrapped(lambda yy: s.circle(x, yy, 260, fill="#6b4fc0", opacity=0.18), y, 260)
    elif theme == "sky":
        # Thin, far streaks of high cloud.
        for i in range(7):
            x, y = rnd.uniform(0, W), i * H / 7 + rnd.uniform(-60, 60)
            w = rnd.uniform(260, 420)
            wrapped(lambda yy, x=x, w=w: s.ellipse(x, yy, w, 16, fill="#ffffff", opacity=0.22), y, 20)
        for i in range(3):
            x, y = rnd.uniform(0, W), rnd.uniform(0, H)
            r = rnd.uniform(200, 280)
            wrapped(lambda yy, x=x, r=r: s.circle(x, yy, r, fill="#ffffff", opacity=0.1), y, r)
    else:
        glow = "#ffffff"
        for i in range(4):
            x, y = rnd.uniform(0, W), rnd.uniform(0, H)
            r = rnd.uniform(160, 260)
            wrapped(lambda yy: s.circle(x, yy, r, fill=glow, opacity=0.13), y, r)
    return s.save()


# ---------------------------------------------------------------- mid layers

def island(s, x, y, scale, grass, soil):
    s.group("translate(%s %s) scale(%s)" % (x, y, scale))
    s.path("M-150 0 Q-140 -30 -90 -34 Q-40 -56 20 -42 Q90 -58 140 -26 Q160 -12 150 0 Q110 40 60 70 Q20 110 -10 150 "
           "Q-30 100 -70 70 Q-120 40 -150 0 Z", fill=s.lin([(0, light(soil, 0.2)), (1, dark(soil, 0.1))]), stroke=ink(soil, 0.3), sw=6)
    s.path("M-154 2 Q-150 -30 -92 -36 Q-40 -60 20 -46 Q90 -62 142 -30 Q166 -14 154 2 Q130 14 110 4 Q80 22 50 6 "
           "Q20 24 -10 6 Q-40 22 -70 6 Q-100 22 -130 8 Q-146 16 -154 2 Z", fill=s.lin([(0, light(grass, 0.25)), (1, grass)]),
           stroke=ink(grass, 0.3), sw=6)
    s.ellipse(-60, -34, 40, 8, fill="#ffffff", opacity=0.3)
    s.end()


def hill_tree(s, x, y, scale, col):
    s.group("translate(%s %s) scale(%s)" % (x, y, scale))
    s.rect(-6, -10, 12, 40, 6, fill=dark(col, 0.25))
    s.circle(0, -30, 30, fill=col)
    s.circle(-14, -20, 20, fill=col)
    s.circle(16, -18, 18, fill=col)
    s.end()


def cloud_bank(s, x, y, r, col):
    """A heap of round puffs on a flat base, opaque so overlapping puffs read as one cloud; a
    darker copy a little lower shades its underside."""
    puffs = [(-1.1, 0.15, 0.55), (-0.45, -0.2, 0.8), (0.35, -0.3, 0.9), (1.05, 0.05, 0.6)]
    for shade, drop in ((dark(col, 0.08), 0.08 * r), (col, 0.0)):
        for dx, dy, k in puffs:
            s.circle(x + dx * r, y + dy * r + drop, k * r, fill=shade)
        s.ellipse(x, y + 0.3 * r + drop, 1.55 * r, 0.32 * r, fill=shade)


def mid(theme):
    s = Svg("backdrops/%s/mid" % theme, W, H)
    top, m = SKY[theme]
    rnd = random.Random(7 + len(theme))
    if theme == "meadow":
        grass, soil = mix("#7ed36f", m, 0.62), mix("#d9a877", m, 0.68)
        spots = [(200, 240, 0.7), (860, 640, 0.8), (300, 1120, 0.6), (820, 1560, 0.7), (120, 1800, 0.5)]
        for x, y, sc in spots:
            def draw(yy, x=x, sc=sc):
                island(s, x, yy, sc, grass, soil)
                hill_tree(s, x + 60 * sc, yy - 44 * sc, sc, mix("#5cbf62", m, 0.62))
            wrapped(draw, y, 170 * sc)
    elif theme == "candy":
        cols = ["#ffd0ea", "#ffe9b8", "#d9d2ff", "#c9f2e4"]
        for i in range(9):
            x, y = rnd.uniform(80, W - 80), i * H / 9 + rnd.uniform(-60, 60)
            r = rnd.uniform(70, 120)
            col = cols[i % 4]

            def draw(yy, x=x, r=r, col=col, i=i):
                s.path(blob_path(x, yy, r * 1.5, r, 5, 0.16, phase=i), fill=mix(col, m, 0.25), opacity=0.85)
                s.ellipse(x - r * 0.5, yy - r * 0.45, r * 0.5, r * 0.18, fill="#ffffff", opacity=0.35)
            wrapped(draw, y, r * 1.3)
        for i in range(5):
            x, y = rnd.uniform(60, W - 60), rnd.uniform(0, H)
            col = ["#ff8cc6", "#8fd6ff", "#ffd24a"][i % 3]

            def pop(yy, x=x, col=col):
                s.rect(x - 4, yy, 8, 90, 4, fill=mix("#ffffff", m, 0.3), opacity=0.8)
                s.circle(x, yy, 40, fill=mix(col, m, 0.35), opacity=0.85)
                s.path("M%s %s m-5 0 a5 5 0 1 1 10 0 a12 12 0 1 1 -24 0 a20 20 0 1 1 40 0" % (x, yy),
                       stroke="#ffffff", sw=6, opacity=0.5)
            wrapped(pop, y, 100)
    elif theme == "sky":
        spots = [(180, 260, 90), (900, 700, 110), (260, 1180, 80), (860, 1600, 95), (540, 1900, 70)]
        for x, y, r in spots:
            wrapped(lambda yy, x=x, r=r: cloud_bank(s, x, yy, r, mix("#ffffff", m, 0.35)), y, r * 1.8)
    else:
        planets = [(210, 300, 90, "#ff9ccf", True), (880, 900, 60, "#8fd6ff", False), (260, 1420, 120, "#b58cff", True),
                   (900, 1780, 46, "#ffd24a", False)]
        for x, y, r, col, ring in planets:
            def draw(yy, x=x, r=r, col=col, ring=ring):
                c = mix(col, top, 0.35)
                s.circle(x, yy, r, fill=s.lin([(0, light(c, 0.3)), (1, dark(c, 0.25))], 0, 0, 1, 1))
                s.ellipse(x + r * 0.2, yy + r * 0.1, r * 0.3, r * 0.15, fill=dark(c, 0.15), opacity=0.5)
                s.circle(x - r * 0.4, yy - r * 0.3, r * 0.14, fill=dark(c, 0.12), opacity=0.5)
                if ring:
                    s.ellipse(x, yy, r * 1.6, r * 0.32, stroke=light(c, 0.35), sw=r * 0.1, opacity=0.8, angle=-18)
            wrapped(draw, y, r * 1.7)
        for i in range(26):
            x, y = rnd.uniform(0, W), rnd.uniform(0, H)
            r = rnd.uniform(6, 13)
            wrapped(lambda yy, x=x, r=r: s.poly(star_points(x, yy, r, r * 0.3, 4), fill="#fff6c8", opacity=0.85), y, r)
    return s.save()


# ---------------------------------------------------------------- near layers

def vine(s, side, col, leaf):
    """A vine hugging one screen edge; its wave period divides the tile height."""
    x0 = 26 if side < 0 else W - 26
    pts = []
    for i in range(0, 49):
        y = -40 + i * 50
        pts.append((x0 - side * (18 + 16 * math.sin(2 * math.pi * y / 640)), y))
    d = "M%s %s" % pts[0] + "".join(" L%s %s" % p for p in pts[1:])
    s.path(d, stroke=ink(col, 0.35), sw=16)
    s.path(d, stroke=col, sw=10)
    for k in range(12):
        y = k * 160 + (40 if side > 0 else 0)
        x = x0 - side * (18 + 16 * math.sin(2 * math.pi * y / 640))
        a = (-40 if k % 2 else 30) * side

        def draw(yy, x=x, a=a, k=k):
            lx = x - side * (30 if k % 2 else 10)
            s.ellipse(lx, yy, 34, 16, fill=s.lin([(0, light(leaf, 0.3)), (1, leaf)]), stroke=ink(leaf, 0.4), sw=4, angle=a)
            s.path("M%s %s l%s %s" % (lx - 24 * side, yy, 44 * side, 0), stroke=light(leaf, 0.4), sw=3,
                   opacity=0.6)
        wrapped(draw, y, 40)


def near(theme):
    s = Svg("backdrops/%s/near" % theme, W, H)
    rnd = random.Random(99 + len(theme))
    if theme == "meadow":
        vine(s, -1, "#4fae58", "#6fd36a")
        vine(s, 1, "#4fae58", "#6fd36a")
        for i in range(10):
            x, y = rnd.choice((rnd.uniform(70, 200), rnd.uniform(880, 1010))), rnd.uniform(0, H)
            col = ["#ffffff", "#ffe066", "#ff9ccf"][i % 3]

            def blossom(yy, x=x, col=col):
                for k in range(5):
                    a = k * 2 * math.pi / 5
                    s.circle(x + 9 * math.cos(a), yy + 9 * math.sin(a), 7, fill=col, opacity=0.9)
                s.circle(x, yy, 5, fill="#ffc928")
            wrapped(blossom, y, 20)
    elif theme == "candy":
        for i in range(60):
            edge = rnd.random() < 0.75
            x = rnd.choice((rnd.uniform(20, 220), rnd.uniform(860, 1060))) if edge else rnd.uniform(0, W)
            y = rnd.uniform(0, H)
            # No gold among the sprinkles, and they stay faint, so a turning coin never hides among them.
            col = ["#ffffff", "#9ff0c8", "#7fd6ff", "#b58cff", "#ff7ab8"][i % 5]
            a = rnd.uniform(0, 180)
            wrapped(lambda yy, x=x, col=col, a=a: s.ellipse(x, yy, 12, 4, fill=col, stroke=ink(col, 0.15), sw=1.5, angle=a,
                                                            opacity=0.6), y, 16)
        for i in range(8):
            x = rnd.choice((rnd.uniform(40, 180), rnd.uniform(900, 1040)))
            y = rnd.uniform(0, H)
            r = rnd.uniform(18, 34)
            wrapped(lambda yy, x=x, r=r: (s.circle(x, yy, r, stroke="#ffffff", sw=4, opacity=0.6),
                                          s.ellipse(x - r * 0.4, yy - r * 0.4, r * 0.25, r * 0.12, fill="#ffffff",
                                                    opacity=0.8, angle=-40)), y, r)
    elif theme == "sky":
        # Wisps at the screen's sides, out of the climb's way.
        for i in range(7):
            x = rnd.choice((rnd.uniform(10, 170), rnd.uniform(910, 1070)))
            y = i * H / 7 + rnd.uniform(-70, 70)
            r = rnd.uniform(34, 54)
            wrapped(lambda yy, x=x, r=r: cloud_bank(s, x, yy, r * 0.8, mix("#ffffff", SKY["sky"][1], 0.12)), y, r * 1.8)
    else:
        for i in range(24):
            x = rnd.choice((rnd.uniform(20, 230), rnd.uniform(850, 1060)))
            y = rnd.uniform(0, H)
            r = rnd.uniform(10, 22)
            wrapped(lambda yy, x=x, r=r: s.poly(star_points(x, yy, r, r * 0.28, 4), fill="#ffffff", opacity=0.9), y, r)
        # Comets, not stones: a stone drifting by would pass for the rock enemy. They are soft,
        # outline-free and trail light, which no hazard does.
        for i in range(6):
            x = rnd.choice((rnd.uniform(40, 160), rnd.uniform(920, 1040)))
            y = i * H / 6 + rnd.uniform(-80, 80)
            r = rnd.uniform(9, 14)

            def draw(yy, x=x, r=r):
                tail = [(x + r * 0.9, yy - r * 0.5), (x + r * 7, yy - r * 4.2), (x + r * 0.4, yy + r * 0.9)]
                s.poly(tail, fill=s.lin([(0, "#bfe6ff"), (1, "#4a2f86")], 0, 0, 1, 0), opacity=0.45)
                s.circle(x, yy, r * 1.8, fill="#bfe6ff", opacity=0.18)
                s.circle(x, yy, r, fill="#f2fbff", opacity=0.85)
            wrapped(draw, y, r * 7)
    return s.save()


def build():
    for theme in SKY:
        far(theme)
        mid(theme)
        near(theme)
