# Sourced by ./run, ./test and .ci/run: installs the Debian packages the build needs.
vorn_need() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

vorn_build_deps() {
  # Wine's MS Sans Serif (the bitmap dialog face the windows were laid out in, at
  # 8 points), DejaVu Sans Condensed, Nimbus Sans and Nimbus Roman stand in for
  # the fonts the windows were designed with; Qt's own texts (dialogs, buttons)
  # in the desktop's language.
  vorn_need make cmake g++ qt6-base-dev libgl-dev fonts-wine fonts-dejavu-core fonts-dejavu-extra fonts-urw-base35 \
    qt6-translations-l10n
}

vorn_test_deps() {
  vorn_build_deps
  vorn_need libgtest-dev libgmock-dev libbenchmark-dev locales
  # The on-screen tests: a virtual X server with a window manager, read through Xlib.
  vorn_need xvfb openbox libx11-dev x11-utils xdotool
  # The tests read and write numbers under a decimal-comma locale.
  if ! locale -a 2>/dev/null | grep -qi '^cs_CZ\.utf-\?8$'; then
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" localedef -i cs_CZ -f UTF-8 cs_CZ.UTF-8
  fi
}

vorn_screenshot_deps() {
  vorn_build_deps
  # A real X server with a window manager, driven and captured from the script.
  vorn_need xvfb openbox xdotool x11-utils imagemagick
}
