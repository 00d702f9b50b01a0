#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need (only those
# missing), then configures and builds into build/. Safe to run again.
#
#   bash scripts/setup.sh                    everything: program, tools, tests, benchmarks
#   bash scripts/setup.sh program_folder     only the targets named
#   bash scripts/setup.sh --werror ...       a warning stops the build (CI)
set -euo pipefail
cd "$(dirname "$0")/.."

configure=()
targets=()
for arg in "$@"; do
  case $arg in
    --werror) configure+=(-DTAWEI_WERROR=ON) ;;
    *) targets+=(--target "$arg") ;;
  esac
done

packages=(
  g++ cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-multimedia-dev qt6-qpa-plugins libqt6multimedia6 libqt6multimediawidgets6
  qt6-translations-l10n  # the toolkit's standard dialogs in Chinese
  libmpv-dev libxcb1-dev libxcb-shape0-dev libfontconfig-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  xvfb xauth x11-utils xdotool
  pulseaudio pulseaudio-utils
  fonts-liberation fonts-noto-cjk fonts-dejavu-core
  espeak-ng ffmpeg sox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAWEI_BUILD_QT=ON "${configure[@]}" >/dev/null
cmake --build build -j "$jobs" "${targets[@]}"
