#!/bin/sh
# The editor opening a 10 MB Word-style RTF, shown and laid out, against
# AbiWord converting the same file to text: wall time and peak memory of the
# whole process, measured in the same run. Skips when a tool is missing.
set -e
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
gen="$here/../../shared/bench/gen_rtf.py"
opener="$build/bench/open_document"
for tool in abiword /usr/bin/time python3; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 0; }
done
[ -x "$opener" ] && [ -f "$gen" ] || { echo "skipped: $opener or $gen missing"; exit 0; }

work="$build/bench-data"
mkdir -p "$work"
input="$work/bench10m.rtf"
[ -f "$input" ] || python3 "$gen" "$input" --size 10000000 --paragraphs 50000 >/dev/null

measure() { # prints "seconds max_kib"
    /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@" >/dev/null 2>&1 || true
    cat "$work/time.txt"
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

runs=3
: >"$work/velmor.txt"; : >"$work/abiword.txt"
for i in $(seq $runs); do
    measure env QT_QPA_PLATFORM=offscreen "$opener" "$input" >>"$work/velmor.txt"
    measure abiword --to=txt --to-name="$work/abiword-out.txt" "$input" >>"$work/abiword.txt"
done
vt=$(cut -d' ' -f1 "$work/velmor.txt" | median); vm=$(cut -d' ' -f2 "$work/velmor.txt" | median)
at=$(cut -d' ' -f1 "$work/abiword.txt" | median); am=$(cut -d' ' -f2 "$work/abiword.txt" | median)
echo "open 10 MB RTF, median of $runs:"
echo "  velmor (shown, laid out): ${vt} s, $((vm / 1024)) MiB"
echo "  abiword --to=txt:         ${at} s, $((am / 1024)) MiB"
awk -v v="$vt" -v a="$at" -v vm="$vm" -v am="$am" 'BEGIN {
    printf "  time ratio %.2f (goal <= 0.50), memory ratio %.2f (goal <= 1.50)\n", v / a, vm / am }'
