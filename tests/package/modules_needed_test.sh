#!/usr/bin/env bash
# The workstation program links neither Qt Charts (nor Qt OpenGL, which Qt Charts pulls in) nor Qt
# PrintSupport: they are loaded from the modules of lib/tovmew when the charts or a print first
# need them, not at every start.
#
#   modules_needed_test.sh PROGRAM
set -euo pipefail
program=$1
needed=$(readelf -d "$program" | grep '(NEEDED)') || { echo "FAIL: readelf lists no NEEDED of $program" >&2; exit 1; }
if grep -E 'libQt6(Charts|OpenGL|OpenGLWidgets|PrintSupport)\.' <<<"$needed" >&2; then
  echo "FAIL: $program links the libraries above; they belong to its modules" >&2
  exit 1
fi
