#!/usr/bin/env bash
# startup.sh: the start-up as a player sees it: title picture, intro, notice, the menu, and
# the eleven instruction pages back to the menu. Arguments: the tarvos binary, the source dir.
set -u
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "startup: $*" >&2; exit 1; }

# One key for the intro, one for the notice, choice 1, eleven keys for the pages; then the
# menu waits for a choice again and the script runs out.
printf 'ab1\rcdefghijklm' >"$work/keys"
mkdir "$work/dumps"
"$binary" --headless --keys "$work/keys" --dump-dir "$work/dumps" 2>"$work/stderr"
status=$?
[ "$status" -eq 3 ] || fail "expected the key script to run out at the menu (status 3), got $status"

dumps=$work/dumps
[ -s "$dumps/0001.png" ] || fail "the first screen is not the title picture"
grep -q 'T A R V O S - R E A L M' "$dumps/0002.txt" || fail "the intro is not the first text screen"
grep -q -- '- Version 3.30 -' "$dumps/0002.txt" || fail "the intro shows no version"
grep -q 'Moonfield-Labs' "$dumps/0002.txt" || fail "the intro shows no credit"
grep -q 'Quelltext' "$dumps/0003.txt" || fail "the notice does not follow the intro"
grep -q '1 = Erklärung' "$dumps/0004.txt" || fail "the menu does not follow the notice"

# Each page's first line in exactly one screen, the pages in their order.
previous=""
while IFS= read -r first; do
  found=$(grep -l -F -- "$first" "$dumps"/0*.txt)
  [ "$(echo "$found" | grep -c .)" -eq 1 ] || fail "'$first' is not on exactly one screen: $found"
  [[ -z "$previous" || "$found" > "$previous" ]] || fail "'$first' comes out of order"
  previous=$found
done <<'PAGES'
Sie befanden sich gerade in der Anfangsroutine von Tarvos-Realm.
Bei der Wahl Nr. 4 können Sie ein altes, unterbrochenes Spiel fort-
Um Tarvos-Realm zu spielen benötigt man zwei Spieler , die gegenein-
Landschaft der Tarvosreich :
Jede Armee auf dem Spielplan ist in ihrer Kampstärke von drei Faktoren
In der Kopfzeile des Monitors stehen nachher die Worte : Mondjahr / Sonnen-
Bewegt sich eine Armee auf ein Feld das bereits vom Gegner besetzt ist ,
All das was sich jetzt etwas kompliziert anmaßt , geschieht im Spiel ohne
Bogenschützen a b c     3 x
Wache Morgenstern q r
Am Ende des Spieles - Wenn ein König gewonnen hat - bekommen Sie
PAGES

# After the last page the menu stands alone on a cleared screen.
grep -q '1 = Erklärung' "$dumps/final.txt" || fail "no menu after the pages"
! grep -q 'Spiel' <(sed -n '4,9p;16,25p' "$dumps/final.txt") || fail "page text left under the menu"
echo "startup: ok"
