#!/usr/bin/env bash
# Builds all of our code with GCC and Clang in Debug, Release (-O3) and
# RelWithDebInfo (-O2), warnings as errors, into build-check/<compiler>-<type>.
# Only the code is compiled: the game's data (art, sound, music) is not made,
# so the six builds take minutes, not an hour. Pass compilers or build types
# to narrow it down, e.g. `bash scripts/check_warnings.sh clang Release`.
set -uo pipefail
cd "$(dirname "$0")/.."
JOBS=${KOREN_JOBS:-$(nproc)}; [ "$JOBS" -gt 8 ] && JOBS=8
compilers=() types=()
for a in "$@"; do
  case "$a" in
    gcc|clang) compilers+=("$a") ;;
    Debug|Release|RelWithDebInfo) types+=("$a") ;;
    *) echo "check_warnings: unknown argument $a" >&2; exit 2 ;;
  esac
done
[ ${#compilers[@]} -eq 0 ] && compilers=(gcc clang)
[ ${#types[@]} -eq 0 ] && types=(Debug Release RelWithDebInfo)

failed=()
for c in "${compilers[@]}"; do
  if [ "$c" = gcc ]; then CC=gcc CXX=g++; else CC=clang CXX=clang++; fi
  for t in "${types[@]}"; do
    dir="build-check/$c-$t"
    echo "== $c $t"
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$t" -DCMAKE_C_COMPILER=$CC -DCMAKE_CXX_COMPILER=$CXX \
          -DKOREN_WERROR=ON >/dev/null || { failed+=("$c-$t (configure)"); continue; }
    # Every library and executable of ours, each without the data targets
    # the tests depend on ("/fast" builds one target without its dependencies,
    # so the libraries come first).
    libs=$(make -C "$dir" help | sed -n 's/^\.\.\. \(koren_[a-z_]*\)$/\1/p')
    exes=$(make -C "$dir" help | sed -n 's/^\.\.\. \(chernokoren\|koren-[a-z-]*\|test_[a-z_]*\|bench_[a-z_]*\)$/\1/p')
    make -C "$dir" -j"$JOBS" -k $libs >"$dir/warnings.log" 2>&1
    # "/fast" skips the scan of what each object includes: run it first, or
    # a header changed since the last check leaves stale objects behind.
    for e in $exes; do
      make -C "$dir" -s -f "CMakeFiles/$e.dir/build.make" "CMakeFiles/$e.dir/depend" >>"$dir/warnings.log" 2>&1
    done
    if
       make -C "$dir" -j"$JOBS" -k $(for e in $exes; do echo "$e/fast"; done) >>"$dir/warnings.log" 2>&1 &&
       ! grep -q 'warning:' "$dir/warnings.log"; then
      echo "   clean"
    else
      grep -E 'warning:|error:' "$dir/warnings.log" | sort -u | head -40
      failed+=("$c-$t")
    fi
  done
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "check_warnings: not clean: ${failed[*]}" >&2
  exit 1
fi
echo "check_warnings: every build is free of warnings"
