#!/usr/bin/env bash
# Sets up, builds everything and runs every test (CTest). A warning in our
# own code stops the build. Host tests run headless: Qt on its offscreen
# platform, mpv with null outputs, Qt Multimedia on a PulseAudio null sink
# started here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --werror

# shellcheck source=start-pulse.sh
source scripts/start-pulse.sh
# The daemon started here ends with the run.
trap tawei_stop_pulse EXIT

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)
cd build
ctest --output-on-failure -j "$jobs" --timeout 300
