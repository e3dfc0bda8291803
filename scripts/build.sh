#!/usr/bin/env bash
# Configures and builds everything into build/ (or $KOREN_BUILD).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${KOREN_BUILD:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOREN_WERROR=ON >/dev/null
JOBS=${KOREN_JOBS:-$(nproc)}; [ "$JOBS" -gt 8 ] && JOBS=8
cmake --build "$BUILD" -j"$JOBS"
