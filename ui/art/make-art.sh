#!/usr/bin/env bash
# Draws the program's icons and its About-box logo with ImageMagick and
# writes them into the folder given as the only argument:
#   app.ico       the application icon "0" (16, 32 and 48 pixels)
#   search.ico    toolbar "SEARCH"   (32 pixels): a magnifying glass
#   dial.ico      toolbar "DIAL"     (32 pixels): a green handset
#   shutdown.ico  toolbar "SHUTDOWN" (32 pixels): a red power sign
#   help.ico      toolbar "_HELP"    (32 pixels): a blue question mark
#   logo.bmp      the About-box bitmap "ZORVIK_TALLIX_LOGO" (24-bit BMP)
# Every picture is drawn on a 128-pixel canvas (256 for the logo) and scaled
# down, which gives smooth edges at the small sizes.
set -euo pipefail
out=${1:?usage: make-art.sh OUTPUT_DIR}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A convert that never reads or writes outside what we name here.
draw() { convert -size 128x128 xc:none "$@"; }

# The handset shared by the application icon and the dial icon: a curved
# grip with the ear piece at the upper left and the mouth piece at the lower
# right, as on a desk telephone.
handset() {  # colour, output
  draw -fill none -stroke "$1" -strokewidth 16 -draw "path 'M 30,38 C 22,62 58,102 90,100'" \
       -stroke none -fill "$1" \
       -draw "translate 34,30 rotate -30 roundrectangle -19,-11 19,12 7,7" \
       -draw "translate 98,94 rotate -60 roundrectangle -19,-12 19,11 7,7" \
       "$2"
}

# Application icon: a dark-blue directory book with a white handset.
draw -fill '#1d4f91' -draw "roundrectangle 10,6 118,122 14,14" \
     -fill '#f2c230' -draw "rectangle 10,20 22,108" \
     "$tmp/book.png"
handset white "$tmp/handset-white.png"
convert "$tmp/book.png" \( "$tmp/handset-white.png" -resize 96x96 \) -geometry +24+16 -composite \
        "$tmp/app128.png"
for s in 16 32 48; do
  convert "$tmp/app128.png" -resize ${s}x${s} "$tmp/app$s.png"
done
convert "$tmp/app16.png" "$tmp/app32.png" "$tmp/app48.png" "$out/app.ico"

# Search: a magnifying glass, dark frame, light-blue lens.
draw -fill '#cfe6ff' -stroke '#26415f' -strokewidth 12 -draw "circle 52,52 52,16" \
     -stroke '#26415f' -strokewidth 20 -draw "line 80,80 112,112" \
     -resize 32x32 "$out/search.ico"

# Dial: a green handset.
handset '#1f8a3a' "$tmp/handset-green.png"
convert "$tmp/handset-green.png" -resize 32x32 "$out/dial.ico"

# Shutdown: the power sign in red.
draw -fill none -stroke '#c62828' -strokewidth 14 \
     -draw "arc 20,24 108,112 -60,240" \
     -draw "line 64,12 64,62" \
     -resize 32x32 "$out/shutdown.ico"

# Help: a white question mark on a blue disc.
draw -fill '#1e6fd9' -draw "circle 64,64 64,6" \
     -fill white -font DejaVu-Sans-Bold -pointsize 92 -gravity center -annotate +0+4 '?' \
     -resize 32x32 "$out/help.ico"

# Logo: the book with the handset above the program's name, on white.
convert -size 192x280 xc:white \
        \( "$tmp/app128.png" -resize 160x160 \) -geometry +16+12 -composite \
        -fill '#1d4f91' -font DejaVu-Sans-Bold -pointsize 34 -gravity south \
        -annotate +0+62 'Zorvik' -annotate +0+22 'tallix' \
        -resize 96x140 -type TrueColor BMP3:"$out/logo.bmp"
