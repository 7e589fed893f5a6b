#!/usr/bin/env bash
# Sets up, builds and starts the game: scripts/run.sh [corvath flags], e.g. --headless --stages 10.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"

build="$root/build/release"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVATH_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target corvath >/dev/null
exec "$build/app/corvath" "$@"
