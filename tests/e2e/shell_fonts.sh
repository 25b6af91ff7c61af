#!/usr/bin/env bash
# Emoji and CJK text render as glyphs (run it through run-under-xvfb): in a
# screenshot of the page, an emoji and a CJK ideograph each differ from the
# missing-glyph box that a private-use code point gets, and the emoji is in
# colour. Two private-use code points render alike, which shows the
# comparison can tell a box from a box. The shots are kept in the build
# folder for the eye.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
out=$2
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"
scratch=${E2E_SCRATCH:?run through run-under-xvfb}
shot="$scratch/fonts.png"

# The top-left corner of the page on the screen: the first red pixel of
# its marker, as "X Y".
page_origin() {
  convert "$shot" -crop 400x300+0+0 +repage txt:- 2>/dev/null |
    awk -F'[,:]' '/#FF0000/ {print $1, $2; exit}'
}
screenshot_shows_page() {
  import -window root "$shot" 2>/dev/null && [ -n "$(page_origin)" ]
}
wait_for_page() {  # a loaded machine may take long to paint the first time
  local deadline=$((SECONDS + 90 * slower))
  while [ $SECONDS -lt $deadline ]; do screenshot_shows_page && return 0; sleep 0.3; done
  return 1
}
cell() {  # INDEX NAME: the middle of a cell of the page, cut out of the shot
  local x y
  read -r x y <<<"$(page_origin)"
  convert "$shot" -crop "100x100+$((x + 50 + $1 * 160))+$((y + 50))" +repage "$scratch/$2.png"
}
differing() { compare -metric AE -fuzz 10% "$scratch/$1.png" "$scratch/$2.png" null: 2>&1 | sed 's/ .*//'; }
many_differ() { [ "$(differing "$1" "$2")" -gt 200 ]; }
alike() { [ "$(differing "$1" "$2")" -lt 20 ]; }
has_ink() { [ "$(convert "$scratch/$1.png" -colorspace Gray -format '%[fx:minima]' info:)" != 1 ]; }
in_colour() {  # the most saturated pixel is clearly coloured
  local saturation
  saturation=$(convert "$scratch/$1.png" -colorspace HSL -channel G -separate -format '%[fx:maxima]' info:)
  awk -v s="$saturation" 'BEGIN { exit !(s > 0.5) }'
}

"$shell" -initialUrl "file://$pages/fonts.html" 2>/dev/null & pid=$!
check "the page is ready" wait_for_title "fonts ready" 30
check "the page shows on the screen" wait_for_page
cell 0 emoji
cell 1 cjk
cell 2 box
cell 3 box2
cp "$shot" "$out" 2>/dev/null
check "a missing glyph draws something (a box)" has_ink box
check "two missing glyphs draw the same box" alike box box2
check "the emoji is a glyph, not the box" many_differ emoji box
check "the emoji is in colour" in_colour emoji
check "the CJK ideograph is a glyph, not the box" many_differ cjk box
check "the CJK ideograph is not the emoji" many_differ cjk emoji
stop $pid
finish
