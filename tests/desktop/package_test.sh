#!/usr/bin/env bash
# package_test.sh: the Debian package made from this build: its fields and files, every
# library the program links declared with the PC font's package, lintian without errors,
# and the package installed into a throw-away root with dpkg, played there with --home, and
# removed without a trace. Arguments: the build folder, the source folder.
# Status 77 (skipped, with the reason) when a packaging tool is not installed here.
set -euo pipefail
build=$(realpath "$1")
source_dir=$(realpath "$2")
for tool in dpkg-deb dpkg-shlibdeps dpkg; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is not installed (scripts/install-deps installs it)"; exit 77; }
done
# shellcheck source=/dev/null
. "$build/packaging/package.env"
[ "$TARVOS_MAN_PAGE_MADE" = yes ] || { echo "skipped: help2man was not installed when the build was configured"; exit 77; }
work=$(mktemp -d)
# lintian garbles the names in a temporary folder whose path is not ASCII (it encodes them
# twice and finds nothing), so it unpacks in a folder of its own under /tmp.
lintian_work=$(TMPDIR=/tmp mktemp -d)
trap 'rm -rf "$work" "$lintian_work"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

deb=$("$source_dir/packaging/make-deb.sh" "$build" "$work/out") || fail "make-deb.sh failed"
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "tarvos-realm_${TARVOS_VERSION}_${arch}.deb" ] || fail "the package is named $(basename "$deb")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tarvos-realm ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$TARVOS_VERSION" ] || fail "Version: $(field Version), the build is $TARVOS_VERSION"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"

# Every library the program links comes from a package that Depends names, and so does the
# PC font of the window.
depends=$(field Depends)
declared() { [[ ", $depends," == *", $1 "* || ", $depends," == *", $1,"* ]]; }
declared fonts-pc || fail "Depends does not name fonts-pc: $depends"
ldd "$build/tarvos" > "$work/ldd"
linked=$(objdump -p "$build/tarvos" | awk '$1 == "NEEDED" {print $2}')
[ -n "$linked" ] || fail "objdump finds no linked library"
for soname in $linked; do
  library=$(awk -v name="$soname" '$1 == name && $2 == "=>" {print $3}' "$work/ldd")
  [ -n "$library" ] || fail "ldd does not find $soname"
  owner=$(dpkg -S "$library" 2> /dev/null || dpkg -S "$(realpath "$library")" 2> /dev/null || true)
  owner=$(printf '%s\n' "$owner" | head -1 | cut -d: -f1)
  [ -n "$owner" ] || fail "no package provides $library"
  declared "$owner" || fail "$soname comes from $owner, which Depends does not name: $depends"
done

# The files, all under /usr, the program among Debian's games.
dpkg-deb -c "$deb" | awk '{print $NF}' > "$work/files"
for file in ./usr/games/tarvos ./usr/share/man/man6/tarvos.6.gz "./usr/share/applications/$TARVOS_APP_ID.desktop" \
  "./usr/share/metainfo/$TARVOS_APP_ID.metainfo.xml" ./usr/share/doc/tarvos-realm/copyright \
  ./usr/share/doc/tarvos-realm/changelog.gz ./usr/share/icons/hicolor/256x256/apps/"$TARVOS_APP_ID".png; do
  grep -qx -- "$file" "$work/files" || fail "the package lacks $file"
done
for world in "$source_dir"/worlds/*.tvr; do
  grep -qx -- "./usr/share/tarvos-realm/worlds/$(basename "$world")" "$work/files" || fail "the package lacks $(basename "$world")"
done
! grep -v -e '^\./$' -e '^\./usr/' "$work/files" || fail "files outside /usr"
dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/applications/$TARVOS_APP_ID.desktop" |
  grep -x 'Exec=/usr/games/tarvos --home' > /dev/null || fail "the menu entry does not start /usr/games/tarvos --home"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tarvos-realm/copyright | grep -x 'License: Expat' > /dev/null ||
  fail "the copyright file does not name the licence of LICENSE"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tarvos-realm/changelog.gz | gzip -dc | head -1 |
  grep -q "^tarvos-realm ($TARVOS_VERSION) " || fail "the changelog does not begin with version $TARVOS_VERSION"

if command -v lintian > /dev/null; then
  TMPDIR=$lintian_work lintian --fail-on error "$deb" > "$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian reports errors"; }
else
  lintian_missing=1
fi

# Installed into an empty root: it plays with its own worlds from there. The libraries of
# the machine stand in for the dependencies, which the empty root's database lacks.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
: > "$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null --force-depends -i "$deb" > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
[ "$("$root/usr/games/tarvos" --version)" = "tarvos $TARVOS_VERSION" ] || fail "the installed program's --version"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$root/usr/share/applications/$TARVOS_APP_ID.desktop" || fail "desktop-file-validate"
fi
if command -v appstreamcli > /dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/$TARVOS_APP_ID.metainfo.xml" > "$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate"; }
fi
mkdir "$work/player" && cd "$work/player"
printf 'xy3\r' > keys
status=0
env -u XDG_DATA_HOME HOME="$work/home" "$root/usr/games/tarvos" --home --headless --keys keys 2> stderr || status=$?
[ "$status" -eq 3 ] || { cat stderr; fail "the installed program ended with $status"; }
[ -f "$work/home/.local/share/tarvos-realm/first.tvr" ] || fail "the installed program did not copy its worlds"
# Each translation that the source has comes with the package and is found from there.
for po in "$source_dir"/po/*.po; do
  [ -e "$po" ] || continue
  language=$(basename "$po" .po)
  status=0
  "$root/usr/games/tarvos" --headless --language "$language" --keys keys 2> stderr || status=$?
  [ "$status" -eq 3 ] || { cat stderr; fail "the installed program does not play in '$language': status $status"; }
done
dpkg --root="$root" --log=/dev/null --purge tarvos-realm > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --purge"; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*')
[ -z "$left" ] || fail "removing the package left: $left"
# The players' folder is theirs: removing the game leaves it alone.
[ -f "$work/home/.local/share/tarvos-realm/first.tvr" ] || fail "removing the package touched the players' folder"

if [ -n "${lintian_missing:-}" ]; then
  echo "skipped: lintian (not installed; scripts/install-deps installs it)"
  exit 77
fi
echo "package ok"
