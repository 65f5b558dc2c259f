#!/usr/bin/env bash
# window_play.sh: plays the main menu in the window on a virtual X display, by keys as a
# player types them, and checks that the window shows, pixel for pixel once its scaling is
# undone, the same screen as the headless run's picture; that F12 saves that screen; and
# that closing the window ends the game cleanly, and a signal as in the terminal (128 + it).
# Usage: window_play.sh path/to/tarvos source-dir
# Set TARVOS_MEASURE_CPU=1 to print the CPU the waiting window uses over 10 seconds.
set -u
TARVOS=$(realpath "$1")
DRIVER=$(dirname "$TARVOS")/tarvos_window_driver
TITLE="Tarvos-Realm"

skip() { echo "window_play: skipped: $*"; exit 0; }
fail() { echo "window_play: FAILED: $*"; exit 1; }

command -v Xvfb >/dev/null || skip "Xvfb is not installed"
[ -x "$DRIVER" ] || skip "this build has no window (SDL2 or X11 development files missing)"
"$TARVOS" --help | grep -q -- '--window' || skip "this tarvos was built without the window"
[ -f /usr/share/fonts/pc/Px_IBM_EGA8.ttf ] || [ -f /usr/share/fonts/truetype/pc/Px_IBM_EGA8.ttf ] ||
  skip "the PC font (fonts-pc) is not installed"

WORK=$(mktemp -d)
XVFB_PID=""
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  [ -n "${KEEP_WORK:-}" ] && echo "kept $WORK" || rm -rf "$WORK"
}
trap cleanup EXIT

# In a sanitizer build: libdbus, which SDL starts, leaks a buffer when it finds no session
# bus (as on a bare X server), and libX11 keeps the converter it makes the first time a
# window's title is set (the title follows the pace); the game's own leaks are still reported.
printf 'leak:libdbus-1.so\nleak:libX11.so\n' >"$WORK/lsan.supp"
# The path is quoted for the sanitizer, which would end it at a blank.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=\"$WORK/lsan.supp\""

# Xvfb picks a free display itself and tells its number.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
export DISPLAY=":$(head -1 "$WORK/display")"

# The menu, a bad entry that brings the menu again below it, then "12" typed and the 2
# taken back: the second menu waits with "? 1" and the cursor after it.
# One key each for the intro and the notice screens, then an entry at the main menu.
KEYS='5\r12\b'
mkdir -p "$WORK/headless"
printf "xy$KEYS" >"$WORK/keys"
"$TARVOS" --headless --seed 7 --keys "$WORK/keys" --dump-dir "$WORK/headless" 2>/dev/null
[ -f "$WORK/headless/final.png" ] || fail "the headless run wrote no final.png"
EXPECTED="$WORK/headless/final.png"

# start_window DIR ARGS...: runs the game in a window with DIR as its current folder.
start_window() {
  local dir=$1
  shift
  mkdir -p "$dir"
  GAME_DIR=$dir
  (cd "$dir" && exec "$TARVOS" --window --seed 7 "$@" >"$dir/out.log" 2>&1) &
  GAME_PID=$!
  "$DRIVER" wait "$TITLE" 10 || fail "the window did not open: $(cat "$dir/out.log")"
  sleep 0.3
}

# wait_end SECONDS: the game has ended within the time; its exit status goes to STATUS.
# The title picture stands for 12 seconds; keys typed then would be taken by the key waits
# of the intro and notice screens. So the player waits until each screen is shown, as the
# headless run does, comparing the window with the headless run's picture of that screen:
# 0002 is the intro, 0003 the notice, 0004 the main menu.
# On a machine busy with other tests the window may take long to get there, so the player
# waits up to a minute, and a failure says what the window showed instead.
wait_shown() {
  local picture=$1 square=${2:-}
  for _ in $(seq 120); do
    "$DRIVER" grab "$TITLE" "$WORK/waiting.png" 2>"$WORK/why" &&
      "$DRIVER" shown "$WORK/waiting.png" "$picture" $square 2>"$WORK/why" && return 0
    sleep 0.5
  done
  fail "the window never showed $(basename "$picture"): $(cat "$WORK/why"); the game said: $(tail -5 "$GAME_DIR/out.log" 2>/dev/null)"
}

