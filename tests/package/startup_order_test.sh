#!/usr/bin/env bash
# The functions a start runs sit side by side at the front of the program's code
# (cmake/StartupOrder.cmake), and the list naming them still fits the program.
#
#   startup_order_test.sh PROGRAM ORDER_FILE
set -euo pipefail
program=$1 order=$2
nm -S --defined-only "$program" | awk '
  function hex(text,   value, i) {
    value = 0
    for (i = 1; i <= length(text); i++) value = value * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
    return value
  }
  NR == FNR { listed[$0] = 1; count++; next }
  NF == 4 && $3 ~ /^[tTwW]$/ && ($4 in listed) {
    if (!($4 in found)) { found[$4] = 1; present++ }
    start = hex($1); end = start + hex($2); bytes += end - start
    if (first == "" || start < first) first = start
    if (end > last) last = end
  }
  END {
    if (count == 0) { print "FAIL: " ARGV[1] " lists no function"; exit 1 }
    # Renamed or removed functions drop out one by one; a list this far behind no longer holds
    # the start together.
    if (present < 0.8 * count) {
      printf "FAIL: only %d of the %d functions listed are in the program: run scripts/startup-order.sh\n", present, count
      exit 1
    }
    # Side by side: the span they take is their own size, with alignment between them.
    if (last - first > 1.25 * bytes + 4096) {
      printf "FAIL: the %d start-up functions (%d bytes) are spread over %d bytes of code\n", present, bytes, last - first
      exit 1
    }
    printf "%d of %d listed functions, %d bytes, in %d bytes of code\n", present, count, bytes, last - first
  }' "$order" -
