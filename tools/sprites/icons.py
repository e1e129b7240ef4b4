"""Icons: currencies, rewards and boosts, decorations, the fly bonuses and the screens' buttons.

Every icon is a function drawing into a Sticker; ICONS maps its resource path to (function, size).
"""
import functools
import math

from motifs import (WHITE_TONE, arrow_up, car, clock, coin, coin_flat, coin_stack, gear, gem, lightning, mark,
                    person, shade, star, wing)
from paint import intersect, subtract, union
from style import (ASPHALT, BLUE, BROWN, CREAM, GOLD, GRASS, GREEN, INK, NAVY, ORANGE, PINK, PURPLE, RED, SKIN,
                   SKY, STONE, WHITE, WOOD, Sticker, Tone, sparkle)

ICONS = {}


def icon(path, size=160):
    def register(fn):
        ICONS[path] = (fn, size)
        return fn
    return register


def badge(s, tone, r=46):
    """The round coloured disc that boost icons sit on."""
    p = s.pen
    s.add(p.circle(50, 50, r), tone)
    s.paint(subtract(p.circle(50, 50, r * 0.86), p.circle(50, 50, r * 0.8)), tone.light, 0.6)


# ---------------------------------------------------------------- currencies and rewards

@icon('Sprite/Icon/icon_Gold')
def gold(s):
    coin(s, 50, 47, 45)


@icon('Sprite/Icon/icon_Diamond')
def diamond(s):
    gem(s, 50, 50, 92)


@icon('Sprite/Icon/icon_Exp')
def experience(s):
    star(s, 50, 53, 50)


@icon('Sprite/Icon/icon_BonusSpeed')
def bonus_speed(s):
    badge(s, BLUE)
    lightning(s, 46, 44, 62, GOLD)
    mark(s, 'x2', 70, 78, 22)


@icon('Sprite/Icon/icon_BonusGold')
def bonus_gold(s):
    badge(s, ORANGE)
    coin(s, 46, 44, 28)
    mark(s, 'x2', 70, 78, 22)


@icon('Sprite/Icon/icon_BonusExp')
def bonus_exp(s):
    badge(s, PURPLE)
    star(s, 46, 46, 32, tone=Tone('#FFF3B0', '#FFD23F', '#E39B12'))
    mark(s, 'x2', 70, 78, 22)


@icon('Sprite/Icon/icon_Car')
def reward_car(s):
    car(s, 2, 22, 96, RED, 'hatch')


@icon('Sprite/Icon/icon_Road')
def reward_road(s):
    p = s.pen
    s.add(p.circle(50, 50, 47), GRASS)
    road = p.line([(18, 96), (34, 70), (66, 52), (56, 30), (40, 4)], 22)
    road = intersect(road, p.circle(50, 50, 47))
    s.add(road, ASPHALT, gloss=False, outlined=False)
    dash = intersect(p.line([(18, 96), (34, 70), (66, 52), (56, 30), (40, 4)], 3.5), p.circle(50, 50, 44))
    stripes = union(*[p.circle(x, y, 6) for x, y in ((27, 82), (50, 61), (62, 41), (49, 18))])
    s.paint(intersect(dash, stripes), WHITE)
    s.add(p.star(78, 24, 13, 6, round_r=1.5), GOLD)


# ---------------------------------------------------------------- decorations

@icon('Sprite/Icon/icon_jiasudai')
def speed_up_area(s):
    p = s.pen
    s.add(p.rrect(6, 22, 94, 84, 16), ASPHALT)
    for x in (20, 44, 68):
        chevron = p.line([(x, 36), (x + 14, 53), (x, 70)], 9)
        s.add(chevron, Tone('#FFF7B0', '#FFE03A', '#E0A81A'), gloss=False)