type_after_title() {
  local square=${1:-}
  wait_shown "$WORK/headless/0002.png" $square
  "$DRIVER" type "$TITLE" "x" || fail "cannot type into the window"
  wait_shown "$WORK/headless/0003.png" $square
  "$DRIVER" type "$TITLE" "y" || fail "cannot type into the window"
  wait_shown "$WORK/headless/0004.png" $square
  "$DRIVER" type "$TITLE" "$KEYS" || fail "cannot type into the window"
}

wait_end() {
  for _ in $(seq $(($1 * 20))); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end"
  wait "$GAME_PID"
  STATUS=$?
  GAME_PID=""
}

# 1. The window as it opens: 4:3 at factor 2.
start_window "$WORK/window"
type_after_title
sleep 1
"$DRIVER" key "$TITLE" F12 || fail "cannot press F12"
for _ in $(seq 40); do [ -f "$WORK/window/tarvos-0001.png" ] && break; sleep 0.05; done
[ -f "$WORK/window/tarvos-0001.png" ] || fail "F12 saved no tarvos-0001.png"
"$DRIVER" same "$WORK/window/tarvos-0001.png" "$EXPECTED" || fail "the F12 picture is not the headless screen"
"$DRIVER" grab "$TITLE" "$WORK/window.png" || fail "cannot grab the window"
"$DRIVER" shown "$WORK/window.png" "$EXPECTED" || fail "the window does not show the headless screen"
if [ "${TARVOS_MEASURE_CPU:-}" = 1 ]; then
  ticks() { awk '{print $14 + $15}' "/proc/$GAME_PID/stat"; }
  before=$(ticks)
  sleep 10
  after=$(ticks)
  echo "window_play: waiting for a key took $(((after - before) * 1000 / (10 * $(getconf CLK_TCK)) ))/1000 of a core"
fi
# A larger window: the picture stays at factor 2, centred on black.
"$DRIVER" resize "$TITLE" 1500 1100 || fail "cannot resize the window"
sleep 0.5
"$DRIVER" grab "$TITLE" "$WORK/resized.png" || fail "cannot grab the resized window"
"$DRIVER" shown "$WORK/resized.png" "$EXPECTED" || fail "the resized window does not show the headless screen"
# Alt+Enter switches to full screen (which a bare X server without a window manager does
# not grant) and never reaches the game: the entry "1" stays unsent. Granted or not, the
# picture fits the window it is drawn in, and so it does after switching back.
for turn in "full screen" "back"; do
  "$DRIVER" key "$TITLE" Alt_L+Return || fail "cannot press Alt+Enter"
  sleep 0.5
  "$DRIVER" grab "$TITLE" "$WORK/toggled.png" || fail "cannot grab the window after Alt+Enter"
  "$DRIVER" shown "$WORK/toggled.png" "$EXPECTED" || fail "after Alt+Enter ($turn) the window does not show the screen"
done
"$DRIVER" key "$TITLE" F12 || fail "cannot press F12"
for _ in $(seq 40); do [ -f "$WORK/window/tarvos-0002.png" ] && break; sleep 0.05; done
"$DRIVER" same "$WORK/window/tarvos-0002.png" "$EXPECTED" || fail "Alt+Enter reached the game"
"$DRIVER" close "$TITLE" || fail "cannot close the window"
wait_end 5
[ "$STATUS" = 0 ] || fail "closing the window ended the game with status $STATUS"

