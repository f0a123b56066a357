#!/usr/bin/env bash
# Installs what the browser build needs and builds its libraries for WebAssembly, then prints the folder they are
# installed in. Emscripten's own ports of SDL download their sources at build time, which a machine without access
# to their hosts cannot do, so SDL2, its ttf/image/mixer libraries, FreeType and SQLite are built from Debian's
# source packages instead, fetched through a deb-src twin of each of the machine's own apt sources.
# The builds are kept outside the clone, in one folder per set of versions ($VANTOR_WEB_CACHE, else
# ~/.cache/vantor-web), so that they are redone only when a version or this recipe changes.
set -euo pipefail
cd "$(dirname "$0")/.."
recipe_revision=1
jobs=2
cache="${VANTOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantor-web}"
mkdir -p "$cache"
log="$cache/last-build.log"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# The native dependencies bring the header-only libraries (JSON, GLM, fmt, spdlog, CLI11) and GoogleTest's sources,
# which the browser build compiles too.
bash scripts/install-deps.sh >&2
web_packages=(emscripten chromium tcl dpkg-dev xz-utils)
missing=()
for p in "${web_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q >&2
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
fi
# The browser test drives Chromium from node; npm comes with node from some sources, from Debian's npm otherwise.
if ! command -v npm >/dev/null; then
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends npm >&2
fi

# A private apt configuration that lists the sources of the machine's own entries: the same URIs, suites and
# components, of type deb-src. The system's apt setup is left as it is.
apt_dir="$cache/apt"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial"
: > "$apt_dir/sources.list"
rm -f "$apt_dir/parts/"*
if [ -f /etc/apt/sources.list ]; then
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list > "$apt_dir/sources.list"
fi
for f in /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" > "$apt_dir/parts/$(basename "$f")"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/parts/$(basename "$f")"
done
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
apt-get -q "${apt_options[@]}" update >&2

sources=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3)
# The version apt-get source would fetch: the one its .dsc file is named after.
source_version() {
  apt-get -q "${apt_options[@]}" source --print-uris "$1" 2>/dev/null |
    sed -n "s/^'[^']*' $1_\(.*\)\.dsc .*/\1/p" | head -n 1
}
key="recipe $recipe_revision; $(emcc --version | head -n 1)"
declare -A versions
for s in "${sources[@]}"; do
  versions[$s]=$(source_version "$s")
  [ -n "${versions[$s]}" ] || { echo "web-deps: no source package $s in the deb-src entries" >&2; exit 1; }
  key+="; $s ${versions[$s]}"
done
prefix="$cache/prefix-$(echo "$key" | sha1sum | cut -c1-12)"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

echo "web-deps: building the browser libraries into $prefix (log: $log)" >&2
rm -rf "$prefix"
work="$cache/work"
rm -rf "$work"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
export NODE_PATH=/usr/share/nodejs EM_CACHE="${EM_CACHE:-/usr/share/emscripten/cache}"
# One source package: fetched and unpacked (with Debian's patches) into a folder of its own; its tree is echoed.
fetch() {
  mkdir -p "$work/$1"
  (cd "$work/$1" && apt-get -q "${apt_options[@]}" source "$1=${versions[$1]}") >> "$log" 2>&1
  find "$work/$1" -mindepth 1 -maxdepth 1 -type d | head -n 1
}
cmake_build() {
  local dir=$1
  shift
  emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >> "$log" 2>&1
  cmake --build "$dir/build-web" -j "$jobs" >> "$log" 2>&1
  cmake --install "$dir/build-web" >> "$log" 2>&1
}
build() {
  local name=$1
  shift
  echo "web-deps: $name ${versions[$name]}" >&2
  local dir
  dir=$(fetch "$name")
  [ -n "$dir" ] || { echo "web-deps: apt-get source $name failed; see $log" >&2; exit 1; }
  cmake_build "$dir" "$@"
}
: > "$log"
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# SVG art is read by nanosvg and PNG by stb, both inside SDL_image; no other format is needed.
build libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# Sounds are synthesized WAV clips; Ogg files, should the data bring some, are read by stb_vorbis.
build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF
# SQLite's single-file amalgamation is generated from its sources by a host build (needs tclsh), then compiled.
echo "web-deps: sqlite3 ${versions[sqlite3]}" >&2
sqlite_dir=$(fetch sqlite3)
(cd "$sqlite_dir" && ./configure >> "$log" 2>&1 && make -j "$jobs" sqlite3.c >> "$log" 2>&1)
emcc -O2 -c "$sqlite_dir/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
  >> "$log" 2>&1
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sqlite_dir/sqlite3.h" "$prefix/include/"

# The header-only libraries, as Debian installs them.
for headers in nlohmann glm fmt spdlog CLI; do cp -r "/usr/include/$headers" "$prefix/include/"; done

# GoogleTest, for the suite under node, from the sources Debian's libgtest-dev installs.
echo "web-deps: googletest" >&2
cp -r /usr/src/googletest "$work/googletest"
cmake_build "$work/googletest" -DCMAKE_CXX_FLAGS=-fexceptions
echo "$key" > "$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
