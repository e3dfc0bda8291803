#!/usr/bin/env bash
# What a frame costs: the whole-game frame, the field's frame (busy, busy in
# daylight, empty, in one interleaved loop) and the renderer's pieces (one
# full-screen quad, 5000 sprites, in one interleaved loop), headless, with
# the software rasterizer held to one thread (LP_NUM_THREADS=0) so the
# figures are the real work on one core. Nothing here is asserted: read
# the counters.
#
#   bash scripts/bench_frame.sh [extra Google Benchmark options]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${KOREN_BUILD:-build}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=${LP_NUM_THREADS:-0}
for b in bench_game bench_field bench_render; do
  [ -x "$BUILD/$b" ] || { echo "no $BUILD/$b: build first (bash scripts/build.sh)" >&2; exit 1; }
  echo "== $b (LP_NUM_THREADS=$LP_NUM_THREADS)"
  "$BUILD/$b" --benchmark_counters_tabular=true "$@"
done
