"""Drawing primitives of the sprite generator.

Everything is drawn at several times the final size (4x for icons and buttons, 2x for the few big
sprites) into float masks and an RGBA float canvas, then box-filtered down, which gives clean anti-aliased edges without any randomness. Coordinates given
to a Pen are in the sprite's own units (see Pen), never in supersampled pixels.
"""
import io
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

SS_SMALL, SS_LARGE, LARGE = 4, 2, 256   # supersampling: 4x up to LARGE pixels, 2x above


def rgb(hex_colour):
    """'#RRGGBB' -> float triple in 0..1."""
    h = hex_colour.lstrip('#')
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# ---------------------------------------------------------------- masks

def union(*masks):
    out = masks[0]
    for m in masks[1:]:
        out = np.maximum(out, m)
    return out


def intersect(a, b):
    return np.minimum(a, b)


def subtract(a, b):
    return a * (1.0 - b)


def shift(mask, dx, dy):
    """Moves a mask by whole supersampled pixels (positive dy moves it down); what is uncovered is empty."""
    out = np.zeros_like(mask)
    h, w = mask.shape
    dx, dy = int(round(dx)), int(round(dy))
    ys, yd = (slice(0, h - dy), slice(dy, h)) if dy >= 0 else (slice(-dy, h), slice(0, h + dy))
    xs, xd = (slice(0, w - dx), slice(dx, w)) if dx >= 0 else (slice(-dx, w), slice(0, w + dx))
    out[yd, xd] = mask[ys, xs]
    return out


def cropped(mask, reach, op):
    """Runs op on the part of mask that holds it plus reach pixels round it; the rest stays empty."""
    rows = np.flatnonzero(mask.any(axis=1))
    cols = np.flatnonzero(mask.any(axis=0))
    out = np.zeros_like(mask)
    if len(rows) == 0:
        return out
    h, w = mask.shape
    reach = int(math.ceil(reach))
    y0, y1 = max(0, rows[0] - reach), min(h, rows[-1] + 1 + reach)
    x0, x1 = max(0, cols[0] - reach), min(w, cols[-1] + 1 + reach)
    out[y0:y1, x0:x1] = op(mask[y0:y1, x0:x1])
    return out


def blur(mask, radius):
    """Gaussian blur of a mask (8-bit precision, for soft shadows and light); radius in supersampled pixels."""
    if radius <= 0:
        return mask

    def op(part):
        img = Image.fromarray(np.clip(part * 255.0 + 0.5, 0, 255).astype(np.uint8), 'L')
        return np.asarray(img.filter(ImageFilter.GaussianBlur(radius)), dtype=np.float32) / 255.0
    return cropped(mask, radius * 3.0, op)


def gaussian(mask, sigma, outside=0.0):
    """A float Gaussian blur (separable; the world beyond the array holds outside), precise enough to
    threshold its faint tail."""
    r = max(1, int(3.0 * sigma + 0.5))
    taps = np.exp(-0.5 * (np.arange(-r, r + 1, dtype=np.float64) / sigma) ** 2)
    taps = (taps / taps.sum()).astype(np.float32)
    out = mask.astype(np.float32)
    for axis in (0, 1):
        n = out.shape[axis]
        pad = [(0, 0), (0, 0)]
        pad[axis] = (r, r)
        padded = np.pad(out, pad, constant_values=outside)
        acc = np.zeros_like(out)
        for i, t in enumerate(taps):
            acc += t * (padded[i:i + n] if axis == 0 else padded[:, i:i + n])
        out = acc
    return out


# Where a Gaussian of sigma = radius / 2 falls to at radius beyond a straight edge: the normal
# distribution's tail at two sigmas.
EDGE_AT_TWO_SIGMAS = 0.02275


def _threshold(b):
    return np.clip((b - EDGE_AT_TWO_SIGMAS) / 0.004 + 0.5, 0.0, 1.0)