@icon('Sprite/Icon/icon_juguangdeng')
def spotlight(s):
    p = s.pen
    beam = p.poly([(60, 28), (96, 6), (96, 56)])
    s.add(beam, Tone('#FFFDF0', '#FFF3A0', '#FFE066'), gloss=False, edge=False, outlined=False, opacity=0.85)
    s.add(p.rrect(40, 72, 60, 96, 4), NAVY, gloss=False)
    s.add(p.poly([(14, 98), (86, 98), (80, 86), (20, 86)]), NAVY)
    s.add(p.line([(50, 86), (50, 60)], 8), STONE, gloss=False)
    head = p.rpoly([(18, 22), (54, 10), (64, 44), (28, 56)], 4)
    s.add(head, RED)
    s.add(p.ellipse(52, 12, 70, 46), Tone('#FFFFFF', '#FFF6BF', '#F0C93A'), gloss=False)
    sparkle(s, 62, 22, 6)


@icon('Sprite/Icon/icon_jiangbei')
def trophy(s):
    p = s.pen
    handles = union(p.arc(24, 34, 14, 90, 270, 7), p.arc(76, 34, 14, -90, 90, 7))
    s.add(handles, GOLD, gloss=False)
    cup = p.rpoly([(18, 12), (82, 12), (78, 40), (60, 60), (40, 60), (22, 40)], 6)
    s.add(cup, GOLD)
    s.add(p.rect(43, 58, 57, 76), shade(GOLD), gloss=False)
    s.add(p.rrect(26, 76, 74, 94, 5), Tone('#C98BFF', '#8E5BE8', '#5F35B8'))
    s.add(p.rrect(36, 80, 64, 88, 2), GOLD, gloss=False, outlined=False, edge=False)
    s.add(p.star(50, 33, 13, 6, round_r=1.2), Tone('#FFFFFF', '#FFF6C9', '#F2B84B'), gloss=False, outlined=False)
    sparkle(s, 30, 22, 7)


@icon('Sprite/Icon/icon_reqiqiu')
def balloon(s):
    p = s.pen
    s.paint(union(p.line([(36, 66), (42, 82)], 2.5), p.line([(64, 66), (58, 82)], 2.5)), INK)
    s.add(p.rrect(38, 80, 62, 96, 4), WOOD)
    env = union(p.circle(50, 38, 36), p.poly([(20, 52), (80, 52), (62, 72), (38, 72)]))
    s.add(env, RED)
    s.add(intersect(p.ellipse(38, 2, 62, 74), env), Tone('#FFFFFF', '#FFF4DE', '#E9CFA2'), gloss=False, outlined=False, edge=False)
    s.add(intersect(p.ellipse(45, 2, 55, 74), env), RED, gloss=False, outlined=False, edge=False)
    s.add(p.rrect(36, 66, 64, 74, 3), shade(RED), gloss=False, outlined=False)
    sparkle(s, 30, 22, 7)


@icon('Sprite/Icon/icon_diaosu')
def statue(s):
    p = s.pen
    bronze = Tone('#B8F0DA', '#5CC2A0', '#2E8A70')   # a statue gone green with age
    s.add(p.rrect(20, 78, 80, 96, 4), STONE)
    s.add(p.rrect(28, 68, 72, 80, 3), STONE)
    figure = union(p.circle(50, 18, 11),
                   p.rpoly([(36, 32), (64, 32), (60, 68), (40, 68)], 5),
                   p.line([(38, 36), (24, 14)], 8),
                   p.line([(62, 36), (70, 50)], 8))
    s.add(figure, bronze)
    s.add(p.star(22, 10, 9, 4, round_r=1), GOLD)


# ---------------------------------------------------------------- fly bonuses

def winged(s, draw):
    wing(s, 30, 44, 30, -1)
    wing(s, 70, 44, 30, 1)
    draw()


@icon('Sprite/Icon/Gold_Small', 180)
def fly_gold_small(s):
    winged(s, lambda: coin(s, 50, 50, 27))


@icon('Sprite/Icon/Gold_Large', 180)
def fly_gold_large(s):
    def draw():
        coin(s, 38, 56, 22, glint=False)
        coin(s, 62, 56, 22, glint=False)
        coin(s, 50, 40, 26)
    winged(s, draw)


