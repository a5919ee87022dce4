#!/usr/bin/env bash
# Installs the Debian packages the game needs, where missing, then
# configures and builds one preset (default: release).
#   scripts/setup.sh [release|debug|asan]
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-release}"
packages=(
  build-essential cmake ninja-build pkg-config
  libbullet-dev libsdl2-dev libsdl2-mixer-dev libgl-dev libopengl-dev libglm-dev
  nlohmann-json3-dev libstb-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth python3
)
# The sanitizer build is clang's, for its libFuzzer harnesses; libFuzzer's
# runtime is only a recommended package of clang.
if [ "$preset" = asan ]; then packages+=(clang libclang-rt-14-dev); fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs="$(nproc)"
cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset" -j "$jobs"
