#!/usr/bin/env bash
# computer.sh: the computer on both sides: after the menu, the world and the blink delay
# typed by the person, the war runs on its own to the analysis and the program ends with 0;
# the same seed gives the same war, sound for sound and screen for screen.
# Arguments: the tarvos binary, the source dir.
set -u
binary=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "computer: $*" >&2; exit 1; }
cd "$work" || fail "no work folder"
cp "$source"/worlds/*.tvr .
printf 'xy3\rfirst\r0\r' >keys

for run in 1 2; do
  mkdir "dumps$run"
  status=0
  "$binary" --headless --computer both --seed 7 --keys keys --dump-dir "dumps$run" --sound-log "sounds$run" \
    2>"stderr$run" </dev/null || status=$?
  [ "$status" -eq 0 ] || fail "run $run ended with status $status: $(head -1 "stderr$run")"
done
grep -q "Tarvos-Realm is ready" dumps1/final.txt || fail "the war did not reach the end of the analysis"
cmp -s sounds1 sounds2 || fail "the same seed gave other sounds"
# The free space of the disk in the world listing is the machine's, not the game's.
screens() { cat "$1"/*.txt | grep -v "Bytes free"; }
[ "$(ls dumps1 | wc -l)" -gt 100 ] || fail "the war was too short to show anything"
[ "$(screens dumps1)" == "$(screens dumps2)" ] || fail "the same seed gave other screens"
ls ./*.sps >/dev/null 2>&1 && fail "a game of the computer against itself was saved"

# Another seed, another war.
status=0
"$binary" --headless --computer both --seed 8 --keys keys --sound-log sounds3 2>/dev/null </dev/null || status=$?
[ "$status" -eq 0 ] || fail "seed 8 ended with status $status"
cmp -s sounds1 sounds3 && fail "seeds 7 and 8 gave the same war"

# The side must be named.
status=0
"$binary" --headless --computer green --keys keys 2>stderr </dev/null || status=$?
[ "$status" -eq 2 ] || fail "--computer green: expected status 2, got $status"
grep -q -- "--computer" stderr || fail "--computer green: the reason does not name the option"
# A recording holds the computer's keys too: a game recorded with the computer as red
# plays again headless without it.
# The person plays blue for a round: the story, the board, the save prompt, the banner,
# every army standing still, then a few keys for the movement.
{ printf 'xy3\rfirst\r0\rBlau\r    '; printf '0%.0s' $(seq 130); printf ' %.0s' $(seq 20); } >person
mkdir played replayed
status=0
"$binary" --headless --computer red --seed 11 --keys person --record recording --dump-dir played --sound-log heard \
  >/dev/null 2>&1 </dev/null || status=$?
[ "$status" -eq 3 ] || fail "--record with --computer red: expected the keys to run out, got $status"
grep -q Rechner recording || fail "the recording lacks the computer's keys"
status=0
"$binary" --headless --seed 11 --keys recording --dump-dir replayed --sound-log heard-again >/dev/null 2>&1 </dev/null || status=$?
[ "$status" -eq 3 ] || fail "the replay: expected the keys to run out, got $status"
# The replay waits for each of the computer's keys, so it shows more screens; it ends on
# the same one, the blue magician's question, with the same sounds.
grep -q "MAGIE" played/final.txt || fail "the recorded game did not reach the movement"
cmp -s played/final.txt replayed/final.txt || fail "the recording ended on another screen"
cmp -s heard heard-again || fail "the recording played other sounds"
for options in "--terminal --computer red --replay recording" "--headless --computer both --record again --keys keys"; do
  status=0
  # shellcheck disable=SC2086
  "$binary" $options >/dev/null 2>stderr </dev/null || status=$?
  [ "$status" -eq 2 ] || fail "'$options': expected status 2, got $status"
done
exit 0
