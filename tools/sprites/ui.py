"""Interface pieces: buttons, panels, tabs, bars, the slider knob, the red dot, the backdrop and effects.

Sliced pieces carry a border [left, bottom, right, top] in pixels: the corners keep their size and
the middle stretches, so one small sprite serves every button or panel size.
"""
import math

import numpy as np

from paint import Canvas, Pen, blur, mix, rgb, shift, subtract, union
from style import (BLUE, CREAM, DIAMOND, GOLD, GREEN, GREY, INK, ORANGE, PURPLE, RED, SHADOW, WHITE, Sticker,
                   Tone, rounded_box)

PIECES = []


def piece(path, border=None):
    def register(fn):
        PIECES.append((path, border, fn))
        return fn
    return register


# ---------------------------------------------------------------- buttons

BUTTON = 128        # button sprites are BUTTON x BUTTON pixels
BUTTON_RADIUS = 40
BUTTON_LIP = 10
BUTTON_SHADOW = 6
BUTTON_BORDER = [46, BUTTON_LIP + BUTTON_SHADOW + 40, 46, 44]

YELLOW = Tone('#FFF3A1', '#FFD43B', '#E39A12')


def button(tone):
    return lambda: rounded_box(BUTTON, BUTTON, BUTTON_RADIUS, tone, lip=BUTTON_LIP, outline=4,
                               shadow=BUTTON_SHADOW)


for _name, _tone in (('green', GREEN), ('yellow', YELLOW), ('blue', BLUE), ('red', RED),
                     ('purple', PURPLE), ('orange', ORANGE), ('grey', GREY), ('cyan', DIAMOND)):
    piece('Sprite/UI/btn_' + _name, BUTTON_BORDER)(button(_tone))


# Neutral pieces for images that take their colour from the template (the image colour multiplies them).
TINTABLE = Tone('#FFFFFF', '#F0F0F0', '#B8B8B8')
piece('Sprite/UI/btn_white', BUTTON_BORDER)(button(TINTABLE))


@piece('Sprite/UI/disc_white')
def disc_white():
    """A round white button face to tint."""
    s = Sticker(144, margin=10, outline=4.5)
    p = s.pen
    s.add(p.circle(50, 53, 48), Tone('#C8C8C8', '#B8B8B8', '#9A9A9A'), gloss=False)
    s.add(p.circle(50, 48, 48), TINTABLE)
    return s.image()


@piece('Sprite/UI/btn_round')
def round_button():
    """The cream disc behind the main screen's side buttons."""
    s = Sticker(144, margin=10, outline=4.5)
    p = s.pen
    s.add(p.circle(50, 53, 48), Tone('#E9CFA2', '#D9B57E', '#B38A52'), gloss=False)
    s.add(p.circle(50, 48, 48), CREAM)
    return s.image()


# ---------------------------------------------------------------- panels and cards

PANEL = 192
PANEL_FRAME = Tone('#8CCBFF', '#4C9DFF', '#2E5FD0')


@piece('Sprite/UI/panel', [64, 72, 64, 64])
def panel():
    """A pop-up's window: a blue frame round a cream face."""
    pen = Pen(PANEL, PANEL, 0.0, units=PANEL)
    c = Canvas(pen)
    shadow = 8
    body = pen.rrect(0, 0, PANEL - 0.01, PANEL - shadow, 56)
    c.over(SHADOW, shift(blur(body, 5 * pen.ss), 0, 5 * pen.ss), 0.3)
    c.over(INK, body)
    frame = pen.rrect(4, 4, PANEL - 4, PANEL - shadow - 4, 52)
    c.over(c.vgradient([(0, PANEL_FRAME.light), (0.12, PANEL_FRAME.base), (1, PANEL_FRAME.dark)], 4 * pen.ss,
                       (PANEL - shadow) * pen.ss), frame)
    face = pen.rrect(20, 20, PANEL - 20, PANEL - shadow - 20, 38)
    c.over(INK, pen.rrect(18, 18, PANEL - 18, PANEL - shadow - 18, 40), 0.55)
    c.over(c.vgradient([(0, CREAM.base), (1, mix(CREAM.base, CREAM.dark, 0.35))], 20 * pen.ss,
                       (PANEL - shadow - 20) * pen.ss), face)
    inner_shadow = subtract(face, shift(face, 0, 6 * pen.ss))
    c.over(CREAM.dark, blur(inner_shadow, 2 * pen.ss), 0.6)
    return c.image()


@piece('Sprite/UI/panel_inner', [30, 30, 30, 30])
def panel_inner():
    """A row or cell inside a panel: a slightly darker cream well."""
    return rounded_box(96, 96, 26, Tone('#FFF0D2', '#FBE3BA', '#E2BE86'), outline=3, gloss=False,
                       edge_tone=rgb('#D9AE6E'))


