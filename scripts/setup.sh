#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and only those that are missing,
# so that later runs skip apt entirely.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang
  # The folder-rule checker.
  python3
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libfmt-dev libcli11-dev
  # 2-D physics.
  libbox2d-dev
  # The desktop window: SDL2 with OpenGL through libepoxy; text from a TrueType font.
  libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core
  # Image decoding (PNG and JPEG) through libraries hardened against hostile files.
  libpng-dev libjpeg-dev
  # Desktop notifications for the local reminders, found through pkg-config.
  pkg-config libnotify-dev
  # Web requests (the image download cache) on libcurl, with the certificates https checks against.
  libcurl4-openssl-dev ca-certificates
)
# --tests and --web add what the tests and the web build need, --report what draws the balance
# report's pictures; any of them may be given.
tests=0 web=0 report=0
for arg in "$@"; do
  case $arg in
    --tests) tests=1 ;;
    --web) web=1 ;;
    --report) report=1 ;;
    *) echo "setup: unknown option $arg (expected --tests, --web or --report)" >&2; exit 2 ;;
  esac
done
if ((tests)); then
  # The save-file tests check our records against the format's reference reader.
  packages+=(mono-mcs mono-runtime)
  # The desktop picture test and benchmark draw with Mesa's software renderer on a virtual display.
  packages+=(xvfb xauth libgl1-mesa-dri)
  # libFuzzer for the fuzz targets: clang only recommends its runtime libraries, and recommends
  # are not installed here.
  packages+=(libclang-rt-14-dev)
fi

if ((web)); then
  # The WebAssembly build: Debian's Emscripten (it brings node and acorn), dpkg-source to unpack
  # the libraries scripts/web_deps.sh builds from Debian's sources, and a headless browser with its
  # WebDriver for the page's tests.
  packages+=(emscripten node-acorn dpkg-dev chromium chromium-driver python3-selenium)
fi

if ((report)); then
  # The balance report's pictures (scripts/balance_plots.py).
  packages+=(python3-matplotlib)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
