#!/usr/bin/env bash
# Sets up, builds and runs every test of one preset (default: release).
#   scripts/test.sh [release|debug|asan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
scripts/setup.sh "$preset"

# The content generators' own checks (Python standard library only).
python3 -m unittest discover -s tools/tests -q

if [ "$preset" = asan ]; then
  # The renderer's tests load Mesa's software driver, whose own allocations
  # LeakSanitizer cannot name once the driver is unloaded: keep the driver
  # and its EGL front end loaded for the whole run, and leave their leaks
  # to the suppressions.
  preload=()
  for library in /usr/lib/*-linux-gnu/dri/swrast_dri.so /usr/lib/*-linux-gnu/libEGL_mesa.so.0; do
    [ -e "$library" ] && preload+=("$library")
  done
  if ((${#preload[@]})); then
    LD_PRELOAD="$(IFS=:; echo "${preload[*]}")"
    export LD_PRELOAD
  fi
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
fi

ctest --preset "$preset" -j "$(nproc)"
