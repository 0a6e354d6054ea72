#!/usr/bin/env python3
"""How well `velmor-text fix-layout` restores words typed in the wrong layout.

Real sentences: Russian from the Russian manual pages (manpages-ru), English
from the documentation under /usr/share/doc. Mixed text is of three kinds:
lines of the Russian manual pages and of the Russian Debian maintainers' guide
(maint-guide-ru) that write English names and terms inside Russian sentences,
and lines that join a Russian sentence to an English one, so that the language
changes in mid-line. None of it is what the letter-sequence tables were made
from (the Hunspell word lists). A share of the words is turned into what the
same keys give in the other layout (letters only; punctuation is typed as
meant), and the tool's output is compared word by word.

The mixed lines are split by a hash of their text into two halves: "dev", the
lines to study failures on (--mixed dev), and "test", kept for measuring only
(the default), so that the figure is on lines nobody tuned against.

    bench/layout_accuracy.py VELMOR_TEXT [--words N] [--seed S] [--show K]
                             [--cache DIR] [--speed] [--mixed test|dev]
                             [--only ru|en|mixed]

--speed also times the tool on all of that documentation at once (some
25 MB, a tenth of its words mistyped): megabytes a second of wall-clock
time and of processor time, the best of three runs.
"""
import argparse
import glob
import gzip
import os
import random
import re
import subprocess
import sys
import time
import zlib

EN = "QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>qwertyuiop[]asdfghjkl;'zxcvbnm,.~`"
RU = "ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮйцукенгшщзхъфывапролджэячсмитьбюЁё"
TO_LATIN = {r: e for r, e in zip(RU, EN)}
TO_CYRILLIC = {e: r for r, e in zip(RU, EN)}

CYR = re.compile(r"^[А-Яа-яЁё]+(-[А-Яа-яЁё]+)*$")
LAT = re.compile(r"^[A-Za-z]+('[A-Za-z]+)?(-[A-Za-z]+)*$")
EDGE = re.compile(r"^([^\wЁё]*)(.*?)([^\wЁё]*)$")


def core(token):
    m = EDGE.match(token)
    return m.group(1), m.group(2), m.group(3)


def script_of(word):
    if CYR.match(word):
        return "ru"
    if LAT.match(word):
        return "en"
    return None


