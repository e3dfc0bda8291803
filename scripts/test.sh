#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless. Then, as
# CI must, a second build — Release (-O3) with Clang — runs the model's
# tests (core, sim) again. Tests run with a temporary folder of their own,
# which must be empty when they end: a test that leaves a file behind fails
# the run. Set KOREN_ONE_BUILD=1 to skip the second build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD=${KOREN_BUILD:-build}
JOBS=${KOREN_JOBS:-$(nproc)}; [ "$JOBS" -gt 8 ] && JOBS=8
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

litter=$(mktemp -d "${TMPDIR:-/tmp}/koren-tests.XXXXXX")
trap 'rm -rf "$litter"' EXIT
# A folder of its own, tidied at the end; anything left in it fails the run.
run_tests() {
  local dir=$1; shift
  (cd "$dir" && TMPDIR="$litter" ctest --output-on-failure -j"$JOBS" --timeout 600 "$@")
  if [ -n "$(ls -A "$litter")" ]; then
    echo "Tests left files behind in the temporary folder:" >&2
    ls -A "$litter" >&2
    exit 1
  fi
}

run_tests "$BUILD"

if [ "${KOREN_ONE_BUILD:-0}" != 1 ]; then
  CLANG_BUILD=${KOREN_CLANG_BUILD:-build-clang}
  echo "== Release build with Clang: the model's tests"
  cmake -S . -B "$CLANG_BUILD" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DKOREN_WERROR=ON >/dev/null
  cmake --build "$CLANG_BUILD" -j"$JOBS" --target test_core test_sim koren-sim
  run_tests "$CLANG_BUILD" -R '^(core|sim)\.'
fi
