#!/usr/bin/env bash
# The world editor in a scripted headless run: a small world made from the main menu is
# written into the current folder as a world file of 1466 CR LF lines.
set -euo pipefail
tarvos=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

{
  printf 'xy'        # the intro and the notice screen
  printf '2\r'       # the editor
  printf ' '         # its opening screen
  printf '66w0'      # a forest at row 3, column 4
  printf '7.5\r50\r'
  for _ in $(seq 2 52); do printf '5\r20\r'; done
  printf 'j\r'
  for army in $(seq 1 26); do for _ in $(seq 1 "$army"); do printf '6'; done; printf '2\r'; done
  for army in $(seq 1 26); do printf '22'; for _ in $(seq 1 "$army"); do printf '6'; done; printf '\r'; done
  printf 'n\r'
  printf 'Es war einmal.\r'
  for _ in $(seq 2 18); do printf '\r'; done
  printf 'n\r'
  printf 'welt\r'
} > keys

status=0
"$tarvos" --headless --seed 1 --keys keys 2> stderr || status=$?
[ "$status" -eq 3 ] || { echo "expected exit status 3 at the menu after the editor, got $status"; cat stderr; exit 1; }
[ -f welt.tvr ] || { echo "no welt.tvr written"; ls -a; exit 1; }
[ "$(wc -l < welt.tvr)" -eq 1466 ] || { echo "welt.tvr has $(wc -l < welt.tvr) lines"; exit 1; }
[ "$(grep -c $'\r$' welt.tvr)" -eq 1466 ] || { echo "not every line ends with CR LF"; exit 1; }
[ "$(sed -n 1p welt.tvr)" = $'7.5,50,30,147\r' ] || { echo "first line: $(sed -n 1p welt.tvr)"; exit 1; }
[ "$(sed -n 2p welt.tvr | cut -c1-4)" = "3,4," ] || { echo "second line: $(sed -n 2p welt.tvr)"; exit 1; }
[ "$(sed -n 157p welt.tvr)" = $'"Es war einmal."\r' ] || { echo "story line 1: $(sed -n 157p welt.tvr)"; exit 1; }
# TerrainMap(4, 3) is the 2 * 76 + 4th entry of the landscape.
[ "$(sed -n "$((174 + 2 * 76 + 4))p" welt.tvr)" = $'2\r' ] || { echo "no forest at row 3, column 4"; exit 1; }
[ -z "$(ls -A | grep -v -e '^keys$' -e '^stderr$' -e '^welt.tvr$')" ] || { echo "stray files:"; ls -A; exit 1; }
echo "editor e2e ok"
