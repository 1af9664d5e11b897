"""Small SVG writer shared by the art generators.

Everything it emits stays inside what nanosvg (SDL2_image) draws: shapes and
paths with solid or gradient fills and strokes, groups with transforms, and
styles written as attributes. No filters, masks, clips, text or CSS.
"""

import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
ART = os.path.join(CONTENT, "art")

# One dark, slightly purple ink for every outline, mixed into each fill so
# outlines stay warm instead of going grey.
INK = "#3b2547"

# ---------------------------------------------------------------- colours


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    """Blend colour a toward b by t (0..1)."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def light(c, t=0.3):
    return mix(c, "#ffffff", t)


def dark(c, t=0.3):
    return mix(c, "#1a0f24", t)


def ink(c, t=0.62):
    """Outline colour for a fill: the fill pulled strongly toward the ink."""
    return mix(c, INK, t)


def f(v):
    """Compact number formatting for coordinates."""
    if abs(v - round(v)) < 1e-3:
        return str(int(round(v)))
    return ("%.2f" % v).rstrip("0").rstrip(".")


def _pct(v):
    """Bounding-box gradient coordinates as percentages: nanosvg reads bare
    fractions such as "1" as user-space pixels."""
    return f(v * 100) + "%"


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


# ---------------------------------------------------------------- geometry


def rot(x, y, deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    dx, dy = x - cx, y - cy
    return (cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a))


def star_points(cx, cy, r_out, r_in, n=5, start=-90):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def rounded_poly_path(points, radius):
    """Closed path through points with every corner rounded by radius."""
    n = len(points)
    d = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        r = min(radius, l1 / 2.2, l2 / 2.2)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        d.append(("M" if i == 0 else "L") + "%s %s" % (f(a[0]), f(a[1])))
        d.append("Q%s %s %s %s" % (f(p1[0]), f(p1[1]), f(b[0]), f(b[1])))
    return " ".join(d) + " Z"


def blob_path(cx, cy, rx, ry, bumps, amp, phase=0.0, steps=None):
    """A wobbly closed shape (clouds, bushes, puffs) built from smooth quads."""
    steps = steps or bumps * 2
    p = []
    for i in range(steps):
        a = 2 * math.pi * i / steps + phase
        k = 1 + (amp if i % 2 == 0 else -amp * 0.4)
        p.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return smooth_closed(p)


def smooth_closed(p):
    """Closed curve through the midpoints of p, with p as control points."""
    n = len(p)
    mids = [((p[i][0] + p[(i + 1) % n][0]) / 2, (p[i][1] + p[(i + 1) % n][1]) / 2) for i in range(n)]
    d = ["M%s %s" % (f(mids[-1][0]), f(mids[-1][1]))]
    for i in range(n):
        d.append("Q%s %s %s %s" % (f(p[i][0]), f(p[i][1]), f(mids[i][0]), f(mids[i][1])))
    return " ".join(d) + " Z"


# ---------------------------------------------------------------- documents

_manifest_images = []
_manifest_anims = []
_manifest_chars = []


class Svg:
    """One picture: defs first (older nanosvg resolves gradients as it reads)."""

    def __init__(self, name, w, h):
        self.name, self.w, self.h = name, int(w), int(h)
        self.defs, self.body = [], []
        self._gid = 0

    # --- paint servers
    def _id(self):
        self._gid += 1
        return "g%d" % self._gid

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """Linear gradient; stops are (offset, colour[, opacity]). Returns url()."""
        gid = self._id()
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        c = [f(v) if user else _pct(v) for v in (x1, y1, x2, y2)]
        s = "".join(self._stop(st) for st in stops)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, c[0], c[1], c[2], c[3], units, s))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        gid = self._id()
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        c = [f(v) if user else _pct(v) for v in (cx, cy, r)]
        s = "".join(self._stop(st) for st in stops)
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>'
                         % (gid, c[0], c[1], c[2], units, s))
        return "url(#%s)" % gid

    @staticmethod
    def _stop(st):
        op = ' stop-opacity="%s"' % f(st[2]) if len(st) > 2 else ""
        return '<stop offset="%s" stop-color="%s"%s/>' % (f(st[0]), st[1], op)

    def vgrad(self, c, top=0.22, bottom=0.14):
        """The house body shading: lit from above, a touch darker below."""
        return self.lin([(0, light(c, top)), (0.55, c), (1, dark(c, bottom))])

    # --- shapes
    @staticmethod
    def _attrs(fill=None, stroke=None, sw=None, opacity=None, extra=""):
        a = ' fill="%s"' % (fill or "none")
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw or 4))
        if opacity is not None:
            a += ' opacity="%s"' % f(opacity)
        return a + extra

    def add(self, raw):
        self.body.append(raw)

    def path(self, d, fill=None, stroke=None, sw=None, opacity=None):
        self.body.append('<path d="%s"%s/>' % (d, self._attrs(fill, stroke, sw, opacity)))

    def circle(self, cx, cy, r, fill=None, stroke=None, sw=None, opacity=None):
        self.body.append('<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), self._attrs(fill, stroke, sw, opacity)))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=None, opacity=None, angle=0):
        t = ' transform="rotate(%s %s %s)"' % (f(angle), f(cx), f(cy)) if angle else ""
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s%s/>'
                         % (f(cx), f(cy), f(rx), f(ry), self._attrs(fill, stroke, sw, opacity), t))

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=None, sw=None, opacity=None):
        r = ' rx="%s" ry="%s"' % (f(rx), f(rx)) if rx else ""
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>'
                         % (f(x), f(y), f(w), f(h), r, self._attrs(fill, stroke, sw, opacity)))

    def poly(self, points, fill=None, stroke=None, sw=None, opacity=None):
        self.body.append('<polygon points="%s"%s/>' % (pts(points), self._attrs(fill, stroke, sw, opacity)))

    def line(self, points, stroke, sw, opacity=None):
        self.body.append('<polyline points="%s"%s/>' % (pts(points), self._attrs(None, stroke, sw, opacity)))

    def group(self, transform):
        self.body.append('<g transform="%s">' % transform)

    def end(self):
        self.body.append("</g>")

    # --- output
    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (self.w, self.h, self.w, self.h))
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + "\n" + defs + "\n" + "\n".join(self.body) + "\n</svg>\n"

    def save(self, **meta):
        """Writes the file and lists it in the manifest; meta adds fields such as
        slice (9-slice insets left, top, right, bottom in px)."""
        path = os.path.join(ART, self.name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(self.text())
        entry = {"name": self.name, "file": os.path.relpath(path, CONTENT), "width": self.w, "height": self.h}
        entry.update(meta)
        _manifest_images.append(entry)
        return self.name


def anim(name, frames, fps, loop):
    """Registers a frame sequence (names of saved pictures) in the manifest."""
    _manifest_anims.append({"name": name, "frames": list(frames), "fps": fps, "loop": loop})


def character(cid, display, preview, states):
    _manifest_chars.append({"id": cid, "name": display, "preview": preview, "states": states})


def write_manifest():
    data = {
        "version": 1,
        "pixelsPerUnit": 120,
        "images": sorted(_manifest_images, key=lambda e: e["name"]),
        "animations": _manifest_anims,
        "characters": _manifest_chars,
    }
    with open(os.path.join(ART, "manifest.json"), "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")
