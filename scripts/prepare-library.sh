#!/usr/bin/env bash
# Fills a program folder with the sample library when it has none yet.
set -euo pipefail
cd "$(dirname "$0")/.."
dest=${1:-build/program}
mkdir -p "$dest"
if [ -x build/tools/make_sample_library ] && [ ! -e "$dest/SETTING" ]; then
  build/tools/make_sample_library "$dest"
fi