@icon('Sprite/Icon/Gold_Ad_Small', 180)
def fly_gold_ad_small(s):
    def draw():
        p = s.pen
        sack = p.rpoly([(34, 32), (66, 32), (80, 66), (74, 82), (26, 82), (20, 66)], 10)
        s.add(sack, WOOD)
        s.add(p.rrect(38, 22, 62, 34, 5), shade(WOOD), gloss=False)
        s.add(p.rpoly([(36, 12), (64, 12), (58, 24), (42, 24)], 4), WOOD, gloss=False)
        coin(s, 50, 60, 14, glint=False)
        sparkle(s, 32, 46, 5)
    winged(s, draw)


@icon('Sprite/Icon/Gold_Ad_Large', 180)
def fly_gold_ad_large(s):
    def draw():
        p = s.pen
        s.add(p.rpoly([(22, 46), (78, 46), (84, 18), (28, 12)], 5), shade(WOOD))
        s.add(p.rpoly([(27, 42), (74, 42), (78, 22), (32, 17)], 3), Tone('#A8663A', '#7E4524', '#5A2E16'),
              gloss=False, outlined=False)
        for cx, cy in ((34, 46), (66, 46), (50, 40), (42, 34), (58, 34)):
            coin_flat(s, cx, cy, 11, 3.5)
        s.add(p.rrect(18, 48, 82, 88, 6), WOOD)
        s.add(p.rect(18, 56, 82, 61), shade(WOOD), gloss=False, outlined=False, edge=False)
        for x in (28, 72):
            s.add(p.rect(x - 3.5, 48, x + 3.5, 88), GOLD, gloss=False, outlined=False)
        s.add(p.rrect(43, 54, 57, 72, 3), GOLD, gloss=False)
        s.paint(p.circle(50, 62, 2.5), INK)
        sparkle(s, 62, 28, 6)
        sparkle(s, 36, 38, 4)
    winged(s, draw)


# ---------------------------------------------------------------- the main screen's buttons

@icon('Sprite/Icon/icon_speed')
def upgrade_speed(s):
    p = s.pen
    s.add(p.pie(50, 60, 46, 180, 360), BLUE)
    s.add(p.rect(4, 58, 96, 70), BLUE, gloss=False)
    s.add(p.pie(50, 60, 36, 180, 360), WHITE_TONE, gloss=False, outlined=False)
    for a, tone in ((200, GREEN), (240, GOLD), (300, ORANGE), (340, RED)):
        x, y = 50 + 30 * math.cos(math.radians(a)), 60 + 30 * math.sin(math.radians(a))
        s.paint(p.circle(x, y, 4), tone.base)
    s.paint(p.line([(50, 60), (74, 34)], 6), RED.dark)
    s.add(p.circle(50, 60, 8), NAVY, gloss=False, outlined=False)


@icon('Sprite/Icon/icon_income')
def upgrade_income(s):
    p = s.pen
    bill = Tone('#C8F5B0', '#7FD66A', '#3E9E48')
    s.add(p.rpoly([(10, 30), (70, 16), (80, 58), (20, 72)], 5), bill)
    s.paint(p.circle(45, 44, 10), bill.dark, 0.6)
    coin_stack(s, 66, 94, 24, 3)
    coin(s, 66, 58, 16, glint=False)


@icon('Sprite/Icon/icon_carcount')
def upgrade_car_count(s):
    car(s, 24, 2, 72, BLUE, 'hatch')
    car(s, 2, 40, 80, RED, 'hatch')


@icon('Sprite/Icon/icon_lvlup')
def level_up(s):
    arrow_up(s, 50, 6, 88, GREEN)


@icon('Sprite/Icon/icon_arrow', 96)
def next_value(s):
    """The arrow between a value and the value after the next upgrade."""
    p = s.pen
    s.add(p.rpoly([(6, 36), (50, 36), (50, 12), (94, 50), (50, 88), (50, 64), (6, 64)], 6), GREEN)


