#!/usr/bin/env bash
# Builds the C and C++ libraries the web build links and Emscripten does not ship (without its
# ports, which download at build time): zlib, libpng, libjpeg, Box2D and GoogleTest, from Debian's
# own sources, plus the header-only libraries copied from Debian's packages. Everything lands in
# build/web-deps (or $1) and is built once: a library whose stamp names the current flags is skipped.
#
# The sources come through a private apt state folder with deb-src entries for this machine's own
# archive, so the system's apt configuration is never touched.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
deps=${1:-$root/build/web-deps}
prefix=$deps/prefix
jobs=${CORVATH_JOBS:-6}
# As the game is compiled (cmake/CorvathWeb.cmake): wasm exceptions, and setjmp on the same
# mechanism, since the image decoders' error jumps cross from these libraries into the game's code.
flag_words=(-fwasm-exceptions -sSUPPORT_LONGJMP=wasm)
flags="${flag_words[*]}"
# Emscripten's JavaScript optimiser needs acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
mkdir -p "$deps/src" "$prefix/include" "$prefix/lib"

toolchain=$(dpkg -L emscripten | grep '/Platform/Emscripten.cmake$' | head -n1)
[[ -n "$toolchain" ]] || { echo "web_deps: Emscripten's CMake toolchain file not found (apt-get install emscripten)" >&2; exit 1; }
echo "$toolchain" >"$deps/toolchain.txt"

apt_dir=$deps/apt
apt_options=(-o "Dir::State=$apt_dir/state" -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
             -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
             -o "Dir::State::status=/var/lib/dpkg/status" -o "APT::Sandbox::User=root")

# deb-src twins of the enabled entries of the system's Debian archive. The security archive is left
# out: its mirror here serves no sources, and the release's own sources build the same libraries.
prepare_apt() {
  [[ -f "$apt_dir/updated" ]] && return
  mkdir -p "$apt_dir/state" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
  : >"$apt_dir/sources.list"
  local found=0
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$file" ]] || continue
    grep -q 'debian.org' "$file" || continue
    # One stanza per blank-line-separated block; the security archive's blocks are dropped.
    awk -v RS= -v ORS='\n\n' '!/debian-security/' "$file" | sed 's/^Types:.*/Types: deb-src/' \
      >"$apt_dir/sources.list.d/$(basename "$file")"
    found=1
  done
  if [[ -f /etc/apt/sources.list ]]; then
    grep -E '^deb[[:space:]]' /etc/apt/sources.list | grep 'debian.org' | grep -v debian-security | sed 's/^deb /deb-src /' >>"$apt_dir/sources.list" || true
    [[ -s "$apt_dir/sources.list" ]] && found=1
  fi
  ((found)) || { echo "web_deps: no Debian archive found in /etc/apt to take sources from" >&2; exit 1; }
  apt-get "${apt_options[@]}" update -qq
  touch "$apt_dir/updated"
}

# Unpacks Debian's source package $1 under src/ and prints the folder.
fetch_source() {
  local package=$1
  local dir
  dir=$(find "$deps/src/$package" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n1 || true)
  if [[ -z "$dir" ]]; then
    prepare_apt
    mkdir -p "$deps/src/$package"
    (cd "$deps/src/$package" && apt-get "${apt_options[@]}" source -qq "$package" >&2) ||
      { rm -rf "${deps:?}/src/$package"; echo "web_deps: could not fetch the source of $package" >&2; exit 1; }
    dir=$(find "$deps/src/$package" -mindepth 1 -maxdepth 1 -type d | head -n1)
  fi
  echo "$dir"
}

# Whether $1 was built with the current flags.
built() { [[ -f "$deps/$1.stamp" && "$(cat "$deps/$1.stamp")" == "$flags" ]]; }

# Configures, builds and installs the CMake project in $2 into the prefix; $1 names its stamp.
cmake_build() {
  local name=$1 source=$2
  shift 2
  built "$name" && return
  echo "web_deps: building $name" >&2
  rm -rf "$deps/build-$name"
  cmake -S "$source" -B "$deps/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_CXX_FLAGS="$flags" "$@" >"$deps/build-$name.log" 2>&1 ||
    { tail -n 30 "$deps/build-$name.log" >&2; exit 1; }
  if ! cmake --build "$deps/build-$name" -j"$jobs" >>"$deps/build-$name.log" 2>&1 ||
     ! cmake --install "$deps/build-$name" >>"$deps/build-$name.log" 2>&1; then
    tail -n 30 "$deps/build-$name.log" >&2
    exit 1
  fi
  echo "$flags" >"$deps/$name.stamp"
}

zlib_source=$(fetch_source zlib)
png_source=$(fetch_source libpng1.6)
jpeg_source=$(fetch_source libjpeg-turbo)
box2d_source=$(fetch_source box2d)

# zlib's CMake project needs the Windows files Debian's source leaves out: its few C files are
# compiled directly.
if ! built zlib; then
  echo "web_deps: building zlib" >&2
  rm -rf "$deps/build-zlib" && mkdir -p "$deps/build-zlib"
  objects=()
  for name in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
      uncompr zutil; do
    emcc -O2 "${flag_words[@]}" -DHAVE_UNISTD_H -c "$zlib_source/$name.c" -o "$deps/build-zlib/$name.o"
    objects+=("$deps/build-zlib/$name.o")
  done
  rm -f "$prefix/lib/libz.a"
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  cp "$zlib_source/zlib.h" "$zlib_source/zconf.h" "$prefix/include/"
  echo "$flags" >"$deps/zlib.stamp"
fi
# Only the static libraries the game links: no tools, tests or shared libraries.
cmake_build libpng "$png_source" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DSKIP_INSTALL_PROGRAMS=ON
# Emscripten's type-size check answers wrongly here, so the sizes of wasm32 are given.
cmake_build libjpeg "$jpeg_source" -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 \
  -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
  -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_INSTALL_INCLUDEDIR="$prefix/include"
cmake_build box2d "$box2d_source" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
  -DBOX2D_BUILD_DOCS=OFF -DCMAKE_INSTALL_LIBDIR=lib
# The test framework's source ships with Debian's libgtest-dev.
cmake_build googletest /usr/src/googletest -Dgtest_disable_pthreads=ON -DCMAKE_INSTALL_LIBDIR=lib

# Header-only libraries: copied, so the web build never sees the host's /usr/include.
if [[ ! -f "$deps/headers.stamp" ]]; then
  for dir in nlohmann CLI fmt stb; do
    [[ -d /usr/include/$dir ]] || { echo "web_deps: /usr/include/$dir missing (scripts/setup.sh installs it)" >&2; exit 1; }
    rm -rf "${prefix:?}/include/$dir"
    cp -r "/usr/include/$dir" "$prefix/include/$dir"
  done
  touch "$deps/headers.stamp"
fi
echo "web_deps: ready in $deps" >&2
