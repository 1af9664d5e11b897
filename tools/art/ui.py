"""Buttons, icons, panels and the other interface pictures (no text in any of them)."""

import math

from svgkit import Svg, dark, ink, light, mix, rounded_poly_path, star_points

GREEN, BLUE, PURPLE, YELLOW, RED, ORANGE, PINK, GREY = (
    "#5fd35a", "#4db3ff", "#a77bff", "#ffc928", "#ff5d6c", "#ff9a2e", "#ff78b8", "#b4b2c8")
GOLD = "#ffc928"
PANEL = "#fff8ef"
WOOD = "#8a6cd8"


# ---------------------------------------------------------------- button bodies

def raised_rect(s, x, y, w, h, r, col, ledge=8):
    """A pressable face: darker ledge below, lit face, thin gloss band on top."""
    s.rect(x, y + ledge, w, h - ledge, r, fill=dark(col, 0.3), stroke=ink(col, 0.65), sw=4)
    s.rect(x, y, w, h - ledge, r, fill=s.lin([(0, light(col, 0.3)), (1, col)]), stroke=ink(col, 0.65), sw=4)
    s.rect(x + r * 0.5, y + 7, w - r, (h - ledge) * 0.28, (h - ledge) * 0.14, fill="#ffffff", opacity=0.35)


def raised_circle(s, cx, cy, r, col, ledge=7):
    s.circle(cx, cy + ledge, r, fill=dark(col, 0.3), stroke=ink(col, 0.65), sw=4)
    s.circle(cx, cy, r, fill=s.lin([(0, light(col, 0.3)), (1, col)]), stroke=ink(col, 0.65), sw=4)
    s.ellipse(cx, cy - r * 0.5, r * 0.62, r * 0.3, fill="#ffffff", opacity=0.32)


# ---------------------------------------------------------------- icons
# Each draws a white glyph centred on (cx, cy) sized by k (1 = fits a 60 px box).

def glyph(s, d, col, k=1.0, cx=0, cy=0):
    s.group("translate(%s %s) scale(%s)" % (cx, cy, k))
    s.path(d, fill="#ffffff", stroke=ink(col, 0.55), sw=4.5 / k if k else 4.5)
    s.end()


def glyph_stroke(s, d, col, width, cx, cy, k=1.0):
    s.group("translate(%s %s) scale(%s)" % (cx, cy, k))
    s.path(d, stroke=ink(col, 0.55), sw=width + 8)
    s.path(d, stroke="#ffffff", sw=width)
    s.end()


def arrow_path(direction):
    d = "M-14 -22 L16 0 L-14 22 Q-20 24 -20 18 L-20 -18 Q-20 -24 -14 -22 Z"
    return d if direction > 0 else "M14 -22 L-16 0 L14 22 Q20 24 20 18 L20 -18 Q20 -24 14 -22 Z"


def gear_path(r_out=26, r_in=19, teeth=8):
    p = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = r_out if (i % 4) in (1, 2) else r_in
        p.append((r * math.cos(a), r * math.sin(a)))
    return rounded_poly_path(p, 2.5) + " M9 0 A9 9 0 1 0 -9 0 A9 9 0 1 0 9 0 Z"


def speaker_path():
    return "M-24 -9 L-12 -9 L2 -22 L2 22 L-12 9 L-24 9 Z"


def note_path():
    return ("M-6 12 L-6 -20 L20 -26 L20 6 A8 7 0 1 1 14 0 L14 -14 L0 -11 L0 12 A8 7 0 1 1 -6 6 Z")


ICONS = {}


def icon(name):
    def reg(fn):
        ICONS[name] = fn
        return fn
    return reg


@icon("play")
def _play(s, cx, cy, col):
    glyph(s, "M-12 -22 L20 0 L-12 22 Q-18 25 -18 18 L-18 -18 Q-18 -25 -12 -22 Z", col, 1.0, cx + 3, cy)


