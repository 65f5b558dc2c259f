#!/usr/bin/env bash
# The main menu in a scripted headless run: asked again after 5 with the title box at
# lines 16 to 18, and choice 2 dispatched after 2.5.
set -euo pipefail
tarvos=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir dumps
# One key each for the intro and the notice screen before the menu.
printf 'xy5\r2.5\r' > keys
status=0
"$tarvos" --headless --seed 1 --keys keys --dump-dir dumps 2> stderr || status=$?
[ "$status" -eq 3 ] || { echo "expected exit status 3 when the keys ran out, got $status"; exit 1; }
[ "$(wc -l < stderr)" -eq 1 ] || { echo "expected one line on stderr"; cat stderr; exit 1; }

# The menu's dump is the last text dump before the first key was typed: find the dump
# that shows the prompt with nothing typed after it.
menu=""
for dump in dumps/[0-9]*.txt; do
  if sed -n 15p "$dump" | grep -q '^                    ? *$'; then menu=$dump; break; fi
done
[ -n "$menu" ] || { echo "no dump shows the menu waiting for its entry"; exit 1; }
line() { sed -n "${2}p" "$1"; }
line "$menu" 1 | grep -q '^┌────────────────┐ *$' || { echo "title box top"; exit 1; }
line "$menu" 2 | grep -q '^│ Tarvos - Realm │ *$' || { echo "title box"; exit 1; }
[ "$(line "$menu" 10 | sed 's/ *$//')" = "                    1 = Erklärung" ] || { echo "line 10: $(line "$menu" 10)"; exit 1; }
[ "$(line "$menu" 11 | sed 's/ *$//')" = "                    2 = User - Genesis - Routine" ] || { echo "line 11"; exit 1; }
[ "$(line "$menu" 12 | sed 's/ *$//')" = "                    3 = Spielbeginn" ] || { echo "line 12"; exit 1; }
[ "$(line "$menu" 13 | sed 's/ *$//')" = "                    4 = Altes Spiel" ] || { echo "line 13"; exit 1; }
# Attributes: the title box red on brown (64), the menu lines light grey on black (07).
[ "$(line "$menu" 28 | cut -c1-4)" = "6464" ] || { echo "title box colour: $(line "$menu" 28 | cut -c1-8)"; exit 1; }
[ "$(line "$menu" 36 | cut -c41-44)" = "0707" ] || { echo "menu colour"; exit 1; }

# After "5" the menu is asked again: the title box at lines 16 to 18, the old entry at line 15.
again=""
for dump in dumps/[0-9]*.txt; do
  if line "$dump" 17 | grep -q '^│ Tarvos - Realm │'; then again=$dump; break; fi
done
[ -n "$again" ] || { echo "the menu was not asked again below the entry"; exit 1; }
[ "$(line "$again" 15 | cut -c21-23)" = "? 5" ] || { echo "the old entry is not kept"; exit 1; }

# After "2.5" (rounded to 2) the editor ran: the final screen is no longer the menu
# asked below the old entries.
final=dumps/final.txt
[ -f "$final" ] || final=$(ls dumps/*.txt | tail -1)
if line "$final" 17 | grep -q '^│ Tarvos - Realm │' && line "$final" 15 | grep -q '? 2.5'; then
  echo "choice 2 was not dispatched after 2.5"; exit 1
fi
echo "menu e2e ok"
