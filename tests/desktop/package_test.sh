#!/usr/bin/env bash
# package_test.sh: the release as scripts/package makes it, built twice, from two folders
# at two times, giving the same packages to the byte; their fields and files; every
# library the program links declared with the PC font's package; the binary package
# installed into a throw-away root with dpkg, its tests (debian/tests) run there as plain
# scripts, and removed without a trace. scripts/package checks them with lintian.
# Usage: tests/desktop/package_test.sh WORK_DIR (which it replaces)
set -euo pipefail
source_dir=$(realpath "$(dirname "$0")/../..")
work=$(realpath -m "$1")
fail() { echo "package: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"

"$source_dir/scripts/package" "$work/first" > /dev/null
# The second build elsewhere, deeper, and later: the first took its time.
"$source_dir/scripts/package" "$work/second/elsewhere" > /dev/null
for deb in "$work"/first/*.deb; do
  cmp -s "$deb" "$work/second/elsewhere/$(basename "$deb")" ||
    fail "$(basename "$deb") differs between two builds in two folders"
done

version=$(sed -n 's/^project(TarvosRealm VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
revision=$(cd "$source_dir" && dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
deb="$work/first/tarvos-realm_${revision}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb")"
[ -f "$work/first/tarvos-realm-dbgsym_${revision}_${arch}.deb" ] || fail "no debug-symbols package"
[ -f "$work/first/tarvos-realm_$revision.dsc" ] || fail "no source package"
# The release tarball holds the source as git has it, without debian/.
tar -tJf "$work/first/tarvos-realm-$version.tar.xz" > "$work/tarball"
grep -qx "tarvos-realm-$version/CMakeLists.txt" "$work/tarball" || fail "the release tarball lacks CMakeLists.txt"
! grep -q "^tarvos-realm-$version/debian/" "$work/tarball" || fail "the release tarball holds debian/"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tarvos-realm ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$revision" ] || fail "Version: $(field Version), the build is $revision"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
app_id=$(dpkg-deb -c "$deb" | sed -n 's|.*\./usr/share/metainfo/\(.*\)\.metainfo\.xml$|\1|p')
[ -n "$app_id" ] || fail "the package has no metainfo"
[ "$(sed -n 's/^Homepage: //p' "$source_dir/debian/control")" = "$(dpkg-deb --fsys-tarfile "$deb" |
  tar -xO "./usr/share/metainfo/$app_id.metainfo.xml" | sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p')" ] ||
  fail "debian/control's Homepage is not the metainfo's"

# The files, all under /usr, the program among Debian's games.
dpkg-deb -c "$deb" | awk '{print $NF}' > "$work/files"
for file in ./usr/games/tarvos ./usr/share/man/man6/tarvos.6.gz ./usr/games/tarvos-server \
  ./usr/share/man/man6/tarvos-server.6.gz "./usr/share/applications/$app_id.desktop" \
  ./usr/share/doc/tarvos-realm/copyright ./usr/share/doc/tarvos-realm/changelog.gz \
  ./usr/share/doc/tarvos-realm/changelog.Debian.gz "./usr/share/icons/hicolor/16x16/apps/$app_id.png" \
  "./usr/share/icons/hicolor/scalable/apps/$app_id.svg"; do
  grep -qx -- "$file" "$work/files" || fail "the package lacks $file"
done
for world in "$source_dir"/worlds/*.tvr; do
  grep -qx -- "./usr/share/tarvos-realm/worlds/$(basename "$world")" "$work/files" || fail "the package lacks $(basename "$world")"
done
! grep -v -e '^\./$' -e '^\./usr/' "$work/files" || fail "files outside /usr"
dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/applications/$app_id.desktop" |
  grep -x 'Exec=/usr/games/tarvos --home' > /dev/null || fail "the menu entry does not start /usr/games/tarvos --home"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tarvos-realm/changelog.gz | gzip -dc | head -1 |
  grep -qx "# Changes" || fail "the upstream changelog is not CHANGELOG.md"

# Installed into an empty root. The libraries of the machine stand in for the
# dependencies, which the empty root's database lacks.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
: > "$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null --force-depends -i "$deb" > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
tarvos="$root/usr/games/tarvos"
[ "$("$tarvos" --version)" = "tarvos $version" ] || fail "the installed program's --version"

# Every library the program links comes from a package that Depends names, and so does the
# PC font of the window.
depends=$(field Depends)
declared() { [[ ", $depends," == *", $1 "* || ", $depends," == *", $1,"* ]]; }
declared fonts-pc || fail "Depends does not name fonts-pc: $depends"
ldd "$tarvos" > "$work/ldd"
for soname in $(objdump -p "$tarvos" | awk '$1 == "NEEDED" {print $2}'); do
  library=$(awk -v name="$soname" '$1 == name && $2 == "=>" {print $3}' "$work/ldd")
  [ -n "$library" ] || fail "ldd does not find $soname"
  owner=$(dpkg -S "$library" 2> /dev/null || dpkg -S "$(realpath "$library")" 2> /dev/null || true)
  owner=$(printf '%s\n' "$owner" | head -1 | cut -d: -f1)
  [ -n "$owner" ] || fail "no package provides $library"
  declared "$owner" || fail "$soname comes from $owner, which Depends does not name: $depends"
done

# The package's own tests, as autopkgtest runs them against the installed package.
tests=$(sed -n 's/^Tests: //p' "$source_dir/debian/tests/control")
[ -n "$tests" ] || fail "debian/tests/control names no tests"
for test in $tests; do
  mkdir -p "$work/tests/$test"
  TARVOS="$tarvos" AUTOPKGTEST_TMP="$work/tests/$test" "$source_dir/debian/tests/$test" > "$work/tests/$test.log" 2>&1 ||
    { cat "$work/tests/$test.log"; fail "debian/tests/$test failed"; }
done
# Each translation that the source has comes with the package and is found from there.
mkdir "$work/player" && cd "$work/player"
printf 'xy3\r' > keys
for po in "$source_dir"/po/*.po; do
  [ -e "$po" ] || continue
  language=$(basename "$po" .po)
  status=0
  env -u XDG_CONFIG_HOME HOME="$work/player" "$tarvos" --headless --language "$language" --keys keys 2> stderr ||
    status=$?
  [ "$status" -eq 3 ] || { cat stderr; fail "the installed program does not play in '$language': status $status"; }
done

dpkg --root="$root" --log=/dev/null --purge tarvos-realm > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg --purge"; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*')
[ -z "$left" ] || fail "removing the package left: $left"
echo "package ok: $(cd "$work/first" && ls ./*.deb ./*.dsc ./*.tar.xz | tr '\n' ' ')"
