#!/usr/bin/env bash
# online_reconnect.sh: how long a king's machine takes to come back to an online war of 30
# rounds on first.tvr: the real game, headless, rejoins through tarvos-server on 127.0.0.1,
# replays the stored war at the instant pace and stands at the current round's first key
# wait. Two headless kings play rounds 1 to 29 (every army standing still); the guest's
# machine is gone at round 30, the host gives his orders of round 30 and waits; then the
# guest comes back five times, each run timed from its start to that key wait.
# Usage: bench/online_reconnect.sh [BUILD_DIR]   (default build/)
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
binary=$build/tarvos
server_binary=$build/server/tarvos-server
source "$here/tests/support/relay_server.sh"
rounds=30
work=$(mktemp -d)
server_pid=""
host_pid=""
cleanup() {
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "online_reconnect: $*" >&2
  exit 1
}
cd "$work" || exit 1
start_relay_server "$server_binary" 0 "$work/wars.sqlite" || fail "the server did not start"

# The keys of a round: the save prompt, the king's banner, 26 armies standing still (5 steps,
# 10 in a sun year), and the magician declining his spell.
round_keys() {
  local steps=5
  [ $(($1 % 4)) -eq 0 ] && steps=10
  printf '  %s' "$(printf '0%.0s' $(seq $((26 * steps))))"
  printf 'n\r'
}
mkdir host guest
cp "$here"/worlds/*.tvr host/
{
  printf 'first\r0\rrAnna\r  '
  for round in $(seq "$rounds"); do round_keys "$round"; done
} >host/keys
{
  printf 'Bert\r  '
  for round in $(seq $((rounds - 1))); do round_keys "$round"; done
} >guest/keys
(cd host && exec timeout 300 "$binary" --headless --speed instant --seed 11 --keys keys \
  --online "ws://127.0.0.1:$port" 2>stderr </dev/null >/dev/null) &
host_pid=$!
for _ in $(seq 100); do
  code=$(sed -n 's/^invitation: //p' host/stderr 2>/dev/null)
  [ -n "$code" ] && break
  sleep 0.1
done
[ -n "$code" ] || fail "the host showed no invitation"
status=0
(cd guest && timeout 300 "$binary" --headless --speed instant --keys keys --online "ws://127.0.0.1:$port/$code" \
  2>stderr </dev/null) || status=$?
[ "$status" -eq 3 ] || fail "the guest's first run ended with $status: $(cat guest/stderr)"

: >guest/keys
times=()
for run in 1 2 3 4 5; do
  rm -rf guest/dumps && mkdir guest/dumps
  start=$(date +%s.%N)
  status=0
  (cd guest && timeout 60 "$binary" --headless --speed instant --keys keys --dump-dir dumps \
    --online "ws://127.0.0.1:$port/$code" 2>stderr </dev/null) || status=$?
  end=$(date +%s.%N)
  [ "$status" -eq 3 ] || fail "the guest's return $run ended with $status: $(cat guest/stderr)"
  grep -q "Spielstand abspeichern" guest/dumps/final.txt || fail "the guest came back to another screen"
  times+=("$(echo "$end - $start" | bc)")
done
printf 'back at round %d after: %s s\n' "$rounds" "${times[*]}"
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "median $(echo "$sorted" | sed -n 3p) s, slowest $(echo "$sorted" | tail -1) s"
