#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then builds the core, the command line
# and their tests again with the sanitizers and runs those (scripts/sanitize.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
scripts/sanitize.sh
