#!/usr/bin/env bash
# Synthesises the demo sounds into the folders that the /SETTINGS/SOUND/ keys
# name by default: the widget sounds and effects in Data/Sound/, ambient loops
# in Data/Sounds/Environment/, music in Data/Music/, a line in Data/DIALOGUE/.
# Needs sox and vorbis-tools. Run from anywhere; the outputs are committed.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# make NAME FOLDER SOX-ARGUMENTS... : a mono 22050 Hz Ogg Vorbis file.
make() {
  local name=$1 folder=$2; shift 2
  mkdir -p "$folder"
  sox -q -R -n -r 22050 -c 1 -b 16 "$work/$name.wav" "$@"
  # A fixed serial number keeps the files the same from run to run.
  oggenc -Q -q 2 -s 4711 -o "$folder/$name.ogg" "$work/$name.wav"
}

fx=Data/Sound
make clic  $fx synth 0.04 sine 2400 fade q 0 0.04 0.035 gain -3
make cloc  $fx synth 0.08 sine 700 fade q 0 0.08 0.07 gain -3
make clank $fx synth 0.15 square 1200 square 1730 remix - fade q 0 0.15 0.14 gain -8
make meup  $fx synth 0.18 sine 300:750 fade q 0.01 0.18 0.05 gain -4
make woop  $fx synth 0.28 sine 900:180 fade q 0.01 0.28 0.08 gain -4
make floup $fx synth 0.28 sine 180:900 fade q 0.01 0.28 0.08 gain -4
make hammer $fx synth 0.12 brownnoise fade q 0 0.12 0.11 gain -3
make horn  $fx synth 0.7 sawtooth 220 sawtooth 277 remix - lowpass 1500 fade q 0.02 0.7 0.1 gain -6
# An advisor's new message.
make plouk $fx synth 0.12 sine 520:260 fade q 0 0.12 0.1 gain -4
# A site facility set down on its place: a dull metal knock.
make Clong_01 $fx synth 0.35 sine 180 sine 267 remix - fade q 0 0.35 0.3 gain -5

env=Data/Sounds/Environment
make wind  $env synth 3 brownnoise lowpass 600 tremolo 0.5 40 fade q 0.2 3 0.2 gain -2
make birds $env synth 0.12 sine 3000:4200 fade q 0 0.12 0.05 pad 0 0.1 repeat 3 gain -8

make radio Data/DIALOGUE synth 1.2 sine 440 tremolo 6 80 bandpass 800 400 fade q 0.05 1.2 0.1 gain -6

# Music: short chord loops, each a little different.
music=Data/Music
chord() { # chord SECONDS ROOT THIRD FIFTH
  echo "synth $1 sine $2 sine $3 sine $4 remix - fade q 0.05 $1 0.2"
}
make Menu    $music $(chord 2 220 277 330) pad 0 0 repeat 3 tremolo 2 30 gain -8
make Loading $music $(chord 1.5 196 247 294) pad 0 0 repeat 3 gain -8
make Site    $music $(chord 2 262 330 392) pad 0 0 repeat 4 tremolo 3 20 gain -8

# The organisation window's voices: Window/OrgaWinNN_{M_,W_}01 to 04, a
# short murmur of two syllables per take, a man's lower than a woman's.
# Each event has its own contour so that the events sound apart.
voice() { # voice EVENT SEX BASE-HZ TAKE
  local event=$1 sex=$2 base=$3 take=$4 folder=Data/Sound/Window
  local a=$((base + (event * 7 + take * 13) % 40)) b=$((base + (event * 11 + take * 5) % 60 - 20))
  local name
  name="OrgaWin$(printf %02d "$event")_${sex}_0$take"
  mkdir -p "$folder"
  sox -q -R -n -r 22050 -c 1 -b 16 "$work/s1.wav" synth 0.16 sawtooth $a:$((a + 20)) \
    bandpass $((a * 4)) 600 fade q 0.02 0.16 0.06 pad 0 0.04
  sox -q -R -n -r 22050 -c 1 -b 16 "$work/s2.wav" synth 0.2 sawtooth $b:$((b - 25)) \
    bandpass $((b * 4)) 600 fade q 0.02 0.2 0.1
  sox -q -R "$work/s1.wav" "$work/s2.wav" "$work/$name.wav" gain -n -4
  oggenc -Q -q 2 -s 4711 -o "$folder/$name.ogg" "$work/$name.wav"
}
for event in 1 2 3 4 5 6 7 8 9 10; do
  for take in 1 2 3 4; do
    voice "$event" M 110 "$take"
    voice "$event" W 210 "$take"
  done
done

# Fixtures of the sound output tests: a half-second beep and a 1.5 s tune.
fixtures=engine/tests/fixtures/sound
make beep $fixtures/Sound synth 0.5 sine 440 gain -6
make tune $fixtures/Music synth 1.5 sine 330 sine 495 remix - gain -8
