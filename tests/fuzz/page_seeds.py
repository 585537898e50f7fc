#!/usr/bin/env python3
"""Writes the shared seeds of the page fuzzers (tests/kit/walk/page_fuzz.hpp) into corpus/pages/.

An input is read front to back: the first byte picks the tab, then each action is a byte of its
kind (taken modulo the kinds) and the bytes it reads. One seed for each of the first tabs, each
going through an item's fields as a user does: paste past a field's range, a point for a comma,
an emptied field, a click, a choice, another item, a commit; and one for each of them that pastes
a long number into each control in turn.
"""
from pathlib import Path

ITEM, FOCUS, POINT, PLAN, TYPE, KEY, CHORD, PASTE, CLICK, CHOOSE, TAB, COMMIT, LIST = range(13)
# Keys and modifiers as the reader indexes them.
BACK, DELETE, TABKEY, LEFT, RIGHT, UP, DOWN, HOME, END, RETURN, SPACE, INSERT = range(12)
PLAIN, SHIFT, CTRL, CTRL_SHIFT = range(4)
SELECT_ALL, COPY, PASTE_KEY, CUT, UNDO = range(5)
# Texts of the reader's list.
LONG_DIGITS, TWENTY_DIGITS, MINUS_ONE, BELOW_INT, TWO_POW_32, TWO_POW_16, COMMA, POINT_TEXT = range(8)


def field(n, text):
    return [FOCUS, n, CHORD, SELECT_ALL, PASTE, text, KEY, TABKEY, PLAIN]


def seed(tab):
    s = [tab, ITEM, 1]
    s += field(0, LONG_DIGITS) + field(1, POINT_TEXT) + field(2, TWO_POW_32) + field(3, MINUS_ONE)
    s += [FOCUS, 4, CHORD, SELECT_ALL, KEY, BACK, PLAIN, KEY, TABKEY, PLAIN]
    s += [CLICK, 5, CHOOSE, 0, 1, CHOOSE, 1, 200, ITEM, 2, COMMIT]
    # A control past the first ones clicked at a point inside it (a drawing's element, a cell).
    s += [POINT, 7, 20, 6, COMMIT]
    s += [LIST, CHORD, COPY, ITEM, 3, LIST, CHORD, PASTE_KEY, COMMIT]
    # What lies at the drawing's top left, near 60, 4, chosen with a click, narrowed and lowered
    # past its size.
    s += [PLAN, 20, 2] + [KEY, LEFT, CTRL_SHIFT] * 40 + [KEY, UP, CTRL_SHIFT] * 40 + [COMMIT]
    return bytes(s)


def every_field(tab):
    """Each of the tab's first 48 controls of item 1 given a number past every range, and left."""
    s = [tab, ITEM, 1]
    for n in range(48):
        s += field(n, LONG_DIGITS)
    return bytes(s + [COMMIT])


out = Path(__file__).resolve().parent / "corpus" / "pages"
out.mkdir(parents=True, exist_ok=True)
for tab in range(16):
    (out / f"tab{tab:02}").write_bytes(seed(tab))
    (out / f"fields{tab:02}").write_bytes(every_field(tab))
