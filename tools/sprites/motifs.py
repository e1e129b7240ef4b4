"""Pieces that several icons share: coins, gems, stars, wings, people, cars, the "x2" mark."""
import math

from glyphs import text_mask, text_width
from paint import intersect, shift, subtract, union
from style import BLUE, DIAMOND, GOLD, INK, NAVY, PURPLE, RED, SKIN, STONE, Tone, sparkle

GOLD_EMBOSS = Tone('#FFD95C', '#F2A51C', '#C97A0C')
WHITE_TONE = Tone('#FFFFFF', '#FFFFFF', '#D9E3F2')
TYRE = Tone('#6B6E86', '#3E4159', '#25273A')
GLASS = Tone('#E8FBFF', '#A9E9FF', '#5BB8E6')
FEATHER_LINE = Tone('#FFFFFF', '#FFFFFF', '#C8D4EA').dark


def coin(s, cx, cy, r, tone=GOLD, emboss=True, glint=True):
    """A coin seen from the front, with its rim showing below."""
    p = s.pen
    s.add(p.circle(cx, cy + r * 0.1, r), shade(tone), gloss=False)
    s.add(p.circle(cx, cy, r), tone)
    ring = subtract(p.circle(cx, cy, r * 0.74), p.circle(cx, cy, r * 0.66))
    s.paint(ring, tone.dark, 0.55)
    if emboss:
        s.add(p.star(cx, cy + r * 0.03, r * 0.46, r * 0.21, round_r=r * 0.04), GOLD_EMBOSS, gloss=False, outlined=False)
    if glint:
        sparkle(s, cx - r * 0.5, cy - r * 0.5, r * 0.22)


def coin_flat(s, cx, cy, rx, thick, tone=GOLD):
    """A coin lying flat (seen from above at an angle), for piles and stacks."""
    p = s.pen
    ry = rx * 0.42
    side = union(p.ellipse(cx - rx, cy - ry + thick, cx + rx, cy + ry + thick), p.rect(cx - rx, cy, cx + rx, cy + thick))
    s.add(side, shade(tone), gloss=False)
    s.add(p.ellipse(cx - rx, cy - ry, cx + rx, cy + ry), tone, gloss=False)
    s.paint(subtract(p.ellipse(cx - rx * 0.7, cy - ry * 0.7, cx + rx * 0.7, cy + ry * 0.7),
                     p.ellipse(cx - rx * 0.6, cy - ry * 0.6, cx + rx * 0.6, cy + ry * 0.6)), tone.dark, 0.5)


def coin_stack(s, cx, bottom, rx, count, thick=None):
    thick = rx * 0.22 if thick is None else thick
    for i in range(count):
        coin_flat(s, cx, bottom - rx * 0.42 - thick - i * thick * 1.05, rx, thick)


def gem(s, cx, cy, w, tone=DIAMOND, glint=True):
    """A cut gem: crown on top, pavilion to the point below; w is its width."""
    p = s.pen
    h = w * 0.86
    x0, x1, top, girdle, point = cx - w / 2, cx + w / 2, cy - h * 0.45, cy - h * 0.2, cy + h * 0.55
    outline = [(x0, girdle), (x0 + w * 0.2, top), (x1 - w * 0.2, top), (x1, girdle), (cx, point)]
    s.add(p.rpoly(outline, w * 0.02), tone)
    light = Tone('#E9FDFF', '#C4F7FF', '#8FE8FB')
    mid = Tone('#8AE9FC', '#5AD9F7', '#2FB0E4')
    s.add(p.poly([(x0 + w * 0.2, top), (x1 - w * 0.2, top), (x1 - w * 0.3, girdle), (x0 + w * 0.3, girdle)]),
          light, gloss=False, edge=False, outlined=False)
    s.add(p.poly([(x0 + w * 0.3, girdle), (x1 - w * 0.3, girdle), (cx, point)]), mid, gloss=False, edge=False,
          outlined=False)
    s.add(p.poly([(x1 - w * 0.3, girdle), (x1, girdle), (cx, point)]), shade(tone),
          gloss=False, edge=False, outlined=False)
    facet = union(p.line([(x0 + w * 0.02, girdle), (x1 - w * 0.02, girdle)], w * 0.025),
                  p.line([(x0 + w * 0.3, girdle), (cx, point)], w * 0.02),
                  p.line([(x1 - w * 0.3, girdle), (cx, point)], w * 0.02))
    s.paint(facet, tone.dark, 0.55)
    if glint:
        sparkle(s, x0 + w * 0.3, top + h * 0.12, w * 0.14)


