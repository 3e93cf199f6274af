#!/bin/sh
# CPU use of the idle editor: starts build/tessel on SDL's dummy video driver, lets it sit in its main
# loop for a few seconds and prints the share of one core it used. Usage: tools/idle_cpu.sh [build] [s]
build=${1:-build}
seconds=${2:-5}
ticks=$(getconf CLK_TCK)
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/tessel" >/dev/null 2>&1 &
pid=$!
sleep 1 # start-up is not idle time
start=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep "$seconds"
end=$(awk '{print $14 + $15}' "/proc/$pid/stat")
# The first TERM goes to the program's handler, the next to SDL's, which asks the loop to quit.
kill -TERM "$pid"; sleep 0.2; kill -TERM "$pid" 2>/dev/null
wait "$pid"
awk -v used=$((end - start)) -v ticks="$ticks" -v s="$seconds" \
    'BEGIN { printf "idle CPU: %.2f%% of one core over %d s\n", 100 * used / ticks / s, s }'