@icon('Sprite/Icon/icon_level', 128)
def account_level(s):
    """The badge beside the account level."""
    p = s.pen
    s.add(p.rpoly([(50, 2), (92, 18), (88, 62), (50, 98), (12, 62), (8, 18)], 8), BLUE)
    s.add(p.star(50, 48, 26, 12, round_r=2.5), GOLD, gloss=False)


@icon('Sprite/Icon/icon_station')
def station(s):
    p = s.pen
    s.add(p.rrect(14, 44, 86, 94, 6), CREAM)
    s.add(p.rrect(38, 62, 62, 94, 4), BLUE)
    s.add(p.rpoly([(4, 48), (50, 10), (96, 48)], 5), RED)
    s.add(p.rrect(20, 56, 32, 72, 2), SKY, gloss=False, outlined=False)
    s.add(p.rrect(68, 56, 80, 72, 2), SKY, gloss=False, outlined=False)
    s.add(p.circle(50, 36, 7), WHITE_TONE, gloss=False, outlined=False)


@icon('Sprite/Icon/icon_queue')
def queue(s):
    person(s, 78, 20, 40, ORANGE)
    person(s, 22, 20, 40, GREEN)
    person(s, 50, 8, 52, BLUE)


@icon('Sprite/Icon/icon_customer')
def customer_rate(s):
    person(s, 40, 6, 80, PINK)
    clock(s, 76, 72, 20, GREEN)


@icon('Sprite/Icon/icon_passenger', 112)
def passenger(s):
    person(s, 50, 4, 92, ORANGE)


@icon('Sprite/Icon/icon_garage')
def garage(s):
    p = s.pen
    s.add(p.rpoly([(4, 40), (50, 8), (96, 40), (96, 94), (4, 94)], 5), Tone('#FFE0B0', '#F6B562', '#C77A2E'))
    s.add(p.rrect(18, 46, 82, 94, 4), STONE, gloss=False)
    for y in (56, 66, 76, 86):
        s.paint(p.rect(20, y, 80, y + 2.2), STONE.dark, 0.7)
    s.add(p.rpoly([(0, 42), (50, 6), (100, 42), (92, 46), (50, 16), (8, 46)], 2), RED)


@icon('Sprite/Icon/icon_map')
def switch_park(s):
    p = s.pen
    panels = [(6, 18, 36, 86, GREEN), (36, 10, 64, 92, Tone('#DFF6C8', '#A9E383', '#5FAF4A')),
              (64, 18, 94, 86, GREEN)]
    for x0, ya, x1, yb, tone in panels:
        s.add(p.poly([(x0, ya if x0 != 36 else 18), (x1, 10 if x0 == 36 else 18), (x1, 84 if x0 == 36 else 92),
                      (x0, 92 if x0 == 36 else 86)]), tone, gloss=False)
    s.paint(p.line([(14, 70), (30, 50), (50, 62), (72, 40)], 3.5), WHITE, 0.9)
    pin = union(p.circle(72, 32, 16), p.poly([(58, 40), (86, 40), (72, 64)]))
    s.add(pin, RED)
    s.add(p.circle(72, 32, 6), WHITE_TONE, gloss=False, outlined=False)


@icon('Sprite/Icon/icon_setting')
def settings(s):
    gear(s, 50, 50, 46, STONE)


@icon('Sprite/Icon/icon_turntable')
def lucky_wheel(s):
    p = s.pen
    s.add(p.circle(50, 52, 44), NAVY)
    tones = [RED, GOLD, BLUE, GREEN, PURPLE, ORANGE]
    for i, tone in enumerate(tones):
        s.add(p.pie(50, 52, 37, -90 + i * 60, -30 + i * 60), tone, gloss=False, edge=False, outlined=False)
    for i in range(6):
        a = math.radians(-90 + i * 60)
        s.paint(p.line([(50, 52), (50 + 37 * math.cos(a), 52 + 37 * math.sin(a))], 2.4), WHITE, 0.9)
    s.add(p.circle(50, 52, 9), GOLD, gloss=False)
    s.add(p.rpoly([(40, 0), (60, 0), (50, 18)], 3), RED)


