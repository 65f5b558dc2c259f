#!/usr/bin/env bash
# options.sh: the command line: values the program cannot use are refused at once with
# status 2 and a reason, before anything is played. Arguments: the tarvos binary, the source dir.
set -u
binary=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "options: $*" >&2; exit 1; }
cd "$work" || fail "no work folder"
: >keys

# Each case: the options after --headless, and a word the reason must contain. Each is
# refused also with --home and a recording, before anything is written: neither the
# players' folder under HOME nor the recording is made.
while IFS='|' read -r options reason; do
  for writing in "" "--home --record recording"; do
    rm -rf home recording && mkdir home
    status=0
    # shellcheck disable=SC2086
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" \
      "$binary" --headless $writing $options >stdout 2>stderr </dev/null || status=$?
    [ "$status" -eq 2 ] || fail "'$writing $options': expected status 2, got $status"
    grep -q -- "$reason" stderr || fail "'$writing $options': the reason does not name $reason: $(head -1 stderr)"
    [ -z "$(ls -A home)" ] || fail "'$writing $options' was refused after writing into HOME: $(cd home && find .)"
    [ ! -e recording ] || fail "'$writing $options' was refused after making the recording"
  done
done <<'CASES'
--seed -1 --keys keys|--seed
--seed 18446744073709551616 --keys keys|--seed
--seed 99999999999999999999999 --keys keys|--seed
--seed +5 --keys keys|--seed
--seed 12x --keys keys|--seed
--keys .|key script
--keys missing|key script
--keys keys --dump-dir missing|--dump-dir
--keys keys --dump-dir keys|--dump-dir
--keys keys --sound-log missing/sounds|sound log
--keys keys --sound-log .|sound log
--keys keys --language xx|catalog
--keys keys --record missing/recording|recording
CASES

# The whole range of seeds is taken; the empty key script then runs out at once.
for seed in 0 18446744073709551615; do
  status=0
  "$binary" --headless --seed "$seed" --keys keys 2>stderr </dev/null || status=$?
  [ "$status" -eq 3 ] || fail "--seed $seed: expected the keys to run out (status 3), got $status"
done
# A run whose record cannot be written whole (here the final dump, on a full disk) is no
# success: it ends with status 1 and names the file.
mkdir full-dumps && ln -s /dev/full full-dumps/final.txt
status=0
"$binary" --headless --keys keys --dump-dir full-dumps 2>stderr </dev/null || status=$?
[ "$status" -eq 1 ] || fail "a dump on a full disk: expected status 1, got $status"
grep -q "final.txt" stderr || fail "a dump on a full disk: the reason does not name it: $(head -1 stderr)"
# A recording never takes the place of a world or a save, whatever the case of its name,
# and the world stays as it was.
cp "$2/worlds/first.tvr" .
for name in first.tvr FIRST.TVR new.sps; do
  status=0
  "$binary" --headless --keys keys --record "$name" 2>stderr </dev/null || status=$?
  [ "$status" -eq 2 ] || fail "--record $name: expected status 2, got $status"
  grep -q "world or a save" stderr || fail "--record $name: the reason does not say why: $(head -1 stderr)"
  cmp -s first.tvr "$2/worlds/first.tvr" || fail "--record $name changed the world"
done
[ ! -e new.sps ] || fail "--record new.sps made a file"
rm first.tvr
# What a game killed in the middle of a save left behind is removed when the next starts.
: >.tarvos-AbC123
"$binary" --headless --keys keys 2>/dev/null </dev/null
[ ! -e .tarvos-AbC123 ] || fail "the temporary file of a killed save is still there after a start"
# A desktop named in DISPLAY that does not answer gives no window that nobody could see:
# --window says so, and by default the game goes to the terminal (here there is none).
if "$binary" --help | grep -q -- '--window' && [ ! -e /tmp/.X11-unix/X6789 ]; then
  for front in --window ""; do
    status=0
    # shellcheck disable=SC2086
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:6789 timeout 20 "$binary" $front >stdout 2>stderr </dev/null ||
      status=$?
    [ "$status" -eq 1 ] || fail "'$front' with a desktop that does not answer: expected status 1, got $status"
  done
  grep -q "needs a terminal" stderr || fail "without a desktop the game does not turn to the terminal: $(cat stderr)"
fi
echo "options: ok"
