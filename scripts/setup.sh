#!/usr/bin/env bash
# Installs the Debian 12 packages the workstation needs to build, test and run, when missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev          # Qt 6 Widgets, PrintSupport and Test
  qt6-charts-dev libqt6opengl6-dev  # the run records window's charts (Qt Charts needs Qt OpenGL's CMake files)
  libsqlite3-dev                  # the model databases
  nlohmann-json3-dev              # run records
  libssl-dev                      # the database password hash (OpenSSL PBKDF2)
  libcli11-dev                    # tovmew-cli's arguments
  libpq-dev                       # the central run records database (libpq)
  uuid-dev                        # run record ids (libuuid)
  postgresql-15                   # a private PostgreSQL server for the tests and scripts/central.sh
  libgtest-dev libgmock-dev       # core tests
  fonts-ipafont-gothic            # Japanese captions
  unrtf                           # RTF description documents shown as HTML
  xvfb x11vnc xauth               # a display on machines without one
  openbox x11-utils               # its window manager; xdpyinfo tells when it answers
  vncsnapshot iproute2            # the test that only its owner reaches it: a VNC client, ss
  libxcb-xtest0-dev               # GUI tests that click through a private X server
  qt6-translations-l10n           # Qt's own dialogs and buttons in the chosen language
  ccache                          # compiler cache shared by clean clones
  lld                             # a linker five times quicker than ld.bfd on the test programs
  fonts-liberation                # Liberation Mono: printed pages (Courier New's metrics)
  libcups2-dev                    # the user's default printer
  cups-daemon cups-client         # printing tests: a private CUPS scheduler and its tools
  printer-driver-cups-pdf cups-filters ghostscript  # ... with a virtual PDF printer
  poppler-utils                   # ... whose PDFs the tests read (pdftotext, pdftoppm)
  clang-14 libclang-rt-14-dev     # the sanitizer build and the fuzzers (ASan, UBSan, libFuzzer)
  dpkg-dev help2man               # the Debian package: dpkg-shlibdeps, manual pages from --help
  lintian appstream man-db        # ... and its checks (appstreamcli; the manual pages render)
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
    || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
