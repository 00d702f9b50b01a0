#!/usr/bin/env bash
# Runs a test program with a PulseAudio daemon of its own (a null sink, its
# monitor as the default source: scripts/start-pulse.sh), so that test
# programs that play and record run side by side without hearing each other.
# The daemon and its folder are gone when the program ends.
set -u
here=$(cd "$(dirname "$0")" && pwd)
runtime=$(mktemp -d /tmp/tawei-sound.XXXXXX) || exit 1
unset PULSE_SERVER PULSE_RUNTIME_PATH
export XDG_RUNTIME_DIR=$runtime
stop_daemon() {
  local pid
  pid=$(cat "$runtime/pulse/pid" 2>/dev/null) && kill "$pid" 2>/dev/null
  for _ in $(seq 1 50); do
    [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -rf "$runtime"
}
trap stop_daemon EXIT
# shellcheck source=../../scripts/start-pulse.sh
if ! source "$here/../../scripts/start-pulse.sh"; then
  echo "own_sound: no PulseAudio daemon could be started" >&2
  exit 1
fi
"$@"
