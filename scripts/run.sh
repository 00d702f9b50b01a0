#!/usr/bin/env bash
# Sets up, builds, prepares the program folder with the sample library and
# starts the program. Without a display it runs under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/prepare-library.sh build/program

cd build/program
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the program on a virtual X server (xvfb-run)."
  exec xvfb-run -a ./tawei
fi
# Wayland sessions run the program through XWayland: its player windows need X11.
export QT_QPA_PLATFORM=xcb
exec ./tawei
