"""Every sprite the game ships, in a fixed order, drawn on all cores."""
import multiprocessing
from collections import namedtuple

import cars
import icons
import logo
import parks
import ui

Sprite = namedtuple('Sprite', 'path image border')


def jobs():
    """(path, border, make) of every sprite; make() draws it."""
    out = icons.jobs() + parks.jobs() + cars.jobs() + ui.jobs() + logo.jobs()
    paths = [path for path, _, _ in out]
    assert len(paths) == len(set(paths)), 'two sprites share a path'
    return out


_JOBS = []


def _draw(index):
    return _JOBS[index][2]()


def all_sprites():
    """Draws every sprite; the drawing is deterministic, so the worker count changes nothing."""
    _JOBS[:] = jobs()
    with multiprocessing.get_context('fork').Pool() as pool:
        images = pool.map(_draw, range(len(_JOBS)), chunksize=1)
    return [Sprite(path, image, border) for (path, border, _), image in zip(_JOBS, images)]
