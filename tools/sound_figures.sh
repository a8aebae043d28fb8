#!/bin/sh
# Records level 1 and level 6 played by the autopilot (level 6 from a data
# directory played up to it) and the music alone, and measures them with
# tools/measure_sound.py. Usage: tools/sound_figures.sh [RUNNER] [OUTDIR] [SEED]
# (seed 8's levels 1 and 6 each hold hits on the player, to be measured too).
set -eu
runner=${1:-build/runner}
out=${2:-build/sound}
seed=${3:-8}
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out/level1" "$out/level6" "$out/music"
"$runner" --headless --autopilot --seed "$seed" --data-dir "$out/level6" --to-level 5 >/dev/null 2>&1
for level in 1 6; do
  "$runner" --headless --scene Game --autopilot --seed "$seed" --data-dir "$out/level$level" --levels 1 \
    --audio-out "$out/level$level.wav" --audio-log "$out/level$level.csv" >/dev/null 2>&1
done
"$runner" --headless --scene Game --frames 1200 --data-dir "$out/music" --audio-out "$out/music.wav" >/dev/null 2>&1
for level in 1 6; do
  /usr/bin/python3 "$here/measure_sound.py" "$out/level$level.wav" --log "$out/level$level.csv" --music "$out/music.wav"
done
