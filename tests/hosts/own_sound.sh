#!/usr/bin/env bash
# Runs a test program with a PulseAudio daemon of its own (a null sink, its
# monitor as the default source: scripts/start-pulse.sh), so that test
# programs that play and record run side by side without hearing each other.
#
# Every process the suite starts ends with it, however it ends. A test
# runner that gives up on a suite kills only the process it started (this
# script), and a killed script runs no trap: so the program runs in a
# session of its own (with its X server and whatever it starts), and a
# watcher, in a session of its own too, waits for this script to go. Then it
# ends every process of the program's session and the daemon, and removes
# the daemon's folder. On a normal end this script does the same itself.
set -u
here=$(cd "$(dirname "$0")" && pwd)

# The processes whose session is $1, read from /proc (no procps needed).
session_members() {
  local stat line rest pid
  for stat in /proc/[0-9]*/stat; do
    { read -r line <"$stat"; } 2>/dev/null || continue
    # The command name, in parentheses, may hold spaces: the fields after it
    # are state, parent, group, session.
    rest=${line##*) }
    read -r _ _ _ session _ <<<"$rest"
    pid=${stat#/proc/}
    pid=${pid%/stat}
    [ "$session" = "$1" ] && [ "$pid" != "$$" ] && [ "$pid" != "${BASHPID:-}" ] && echo "$pid"
  done
}

# Ends the session $1 (none when empty; asked first, then forced), the
# daemon of the sound folder $2, and removes that folder.
end_suite() {
  local session=$1 runtime=$2 pids= daemon=
  [ -n "$session" ] && pids=$(session_members "$session")
  [ -n "$pids" ] && kill -TERM $pids 2>/dev/null
  daemon=$(cat "$runtime/pulse/pid" 2>/dev/null) && kill -TERM "$daemon" 2>/dev/null
  for _ in $(seq 1 30); do
    [ -n "$session" ] && pids=$(session_members "$session")
    if [ -z "$pids" ] && ! { [ -n "$daemon" ] && kill -0 "$daemon" 2>/dev/null; }; then break; fi
    sleep 0.1
  done
  [ -n "$pids" ] && kill -KILL $pids 2>/dev/null
  [ -n "$daemon" ] && kill -KILL "$daemon" 2>/dev/null
  rm -rf "$runtime"
}

if [ "${1:-}" = "--watch" ]; then
  # own_sound.sh --watch <script's pid> <sound folder>; the program's session
  # is in the sound folder once the program has started.
  while kill -0 "$2" 2>/dev/null; do sleep 0.5; done
  end_suite "$(cat "$3/session" 2>/dev/null)" "$3"
  exit 0
fi

runtime=$(mktemp -d /tmp/tawei-sound.XXXXXX) || exit 1
program=
trap 'end_suite "$program" "$runtime"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
# The watcher comes first: this script may be killed while the daemon starts.
setsid bash "$here/own_sound.sh" --watch $$ "$runtime" </dev/null >/dev/null 2>&1 &
unset PULSE_SERVER PULSE_RUNTIME_PATH
export XDG_RUNTIME_DIR=$runtime
# shellcheck source=../../scripts/start-pulse.sh
if ! source "$here/../../scripts/start-pulse.sh"; then
  echo "own_sound: no PulseAudio daemon could be started" >&2
  exit 1
fi
# setsid makes the program the leader of a new session: its process id is
# the session's, noted by the program's shell before anything else starts.
setsid bash -c 'echo $$ >"$0/session" && exec "$@"' "$runtime" "$@" &
program=$!
wait "$program"
