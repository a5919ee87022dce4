#!/usr/bin/env bash
# Sets up, builds and runs every test of one preset (default: release).
#   scripts/test.sh [release|debug|asan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
scripts/setup.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
