#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer in build/test and runs the
# whole suite with ctest; also builds the optimised configuration of play.sh (build/play) and
# compiles everything with clang (build/clang). Installs missing Debian packages first (as root).
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
bbq_ensure_packages "${BBQ_BUILD_PACKAGES[@]}" clang "${BBQ_TEST_PACKAGES[@]}"

jobs=$(nproc)
cmake -S . -B build/test -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" \
  -DBBQ_SANITIZE=ON -DBBQ_BUILD_TESTS=ON -DBBQ_BUILD_BENCHES=ON >/dev/null
cmake --build build/test -j "$jobs"
# The optimised build that play.sh uses warns differently (-O2 sees more), so it is built here too
# and cannot rot unnoticed.
bbq_build_play
# Clang warns where GCC does not (a hidden overload, a self-assignment): everything must also build
# warning-free with it. Compiled only, unoptimised, to keep the run short.
cmake -S . -B build/clang -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0" -DCMAKE_C_FLAGS_DEBUG="-O0" \
  -DBBQ_BUILD_TESTS=ON -DBBQ_BUILD_BENCHES=ON >/dev/null
cmake --build build/clang -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs" --timeout 300 "$@"