# 2. Square pixels at factor 1: the window is the picture itself.
start_window "$WORK/square" --square-pixels --scale 1
type_after_title square
sleep 1
"$DRIVER" grab "$TITLE" "$WORK/square.png" || fail "cannot grab the window"
"$DRIVER" shown "$WORK/square.png" "$EXPECTED" square || fail "the square window does not show the headless screen"
kill -TERM "$GAME_PID"
wait_end 5
[ "$STATUS" = 143 ] || fail "SIGTERM ended the game with status $STATUS"

# 3. What the desktop reads of the window, as xprop shows it: the class of the desktop
# entry's StartupWMClass, the crown as its icon, and the title in UTF-8 on both of X11's
# names, following the pace. Then Ctrl+C in the window ends the game as in a terminal.
start_window "$WORK/ctrl-c"
if command -v xprop >/dev/null; then
  APP_ID=$(sed -n "s/^TARVOS_APP_ID='\(.*\)'$/\1/p" "$(dirname "$TARVOS")/packaging/package.env")
  ENTRY_CLASS=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$TARVOS")/packaging/$APP_ID.desktop")
  [ -n "$ENTRY_CLASS" ] || fail "the desktop entry has no StartupWMClass"
  WINDOW_ID=$("$DRIVER" id "$TITLE") || fail "cannot find the window's id"
  names() { xprop -id "$WINDOW_ID" WM_NAME _NET_WM_NAME; }
  xprop -id "$WINDOW_ID" WM_CLASS | grep -qxF "WM_CLASS(STRING) = \"$ENTRY_CLASS\", \"$ENTRY_CLASS\"" ||
    fail "the window's class is not the desktop entry's $ENTRY_CLASS: $(xprop -id "$WINDOW_ID" WM_CLASS)"
  xprop -id "$WINDOW_ID" _NET_WM_ICON | head -1 | grep -qxF "_NET_WM_ICON(CARDINAL) = 	Icon (64 x 64):" ||
    fail "the window has no icon of 64 x 64: $(xprop -id "$WINDOW_ID" _NET_WM_ICON | head -1)"
  # The pace joins the title once the game has begun, which takes a while on a busy machine.
  for _ in $(seq 200); do names | grep -q normal && break; sleep 0.05; done
  [ "$(names)" = "$(printf 'WM_NAME(UTF8_STRING) = "Tarvos-Realm — normal — F1 Hilfe"\n_NET_WM_NAME(UTF8_STRING) = "Tarvos-Realm — normal — F1 Hilfe"')" ] ||
    fail "the window's names: $(names)"
  "$DRIVER" key "$TITLE" Tab || fail "cannot press Tab"
  for _ in $(seq 200); do names | grep -q schnell && break; sleep 0.05; done
  [ "$(names)" = "$(printf 'WM_NAME(UTF8_STRING) = "Tarvos-Realm — schnell — F1 Hilfe"\n_NET_WM_NAME(UTF8_STRING) = "Tarvos-Realm — schnell — F1 Hilfe"')" ] ||
    fail "the window's names after Tab: $(names)"
else
  echo "window_play: the window's class, title and icon not checked: xprop is not installed"
fi
"$DRIVER" key "$TITLE" Control_L+c || fail "cannot press Ctrl+C"
wait_end 5
[ "$STATUS" = 0 ] || fail "Ctrl+C ended the game with status $STATUS"

# 4. SIGINT and SIGHUP end the game as in the terminal, also while the title picture stands.
for signal in INT:130 HUP:129; do
  start_window "$WORK/signal-${signal%%:*}"
  kill "-${signal%%:*}" "$GAME_PID"
  wait_end 2
  [ "$STATUS" = "${signal##*:}" ] || fail "SIG${signal%%:*} ended the game with status $STATUS"
done

# 5. Options of the window are refused elsewhere and out of range.
"$TARVOS" --scale 0 >/dev/null 2>&1
[ $? = 2 ] || fail "--scale 0 was accepted"
"$TARVOS" --terminal --square-pixels >/dev/null 2>&1
[ $? = 2 ] || fail "--square-pixels was accepted with --terminal"

echo "window_play: passed"
