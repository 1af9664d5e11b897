"""The playable creatures: one chubby bean body shared by all, species parts on top."""

import math

from svgkit import Svg, anim, character, dark, ink, light, mix

W = H = 144            # every frame shares this canvas so frames line up
CX, BASE = 72, 138     # body centre x and the ground line under the feet
BCY, BRX, BRY = 86, 41, 43
EYE_DX, EYE_Y = 15, 78
PUPIL = "#2a1a33"
BLUSH = "#ff7f9a"

# Pose per animation frame: body scale, arm angle (0 = hanging, 180 = straight up),
# feet, eyes, mouth and a lean of the whole body in degrees.
POSES = {
    "Idle": [dict(sx=1.0, sy=1.0, arm=22, feet="stand", eyes="open", mouth="smile", lean=0),
             dict(sx=1.045, sy=0.955, arm=30, feet="stand", eyes="happy", mouth="smile", lean=0)],
    "Jump": [dict(sx=0.93, sy=1.07, arm=125, feet="tuck", eyes="happy", mouth="grin", lean=0),
             dict(sx=0.96, sy=1.04, arm=140, feet="tuck", eyes="happy", mouth="grin", lean=0)],
    "Fall": [dict(sx=1.03, sy=0.98, arm=100, feet="dangle", eyes="wide", mouth="o", lean=0),
             dict(sx=1.0, sy=1.0, arm=122, feet="dangle", eyes="wide", mouth="o", lean=0)],
    "Die": [dict(sx=1.0, sy=1.0, arm=70, feet="dangle", eyes="x", mouth="wavy", lean=-9),
            dict(sx=1.0, sy=1.0, arm=85, feet="dangle", eyes="x", mouth="wavy", lean=9)],
    "InSkill": [dict(sx=0.94, sy=1.06, arm=150, feet="tuck", eyes="brave", mouth="grin", lean=0),
                dict(sx=0.95, sy=1.05, arm=158, feet="tuck", eyes="brave", mouth="grin", lean=0)],
}
TIMING = {"Idle": (3, True), "Jump": (8, False), "Fall": (6, True), "Die": (5, True), "InSkill": (8, True)}


class Species:
    def __init__(self, cid, name, body, belly, limb=None, cheek=BLUSH, nose="#3b2235"):
        self.cid, self.name, self.body, self.belly = cid, name, body, belly
        self.limb = limb or body
        self.cheek, self.nose = cheek, nose

    # hooks, overridden per species
    def behind(self, s, p):
        pass

    def on_body(self, s, p):
        pass

    def face_extra(self, s, p):
        pass

    def has_nose(self):
        return True

    def mouth_y(self):
        return 95


# ---------------------------------------------------------------- shared parts

def draw_feet(s, sp, p):
    c = sp.limb
    fill, line = s.vgrad(c, 0.2, 0.2), ink(c)
    if p["feet"] == "stand":
        spots = [(-17, BASE - 7, 0), (17, BASE - 7, 0)]
        rx, ry = 14, 8
    elif p["feet"] == "tuck":
        spots = [(-10, BASE - 6, 12), (10, BASE - 6, -12)]
        rx, ry = 9, 11
    else:
        spots = [(-22, BASE - 10, 28), (22, BASE - 10, -28)]
        rx, ry = 10, 12
    for dx, y, a in spots:
        s.ellipse(CX + dx, y, rx, ry, fill=fill, stroke=line, sw=3.5, angle=a)


def draw_arms(s, sp, p, wing=False):
    c = sp.limb
    fill, line = s.vgrad(c, 0.2, 0.2), ink(c)
    length = 26 if not wing else 24
    for side in (-1, 1):
        sx, sy = CX + side * (BRX - 6), BCY + 4
        a = math.radians(p["arm"])
        dx, dy = side * math.sin(a), math.cos(a)
        mx, my = sx + dx * length * 0.55, sy + dy * length * 0.55
        ang = -side * p["arm"]
        if wing:
            s.ellipse(mx, my, 9, length * 0.62, fill=fill, stroke=line, sw=3.5, angle=ang)
        else:
            s.ellipse(mx, my, 7.5, length * 0.55, fill=fill, stroke=line, sw=3.5, angle=ang)


