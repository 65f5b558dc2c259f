#!/usr/bin/env bash
# make-deb.sh: makes the Debian package of a built tree: installs it under /usr into a
# staging folder, adds the licence, the changelog and the control files with the libraries
# the program links, and builds OUT/tarvos-realm_VERSION_ARCH.deb. Prints the package's path.
# Usage: packaging/make-deb.sh BUILD_DIR OUT_DIR
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR OUT_DIR" >&2; exit 2; }
build=$(realpath "$1")
# shellcheck source=/dev/null
. "$build/packaging/package.env"
name=$TARVOS_PACKAGE_NAME
version=$TARVOS_VERSION
source_dir=$TARVOS_SOURCE_DIR
[ "$TARVOS_MAN_PAGE_MADE" = yes ] || { echo "this build has no man page: install help2man and build again" >&2; exit 1; }
maintainer=$(sed -n 's/^Maintainer: //p' "$build/packaging/control")
arch=$(dpkg --print-architecture)
umask 022
mkdir -p "$2"
out=$(realpath "$2")

# dpkg-shlibdeps wants the package's files in debian/NAME beside a debian/control.
stage="$out/stage"
root="$stage/debian/$name"
rm -rf "$stage"
mkdir -p "$root"
DESTDIR="$root" cmake --install "$build" --prefix /usr --strip > /dev/null
# Debian's games live in /usr/games; the program finds its worlds one folder up from
# either place. The menu entry names it in full, since not every desktop session has
# /usr/games in its PATH.
mv "$root/usr/bin" "$root/usr/games"
sed -i 's|^Exec=tarvos |Exec=/usr/games/tarvos |' "$root/usr/share/applications/$TARVOS_APP_ID.desktop"
strip --remove-section=.comment "$root/usr/games/tarvos"

# Debian keeps the licence in copyright and the history in changelog.gz, compressed with
# the manual page; no timestamps inside, so the same tree gives the same package.
doc="$root/usr/share/doc/$name"
rm -f "$doc/LICENSE" "$doc/CHANGELOG.md"
gzip -9n "$doc/README.md" "$root/usr/share/man/man6/tarvos.6"

# The machine-readable copyright file around the text of LICENSE.
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: Tarvos-Realm"
  echo "Upstream-Contact: $maintainer"
  echo
  echo "Files: *"
  echo "Copyright: $(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")"
  echo "License: Expat"
  # The licence text below its title and copyright line, as the format indents it.
  sed -n '/^Permission/,$p' "$source_dir/LICENSE" | sed 's/^$/./; s/^/ /'
} > "$doc/copyright"

# The Debian changelog from CHANGELOG.md: one entry per "## VERSION (DATE)", one star per
# item, lines kept within 80 columns.
changelog_entries() {
  local version="" date="" item=""
  flush_item() {
    [ -n "$item" ] || return 0
    printf '%s\n' "$item" | fold -s -w 72 | sed 's/ *$//; 1s/^/  * /; 2,$s/^/    /'
    item=""
  }
  flush_entry() {
    [ -n "$version" ] || return 0
    flush_item
    printf '\n -- %s  %s\n\n' "$maintainer" "$(LC_ALL=C date -u -R -d "$date")"
  }
  while IFS= read -r line; do
    if [[ $line =~ ^##\ ([0-9.]+)\ \(([0-9-]+)\) ]]; then
      flush_entry
      version=${BASH_REMATCH[1]}
      date=${BASH_REMATCH[2]}
      printf '%s (%s) unstable; urgency=medium\n\n' "$name" "$version"
    elif [ -n "$version" ] && [[ $line =~ ^-\ (.*) ]]; then
      flush_item
      item=${BASH_REMATCH[1]}
    elif [ -n "$item" ] && [[ $line =~ ^\ +(.*) ]]; then
      item="$item ${BASH_REMATCH[1]}"
    fi
  done < "$source_dir/CHANGELOG.md"
  flush_entry
}
changelog_entries | sed '$d' | gzip -9n > "$doc/changelog.gz"
first_entry=$(zcat "$doc/changelog.gz" | sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p')
[ "$first_entry" = "$version" ] || { echo "CHANGELOG.md's newest entry is $first_entry, not $version" >&2; exit 1; }

# The libraries the program links, as the packages that provide them, and the PC font.
mkdir -p "$root/DEBIAN"
printf 'Source: %s\n\nPackage: %s\nArchitecture: any\n' "$name" "$name" > "$stage/debian/control"
libraries=$(cd "$stage" && dpkg-shlibdeps -O "$root/usr/games/tarvos" | sed -n 's/^shlibs:Depends=//p')
[ -n "$libraries" ] || { echo "dpkg-shlibdeps found no libraries" >&2; exit 1; }

{
  grep -v '^Description:' "$build/packaging/control" | sed -n '1,/^Maintainer:/p'
  echo "Architecture: $arch"
  echo "Installed-Size: $(du -sk --apparent-size "$root" | cut -f1)"
  echo "Depends: $libraries, fonts-pc"
  sed -n '/^Description:/,$p' "$build/packaging/control"
} > "$root/DEBIAN/control"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

deb="$out/${name}_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" > /dev/null
echo "$deb"
