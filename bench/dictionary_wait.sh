#!/bin/bash
# How long the start waits for the dictionary: the main thread's time inside
# the first DictionaryText::Settle (from its entry until the worker's text
# and index are taken), and when the worker reached each stage, in ms after
# the file was opened. Runs the program in a prepared folder (make_full_library)
# on an X display, RUNS times, with uprobes (needs root and perf).
#
#   bench/dictionary_wait.sh FOLDER DISPLAY [RUNS]
#
# Each line: worker indexing started / done, Settle entered / left, the wait.
set -euo pipefail
folder=$(realpath "$1"); display=$2; runs=${3:-5}
bin=$folder/tawei
group=dictwait$$
addr() { nm -C "$bin" | grep -F " $1" | grep -v cold | head -1 | awk '{print "0x"$1}'; }
settle=$(nm -C "$bin" | grep -F "words::DictionaryText::Settle() const [clone .part.0]" | grep -v cold | awk '{print "0x"$1}')
[ -n "$settle" ] || settle=$(addr 'words::DictionaryText::Settle() const')
trap 'perf probe -q -d "$group:*" 2>/dev/null || true; rm -f "$folder/wait.data"' EXIT
perf probe -q -x "$bin" --add "$group:${group}_open=$(addr 'words::DictionaryText::openFile(')"
perf probe -q -x "$bin" --add "$group:${group}_index=$(addr 'words::DictionaryText::IndexOf(')"
perf probe -q -x "$bin" --add "$group:${group}_indexed=$(addr 'words::DictionaryText::IndexOf(')%return"
perf probe -q -x "$bin" --add "$group:${group}_settle=$settle"
perf probe -q -x "$bin" --add "$group:${group}_settled=$settle%return"
cd "$folder"
for _ in $(seq "$runs"); do
  perf record -q -o wait.data -e "$group:*" -- env DISPLAY="$display" QT_QPA_PLATFORM=xcb TAWEI_MPV_AO=null \
    TAWEI_MPV_VO=null timeout -s INT 1.5 ./tawei >/dev/null 2>&1 || true
  perf script -i wait.data -F time,event 2>/dev/null | awk '
    { t = $1; sub(/:$/, "", t); t *= 1000; ev = $2; sub(/:$/, "", ev); sub(/__return$/, "", ev); sub(/.*_/, "", ev) }
    ev == "open" && !o { o = t } ev == "index" && !x { x = t } ev == "indexed" && !y { y = t }
    ev == "settle" && !s { s = t } ev == "settled" && !r { r = t }
    END { printf "index %4.0f done %4.0f | settle %4.0f left %4.0f | waited %5.1f ms\n", x - o, y - o, s - o, r - o, r - s }'
done
