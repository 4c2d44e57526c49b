#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the game needs.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ pkg-config ccache
  # libraries
  libboost-dev libboost-regex-dev libexpat1-dev
  libogre-1.12-dev libcegui-mk2-dev libois-dev
  libopenal-dev libvorbis-dev libogg-dev libtheora-dev
  libgtk-3-dev libx11-dev libxkbcommon-dev libxss-dev
  fonts-dejavu-core
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth libgl1-mesa-dri xdotool imagemagick x11-xkb-utils
  # the demo level under memcheck (scripts/valgrind-level.sh)
  valgrind
  # demo data: Ogre's XML meshes and skeletons made binary
  ogre-1.12-tools
  # demo data: the sounds (tools/make_sounds.sh)
  sox vorbis-tools
  # fuzzing (scripts/fuzz.sh): clang 14 with libFuzzer and the sanitizers
  clang libfuzzer-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
