#!/usr/bin/env bash
# A short play of the demo level under valgrind's memcheck, in the game's own
# process on a private X server: the level started, the plot dug, an office
# traced and validated, a quick save and a quick load (the window test
# LevelJobsTest). Fails when an invalid access, a use of an uninitialised
# value, a mismatched free or a definite loss starts in our code: the
# innermost frame of the error (past the allocator and valgrind's own frames)
# lies in the test program, which links our libraries statically. Errors that
# start inside Mesa, glibc, Ogre or CEGUI are listed but do not fail the run.
#   scripts/valgrind-level.sh [BUILD]   (BUILD defaults to build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program="$build/Source/game_window_tests"
[ -x "$program" ] || { echo "no $program: build game_window_tests first" >&2; exit 2; }
report=$(mktemp -d)
trap 'rm -rf "$report"' EXIT
status=0
scripts/with-xvfb.sh valgrind --xml=yes --xml-file="$report/memcheck.xml" --leak-check=full \
    --show-leak-kinds=definite --num-callers=40 \
    "$program" --gtest_filter='LevelJobsTest.AnOffice*' || status=$?
[ "$status" -eq 0 ] || { echo "the test failed under valgrind (status $status)" >&2; exit "$status"; }
python3 - "$report/memcheck.xml" "$(realpath "$program")" <<'EOF'
import sys
import xml.etree.ElementTree as ET

xml_file, program = sys.argv[1], sys.argv[2]
# Frames that are the allocator's or valgrind's, not where an error starts.
SKIP = ("vgpreload", "operator new", "operator delete", "malloc", "calloc", "realloc", "free", "memcpy",
        "memmove", "strlen", "strcmp", "strncmp")
ours, theirs = [], []
for error in ET.parse(xml_file).getroot().iter("error"):
    kind = error.findtext("kind", "")
    if kind.startswith("Leak_") and kind != "Leak_DefinitelyLost":
        continue
    frames = error.find("stack").findall("frame") if error.find("stack") is not None else []
    start = None
    for frame in frames:
        obj, fn = frame.findtext("obj", ""), frame.findtext("fn", "")
        if "vgpreload" in obj or fn.split("(")[0] in SKIP or fn.startswith(SKIP[1:3]):
            continue
        start = frame
        break
    what = error.findtext("what") or error.findtext("xwhat/text") or kind
    where = "?" if start is None else "%s (%s:%s)" % (start.findtext("fn", "?"), start.findtext("file", start.findtext("obj", "?")),
                                                     start.findtext("line", ""))
    (ours if start is not None and start.findtext("obj", "") == program else theirs).append("%s\n    at %s" % (what, where))
for line in theirs:
    print("outside our code: " + line)
for line in ours:
    print("IN OUR CODE: " + line)
print("%d errors in our code, %d outside it" % (len(ours), len(theirs)))
sys.exit(1 if ours else 0)
EOF
