#!/usr/bin/env bash
# Plays every level's walkthrough and writes what each run ended with (its
# summary and the order in which the enemies died) into
# tests/fixtures/walkthroughs/outcomes.txt, the table the suite compares
# every walkthrough with. Run it after changing a level or a walkthrough,
# and read the table's diff before committing it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset release --target test_app
RICOCHET_RECORD_WALKTHROUGHS=1 build/release/tests/test_app --gtest_filter='AllLevels/WalkthroughTest.*' >/dev/null
git diff --stat -- tests/fixtures/walkthroughs/outcomes.txt
