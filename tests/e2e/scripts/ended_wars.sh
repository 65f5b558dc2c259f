#!/usr/bin/env bash
# ended_wars.sh: wars ended from outside in the terminal are never lost. Two games in one
# folder ended by signals at once both keep their wars; SIGHUP followed at once by SIGTERM,
# as when a terminal window closes, waits for the autosave and ends with the status of the
# first. Arguments: the tarvos binary, the source dir.
set -euo pipefail
tarvos=$(realpath "$1")
source_dir=$(realpath "$2")
if ! command -v tmux >/dev/null; then
  echo "ended_wars: skipped, there is no tmux"
  exit 0
fi
work=$(mktemp -d)
session="tarvos-ended-$$"
trap 'tmux -L "$session" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "ended_wars: $*" >&2; exit 1; }

# Two wars on "duell" recorded up to the first orders, each of its own kings.
mkdir "$work/recorded" "$work/shared" "$work/closed"
for folder in recorded shared closed; do cp "$source_dir/worlds/duell.tvr" "$work/$folder/"; done
cd "$work/recorded"
for kings in Anna:Bert Carl:Dora; do
  printf 'xy3\rduell\r0\r%s\r%s\r    k' "${kings%%:*}" "${kings##*:}" > keys
  status=0
  "$tarvos" --headless --keys keys --record "$kings.rec" 2>/dev/null || status=$?
  [ "$status" -eq 3 ] || fail "recording the war of $kings: expected status 3, got $status"
done

# Starts a replay of a recording in a new tmux window in a folder; once it stands at the
# orders, prints the game's process id.
start_game() {
  local name=$1 folder=$2 recording=$3
  tmux -L "$session" new-window -d -n "$name" -c "$folder" \
    "TERM=xterm-256color '$tarvos' --terminal --speed instant --replay '$recording' 2>'$work/$name.stderr'; echo \$? >'$work/$name.status'; sleep 60"
  for _ in $(seq 1 200); do
    tmux -L "$session" capture-pane -p -t "$name" | grep -q "1=clear-Truppen" && break
    sleep 0.1
  done
  tmux -L "$session" capture-pane -p -t "$name" | grep -q "1=clear-Truppen" || fail "$name does not reach the orders: $(tmux -L "$session" capture-pane -p -t "$name"; cat "$work/$name.stderr")"
  pgrep -P "$(tmux -L "$session" display -p -t "$name" '#{pane_pid}')" -x tarvos
}
# Waits for a game's status and prints it.
status_of() {
  for _ in $(seq 1 100); do [ -s "$work/$1.status" ] && break; sleep 0.1; done
  cat "$work/$1.status" 2>/dev/null || fail "$1 did not end"
}
tmux -L "$session" new-session -d -x 80 -y 25 -s main "sleep 120"

# 1. Two games in one folder, ended at the same moment: both wars are kept.
first=$(start_game anna "$work/shared" "$work/recorded/Anna:Bert.rec")
second=$(start_game carl "$work/shared" "$work/recorded/Carl:Dora.rec")
kill -TERM "$first" "$second"
cd "$work/shared"
[ "$(status_of anna)" -eq 143 ] || fail "the first game ended with status $(status_of anna)"
[ "$(status_of carl)" -eq 143 ] || fail "the second game ended with status $(status_of carl)"
[ -f autosave.sps ] && [ -f autosav2.sps ] || fail "not both wars are kept: $(ls)"
grep -l -a '"Anna"' autosave.sps autosav2.sps >/dev/null || fail "the war of Anna is lost"
grep -l -a '"Carl"' autosave.sps autosav2.sps >/dev/null || fail "the war of Carl is lost"
! ls .tarvos-* >/dev/null 2>&1 || fail "a temporary file is left: $(ls -a)"

# 2. SIGHUP and at once SIGTERM: the war is kept whole and the status is the first's.
game=$(start_game closed "$work/closed" "$work/recorded/Anna:Bert.rec")
kill -HUP "$game"
kill -TERM "$game"
cd "$work/closed"
[ "$(status_of closed)" -eq 129 ] || fail "HUP then TERM ended the game with status $(status_of closed)"
[ -f autosave.sps ] || fail "HUP then TERM kept no autosave.sps: $(cat ../closed.stderr)"
[ "$(grep -c $'\r$' autosave.sps)" -eq 1563 ] || fail "the autosave is not whole"
grep -q "Der Krieg ist aufbewahrt in autosave.sps" ../closed.stderr || fail "stderr does not say where the war is: $(cat ../closed.stderr)"
! ls .tarvos-* >/dev/null 2>&1 || fail "a temporary file is left: $(ls -a)"
# 3. A game whose folder is gone when it ends: the war goes to the players' folder, and the
# screen says so, with the reason, before it closes.
mkdir "$work/doomed" "$work/data"
cp "$source_dir/worlds/duell.tvr" "$work/doomed/"
export XDG_DATA_HOME="$work/data"
tmux -L "$session" set-environment -g XDG_DATA_HOME "$work/data"
game=$(start_game doomed "$work/doomed" "$work/recorded/Anna:Bert.rec")
rm -r "$work/doomed"
kill -TERM "$game"
shown=""
for _ in $(seq 1 30); do
  shown=$(tmux -L "$session" capture-pane -p -t doomed)
  grep -q "Der Krieg ist aufbewahrt in" <<<"$shown" && break
  sleep 0.1
done
grep -q "Das File autosave.sps konnte nicht geschrieben werden :" <<<"$shown" && grep -q "Datei nicht gefunden" <<<"$shown" ||
  fail "the screen does not say why the war left its folder: $shown"
# The path may go on over two lines of the screen.
grep -q "Der Krieg ist aufbewahrt in" <<<"$shown" && grep -q "autosave.sps$" <<<"$shown" ||
  fail "the screen does not say where the war is: $shown"
[ "$(status_of doomed)" -eq 143 ] || fail "the game whose folder went ended with status $(status_of doomed)"
grep -q "tarvos: Der Krieg ist aufbewahrt in $work/data/tarvos-realm/autosave.sps" "$work/doomed.stderr" ||
  fail "stderr does not say where the war is: $(cat "$work/doomed.stderr")"
[ "$(grep -c $'\r$' "$work/data/tarvos-realm/autosave.sps")" -eq 1563 ] || fail "the war is not whole in the players' folder"
echo "ended_wars: ok"
