"""The balance tables that name sprites (park icons, car templates, event-button icons)."""
import os
import sys

TABLES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tables'))
sys.path.insert(0, TABLES)

import tablefile  # noqa: E402


def rows(name):
    return tablefile.read_table(TABLES, name)