@icon("pause")
def _pause(s, cx, cy, col):
    glyph(s, "M-18 -22 L-5 -22 L-5 22 L-18 22 Z M5 -22 L18 -22 L18 22 L5 22 Z", col, 1.0, cx, cy)


@icon("settings")
def _settings(s, cx, cy, col):
    glyph(s, gear_path(), col, 1.0, cx, cy)


@icon("rate")
def _rate(s, cx, cy, col):
    glyph(s, rounded_poly_path(star_points(0, 2, 27, 12), 3), col, 1.0, cx, cy)


@icon("close")
def _close(s, cx, cy, col):
    glyph_stroke(s, "M-15 -15 L15 15 M15 -15 L-15 15", col, 11, cx, cy)


@icon("home")
def _home(s, cx, cy, col):
    glyph(s, "M0 -24 L26 0 L18 0 L18 22 L5 22 L5 8 L-5 8 L-5 22 L-18 22 L-18 0 L-26 0 Z", col, 1.0, cx, cy)


@icon("back")
def _back(s, cx, cy, col):
    glyph(s, "M-24 0 L-2 -22 L-2 -9 L22 -9 L22 9 L-2 9 L-2 22 Z", col, 1.0, cx, cy)


@icon("replay")
def _replay(s, cx, cy, col):
    glyph_stroke(s, "M14 -15 A20 20 0 1 0 20 4", col, 9, cx, cy)
    glyph(s, "M4 -26 L24 -18 L8 -4 Z", col, 1.0, cx, cy)


@icon("next")
def _next(s, cx, cy, col):
    glyph(s, "M-22 -20 L0 0 L-22 20 Z M0 -20 L22 0 L0 20 Z", col, 1.0, cx, cy)


@icon("shop")
def _shop(s, cx, cy, col):
    glyph(s, "M-22 -8 L22 -8 L18 24 L-18 24 Z", col, 1.0, cx, cy)
    glyph_stroke(s, "M-10 -8 L-10 -14 A10 10 0 0 1 10 -14 L10 -8", col, 5, cx, cy)


@icon("quest")
def _quest(s, cx, cy, col):
    glyph(s, "M-18 -24 L18 -24 Q22 -24 22 -20 L22 20 Q22 24 18 24 L-18 24 Q-22 24 -22 20 L-22 -20 Q-22 -24 -18 -24 Z", col, 1.0, cx, cy)
    for dy in (-10, 4):
        s.path("M%s %s l4 4 l7 -8" % (cx - 14, cy + dy), stroke=GREEN, sw=4)
        s.path("M%s %s l14 0" % (cx + 2, cy + dy), stroke=ink(col, 0.4), sw=4)
    s.path("M%s %s l28 0" % (cx - 14, cy + 16), stroke=ink(col, 0.4), sw=4)


@icon("arrow_left")
def _left(s, cx, cy, col):
    glyph(s, arrow_path(-1), col, 1.0, cx - 2, cy)


@icon("arrow_right")
def _right(s, cx, cy, col):
    glyph(s, arrow_path(1), col, 1.0, cx + 2, cy)


def _waves(s, cx, cy, col):
    glyph_stroke(s, "M10 -10 Q16 0 10 10 M18 -18 Q28 0 18 18", col, 5, cx + 2, cy)


@icon("sound")
def _sound(s, cx, cy, col):
    glyph(s, speaker_path(), col, 1.0, cx - 2, cy)
    _waves(s, cx, cy, col)


@icon("sound_off")
def _sound_off(s, cx, cy, col):
    glyph(s, speaker_path(), col, 1.0, cx - 4, cy)
    glyph_stroke(s, "M10 -9 L26 9 M26 -9 L10 9", col, 5, cx, cy)


@icon("music")
def _music(s, cx, cy, col):
    glyph(s, note_path(), col, 1.0, cx - 4, cy)


