#!/usr/bin/env bash
# Configures and builds everything into build/ (or $KOREN_BUILD).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${KOREN_BUILD:-build}
# KOREN_DEBUG_INFO=0 (CI sets it) leaves out the debug information: the same
# -O2 code, about a fifth less compile time, and nobody debugs CI's binaries.
if [ "${KOREN_DEBUG_INFO:-1}" = 0 ]; then OPT="-O2 -DNDEBUG"; else OPT="-O2 -g -DNDEBUG"; fi
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOREN_WERROR=ON \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$OPT" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$OPT" >/dev/null
JOBS=${KOREN_JOBS:-$(nproc)}; [ "$JOBS" -gt 8 ] && JOBS=8
cmake --build "$BUILD" -j"$JOBS"
