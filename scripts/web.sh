#!/usr/bin/env bash
# The game in a browser. Installs what is missing (Debian's emscripten, node,
# fonttools; chromium and npm for the tests), builds Bullet, SDL2 and
# SDL2_mixer for WebAssembly once per machine (scripts/web/deps.sh), then
# builds the page into build/web/site/ (index.html, .js, .wasm, .data), ready
# to be served as static files.
#   scripts/web.sh               build the page
#   scripts/web.sh serve [PORT]  build, then serve it on 127.0.0.1 (default port 8080)
#   scripts/web.sh test          build, then check it: every walkthrough through the
#                                node build against the native game, and the page
#                                in headless Chromium (tests/web)
set -euo pipefail
cd "$(dirname "$0")/.."

command="${1:-build}"
case "$command" in
  build | serve | test) ;;
  *) echo "usage: scripts/web.sh [build | serve [PORT] | test]" >&2; exit 2 ;;
esac
export RICOCHET_JOBS="${RICOCHET_JOBS:-$(nproc)}"

install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

packages=(emscripten fonttools cmake ninja-build python3 dpkg-dev fonts-dejavu-core ca-certificates)
command -v node > /dev/null || packages+=(nodejs)
if [ "$command" = test ]; then
  packages+=(chromium)
  command -v npm > /dev/null || packages+=(npm)
fi
install_missing "${packages[@]}"

# emcc's optimiser needs Debian's acorn, which lives outside node's own path.
export NODE_PATH=/usr/share/nodejs
scripts/web/deps.sh build/web-deps

launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake --preset web "${launcher[@]}" > /dev/null
cmake --build --preset web -j "$RICOCHET_JOBS"
echo "The page is in build/web/site/"

case "$command" in
  serve)
    port="${2:-8080}"
    echo "Serving the game at http://127.0.0.1:$port/ (Ctrl-C stops it)"
    exec python3 -m http.server --bind 127.0.0.1 --directory build/web/site "$port"
    ;;
  test)
    # The native game the results are compared with.
    scripts/setup.sh release
    tests/web/walkthroughs.sh build/release/app/ricochet build/web/app/ricochet_node.js
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
    node tests/web/browser_test.mjs
    ;;
esac
