#!/usr/bin/env bash
# What the game costs when nobody plays it: starts it in a real window
# (xvfb-run), leaves it untouched for SECS seconds (60 by default), and reads
# the process's CPU counters (/proc/PID/stat) to say how many cores it used;
# the game's own frame report (--frame-stats=) gives its frames per second.
# Then the same with the window's focus taken away.
#
#   bash scripts/window_cpu.sh [SECS] [focused|unfocused]   (both by default)
#
# Every run plays a fresh game in a throw-away user folder, removed at the
# end; the player's own saves are never touched. LP_NUM_THREADS, when set,
# is passed on (the rasterizer's threads; unset: as many as the machine has).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${KOREN_BUILD:-build}
SECS=${1:-60}
CASES=${2:-"focused unfocused"}
GAME="$PWD/$BUILD/chernokoren"
[ -x "$GAME" ] || { echo "no game at $GAME: build it first (bash scripts/build.sh)" >&2; exit 1; }
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null && command -v xwininfo >/dev/null ||
  { echo "needs xvfb-run, xdotool and xwininfo (bash scripts/setup.sh)" >&2; exit 1; }

TMP=$(mktemp -d /tmp/koren_cpu.XXXXXX)
trap 'rm -rf "$TMP"' EXIT

# The part that runs inside the virtual display: one case, "focused" or "unfocused".
cat >"$TMP/inner.sh" <<'EOF'
set -euo pipefail
GAME=$1 TMP=$2 SECS=$3 CASE=$4
TICK=$(getconf CLK_TCK)
"$GAME" --user-dir="$TMP/user_$CASE" --save=test_cpu --fresh --frame-stats="$TMP/frames_$CASE.txt" \
  >"$TMP/log_$CASE.txt" 2>&1 &
PID=$!
WID=""
for _ in $(seq 1 100); do
  WID=$(xdotool search --pid "$PID" 2>/dev/null | head -n1 || true)
  [ -n "$WID" ] && break
  sleep 0.1
done
[ -n "$WID" ] || { echo "$CASE: the window did not appear" >&2; kill "$PID" 2>/dev/null; exit 1; }
if [ "$CASE" = focused ]; then
  xdotool windowfocus --sync "$WID" 2>/dev/null || true
else
  ROOT=$(xwininfo -root | awk '/Window id:/ {print $4}')
  xdotool windowfocus "$ROOT" 2>/dev/null || true
fi
sleep 3  # starting up is not what we measure
cpu() { awk '{print $14 + $15}' "/proc/$PID/stat"; }
C0=$(cpu); T0=$(date +%s.%N)
sleep "$SECS"
C1=$(cpu); T1=$(date +%s.%N)
kill -TERM "$PID"
wait "$PID" || true
awk -v c0="$C0" -v c1="$C1" -v t0="$T0" -v t1="$T1" -v tick="$TICK" -v name="$CASE" \
  'BEGIN { printf "%s: %.3f cores over %.1f s\n", name, (c1 - c0) / tick / (t1 - t0), t1 - t0 }'
if [ -f "$TMP/frames_$CASE.txt" ]; then
  awk -v name="$CASE" '{ v[$1] = $2 } END {
    printf "%s: %d frames in %.1f s of loop, %.1f fps, %d of them resting; swap %.2f ms, half a frame or more (vsync or a slow copy): %s\n",
      name, v["frames"], v["seconds"], v["fps"], v["resting_frames"], v["swap_ms"], v["swap_waits"] ? "yes" : "no" }' \
    "$TMP/frames_$CASE.txt"
fi
EOF

for CASE in $CASES; do
  xvfb-run -a -s "-screen 0 900x1400x24" bash "$TMP/inner.sh" "$GAME" "$TMP" "$SECS" "$CASE"
done