def draw_body(s, sp):
    s.ellipse(CX, BCY, BRX, BRY, fill=s.vgrad(sp.body), stroke=ink(sp.body), sw=4)
    if sp.belly:
        s.ellipse(CX, BCY + 17, 25, 22, fill=s.lin([(0, light(sp.belly, 0.3)), (1, sp.belly)]))


def gloss(s, low=False):
    dy = 14 if low else 0
    s.ellipse(CX - 22 - dy * 0.4, BCY - 27 + dy, 11, 6, fill="#ffffff", opacity=0.5, angle=-32 - dy * 2)
    s.circle(CX - 32, BCY - 15 + dy, 3, fill="#ffffff", opacity=0.45)


def draw_eyes(s, sp, p):
    kind = p["eyes"]
    for side in (-1, 1):
        ex = CX + side * EYE_DX
        if kind == "open" or kind == "brave":
            s.ellipse(ex, EYE_Y, 6.5, 8.5, fill=PUPIL)
            s.circle(ex - 2, EYE_Y - 3.2, 2.6, fill="#ffffff")
            s.circle(ex + 2.3, EYE_Y + 3, 1.2, fill="#ffffff", opacity=0.8)
            if kind == "brave":
                s.line([(ex - side * 8, EYE_Y - 15), (ex + side * 6, EYE_Y - 11)], PUPIL, 3.5)
        elif kind == "happy":
            s.path("M%d %d Q%d %d %d %d" % (ex - 7, EYE_Y + 3, ex, EYE_Y - 8, ex + 7, EYE_Y + 3),
                   stroke=PUPIL, sw=4)
        elif kind == "wide":
            s.ellipse(ex, EYE_Y, 8.5, 10, fill="#ffffff", stroke=PUPIL, sw=2.5)
            s.circle(ex, EYE_Y + 1.5, 4.5, fill=PUPIL)
            s.circle(ex - 1.5, EYE_Y - 0.5, 1.6, fill="#ffffff")
        elif kind == "x":
            for a, b in (((-5, -5), (5, 5)), ((-5, 5), (5, -5))):
                s.line([(ex + a[0], EYE_Y + a[1]), (ex + b[0], EYE_Y + b[1])], PUPIL, 4)


def draw_mouth(s, sp, p):
    y = sp.mouth_y()
    kind = p["mouth"]
    if kind == "smile":
        s.path("M%d %d Q%d %d %d %d" % (CX - 6, y, CX, y + 6, CX + 6, y), stroke=PUPIL, sw=3)
    elif kind == "grin":
        s.path("M%d %d Q%d %d %d %d Z" % (CX - 9, y - 1, CX, y + 14, CX + 9, y - 1), fill="#9c2f4d",
               stroke=PUPIL, sw=2.5)
        s.ellipse(CX, y + 6.5, 4.5, 2.6, fill="#ff8aa5")
    elif kind == "o":
        s.ellipse(CX, y + 3, 4.5, 5.5, fill="#9c2f4d", stroke=PUPIL, sw=2.5)
    elif kind == "wavy":
        s.path("M%d %d q3 -4 6 0 t6 0 t6 0" % (CX - 9, y + 3), stroke=PUPIL, sw=3)


def draw_cheeks(s, sp):
    for side in (-1, 1):
        s.ellipse(CX + side * 28, 92, 7, 4.5, fill=sp.cheek, opacity=0.55)


def draw_nose(s, sp):
    s.path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (CX - 5, 87, CX, 84.5, CX + 5, 87, CX, 94, CX - 5, 87),
           fill=sp.nose, stroke=sp.nose, sw=1.5)


# ---------------------------------------------------------------- species

