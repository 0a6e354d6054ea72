#!/bin/sh
# velmor-text fix-layout: how many mistyped words it restores and how many
# right ones it spoils on real Russian, English and mixed documentation, and
# how fast it goes (goals: 98 % restored, at most 0.2 % spoilt, 20 MB/s).
# Usage: bench/fix_layout.sh BUILD_DIR. Needs manpages-ru and maint-guide-ru;
# the collected texts are kept in BUILD_DIR/bench-data.
build=${1:-build}
tool="$build/tools/velmor-text/velmor-text"
[ -x "$tool" ] || { echo "fix_layout: пропущено — нет $tool"; exit 0; }
[ -d /usr/share/man/ru ] && [ -d /usr/share/doc/maint-guide-ru ] ||
    { echo "fix_layout: пропущено — нет manpages-ru или maint-guide-ru"; exit 0; }
mkdir -p "$build/bench-data"
exec python3 "$(dirname "$0")/layout_accuracy.py" "$tool" --cache "$build/bench-data" --speed
