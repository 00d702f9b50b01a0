#!/usr/bin/env bash
# Starts the real program on a virtual X server (xvfb-run, Debian xvfb) and
# waits up to 10 seconds for its main window, titled "塔维软件", which it
# looks for with xwininfo (Debian x11-utils). Passes when the window is found.
set -u
exe=${1:?usage: program_window_test.sh path/to/tawei}
for tool in xvfb-run xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (Debian xvfb, x11-utils)"
    exit 77
  fi
done
export QT_QPA_PLATFORM=xcb
export LC_ALL=C.UTF-8
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" &
  pid=$!
  for _ in $(seq 1 100); do
    if xwininfo -root -tree 2>/dev/null | grep -qF "\"塔维软件\""; then
      echo "found the main window"
      kill "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      exit 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the program ended before showing its window"
      exit 1
    fi
    sleep 0.1
  done
  echo "no window titled 塔维软件 within 10 s"
  xwininfo -root -tree 2>/dev/null | head -20
  kill "$pid" 2>/dev/null
  exit 1
' _ "$exe"
