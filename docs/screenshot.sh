#!/usr/bin/env bash
# Remakes docs/screenshot.png: builds vorn, starts it on its own X server (Xvfb
# with openbox) in an empty working directory holding only the example colour
# file, adds two materials and a mixture of them with all three rules through
# the menus and editors, as a user would, and captures the main window with
# the legend beside it.
#
#   bash docs/screenshot.sh [OUTPUT.png]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(realpath -m "${1:-$here/docs/screenshot.png}")
. "$here/tools/deps.sh"
vorn_screenshot_deps
(cd "$here" && cmake --preset default -DVORN_TESTS=OFF -DVORN_BENCH=OFF >/dev/null &&
  cmake --build --preset default --target vorn >/dev/null)
vorn=$here/build/default/vorn

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
cp "$here/examples/vorn-colors.txt" "$work/"

# Waits until a command succeeds, for at most 20 seconds.
wait_for() {
  local what=$1; shift
  for _ in $(seq 200); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "timed out waiting for $what; the screen is in ${out%.png}-timeout.png" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "${out%.png}-timeout.png" 2>/dev/null
  exit 1
}

# A free display, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
wait_for "Xvfb" test -s "$work/display"
export DISPLAY=:$(head -1 "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
wait_for "openbox" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'

(cd "$work" && LC_ALL=C.UTF-8 exec "$vorn") >/dev/null 2>&1 &
pids+=($!)

window() { xdotool search --onlyvisible --name "$1" | head -1; }
gone() { [ -z "$(window "$1")" ]; }
wait_window() { wait_for "window $1" sh -c "xdotool search --onlyvisible --name '$1' | grep -q ."; window "$1"; }

main=$(wait_window 'Simulace dielektrick')
legend=$(wait_window 'Legenda')

# Types text into the edit field at (x, y) of window w, replacing what it holds.
field() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  xdotool key ctrl+a
  xdotool type "$4"
}

# Opens a main menu with the keyboard, which does not depend on the font:
# Alt+M opens Materiály (the one top menu of that letter), then Left or Right
# moves to its neighbours: Simulace is 2 to the left, Směsi 1 to the right.
menu() {
  xdotool windowactivate --sync "$main"
  xdotool key alt+m
  local n=$1 dir=Right
  [ "$n" -lt 0 ] && { n=$((-n)); dir=Left; }
  for _ in $(seq "$n"); do xdotool key "$dir"; done
  xdotool key "$2"
}

# Materiály > Přidat..., then name, e_s, e_opt and tau; with "tick", the e''
# box is ticked too (the boxes keep their state for the next material).
add_material() {
  menu 0 p
  local e
  e=$(wait_window 'Upravit materi')
  xdotool windowactivate --sync "$e"
  field "$e" 135 92 "$1"
  field "$e" 194 122 "$2"
  field "$e" 194 151 "$3"
  field "$e" 194 180 "$4"
  [ "$5" = tick ] && xdotool mousemove --window "$e" 24 306 click 1
  xdotool mousemove --window "$e" 77 420 click 1
  wait_for "the material editor to close" gone 'Upravit materi'
}
add_material Voda 80 5 1e-9 tick
add_material Olej 2.5 2 1e-6 -

# Simulace > Směsné vztahy.
menu -2 s

# Směsi > Přidat..., both materials picked from the list, all three rules.
menu 1 p
mix=$(wait_window 'Upravit sm')
pick() {
  xdotool mousemove --window "$mix" 212 "$1" click 1
  local p
  p=$(wait_window 'Zobrazit materi')
  xdotool mousemove --window "$p" 50 "$2" click --repeat 2 1  # a double click picks the row
  wait_for "the material list to close" gone 'Zobrazit materi'
}
pick 90 6
pick 203 19
xdotool windowactivate --sync "$mix"
field "$mix" 120 30 "Emulze"
for y in 288 360 424; do xdotool mousemove --window "$mix" 32 "$y" click 1; done
xdotool mousemove --window "$mix" 93 520 click 1
xdotool mousemove --window "$mix" 77 580 click 1
wait_for "the mixture editor to close" gone 'Upravit sm'

# The legend beside the main window, the pointer out of the picture.
xdotool windowmove --sync "$legend" 812 20
xdotool mousemove 1279 799

# Capture once two captures in a row are the same picture.
stable() {
  import -window root "$work/a.png"
  sleep 0.2
  import -window root "$work/b.png"
  cmp -s "$work/a.png" "$work/b.png"
}
wait_for "a still picture" stable
convert "$work/a.png" -trim +repage -bordercolor black -border 2 -strip "$out"
echo "wrote $out"
