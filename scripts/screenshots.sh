#!/usr/bin/env bash
# Screenshots of the first levels as a player sees them: aiming, a throw in
# flight, the winning kill (two frames in a row: the killed enemies flash
# white and the view shakes, so the static walls stand in different places;
# the script prints how many pixels of the near wall's band differ), the
# level won (its confetti, its panel with two stars lit and the third
# popping in, its coins in flight, then the whole panel) and failed (with
# its panel). The first level is also shot aiming and with its win panel on
# three screen shapes: 540 x 960, a tall phone of 1080 x 2340 and a tablet
# of 768 x 1024.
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

# shot LEVEL NAME SECONDS SCRIPT [SCREEN]: plays SCRIPT for SECONDS (on a
# screen of SCREEN pixels, 540x960 by default) and keeps the last frame.
shot() {
  local prefs="$work/prefs-$1-$2"
  mkdir -p "$prefs"
  "$game" --level "$1" --seconds "$3" --script "$4" --prefs "$prefs/prefs.json" --screen "${5:-540x960}" \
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

# kill_time LEVEL SCRIPT PASSED: the time of the frame in which SCRIPT passes
# LEVEL (its winning kill), searched frame by frame up to PASSED.
kill_time() {
  local frame t
  for frame in $(seq "$(awk -v p="$3" 'BEGIN { print int(p * 60) - 15 }')" "$(awk -v p="$3" 'BEGIN { print int(p * 60) }')"); do
    t=$(awk -v f="$frame" 'BEGIN { printf "%.4f", f / 60 }')
    if "$game" --headless --level "$1" --seconds "$t" --script "$2" --prefs "$work/kill/prefs.json" 2>/dev/null |
      grep -q 'state=passed'; then
      echo "$t"
      return
    fi
  done
  echo "$3"
}

# rows_differ A B: pixels that differ between two PNG frames in the band of
# rows from 75 % to 85 % of the height, where the arena's near wall stands.
rows_differ() {
  python3 - "$1" "$2" <<'PY'
import struct, sys, zlib

def rows(path):
    data = open(path, "rb").read()
    width, height, depth, kind = struct.unpack(">IIBB", data[16:26])
    assert depth == 8 and kind in (2, 6), path
    channels = 3 if kind == 2 else 4
    packed, at = b"", 8
    while at < len(data):
        length, tag = struct.unpack(">I4s", data[at:at + 8])
        if tag == b"IDAT":
            packed += data[at + 8:at + 8 + length]
        at += 12 + length
    raw, stride, out, prev = zlib.decompress(packed), width * channels, [], bytearray(width * channels)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            p = a + b - c
            pred = [0, a, b, (a + b) // 2,
                    a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else (b if abs(p - b) <= abs(p - c) else c)][kind]
            line[i] = (line[i] + pred) & 255
        out.append(bytes(line))
        prev = line
    return out, channels

(a, ca), (b, cb) = rows(sys.argv[1]), rows(sys.argv[2])
band = range(int(len(a) * 0.75), int(len(a) * 0.85))
print(sum(a[y][x * ca:x * ca + 3] != b[y][x * cb:x * cb + 3] for y in band for x in range(len(a[y]) // ca)))
PY
}

for level in "${levels[@]}"; do
  walkthrough="tests/fixtures/walkthroughs/level$level.txt"
  # The walkthrough's first release, and the time of its first throw's sickle in flight.
  release=$(awk '$2 == "release" { print $1; exit }' "$walkthrough")
  grep -v '^#' "$walkthrough" | awk -v r="$release" '$1 < r' >"$work/aim.txt"
  shot "$level" aiming "$(awk -v r="$release" 'BEGIN { print r - 0.05 }')" "$work/aim.txt"
  shot "$level" flight "$(awk -v r="$release" 'BEGIN { print r + 0.45 }')" "$walkthrough"
  passed=$(pass_time "$level" "$walkthrough")
  killed=$(kill_time "$level" "$walkthrough" "$passed")
  shot "$level" kill-a "$(awk -v k="$killed" 'BEGIN { printf "%.4f", k + 1 / 60 }')" "$walkthrough"
  shot "$level" kill-b "$(awk -v k="$killed" 'BEGIN { printf "%.4f", k + 2 / 60 }')" "$walkthrough"
  echo "level $level: the shake moves $(rows_differ "$out/level$level-kill-a.png" "$out/level$level-kill-b.png") pixels of the near wall's band between the two kill frames"
  shot "$level" won "$(awk -v p="$passed" 'BEGIN { print p + 2.5 }')" "$walkthrough"
  # The panel shows 3 s of game time after the kill, which the win's slow
  # motion stretches by a third of a second; its third star starts 1.15 s later.
  # Then the reward's coins fly from the stars to the counter.
  shot "$level" panel-stars "$(awk -v k="$killed" 'BEGIN { printf "%.4f", k + 3.35 + 1.15 + 0.03 }')" "$walkthrough"
  shot "$level" panel-coins "$(awk -v k="$killed" 'BEGIN { printf "%.4f", k + 3.35 + 1.45 + 0.4 }')" "$walkthrough"
  shot "$level" panel "$(awk -v p="$passed" 'BEGIN { print p + 6.5 }')" "$walkthrough"
  if [ "$level" = "${levels[0]}" ]; then
    for screen in 540x960 1080x2340 768x1024; do
      shot "$level" "aiming-$screen" "$(awk -v r="$release" 'BEGIN { print r - 0.05 }')" "$work/aim.txt" "$screen"
      shot "$level" "panel-$screen" "$(awk -v p="$passed" 'BEGIN { print p + 6.5 }')" "$walkthrough" "$screen"
    done
  fi
  # Every throw straight back at the player's own wall: the level is lost.
  : >"$work/miss.txt"
  for t in 0.3 3.3 6.3; do
    echo "$t press 270 300" >>"$work/miss.txt"
    awk -v t="$t" 'BEGIN { print t + 0.1, "move 270 120"; print t + 0.6, "release" }' >>"$work/miss.txt"
  done
  shot "$level" failed 14 "$work/miss.txt"
done
