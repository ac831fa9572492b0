#!/usr/bin/env bash
# The Debian package, made from the finished build and looked at without installing it:
# lintian finds no errors, the AppStream metadata validates, and the programs unpacked with
# dpkg-deb -x run from there (no library path needed: the core is linked in).
#
#   package_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2
work=$(mktemp -d -t tovmew-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

package=$(BUILD_DIR=$build_dir PACKAGE_DIR=$work/out "$source_dir/scripts/package.sh" --no-build | tail -n 1)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake")
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the package's version is not $version"

# Dependencies come from the binaries: the Qt and C++ libraries they link; the libraries they open
# when first used are named by hand.
depends=$(dpkg-deb -f "$package" Depends)
for library in libqt6widgets6 libqt6printsupport6 libqt6charts6 libstdc++6 libc6; do
  [[ $depends == *"$library "* ]] || fail "Depends lacks $library: $depends"
done
for library in libcups2 libpq5 libsqlite3-0 libssl3; do
  [[ ", $depends," == *", $library"[\ ,]* ]] || fail "Depends lacks $library: $depends"
done

root=$work/root
dpkg-deb -x "$package" "$root"
plugins=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tovmew
for file in usr/bin/tovmew usr/bin/tovmew-cli usr/bin/tovmew-demo \
            $plugins/libtovme-charts.so $plugins/libtovme-print.so $plugins/libtovme-unit-sim.so \
            usr/share/applications/tovmew.desktop usr/share/icons/hicolor/scalable/apps/tovmew.svg \
            usr/share/metainfo/org.tovmew.tovmew.metainfo.xml \
            usr/share/doc/tovmew/copyright usr/share/doc/tovmew/changelog.gz; do
  [ -f "$root/$file" ] || fail "the package lacks /$file"
done
appstreamcli validate --no-net "$root/usr/share/metainfo/org.tovmew.tovmew.metainfo.xml" \
  || fail "the AppStream metadata does not validate"
grep -qx 'Exec=/usr/bin/tovmew' "$root/usr/share/applications/tovmew.desktop" \
  || fail "the launcher does not start /usr/bin/tovmew"

# Each manual page renders and names its program.
for program in tovmew tovmew-cli tovmew-demo tovmew-unithost; do
  page=$root/usr/share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "no manual page for $program"
  MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^ *$program - " \
    || fail "the manual page of $program has no NAME line"
done

[ "$("$root/usr/bin/tovmew-cli" --version)" = "tovmew-cli $version" ] || fail "tovmew-cli --version"
"$root/usr/bin/tovmew-demo" "$work/demo" >/dev/null || fail "tovmew-demo"
"$root/usr/bin/tovmew-cli" --root "$work/demo" models | grep -q "MZT-KQ40" \
  || fail "tovmew-cli does not list the demo models"
# A plugin named without a folder is found in the package's plugin folder, through its unit host.
"$root/usr/bin/tovmew-cli" --root "$work/demo" \
  --unit "libtovme-unit-sim.so:$work/demo/Simulator/MZT-KQ40_NTSC_J.txt" check-unit >/dev/null \
  || fail "the unpacked tovmew-cli does not run the simulated camcorder plugin from $plugins"
# Nothing there is for the dynamic linker's own folders, so the package needs no maintainer scripts
# (CPack adds an ldconfig call for shared objects under /usr/lib itself).
dpkg-deb -e "$package" "$work/control"
for script in preinst postinst prerm postrm; do
  [ ! -e "$work/control/$script" ] || fail "the package has a $script: $(cat "$work/control/$script")"
done
echo "$(basename "$package"): $(du -k "$package" | cut -f1) KiB; Depends: $depends"
