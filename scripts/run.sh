#!/usr/bin/env bash
# Installs what is needed, builds the game and starts it on the demo data.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release -DTERVANE_TESTS=OFF

if [ ! -x build-release/Source/Tervane_Demo ]; then
  echo "The engine library is built; there is no game program yet."
  exit 0
fi
# The game runs from the folder that holds Data/.
cd "$(pwd)"
exec build-release/Source/Tervane_Demo "$@"
