#!/usr/bin/python3
"""Writes every interface sprite of the game under assets/Sprite/.

    python3 tools/sprites/make_sprites.py            # rewrite the shipped sprites
    python3 tools/sprites/make_sprites.py --check    # fail when a shipped file differs or is missing
    python3 tools/sprites/make_sprites.py --sheet out.png   # also write a contact sheet of them all

A sliced sprite gets a JSON file beside its PNG: {"border": [left, bottom, right, top]} in pixels;
both modes refuse a border that would make the sprite bend when it is stretched.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source tree clean when the check runs from a test

import catalog  # noqa: E402
import slicing  # noqa: E402
from paint import png_bytes  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
ASSETS = os.path.join(ROOT, 'assets')


def files_of(sprite):
    """(relative path, bytes) of the files one sprite ships as."""
    out = [(sprite.path + '.png', png_bytes(sprite.image))]
    if sprite.border is not None:
        text = json.dumps({'border': [int(v) for v in sprite.border]}) + '\n'
        out.append((sprite.path + '.json', text.encode('utf-8')))
    return out


def write(sprites, assets):
    for sprite in sprites:
        for rel, data in files_of(sprite):
            full = os.path.join(assets, rel)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            old = None
            if os.path.exists(full):
                with open(full, 'rb') as f:
                    old = f.read()
            if old != data:
                with open(full, 'wb') as f:
                    f.write(data)


def check(sprites, assets):
    """Lists every shipped file that differs from what the generator writes, and strays."""
    problems = []
    expected = set()
    for sprite in sprites:
        for rel, data in files_of(sprite):
            expected.add(os.path.normpath(rel))
            full = os.path.join(assets, rel)
            if not os.path.exists(full):
                problems.append('missing: assets/' + rel)
                continue
            with open(full, 'rb') as f:
                if f.read() != data:
                    problems.append('differs from the generator: assets/' + rel)
    sprite_root = os.path.join(assets, 'Sprite')
    for folder, _, names in os.walk(sprite_root):
        for name in names:
            rel = os.path.normpath(os.path.relpath(os.path.join(folder, name), assets))
            if rel not in expected:
                problems.append('not written by the generator: assets/' + rel)
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--check', action='store_true', help='compare instead of writing')
    parser.add_argument('--sheet', metavar='PNG', help='also write a contact sheet of every sprite')
    parser.add_argument('--assets', default=ASSETS, help='the assets folder (default: the repository\'s)')
    args = parser.parse_args(argv)

    sprites = catalog.all_sprites()
    bad = [problem for sprite in sprites for problem in slicing.slice_problems(sprite)]
    for problem in bad:
        print(problem)
    if bad:
        return 1
    if args.sheet:
        import sheet
        sheet.write(sprites, args.sheet)
    if args.check:
        problems = check(sprites, args.assets)
        for p in problems:
            print(p)
        if problems:
            print('%d sprite file(s) are stale; run python3 tools/sprites/make_sprites.py' % len(problems))
            return 1
        print('%d sprites match the generator' % len(sprites))
        return 0
    write(sprites, args.assets)
    print('wrote %d sprites under %s' % (len(sprites), os.path.join(args.assets, 'Sprite')))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
