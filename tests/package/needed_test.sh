#!/usr/bin/env bash
# The programs open SQLite, libpq, libcups and libcrypto when first used, and the workstation loads Qt
# Charts (with Qt OpenGL behind it) and Qt PrintSupport from its modules in the plugin folder when the
# charts or a print first need them: no program may name one of them as NEEDED, or every start
# would load it again, with the libraries behind it.
#
#   needed_test.sh PROGRAM...
set -euo pipefail
status=0
for program in "$@"; do
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
  [ -n "$needed" ] || { echo "FAIL: readelf shows no NEEDED of $program" >&2; status=1; }
  for library in $needed; do
    case $library in
      libsqlite3.so.* | libpq.so.* | libcups.so.* | libcrypto.so.* | libssl.so.* | \
      libQt6Charts.so.* | libQt6OpenGL.so.* | libQt6OpenGLWidgets.so.* | libQt6PrintSupport.so.*)
        echo "FAIL: $(basename "$program") links $library" >&2
        status=1 ;;
    esac
  done
done
exit $status
