#!/usr/bin/env bash
# record_replay.sh: a game recorded with --record plays back headless to the same end with
# the seed from the recording's first line, and --replay shows it in the terminal, where a
# signal in the middle of the war leaves the war in autosave.sps.
# Arguments: the tarvos binary, the source dir.
set -euo pipefail
tarvos=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d)
session="tarvos-replay-$$"
trap 'tmux -L "$session" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "record_replay: $*" >&2; exit 1; }
mkdir "$work/played" "$work/again" "$work/shown"
for folder in played again shown; do cp "$source_dir/worlds/duell.tvr" "$work/$folder/"; done

# Two players who type whatever comes to mind into a war on "duell", saving now and then;
# the random generator is seeded from the time of day.
{
  printf 'xy3\rduell\r0\rBlau\rRot\r'
  awk 'BEGIN { srand(7); keys = "nswo0nswo0nswo0kkjE"
    for (i = 0; i < 3000; ++i) { key = substr(keys, int(rand() * length(keys)) + 1, 1); printf "%s", key == "E" ? "\r" : key } }'
} > "$work/keys"
cd "$work/played"
status=0
"$tarvos" --headless --keys ../keys --record ../recording --dump-dir . 2>/dev/null || status=$?
[ "$status" -eq 3 ] || fail "the played war: expected the keys to run out (status 3), got $status"
seed=$(head -1 ../recording | sed -n 's/^#tarvos-recording --seed \([0-9][0-9]*\)$/\1/p')
[ -n "$seed" ] || fail "the recording's first line gives no seed: $(head -1 ../recording)"

cd "$work/again"
status=0
"$tarvos" --headless --seed "$seed" --keys ../recording --dump-dir . 2>/dev/null || status=$?
[ "$status" -eq 3 ] || fail "the replayed war: expected status 3, got $status"
cmp -s ../played/final.txt final.txt || fail "the replay ends on another screen"
for save in ../played/*.sps; do
  [ -e "$save" ] || continue
  cmp -s "$save" "$(basename "$save")" || fail "the replay saved $(basename "$save") otherwise"
done
[ "$(ls ../played/*.sps 2>/dev/null | wc -l)" -eq "$(ls ./*.sps 2>/dev/null | wc -l)" ] || fail "other saves"

# In the terminal at the instant pace the recording plays to its end, then waits for the
# player: the screen is the one the headless war ended on.
if command -v tmux >/dev/null; then
  cd "$work/shown"
  tmux -L "$session" new-session -d -x 80 -y 25 \
    "TERM=xterm-256color '$tarvos' --terminal --speed instant --replay ../recording; sleep 60"
  expected=$(head -25 ../played/final.txt | sed 's/ *$//')
  shown=""
  for _ in $(seq 1 300); do
    shown=$(tmux -L "$session" capture-pane -p | sed 's/ *$//')
    [ "$shown" = "$expected" ] && break
    sleep 0.2
  done
  [ "$shown" = "$expected" ] || fail "the terminal does not end on the recorded screen: $(diff <(echo "$expected") <(echo "$shown") | head -10)"
  title=$(tmux -L "$session" display -p '#{pane_title}')
  [ "$title" = "Tarvos-Realm — sofort — F1 Hilfe" ] || fail "title after the replay: $title"

  # Ended by a signal in the middle of the war, the game keeps it in autosave.sps, which
  # loads as any save.
  [ ! -e autosave.sps ] || fail "autosave.sps before the end"
  game=$(pgrep -P "$(tmux -L "$session" display -p '#{pane_pid}')" -x tarvos)
  kill -TERM "$game"
  for _ in $(seq 1 50); do [ -e autosave.sps ] && break; sleep 0.1; done
  [ -e autosave.sps ] || fail "no autosave.sps after SIGTERM in the middle of the war"
  printf 'xy4\rautosave\r' > load-keys
  status=0
  "$tarvos" --headless --keys load-keys --dump-dir . 2>/dev/null || status=$?
  [ "$status" -eq 3 ] || fail "loading autosave: expected status 3, got $status"
  grep -q "autosave.sps  : Datenfile" final.txt || fail "autosave.sps does not load: $(head -15 final.txt)"
fi
echo "record_replay: ok"
