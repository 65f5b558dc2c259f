#!/usr/bin/env bash
# online.sh: two headless kings play through tarvos-server on 127.0.0.1: a whole war to the
# analysis with the same end on both machines, saves made at the same round byte for byte
# alike and alike to the war played at one keyboard; then a war whose guest is gone mid-war
# while the server is killed with kill -9 and started again, and both come back and finish.
# Arguments: the tarvos binary, the source dir.
set -u
binary=$1
source=$2
server_binary=$(dirname "$binary")/server/tarvos-server
source "$(dirname "$0")/../../support/relay_server.sh"
work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill -9 "$server_pid" 2>/dev/null
  jobs -p | xargs -r kill -9 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "online: $*" >&2
  for log in "$work"/*/stderr "$work"/server.log; do [ -f "$log" ] && { echo "== $log" >&2; tail -5 "$log" >&2; }; done
  exit 1
}
cd "$work" || fail "no work folder"

# Starts the server on the port given (0: a free one) and sets `port`.
start_server() {
  start_relay_server "$server_binary" "$1" "$work/wars.sqlite" || fail "the server did not start"
}

# A king's folder with the worlds, and his keys.
king() {
  mkdir -p "$1/dumps"
  cp "$source"/worlds/*.tvr "$1"/
  printf '%b' "$2" >"$1/keys"
}
# Runs a king headless in his folder in the background; the rest of the arguments are tarvos's.
play() {
  local folder=$1
  shift
  (cd "$folder" && timeout 60 "$binary" --headless --speed instant --keys keys --dump-dir dumps --sound-log sounds "$@" \
    2>stderr </dev/null; echo $? >status) &
}
finished() {
  for _ in $(seq 600); do
    [ -f "$1/status" ] && return
    sleep 0.1
  done
  fail "$1 did not finish"
}
status_of() { cat "$1/status"; }
# Waits until the guest's (blue's) orders of round 1 of the war of `code` are in the store.
guest_orders_stored() {
  for _ in $(seq 300); do
    [ "$(sqlite3 wars.sqlite "SELECT count(*) FROM turns WHERE side = 2 AND kind = 1 AND round = 1
      AND war = (SELECT id FROM wars WHERE invitation = '$code')" 2>/dev/null)" = 1 ] && return
    sleep 0.1
  done
  fail "the guest's orders of round 1 never reached the store"
}
invitation_of() {
  for _ in $(seq 100); do
    code=$(sed -n 's/^invitation: //p' "$1/stderr" 2>/dev/null)
    [ -n "$code" ] && return
    sleep 0.1
  done
  fail "$1 showed no invitation"
}

# On duell every side has 13 armies: a round of a moon year standing still is 65 zeros, and
# each magician declines the spell.
# Wrong addresses are refused plainly, before any screen.
status=0
"$binary" --headless --online http://127.0.0.1:1 2>stderr </dev/null || status=$?
[ "$status" -eq 2 ] && grep -q "ws://" stderr || fail "an http address: status $status, $(cat stderr)"
status=0
"$binary" --headless --online ws://127.0.0.1:1/OOOOOOOOOOOO 2>stderr </dev/null || status=$?
[ "$status" -eq 2 ] && grep -q "no invitation" stderr || fail "a code of signs no code has: status $status"
status=0
"$binary" --headless --online ws://127.0.0.1:1 2>stderr </dev/null || status=$?
[ "$status" -eq 1 ] && grep -q "server" stderr || fail "no server there: status $status, $(cat stderr)"
status=0
"$server_binary" --listen nowhere 2>stderr </dev/null || status=$?
[ "$status" -eq 2 ] || fail "the server took --listen nowhere: status $status"

still=$(printf '0%.0s' $(seq 65))
round="  $still"  # the save prompt, the king's banner, the orders
start_server 0

# 1. A whole war: red hosts with seed 7, both save in round 2, red gives up in round 3. In
# his first orders red opens the help (F1, closed by x) and the options (F2, where 2 would
# change the opponent, closed by Enter): they stay on his machine.
king host "duell\r0\rrAnna\r    \eOPx\eOQ2\r${still}n\rjsame\r ${still}n\r%j "
king guest "Bert\r  ${round}n\rjsame\r ${still}n\r${round} "
play host --seed 7 --online "ws://127.0.0.1:$port"
invitation_of host
[ ${#code} -ge 10 ] || fail "the invitation '$code' is shorter than 10 signs"
echo "$code" | grep -q '[0O1l]' && fail "the invitation '$code' has a sign that is hard to read aloud"
play guest --online "ws://127.0.0.1:$port/$code"
# A watcher needs no keys: he follows the war to its analysis.
watch=$(sed -n 's/^watch: //p' host/stderr)
king watcher ""
play watcher --online "ws://127.0.0.1:$port/$watch"
finished host
finished guest
finished watcher
[ "$(status_of host)" -eq 0 ] || fail "the host ended with status $(status_of host)"
[ "$(status_of guest)" -eq 0 ] || fail "the guest ended with status $(status_of guest)"
grep -q "Tarvos-Realm is ready" guest/dumps/final.txt || fail "the guest did not reach the end"
cmp -s host/dumps/final.txt guest/dumps/final.txt || fail "the two machines end on other screens"
analysis() { ls "$1"/dumps/*.png | tail -2 | head -1; }
cmp -s "$(analysis host)" "$(analysis guest)" || fail "the two machines show other analyses"
[ "$(status_of watcher)" -eq 0 ] || fail "the watcher ended with status $(status_of watcher)"
cmp -s "$(analysis host)" "$(analysis watcher)" || fail "the watcher saw another war"
cmp -s host/same.sps guest/same.sps || fail "the saves of round 2 differ between the machines"
# The same war at one keyboard: the menu, the names blue first, each king's orders in turn.
king alone "xy3\rduell\r0\rBert\rAnna\r    ${still} ${still}n\rn\rjsame\r"
(cd alone && "$binary" --headless --seed 7 --keys keys >/dev/null 2>&1 </dev/null)
cmp -s host/same.sps alone/same.sps || fail "the online war is not the war at one keyboard"
# The overlays' keys and what they read never went to the server.
[ "$(sqlite3 wars.sqlite "SELECT count(*) FROM turns WHERE instr(keys, X'00') OR instr(keys, 'x')")" = 0 ] ||
  fail "the keys of F1 or F2 went to the server"
grep -q "der König am anderen Rechner (fest)" host/dumps/*.txt || fail "the options offered another opponent"
# Nor is his order entry heard: each machine rings the call of its own king alone, two
# beeps a round (the host two rounds, the guest three), where one keyboard rings both.
[ "$(grep -c '^tone 800' host/sounds)" -eq 4 ] && [ "$(grep -c '^tone 800' guest/sounds)" -eq 6 ] ||
  fail "a machine rang the other king's call: $(grep -c '^tone 800' host/sounds) and $(grep -c '^tone 800' guest/sounds) beeps"
# Red gave up at his save prompt with %: blue's machine tells him so, red's own does not.
grep -q "Der andere König gibt auf !" guest/dumps/*.txt || fail "the guest was not told that the host gave up"
grep -q "Der andere König gibt auf !" host/dumps/*.txt && fail "the host's own machine told him the other gave up"
grep -q "Der rote König gibt auf !" watcher/dumps/*.txt || fail "the watcher was not told that red gave up"
# The orders of the other king never show on the waiting machine before the march: the
# guest's screens hold no panel of a red army.
grep -l "Der rote König gibt nun seine Order" guest/dumps/*.txt >/dev/null 2>&1 &&
  fail "the guest saw the red king's order entry"

# 2. The guest's machine is gone in round 2 (its keys end), the server is killed with
# kill -9 and started again on its port with its store; the guest comes back with the same
# command and both finish the war.
king host2 "duell\r0\rbAnna\r  ${round}n\r${round}n\r${round} "
king guest2 "Bert\r  ${round}n\r "
play host2 --seed 9 --online "ws://127.0.0.1:$port"
invitation_of host2
play guest2 --online "ws://127.0.0.1:$port/$code"
finished guest2
[ "$(status_of guest2)" -eq 3 ] || fail "the guest's first run: expected its keys to run out, got $(status_of guest2)"
{ kill -9 "$server_pid" && wait "$server_pid"; } 2>/dev/null
start_server "$port"
rm -r guest2/status guest2/dumps && mkdir guest2/dumps
printf '%b' "${round}n\r%j " >guest2/keys
play guest2 --online "ws://127.0.0.1:$port/$code"
finished guest2
finished host2
[ "$(status_of guest2)" -eq 0 ] || fail "the guest who came back ended with status $(status_of guest2)"
[ "$(status_of host2)" -eq 0 ] || fail "the host ended with status $(status_of host2)"
cmp -s host2/dumps/final.txt guest2/dumps/final.txt || fail "after coming back the machines end on other screens"
cmp -s "$(analysis host2)" "$(analysis guest2)" || fail "after coming back the machines show other analyses"
[ -s guest2/tarvos-online.seats ] && fail "the guest keeps the seat of a war that is over"

# 3. A machine killed with kill -9 while its king waits for the other's orders: the host's
# machine is gone before his first orders (its keys end), the guest's, waiting for them, is
# killed. The host comes back with his first command and plays round 1 up to the guest's
# spell; the guest being away, he leaves with v at the waiting screen. Then the host comes
# back with the same command again, the guest with his, and they finish.
king host4 "duell\r0\rrAnna\r   "
king guest4 "Bert\r  ${round}"
play host4 --seed 3 --online "ws://127.0.0.1:$port"
invitation_of host4
play guest4 --online "ws://127.0.0.1:$port/$code"
finished host4
[ "$(status_of host4)" -eq 3 ] || fail "the host's first run: expected its keys to run out, got $(status_of host4)"
# The guest's orders of round 1 are in the store before his machine is killed: on a busy
# machine a fixed pause may end while he is still typing them.
guest_orders_stored
sleep 0.5
# The game itself, not the timeout around it.
guest_pid=$(pgrep -f -- "^$binary --headless .*--online ws://127.0.0.1:$port/$code")
[ -n "$guest_pid" ] || fail "the guest did not wait for the host"
kill -9 "$guest_pid"
finished guest4
rm -r host4/status host4/dumps guest4/status guest4/dumps && mkdir host4/dumps guest4/dumps
printf '%b' "  ${round}n\rv" >host4/keys
play host4 --online "ws://127.0.0.1:$port"
finished host4
[ "$(status_of host4)" -eq 0 ] && grep -q "you left the war" host4/stderr ||
  fail "the host did not leave the war with v: status $(status_of host4), $(cat host4/stderr)"
grep -q "Der andere König ist nicht da ...  v = verlassen  / s = speichern und beenden" host4/dumps/*.txt ||
  fail "the host's waiting screen did not offer to leave"
grep -q "Der Krieg wartet : mit demselben Befehl geht es weiter ." host4/dumps/final.txt ||
  fail "the host's last screen does not say how he comes back"
# His spell of round 1, the last thing he typed, is the server's, and his seat is kept.
[ "$(sqlite3 wars.sqlite "SELECT count(*) FROM turns WHERE side = 1 AND kind = 2 AND round = 1
  AND war = (SELECT id FROM wars WHERE invitation = '$code')")" = 1 ] || fail "the host's spell of round 1 was lost"
grep -q " $code 1 " host4/tarvos-online.seats || fail "the host who left forgot his seat"
rm -r host4/status host4/dumps && mkdir host4/dumps
printf '%b' "${round}n\r%j " >host4/keys
printf '%b' "n\r${round}n\r${round} " >guest4/keys
play host4 --online "ws://127.0.0.1:$port"
play guest4 --online "ws://127.0.0.1:$port/$code"
finished host4
finished guest4
[ "$(status_of host4)" -eq 0 ] || fail "the host who came back ended with status $(status_of host4)"
[ "$(status_of guest4)" -eq 0 ] || fail "the guest killed while he waited ended with status $(status_of guest4)"
cmp -s "$(analysis host4)" "$(analysis guest4)" || fail "after kill -9 the machines show other analyses"

# 5. A king whose other king is away ends the war with a save: the guest's machine is gone in
# round 2 (its keys end before his orders); the host, at the waiting screen, presses s and
# names the save. It loads at one keyboard and the war goes on there to the next round. The
# guest's machine, coming back, says that the war was ended and keeps it in its autosave,
# the same war.
king host5 "duell\r0\rrAnna\r  ${round}n\r${round}skept\r"
king guest5 "Bert\r  ${round}n\r  "
play host5 --seed 11 --online "ws://127.0.0.1:$port"
invitation_of host5
play guest5 --online "ws://127.0.0.1:$port/$code"
finished guest5
finished host5
[ "$(status_of guest5)" -eq 3 ] || fail "the guest's first run: expected its keys to run out, got $(status_of guest5)"
[ "$(status_of host5)" -eq 0 ] && grep -q "kept.sps and ended" host5/stderr ||
  fail "the host did not end the war with a save: status $(status_of host5), $(cat host5/stderr)"
[ -s host5/tarvos-online.seats ] && fail "the host keeps the seat of a war he ended"
king alone5 "xy4\rkept\rj   ${still} ${still}n\rn\rjnext\r"
cp host5/kept.sps alone5/
(cd alone5 && "$binary" --headless --keys keys --dump-dir dumps >/dev/null 2>&1 </dev/null)
[ -s alone5/next.sps ] || fail "the war ended with a save did not go on at one keyboard"
rm -r guest5/status guest5/dumps && mkdir guest5/dumps
printf '%b' "  " >guest5/keys
XDG_DATA_HOME="$work/guest5" play guest5 --online "ws://127.0.0.1:$port/$code"
finished guest5
[ "$(status_of guest5)" -eq 0 ] && grep -q "the other king ended the war with a save" guest5/stderr ||
  fail "the guest coming back did not learn the end: status $(status_of guest5), $(cat guest5/stderr)"
cmp -s host5/kept.sps guest5/autosave.sps || fail "the guest's machine did not keep the war the host saved"

# 4. Two machines that play different wars stop both, naming the round: the guest's stored
# orders of round 1 are changed while the server is down, so that his machine, coming back,
# marches his king where the host's machine did not.
king host3 "duell\r0\rrAnna\r  ${round}n\r${round}"
king guest3 "Bert\r  ${round}n\r "
play host3 --seed 5 --online "ws://127.0.0.1:$port"
invitation_of host3
play guest3 --online "ws://127.0.0.1:$port/$code"
finished guest3
guest_orders_stored
{ kill -9 "$server_pid" && wait "$server_pid"; } 2>/dev/null
changed=$(sqlite3 wars.sqlite "UPDATE turns SET keys = CAST(' wwww' || substr(CAST(keys AS TEXT), 6) AS BLOB)
  WHERE side = 2 AND kind = 1 AND round = 1 AND war = (SELECT id FROM wars WHERE invitation = '$code');
  SELECT changes();") || fail "the store could not be changed"
[ "$changed" = 1 ] || fail "the guest's orders of round 1 were not in the store to be changed"
start_server "$port"
rm -r guest3/status guest3/dumps && mkdir guest3/dumps
printf '%b' "${round}n\r" >guest3/keys
play guest3 --online "ws://127.0.0.1:$port/$code"
finished guest3
finished host3
for king in host3 guest3; do
  [ "$(status_of $king)" -eq 1 ] || fail "$king went on with another war: status $(status_of $king)"
  grep -q "differ in round 2" $king/stderr || fail "$king did not name the round: $(cat $king/stderr)"
done
exit 0
