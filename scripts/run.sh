#!/usr/bin/env bash
# Sets up, builds and starts the game: scripts/run.sh [corvath flags], e.g. --headless --stages 10.
#
# scripts/run.sh --web [--port N] [--lan] builds the browser version (WebAssembly, WebGL2) and
# serves its page on http://127.0.0.1:N/ (8080 by default) until stopped; with --lan on every
# interface instead, for a phone on the same network. With --build-only it prints the page's
# folder instead of serving it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Builds the page into build/web-release (or $CORVATH_WEB_BUILD); prints the folder holding index.html.
build_web() {
  command -v em++ >/dev/null || { echo "run: the web build needs Emscripten (apt-get install emscripten)" >&2; exit 1; }
  # Emscripten's JavaScript tools need acorn from Debian's node modules.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  "$root/scripts/web_deps.sh" >&2
  local build="${CORVATH_WEB_BUILD:-$root/build/web-release}"
  if [[ ! -f "$build/build.ninja" ]]; then
    local toolchain
    toolchain=$(dpkg -L emscripten | grep '/Platform/Emscripten.cmake$' | head -n1)
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DCORVATH_TESTS=OFF >&2
  fi
  cmake --build "$build" --target corvath_web_page -j "${CORVATH_JOBS:-6}" >&2
  echo "$build/app/web"
}

if [[ "${1:-}" == "--web" ]]; then
  shift
  port=8080 build_only=0 lan=0
  while (($#)); do
    case $1 in
      --port) port=$2; shift 2 ;;
      --lan) lan=1; shift ;;
      --build-only) build_only=1; shift ;;
      *) echo "run: unknown option for --web: $1" >&2; exit 2 ;;
    esac
  done
  "$root/scripts/setup.sh" --web >&2
  page=$(build_web)
  if ((build_only)); then
    echo "$page"
    exit 0
  fi
  if ((lan)); then
    # Every IPv4 address but loopback's; the first is usually the one the phone can reach.
    read -ra addresses <<<"$(hostname -I 2>/dev/null | tr ' ' '\n' | grep -E '^[0-9.]+$' | grep -v '^127\.' | tr '\n' ' ')"
    ((${#addresses[@]})) || addresses=("<this machine's address>")
    echo "run: the game is at http://${addresses[0]}:$port/ on this network (Ctrl-C stops the server)"
    for other in "${addresses[@]:1}"; do echo "run:   or at http://$other:$port/"; done
    echo "run: this is plain HTTP, open to anyone on the network: saves work (IndexedDB), but the browser"
    echo "run: does not promise to keep them (navigator.storage.persist needs HTTPS or this machine)"
    exec python3 -m http.server --bind 0.0.0.0 --directory "$page" "$port"
  fi
  echo "run: the game is at http://127.0.0.1:$port/ (Ctrl-C stops the server)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port"
fi

"$root/scripts/setup.sh"
build="$root/build/release"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVATH_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target corvath >/dev/null
exec "$build/app/corvath" "$@"