class Fox(Species):
    def behind(self, s, p):
        tail = "M104 118 C130 116 142 92 132 70 C126 58 116 64 118 76 C120 92 112 104 100 106 Z"
        s.path(tail, fill=s.vgrad(self.body), stroke=ink(self.body), sw=3.5)
        s.path("M132 70 C126 58 116 64 118 76 C122 76 128 74 132 70 Z", fill="#fff6ea", stroke=ink(self.body), sw=3)
        for side in (-1, 1):
            pts = [(CX + side * 14, 52), (CX + side * 36, 20), (CX + side * 40, 62)]
            s.poly(pts, fill=s.vgrad(self.body), stroke=ink(self.body), sw=3.5)
            s.poly([(CX + side * 35, 25), (CX + side * 38, 40), (CX + side * 28, 36)], fill="#4a2c3a")
            s.poly([(CX + side * 21, 51), (CX + side * 33, 33), (CX + side * 36, 56)], fill="#ffd9b8")

    def on_body(self, s, p):
        s.path("M36 84 Q54 102 72 92 Q90 102 108 84 Q108 124 72 127 Q36 124 36 84 Z", fill="#fff1dc")


class Frog(Species):
    def has_nose(self):
        return False

    def behind(self, s, p):
        for side in (-1, 1):
            s.circle(CX + side * 21, 54, 16, fill=s.vgrad(self.body), stroke=ink(self.body), sw=3.5)

    def mouth_y(self):
        return 90


class Bunny(Species):
    def behind(self, s, p):
        droop = 8 if p["eyes"] in ("wide", "x") else 0
        for side in (-1, 1):
            cx, cy = CX + side * 16, 26
            a = side * (12 + droop)
            s.ellipse(cx, cy, 11, 28, fill=s.vgrad(self.body), stroke=ink(self.body), sw=3.5, angle=a)
            s.ellipse(cx, cy + 3, 5.5, 20, fill="#ffb3c7", angle=a)

    def on_body(self, s, p):
        for side in (-1, 1):
            s.ellipse(CX + side * 6, 93, 7, 5.5, fill="#ffffff")


class Cat(Species):
    def behind(self, s, p):
        s.path("M106 120 C132 120 138 100 130 84 C126 76 134 66 140 72", stroke=ink(self.body), sw=14)
        s.path("M106 120 C132 120 138 100 130 84 C126 76 134 66 140 72", stroke=self.body, sw=8)
        for side in (-1, 1):
            pts = [(CX + side * 12, 50), (CX + side * 34, 26), (CX + side * 40, 64)]
            s.poly(pts, fill=s.vgrad(self.body), stroke=ink(self.body), sw=3.5)
            s.poly([(CX + side * 20, 50), (CX + side * 32, 35), (CX + side * 35, 56)], fill="#ffc2d1")

    def on_body(self, s, p):
        stripe = dark(self.body, 0.25)
        for dx, h in ((-8, 10), (0, 13), (8, 10)):
            s.path("M%d %d l%d %d" % (CX + dx, 45, 0, h), stroke=stripe, sw=4)

    def face_extra(self, s, p):
        for side in (-1, 1):
            for dy in (-2, 4):
                s.line([(CX + side * 24, 90 + dy * 0.5), (CX + side * 42, 88 + dy * 1.6)], ink(self.body, 0.5), 2)


class Panda(Species):
    def behind(self, s, p):
        for side in (-1, 1):
            s.circle(CX + side * 30, 50, 13, fill=s.vgrad("#3d3548", 0.2, 0.1), stroke="#2a2233", sw=3.5)

    def on_body(self, s, p):
        for side in (-1, 1):
            s.ellipse(CX + side * 15, EYE_Y + 1, 11.5, 13.5, fill="#3d3548", angle=side * 28)


class Chick(Species):
    def has_nose(self):
        return False

    def behind(self, s, p):
        for dx, a in ((-6, -25), (3, 0), (11, 25)):
            s.ellipse(CX + dx, 42, 5, 12, fill=s.vgrad(self.body), stroke=ink(self.body), sw=3, angle=a)

    def face_extra(self, s, p):
        beak = "#ff9a2e"
        open_beak = p["mouth"] in ("grin", "o")
        s.path("M%d 86 Q72 80 %d 86 L72 %d Z" % (CX - 9, CX + 9, 96), fill=s.vgrad(beak), stroke=ink(beak), sw=2.5)
        if open_beak:
            s.path("M%d 92 L72 104 L%d 92 Z" % (CX - 6, CX + 6), fill=s.vgrad(beak), stroke=ink(beak), sw=2.5)

    def mouth_y(self):
        return None


