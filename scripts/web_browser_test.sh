#!/usr/bin/env bash
# Builds the browser version, serves it on a free port of 127.0.0.1 and runs the page's tests in
# headless Chromium (scripts/web_browser_test.py). Needs chromium, chromium-driver and
# python3-selenium from Debian.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
page=$("$root/scripts/run.sh" --web --build-only)

port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$page" "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.1
done
# Debian's own python, which has the selenium package (another python may come first on the PATH).
/usr/bin/python3 "$root/scripts/web_browser_test.py" "http://127.0.0.1:$port/"
