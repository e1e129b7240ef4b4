"""A tiny rounded stroke alphabet of our own, for the logo and the "x2" marks on icons.

A glyph is a list of strokes in em units: x from 0 to its advance, y from 0 (top of the small
letters) to 1 (baseline); ascenders reach up to -0.6 and descenders down to 1.6. A stroke is
('l', [(x, y), ...]) for a polyline or ('a', cx, cy, r, a0, a1) for an arc in degrees (clockwise
from 3 o'clock).
"""

GLYPHS = {
    'p': (1.0, [('l', [(0.0, 0.0), (0.0, 1.6)]), ('a', 0.5, 0.5, 0.5, 0, 360)]),
    'a': (1.0, [('a', 0.5, 0.5, 0.5, 0, 360), ('l', [(1.0, 0.0), (1.0, 1.0)])]),
    'r': (0.72, [('l', [(0.0, 0.0), (0.0, 1.0)]), ('a', 0.55, 0.55, 0.55, 180, 290)]),
    'k': (0.8, [('l', [(0.0, -0.6), (0.0, 1.0)]), ('l', [(0.75, 0.0), (0.0, 0.62)]),
                ('l', [(0.28, 0.42), (0.8, 1.0)])]),
    'l': (0.0, [('l', [(0.0, -0.6), (0.0, 1.0)])]),
    'o': (1.0, [('a', 0.5, 0.5, 0.5, 0, 360)]),
    'b': (1.0, [('l', [(0.0, -0.6), (0.0, 1.0)]), ('a', 0.5, 0.5, 0.5, 0, 360)]),
    'e': (1.0, [('a', 0.5, 0.5, 0.5, 40, 360), ('l', [(0.0, 0.5), (1.0, 0.5)])]),
    'v': (0.9, [('l', [(0.0, 0.0), (0.45, 1.0), (0.9, 0.0)])]),
    'n': (0.9, [('l', [(0.0, 0.0), (0.0, 1.0)]), ('a', 0.45, 0.45, 0.45, 180, 360), ('l', [(0.9, 0.45), (0.9, 1.0)])]),
    't': (0.6, [('l', [(0.25, -0.45), (0.25, 0.75)]), ('a', 0.5, 0.75, 0.25, 90, 180), ('l', [(0.0, 0.05), (0.6, 0.05)])]),
    'x': (0.8, [('l', [(0.0, 0.0), (0.8, 1.0)]), ('l', [(0.8, 0.0), (0.0, 1.0)])]),
    '2': (0.8, [('a', 0.4, 0.02, 0.4, 175, 360), ('l', [(0.8, 0.02), (0.72, 0.3), (0.0, 1.0), (0.82, 1.0)])]),
    '3': (0.8, [('a', 0.4, 0.0, 0.36, 200, 450), ('a', 0.4, 0.62, 0.38, 270, 520)]),
    '+': (0.9, [('l', [(0.45, 0.05), (0.45, 0.95)]), ('l', [(0.0, 0.5), (0.9, 0.5)])]),
}


# How round each glyph's left and right side is: round sides sit closer to their neighbours so that
# the gaps look even.
ROUND = {'b': (0.0, 1.0), 'e': (1.0, 0.8), 'v': (0.5, 0.5), 'n': (0.0, 0.0), 't': (0.3, 0.5), 'p': (0.0, 1.0), 'a': (1.0, 0.0), 'r': (0.0, 0.6), 'k': (0.0, 0.5), 'l': (0.0, 0.0), 'o': (1.0, 1.0),
         'x': (0.5, 0.5), '2': (0.3, 0.3), '3': (0.5, 0.8), '+': (0.3, 0.3)}
KERN = 0.1


def gap(prev, nxt, size, weight, spacing):
    """The distance from one glyph's advance to the next glyph's origin."""
    return spacing * size + weight - KERN * size * (ROUND[prev][1] + ROUND[nxt][0])


def text_mask(pen, text, x, y, size, weight, spacing=0.35):
    """Strokes text into one mask: x, y the top-left of the small letters, size the em in units."""
    from paint import union
    masks = []
    cursor = x + weight / 2.0
    for i, ch in enumerate(text):
        if i:
            cursor += gap(text[i - 1], ch, size, weight, spacing)
        advance, strokes = GLYPHS[ch]
        for stroke in strokes:
            if stroke[0] == 'l':
                masks.append(pen.line([(cursor + px * size, y + py * size) for px, py in stroke[1]], weight))
            else:
                _, cx, cy, r, a0, a1 = stroke
                masks.append(pen.arc(cursor + cx * size, y + cy * size, r * size, a0, a1, weight))
        cursor += advance * size
    return union(*masks) if masks else pen.empty()


def text_width(text, size, weight, spacing=0.35):
    width = weight
    for i, ch in enumerate(text):
        if i:
            width += gap(text[i - 1], ch, size, weight, spacing)
        width += GLYPHS[ch][0] * size
    return width
