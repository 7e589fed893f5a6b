#!/usr/bin/env bash
# Sets up, checks which folder uses which, builds and runs every test: once with warnings as errors,
# once under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets (clang's
# libFuzzer) for a bounded time each, and last the browser version under node and in headless
# Chromium. The benchmarks are built (not run) in the first, and so is every header on its own.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" --tests

echo "== checking folder rules"
python3 "$root/scripts/check_layers.py"

jobs=$(nproc)

# Configures a new build folder, and an old one again only when its cache lacks a wanted option.
configure() {
  local dir=$1; shift
  local option stale=0
  [[ -f "$dir/build.ninja" ]] || stale=1
  for option in "$@"; do
    option=${option#-D}
    grep -qx "${option%%=*}:[A-Z]*=${option#*=}" "$dir/CMakeCache.txt" 2>/dev/null || stale=1
  done
  if ((stale)); then
    cmake -S "$root" -B "$dir" -G Ninja -DCORVATH_WERROR=ON "$@" >/dev/null
  fi
}

configure "$root/build/debug" -DCMAKE_BUILD_TYPE=Debug -DCORVATH_BENCH=ON -DCORVATH_HEADER_CHECK=ON
configure "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DCORVATH_SANITIZE=ON
if [[ ! -f "$root/build/fuzz/build.ninja" ]]; then
  CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCORVATH_WERROR=ON -DCORVATH_TESTS=OFF -DCORVATH_FUZZ=ON >/dev/null
fi

for dir in "$root/build/debug" "$root/build/asan" "$root/build/fuzz"; do
  echo "== building $(basename "$dir")"
  cmake --build "$dir" -j "$jobs"
done

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== fuzzing"
ctest --test-dir "$root/build/fuzz" --output-on-failure -j "$jobs" -L fuzz --no-tests=ignore
for dir in "$root/build/debug" "$root/build/asan"; do
  echo "== testing $(basename "$dir")"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done

# The browser version: every test of the web build under node (the ten-hour soak runs natively
# above; under node it alone would take minutes), then the page in headless Chromium, served from
# the same build.
echo "== web"
CORVATH_JOBS=$jobs CORVATH_CTEST_ARGS="-E Soak" "$root/scripts/web_test.sh" "$root/build/web"
echo "== browser"
CORVATH_WEB_BUILD="$root/build/web" CORVATH_JOBS=$jobs "$root/scripts/web_browser_test.sh"