def dilate(mask, radius):
    """Grows a mask by radius supersampled pixels, with round corners and a crisp edge."""
    if radius <= 0:
        return mask
    return cropped(mask, radius * 1.2 + 2, lambda part: _threshold(gaussian(part, radius / 2.0)))


def erode(mask, radius):
    """Shrinks a mask by radius supersampled pixels."""
    if radius <= 0:
        return mask
    return cropped(mask, 2, lambda part: 1.0 - _threshold(gaussian(1.0 - part, radius / 2.0, outside=1.0)))


def bbox(mask):
    ys = np.where(mask.max(axis=1) > 0.02)[0]
    xs = np.where(mask.max(axis=0) > 0.02)[0]
    if len(ys) == 0:
        return 0, 0, mask.shape[1], mask.shape[0]
    return xs[0], ys[0], xs[-1] + 1, ys[-1] + 1


class Pen:
    """Draws shapes into a mask of a sprite.

    Units: the sprite's inner box (its size less the margin on every side) is `units` wide;
    one unit is the same length along x and y. Angles are degrees, clockwise from 3 o'clock
    (screen convention, y down).
    """

    def __init__(self, width, height, margin=0.0, units=100.0):
        self.ss = SS_SMALL if max(width, height) <= LARGE else SS_LARGE
        self.w, self.h = int(width * self.ss), int(height * self.ss)
        self.k = (width - 2 * margin) * self.ss / units
        self.ox = self.oy = margin * self.ss
        self.units_h = (height - 2 * margin) * self.ss / self.k

    def new(self):
        img = Image.new('L', (self.w, self.h), 0)
        return img, ImageDraw.Draw(img)

    def p(self, x, y):
        return (self.ox + x * self.k, self.oy + y * self.k)

    def s(self, v):
        return v * self.k

    def distance_from(self, cx, cy):
        """Every supersampled pixel's distance from (cx, cy), both in supersampled pixels."""
        ys, xs = np.mgrid[0:self.h, 0:self.w].astype(np.float32)
        return np.hypot(xs - cx, ys - cy)

    @staticmethod
    def done(img):
        return np.asarray(img, dtype=np.float32) / 255.0

    # Every shape method returns a new mask.
    def circle(self, cx, cy, r):
        return self.ellipse(cx - r, cy - r, cx + r, cy + r)

    def ellipse(self, x0, y0, x1, y1):
        img, d = self.new()
        d.ellipse([self.p(x0, y0), self.p(x1, y1)], fill=255)
        return self.done(img)

    def rrect(self, x0, y0, x1, y1, r):
        img, d = self.new()
        a, b = self.p(x0, y0), self.p(x1, y1)
        d.rounded_rectangle([a, b], radius=max(0.0, self.s(r)), fill=255)
        return self.done(img)

    def rect(self, x0, y0, x1, y1):
        img, d = self.new()
        d.rectangle([self.p(x0, y0), self.p(x1, y1)], fill=255)
        return self.done(img)

    def poly(self, points):
        img, d = self.new()
        d.polygon([self.p(x, y) for x, y in points], fill=255)
        return self.done(img)

    def rpoly(self, points, r):
        """A polygon with corners rounded by r: the polygon shrunk by r, then grown by r."""
        inner = erode(self.poly(points), self.s(r))
        return dilate(inner, self.s(r))

    def line(self, points, width):
        """A polyline with round caps and joins."""
        img, d = self.new()
        pts = [self.p(x, y) for x, y in points]
        wpx = self.s(width)
        d.line(pts, fill=255, width=max(1, int(round(wpx))))
        r = wpx / 2.0
        for x, y in pts:
            d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return self.done(img)

    def arc(self, cx, cy, r, a0, a1, width, steps=48):
        pts = [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
                cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]
        return self.line(pts, width)

    def pie(self, cx, cy, r, a0, a1):
        img, d = self.new()
        d.pieslice([self.p(cx - r, cy - r), self.p(cx + r, cy + r)], a0, a1, fill=255)
        return self.done(img)

    def star(self, cx, cy, r_out, r_in, n=5, rot=-90.0, round_r=0.0):
        pts = []
        for i in range(2 * n):
            a = math.radians(rot + 180.0 * i / n)
            r = r_out if i % 2 == 0 else r_in
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        return self.rpoly(pts, round_r) if round_r > 0 else self.poly(pts)

    def regular(self, cx, cy, r, n, rot=-90.0):
        return self.poly([(cx + r * math.cos(math.radians(rot + 360.0 * i / n)),
                           cy + r * math.sin(math.radians(rot + 360.0 * i / n))) for i in range(n)])

    def empty(self):
        return np.zeros((self.h, self.w), dtype=np.float32)

    def full(self):
        return np.ones((self.h, self.w), dtype=np.float32)


