#!/usr/bin/env bash
# Builds the game in build/play and starts it: in a window when a display is available, headless
# otherwise (then the last frame is written to build/play/frames/). Arguments go to bbq.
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
mkdir -p build/play/frames
shot=build/play/frames/last.png
"$bbq" --headless --frames 600 --screenshot "$shot" "$@"
echo "play: ran bbq headless (no display); its last frame is $shot"
