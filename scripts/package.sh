#!/usr/bin/env bash
# Builds the Debian package tovmew_<version>_<arch>.deb: the build in ${BUILD_DIR:-build} is
# brought up to date, CPack puts what `cmake --install` installs under /usr into the package
# (dependencies from dpkg-shlibdeps), and lintian checks it. The package lands in
# ${PACKAGE_DIR:-<build>/package}; its path is the last line printed.
#
#   scripts/package.sh [--no-build]     --no-build: package the build as it is
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
out=${PACKAGE_DIR:-$build_dir/package}

if [ "${1:-}" != "--no-build" ]; then
  scripts/setup.sh
  scripts/build.sh
fi
mkdir -p "$out"
out=$(realpath "$out")
log="$out/cpack.log"
if ! cpack --config "$build_dir/CPackConfig.cmake" -B "$out" >"$log" 2>&1; then
  cat "$log" >&2
  echo "CPack could not make the package (its output is above)." >&2
  exit 1
fi
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake")
package="$out/tovmew_${version}_$(dpkg --print-architecture).deb"
if [ ! -f "$package" ]; then
  cat "$log" >&2
  echo "CPack did not write $package." >&2
  exit 1
fi
# Errors fail; warnings are shown. As root lintian only says it would rather not run so.
lintian --fail-on error "$package" >&2 || {
  echo "lintian found errors in $package." >&2
  exit 1
}
echo "$package"
