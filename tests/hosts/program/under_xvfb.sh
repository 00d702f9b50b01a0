#!/usr/bin/env bash
# under_xvfb.sh <first display number> <test program>
# Runs a test program on a virtual X server of its own (xvfb-run, Debian
# xvfb), so that it talks to a real X server through Qt's xcb platform, and
# with a sound daemon of its own (own_sound.sh). Suites run side by side:
# each looks for a free display from its own first number, so two starting
# at once never take the same one.
# Exits 77 (skipped) when xvfb-run is not installed.
set -u
if ! command -v xvfb-run >/dev/null; then
  echo "skipped: xvfb-run is not installed (Debian xvfb)"
  exit 77
fi
first=$1
shift
exec "$(dirname "$0")/../own_sound.sh" xvfb-run -a -n "$first" -s "-screen 0 1280x1024x24" "$@"