def star(s, cx, cy, r, tone=PURPLE, inner=True, glint=True):
    p = s.pen
    s.add(p.star(cx, cy, r, r * 0.5, round_r=r * 0.1), tone)
    if inner:
        s.add(p.star(cx, cy + r * 0.04, r * 0.5, r * 0.25, round_r=r * 0.05),
              Tone.of(tone.light, tone.light, tone.base), gloss=False, outlined=False)
    if glint:
        sparkle(s, cx - r * 0.35, cy - r * 0.3, r * 0.2)


def wing(s, cx, cy, span, side):
    """A white wing of three feathers; side -1 points left, +1 right."""
    p = s.pen
    feathers = []
    for i, (length, drop) in enumerate(((1.0, 0.0), (0.82, 0.22), (0.62, 0.42))):
        x_tip = cx + side * span * length
        y = cy - span * 0.25 + drop * span
        w = span * 0.16
        pts = [(cx, y - w * 0.3), (x_tip, y - w), (x_tip + side * w * 0.4, y - w * 0.2),
               (x_tip - side * w * 0.2, y + w * 0.7), (cx, y + w * 1.1)]
        feathers.append(p.rpoly(pts, w * 0.3))
    s.add(union(*feathers), WHITE_TONE)
    for f in feathers[1:]:
        # the top edge of each lower feather, where it tucks under the one above
        s.paint(subtract(f, shift(f, 0, -p.s(span * 0.05))), FEATHER_LINE, 0.9)


def mark(s, text, cx, cy, size, tone=WHITE_TONE, weight=None):
    """A short mark such as "x2" in the stroke alphabet, centred at (cx, cy), outlined in ink."""
    weight = size * 0.34 if weight is None else weight
    w = text_width(text, size, weight)
    m = text_mask(s.pen, text, cx - w / 2, cy - size / 2, size, weight)
    s.add(m, tone, gloss=False, edge=False)


def person(s, cx, top, size, shirt=BLUE, tie=None, hair=NAVY):
    """A friendly bust: round head over rounded shoulders."""
    p = s.pen
    head_r = size * 0.24
    body = p.rrect(cx - size * 0.42, top + size * 0.5, cx + size * 0.42, top + size * 1.05, size * 0.3)
    body = intersect(body, p.rect(cx - size, top, cx + size, top + size))
    s.add(body, shirt)
    if tie is not None:
        s.add(p.poly([(cx - size * 0.07, top + size * 0.56), (cx + size * 0.07, top + size * 0.56),
                      (cx + size * 0.1, top + size * 0.85), (cx, top + size * 0.95), (cx - size * 0.1, top + size * 0.85)]),
              tie, gloss=False, outlined=False)
    s.add(p.circle(cx, top + head_r + size * 0.04, head_r), SKIN)
    hair_m = intersect(p.circle(cx, top + head_r + size * 0.04, head_r * 1.02),
                       p.rect(cx - head_r * 1.1, top, cx + head_r * 1.1, top + head_r * 0.85))
    s.add(hair_m, hair, gloss=False, outlined=False)
    eye = size * 0.03
    s.paint(union(p.circle(cx - head_r * 0.38, top + head_r * 1.25, eye),
                  p.circle(cx + head_r * 0.38, top + head_r * 1.25, eye)), INK)


