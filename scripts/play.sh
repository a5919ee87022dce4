#!/usr/bin/env bash
# Sets up, builds and starts the game. Options are passed to the game:
#   scripts/play.sh [--level N] [--headless --seconds S] ...
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
exec build/release/app/ricochet "$@"
