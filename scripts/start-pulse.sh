#!/usr/bin/env bash
# Makes sure a PulseAudio daemon runs for the current user with a null sink
# (tawei_null) as the default sink and that sink's monitor as the default
# source (tawei_mic, see below), so playback and recording work on a machine
# with no sound card and no desktop session (CI runs as root, with no D-Bus
# session and often no XDG_RUNTIME_DIR). What is played is what is recorded.
#
# Two ways to use it:
#   source scripts/start-pulse.sh   # starts the daemon and exports PULSE_SERVER
#   scripts/start-pulse.sh          # starts it and prints the export line
# Safe to run again: a daemon that answers is reused, never started twice.
# Exits (or returns) 0 when the daemon answers with the null sink as default.
#
# The socket lives at a fixed place, $XDG_RUNTIME_DIR/pulse/native, or
# /tmp/tawei-pulse-<uid>/pulse/native when XDG_RUNTIME_DIR is not set, so a
# client that exports the printed PULSE_SERVER (or the same XDG_RUNTIME_DIR)
# finds it without a D-Bus session. The Qt Multimedia tests look there by the
# same rule when PULSE_SERVER is not set.

_tawei_pulse_main() {
  local uid runtime socket sink keeper mic log i
  uid=$(id -u)
  runtime=${XDG_RUNTIME_DIR:-/tmp/tawei-pulse-$uid}
  socket=$runtime/pulse/native
  sink=tawei_null
  keeper=tawei_keeper
  mic=tawei_mic
  log=$runtime/pulse/daemon.log

  if ! command -v pulseaudio >/dev/null || ! command -v pactl >/dev/null; then
    echo "start-pulse: pulseaudio and pactl are needed (apt-get install pulseaudio pulseaudio-utils)" >&2
    return 1
  fi
  mkdir -p "$runtime/pulse" || return 1
  chmod 700 "$runtime" "$runtime/pulse" 2>/dev/null
  # The daemon keeps its cookie and state under $HOME; CI may run without one.
  [ -n "${HOME:-}" ] || export HOME=$runtime

  export PULSE_SERVER=unix:$socket
  export PULSE_RUNTIME_PATH=$runtime/pulse

  if ! pactl info >/dev/null 2>&1; then
    # A dead daemon may have left its socket and pid file behind.
    rm -f "$socket" "$runtime/pulse/pid"
    # As root the daemon warns that it is meant for --system, but runs; the
    # system mode wants a D-Bus system bus and a "pulse" user, which CI lacks.
    # -n skips default.pa, whose modules probe for hardware and D-Bus.
    # auth-anonymous lets any local process of this user in without the cookie
    # (a test run may set another HOME).
    pulseaudio -D -n \
      --exit-idle-time=-1 --disallow-exit --disallow-module-loading=no \
      --use-pid-file=yes --log-target="newfile:$log" \
      -L "module-native-protocol-unix socket=$socket auth-anonymous=1" \
        >/dev/null 2>&1
    for i in $(seq 1 50); do
      pactl info >/dev/null 2>&1 && break
      sleep 0.1
    done
    if ! pactl info >/dev/null 2>&1; then
      echo "start-pulse: the daemon did not start; see $log" >&2
      return 1
    fi
    # Whoever sourced this script and started the daemon stops it again
    # (tawei_stop_pulse); a daemon found running belongs to someone else.
    TAWEI_PULSE_PID_FILE=$runtime/pulse/pid
  fi

  # A daemon started elsewhere (a desktop session, an older run) may lack our
  # devices; each is added once.
  # awk reads all of pactl's output, so no early exit trips a caller's pipefail.
  _tawei_has() { pactl list short "$1" 2>/dev/null | awk -v n="$2" '$2 == n {f = 1} END {exit !f}'; }
  if ! _tawei_has sinks "$sink"; then
    pactl load-module module-null-sink sink_name=$sink rate=44100 channels=2 >/dev/null || return 1
  fi
  # An idle null sink renders up to two seconds ahead and then sleeps, so a
  # stream that starts then waits up to two seconds for its first samples: a
  # player's position stalls and a recording of the monitor gets nothing. A
  # loopback from its monitor into a second null sink asks for 20 ms of
  # latency and keeps the sink waking every few milliseconds.
  if ! _tawei_has sinks "$keeper"; then
    pactl load-module module-null-sink sink_name=$keeper \
      sink_properties=device.description=Latency-Keeper >/dev/null || return 1
  fi
  if ! pactl list short modules 2>/dev/null |
      awk -v s="source=$sink.monitor" '$2 == "module-loopback" && index($0, s) {f = 1} END {exit !f}'; then
    pactl load-module module-loopback source=$sink.monitor sink=$keeper latency_msec=20 \
      source_dont_move=1 sink_dont_move=1 >/dev/null || return 1
  fi
  # Qt Multimedia lists no monitor sources as inputs, so the default source is
  # the monitor's audio again under a plain source's name.
  if ! _tawei_has sources "$mic"; then
    pactl load-module module-remap-source master=$sink.monitor source_name=$mic \
      source_properties=device.description=Null-Monitor >/dev/null || return 1
  fi
  unset -f _tawei_has
  pactl set-default-sink "$sink" || return 1
  pactl set-default-source "$mic" || return 1

  if [ "$(pactl get-default-sink 2>/dev/null)" != "$sink" ]; then
    echo "start-pulse: the default sink is not $sink" >&2
    return 1
  fi
  return 0
}

# Stops the daemon that this script started in the caller's shell, if any.
tawei_stop_pulse() {
  local pid
  [ -n "${TAWEI_PULSE_PID_FILE:-}" ] || return 0
  pid=$(cat "$TAWEI_PULSE_PID_FILE" 2>/dev/null) || return 0
  kill "$pid" 2>/dev/null
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
  return 0
}

if (return 0 2>/dev/null); then
  # Sourced: leave PULSE_SERVER exported in the caller's shell.
  TAWEI_PULSE_PID_FILE=
  _tawei_pulse_main
  _tawei_pulse_rc=$?
  unset -f _tawei_pulse_main
  return $_tawei_pulse_rc
else
  _tawei_pulse_main || exit 1
  echo "export PULSE_SERVER=$PULSE_SERVER"
  exit 0
fi