def car(s, x0, y0, w, body=RED, kind='hatch'):
    """A chunky car seen from the side; (x0, y0) the top-left of its box, w its length.

    kind picks the silhouette: hatch, sedan, pickup, van, sport, jeep, taxi, limo, buggy, rocket.
    """
    p = s.pen
    h = w * 0.62
    wheel_r = w * 0.13
    base = y0 + h - wheel_r * 0.9
    cab = {
        'hatch': [(0.12, 0.55), (0.28, 0.18), (0.66, 0.18), (0.86, 0.55)],
        'sedan': [(0.22, 0.55), (0.34, 0.2), (0.64, 0.2), (0.78, 0.55)],
        'pickup': [(0.14, 0.55), (0.2, 0.16), (0.48, 0.16), (0.54, 0.55)],
        'van': [(0.08, 0.55), (0.12, 0.1), (0.84, 0.1), (0.9, 0.55)],
        'sport': [(0.26, 0.58), (0.42, 0.3), (0.62, 0.3), (0.8, 0.58)],
        'jeep': [(0.14, 0.55), (0.16, 0.14), (0.7, 0.14), (0.74, 0.55)],
        'taxi': [(0.2, 0.55), (0.32, 0.2), (0.66, 0.2), (0.8, 0.55)],
        'limo': [(0.16, 0.55), (0.24, 0.24), (0.8, 0.24), (0.88, 0.55)],
        'buggy': [(0.3, 0.55), (0.34, 0.16), (0.62, 0.16), (0.7, 0.55)],
        'rocket': [(0.3, 0.6), (0.44, 0.26), (0.6, 0.26), (0.74, 0.6)],
    }[kind]
    low = kind in ('sport', 'rocket')
    body_top = y0 + h * (0.5 if low else 0.46)
    cab_pts = [(x0 + cx * w, y0 + cy * h) for cx, cy in cab]
    s.add(p.rpoly(cab_pts, w * 0.05), body)
    front = 0.98 if kind != 'rocket' else 1.0
    hull = p.rrect(x0, body_top, x0 + w * front, base, h * (0.16 if low else 0.14))
    if kind in ('sport', 'rocket'):
        hull = union(hull, p.rpoly([(x0 + w * 0.6, body_top), (x0 + w, body_top + h * 0.1),
                                    (x0 + w, base), (x0 + w * 0.6, base)], w * 0.03))
    s.add(hull, body)
    # windows: the cab shrunk, split by a pillar
    win = p.rpoly([(x0 + (cx + (0.05 if i in (0, 1) else -0.05)) * w, y0 + (cy + (0.07 if i in (1, 2) else 0.0)) * h)
                   for i, (cx, cy) in enumerate(cab[:2] + cab[2:])], w * 0.03)
    win = intersect(win, p.rect(x0, y0, x0 + w, body_top - h * 0.02))
    s.add(win, GLASS, edge=True, outlined=False)
    mid_x = x0 + (cab[1][0] + cab[2][0]) / 2 * w
    s.paint(intersect(p.rect(mid_x - w * 0.02, y0, mid_x + w * 0.02, body_top), win), body.base)
    if kind == 'taxi':
        s.add(p.rrect(mid_x - w * 0.09, y0 + h * 0.06, mid_x + w * 0.09, y0 + h * 0.2, w * 0.03),
              Tone('#FFF6C2', '#FFE066', '#E0A81A'), gloss=False)
    if kind == 'rocket':
        s.add(p.rpoly([(x0 - w * 0.04, body_top + h * 0.05), (x0 + w * 0.12, body_top + h * 0.05),
                       (x0 + w * 0.12, base - h * 0.08), (x0 - w * 0.04, base - h * 0.08)], w * 0.02),
              STONE, gloss=False)
    # stripe and light
    s.paint(p.rrect(x0 + w * 0.06, body_top + h * 0.16, x0 + w * 0.92, body_top + h * 0.22, h * 0.03), body.light, 0.7)
    s.add(p.circle(x0 + w * 0.92, body_top + h * 0.1, w * 0.035), Tone('#FFFFFF', '#FFF4B0', '#E6B800'),
          gloss=False, outlined=False)
    for wx in (0.24, 0.76):
        c = (x0 + wx * w, base)
        s.add(p.circle(c[0], c[1], wheel_r), TYRE, gloss=False)
        s.add(p.circle(c[0], c[1], wheel_r * 0.48), STONE, gloss=False, outlined=False)


def lightning(s, cx, cy, h, tone):
    p = s.pen
    w = h * 0.62
    pts = [(cx + w * 0.12, cy - h / 2), (cx - w * 0.42, cy + h * 0.08), (cx - w * 0.02, cy + h * 0.08),
           (cx - w * 0.16, cy + h / 2), (cx + w * 0.42, cy - h * 0.1), (cx + w * 0.02, cy - h * 0.1),
           (cx + w * 0.2, cy - h / 2)]
    s.add(p.rpoly(pts, h * 0.025), tone)


def arrow_up(s, cx, top, h, tone):
    p = s.pen
    w = h * 0.8
    pts = [(cx, top), (cx + w / 2, top + h * 0.48), (cx + w * 0.2, top + h * 0.48), (cx + w * 0.2, top + h),
           (cx - w * 0.2, top + h), (cx - w * 0.2, top + h * 0.48), (cx - w / 2, top + h * 0.48)]
    s.add(p.rpoly(pts, h * 0.06), tone)


def clock(s, cx, cy, r, tone=BLUE):
    p = s.pen
    s.add(p.circle(cx, cy, r), tone)
    s.add(p.circle(cx, cy, r * 0.74), WHITE_TONE, gloss=False, outlined=False)
    s.paint(union(p.line([(cx, cy), (cx, cy - r * 0.5)], r * 0.14), p.line([(cx, cy), (cx + r * 0.36, cy + r * 0.1)], r * 0.14)), INK)


def gear(s, cx, cy, r, tone, teeth=8):
    p = s.pen
    pts = []
    for i in range(teeth * 4):
        a = math.radians(360.0 * i / (teeth * 4) - 90)
        rr = r if (i % 4) in (1, 2) else r * 0.78
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    body = subtract(p.rpoly(pts, r * 0.05), p.circle(cx, cy, r * 0.32))
    s.add(body, tone)


def shade(tone):
    """The same colour one step darker, for the unlit sides of a part."""
    return Tone.of(tone.base, tone.dark, tone.dark)

