#!/usr/bin/env bash
# Solves shipped levels with `ricochet --solve` and stores what it found:
# each level's solution becomes its walkthrough
# (tests/fixtures/walkthroughs/levelN.txt), its solve line replaces the
# level's row of tests/fixtures/walkthroughs/solutions.txt (the table the
# suite checks the level rules with), and the walkthrough outcomes are
# recorded anew. Run it after changing a level, then read the diff.
#   scripts/solve-levels.sh [A-B]      (default: 1-30)
# SOLVE_JOBS=N keeps the search to N processes (default: one a core).
set -euo pipefail
cd "$(dirname "$0")/.."
levels="${1:-1-30}"
folder=tests/fixtures/walkthroughs
table="$folder/solutions.txt"

cmake --build --preset release --target ricochet
found=$(mktemp)
trap 'rm -f "$found"' EXIT
time build/release/app/ricochet --solve ${SOLVE_JOBS:+--jobs "$SOLVE_JOBS"} --levels "$levels" --solve-out "$folder" | tee "$found"

# Rows of the levels just solved replace their old rows; the others stay.
{
  echo "# ricochet --solve, one line a level; written by scripts/solve-levels.sh"
  {
    grep '^solve: ' "$found"
    if [ -f "$table" ]; then
      solved=$(grep -o '^solve: level=[0-9]* ' "$found" | sed 's/$/|/' | tr -d '\n')
      grep '^solve: ' "$table" | while IFS= read -r row; do
        key=$(grep -o '^solve: level=[0-9]* ' <<<"$row")
        case "$solved" in *"$key|"*) ;; *) echo "$row" ;; esac
      done
    fi
  } | sort -t= -k2,2n
} >"$table.new"
mv "$table.new" "$table"

scripts/record-walkthroughs.sh
git diff --stat -- "$folder"
