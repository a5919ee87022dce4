#!/usr/bin/env bash
# The bot plays LEVELS levels in one headless process of the game, with a
# preference file of its own; every 100 levels a line gives the levels
# played (passed and failed) and the process's resident memory. At the end
# it prints how much resident memory grew between level 100 and the last
# level, and fails when that is more than 5 %, or when the game reports a
# fault (a sanitizer finding in the asan build).
#   scripts/soak.sh [LEVELS] [PRESET]     (default: 3000 levels, release)
set -euo pipefail
cd "$(dirname "$0")/.."
levels="${1:-3000}"
preset="${2:-release}"
step=100
limit_percent=5
if ! [[ "$levels" =~ ^[0-9]+$ ]] || ((levels < step)); then
  echo "soak: LEVELS is a whole number of at least $step" >&2
  exit 2
fi

scripts/setup.sh "$preset" > /dev/null
game="build/$preset/app/ricochet"
if [ "$preset" = asan ]; then
  export ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi

work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null; then kill "$pid" 2> /dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/log"

resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# A day of game time, the longest run the game takes, is far more than the
# bot needs for the levels asked for; the game is stopped once they are played.
"$game" --headless --autoplay --seconds 86400 --prefs "$work/prefs.json" > "$work/log" 2> "$work/stderr" &
pid=$!
exec 3< "$work/log"

passed=0
failed=0
at_step=""
last=""
started=$SECONDS
while IFS= read -r line <&3; do
  case "$line" in
    *Progression_Complete*) passed=$((passed + 1)) ;;
    *Progression_Fail*) failed=$((failed + 1)) ;;
    *) continue ;;
  esac
  played=$((passed + failed))
  ((played % step == 0)) || continue
  last="$(resident_kib "$pid")"
  [ -n "$at_step" ] || at_step="$last"
  echo "soak: levels=$played passed=$passed failed=$failed rss=${last} KiB ($((SECONDS - started)) s)"
  if ((played >= levels)); then
    kill -TERM "$pid"
    break
  fi
done
# The game prints its summary as it stops; the rest of its output is read so
# that it never writes into a closed pipe.
cat <&3 > "$work/rest"
exec 3<&-
status=0
wait "$pid" || status=$?
pid=""
grep -h '^summary:' "$work/rest" || true

if ((status != 0)) || grep -q -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$work/stderr"; then
  cat "$work/stderr" >&2
  echo "soak: the game ended with status $status" >&2
  exit 1
fi
played=$((passed + failed))
if ((played < levels)); then
  echo "soak: the game stopped after $played levels, short of $levels" >&2
  exit 1
fi
growth="$(awk -v a="$at_step" -v b="$last" 'BEGIN { printf "%.1f", (b - a) * 100 / a }')"
echo "soak: resident memory ${at_step} KiB at level $step, ${last} KiB at level $played: ${growth} % growth (limit ${limit_percent} %)"
awk -v g="$growth" -v l="$limit_percent" 'BEGIN { exit !(g <= l) }' || {
  echo "soak: resident memory grew more than ${limit_percent} %" >&2
  exit 1
}
