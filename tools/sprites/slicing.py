"""What a sliced sprite must be so that stretching it never bends a curve: its middle column band
is one column repeated, and in its middle row band the outline runs straight."""
import numpy as np

TOLERANCE = 2   # levels of 255: rounding noise of the box filter


def slice_problems(sprite):
    """Why the sprite's border would make it stretch badly; empty when it is fine."""
    if sprite.border is None:
        return []
    left, bottom, right, top = sprite.border
    px = np.asarray(sprite.image.convert('RGBA'), dtype=np.int16)
    h, w = px.shape[:2]
    name = sprite.path
    if left + right >= w or bottom + top >= h:
        return ['%s: the border %s leaves no middle in %dx%d' % (name, sprite.border, w, h)]
    problems = []
    middle_columns = px[:, left:w - right]
    if np.abs(middle_columns - middle_columns[:, :1]).max() > TOLERANCE:
        problems.append('%s: the columns between the left and right border differ, so a wider '
                        'sprite would bend' % name)
    middle_rows = px[top:h - bottom, :, 3]
    if np.abs(middle_rows - middle_rows[:1]).max() > TOLERANCE:
        problems.append('%s: the outline between the top and bottom border is not straight, so a '
                        'taller sprite would bend' % name)
    return problems