@icon('Sprite/Icon/icon_goldx2')
def ad_gold_x2(s):
    coin(s, 44, 44, 40)
    mark(s, 'x2', 70, 80, 24, tone=Tone('#FFFFFF', '#FFFFFF', '#D9E3F2'))


@icon('Sprite/Icon/icon_repair')
def repair(s):
    p = s.pen
    handle = p.line([(24, 78), (64, 38)], 14)
    head = subtract(p.circle(70, 30, 20), union(p.poly([(70, 30), (100, 14), (100, 0), (84, 0)]), p.circle(80, 20, 8)))
    s.add(union(handle, head), STONE)
    hammer = p.line([(30, 30), (74, 78)], 11)
    s.add(hammer, WOOD)
    s.add(p.rpoly([(14, 30), (34, 10), (48, 24), (28, 44)], 3), Tone('#FFB3A6', '#FF6B57', '#C93A2E'))


@icon('Sprite/Icon/icon_robber')
def robber(s):
    p = s.pen
    s.add(p.circle(50, 54, 40), SKIN)
    s.add(intersect(p.circle(50, 54, 41), p.rect(0, 0, 100, 34)), NAVY, gloss=False, outlined=False)
    s.add(p.rrect(6, 40, 94, 60, 10), Tone('#5C5F7A', '#33364F', '#1E2034'), gloss=False)
    s.add(union(p.circle(34, 50, 7), p.circle(66, 50, 7)), WHITE_TONE, gloss=False, outlined=False)
    s.paint(union(p.circle(35, 51, 3), p.circle(67, 51, 3)), INK)
    s.paint(p.arc(50, 70, 10, 20, 160, 3.5), INK)
    s.add(p.rpoly([(14, 22), (86, 22), (80, 4), (20, 4)], 6), Tone('#5C5F7A', '#33364F', '#1E2034'))


@icon('Sprite/Icon/icon_manager')
def manager(s):
    person(s, 50, 4, 92, NAVY, tie=RED, hair=BROWN)


@icon('Sprite/Icon/icon_exmode')
def ex_mode(s):
    p = s.pen
    crown = p.rpoly([(8, 30), (30, 52), (50, 14), (70, 52), (92, 30), (82, 80), (18, 80)], 4)
    s.add(crown, GOLD)
    s.add(p.rrect(16, 76, 84, 92, 4), shade(GOLD))
    for x, tone in ((30, RED), (50, BLUE), (70, GREEN)):
        s.add(p.circle(x, 66, 6), tone, gloss=False, outlined=False)
    for x, y in ((8, 30), (50, 14), (92, 30)):
        s.add(p.circle(x, y, 6), GOLD, gloss=False)
    sparkle(s, 32, 40, 6)


@icon('Sprite/Icon/icon_ad', 96)
def advertisement(s):
    p = s.pen
    s.add(p.rrect(4, 18, 96, 82, 18), ORANGE)
    s.add(p.rpoly([(38, 32), (38, 68), (70, 50)], 4), WHITE_TONE, gloss=False)


@icon('Sprite/Icon/icon_lock', 96)
def lock(s):
    p = s.pen
    s.add(p.arc(50, 40, 22, 180, 360, 10), STONE, gloss=False)
    s.add(p.rect(21, 38, 33, 48), STONE, gloss=False)
    s.add(p.rect(67, 38, 79, 48), STONE, gloss=False)
    s.add(p.rrect(12, 44, 88, 96, 10), GOLD)
    s.add(union(p.circle(50, 64, 7), p.rrect(46, 64, 54, 80, 3)), shade(GOLD), gloss=False, outlined=False)


