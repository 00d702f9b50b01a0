#!/usr/bin/env bash
# own_sound.sh leaves nothing behind, however the suite it runs ends: on its
# own, when the script is asked to stop, and when a test runner that gives
# up on the suite kills the script alone. A stand-in suite starts a process
# that would outlive it; its processes carry a name given to this run only.
set -u
here=$(cd "$(dirname "$0")" && pwd)
mark="own-sound-test-$$-$RANDOM"
folder_note=/tmp/$mark.folder
failed=0

# The processes whose name starts with $1 (or, with "anywhere", whose
# command line holds it), as "pid command line".
running() {
  local cmdline line pid args
  for cmdline in /proc/[0-9]*/cmdline; do
    { mapfile -d '' -t args <"$cmdline"; } 2>/dev/null || continue
    line="${args[*]}"
    if [ "${2:-}" = anywhere ]; then
      case $line in *"$1"*) ;; *) continue ;; esac
    else
      case ${args[0]:-} in "$1"*) ;; *) continue ;; esac
    fi
    pid=${cmdline#/proc/}
    pid=${pid%/cmdline}
    [ "$pid" != "$$" ] && [ "$pid" != "$BASHPID" ] && echo "$pid $line"
  done
}

# The stand-in notes the sound folder it was given, starts a process in the
# background and waits.
suite="echo \$XDG_RUNTIME_DIR >$folder_note; (exec -a $mark-child sleep 300) & exec -a $mark-main sleep 301"

# run <how the suite ends>
run() {
  rm -f "$folder_note"
  bash "$here/own_sound.sh" bash -c "$suite" >/dev/null 2>&1 &
  local script=$! folder still
  for _ in $(seq 1 100); do
    [ -n "$(running "$mark-main")" ] && [ -n "$(running "$mark-child")" ] && break
    sleep 0.1
  done
  folder=$(cat "$folder_note" 2>/dev/null)
  case $1 in
    "the suite ends") kill -KILL $(running "$mark-main" | cut -d' ' -f1) ;;
    "the script is asked to stop") kill -TERM "$script" ;;
    "the script is killed") kill -KILL "$script" ;;
  esac
  wait "$script" 2>/dev/null
  sleep 4
  still=$(running "$mark")
  [ -n "$folder" ] && still+=$'\n'$(running "$folder" anywhere)
  still=$(printf '%s' "$still" | sed '/^$/d')
  if [ -z "$folder" ]; then
    echo "FAIL ($1): the stand-in suite never ran"
    failed=1
  elif [ -n "$still" ]; then
    printf 'FAIL (%s): still running:\n%s\n' "$1" "$still"
    failed=1
  elif [ -e "$folder" ]; then
    echo "FAIL ($1): the sound folder $folder is still there"
    failed=1
  else
    echo "ok ($1)"
  fi
  # Nothing of this test outlives it, whatever it found.
  for pid in $(running "$mark" | cut -d' ' -f1); do kill -KILL "$pid" 2>/dev/null; done
  rm -f "$folder_note"
}

run "the suite ends"
run "the script is asked to stop"
run "the script is killed"
exit $failed
