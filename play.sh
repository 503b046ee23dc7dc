#!/usr/bin/env bash
# Builds the game in build/play and starts it: in a window when a display is available, headless
# otherwise (then it plays the demo and writes a frame of every scene to build/play/frames/).
# Arguments go to bbq.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
bbq_ensure_packages "${BBQ_BUILD_PACKAGES[@]}" xdg-utils

bbq_build_play

bbq=build/play/hosts/desktop/bbq
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "play: starting bbq in a window"
  exec "$bbq" "$@"
fi
# Headless: the demo play, with a frame of every scene it passes (its album copy goes to a folder
# of its own, not the user's pictures).
frames=build/play/frames
mkdir -p "$frames" build/play/demo-pictures
BBQ_PICTURES_DIR="$PWD/build/play/demo-pictures" \
  "$bbq" --headless --script tests/e2e/plays/demo.play --seed 1 --out "$frames" "$@"
echo "play: no display, so bbq played the demo headless; a frame of every scene is in $frames/"
