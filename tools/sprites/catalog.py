"""Every sprite the game ships, in a fixed order."""
from collections import namedtuple

import icons
import ui

Sprite = namedtuple('Sprite', 'path image border')


def all_sprites():
    out = [Sprite(path, image, None) for path, image in icons.sprites()]
    out += [Sprite(path, image, border) for path, image, border in ui.sprites()]
    paths = [s.path for s in out]
    assert len(paths) == len(set(paths)), 'two sprites share a path'
    return out
