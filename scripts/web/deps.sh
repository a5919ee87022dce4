#!/usr/bin/env bash
# Builds Bullet, SDL2 and SDL2_mixer for WebAssembly from Debian's source
# packages and installs them, with links to the header-only glm,
# nlohmann-json and stb, into one prefix. The prefix is cached outside the
# repository, keyed on the source versions, the compiler and this recipe, so
# it is built once per machine (SDL2's configure alone takes minutes) and
# shared by every clone.
#   scripts/web/deps.sh LINK     makes LINK point at the prefix
# The system's apt set-up is left alone: the sources are fetched through a
# private apt folder that lists only bookworm's deb-src archive.
set -euo pipefail

link="$1"
recipe="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
jobs="${RICOCHET_JOBS:-$(nproc)}"

source_version() {  # the version of the source package behind a binary package
  apt-cache show --no-all-versions "$1" | sed -n 's/^Version: //p' | head -n1
}
bullet_version="$(source_version libbullet-dev)"
sdl_version="$(source_version libsdl2-dev)"
mixer_version="$(source_version libsdl2-mixer-dev)"

key="$( { echo "bullet=$bullet_version sdl2=$sdl_version mixer=$mixer_version"
          emcc --version | sed -n 1p
          cat "$recipe"; } | sha256sum | cut -c1-16)"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/ricochet-rescue/web-deps"
prefix="$cache_root/$key"

point_link() {
  mkdir -p "$(dirname "$link")"
  ln -sfn "$prefix" "$link"
}

if [ -e "$prefix/.complete" ]; then
  point_link
  exit 0
fi

echo "Building the web dependencies into $prefix (once per machine)"
mkdir -p "$cache_root"
work="$(mktemp -d "$cache_root/build.XXXXXX")"
trap 'rm -rf "$work"' EXIT
staging="$work/prefix"

# A private apt folder: one deb-src list with the system's mirror and key.
apt_dir="$work/apt"
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
system_sources=/etc/apt/sources.list.d/debian.sources
uris="$(sed -n 's/^URIs: *//p' "$system_sources" | head -n1)"
signed_by="$(sed -n 's/^Signed-By: *//p' "$system_sources" | head -n1)"
cat > "$apt_dir/sources/debian-src.sources" <<EOF
Types: deb-src
URIs: ${uris:-http://deb.debian.org/debian}
Suites: bookworm
Components: main
Signed-By: ${signed_by:-/usr/share/keyrings/debian-archive-keyring.gpg}
EOF
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -qq)
# Downloads go into this folder, which apt's unprivileged user may not reach.
if [ "$(id -u)" -eq 0 ]; then apt_options+=(-o APT::Sandbox::User=root); fi
apt-get "${apt_options[@]}" update
mkdir -p "$work/src"
(cd "$work/src" && apt-get "${apt_options[@]}" source \
  "bullet=$bullet_version" "libsdl2=$sdl_version" "libsdl2-mixer=$mixer_version" > /dev/null)

source_dir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n1; }

build() {  # build NAME SOURCE_DIR CMAKE_ARGS...
  local name="$1" dir="$2"
  shift 2
  echo "  $name"
  emcmake cmake -G Ninja -S "$dir" -B "$work/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$staging" -DCMAKE_PREFIX_PATH="$staging" -DCMAKE_FIND_ROOT_PATH="$staging" \
    "$@" > "$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log"; exit 1; }
  cmake --build "$work/build/$name" -j "$jobs" >> "$work/$name.log" 2>&1 || { tail -n 40 "$work/$name.log"; exit 1; }
  cmake --install "$work/build/$name" >> "$work/$name.log" 2>&1
}

build bullet "$(source_dir bullet)" -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF -DBUILD_EXTRAS=OFF \
  -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_EGL=OFF
build sdl2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
build sdl2_mixer "$(source_dir libsdl2-mixer)" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

# The header-only libraries, one link each: never /usr/include itself, whose
# C library headers would hide emscripten's.
for header in glm nlohmann stb; do ln -sfn "/usr/include/$header" "$staging/include/$header"; done

touch "$staging/.complete"
# Another run may have finished first; its prefix is as good as this one.
mv -T "$staging" "$prefix" 2>/dev/null || [ -e "$prefix/.complete" ]
point_link
