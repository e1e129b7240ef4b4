"""The park icons of the park table: a small landscape card per park with the park's loop road."""
import functools
import math

import tables
from motifs import WHITE_TONE, car
from paint import intersect, subtract, union
from style import (ASPHALT, BLUE, CREAM, GOLD, GRASS, GREEN, GREY, LAVA, ORANGE, RED, ROCK, SAND, SKY, SNOW,
                   STONE, TEAL, WOOD, Sticker, Tone)

SIZE = 224
HORIZON = 52

PINE = Tone('#9BE08A', '#3FAF5A', '#1F7A45')
SEA = Tone('#9FE4FF', '#3FB6EE', '#1F7CC4')
DUSK = Tone('#FFC9A8', '#FF8C6B', '#C9485A')
NIGHT = Tone('#A9B4E8', '#6F7BC4', '#3E4790')
CANYON = Tone('#FFC08A', '#E9803F', '#B0501F')
CITY = Tone('#E4E9F5', '#B8C2DC', '#7C88AC')


def card(s, sky, ground):
    """The rounded card with sky and ground; returns the card mask for clipping."""
    p = s.pen
    frame = p.rrect(0, 0, 100, 100, 18)
    s.add(frame, sky, gloss=False)
    s.add(intersect(frame, p.rect(0, HORIZON, 100, 100)), ground, gloss=False, outlined=False, edge=False)
    return frame


def loop_road(s, frame, tone=ASPHALT):
    p = s.pen
    ring = subtract(p.ellipse(10, 64, 90, 96), p.ellipse(24, 71, 76, 89))
    s.add(intersect(ring, frame), tone, gloss=False, outlined=False)
    dashes = union(*[p.circle(50 + 33 * math.cos(math.radians(a)), 80 + 12.5 * math.sin(math.radians(a)), 1.4)
                     for a in range(0, 360, 30)])
    s.paint(intersect(dashes, frame), WHITE_TONE.base, 0.9)


def tree(s, x, y, h, tone=PINE, snow=False):
    p = s.pen
    s.add(p.rect(x - h * 0.08, y - h * 0.25, x + h * 0.08, y), WOOD, gloss=False, outlined=False)
    crown = union(p.poly([(x - h * 0.38, y - h * 0.22), (x + h * 0.38, y - h * 0.22), (x, y - h * 0.7)]),
                  p.poly([(x - h * 0.3, y - h * 0.5), (x + h * 0.3, y - h * 0.5), (x, y - h)]))
    s.add(crown, tone, gloss=False, outlined=False)
    if snow:
        s.add(p.poly([(x - h * 0.12, y - h * 0.8), (x + h * 0.12, y - h * 0.8), (x, y - h)]), SNOW, gloss=False,
              outlined=False, edge=False)


def round_tree(s, x, y, r):
    p = s.pen
    s.add(p.rect(x - r * 0.18, y - r, x + r * 0.18, y), WOOD, gloss=False, outlined=False)
    s.add(p.circle(x, y - r * 1.4, r), GREEN, outlined=False)


def sun(s, x, y, r, tone=GOLD):
    s.add(s.pen.circle(x, y, r), tone, gloss=False, outlined=False)


def cloud(s, x, y, w):
    p = s.pen
    s.add(union(p.circle(x, y, w * 0.22), p.circle(x + w * 0.25, y - w * 0.08, w * 0.28), p.circle(x + w * 0.52, y, w * 0.2),
                p.rrect(x - w * 0.1, y - w * 0.05, x + w * 0.65, y + w * 0.2, w * 0.12)),
          WHITE_TONE, gloss=False, outlined=False)


def meadow(s):
    frame = card(s, SKY, GRASS)
    p = s.pen
    sun(s, 78, 20, 10)
    cloud(s, 14, 24, 30)
    s.add(intersect(union(p.ellipse(-20, 40, 60, 80), p.ellipse(40, 44, 120, 84)), frame), GREEN, gloss=False,
          outlined=False)
    for x in (16, 84):
        round_tree(s, x, 62, 7)
    loop_road(s, frame)
    car(s, 40, 58, 22, RED)


def harbour(s):
    frame = card(s, SKY, SEA)
    p = s.pen
    cloud(s, 58, 18, 28)
    s.add(intersect(p.ellipse(-10, 56, 110, 120), frame), SAND, gloss=False, outlined=False)
    s.add(p.rrect(10, 22, 22, 56, 2), Tone('#FFFFFF', '#F4F6FA', '#C9D2E3'), gloss=False, outlined=False)
    for y in (28, 40):
        s.add(p.rect(10, y, 22, y + 5), RED, gloss=False, outlined=False, edge=False)
    s.add(p.poly([(8, 22), (24, 22), (16, 12)]), RED, gloss=False, outlined=False)
    s.add(p.poly([(62, 50), (92, 50), (88, 58), (66, 58)]), RED, gloss=False, outlined=False)
    s.add(p.poly([(76, 48), (76, 30), (88, 48)]), WHITE_TONE, gloss=False, outlined=False)
    loop_road(s, frame)
    car(s, 40, 58, 22, BLUE)


