#!/usr/bin/env bash
# The shell at a scale factor of 2 (GDK_SCALE; run it through
# run-under-xvfb): the title bar draws its buttons from their 2x images, not
# the 1x ones enlarged, and the page renders at twice the density. The same
# run at 1x is the reference. Screenshots are left in the build folder.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
bundle=$1
shots=$2
pages=$(cd "$(dirname "$0")/pages" && pwd)
shell="$bundle/Contents/MacOS/ostrel"
resources="$bundle/Contents/Resources"
mkdir -p "$shots"
fill="rgb(59,63,65)"

# BOX FILE COLOUR: "WxH+X+Y" around the pixels of that colour (within 4%).
box() {
  convert "$1" -fuzz 4% -fill "rgb(1,2,3)" -opaque "$2" -fuzz 0 -fill black +opaque "rgb(1,2,3)" -format "%@" info:
}
# DIFFERING A B: how many pixels of two images of one size differ by more than 6%.
differing() { compare -metric AE -fuzz 6% "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
size_of() { echo "${1%%+*}"; }
# HAS FILE COLOUR: some pixels of that colour are in the picture.
has() { case "$(box "$1" "$2" 2>/dev/null)" in 0x0* | "") return 1 ;; esac; }

for scale in 1 2; do
  GDK_SCALE=$scale "$shell" -initialUrl "file://$pages/hidpi.html" 2>"$E2E_SCRATCH/stderr$scale" & pid=$!
  check "scale $scale: the page is shown" wait_for_title "shown:0" 60
  check "scale $scale: the page's device pixel ratio is $scale" wait_for_title "dpr:$scale " 5
  xdotool windowfocus --sync "$(main_window)"
  shot="$shots/hidpi-$scale.png"
  # The active close button and the painted page, seen in one picture.
  painted() {
    import -window root "$shot" && has "$shot" 'rgb(237,106,94)' && has "$shot" 'rgb(255,0,255)'
  }
  check "scale $scale: the title bar and the page are drawn" wait_until 30 painted
  check "scale $scale: the page's 10-pixel square is $((10 * scale)) device pixels wide" \
    test "$(size_of "$(box "$shot" 'rgb(255,0,255)')")" = "$((10 * scale))x$((10 * scale))"

  # The close button: where its red lies in the picture and in its image
  # gives the image's place; the picture there must be the image.
  image="$resources/window-close-active$([ "$scale" = 2 ] && echo @2x).png"
  convert "$image" -background "$fill" -flatten "$E2E_SCRATCH/image.png"
  read -r sx sy < <(box "$shot" 'rgb(237,106,94)' | sed 's/.*+\([0-9]*\)+\([0-9]*\)$/\1 \2/')
  read -r ix iy < <(box "$E2E_SCRATCH/image.png" 'rgb(237,106,94)' | sed 's/.*+\([0-9]*\)+\([0-9]*\)$/\1 \2/')
  geometry=$(identify -format "%wx%h" "$E2E_SCRATCH/image.png")
  convert "$shot" -crop "$geometry+$((sx - ix))+$((sy - iy))" +repage "$E2E_SCRATCH/button-$scale.png"
  cp "$E2E_SCRATCH/button-$scale.png" "$shots/close-button-$scale.png"
  check "scale $scale: the close button is its ${geometry} image" \
    test "$(differing "$E2E_SCRATCH/button-$scale.png" "$E2E_SCRATCH/image.png")" -le 2
  stop $pid
done

# The 2x button is not the 1x one enlarged: compared with it, many pixels differ.
convert "$E2E_SCRATCH/button-1.png" -filter point -resize 200% "$E2E_SCRATCH/enlarged.png"
check "the 2x close button is drawn from its own image, not the 1x one enlarged" \
  test "$(differing "$E2E_SCRATCH/button-2.png" "$E2E_SCRATCH/enlarged.png")" -ge 40
finish