@piece('Sprite/UI/panel_dark', [30, 30, 30, 30])
def panel_dark():
    """A dark glassy card laid over the park (the main screen's boards)."""
    return rounded_box(96, 96, 28, Tone('#5B5F9A', '#3F4478', '#2C2F5C'), outline=3, gloss=True, opacity=0.82)


@piece('Sprite/UI/header', [44, 50, 44, 40])
def header():
    """The title ribbon on top of a pop-up."""
    return rounded_box(128, 96, 36, ORANGE, lip=8, outline=4, shadow=4)


@piece('Sprite/UI/pill', [32, 32, 32, 32])
def pill():
    """The capsule behind an amount on the main screen (gold, diamonds, level)."""
    return rounded_box(96, 68, 31, Tone('#4A4F86', '#343868', '#262A52'), outline=3, gloss=False, opacity=0.78,
                       inset=True)


@piece('Sprite/UI/tip_bg', [36, 36, 36, 36])
def tip_bg():
    """The floating message."""
    return rounded_box(128, 80, 34, Tone('#4A3F78', '#3B2C5E', '#2A1F45'), outline=2, gloss=False, opacity=0.9)


@piece('Sprite/UI/bubble', [32, 36, 32, 32])
def bubble():
    """The guide's speech box."""
    return rounded_box(128, 96, 30, CREAM, outline=4, gloss=False, shadow=4)


@piece('Sprite/UI/tag_green', [22, 22, 22, 22])
def tag_green():
    """A small flag such as "free" on a button's corner."""
    return rounded_box(64, 48, 20, GREEN, outline=3)


@piece('Sprite/UI/tag_red', [22, 22, 22, 22])
def tag_red():
    return rounded_box(64, 48, 20, RED, outline=3)


# ---------------------------------------------------------------- tabs

TAB_BORDER = [40, 16, 40, 40]


@piece('Sprite/UI/tab_on', TAB_BORDER)
def tab_on():
    return rounded_box(128, 112, 36, CREAM, outline=4, top_only=True)


@piece('Sprite/UI/tab_off', TAB_BORDER)
def tab_off():
    return rounded_box(128, 112, 36, Tone('#7FB6F5', '#4F86D9', '#3A63B5'), outline=4, top_only=True)


# ---------------------------------------------------------------- bars and slider

@piece('Sprite/UI/bar_bg', [26, 26, 26, 26])
def bar_bg():
    return rounded_box(96, 56, 24, Tone('#5B5F8F', '#3A3E6B', '#262A4E'), outline=3, gloss=False, inset=True)


def bar_fill(tone):
    """Long enough to be stretched whole as a filled image (its ends stay round) or sliced."""
    return lambda: rounded_box(320, 36, 16, tone, outline=0.01, gloss=True, edge_tone=tone.dark)


for _name, _tone in (('green', GREEN), ('purple', PURPLE), ('gold', YELLOW), ('blue', BLUE), ('red', RED),
                     ('white', TINTABLE)):
    piece('Sprite/UI/bar_fill_' + _name, [18, 17, 18, 17])(bar_fill(_tone))


@piece('Sprite/UI/slider_handle')
def slider_handle():
    s = Sticker(72, margin=6, outline=3.5)
    p = s.pen
    s.add(p.circle(50, 50, 48), CREAM)
    s.paint(p.circle(50, 50, 18), CREAM.dark, 0.8)
    return s.image()


@piece('Sprite/UI/toggle_on')
def toggle_on():
    return toggle(True)


@piece('Sprite/UI/toggle_off')
def toggle_off():
    return toggle(False)


def toggle(on):
    s = Sticker(160, 88, margin=6, outline=4)
    p = s.pen
    s.add(p.rrect(0, 0, 100, 51.5, 25.7), GREEN if on else GREY, gloss=False)
    x = 74 if on else 26
    s.add(p.circle(x, 25.7, 21), Tone('#FFFFFF', '#FFFFFF', '#D8DEEA'))
    return s.image()


# ---------------------------------------------------------------- marks and effects

@piece('Sprite/UI/red_dot')
def red_dot():
    s = Sticker(48, margin=4, outline=2.5, shadow=False)
    p = s.pen
    s.add(p.circle(50, 50, 49), Tone('#FFFFFF', '#FFFFFF', '#FFFFFF'), gloss=False, edge=False)
    s.add(p.circle(50, 50, 38), RED, outlined=False)
    return s.image()


@piece('Sprite/UI/page_dot')
def page_dot():
    s = Sticker(32, margin=4, outline=2, shadow=False)
    s.add(s.pen.circle(50, 50, 48), Tone('#FFFFFF', '#FFFFFF', '#D8DEEA'), gloss=False)
    return s.image()


@piece('Sprite/UI/page_dot_on')
def page_dot_on():
    s = Sticker(32, margin=4, outline=2, shadow=False)
    s.add(s.pen.circle(50, 50, 48), YELLOW, gloss=False)
    return s.image()


