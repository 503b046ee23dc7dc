#!/usr/bin/env bash
# Builds the optimised benches (build/play) and prints one table: every engine bench beside its
# hand-written limit (medians of repeated runs, both sides interleaved so they meet the same load),
# the teardown lines, and the game bench, with the machine they ran on and how loaded it was. The
# game bench runs cold (the driver's shader cache off, every drawing state compiled on first use),
# then once more with the cache warm, as a player's every launch after the first.
#
#   tools/bench.sh [repetitions]        (default 5; a loaded machine wants more)
#
# The table is Markdown; docs/performance.md keeps the one measured last.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
bbq_ensure_packages "${BBQ_BUILD_PACKAGES[@]}"

repetitions=${1:-5}
jobs=$(($(nproc) < 8 ? $(nproc) : 8))
cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBBQ_BUILD_TESTS=OFF -DBBQ_BUILD_BENCHES=ON >/dev/null
cmake --build build/play -j "$jobs" >/dev/null

# Headless GL on Mesa's software rasteriser, as the tests use it.
export EGL_PLATFORM=surfaceless LIBGL_ALWAYS_SOFTWARE=1 MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The game bench saves pictures and settings like a player: keep them out of the real home.
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data" XDG_CONFIG_HOME="$scratch/home/config"
mkdir -p "$HOME"

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
tables=()
for bench in render_sprites scene_frame particles eat_measure teardown value; do
  echo "bench: $bench ($repetitions repetitions)" >&2
  build/play/bench/bench_$bench --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    >"$scratch/$bench.txt" 2>&1 || { cat "$scratch/$bench.txt" >&2; exit 1; }
  tables+=("$scratch/$bench.txt")
done
touch "$scratch/game.txt" "$scratch/game-warm.txt"
if [ -x build/play/bench/bench_game ]; then
  echo "bench: game" >&2
  build/play/bench/bench_game >"$scratch/game.txt" 2>&1 || { cat "$scratch/game.txt" >&2; exit 1; }
  # Every launch after a player's first finds the driver's shader cache warm: the same play with
  # the cache on in a fresh folder, filled by one play, then measured.
  echo "bench: game, warm shader cache" >&2
  shader_cache="$scratch/shader-cache"
  mkdir -p "$shader_cache"
  warm=(env -u MESA_SHADER_CACHE_DISABLE MESA_SHADER_CACHE_DIR="$shader_cache" build/play/bench/bench_game --plays 1)
  "${warm[@]}" >"$scratch/game-warm.txt" 2>&1 || { cat "$scratch/game-warm.txt" >&2; exit 1; }
  cache_files=$(find "$shader_cache" -type f | wc -l)
  cache_size=$(du -sk "$shader_cache" | cut -f1)
  "${warm[@]}" >"$scratch/game-warm.txt" 2>&1 || { cat "$scratch/game-warm.txt" >&2; exit 1; }
fi
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
renderer=$(grep -m1 '^GL renderer:' "$scratch/game.txt" | cut -d: -f2- | sed 's/^ *//' || true)
echo "## Measured $(date -u +%Y-%m-%d) on $(nproc) x ${cpu:-unknown CPU}, ${renderer:-software GL}"
echo
echo "Load average (1, 5, 15 min) before: $load_before; after: $load_after. Medians of $repetitions"
echo "interleaved repetitions; CPU is the main thread's, wall time includes GL's rasteriser threads."
echo
# The engine-against-limit rows under one header, then each program's own lines.
echo "| bench | engine wall | limit wall | wall ratio | engine CPU | limit CPU | CPU ratio | goal |"
echo "|---|---|---|---|---|---|---|---|"
for table in "${tables[@]}"; do
  grep -E '^\| .+ \| [0-9.]+ (ns|us|ms) \|' "$table" || true
done
# The lines that follow one counter across sizes (each its own small table).
for table in "${tables[@]}"; do
  awk -v RS= -v ORS='\n\n' '/^\|/ && !/^\| bench \|/' "$table"
done
echo
sed -n '/^## /,$p' "$scratch/game.txt"
if [ -s "$scratch/game-warm.txt" ]; then
  echo
  echo "## The game with the driver's shader cache warm"
  echo
  echo "The same play with Mesa's shader cache on, in a fresh folder filled by one play before"
  echo "(${cache_files} files, ${cache_size} KB), as at every launch after a player's first."
  echo
  # Its start-up, frame and scene-change tables, headed as warm.
  awk '/^### /{keep = /^### (Start-up|The busiest scenes|Scene changes|Every other frame)/; if (keep) sub(/$/, ", warm shader cache")}
       keep' "$scratch/game-warm.txt"
fi
