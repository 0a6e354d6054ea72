#!/usr/bin/env python3
"""Writes the growth benchmark's shaped inputs into a folder, skipping those
already there: short-line logs, empty RTF paragraphs, one unbroken word and
one long paragraph of words."""
import os
import sys


def lines(f, n):
    for i in range(n):
        f.write("2026-12-16 05:%02d:%02d line %07d ok\r\n" % (i // 60 % 60, i % 60, i))


def empty_paragraphs(f, n):
    f.write("{\\rtf1\\ansi\\ansicpg1251 " + "\\par\n" * n + "}")


def word(f, n):
    f.write("x" * n)


def paragraph(f, n):
    words = "one two three four five six seven eight nine ten "
    f.write((words * (n // len(words) + 1))[:n])


INPUTS = {
    "lines-100000.txt": (lines, 100000),
    "lines-400000.txt": (lines, 400000),
    "lines-1000000.txt": (lines, 1000000),
    "empty-paragraphs-1000000.rtf": (empty_paragraphs, 1000000),
    "word-100000.txt": (word, 100000),
    "word-1000000.txt": (word, 1000000),
    "paragraph-100000.txt": (paragraph, 100000),
    "paragraph-1000000.txt": (paragraph, 1000000),
}

folder = sys.argv[1]
for name, (make, n) in INPUTS.items():
    path = os.path.join(folder, name)
    if os.path.exists(path):
        continue
    with open(path + ".part", "w", newline="") as f:
        make(f, n)
    os.replace(path + ".part", path)