@icon("music_off")
def _music_off(s, cx, cy, col):
    glyph(s, note_path(), col, 1.0, cx - 4, cy)
    glyph_stroke(s, "M-24 -24 L24 24", col, 6, cx, cy)


@icon("tilt")
def _tilt(s, cx, cy, col):
    s.group("rotate(-18 %s %s)" % (cx, cy))
    glyph(s, "M-14 -26 L14 -26 Q18 -26 18 -22 L18 22 Q18 26 14 26 L-14 26 Q-18 26 -18 22 L-18 -22 Q-18 -26 -14 -26 Z",
          col, 1.0, cx, cy)
    s.rect(cx - 11, cy - 18, 22, 32, 3, fill=light(col, 0.5))
    s.end()
    glyph_stroke(s, "M-30 18 Q-34 0 -26 -14 M30 -18 Q34 0 26 14", col, 4, cx, cy)


@icon("touch")
def _touch(s, cx, cy, col):
    glyph(s, "M-6 -20 Q-6 -26 0 -26 Q6 -26 6 -20 L6 -4 L16 -2 Q22 0 21 8 L18 24 L-8 24 L-18 6 Q-20 0 -14 0 L-6 6 Z",
          col, 1.0, cx, cy + 2)
    glyph_stroke(s, "M-14 -26 Q0 -36 14 -26", col, 3.5, cx, cy)


ROUND_BUTTONS = {
    "play": GREEN, "pause": BLUE, "settings": PURPLE, "rate": YELLOW, "close": RED, "home": BLUE, "back": BLUE,
    "replay": ORANGE, "next": GREEN, "shop": PINK, "quest": ORANGE, "arrow_left": BLUE, "arrow_right": BLUE,
    "sound": BLUE, "sound_off": GREY, "music": PURPLE, "music_off": GREY, "tilt": BLUE, "touch": BLUE,
}


def build_buttons():
    for name, col in (("btn_primary", GREEN), ("btn_secondary", BLUE), ("btn_accent", ORANGE), ("btn_disabled", GREY)):
        s = Svg("ui/%s" % name, 420, 144)
        raised_rect(s, 4, 4, 412, 136, 44, col, ledge=12)
        s.save(slice=[52, 48, 52, 48])
        s = Svg("ui/%s_small" % name, 240, 104)
        raised_rect(s, 4, 4, 232, 96, 32, col, ledge=10)
        s.save(slice=[40, 36, 40, 36])
    for name, col in ROUND_BUTTONS.items():
        s = Svg("ui/btn_%s" % name, 144, 144)
        raised_circle(s, 72, 66, 62, col)
        s.group("translate(72 66) scale(1.18) translate(-72 -66)")
        ICONS[name](s, 72, 66, col)
        s.end()
        s.save()
    # level tiles: the number is drawn by the interface on top
    s = Svg("ui/level_unlocked", 184, 184)
    raised_rect(s, 6, 6, 172, 172, 40, BLUE, ledge=12)
    s.save()
    s = Svg("ui/level_locked", 184, 184)
    raised_rect(s, 6, 6, 172, 172, 40, GREY, ledge=12)
    lock(s, 92, 86, 0.75)
    s.save()


# ---------------------------------------------------------------- panels

