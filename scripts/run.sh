#!/usr/bin/env bash
# Sets up, builds what the program folder needs (the program, its engine
# module and the sample library's builder; scripts/test.sh builds the rest),
# prepares the program folder with the sample library and starts the
# program. Without a display it runs under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh program_folder
bash scripts/prepare-library.sh build/program

cd build/program
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the program on a virtual X server (xvfb-run)."
  exec xvfb-run -a ./tawei
fi
# Wayland sessions run the program through XWayland: its player windows need X11.
export QT_QPA_PLATFORM=xcb
exec ./tawei
