# Sourced by ./test: two virtual X servers on free display numbers for the
# on-screen tests, one with the openbox window manager and one without; both
# stop when the sourcing shell exits.
vorn_x_pids=()

vorn_stop_displays() {
  local p
  for p in "${vorn_x_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${vorn_x_pids[@]}"; do wait "$p" 2>/dev/null || true; done
  vorn_x_pids=()
}

# Starts Xvfb on the first free display; sets vorn_display to ":N".
vorn_start_xvfb() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  vorn_x_pids+=($!)
  local n
  if ! read -r -t 30 n <"$fifo"; then
    rm -f "$fifo"
    echo "Xvfb did not start" >&2
    return 1
  fi
  rm -f "$fifo"
  vorn_display=":$n"
}

vorn_start_displays() {
  trap vorn_stop_displays EXIT
  vorn_start_xvfb
  VORN_OPENBOX_DISPLAY=$vorn_display
  DISPLAY=$vorn_display openbox >/dev/null 2>&1 &
  vorn_x_pids+=($!)
  # openbox is up once it has named itself on the root window.
  local i
  for i in $(seq 300); do
    DISPLAY=$vorn_display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  vorn_start_xvfb
  VORN_BARE_DISPLAY=$vorn_display
  export VORN_OPENBOX_DISPLAY VORN_BARE_DISPLAY
}
