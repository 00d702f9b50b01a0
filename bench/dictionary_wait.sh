#!/bin/bash
# How long the start waits for the dictionary: the main thread's time inside
# its first DictionaryText::Find (from its entry until it answers), and when
# the worker began and ended the dictionary's index, in ms after the
# dictionary was first opened (DictionaryText::StartEarly). Runs the program
# in a prepared folder (make_full_library) on an X display, RUNS times, with
# uprobes (needs root and perf).
#
#   bench/dictionary_wait.sh FOLDER DISPLAY [RUNS]
#
# Each line: worker indexing started / done, first look-up entered /
# answered, the time it took. A start that reads the dictionary's kept copy
# makes no index: its index figures are those of the small sample the
# layout mark is made of.
set -euo pipefail
folder=$(realpath "$1"); display=$2; runs=${3:-5}
bin=$folder/tawei
group=dictwait$$
addr() { nm -C "$bin" | grep -E " $1" | grep -v cold | head -1 | awk '{print "0x"$1}'; }
find=$(addr 'words::DictionaryText::Find\(')
index=$(addr 'words::Dictionary(Text|Source)::IndexOf\(')
trap 'perf probe -q -d "$group:*" 2>/dev/null || true; rm -f "$folder/wait.data"' EXIT
perf probe -q -x "$bin" --add "$group:${group}_open=$(addr 'words::DictionaryText::StartEarly\(')"
perf probe -q -x "$bin" --add "$group:${group}_index=$index"
perf probe -q -x "$bin" --add "$group:${group}_indexed=$index%return"
perf probe -q -x "$bin" --add "$group:${group}_find=$find"
perf probe -q -x "$bin" --add "$group:${group}_found=$find%return"
cd "$folder"
for _ in $(seq "$runs"); do
  perf record -q -o wait.data -e "$group:*" -- env DISPLAY="$display" QT_QPA_PLATFORM=xcb TAWEI_MPV_AO=null \
    TAWEI_MPV_VO=null timeout -s INT 1.5 ./tawei >/dev/null 2>&1 || true
  # The last index made is the dictionary's (the first may be the sample's).
  perf script -i wait.data -F time,event 2>/dev/null | awk '
    { t = $1; sub(/:$/, "", t); t *= 1000; ev = $2; sub(/:$/, "", ev); sub(/__return$/, "", ev); sub(/.*_/, "", ev) }
    ev == "open" && !o { o = t } ev == "index" { x = t } ev == "indexed" { y = t }
    ev == "find" && !s { s = t } ev == "found" && !r { r = t }
    END { printf "index %4.0f done %4.0f | look-up %4.0f answered %4.0f | took %5.1f ms\n", x - o, y - o, s - o, r - o, r - s }'
done
