#!/usr/bin/env bash
# Configures and builds everything into build/ (or $KOREN_BUILD).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${KOREN_BUILD:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
