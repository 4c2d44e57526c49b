#!/usr/bin/env bash
# Runs a command under a private Xvfb server: picks a free display, starts the
# server, runs the command with DISPLAY set, and stops the server by its pid.
set -uo pipefail

if ! command -v Xvfb >/dev/null; then
  echo "with-xvfb: Xvfb is not installed" >&2
  exit 1
fi

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
xpid=$!
display=""
read -r -t 20 display <"$fifo" || true
rm -f "$fifo"
if [ -z "$display" ]; then
  echo "with-xvfb: Xvfb did not start" >&2
  kill "$xpid" 2>/dev/null
  exit 1
fi

cleanup() { kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null; }
trap cleanup EXIT INT TERM

export DISPLAY=":$display"
export LIBGL_ALWAYS_SOFTWARE=1
# The software renderer starts a thread per processor in every game; many
# games at once then fight over them.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
"$@"
