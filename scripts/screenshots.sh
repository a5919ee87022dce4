#!/usr/bin/env bash
# Screenshots of the first levels as a player sees them: aiming, a throw in
# flight, the level won (its confetti, then its panel) and failed (with its
# panel).
#   scripts/screenshots.sh [OUTDIR] [LEVELS...]     (default: shots, levels 1-5)
# Each level is played from its walkthrough in tests/fixtures/walkthroughs.
# Needs a release build (scripts/play.sh or scripts/test.sh makes one); with
# no display the frames are drawn offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-shots}"
shift || true
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(1 2 3 4 5)
game=build/release/app/ricochet
[ -x "$game" ] || { echo "no $game: build it first with scripts/test.sh or scripts/play.sh" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# shot LEVEL NAME SECONDS SCRIPT: plays SCRIPT for SECONDS and keeps the last frame.
shot() {
  local prefs="$work/prefs-$1-$2"
  mkdir -p "$prefs"
  "$game" --level "$1" --seconds "$3" --script "$4" --prefs "$prefs/prefs.json" \
    --screenshot "$out/level$1-$2.png" >"$work/log" 2>&1 || { cat "$work/log" >&2; return 1; }
  echo "$out/level$1-$2.png: $(grep '^summary:' "$work/log")"
}

# pass_time LEVEL SCRIPT: the first quarter second by which SCRIPT has passed LEVEL.
pass_time() {
  local t
  for t in $(seq 0.5 0.25 12); do
    if "$game" --headless --level "$1" --seconds "$t" --script "$2" --prefs "$work/pass/prefs.json" 2>/dev/null |
      grep -q 'state=passed'; then
      echo "$t"
      return
    fi
  done
  echo 6
}

for level in "${levels[@]}"; do
  walkthrough="tests/fixtures/walkthroughs/level$level.txt"
  # The walkthrough's first release, and the time of its first throw's sickle in flight.
  release=$(awk '$2 == "release" { print $1; exit }' "$walkthrough")
  grep -v '^#' "$walkthrough" | awk -v r="$release" '$1 < r' >"$work/aim.txt"
  shot "$level" aiming "$(awk -v r="$release" 'BEGIN { print r - 0.05 }')" "$work/aim.txt"
  shot "$level" flight "$(awk -v r="$release" 'BEGIN { print r + 0.45 }')" "$walkthrough"
  passed=$(pass_time "$level" "$walkthrough")
  shot "$level" won "$(awk -v p="$passed" 'BEGIN { print p + 2.5 }')" "$walkthrough"
  shot "$level" panel "$(awk -v p="$passed" 'BEGIN { print p + 4 }')" "$walkthrough"
  # Every throw straight back at the player's own wall: the level is lost.
  : >"$work/miss.txt"
  for t in 0.3 3.3 6.3; do
    echo "$t press 270 300" >>"$work/miss.txt"
    awk -v t="$t" 'BEGIN { print t + 0.1, "move 270 120"; print t + 0.6, "release" }' >>"$work/miss.txt"
  done
  shot "$level" failed 14 "$work/miss.txt"
done
