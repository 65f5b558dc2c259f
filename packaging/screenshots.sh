#!/usr/bin/env bash
# screenshots.sh: the pictures of the game that software centres show, made by the game
# itself: a war of the computer against itself on first.tvr, played headless, and of its
# screens the title picture, the board in the middle of the war and the analysis at its end.
# Usage: packaging/screenshots.sh TARVOS SOURCE_DIR OUT_DIR
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 TARVOS SOURCE_DIR OUT_DIR" >&2; exit 2; }
tarvos=$(realpath "$1")
source_dir=$(realpath "$2")
mkdir -p "$3"
out=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_dir"/worlds/*.tvr "$work"/
mkdir "$work/dumps"
# The intro, the notice, the menu's new war, the world and a blink delay of 0; the war then
# plays itself to the analysis.
printf 'xy3\rfirst\r0\r' > "$work/keys"
(cd "$work" && "$tarvos" --headless --seed 3 --computer both --keys keys --dump-dir dumps) 2> "$work/stderr" ||
  { cat "$work/stderr" >&2; echo "screenshots: the war did not play to its end" >&2; exit 1; }
# Each text screen is NNNN.txt with its NNNN.png; a graphics screen is a NNNN.png alone.
text=()
graphics=()
for picture in "$work"/dumps/[0-9]*.png; do
  if [ -f "${picture%.png}.txt" ]; then text+=("$picture"); else graphics+=("$picture"); fi
done
[ ${#graphics[@]} -ge 2 ] && [ ${#text[@]} -ge 1 ] || { echo "screenshots: the war showed too few screens" >&2; exit 1; }
cp "${graphics[0]}" "$out/title.png"
cp "${text[$((${#text[@]} / 2))]}" "$out/war.png"
cp "${graphics[-1]}" "$out/analysis.png"
