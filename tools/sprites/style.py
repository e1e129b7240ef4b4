"""The one look of every sprite: the palette and the two ways a sprite is painted.

Icons are stickers: bright parts with a soft top-to-bottom gradient, a light crescent along their
top, a darker crescent along their bottom, a thin edge in their own dark tone, one dark ink outline
round the whole silhouette and a soft drop shadow. Panels and buttons use the same tones, edges
and gloss so they sit with the icons.
"""
from paint import Canvas, Pen, bbox, blur, dilate, erode, intersect, mix, rgb, shift, subtract, union

INK = rgb('#3B2C5E')        # the outline round every icon and button
SHADOW = rgb('#2A1F45')
WHITE = rgb('#FFFFFF')


class Tone:
    """Three shades of one colour: light (top of a gradient), base, dark (bottom, edges)."""

    def __init__(self, light, base, dark):
        self.light, self.base, self.dark = rgb(light), rgb(base), rgb(dark)

    @classmethod
    def of(cls, light, base, dark):
        """A tone from three float colours."""
        tone = cls.__new__(cls)
        tone.light, tone.base, tone.dark = light, base, dark
        return tone


GOLD = Tone('#FFE98A', '#FFC52E', '#E08A0B')
DIAMOND = Tone('#B9F6FF', '#4CD7F6', '#1C8FD1')
PURPLE = Tone('#D9C4FF', '#9E6CFF', '#6238D0')
GREEN = Tone('#B5F28A', '#5CCB5F', '#2B9646')
RED = Tone('#FFA39A', '#FF5B5B', '#C9304A')
BLUE = Tone('#A6D8FF', '#4C9DFF', '#2E5FD0')
ORANGE = Tone('#FFD08A', '#FF9A3C', '#D9621B')
PINK = Tone('#FFC4E1', '#FF7BB8', '#D64B8C')
TEAL = Tone('#A8F2DA', '#35CDA4', '#17937A')
CREAM = Tone('#FFFFFF', '#FFF4DE', '#E9CFA2')
STONE = Tone('#EEF1F7', '#BCC4D6', '#7E8AA6')
GREY = Tone('#E4E6EE', '#A9AEC0', '#6D7390')
SKIN = Tone('#FFE2C6', '#FFC79A', '#E0935E')
BROWN = Tone('#E6B07A', '#B97442', '#7E4524')
WOOD = Tone('#F5C98A', '#D9944E', '#9E5A28')
NAVY = Tone('#7C86B8', '#47508A', '#2B2F5E')
ASPHALT = Tone('#8C92A8', '#5D637C', '#3C4058')
GRASS = Tone('#C9F59A', '#7FD85A', '#3F9E3A')
SKY = Tone('#D6F1FF', '#8FD3FF', '#4BA5E8')
SNOW = Tone('#FFFFFF', '#E6F2FF', '#A9C3E6')
SAND = Tone('#FFE9B8', '#F2C57A', '#C98E44')
LAVA = Tone('#FFD27A', '#FF7A2F', '#C73A1E')
ROCK = Tone('#B7A2A0', '#86706E', '#54403F')


class Sticker:
    """Collects the parts of an icon and paints them in the sticker style."""

    def __init__(self, width, height=None, margin=None, outline=None, shadow=True, units=100.0):
        height = height or width
        margin = width * 0.07 if margin is None else margin
        self.pen = Pen(width, height, margin, units)
        self.outline = (width / 40.0 if outline is None else outline) * self.pen.ss   # ink width, supersampled px
        self.shadow = shadow
        self.parts = []

    def add(self, mask, tone, gloss=True, edge=True, outlined=True, flat=False, opacity=1.0):
        """A part: painted in order; outlined parts make up the silhouette that gets the ink line."""
        self.parts.append(dict(mask=mask, tone=tone, gloss=gloss, edge=edge, outlined=outlined,
                               flat=flat, opacity=opacity))
        return mask

    def paint(self, mask, colour, opacity=1.0):
        """A flat detail (a line, a spot) painted on top, not part of the silhouette."""
        self.parts.append(dict(mask=mask, colour=colour, opacity=opacity, outlined=False))
        return mask

    def image(self):
        pen = self.pen
        canvas = Canvas(pen)
        silhouette = union(*[p['mask'] for p in self.parts if p['outlined']] or [pen.empty()])
        ink = dilate(silhouette, self.outline)
        if self.shadow:
            drop = shift(blur(ink, self.outline * 0.8), 0, self.outline * 1.1)
            canvas.over(SHADOW, drop, 0.28)
        canvas.over(INK, ink)
        for part in self.parts:
            if 'colour' in part:
                canvas.over(part['colour'], part['mask'], part['opacity'])
            else:
                paint_part(canvas, part['mask'], part['tone'], self.outline, part)
        return canvas.image()


