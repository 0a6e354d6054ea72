#!/bin/sh
# How the editor's costs grow with the document, measured where the user
# waits (a shown window, its event loop and change handler running), each
# beside a bare QTextEdit given the same document and, for opening, AbiWord,
# all in this one run. One measurement per process, cut off after
# VELMOR_BENCH_CAP seconds (shown as "> cap"), so a size that falls off a cliff
# shows as such instead of stopping the run.
set -e
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
shared="$here/../../shared/bench"
measure="$build/bench/measure_editor"
cap=${VELMOR_BENCH_CAP:-45}
[ -x "$measure" ] || { echo "skipped: $measure missing"; exit 0; }
command -v python3 >/dev/null || { echo "skipped: python3 is not installed"; exit 0; }
have_abiword=0
command -v abiword >/dev/null && [ -x /usr/bin/time ] && have_abiword=1

work="$build/bench-data"
mkdir -p "$work"

# --- inputs, made once --------------------------------------------------------
make_input() { # name, generator command (run with the file name as $1)
    [ -f "$work/$1" ] || { sh -c "$2" sh "$work/$1.part" >/dev/null && mv "$work/$1.part" "$work/$1"; }
}
for mb in 1 10 100; do
    make_input "rtf-${mb}mb.rtf" \
        "python3 '$shared/gen_rtf.py' \"\$1\" --size ${mb}000000 --paragraphs $((mb * 5000))"
    make_input "text-${mb}mb.txt" "python3 '$shared/gen_text.py' \"\$1\" --size ${mb}000000"
done
python3 "$here/gen_growth_inputs.py" "$work"

# --- measuring ----------------------------------------------------------------
# Prints the value of `key` from one measurement, or ">cap" when it was cut off.
one() { # key subject what file [count]; key "all" keeps the whole line
    key=$1; shift
    out=$( (timeout -k 5 "$cap" env QT_QPA_PLATFORM=offscreen "$measure" "$@") 2>/dev/null) || true
    [ "$key" = all ] && { echo "${out:->$cap}"; return; }
    found=$(value "$out" "$key")
    echo "${found:->$cap}"
}
value() { # line key
    case "$1" in '>'*) ;; *) echo "$1" | tr ' ' '\n' | sed -n "s/^$2=//p" ;; esac
}
abiword_seconds() {
    (timeout -k 5 "$cap" /usr/bin/time -f "%e" -o "$work/abi-time.txt" \
        abiword --to=txt --to-name="$work/abiword-out.txt" "$1") >/dev/null 2>&1 || {
        echo ">$cap"; return; }
    cat "$work/abi-time.txt"
}
ratio() {
    [ -n "$1" ] && [ -n "$2" ] || { echo "-"; return; }
    case "$1$2" in *'>'*) echo "-" ;; *) awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }' ;; esac
}
# The exponent k of t ~ n^k between two sizes.
exponent() { # n1 t1 n2 t2
    case "$2$4" in *'>'*) echo "-" ;; *)
        awk -v n1="$1" -v t1="$2" -v n2="$3" -v t2="$4" \
            'BEGIN { if (t1 <= 0) t1 = 0.001; printf "%.2f", log(t2 / t1) / log(n2 / n1) }' ;; esac
}

row() { # label velmor velmor-laid-out bare bare-laid-out abiword goal
    printf "| %-44s | %8s | %8s | %8s | %8s | %5s | %8s | %5s | %s |\n" "$1" "$2" "$3" "$4" "$5" \
        "$(ratio "$2" "$4")" "$6" "$(ratio "$2" "$6")" "$7"
}
echo "Seconds unless marked; ratios are Velmor / peer; cut off after $cap s. The first column"
echo "of each is the first screen (the event loop idle after the open), \"laid out\" the layout at the end."
echo "| work                                         |    velmor | laid out |     bare | laid out | ratio |  abiword | ratio | goal |"
echo "|----------------------------------------------|----------|----------|----------|----------|-------|----------|-------|------|"

# Within a series of growing sizes, a subject cut off at one size is not run
# at the next: it would only be cut off again, and make bench would take long.
new_series() { skip_v=0; skip_b=0; skip_a=0; }
capped() { case "$1" in '>'*) echo 1 ;; *) echo 0 ;; esac; }
open_row() { # label file goal -> also sets $last (velmor seconds)
    v=">$cap"; b=">$cap"; a="-"
    [ $skip_v -eq 1 ] || v=$(one all velmor open "$work/$2")
    [ $skip_b -eq 1 ] || b=$(one all bare open "$work/$2")
    if [ $have_abiword -eq 1 ]; then
        a=">$cap"
        [ $skip_a -eq 1 ] || a=$(abiword_seconds "$work/$2")
    fi
    vs=$(value "$v" seconds); bs=$(value "$b" seconds)
    vl=$(value "$v" laid_out_s); bl=$(value "$b" laid_out_s)
    row "open $1" "${vs:->$cap}" "${vl:->$cap}" "${bs:->$cap}" "${bl:->$cap}" "$a" "$3"
    last=${vs:->$cap}
    last_all=${vl:->$cap}
    skip_v=$(capped "$last"); skip_b=$(capped "${bs:->$cap}"); skip_a=$(capped "$a")
}