def read(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rb") as f:
        return f.read().decode("utf-8", "replace")


def man_text(path):
    env = dict(os.environ, MANWIDTH="2000", MAN_KEEP_FORMATTING="", LC_ALL="C.UTF-8")
    try:
        out = subprocess.run(["man", "-l", "-E", "UTF-8", path], capture_output=True, env=env,
                             timeout=20).stdout
    except subprocess.TimeoutExpired:
        return ""
    return re.sub(r".\x08", "", out.decode("utf-8", "replace"))


def sentences(text, want):
    """Lines of prose: enough words, mostly words of the wanted kind."""
    for line in text.splitlines():
        tokens = line.split()
        if len(tokens) < 6:
            continue
        kinds = [script_of(core(t)[1]) for t in tokens]
        ru = kinds.count("ru")
        en = kinds.count("en")
        if want == "ru" and ru >= 0.8 * len(tokens) and en == 0:
            yield " ".join(tokens)
        elif want == "en" and en >= 0.8 * len(tokens) and ru == 0:
            yield " ".join(tokens)
        elif want == "mixed" and ru >= 0.4 * len(tokens) and en >= 2 and ru + en >= 0.8 * len(tokens):
            yield " ".join(tokens)


def corpus(kind, words, rng, cache):
    path = os.path.join(cache, "layout-%s-%d.txt" % (kind, words)) if cache else None
    if path and os.path.exists(path):
        return read(path).splitlines()
    lines = collect(kind, words, rng)
    if path:
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
    return lines


def russian_texts():
    return (man_text(f) for f in sorted(glob.glob("/usr/share/man/ru/man*/*")))


def english_texts():
    files = sorted(f for f in glob.glob("/usr/share/doc/*/*")
                   if re.search(r"/(README|NEWS|FAQ|TODO|AUTHORS|BUGS)[^/]*(\.gz)?$", f)
                   and not f.endswith((".html", ".html.gz")))
    return (read(f) for f in files)


def unique_sentences(texts, kind):
    lines = []
    seen = set()
    for text in texts:
        for s in sentences(text, kind):
            if s not in seen:
                seen.add(s)
                lines.append(s)
    return lines


def half_of(lines, half):
    return [s for s in lines if zlib.crc32(s.encode("utf-8")) % 2 == (half == "dev")]


def mixed_lines(half, rng):
    """Russian lines with English inside, and Russian sentences joined to
    English ones, in the shares 2 : 1 : 1 of manual pages, the guide and
    joined lines, all from the one half."""
    manual = half_of(unique_sentences(russian_texts(), "mixed"), half)
    guide = half_of(unique_sentences(
        [read("/usr/share/doc/maint-guide-ru/maint-guide.ru.txt.gz")], "mixed"), half)
    russian = half_of(unique_sentences(russian_texts(), "ru"), half)
    english = half_of(unique_sentences(english_texts(), "en"), half)
    for pool in (manual, guide, russian, english):
        rng.shuffle(pool)
    joined = []
    for k, (r, e) in enumerate(zip(russian, english)):
        joined.append(r + " " + e if k % 2 == 0 else e + " " + r)
    shares = [(manual, 2), (guide, 1), (joined, 1)]
    out = []
    while any(pool for pool, _ in shares):
        for pool, share in shares:
            for _ in range(share):
                if pool:
                    out.append(pool.pop())
    return out


def collect(kind, words, rng):
    if kind == "ru":
        lines = unique_sentences(russian_texts(), kind)
    elif kind == "en":
        lines = unique_sentences(english_texts(), kind)
    else:
        lines = mixed_lines(kind.split("-")[1], rng)
    if kind in ("ru", "en"):
        rng.shuffle(lines)
    out, count = [], 0
    for s in lines:
        out.append(s)
        count += len(s.split())
        if count >= words:
            break
    if not out:
        sys.exit("no %s text found: install manpages-ru and maint-guide-ru" % kind)
    return out


def mistype(token):
    lead, word, trail = core(token)
    kind = script_of(word)
    if kind is None:
        return None
    table = TO_LATIN if kind == "ru" else TO_CYRILLIC
    typed = "".join(table.get(c, c) for c in word)
    return lead + typed + trail if typed != word else None


def run(tool, lines, share, rng, show):
    original, typed, changed = [], [], []
    for line in lines:
        o, t, c = [], [], []
        for token in line.split():
            wrong = mistype(token) if rng.random() < share else None
            o.append(token)
            t.append(wrong or token)
            c.append(wrong is not None)
        original.append(o)
        typed.append(t)
        changed.append(c)
    text = "\n".join(" ".join(t) for t in typed) + "\n"
    data = text.encode("utf-8")
    start = time.perf_counter()
    result = subprocess.run([tool, "fix-layout"], input=data, capture_output=True, check=True)
    seconds = time.perf_counter() - start
    fixed = result.stdout.decode("utf-8").split("\n")
    wrong = restored = right = spoilt = 0
    misses, spoils = [], []
    for o, t, c, f in zip(original, typed, changed, fixed):
        f = f.split()
        assert len(f) == len(o), "word count changed"
        for k, (ow, tw, cw, fw) in enumerate(zip(o, t, c, f)):
            around = " ".join(f[max(0, k - 3):k + 4])
            if cw:
                wrong += 1
                if fw == ow:
                    restored += 1
                elif len(misses) < show:
                    misses.append("%s -> %s (want %s) in: %s" % (tw, fw, ow, around))
            else:
                right += 1
                if fw != ow:
                    spoilt += 1
                    if len(spoils) < show:
                        spoils.append("%s -> %s in: %s" % (ow, fw, around))
    return wrong, restored, right, spoilt, len(data), seconds, misses, spoils


def all_text(cache):
    path = os.path.join(cache, "layout-speed.txt") if cache else None
    if path and os.path.exists(path):
        return read(path)
    parts = [man_text(f) for f in sorted(glob.glob("/usr/share/man/ru/man*/*"))]
    parts.append(read("/usr/share/doc/maint-guide-ru/maint-guide.ru.txt.gz"))
    for f in sorted(glob.glob("/usr/share/doc/*/*")):
        if re.search(r"/(README|NEWS)[^/]*(\.gz)?$", f) and not f.endswith((".html", ".html.gz")):
            parts.append(read(f))
    rng = random.Random(3)
    text = re.sub(r"[A-Za-zА-Яа-яЁё]+",
                  lambda m: (mistype(m.group(0)) or m.group(0)) if rng.random() < 0.1 else m.group(0),
                  "\n".join(parts))
    if path:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return text


def speed(tool, cache):
    data = all_text(cache).encode("utf-8")
    best_wall = best_cpu = float("inf")
    for _ in range(3):
        before = os.times()
        start = time.perf_counter()
        subprocess.run([tool, "fix-layout"], input=data, stdout=subprocess.DEVNULL, check=True)
        wall = time.perf_counter() - start
        after = os.times()
        cpu = (after.children_user - before.children_user) + (after.children_system - before.children_system)
        best_wall, best_cpu = min(best_wall, wall), min(best_cpu, cpu)
    mb = len(data) / 1e6
    print("speed: %.1f MB in %.2f s wall (%.1f MB/s), %.2f s processor (%.1f MB/s); goal 20 MB/s"
          % (mb, best_wall, mb / best_wall, best_cpu, mb / best_cpu))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("--words", type=int, default=20000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--show", type=int, default=0)
    parser.add_argument("--cache", help="a folder to keep the collected sentences in")
    parser.add_argument("--speed", action="store_true")
    parser.add_argument("--mixed", choices=("test", "dev"), default="test",
                        help="which half of the mixed lines: dev to study, test to measure")
    parser.add_argument("--only", choices=("ru", "en", "mixed"))
    args = parser.parse_args()
    print("%-6s %5s %8s %10s %8s %10s" % ("text", "share", "wrong", "restored", "right", "changed"))
    for kind in ("ru", "en", "mixed"):
        if args.only and kind != args.only:
            continue
        # Apart from the mistyping's, so that collecting the lines afresh or
        # reading them from the cache mistypes the same words.
        source = "mixed-" + args.mixed if kind == "mixed" else kind
        lines = corpus(source, args.words, random.Random(args.seed), args.cache)
        rng = random.Random(args.seed)
        for share in (0.1, 0.5, 1.0):
            wrong, restored, right, spoilt, size, seconds, misses, spoils = run(
                args.tool, lines, share, rng, args.show)
            print("%-6s %4d%% %8d %9.2f%% %8d %9.3f%%" % (
                kind, share * 100, wrong, 100.0 * restored / max(wrong, 1), right,
                100.0 * spoilt / max(right, 1)))
            for m in misses:
                print("    missed:", m)
            for s in spoils:
                print("    spoilt:", s)
    if args.speed:
        speed(args.tool, args.cache)


if __name__ == "__main__":
    main()
