#!/usr/bin/env bash
# Draws the image of the small stand-in GUI look (Data/Interface/Minimal): a
# white block for coloured areas and a mouse arrow.
set -euo pipefail
cd "$(dirname "$0")/.."
convert -size 32x16 xc:none \
  -fill white -draw "rectangle 0,0 7,7" \
  -fill white -stroke black -strokewidth 1 -draw "polygon 16,0 16,13 19,10 22,15 24,14 21,9 26,9" \
  png32:Data/Interface/Minimal/Minimal.png
