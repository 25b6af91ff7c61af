#!/usr/bin/env bash
# `make run` on a machine without a display (run it through
# run-under-xvfb, which gives it a home; the display is taken away here):
# scripts/run-shell, given the build folder by a relative name as the
# Makefile gives it, runs the shell in an X server of its own, leaves a
# picture of the page in the build folder and ends by itself.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
source_dir=$1
build=$2
shot="$build/screenshot.png"
rm -f "$shot"
relative=$(realpath --relative-to="$source_dir" "$build")

run() { cd "$source_dir" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 240 scripts/run-shell "$relative" >"$E2E_SCRATCH/run.log" 2>&1; }
check "run-shell ends by itself, successfully" run
check "  it left a picture of the window" test -s "$shot"
# A page, not an empty window: the picture is far from one colour.
spread() { convert "$shot" -colorspace Gray -format "%[fx:standard_deviation]" info: 2>/dev/null; }
check "  the picture shows the page" awk -v s="$(spread)" 'BEGIN { exit !(s != "" && s > 0.05) }'
[ "$failed" -eq 0 ] || tail -n 20 "$E2E_SCRATCH/run.log"
finish