def build_panels():
    # Dialog panel: flat centre and a uniform border so it stretches as a 9-slice
    # (corners 64 px).
    s = Svg("ui/panel_dialog", 600, 600)
    s.rect(6, 14, 588, 580, 56, fill=dark(WOOD, 0.3), stroke=ink(WOOD, 0.6), sw=5)
    s.rect(6, 6, 588, 580, 56, fill=WOOD, stroke=ink(WOOD, 0.6), sw=5)
    s.rect(12, 10, 576, 40, 36, fill=light(WOOD, 0.25), opacity=0.6)
    s.rect(26, 26, 548, 540, 38, fill=PANEL, stroke=ink(WOOD, 0.35), sw=4)
    s.save(slice=[72, 72, 72, 72])
    s = Svg("ui/panel_row", 600, 160)
    s.rect(4, 10, 592, 146, 36, fill=mix(PANEL, "#d9cdb9", 0.6))
    s.rect(4, 4, 592, 146, 36, fill="#ffffff", stroke="#e2d4c0", sw=4)
    s.save(slice=[44, 44, 44, 44])
    s = Svg("ui/panel_counter", 320, 96)
    s.rect(4, 4, 312, 88, 44, fill="#2c1f3d", opacity=0.45)
    s.rect(8, 8, 304, 28, 14, fill="#ffffff", opacity=0.12)
    s.save(slice=[48, 44, 48, 44])
    # title ribbon for dialog headings
    s = Svg("ui/ribbon", 720, 168)
    r = RED
    for side in (-1, 1):
        x = 360 + side * 300
        tail = [(x - side * 40, 40), (x + side * 56, 44), (x + side * 26, 84), (x + side * 56, 124), (x - side * 40, 120)]
        s.poly(tail, fill=dark(r, 0.22), stroke=ink(r, 0.6), sw=5)
    s.path("M80 24 Q360 -2 640 24 L640 116 Q360 90 80 116 Z", fill=s.lin([(0, light(r, 0.25)), (1, r)]),
           stroke=ink(r, 0.6), sw=5)
    s.path("M100 38 Q360 14 620 38", stroke="#ffffff", sw=5, opacity=0.4)
    s.save()
    # light rays behind a new best score
    s = Svg("ui/light_rays", 640, 640)
    for i in range(12):
        a0, a1 = math.radians(i * 30 - 7), math.radians(i * 30 + 7)
        s.poly([(320, 320), (320 + 330 * math.cos(a0), 320 + 330 * math.sin(a0)),
                (320 + 330 * math.cos(a1), 320 + 330 * math.sin(a1))],
               fill=s.rad([(0, "#fff6c8", 0.9), (1, "#fff6c8", 0)], user=True, cx=320, cy=320, r=320))
    s.circle(320, 320, 150, fill=s.rad([(0, "#ffffff", 0.8), (1, "#fff6c8", 0)]))
    s.save()
    s = Svg("ui/fader", 1080, 1920)
    s.rect(0, 0, 1080, 1920, fill="#1d1233")
    s.save()
    s = Svg("ui/overlay", 1080, 1920)
    s.rect(0, 0, 1080, 1920, fill="#140b22", opacity=0.62)
    s.save()


# ---------------------------------------------------------------- small pictures

def star(s, cx, cy, r, active):
    col = YELLOW if active else "#c9c4dc"
    s.path(rounded_poly_path(star_points(cx, cy + r * 0.12, r * 1.06, r * 0.5), r * 0.16), fill=dark(col, 0.3),
           stroke=ink(col, 0.6), sw=r * 0.1)
    s.path(rounded_poly_path(star_points(cx, cy, r, r * 0.48), r * 0.16), fill=s.lin([(0, light(col, 0.4)), (1, col)]),
           stroke=ink(col, 0.6), sw=r * 0.1)
    if active:
        s.ellipse(cx - r * 0.25, cy - r * 0.3, r * 0.22, r * 0.12, fill="#ffffff", opacity=0.8, angle=-30)
    else:
        s.path(rounded_poly_path(star_points(cx, cy + r * 0.04, r * 0.55, r * 0.26), r * 0.08), fill=dark(col, 0.08))


def lock(s, cx, cy, k):
    s.group("translate(%s %s) scale(%s) translate(-40 -48)" % (cx, cy, k))
    metal = "#c7cbe2"
    s.path("M22 46 L22 30 A18 18 0 0 1 58 30 L58 46", stroke=ink(metal, 0.6), sw=16)
    s.path("M22 46 L22 30 A18 18 0 0 1 58 30 L58 46", stroke=metal, sw=8)
    s.rect(8, 40, 64, 50, 14, fill=s.vgrad(YELLOW, 0.3, 0.15), stroke=ink(YELLOW, 0.6), sw=4)
    s.circle(40, 60, 7, fill=ink(YELLOW, 0.6))
    s.rect(37, 62, 6, 14, 3, fill=ink(YELLOW, 0.6))
    s.rect(14, 46, 52, 8, 4, fill="#ffffff", opacity=0.35)
    s.end()


