#!/usr/bin/env bash
# Long random plays of the whole game in the sanitized build: tools/stress.sh [EVENTS] [SEED]
# (default 100000 events from the launch and 20000 from each cooking and decoration scene's own
# start, and a new seed each run). The seed is printed; the same seed plays the same game again.
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-100000}
seed=${2:-$(( $(date +%s) % 1000000 ))}
source tools/packages.sh
bbq_ensure_packages "${BBQ_BUILD_PACKAGES[@]}"
cmake -S . -B build/test -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" \
  -DBBQ_SANITIZE=ON -DBBQ_BUILD_TESTS=ON -DBBQ_BUILD_BENCHES=ON >/dev/null
cmake --build build/test -j "${BBQ_STRESS_JOBS:-8}" --target test_e2e
echo "stress: seed $seed, $events events"
export BBQ_STRESS_SEED=$seed BBQ_STRESS_EVENTS=$events BBQ_STRESS_SCENE_EVENTS=$(( events / 5 ))
export EGL_PLATFORM=surfaceless LIBGL_ALWAYS_SOFTWARE=1 MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy
mkdir -p build/test/stress-home
export HOME=$PWD/build/test/stress-home XDG_DATA_HOME=$PWD/build/test/stress-home/data
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec build/test/tests/test_e2e --gtest_filter="*RandomPlay*"