# ---------------------------------------------------------------- canvas

class Canvas:
    """A straight-alpha RGBA float image at supersampled size."""

    def __init__(self, pen):
        self.pen = pen
        self.px = np.zeros((pen.h, pen.w, 4), dtype=np.float32)

    def over(self, colour, mask, opacity=1.0):
        """Paints colour (a triple, or an HxWx3 array) through mask."""
        rows = np.flatnonzero(mask.any(axis=1))
        cols = np.flatnonzero(mask.any(axis=0))
        if len(rows) == 0 or opacity <= 0:
            return
        box = (slice(rows[0], rows[-1] + 1), slice(cols[0], cols[-1] + 1))
        a = (mask[box] * opacity)[..., None]
        colour = np.asarray(colour, dtype=np.float32)
        src = colour[box] if colour.ndim == 3 else colour
        dst = self.px[box]
        dst_a = dst[..., 3:4]
        out_a = a + dst_a * (1.0 - a)
        safe = np.where(out_a > 1e-6, out_a, 1.0)
        dst[..., :3] = (src * a + dst[..., :3] * dst_a * (1.0 - a)) / safe
        dst[..., 3:4] = out_a

    def vgradient(self, stops, y0, y1):
        """An HxWx3 colour field: stops [(t, colour), ...] along y from y0 to y1 (supersampled rows)."""
        rows = np.arange(self.pen.h, dtype=np.float32)
        t = np.clip((rows - y0) / max(1.0, y1 - y0), 0.0, 1.0)
        ts = [s[0] for s in stops]
        cols = np.stack([np.interp(t, ts, [s[1][c] for s in stops]) for c in range(3)], axis=-1)
        return np.broadcast_to(cols[:, None, :], (self.pen.h, self.pen.w, 3))

    def radial(self, cx, cy, r, inner, outer):
        t = np.clip(self.pen.distance_from(cx, cy) / max(1.0, r), 0.0, 1.0)[..., None]
        return np.asarray(inner, dtype=np.float32) * (1 - t) + np.asarray(outer, dtype=np.float32) * t

    def image(self):
        """Box-filters the supersampled canvas down to the final sprite."""
        ss = self.pen.ss
        h, w = self.pen.h // ss, self.pen.w // ss
        p = self.px[:h * ss, :w * ss]
        pre = np.concatenate([p[..., :3] * p[..., 3:4], p[..., 3:4]], axis=-1)
        small = pre.reshape(h, ss, w, ss, 4).mean(axis=(1, 3))
        a = small[..., 3:4]
        col = np.where(a > 1e-6, small[..., :3] / np.where(a > 1e-6, a, 1.0), 0.0)
        out = np.concatenate([col, a], axis=-1)
        return Image.fromarray(np.clip(out * 255.0 + 0.5, 0, 255).astype(np.uint8), 'RGBA')


def png_bytes(img):
    """PNG bytes that depend on the pixels only: fixed compression, no metadata chunks."""
    buf = io.BytesIO()
    img.save(buf, format='PNG', compress_level=9, optimize=False)
    return buf.getvalue()