@piece('Sprite/UI/backdrop')
def backdrop():
    """Dims the screen behind a pop-up: darker towards the corners."""
    pen = Pen(64, 64, 0.0, units=64)
    c = Canvas(pen)
    t = np.clip(pen.distance_from(pen.w / 2, pen.h / 2) / (pen.w * 0.72), 0.0, 1.0)
    c.over(rgb('#1C1533'), 0.55 + 0.25 * t * t)
    return c.image()


@piece('Sprite/UI/shine')
def shine():
    """Soft light rays behind a reward."""
    size = 384
    pen = Pen(size, size, 0.0, units=size)
    c = Canvas(pen)
    rays = pen.empty()
    for i in range(12):
        a = math.radians(i * 30)
        d = math.radians(7)
        r = size * 0.7
        cx = cy = size / 2
        rays = union(rays, pen.poly([(cx, cy), (cx + r * math.cos(a - d), cy + r * math.sin(a - d)),
                                     (cx + r * math.cos(a + d), cy + r * math.sin(a + d))]))
    fall = np.clip(1.0 - pen.distance_from(pen.w / 2, pen.h / 2) / (pen.w * 0.5), 0.0, 1.0)
    c.over(rgb('#FFF3B0'), blur(rays, 3 * pen.ss) * fall ** 1.3 * 0.8)
    c.over(rgb('#FFFBE6'), fall ** 3 * 0.8)
    return c.image()


@piece('Sprite/UI/glow')
def glow():
    size = 192
    pen = Pen(size, size, 0.0, units=size)
    c = Canvas(pen)
    fall = np.clip(1.0 - pen.distance_from(pen.w / 2, pen.h / 2) / (pen.w * 0.5), 0.0, 1.0)
    c.over(rgb('#FFFFFF'), fall ** 2)
    return c.image()


@piece('Sprite/UI/click_ring')
def click_ring():
    """The ring that spreads where the player taps the park."""
    size = 128
    pen = Pen(size, size, 0.0, units=100)
    c = Canvas(pen)
    ring = subtract(pen.circle(50, 50, 46), pen.circle(50, 50, 34))
    c.over(INK, blur(ring, 2 * pen.ss), 0.25)
    c.over(WHITE, ring, 0.95)
    c.over(rgb('#FFF3A1'), pen.circle(50, 50, 14), 0.9)
    return c.image()


# ---------------------------------------------------------------- the lucky wheel

WHEEL_SECTORS = [Tone('#FFB0A8', '#FF6B6B', '#D63F4E'), Tone('#FFF3B8', '#FFE27A', '#E6B43A'),
                 Tone('#B6DCFF', '#5AA8FF', '#2F6FD6'), Tone('#FFF3B8', '#FFE27A', '#E6B43A'),
                 Tone('#D8C4FF', '#A47BFF', '#6B45D6'), Tone('#FFF3B8', '#FFE27A', '#E6B43A')]


@piece('Sprite/UI/wheel')
def wheel():
    """The wheel of the lucky-wheel screen: six sectors, the first centred at the top, clockwise."""
    s = Sticker(640, margin=16, outline=6)
    p = s.pen
    s.add(p.circle(50, 50, 50), GOLD)
    s.add(p.circle(50, 50, 43.5), Tone('#7C5CC4', '#5B3FA6', '#3F2A7E'), gloss=False, outlined=False)
    for i, tone in enumerate(WHEEL_SECTORS):
        a = -90 + 60 * i
        s.add(p.pie(50, 50, 42, a - 30, a + 30), tone, gloss=False, edge=False, outlined=False)
    for i in range(6):
        a = math.radians(-120 + 60 * i)
        s.paint(p.line([(50, 50), (50 + 42 * math.cos(a), 50 + 42 * math.sin(a))], 1.2), WHITE, 0.95)
    for i in range(12):
        a = math.radians(-90 + 30 * i)
        x, y = 50 + 46.8 * math.cos(a), 50 + 46.8 * math.sin(a)
        s.add(p.circle(x, y, 2.2), Tone('#FFFFFF', '#FFFBE0', '#F2C94C'), gloss=False, outlined=False)
    s.add(p.circle(50, 50, 9), GOLD)
    s.add(p.circle(50, 50, 5), Tone('#FFFFFF', '#FFF6C9', '#F2B84B'), gloss=False, outlined=False)
    return s.image()


@piece('Sprite/UI/wheel_pointer')
def wheel_pointer():
    """The marker above the wheel that shows the won sector."""
    s = Sticker(128, 160, margin=10, outline=4.5)
    p = s.pen
    s.add(union(p.circle(50, 40, 40), p.poly([(14, 58), (86, 58), (50, 128)])), RED)
    s.add(p.circle(50, 40, 15), Tone('#FFFFFF', '#FFFFFF', '#E2D6EE'), gloss=False, outlined=False)
    return s.image()


def jobs():
    """(path, border, make) of every piece."""
    return list(PIECES)
