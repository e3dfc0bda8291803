#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Extra arguments go
# to the game (for example --save=NAME, --speed=X, --fresh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
BUILD=${KOREN_BUILD:-build}
if [ -x "$BUILD/chernokoren" ]; then
  exec "$BUILD/chernokoren" "$@"
fi
exec "$BUILD/koren-sim" "$@"