new_series
open_row "text, 100k lines" lines-100000.txt "linear"; l1=$last; L1=$last_all
open_row "text, 400k lines" lines-400000.txt "linear"; l2=$last; L2=$last_all
open_row "text, 1M lines" lines-1000000.txt "linear"; l3=$last; L3=$last_all
new_series
open_row "RTF, 1M empty paragraphs (4 MB)" empty-paragraphs-1000000.rtf "<= 10 s"
new_series
open_row "one 100k-character word" word-100000.txt "linear"; w1=$last; W1=$last_all
open_row "one 1M-character word" word-1000000.txt "linear"; w2=$last; W2=$last_all
new_series
open_row "one 100k-character paragraph" paragraph-100000.txt "linear"; p1=$last; P1=$last_all
open_row "one 1M-character paragraph" paragraph-1000000.txt "linear"; p2=$last; P2=$last_all
for kind in rtf text; do
    new_series
    for mb in 1 10 100; do
        [ $kind = rtf ] && file="rtf-${mb}mb.rtf" || file="text-${mb}mb.txt"
        [ $kind = rtf ] && goal="keep; 1 MB <= 0.5x AbiWord" || goal="keep"
        open_row "$kind, $mb MB" "$file" "$goal"
        eval "${kind}$mb=\$last; ${kind}_all$mb=\$last_all"
    done
done

# A keystroke costs about half a millisecond, and this machine's noise alone
# can double a whole run of them: each side is run three times, taking turns,
# and its quickest run counts (noise only ever adds).
quickest() { # what file -> the line of the run with the lowest median, velmor and bare
    bv=""; bb=""
    for _ in 1 2 3; do
        rv=$(one all velmor "$1" "$work/$2" 20); rb=$(one all bare "$1" "$work/$2" 20)
        bv=$(lower "$bv" "$rv"); bb=$(lower "$bb" "$rb")
    done
}
lower() { # line line -> the one with the lower median_ms
    [ -n "$(value "$1" median_ms)" ] || { echo "$2"; return; }
    [ -n "$(value "$2" median_ms)" ] || { echo "$1"; return; }
    awk -v a="$(value "$1" median_ms)" -v b="$(value "$2" median_ms)" 'BEGIN { exit !(a <= b) }' &&
        echo "$1" || echo "$2"
}
key_row() { # label what file goal
    quickest "$2" "$3"; v=$bv; b=$bb
    for k in median p95; do
        vk=$(value "$v" ${k}_ms); bk=$(value "$b" ${k}_ms)
        row "keystroke $1, $k ms" "${vk:->$cap s}" "" "${bk:->$cap s}" "" "" "$4"
    done
}
key_row "at the start of 10 MB RTF" key-start rtf-10mb.rtf "<= 16 ms"
key_row "at the end of 10 MB RTF" key-end rtf-10mb.rtf "<= 1.2x bare"
key_row "in a 1M-character paragraph" key-middle paragraph-1000000.txt "<= 16 ms"
# Whole-text work: how long it takes, and the longest the window went
# without answering meanwhile.
command_row() { # label what file goal [cut-off, for work that first opens a big file]
    saved_cap=$cap
    cap=${5:-$cap}
    out=$(one all velmor "$2" "$work/$3")
    cap=$saved_cap
    row "$1" "$(value "$out" seconds)" "" "" "" "" "$4"
    row "  longest wait for an answer, ms" "$(value "$out" max_gap_ms)" "" "" "" "" "<= 100 ms"
}
command_row "Eng-Rus on all of 10 MB RTF" engrus rtf-10mb.rtf "<= 0.5 s"
command_row "Eng-Rus on all of 100 MB RTF" engrus rtf-100mb.rtf "answers" 120
command_row "replace all on 10 MB RTF" replaceall rtf-10mb.rtf "answers"
command_row "encrypt 1 MB text" encrypt text-1mb.txt "answers"

echo
echo "growth exponents (time ~ size^k; 1 is linear), of the first screen / of all laid out:"
echo "  text lines 100k->400k: $(exponent 100000 "$l1" 400000 "$l2") / $(exponent 100000 "$L1" 400000 "$L2"), 400k->1M: $(exponent 400000 "$l2" 1000000 "$l3") / $(exponent 400000 "$L2" 1000000 "$L3")"
echo "  one word 100k->1M: $(exponent 100000 "$w1" 1000000 "$w2") / $(exponent 100000 "$W1" 1000000 "$W2"), one paragraph 100k->1M: $(exponent 100000 "$p1" 1000000 "$p2") / $(exponent 100000 "$P1" 1000000 "$P2")"
echo "  RTF 1->10 MB: $(exponent 1 "$rtf1" 10 "$rtf10") / $(exponent 1 "$rtf_all1" 10 "$rtf_all10"), 10->100 MB: $(exponent 10 "$rtf10" 100 "$rtf100") / $(exponent 10 "$rtf_all10" 100 "$rtf_all100")"
echo "  text 1->10 MB: $(exponent 1 "$text1" 10 "$text10") / $(exponent 1 "$text_all1" 10 "$text_all10"), 10->100 MB: $(exponent 10 "$text10" 100 "$text100") / $(exponent 10 "$text_all10" 100 "$text_all100")"