@icon('Sprite/Icon/icon_check', 96)
def check(s):
    s.add(s.pen.line([(14, 52), (40, 78), (86, 24)], 18), GREEN, gloss=False)


@icon('Sprite/Icon/icon_close', 112)
def close(s):
    p = s.pen
    s.add(p.circle(50, 50, 46), RED)
    s.add(union(p.line([(32, 32), (68, 68)], 13), p.line([(68, 32), (32, 68)], 13)), WHITE_TONE, gloss=False,
          outlined=False)


@icon('Sprite/Icon/icon_hand')
def guide_hand(s):
    p = s.pen
    hand = union(p.rrect(36, 4, 54, 60, 9),
                 p.rrect(52, 34, 68, 64, 8), p.rrect(66, 38, 82, 68, 8),
                 p.rpoly([(16, 52), (30, 44), (40, 62)], 4),
                 p.rrect(30, 44, 86, 92, 18))
    s.add(hand, Tone('#FFFFFF', '#FFF1E4', '#E7BFA0'))
    s.add(p.rrect(30, 84, 86, 98, 4), BLUE, gloss=False)


@icon('Sprite/Icon/icon_clock', 96)
def timer(s):
    clock(s, 50, 52, 44, BLUE)


@icon('Sprite/Icon/icon_sound', 128)
def sound(s):
    p = s.pen
    s.add(p.poly([(8, 36), (30, 36), (56, 12), (56, 88), (30, 64), (8, 64)]), BLUE)
    s.add(union(p.arc(54, 50, 22, -50, 50, 7), p.arc(54, 50, 38, -50, 50, 7)), BLUE, gloss=False)


@icon('Sprite/Icon/icon_vibrate', 128)
def vibrate(s):
    p = s.pen
    s.add(p.rrect(30, 6, 70, 94, 9), NAVY)
    s.add(p.rrect(36, 16, 64, 78, 3), SKY, gloss=False, outlined=False)
    for side in (-1, 1):
        x = 50 + side * 32
        s.add(p.line([(x, 28), (x + side * 8, 40), (x, 52), (x + side * 8, 64), (x, 76)], 5), ORANGE, gloss=False)


@icon('Sprite/Icon/icon_language', 128)
def language(s):
    p = s.pen
    s.add(p.circle(50, 50, 46), BLUE)
    land = union(p.rpoly([(20, 22), (46, 14), (50, 36), (34, 52), (18, 42)], 4),
                 p.rpoly([(58, 44), (82, 40), (86, 62), (66, 84), (56, 66)], 4))
    s.add(intersect(land, p.circle(50, 50, 44)), GREEN, gloss=False, outlined=False)


@icon('Sprite/Icon/icon_signin', 128)
def sign_in(s):
    p = s.pen
    s.add(p.rrect(8, 14, 92, 94, 10), CREAM)
    s.add(intersect(p.rrect(8, 14, 92, 94, 10), p.rect(0, 0, 100, 36)), RED, outlined=False)
    for x in (30, 70):
        s.add(p.rrect(x - 5, 4, x + 5, 24, 4), STONE, gloss=False)
    s.add(p.line([(30, 64), (44, 78), (70, 48)], 9), GREEN, gloss=False, outlined=False)


@icon('Sprite/Icon/icon_gift', 128)
def gift(s):
    p = s.pen
    s.add(union(p.ellipse(24, 6, 52, 30), p.ellipse(48, 6, 76, 30)), RED, gloss=False)
    s.add(p.rrect(14, 44, 86, 94, 6), PURPLE)
    s.add(p.rrect(8, 28, 92, 48, 6), PURPLE)
    s.add(p.rect(43, 28, 57, 94), GOLD, gloss=False, outlined=False)


def render(fn, size):
    s = Sticker(size)
    fn(s)
    return s.image()


def jobs():
    """(path, border, make) of every icon."""
    return [(path, None, functools.partial(render, fn, size)) for path, (fn, size) in ICONS.items()]
