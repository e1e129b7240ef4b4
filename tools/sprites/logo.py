"""The game's logo: "parkloop" in the rounded stroke alphabet, one bright colour a letter; the two
o's are a loop of road."""
from glyphs import text_mask, text_width
from motifs import WHITE_TONE, car
from paint import union
from style import ASPHALT, BLUE, GOLD, GREEN, ORANGE, PURPLE, RED, TEAL, Sticker, Tone

WORD = 'parkloop'
COLOURS = [RED, ORANGE, GOLD, GREEN, TEAL, None, None, PURPLE]
WIDTH, HEIGHT = 1024, 336
SIZE, WEIGHT, SPACING = 90.0, 32.0, 0.3


def logo():
    s = Sticker(WIDTH, HEIGHT, margin=24, outline=9, units=1000)
    p = s.pen
    total = text_width(WORD, SIZE, WEIGHT, SPACING)
    x0 = (1000 - total) / 2
    y0 = (p.units_h - 2.2 * SIZE) / 2 + 0.6 * SIZE
    loop = []
    for i, ch in enumerate(WORD):
        x = x0 + (text_width(WORD[:i + 1], SIZE, WEIGHT, SPACING) - text_width(ch, SIZE, WEIGHT, SPACING))
        mask = text_mask(p, ch, x, y0, SIZE, WEIGHT, SPACING)
        if COLOURS[i] is None:
            loop.append((mask, x))
        else:
            s.add(mask, COLOURS[i])
    road = union(*[m for m, _ in loop])
    s.add(road, ASPHALT, gloss=False)
    for _, x in loop:
        cx, cy, r = x + WEIGHT / 2 + SIZE / 2, y0 + SIZE / 2, SIZE / 2
        dashes = union(*[p.arc(cx, cy, r, a, a + 14, WEIGHT * 0.14, steps=6) for a in range(0, 360, 40)])
        s.paint(dashes, WHITE_TONE.base, 0.95)
    first = loop[0][1]
    car(s, first + WEIGHT * 0.2 + SIZE * 0.18, y0 - SIZE * 0.62, SIZE * 0.75, BLUE)
    return s.image()


STUDIO = 'brevant'
STUDIO_WIDTH, STUDIO_HEIGHT = 712, 500   # the start-up scene sizes it at 1.4238 : 1


def studio_logo():
    """The studio's mark on the dark start-up screen: a bright loop badge over the name in white."""
    s = Sticker(STUDIO_WIDTH, STUDIO_HEIGHT, margin=20, outline=5, units=1000, shadow=False)
    p = s.pen
    cx, cy, r = 500, 190, 150
    s.add(p.circle(cx, cy, r), Tone('#FFD08A', '#FF9A3C', '#D9621B'))
    s.add(p.arc(cx, cy, r * 0.62, 0, 360, r * 0.3), Tone('#FFF3A1', '#FFD43B', '#E39A12'), gloss=False, outlined=False)
    s.add(p.circle(cx + r * 0.62, cy, r * 0.2), Tone('#B6DCFF', '#5AA8FF', '#2F6FD6'), gloss=False, outlined=False)
    size, weight = 96.0, 30.0
    width = text_width(STUDIO, size, weight, 0.32)
    s.add(text_mask(p, STUDIO, (1000 - width) / 2, 450, size, weight, 0.32), Tone('#FFFFFF', '#F4F1FA', '#C9C2DA'),
          gloss=False)
    return s.image()


def jobs():
    return [('Sprite/UI/logo', None, logo), ('Sprite/UI/brevant_logo_dark', None, studio_logo)]


