"""A contact sheet of every sprite, for looking at the art (not shipped).

Sliced sprites are shown stretched to a wide and a tall size as well, the way screens use them.
"""
from PIL import Image, ImageDraw

CELL = 200
LABEL = 28


def nine_slice(img, border, width, height):
    """The sprite stretched to width x height keeping its border: left, bottom, right, top."""
    l, b, r, t = border
    out = Image.new('RGBA', (width, height))
    xs = [(0, l, 0, l), (l, img.width - r, l, width - r), (img.width - r, img.width, width - r, width)]
    ys = [(0, t, 0, t), (t, img.height - b, t, height - b), (img.height - b, img.height, height - b, height)]
    for sx0, sx1, dx0, dx1 in xs:
        for sy0, sy1, dy0, dy1 in ys:
            if sx1 > sx0 and sy1 > sy0 and dx1 > dx0 and dy1 > dy0:
                part = img.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0), Image.BILINEAR)
                out.paste(part, (dx0, dy0))
    return out


def cells(sprites):
    for sprite in sprites:
        yield sprite.path.split('/', 1)[1], sprite.image
        if sprite.border is not None:
            l, b, r, t = sprite.border
            yield '  wide', nine_slice(sprite.image, sprite.border, max(190, l + r + 1), max(70, b + t + 1))
            yield '  tall', nine_slice(sprite.image, sprite.border, max(70, l + r + 1), max(190, b + t + 1))


def write(sprites, path, columns=10):
    items = list(cells(sprites))
    rows = (len(items) + columns - 1) // columns
    sheet = Image.new('RGBA', (columns * CELL, rows * (CELL + LABEL)), (92, 150, 214, 255))
    draw = ImageDraw.Draw(sheet)
    for i, (name, img) in enumerate(items):
        x, y = (i % columns) * CELL, (i // columns) * (CELL + LABEL)
        shade = (104, 162, 224, 255) if (i // columns + i) % 2 else (86, 142, 206, 255)
        draw.rectangle([x, y, x + CELL - 1, y + CELL + LABEL - 1], fill=shade)
        scale = min(1.0, (CELL - 12) / max(img.width, img.height))
        if scale < 1.0:
            img = img.resize((max(1, int(img.width * scale)), max(1, int(img.height * scale))), Image.LANCZOS)
        sheet.alpha_composite(img, (x + (CELL - img.width) // 2, y + (CELL - img.height) // 2))
        draw.text((x + 4, y + CELL + 6), name[-30:], fill=(255, 255, 255, 255))
    sheet.save(path)
