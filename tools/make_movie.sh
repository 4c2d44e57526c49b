#!/usr/bin/env bash
# Builds the small clip encoder (tools/make_movie.cpp, on libtheora and
# libvorbis) and makes the demo clips in Data/Movies/: the intro with sound
# and a silent menu background, the root menu's background clip and the
# pavilion's cinematic. Run from anywhere; the outputs are committed.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -O2 -o "$work/make_movie" tools/make_movie.cpp \
  $(pkg-config --cflags --libs theoraenc vorbisenc vorbis ogg) -lm

mkdir -p Data/Movies
"$work/make_movie" Data/Movies/intro.ogg 3 1 0
"$work/make_movie" Data/Movies/menu.ogg 2 0 2
"$work/make_movie" Data/Movies/Intermission_00.ogg 2 0 2
"$work/make_movie" Data/Movies/Pavilion.ogg 2 1 1