def canyon(s):
    frame = card(s, Tone('#FFE6B8', '#FFC77A', '#E89A4A'), SAND)
    p = s.pen
    sun(s, 50, 26, 12, Tone('#FFF6D0', '#FFE38A', '#F2B84B'))
    s.add(intersect(p.rpoly([(-4, 60), (4, 24), (30, 24), (36, 60)], 2), frame), CANYON, gloss=False, outlined=False)
    s.add(intersect(p.rpoly([(62, 60), (70, 32), (96, 32), (104, 60)], 2), frame), CANYON, gloss=False, outlined=False)
    cactus = union(p.rrect(47, 40, 53, 62, 3), p.rrect(40, 46, 45, 54, 2.5), p.rrect(55, 44, 60, 52, 2.5),
                   p.rect(42, 52, 50, 55), p.rect(50, 50, 58, 53))
    s.add(cactus, GREEN, gloss=False, outlined=False)
    loop_road(s, frame, Tone('#B7A08A', '#8E7864', '#5E4C3E'))
    car(s, 40, 58, 22, TEAL)


def snowfield(s):
    frame = card(s, Tone('#EAF6FF', '#BFE3FF', '#86BDEB'), SNOW)
    p = s.pen
    s.add(intersect(p.rpoly([(-10, 62), (26, 16), (56, 62)], 3), frame), STONE, gloss=False, outlined=False)
    s.add(intersect(p.rpoly([(34, 62), (70, 22), (110, 62)], 3), frame), Tone('#E1E8F5', '#A9B7D3', '#6E7EA6'),
          gloss=False, outlined=False)
    s.add(p.poly([(18, 26), (26, 16), (34, 26), (29, 24), (26, 28), (22, 24)]), SNOW, gloss=False, outlined=False)
    s.add(p.poly([(62, 31), (70, 22), (78, 31), (73, 29), (70, 33), (66, 29)]), SNOW, gloss=False, outlined=False)
    for x, h in ((12, 22), (88, 20)):
        tree(s, x, 66, h, snow=True)
    loop_road(s, frame, Tone('#A9B3C9', '#7C86A0', '#535B75'))
    car(s, 40, 58, 22, ORANGE)


def downtown(s):
    frame = card(s, Tone('#E3E8FF', '#A9B8FF', '#6F7FD6'), Tone('#C9CFDF', '#9CA4BA', '#6C738C'))
    p = s.pen
    towers = ((4, 30, 20), (20, 14, 18), (40, 24, 16), (58, 8, 20), (80, 26, 18))
    for i, (x, top, w) in enumerate(towers):
        tone = (CITY, BLUE, CREAM, Tone('#D6C9FF', '#A48BF0', '#6D54C4'), CITY)[i]
        s.add(p.rect(x, top, x + w, 62), tone, gloss=False, outlined=False)
        for wy in range(int(top) + 5, 58, 8):
            for wx in (x + w * 0.25, x + w * 0.62):
                s.paint(p.rect(wx, wy, wx + w * 0.16, wy + 4), Tone('#FFF6C2', '#FFE066', '#E0A81A').base, 0.9)
    loop_road(s, frame)
    car(s, 40, 58, 22, Tone('#FFF6C2', '#FFD43B', '#E39A12'))


def volcano(s):
    frame = card(s, DUSK, ROCK)
    p = s.pen
    s.add(intersect(p.rpoly([(4, 62), (38, 20), (62, 20), (96, 62)], 3), frame),
          Tone('#8C7774', '#5E4B4A', '#3A2C2C'), gloss=False, outlined=False)
    s.add(p.rpoly([(38, 21), (62, 21), (56, 32), (50, 28), (44, 34)], 1.5), LAVA, gloss=False, outlined=False)
    s.add(union(p.circle(44, 10, 6), p.circle(54, 7, 7), p.circle(60, 13, 5)), GREY, gloss=False, outlined=False)
    loop_road(s, frame, Tone('#8F7F7E', '#6A5857', '#433635'))
    car(s, 40, 58, 22, Tone('#E2F9FF', '#9FE7FF', '#4BB7E0'))


PARKS = {1: meadow, 2: harbour, 3: canyon, 4: snowfield, 5: downtown, 6: volcano}


def render(draw):
    s = Sticker(SIZE, outline=5)
    draw(s)
    return s.image()


def jobs():
    """One icon per row of the park table, under the row's icon name."""
    out = []
    for row in tables.rows('ParkConfig'):
        if row['ID'] not in PARKS:
            raise KeyError('park %d of the park table has no landscape in tools/sprites/parks.py' % row['ID'])
        out.append(('Sprite/Icon/' + row['iconName'], None, functools.partial(render, PARKS[row['ID']])))
    return out
