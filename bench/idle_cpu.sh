#!/bin/bash
# idle_cpu.sh: CPU time and peak memory of the game while it waits for a key in a terminal.
# Starts the program in a detached tmux window of 80 x 25, lets it settle at the main menu,
# reads utime + stime from /proc before and after the wait, and VmHWM at the end.
# usage: bench/idle_cpu.sh [path/to/tarvos] [seconds]
set -euo pipefail

binary=${1:-build/tarvos}
seconds=${2:-10}
session="idle"
socket="tarvos-idle-$$"  # a tmux server of our own
tmux() { command tmux -L "$socket" "$@"; }

command -v tmux >/dev/null || { echo "idle_cpu.sh: tmux is needed" >&2; exit 2; }
[ -x "$binary" ] || { echo "idle_cpu.sh: no program at $binary" >&2; exit 2; }

tmux new-session -d -s "$session" -x 80 -y 25 "exec '$binary' --terminal"
trap 'tmux kill-server 2>/dev/null || true' EXIT
sleep 1
pid=$(tmux display-message -p -t "$session" '#{pane_pid}')

# Fields 14 and 15 of /proc/PID/stat, counted after the command name in parentheses.
cpu_ticks() { sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }

hertz=$(getconf CLK_TCK)
start_ticks=$(cpu_ticks)
start_time=$(date +%s.%N)
sleep "$seconds"
end_ticks=$(cpu_ticks)
end_time=$(date +%s.%N)
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")

awk -v ticks=$((end_ticks - start_ticks)) -v hz="$hertz" -v t0="$start_time" -v t1="$end_time" -v kb="$peak_kb" '
  BEGIN {
    wall = t1 - t0; cpu = ticks / hz;
    printf "waited %.2f s for a key: %.3f s CPU (%.3f%% of one core)\n", wall, cpu, 100 * cpu / wall;
    printf "peak memory (VmHWM): %d kB (%.1f MB)\n", kb, kb / 1024;
  }'

# End the program the way a player would, and check that it ends cleanly.
tmux send-keys -t "$session" C-c
running() { [ -r "/proc/$pid/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$pid/status"; }
for _ in 1 2 3 4 5 6 7 8 9 10; do
  running || exit 0
  sleep 0.2
done
echo "idle_cpu.sh: the program did not end on Ctrl+C" >&2
exit 1