def check(s, cx, cy, k, col=GREEN):
    s.group("translate(%s %s) scale(%s)" % (cx, cy, k))
    d = "M-20 0 L-6 14 L20 -14"
    s.path(d, stroke=ink(col, 0.6), sw=18)
    s.path(d, stroke=col, sw=10)
    s.path("M-19 -1 L-7 10", stroke="#ffffff", sw=3, opacity=0.5)
    s.end()


def coin_icon(s, cx, cy, r):
    s.circle(cx, cy + r * 0.1, r, fill=dark(GOLD, 0.28), stroke=ink(GOLD, 0.6), sw=r * 0.13)
    s.circle(cx, cy, r, fill=s.lin([(0, light(GOLD, 0.45)), (1, GOLD)]), stroke=ink(GOLD, 0.6), sw=r * 0.13)
    s.circle(cx, cy, r * 0.68, fill=s.lin([(0, dark(GOLD, 0.1)), (1, light(GOLD, 0.35))]))
    s.poly(star_points(cx, cy + r * 0.04, r * 0.42, r * 0.19), fill=light(GOLD, 0.55))
    s.ellipse(cx - r * 0.4, cy - r * 0.45, r * 0.26, r * 0.13, fill="#ffffff", opacity=0.75, angle=-35)


def build_small():
    for size, tag in ((96, ""), (180, "_big")):
        for active in (True, False):
            s = Svg("ui/star%s_%s" % (tag, "active" if active else "inactive"), size, size)
            star(s, size / 2, size / 2, size * 0.44, active)
            s.save()
    s = Svg("ui/lock", 80, 96)
    lock(s, 40, 48, 1.0)
    s.save()
    s = Svg("ui/passed", 80, 80)
    s.circle(40, 43, 34, fill=dark(GREEN, 0.3), stroke=ink(GREEN, 0.6), sw=4)
    s.circle(40, 39, 34, fill=s.lin([(0, light(GREEN, 0.3)), (1, GREEN)]), stroke=ink(GREEN, 0.6), sw=4)
    s.path("M24 40 L35 51 L57 28", stroke="#ffffff", sw=9)
    s.save()
    s = Svg("ui/check", 72, 72)
    check(s, 36, 38, 1.2)
    s.save()
    s = Svg("ui/coin", 72, 72)
    coin_icon(s, 36, 34, 28)
    s.save()
    for on in (True, False):
        s = Svg("ui/dot_%s" % ("on" if on else "off"), 36, 36)
        col = YELLOW if on else "#d6d0e6"
        s.circle(18, 18, 14 if on else 11, fill=s.lin([(0, light(col, 0.35)), (1, col)]), stroke=ink(col, 0.55), sw=3)
        s.save()
    # slider: bar, fill (drawn the same length, cropped by the widget) and handle
    s = Svg("ui/slider_bar", 520, 44)
    s.rect(4, 6, 512, 32, 16, fill="#4a3a63", stroke=ink("#4a3a63", 0.5), sw=3)
    s.rect(10, 24, 500, 10, 5, fill="#2c2040", opacity=0.6)
    s.save()
    s = Svg("ui/slider_fill", 520, 44)
    s.rect(4, 6, 512, 32, 16, fill=s.lin([(0, light(GREEN, 0.35)), (1, GREEN)]), stroke=ink(GREEN, 0.6), sw=3)
    s.rect(16, 11, 488, 8, 4, fill="#ffffff", opacity=0.45)
    s.save()
    s = Svg("ui/slider_handle", 76, 76)
    s.circle(38, 41, 30, fill=dark("#ffffff", 0.25), stroke=ink("#d9d2ea", 0.6), sw=4)
    s.circle(38, 37, 30, fill=s.lin([(0, "#ffffff"), (1, "#e4def0")]), stroke=ink("#d9d2ea", 0.6), sw=4)
    s.circle(38, 37, 12, fill=YELLOW, stroke=ink(YELLOW, 0.5), sw=3)
    s.save()
    # goal meter: frame and the fill it holds (fill spans the inner 680 x 40)
    s = Svg("ui/meter_frame", 720, 72)
    s.rect(4, 8, 712, 60, 30, fill="#2c1f3d", opacity=0.35)
    s.rect(4, 4, 712, 60, 30, fill="#4a3a63", stroke="#ffffff", sw=6)
    s.rect(20, 16, 680, 36, 18, fill="#2c2040", opacity=0.5)
    s.save()
    s = Svg("ui/meter_fill", 680, 40)
    s.rect(2, 2, 676, 36, 18, fill=s.lin([(0, light(ORANGE, 0.35)), (0.6, YELLOW), (1, ORANGE)]))
    s.rect(14, 6, 652, 9, 4.5, fill="#ffffff", opacity=0.5)
    s.save()


