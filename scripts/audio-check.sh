#!/usr/bin/env bash
# Plays the level 3 and level 10 walkthroughs with sound through SDL's disk
# audio driver and checks what was heard: no sample at full scale, music
# under the opening; and level 3 again with the sound switched off, which
# must be silent. Prints each capture's peak sample.
#   scripts/audio-check.sh [GAME]        (default: build/release/app/ricochet)
# The frames are drawn offscreen when there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."

game="${1:-build/release/app/ricochet}"
[ -x "$game" ] || { echo "no $game: build it first with scripts/test.sh or scripts/play.sh" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# capture LEVEL NAME SOUND: plays LEVEL's walkthrough into NAME.raw, SOUND 1
# or 0.
capture() {
  echo "{\"SoundOn\": $3}" >"$work/$2.json"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$2.raw" \
    "$game" --level "$1" --seconds 7 --script "tests/fixtures/walkthroughs/level$1.txt" \
    --prefs "$work/$2.json" >"$work/$2.log" 2>&1 || { cat "$work/$2.log" >&2; return 1; }
  grep -q 'state=passed' "$work/$2.log" || { echo "level $1: the walkthrough did not win" >&2; return 1; }
  if grep -q 'no audio device' "$work/$2.log"; then
    echo "no disk audio device here: $(grep 'no audio device' "$work/$2.log")" >&2
    return 1
  fi
}

capture 3 level3 1 & first=$!
capture 10 level10 1 & second=$!
capture 3 level3-silent 0 & third=$!
wait "$first" && wait "$second" && wait "$third"
cd "$work"
python3 "$OLDPWD/tools/audio_capture_check.py" --loud level3.raw level10.raw --silent level3-silent.raw
