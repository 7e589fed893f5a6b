#!/usr/bin/env bash
# Sets up, builds and runs every test: once with warnings as errors, once under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets (clang's libFuzzer) for a
# bounded time each. The benchmarks are built (not run) in the first.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" --tests

jobs=$(nproc)

configure() {
  local dir=$1; shift
  if [[ ! -f "$dir/build.ninja" ]]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCORVATH_WERROR=ON "$@" >/dev/null
  fi
}

configure "$root/build/debug" -DCMAKE_BUILD_TYPE=Debug -DCORVATH_BENCH=ON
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
