#!/usr/bin/env bash
# Runs one fuzz target under libFuzzer for a while: tools/fuzz.sh TARGET SECONDS [libFuzzer flags]
# (TARGET without the fuzz_ prefix: plist, json, image, particle, armature, sheet, userdefault,
# config, localization). Builds build/fuzz with clang, ASan and UBSan first. Each input may take
# 2 s and 2 GB at most. New inputs gather in build/fuzz/corpus/TARGET, inputs that fail in
# build/fuzz/artifacts/TARGET; a failing input belongs in fuzz/reproducers/TARGET with a fix.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: tools/fuzz.sh TARGET SECONDS [libFuzzer flags]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
source tools/packages.sh
bbq_ensure_packages "${BBQ_BUILD_PACKAGES[@]}" clang

cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DCMAKE_C_FLAGS_DEBUG="-g -O1" \
  -DBBQ_SANITIZE=ON -DBBQ_FUZZ=ON -DBBQ_BUILD_TESTS=OFF -DBBQ_BUILD_BENCHES=OFF >/dev/null
cmake --build build/fuzz -j "${BBQ_FUZZ_JOBS:-8}" --target "fuzz_$target"

work=build/fuzz/corpus/$target
artifacts=build/fuzz/artifacts/$target
mkdir -p "$work" "$artifacts" build/fuzz/home
seeds=(fuzz/corpus/"$target")
[ -d fuzz/reproducers/"$target" ] && seeds+=(fuzz/reproducers/"$target")

# The same surroundings as the tests: software GL without a display, no sound card, a home of its own.
export EGL_PLATFORM=surfaceless LIBGL_ALWAYS_SOFTWARE=1 MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy
export HOME=$PWD/build/fuzz/home XDG_DATA_HOME=$PWD/build/fuzz/home/data
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec build/fuzz/fuzz/"fuzz_$target" -max_total_time="$seconds" -timeout=2 -rss_limit_mb=2048 \
  -artifact_prefix="$artifacts/" "$@" "$work" "${seeds[@]}"
