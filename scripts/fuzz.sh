#!/usr/bin/env bash
# Builds the libFuzzer harnesses (the "asan" preset builds them beside the
# sanitized tests) and runs each one for a bounded time, starting from its
# seed folders. A finding stops the
# script with the harness's report; the input that caused it is kept under
# build/asan/findings/.
#   scripts/fuzz.sh [SECONDS_PER_HARNESS]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

# Seed folders by harness; a harness without an entry starts from nothing.
declare -A seeds=(
  [template_file_fuzzer]="content/Levels content/Characters content/Weapons content/Effects content/Props"
  [preference_file_fuzzer]="tests/fuzz/seeds/preferences"
  [script_fuzzer]="tests/fixtures/walkthroughs tests/fixtures/panel_scripts"
  [content_tree_fuzzer]="tests/fuzz/seeds/content_tree content/Characters content/Props"
)

scripts/setup.sh asan

export ASAN_OPTIONS="detect_leaks=1:verify_asan_link_order=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build/asan/findings
for harness in build/asan/tests/fuzz/*_fuzzer; do
  name="$(basename "$harness")"
  corpus="build/asan/corpus/$name"
  mkdir -p "$corpus"
  read -r -a seed_folders <<< "${seeds[$name]:-}"
  echo "fuzz: $name for ${seconds} s"
  # The progress lines (NEW, REDUCE, pulse, each newly covered function) are
  # left out of the output.
  "$harness" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build/asan/findings/$name-" "$corpus" "${seed_folders[@]}" 2>&1 |
    { grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse)|^[[:space:]]*NEW_FUNC' || true; }
  status="${PIPESTATUS[0]}"
  if [ "$status" -ne 0 ]; then
    echo "fuzz: $name found a fault (exit $status); its input is in build/asan/findings/" >&2
    exit "$status"
  fi
done
