#!/usr/bin/env bash
# Makes the shed tutorial's start save, Data/Savegame/Shed.tut (committed):
# builds tools/make_tutorial_save.cpp in the build folder given (build by
# default) and runs it under a private X server. Run it again whenever the
# demo level or the save format changes what a new level holds.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target make_tutorial_save
mkdir -p Data/Savegame
scripts/with-xvfb.sh "$build/tools/make_tutorial_save" Shed Data/Savegame/Shed.tut