SPECIES = [
    Fox("fox", "Fox", "#f78c3a", None),
    Frog("frog", "Frog", "#6fd06a", "#d8f5b8"),
    Bunny("bunny", "Bunny", "#f6e2f1", "#ffffff", cheek="#ff8fb0"),
    Cat("cat", "Cat", "#8b9be8", "#eef0ff"),
    Panda("panda", "Panda", "#f7f5fb", "#ffffff", limb="#3d3548"),
    Chick("chick", "Chick", "#ffd23f", "#fff3b0", limb="#ff9a2e"),
]


def frog_eyes(s, sp, p):
    """Frog eyes ride on its bulges, so they are drawn apart from the face."""
    kind = p["eyes"]
    for side in (-1, 1):
        ex, ey = CX + side * 21, 54
        if kind in ("open", "brave", "wide"):
            s.circle(ex, ey, 10, fill="#ffffff")
            s.circle(ex, ey + 1, 6 if kind != "wide" else 4.5, fill=PUPIL)
            s.circle(ex - 2, ey - 2, 2.2, fill="#ffffff")
            if kind == "brave":
                s.line([(ex - side * 9, ey - 16), (ex + side * 7, ey - 13)], PUPIL, 3.5)
        elif kind == "happy":
            s.path("M%d %d Q%d %d %d %d" % (ex - 7, ey + 3, ex, ey - 7, ex + 7, ey + 3), stroke=PUPIL, sw=4)
        elif kind == "x":
            for a, b in (((-5, -5), (5, 5)), ((-5, 5), (5, -5))):
                s.line([(ex + a[0], ey + a[1]), (ex + b[0], ey + b[1])], PUPIL, 4)


def draw_creature(s, sp, p):
    lean = p["lean"]
    s.group("rotate(%s %s %s)" % (lean, CX, BASE - 30))
    # Squash and stretch happen about the feet so the creature stays grounded.
    s.group("translate(%s %s) scale(%s %s) translate(%s %s)" % (CX, BASE, p["sx"], p["sy"], -CX, -BASE))
    sp.behind(s, p)
    draw_feet(s, sp, p)
    draw_body(s, sp)
    sp.on_body(s, p)
    if isinstance(sp, Frog):
        for side in (-1, 1):
            s.circle(CX + side * 21, 54, 12.5, fill=s.vgrad(sp.body, 0.3, 0))
        frog_eyes(s, sp, p)
    else:
        draw_eyes(s, sp, p)
    draw_cheeks(s, sp)
    if sp.has_nose():
        draw_nose(s, sp)
    sp.face_extra(s, p)
    if sp.mouth_y() is not None:
        draw_mouth(s, sp, p)
    gloss(s, low=isinstance(sp, Frog))
    draw_arms(s, sp, p, wing=isinstance(sp, Chick))
    s.end()
    s.end()


def build():
    for sp in SPECIES:
        states = {}
        for state, frames in POSES.items():
            names = []
            for i, p in enumerate(frames):
                s = Svg("characters/%s/%s_%d" % (sp.cid, state, i), W, H)
                draw_creature(s, sp, p)
                names.append(s.save())
            fps, loop = TIMING[state]
            states[state] = {"frames": names, "fps": fps, "loop": loop}
        # Shop portrait: the idle pose, scaled up, standing on a soft shadow.
        s = Svg("characters/%s/preview" % sp.cid, 400, 400)
        s.ellipse(200, 372, 120, 18, fill="#3b2547", opacity=0.18)
        s.group("translate(200 205) scale(2.6) translate(%s %s)" % (-CX, -H / 2 - 2))
        draw_creature(s, sp, POSES["Idle"][0])
        s.end()
        character(sp.cid, sp.name, s.save(), states)
