#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh FOLDER [cmake options...]
# TARGETS (default all) names what to build.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; shift
# Paths relative to the checkout, so that every clone and worktree shares the cache.
export CCACHE_BASEDIR="$(pwd)" CCACHE_NOHASHDIR=1
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
# Translation units that include Ogre and CEGUI take about a gigabyte each:
# run no more compilers than the free memory holds.
mem_gb=$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo)
jobs=${JOBS:-$(nproc)}
[ "$mem_gb" -lt "$jobs" ] && jobs=$mem_gb
[ "$jobs" -lt 1 ] && jobs=1
# shellcheck disable=SC2086 # TARGETS is a list of words
cmake --build "$dir" -j "$jobs" --target ${TARGETS:-all}
