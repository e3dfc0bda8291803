#!/usr/bin/env bash
# Builds the save loader's tests (tests/fuzz: the mutation test and the
# table of hostile values) as a Debug build with AddressSanitizer and
# UBSan into build-asan/ (or $KOREN_ASAN_BUILD), and runs them; the first
# report of either stops the run with a failure.
#   bash scripts/sanitize.sh                                   # the suite's cases
#   KOREN_FUZZ_CASES=100000 KOREN_FUZZ_FIRST=0 bash scripts/sanitize.sh --gtest_filter=Mutation.*
# A long run may take the same checks at -O1, several times faster:
#   KOREN_ASAN_BUILD=build-asan-o1 KOREN_ASAN_DEBUG_FLAGS="-g -O1" bash scripts/sanitize.sh …
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${KOREN_ASAN_BUILD:-build-asan}
SAN="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER="${CC:-clang}" -DCMAKE_CXX_COMPILER="${CXX:-clang++}" \
  -DCMAKE_CXX_FLAGS="$SAN" -DCMAKE_C_FLAGS="$SAN" \
  -DCMAKE_CXX_FLAGS_DEBUG="${KOREN_ASAN_DEBUG_FLAGS:--g}" -DCMAKE_C_FLAGS_DEBUG="${KOREN_ASAN_DEBUG_FLAGS:--g}" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$BUILD" -j"${KOREN_JOBS:-8}" --target test_fuzz
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
"$BUILD/test_fuzz" "$@"
