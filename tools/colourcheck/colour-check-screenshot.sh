#!/bin/bash
# Makes docs/screenshots/colour-blind-check.png from the real game: runs the built game under Xvfb
# until a deal puts pieces of all four colours on the human's rack, then shows the rack as seen
# normally, with deuteranopia and with protanopia.
# Usage: tools/colourcheck/colour-check-screenshot.sh BUILD_DIR OUT.png
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
font=$(fc-match -f '%{file}' 'Liberation Sans:bold')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/.config"

cat >"$work/shot.sh" <<'INNER'
#!/bin/bash
cd "$1"
"$2" >/dev/null 2>&1 &
pid=$!
sleep 14  # the deal and the opening animation
import -window root -quality 97 "$3"
kill "$pid"
wait "$pid" 2>/dev/null || true
INNER
chmod +x "$work/shot.sh"

for attempt in 1 2 3 4 5 6 7 8; do
    xvfb-run -a -s '-screen 0 1024x768x24' "$work/shot.sh" "$build/data" "$build/dorim" "$work/shot.jpg"
    blue=$(convert "$work/shot.jpg" -crop 560x70+130+425 -fx '(b>0.55 && r<0.25 && g<0.4)?1:0' -format '%[fx:round(mean*w*h)]' info:)
    if [ "$blue" -gt 40 ]; then
        "$build/tools/dorim_colour_check" "$font" "$work/shot.jpg" "$out" 100 300 800 260
        echo "$out (deal $attempt)"
        exit 0
    fi
done
echo "no deal with blue pieces on the rack in 8 tries" >&2
exit 1
