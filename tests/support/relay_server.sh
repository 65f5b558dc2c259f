# relay_server.sh: sourced by the scripts that play through tarvos-server on 127.0.0.1.
# start_relay_server SERVER PORT STORE starts the server on PORT (0: a free one) with the war
# store STORE, its messages in server.log of the current folder, and sets server_pid and
# port; it returns 1 when the server did not say within 5 s where it listens.
start_relay_server() {
  : >server.log
  "$1" --listen "127.0.0.1:$2" --store "$3" 2>>server.log </dev/null >/dev/null &
  server_pid=$!
  port=""
  for _ in $(seq 50); do
    port=$(sed -n 's/.*listening on 127.0.0.1:\([0-9]*\)$/\1/p' server.log)
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  return 1
}
