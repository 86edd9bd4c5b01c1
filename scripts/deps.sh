#!/bin/sh
# Installs what the build, the program and the tests need on a fresh Debian machine.
set -e
# libqt6svg6 draws the program's icon; desktop-file-utils checks its menu entry; dpkg-dev and file
# let CPack find the libraries the Debian package depends on; CLI11 and nlohmann-json read the command
# line and write JSON in the command-line program; groff-base renders its manual page in a test.
PACKAGES="cmake make g++ clang libclang-rt-14-dev qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev \
  libcli11-dev nlohmann-json3-dev groff-base \
  xvfb xauth xdotool x11-utils fonts-liberation libqt6svg6 desktop-file-utils dpkg-dev file"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
