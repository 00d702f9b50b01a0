#!/usr/bin/env bash
# Runs a test program on a virtual X server of its own (xvfb-run, Debian
# xvfb), so that it talks to a real X server through Qt's xcb platform.
# Exits 77 (skipped) when xvfb-run is not installed.
set -u
if ! command -v xvfb-run >/dev/null; then
  echo "skipped: xvfb-run is not installed (Debian xvfb)"
  exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