def paint_part(canvas, mask, tone, line, opts):
    """One toned part: gradient body, top light crescent, bottom dark crescent, thin dark edge."""
    x0, y0, x1, y1 = bbox(mask)
    opacity = opts.get('opacity', 1.0)
    if opts.get('flat'):
        canvas.over(tone.base, mask, opacity)
        return
    body = canvas.vgradient([(0.0, mix(tone.light, tone.base, 0.35)), (0.55, tone.base),
                             (1.0, mix(tone.base, tone.dark, 0.45))], y0, y1)
    canvas.over(body, mask, opacity)
    height = max(1, y1 - y0)
    if opts.get('gloss', True):
        lift = max(1.0, height * 0.12)
        inner = erode(mask, line * 0.7)
        crescent = subtract(inner, shift(inner, 0, lift))
        canvas.over(tone.light, blur(crescent, line * 0.25), 0.85 * opacity)
        low = subtract(mask, shift(mask, 0, -max(1.0, height * 0.09)))
        canvas.over(tone.dark, blur(low, line * 0.3), 0.45 * opacity)
    if opts.get('edge', True):
        canvas.over(tone.dark, subtract(mask, erode(mask, line * 0.55)), opacity)


def sparkle(sticker, cx, cy, r, opacity=0.95):
    """A small four-pointed white glint."""
    pen = sticker.pen
    glint = pen.star(cx, cy, r, r * 0.28, n=4, rot=-90.0)
    sticker.paint(glint, WHITE, opacity)


# ---------------------------------------------------------------- sliced sprites

def rounded_box(width, height, radius, tone, lip=0.0, outline=3.0, gloss=True, shadow=0.0,
                top_only=False, inset=False, opacity=1.0, edge_tone=None):
    """A rounded rectangle in the house style; returns an RGBA image of width x height pixels.

    lip: the darker band under the face that makes a button look pressable (pixels).
    shadow: room below for a soft drop shadow (pixels). top_only: square bottom corners (tabs).
    inset: painted as a hollow (dark top edge, light bottom) for bar tracks and wells.
    """
    pen = Pen(width, height, 0.0, units=width)
    canvas = Canvas(pen)
    o = outline
    bottom = height - shadow
    r = radius
    extra = r if top_only else 0.0
    outer = pen.rrect(0, 0, width - 0.01, bottom + extra - 0.01, r)
    if top_only:
        outer = intersect(outer, pen.rect(0, 0, width, bottom))
    if shadow > 0:
        canvas.over(SHADOW, shift(blur(outer, shadow * pen.ss * 0.5), 0, shadow * pen.ss * 0.55), 0.3)
    edge_colour = INK if edge_tone is None else edge_tone
    canvas.over(edge_colour, outer, opacity)
    face_bottom = bottom - o - lip
    face = pen.rrect(o, o, width - o, face_bottom + extra, max(0.0, r - o))
    if top_only:
        face = intersect(face, pen.rect(0, 0, width, bottom))
    if lip > 0:
        under = pen.rrect(o, o, width - o, bottom - o + extra, max(0.0, r - o))
        if top_only:
            under = intersect(under, pen.rect(0, 0, width, bottom))
        canvas.over(tone.dark, under, opacity)
    fy0, fy1 = o * pen.ss, face_bottom * pen.ss
    if inset:
        canvas.over(canvas.vgradient([(0.0, tone.dark), (0.35, tone.base), (1.0, tone.light)], fy0, fy1),
                    face, opacity)
        return canvas.image()
    canvas.over(canvas.vgradient([(0.0, tone.light), (0.5, tone.base), (1.0, mix(tone.base, tone.dark, 0.3))],
                                 fy0, fy1), face, opacity)
    if gloss:
        g = max(2.0, min((face_bottom - o) * 0.42, r * 0.9))
        band = pen.rrect(o + r * 0.35, o + o * 0.8, width - o - r * 0.35, o + g, max(0.0, r * 0.55))
        canvas.over(WHITE, intersect(band, face), 0.32 * opacity)
    return canvas.image()
