#!/bin/sh
# velmor-text against the tools a user would otherwise reach for, side by side
# in one run: tr with the same byte tables on a 100 MB Windows-1251 text
# (goal: at least as fast), unrtf on a 10 MB RTF (goal: at least twice as
# fast). Usage: bench/velmor_text_vs_tr.sh BUILD_DIR. The inputs are generated
# into BUILD_DIR/bench-data once. A missing tool or generator skips its part.

build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
shared=${VELMOR_SHARED_BENCH:-$root/../shared/bench}
tool="$build/tools/velmor-text/velmor-text"
data="$build/bench-data"
runs=5

skip() {
    echo "velmor_text_vs_tr: пропущено — $1"
}

[ -x "$tool" ] || { skip "нет $tool (соберите проект)"; exit 0; }
command -v python3 >/dev/null || { skip "нет python3 для генераторов входных данных"; exit 0; }
tool=$(cd "$(dirname "$tool")" && pwd)/velmor-text
mkdir -p "$data"

# Prints the medians of `ours` and `peer` and how many times faster ours is.
# hyperfine when it is there; otherwise a timing loop of our own.
compare() {
    label=$1 goal=$2 ours=$3 peer=$4
    json="$data/timing.json"
    rm -f "$json"
    if command -v hyperfine >/dev/null; then
        hyperfine --style none --warmup 1 --runs $runs --export-json "$json" "$ours" "$peer" \
            >/dev/null 2>&1 || { skip "$label: hyperfine не справился"; return; }
    fi
    python3 - "$label" "$goal" "$runs" "$json" "$ours" "$peer" <<'PY'
import json, os, statistics, subprocess, sys, time
label, goal, runs, path, ours, peer = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), *sys.argv[4:]
def median_of(command):
    times = []
    for _ in range(runs + 1):
        start = time.perf_counter()
        subprocess.run(command, shell=True, check=True, stdout=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times[1:])
if os.path.exists(path):
    ours_s, peer_s = (r["median"] for r in json.load(open(path))["results"])
else:
    ours_s, peer_s = median_of(ours), median_of(peer)
ratio = peer_s / ours_s
verdict = "цель достигнута" if ratio >= goal else "ЦЕЛЬ НЕ ДОСТИГНУТА"
print(f"{label}: {ours_s * 1000:.0f} ms против {peer_s * 1000:.0f} ms, "
      f"быстрее в {ratio:.2f} раза (цель >= {goal:g}): {verdict}")
PY
}

# Checks that both sides wrote the same bytes, so that the race is fair.
same_output() {
    sh -c "$1" > "$data/ours.out" && sh -c "$2" > "$data/peer.out" &&
        cmp -s "$data/ours.out" "$data/peer.out"
    status=$?
    rm -f "$data/ours.out" "$data/peer.out"
    [ $status -eq 0 ] || echo "velmor_text_vs_tr: ВНИМАНИЕ — вывод отличается: $1"
}

text="$data/text-100mb.txt"
if [ ! -f "$shared/gen_text.py" ]; then
    skip "нет генератора $shared/gen_text.py"
elif ! command -v tr >/dev/null; then
    skip "нет tr"
else
    [ -f "$text" ] || python3 "$shared/gen_text.py" "$text" --size 100000000 >/dev/null
    # The keyboard tables, KeyboardRu (Windows-1251) and KeyboardEn, as octal bytes.
    ru='\311\326\323\312\305\315\303\330\331\307\325\332\324\333\302\300\317\320\316\313\304\306\335\337\327\321\314\310\322\334\301\336\351\366\363\352\345\355\343\370\371\347\365\372\364\373\342\340\357\360\356\353\344\346\375\377\367\361\354\350\362\374\341\376'
    en='\121\127\105\122\124\131\125\111\117\120\173\175\101\123\104\106\107\110\112\113\114\072\042\132\130\103\126\102\116\115\074\076\161\167\145\162\164\171\165\151\157\160\133\135\141\163\144\146\147\150\152\153\154\073\047\172\170\143\166\142\156\155\054\056'
    peer_rus_eng="LC_ALL=C tr '$ru' '$en' < '$text'"
    peer_cleanup="LC_ALL=C tr -s ' ,.' < '$text'"
    # А-п (C0-EF) to 80-AF, р-я (F0-FF) to E0-EF.
    peer_to_866="LC_ALL=C tr '\300-\377' '\200-\257\340-\357' < '$text'"
    for pair in "rus-eng|$peer_rus_eng" "cleanup|$peer_cleanup" "to-866|$peer_to_866"; do
        command=${pair%%|*}
        peer=${pair#*|}
        ours="'$tool' $command < '$text'"
        same_output "$ours" "$peer"
        compare "$command против tr (100 МБ Windows-1251)" 1 "$ours" "$peer"
    done
fi

rtf="$data/doc-10mb.rtf"
if [ ! -f "$shared/gen_rtf.py" ]; then
    skip "нет генератора $shared/gen_rtf.py"
elif ! command -v unrtf >/dev/null; then
    skip "нет unrtf"
else
    [ -f "$rtf" ] || python3 "$shared/gen_rtf.py" "$rtf" --size 10000000 --paragraphs 50000 >/dev/null
    compare "rtf-to-text против unrtf --text (10 МБ RTF)" 2 "'$tool' rtf-to-text '$rtf'" \
        "unrtf --text '$rtf'"
fi
exit 0
