#!/usr/bin/env bash
# install_test.sh: the game installed into a temporary prefix: every file in its place, the
# icons at their sizes, the desktop entry, the metainfo and the man page valid and in step
# with the program, and the installed program playing with --home under a fresh HOME, where
# it lists the shipped worlds. Arguments: the build folder, the source folder.
# Status 77 (skipped, with the reason) when a checker is not installed here.
set -euo pipefail
build=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install: $*" >&2; exit 1; }
skipped=()
have() { command -v "$1" > /dev/null || { skipped+=("$2 ($1 is not installed)"); return 1; }; }
# shellcheck source=/dev/null
. "$build/packaging/package.env"
id=$TARVOS_APP_ID
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install failed"; }

expected=(bin/tarvos bin/tarvos-server "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
  share/doc/tarvos-realm/LICENSE share/doc/tarvos-realm/CHANGELOG.md share/doc/tarvos-realm/README.md)
for world in "$source_dir"/worlds/*.tvr; do expected+=("share/tarvos-realm/worlds/$(basename "$world")"); done
for file in "${expected[@]}"; do [ -f "$prefix/$file" ] || fail "no $file in the prefix"; done
for world in "$source_dir"/worlds/*.tvr; do
  cmp -s "$world" "$prefix/share/tarvos-realm/worlds/$(basename "$world")" || fail "$(basename "$world") differs"
done

# Each icon is a PNG of its folder's size with an alpha channel: the width, height, depth
# and colour type of its IHDR chunk. Beside them the scalable one.
for size in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "no icon of $size pixels"
  [ "$(od -An -tx1 -j12 -N14 "$icon" | tr -d ' \n')" = "49484452$(printf '%08x%08x' "$size" "$size")0806" ] ||
    fail "the icon in ${size}x${size} is not a PNG of $size x $size pixels with alpha"
done
grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ||
  fail "no scalable icon"

desktop="$prefix/share/applications/$id.desktop"
grep -qx 'Exec=tarvos --home' "$desktop" || fail "the desktop entry does not start tarvos --home"
grep -qx 'Categories=Game;StrategyGame;' "$desktop" || fail "the desktop entry's categories"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon"
grep -qx "StartupWMClass=$id" "$desktop" || fail "the desktop entry's StartupWMClass is not the window's class $id"
if have desktop-file-validate "the desktop entry's validation"; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
if have appstreamcli "the metainfo's validation"; then
  appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$id.metainfo.xml" > "$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate"; }
fi
grep -q "<release version=\"$TARVOS_VERSION\"" "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo does not name version $TARVOS_VERSION"
# Every version of CHANGELOG.md is a release with its notes, in the changelog's order.
sed -n 's/^## \([0-9.]*\) (\([0-9-]*\))$/<release version="\1" date="\2">/p' "$source_dir/CHANGELOG.md" > "$work/releases"
grep -o '<release [^>]*>' "$prefix/share/metainfo/$id.metainfo.xml" | diff "$work/releases" - ||
  fail "the metainfo's releases are not the versions of CHANGELOG.md"
[ "$(grep -c '<li>' "$prefix/share/metainfo/$id.metainfo.xml")" -eq "$(grep -c '^- ' "$source_dir/CHANGELOG.md")" ] ||
  fail "the metainfo's release notes do not have an item for each of CHANGELOG.md"

"$prefix/bin/tarvos" --version > "$work/version"
[ "$(cat "$work/version")" = "tarvos $TARVOS_VERSION" ] || fail "--version says '$(cat "$work/version")'"
"$prefix/bin/tarvos-server" --version > "$work/version"
[ "$(cat "$work/version")" = "tarvos-server $TARVOS_VERSION" ] || fail "tarvos-server --version says '$(cat "$work/version")'"

# The man page: shown without a warning, with the version and every option of --help.
if [ "$TARVOS_MAN_PAGE_MADE" != yes ]; then
  skipped+=("the man page (help2man was not installed when the build was configured)")
elif have man "the man page's rendering"; then
  page="$prefix/share/man/man6/tarvos.6"
  [ -f "$page" ] || fail "no man page"
  MANWIDTH=80 man --warnings -E UTF-8 -l "$page" > "$work/man.txt" 2> "$work/man.err" || fail "man -l failed"
  [ ! -s "$work/man.err" ] || { cat "$work/man.err"; fail "man -l warns"; }
  grep -q "tarvos $TARVOS_VERSION" "$work/man.txt" || fail "the man page does not show version $TARVOS_VERSION"
  for option in $("$prefix/bin/tarvos" --help | grep -o -- '^  --[a-z-]*'); do
    grep -q -- "$option" "$work/man.txt" || fail "the man page lacks $option"
  done
  page="$prefix/share/man/man6/tarvos-server.6"
  [ -f "$page" ] || fail "no man page of the server"
  MANWIDTH=80 man --warnings -E UTF-8 -l "$page" > "$work/man.txt" 2> "$work/man.err" || fail "man -l failed"
  [ ! -s "$work/man.err" ] || { cat "$work/man.err"; fail "man -l warns of the server's page"; }
  for option in $("$prefix/bin/tarvos-server" --help | grep -o -- '^  --[a-z-]*'); do
    grep -q -- "$option" "$work/man.txt" || fail "the server's man page lacks $option"
  done
fi

# --home under a fresh HOME: the shipped worlds are copied into ~/.local/share/tarvos-realm
# and listed when a game begins; the files named on the command line stay where the player is.
mkdir -p "$work/player/dumps"
cd "$work/player"
printf 'xy3\r' > keys  # the intro, the notice, then " 3 = Spielbeginn"
status=0
env -u XDG_DATA_HOME HOME="$work/home" "$prefix/bin/tarvos" --home --headless --seed 1 --keys keys --dump-dir dumps \
  --record recording 2> stderr || status=$?
[ "$status" -eq 3 ] || { cat stderr; fail "expected status 3 when the keys ran out, got $status"; }
home="$work/home/.local/share/tarvos-realm"
for world in "$source_dir"/worlds/*.tvr; do
  cmp -s "$world" "$home/$(basename "$world")" || fail "$(basename "$world") was not copied into $home"
  listed=$(basename "$world" .tvr | tr '[:lower:]' '[:upper:]')
  grep -q "$listed *\.TVR" dumps/final.txt || fail "the listing does not show $listed"
done
[ -z "$(ls -A | grep -v -e '^keys$' -e '^dumps$' -e '^stderr$' -e '^recording$')" ] ||
  fail "files written into the current folder: $(ls -A)"
grep -q -- '--seed 1' recording || fail "the recording is not where the player named it"
[ ! -e "$home/recording" ] || fail "the recording went into the players' folder"

# Without HOME or XDG_DATA_HOME there is no players' folder: a reason, not a game in "/".
status=0
env -u XDG_DATA_HOME -u HOME "$prefix/bin/tarvos" --home --headless --keys keys 2> stderr || status=$?
[ "$status" -eq 1 ] && grep -q 'HOME' stderr || { cat stderr; fail "--home without HOME: status $status"; }

if [ ${#skipped[@]} -gt 0 ]; then
  printf 'skipped: %s\n' "${skipped[@]}"
  exit 77
fi
echo "install ok"
