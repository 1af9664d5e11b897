"""Prints one SVG that sets every hazard and a few decorations on each kind of platform over each
backdrop, to check that what kills reads as deadly everywhere and nothing else does:

    python3 tools/art/hazard_sheet.py > /tmp/sheet.svg && /tmp/svg_to_png /tmp/sheet.svg /tmp/sheet.png
"""

import os
import re

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art")
THEMES = ("meadow", "candy", "night")
ENEMIES = ("enemies/slime_walk_0", "enemies/spiky_walk_0", "enemies/bee_fly_0", "enemies/crate")
DECORATIONS = ("decorations/mushroom", "decorations/flower_pink", "decorations/bush")

_count = [0]


def placed(name, x, y):
    """The drawing of art `name` moved to (x, y), its ids made unique within the sheet."""
    with open(os.path.join(ART, name + ".svg")) as f:
        text = f.read()
    _count[0] += 1
    prefix = "s%d_" % _count[0]
    text = re.sub(r'id="([^"]+)"', lambda m: 'id="%s%s"' % (prefix, m.group(1)), text)
    text = re.sub(r"url\(#([^)]+)\)", lambda m: "url(#%s%s)" % (prefix, m.group(1)), text)
    body = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    return '<g transform="translate(%s %s)">%s</g>' % (x, y, body)


def column(theme):
    parts = [placed("backdrops/%s/%s" % (theme, layer), 0, 0) for layer in ("far", "mid", "near")]
    for k, kind in enumerate(("big", "big_cracked", "big_moving")):
        y = 252 + k * 200
        parts.append(placed("platforms/%s/%s" % (theme, kind), 60, y))
        parts.append(placed("items/spikes", 80, y - 46))
        parts.append(placed("enemies/rock_glow_0", 230, y - 80))
    for k, enemy in enumerate(ENEMIES):
        parts.append(placed("platforms/%s/big" % theme, 600, 260 + k * 200))
        parts.append(placed(enemy, 640, 170 + k * 200))
    for k, decoration in enumerate(DECORATIONS):
        parts.append(placed("platforms/%s/small" % theme, 600, 1200 + k * 160))
        parts.append(placed(decoration, 640, 1130 + k * 160))
    return "".join(parts)


def main():
    width = 540 * len(THEMES)
    columns = "".join('<g transform="translate(%d 0) scale(0.5)">%s</g>' % (i * 540, column(theme))
                      for i, theme in enumerate(THEMES))
    print('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="960" viewBox="0 0 %d 960">%s</svg>'
          % (width, width, columns))


if __name__ == "__main__":
    main()