def build_gift_and_logo():
    s = Svg("ui/gift", 200, 200)
    box, ribbon = PINK, YELLOW
    s.rect(26, 84, 148, 104, 16, fill=s.vgrad(box, 0.25, 0.15), stroke=ink(box, 0.6), sw=5)
    s.rect(16, 62, 168, 40, 14, fill=s.vgrad(box, 0.35, 0.05), stroke=ink(box, 0.6), sw=5)
    s.rect(86, 62, 28, 126, 4, fill=s.vgrad(ribbon, 0.3, 0.1), stroke=ink(ribbon, 0.6), sw=4)
    for side in (-1, 1):
        s.ellipse(100 + side * 30, 44, 32, 17, fill=s.vgrad(ribbon, 0.3, 0.1), stroke=ink(ribbon, 0.6), sw=4.5,
                  angle=side * -28)
        s.ellipse(100 + side * 32, 44, 14, 6, fill=dark(ribbon, 0.25), angle=side * -28)
    s.ellipse(100, 58, 14, 10, fill=s.vgrad(ribbon, 0.3), stroke=ink(ribbon, 0.6), sw=4)
    s.rect(30, 68, 60, 10, 5, fill="#ffffff", opacity=0.45)
    s.path("M40 110 L40 170", stroke="#ffffff", sw=6, opacity=0.35)
    s.save()
    # title badge: the game's name is set over it in the menu
    s = Svg("ui/logo", 860, 420)
    sky, rim = "#58c3ff", "#ffffff"
    s.path(rounded_poly_path([(60, 120), (800, 70), (830, 300), (40, 340)], 70), fill=dark(PURPLE, 0.35))
    s.path(rounded_poly_path([(50, 100), (810, 56), (830, 280), (30, 320)], 70), fill=s.lin([(0, light(sky, 0.3)), (1, PURPLE)]),
           stroke=rim, sw=12)
    s.path(rounded_poly_path([(50, 100), (810, 56), (830, 280), (30, 320)], 70), stroke=ink(PURPLE, 0.6), sw=4)
    s.path("M110 120 Q430 90 760 90", stroke="#ffffff", sw=10, opacity=0.35)
    for x, y, r in ((70, 70, 34), (800, 50, 26), (820, 320, 30), (40, 330, 22), (430, 370, 24)):
        s.path(rounded_poly_path(star_points(x, y, r, r * 0.46), r * 0.15), fill=YELLOW, stroke=ink(YELLOW, 0.6), sw=4)
    s.save()


def build():
    build_buttons()
    build_panels()
    build_small()
    build_gift_and_logo()
