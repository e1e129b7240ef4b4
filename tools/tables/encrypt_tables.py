#!/usr/bin/env python3
"""Writes the shipped form of the balance tables: assets/Config/<Name>.txt for every
tools/tables/<Name>.csv, as Base64 of AES-128-CBC with PKCS#7 padding.

The key and the initialisation vector are the build settings PARKLOOP_TABLE_KEY and
PARKLOOP_TABLE_IV of src/CMakeLists.txt (or -D overrides given to cmake). The cipher runs in the
openssl command-line tool; the output is deterministic, so a table that did not change keeps its
file byte for byte.

    python3 tools/tables/encrypt_tables.py            # writes assets/Config/*.txt
    python3 tools/tables/encrypt_tables.py --check    # fails if a shipped file is stale
"""

import argparse
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import tablefile  # noqa: E402


def build_setting(name):
    with open(os.path.join(ROOT, "src", "CMakeLists.txt"), encoding="utf-8") as cmake:
        match = re.search(r'set\(\s*' + name + r'\s+"([^"]*)"', cmake.read())
    if not match:
        raise SystemExit(f"src/CMakeLists.txt does not set {name}")
    value = match.group(1).encode("utf-8")
    if len(value) != 16:
        raise SystemExit(f"{name} must be 16 bytes, it is {len(value)}")
    return value.hex()


def openssl(args, data):
    result = subprocess.run(["openssl", "enc", "-aes-128-cbc", *args], input=data, capture_output=True)
    if result.returncode != 0:
        raise SystemExit("openssl failed: " + result.stderr.decode(errors="replace"))
    return result.stdout


def encrypt(plain, key, iv):
    return openssl(["-K", key, "-iv", iv, "-base64", "-A"], plain)


def decrypt(stored, key, iv):
    return openssl(["-d", "-K", key, "-iv", iv, "-base64", "-A"], stored)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--csv", default=HERE, help="folder of the plain tables")
    parser.add_argument("--out", default=os.path.join(ROOT, "assets", "Config"))
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()
    key, iv = build_setting("PARKLOOP_TABLE_KEY"), build_setting("PARKLOOP_TABLE_IV")
    stale = []
    for name in tablefile.TABLE_NAMES:
        with open(os.path.join(args.csv, name + ".csv"), "rb") as source:
            plain = source.read()
        target = os.path.join(args.out, name + ".txt")
        if args.check:
            try:
                with open(target, "rb") as shipped:
                    if decrypt(shipped.read(), key, iv) != plain:
                        stale.append(name)
            except (OSError, SystemExit):
                stale.append(name)
            continue
        os.makedirs(args.out, exist_ok=True)
        with open(target, "wb") as out:
            out.write(encrypt(plain, key, iv))
    if stale:
        print("stale shipped tables: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
