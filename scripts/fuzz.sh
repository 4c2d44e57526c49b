#!/usr/bin/env bash
# Fuzzes every reader of outside input: scripts/fuzz.sh [SECONDS] [FOLDER]
# Builds the engine core with clang and its libFuzzer harnesses in FOLDER
# (default build-fuzz), lays out their seed corpora from the demo data, the
# test fixtures, the save-seed writer and the saves of the pavilion's headless
# run, and runs every harness for SECONDS (default 600) at the same time. Inputs found to cover new ground are kept in
# FOLDER/corpus for later runs; a finding (crash, sanitizer report, leak, broken
# check, hang or runaway memory) is kept in FOLDER/findings and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
dir=${2:-build-fuzz}
harnesses=(save_stream zobrel settings text_resource game_save)

CC=clang CXX=clang++ scripts/build.sh "$dir" -DTERVANE_FUZZ=ON
dir=$(cd "$dir" && pwd)

# Seeds: our own files, laid out afresh on every run.
rm -rf "$dir/seeds"
for h in "${harnesses[@]}"; do mkdir -p "$dir/seeds/$h" "$dir/corpus/$h" "$dir/findings"; done
seed() { # HARNESS FILE...: copied under names that keep their folders apart
  local h=$1; shift
  for f in "$@"; do cp "$f" "$dir/seeds/$h/$(echo "$f" | tr / _)"; done
}
"$dir/engine/tests/fuzz/save_seed_writer" "$dir/seeds/save_stream"
"$dir/Source/tests/fuzz/game_save_seed_writer" "$dir/seeds/game_save"
# The saves of the pavilion's milestones, from the headless run of the normal
# build (HEADLESS_TESTS names its program; none there, no such seeds).
headless=${HEADLESS_TESTS:-build/Source/game_headless_tests}
if [ -x "$headless" ]; then
  TERVANE_MILESTONE_SAVES="$dir/seeds/game_save" "$headless" --gtest_filter='PavilionWithoutWindow.*' >"$dir/milestones.log" 2>&1 ||
    { echo "the headless run that writes the milestone seeds failed:"; tail -n 20 "$dir/milestones.log"; exit 1; }
else
  echo "no $headless: the game-save seeds hold no milestone saves"
fi
mapfile -t xml < <(find Data 1033/Data 1036/Data engine/tests/fixtures -type f \
  \( -name '*.xml' -o -name '*.layout' -o -name '*.scheme' -o -name '*.imageset' -o -name '*.looknfeel' \
     -o -name '*.font' \) | sort)
seed zobrel "${xml[@]}"
seed settings Data/Configuration/Settings.xml engine/tests/fixtures/xml/settings*.xml
seed text_resource $(find 1033/Data 1036/Data engine/tests/fixtures -name 'locatedTexts.xml' | sort) \
  engine/tests/fixtures/xml/texts*.xml

# The XML readers' dictionary: the syntax expat knows (expat itself is not
# instrumented, so libFuzzer cannot learn it) and the names our files use.
{
  for token in '<?xml version="1.0"?>' '<?xml version="1.0" encoding="UTF-8"?>' ' encoding="ISO-8859-1"' \
    ' encoding="UTF-16"' ' standalone="yes"' '<!DOCTYPE' '<!ENTITY' '<!ELEMENT' '<!ATTLIST' ' SYSTEM' ' PUBLIC' \
    '<![CDATA[' ']]>' '<!--' '-->' '<?' '?>' '</' '/>' '="' '&amp;' '&lt;' '&gt;' '&quot;' '&apos;' '&#' '&#x' '&#9;' '&#10;' '&#13;' \
    ';' ' xmlns="' ' xmlns:'; do
    printf '"%s"\n' "$(printf '%s' "$token" | sed 's/\\/\\\\/g; s/"/\\"/g')"
  done
  printf '"%s"\n' '\x09' '\x0d\x0a' '\xef\xbb\xbf' '\xc3\xa9' '\xe2\x82\xac' '\xf0\x9f\x98\x80' '\xff\xfe'
  cat "${xml[@]}" | grep -oE '</?[A-Za-z_][A-Za-z0-9_.:-]*|[A-Za-z_][A-Za-z0-9_.:-]*="' | sort -u | sed 's/"/\\"/g; s/.*/"&"/'
} >"$dir/xml.dict"

echo "== fuzzing ${harnesses[*]} for ${seconds}s each ($(nproc) processors)"
pids=()
for h in "${harnesses[@]}"; do
  dict=()
  case $h in save_stream | game_save) ;; *) dict=(-dict="$dir/xml.dict") ;; esac
  # The milestones' saves are near a megabyte, and the check reads them whole.
  [ "$h" = game_save ] && dict=(-max_len=2097152)
  fuzzer="$dir/engine/tests/fuzz/${h}_fuzzer"
  [ -x "$fuzzer" ] || fuzzer="$dir/Source/tests/fuzz/${h}_fuzzer"
  "$fuzzer" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/findings/$h-" "$dir/corpus/$h" "$dir/seeds/$h" \
    >"$dir/$h.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!harnesses[@]}"; do
  h=${harnesses[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  runs=$(awk '/stat::number_of_executed_units/ {print $NF}' "$dir/$h.log")
  if [ "$status" -eq 0 ]; then
    echo "$h: ${runs:-?} runs, no finding"
  else
    failed=1
    echo "$h: FINDING (exit $status), input kept in $dir/findings/; the end of $dir/$h.log:"
    tail -n 40 "$dir/$h.log"
  fi
done
exit $failed
