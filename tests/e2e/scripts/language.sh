#!/usr/bin/env bash
# The editions from the command line: --language de is the game as without the option,
# dump for dump; --language en finds its catalog beside the program in the build folder
# under any locale; a third language comes with its catalog alone; a language without a
# catalog is refused before the game starts.
set -euo pipefail
tarvos=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$source_dir"/worlds/*.tvr .
# Intro and notice, the eleven instruction pages, then a war on the first world: the
# story, the board and the first round's save prompt, where the keys run out.
printf 'xy1\rkkkkkkkkkkk3\rfirst\r0\rAnna\rBert\rkk' > keys

run() {
  local dumps=$1
  shift
  mkdir "$dumps"
  local status=0
  "$@" --headless --seed 7 --keys keys --dump-dir "$dumps" 2> /dev/null || status=$?
  [ "$status" -eq 3 ] || { echo "$dumps: expected exit status 3 when the keys ran out, got $status"; exit 1; }
}

run plain "$tarvos"
run german "$tarvos" --language de
LANGUAGE=en LC_ALL=C.UTF-8 run german-in-english-locale "$tarvos"
# The free space of the disk changes between the runs; the pictures show the same texts.
same() { diff -r -x '*.png' -I 'Bytes free' "$1" "$2" > /dev/null; }
same plain german || { echo "--language de differs from the game without it"; exit 1; }
same plain german-in-english-locale || { echo "an English locale changed the German game"; exit 1; }

LC_ALL=C LANG= LANGUAGE= run english "$tarvos" --language en
[ "$(ls english | wc -l)" -eq "$(ls plain | wc -l)" ] || { echo "the English run shows another number of screens"; exit 1; }
grep -q '^                    1 = Rules' english/*.txt || { echo "the English menu is not shown"; exit 1; }
grep -q 'Motivation changes in the course of the game' english/*.txt || { echo "no English instruction page"; exit 1; }
grep -q 'Save the game ? (j=yes/other key)' english/final.txt || { echo "the English save prompt is not shown"; exit 1; }
if grep -q 'Erklärung\|Spielstand\|Wählen' english/*.txt; then echo "German text on an English screen"; exit 1; fi

# A third language needs nothing but its catalog: a copy of the program with catalogs of
# its own beside it, one of them a language no one has written, shows that language in the
# menu and names it in --help and in the refusal of a language without a catalog.
mkdir -p copy/locale/xx/LC_MESSAGES
cp "$tarvos" copy/tarvos
cp -r "$(dirname "$tarvos")"/locale/en copy/locale/
cat > xx.po <<'PO'
msgid ""
msgstr "Content-Type: text/plain; charset=UTF-8\n"

msgid " 1 = Erklärung"
msgstr " 1 = Pravila"

msgid " 3 = Spielbeginn"
msgstr " 3 = Nova igra"
PO
msgfmt -o copy/locale/xx/LC_MESSAGES/tarvos-realm.mo xx.po
copy/tarvos --help > help
grep -q 'the language of the screens: de (German, the default), en or xx' help ||
  { echo "--help does not name the third language: $(grep language help)"; exit 1; }
status=0
copy/tarvos --headless --language zz 2> stderr || status=$?
[ "$status" -eq 2 ] || { echo "a language without a catalog: expected status 2, got $status"; exit 1; }
grep -q "no catalog for the language 'zz' (the editions there are: de, en, xx)" stderr ||
  { echo "the refusal does not name the editions: $(head -1 stderr)"; exit 1; }
LC_ALL=C LANG= LANGUAGE= run third copy/tarvos --language xx
grep -q '^                    1 = Pravila' third/*.txt || { echo "the third language's menu is not shown"; exit 1; }
grep -q '^                    3 = Nova igra' third/*.txt || { echo "the third language's menu is not shown"; exit 1; }
# What the catalog lacks stays German.
grep -q '^                    4 = Altes Spiel' third/*.txt || { echo "a text the catalog lacks is not German"; exit 1; }

status=0
"$tarvos" --headless --language xx 2> stderr || status=$?
[ "$status" -eq 2 ] || { echo "a language without a catalog: expected status 2, got $status"; exit 1; }
grep -q "no catalog for the language 'xx'" stderr || { echo "no reason given: $(cat stderr)"; exit 1; }
status=0
"$tarvos" --headless --language '../en' 2> /dev/null || status=$?
[ "$status" -eq 2 ] || { echo "a path as the language: expected status 2, got $status"; exit 1; }
echo "language e2e ok"
