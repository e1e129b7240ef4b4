"""The car icons of the car table, one per car template: Sprite/Car/<templateName>."""
import functools

import tables
from motifs import car
from paint import union
from style import (BLUE, CREAM, GOLD, GREEN, NAVY, ORANGE, PINK, PURPLE, RED, STONE, TEAL, WHITE, Sticker,
                   Tone)

YELLOW = Tone('#FFF3A1', '#FFD43B', '#E39A12')
CYAN = Tone('#D6FBFF', '#5FE0F5', '#1FA5CF')
SILVER = Tone('#FFFFFF', '#DDE3EE', '#9AA6BE')
LIME = Tone('#E4FFB0', '#9BE34A', '#4FA52A')
BLACK = Tone('#7C7F99', '#44475E', '#26283A')

# template name -> (silhouette, body colour, extras)
CARS = {
    'Car_Runabout': ('hatch', RED, ()),
    'Car_Hatchback': ('hatch', BLUE, ()),
    'Car_Pickup': ('pickup', ORANGE, ()),
    'Car_Minivan': ('van', TEAL, ()),
    'Car_Roadster': ('sport', RED, ('stripe',)),
    'Car_Jeep': ('jeep', GREEN, ('rack',)),
    'Car_Coupe': ('sedan', PURPLE, ()),
    'Car_Taxi': ('taxi', YELLOW, ('checks',)),
    'Car_Camper': ('van', CREAM, ('rack', 'stripe')),
    'Car_Sedan': ('sedan', BLUE, ('stripe',)),
    'Car_Buggy': ('buggy', ORANGE, ('rack',)),
    'Car_Limousine': ('limo', BLACK, ()),
    'Car_Muscle': ('sport', ORANGE, ('stripe', 'spoiler')),
    'Car_Rally': ('hatch', BLUE, ('number', 'spoiler')),
    'Car_Convertible': ('sport', PINK, ()),
    'Car_Electric': ('hatch', CYAN, ('bolt',)),
    'Car_HotRod': ('sport', RED, ('flames',)),
    'Car_Sports': ('sport', YELLOW, ('spoiler', 'stripe')),
    'Car_Cabriolet': ('sedan', PINK, ('stripe',)),
    'Car_Hover': ('rocket', CYAN, ('stripe',)),
    'Car_Rocket': ('rocket', RED, ('spoiler',)),
    'Car_Concept': ('sport', SILVER, ('bolt', 'spoiler')),
    'Car_Supercar': ('sport', LIME, ('spoiler', 'stripe')),
    'Car_GoldCruiser': ('limo', GOLD, ('stripe',)),
}

WIDTH, HEIGHT = 256, 176


def extras(s, names, body):
    p = s.pen
    if 'spoiler' in names:
        s.add(union(p.rrect(0, 24, 16, 29, 2.5), p.rect(6, 27, 10, 34)), body, gloss=False)
    if 'rack' in names:
        s.add(union(p.rrect(26, 3, 66, 7, 2), p.rect(30, 5, 33, 12), p.rect(59, 5, 62, 12)), STONE, gloss=False)
    if 'stripe' in names:
        s.paint(p.rrect(8, 37, 94, 41, 2), WHITE, 0.85)
    if 'checks' in names:
        for i in range(10):
            s.paint(p.rect(6 + i * 8.6, 38, 6 + i * 8.6 + 4.3, 42), NAVY.dark, 0.85)
    if 'number' in names:
        s.add(p.circle(46, 40, 7.5), Tone('#FFFFFF', '#FFFFFF', '#D8DEEA'), gloss=False, outlined=False)
        s.paint(p.rect(45, 35, 47.5, 45), NAVY.dark)
    if 'bolt' in names:
        s.add(p.poly([(50, 31), (42, 42), (48, 42), (44, 51), (54, 38), (48, 38), (52, 31)]), YELLOW, gloss=False,
              outlined=False)
    if 'flames' in names:
        s.add(p.rpoly([(10, 36), (38, 30), (30, 36), (50, 34), (40, 40), (60, 40), (40, 46), (10, 46)], 1.5),
              Tone('#FFF3A1', '#FFB23B', '#E0621B'), gloss=False, outlined=False)


def render(kind, body, names):
    s = Sticker(WIDTH, HEIGHT, margin=14, outline=5.5)
    car(s, 1, 2, 98, body, kind)
    extras(s, names, body)
    return s.image()


def jobs():
    """One icon per car template of the car table."""
    out = []
    for row in tables.rows('CarConfig'):
        name = row['templateName']
        if name not in CARS:
            raise KeyError('car template %s of the car table has no look in tools/sprites/cars.py' % name)
        out.append(('Sprite/Car/' + name, None, functools.partial(render, *CARS[name])))
    return out


