#!/usr/bin/env bash
# Plays every walkthrough in tests/fixtures/walkthroughs through the native
# game and through the WebAssembly build under node, and checks that both
# print the same summary line and that it is a pass.
#   tests/web/walkthroughs.sh NATIVE_RICOCHET RICOCHET_NODE_JS
set -euo pipefail
cd "$(dirname "$0")/../.."

native="$1"
wasm="$2"
seconds=12
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

summary_of() {  # summary_of NAME COMMAND...: the run's summary line, or what went wrong
  local name="$1"
  shift
  if "$@" > "$work/$name.out" 2> "$work/$name.err"; then
    grep '^summary: ' "$work/$name.out" || echo "no summary line"
  else
    echo "exit $?: $(tail -n 3 "$work/$name.err" | tr '\n' ' ')"
  fi
}
export -f summary_of
export work native wasm seconds

play() {  # play WALKTHROUGH: one result line
  local walkthrough="$1" base level
  base="$(basename "$walkthrough" .txt)"
  level="${base#level}"
  local args=(--headless --seconds "$seconds" --level "$level" --script "$walkthrough")
  local native_summary wasm_summary
  native_summary="$(summary_of "$base-native" "$native" "${args[@]}" --prefs "$work/$base-native.json")"
  wasm_summary="$(RICOCHET_CONTENT="$PWD/content" summary_of "$base-wasm" \
    node --no-experimental-fetch "$wasm" "${args[@]}" --prefs "$work/$base-wasm.json")"
  if [ "$native_summary" != "$wasm_summary" ]; then
    echo "FAIL $base: native '$native_summary', web '$wasm_summary'"
  elif [[ "$native_summary" != *" state=passed "* ]]; then
    echo "FAIL $base: not passed: '$native_summary'"
  else
    echo "ok   $base: $wasm_summary"
  fi
}
export -f play

walkthroughs=(tests/fixtures/walkthroughs/level*.txt)
if [ ! -e "${walkthroughs[0]}" ]; then
  echo "no walkthroughs in tests/fixtures/walkthroughs" >&2
  exit 1
fi
printf '%s\n' "${walkthroughs[@]}" | sort -V |
  xargs -P "${RICOCHET_JOBS:-$(nproc)}" -I{} bash -c 'play "$1"' _ {} | sort -V -k2 > "$work/results"
cat "$work/results"
failures="$(grep -c '^FAIL' "$work/results" || true)"
echo "walkthroughs: $(wc -l < "$work/results") played, $failures failed"
[ "$failures" -eq 0 ]
