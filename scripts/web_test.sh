#!/usr/bin/env bash
# Builds the game for WebAssembly (Debian's Emscripten, the libraries from scripts/web_deps.sh)
# and runs every test of the web build under node.
#   scripts/web_test.sh [build folder]      default build/web
# CORVATH_JOBS sets the parallel jobs (default 6); extra ctest arguments go in CORVATH_CTEST_ARGS
# (for instance "-E Soak" to leave out the ten-hour run while iterating).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${1:-$root/build/web}
jobs=${CORVATH_JOBS:-6}

"$root/scripts/setup.sh" --web
"$root/scripts/web_deps.sh"

# Emscripten's JavaScript optimiser needs acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if [[ ! -f "$dir/build.ninja" ]]; then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$(cat "$root/build/web-deps/toolchain.txt")" \
    -DCMAKE_BUILD_TYPE=Release -DCORVATH_WERROR=ON >/dev/null
fi
echo "== building $(basename "$dir")"
cmake --build "$dir" -j "$jobs"
echo "== testing $(basename "$dir") under node"
# shellcheck disable=SC2086  # the extra arguments are words on purpose
ctest --test-dir "$dir" --output-on-failure -j "$jobs" ${CORVATH_CTEST_ARGS:-}
