#!/usr/bin/env bash
# Kill trials: runs the real program headless on the wall clock (--real-time), kills it with
# SIGKILL at a random moment, again and again on one data folder, and reports how far the save
# files on disk trailed the game at each kill, whether any file was left unreadable, and the
# temporary files the kills left behind (the next start removes them).
#
# How far behind: the program appends a line per save to a trace (--save-trace: steady-clock time,
# file name, hash of the bytes). At a kill, a file is behind from the moment the game first saved
# something newer than what the disk holds; the lag is the time from then to the kill (0 when the
# disk holds the newest save).
#
#   scripts/kill_trials.sh [--trials N] [--program PATH] [--load] [--fast]
#
# --load runs a disk and processor load beside the game (synchronous writes and busy loops), as a
# phone busy with other apps would be. --fast plays as fast as the simulation goes instead of on
# the wall clock: the heaviest stream of saves the program can make.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

trials=200
program="$root/build/debug/app/corvath"
load=0
pace=--real-time
while [[ $# -gt 0 ]]; do
  case $1 in
    --trials) trials=$2; shift 2 ;;
    --program) program=$2; shift 2 ;;
    --load) load=1; shift ;;
    --fast) pace=; shift ;;
    *) echo "usage: $0 [--trials N] [--program PATH] [--load] [--fast]" >&2; exit 2 ;;
  esac
done
[[ -x $program ]] || { echo "kill_trials: no program at $program (build it, or pass --program)" >&2; exit 1; }

work=$(mktemp -d /tmp/corvath-kill-trials.XXXXXX)
loaders=()
cleanup() {
  for pid in "${loaders[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [[ $load == 1 ]]; then
  mkdir -p "$work/load"
  for i in 1 2; do
    (while :; do dd if=/dev/zero of="$work/load/$i" bs=64k count=256 oflag=dsync status=none; done) &
    loaders+=($!)
  done
  for ((i = 0; i < $(nproc); i++)); do
    (while :; do :; done) &
    loaders+=($!)
  done
fi

export CORVATH_ASSETS_DIR=${CORVATH_ASSETS_DIR:-$root/assets}
python3 - "$program" "$work" "$trials" $pace <<'PYTHON'
import os, random, signal, statistics, subprocess, sys, time

program, work, trials = sys.argv[1], sys.argv[2], int(sys.argv[3])
pace = sys.argv[4:]
data = os.path.join(work, "data")
os.makedirs(data, exist_ok=True)
SAVES = ("User.dat", "Params.dat")
BOUND = 0.25


def fnv1a(data):
    h = 14695981039346656037
    for byte in data:
        h = ((h ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h


def trace_of(path):
    entries = {name: [] for name in SAVES}
    if os.path.exists(path):
        for line in open(path):
            parts = line.split()
            if len(parts) == 3 and parts[1] in entries:
                entries[parts[1]].append((float(parts[0]), parts[2]))
    return entries


def lag_of(entries, disk_hash, killed_at):
    """Seconds the file on disk had been behind the game when it was killed."""
    saved = [(t, h) for t, h in entries if t <= killed_at]
    if not saved:
        return 0.0
    held = [i for i, (_, h) in enumerate(saved) if h == disk_hash]
    # The disk holds a save of this run: behind since the first different save after it. It holds
    # an older run's file: behind since this run's first save.
    start = held[-1] + 1 if held else 0
    for t, h in saved[start:]:
        if h != disk_hash:
            return killed_at - t
    return 0.0


lags, unreadable, debris, starts_with_debris = [], 0, 0, 0
rng = random.Random(20261224)
for trial in range(trials):
    trace = os.path.join(work, "trace-%d" % trial)
    errors = os.path.join(work, "err-%d" % trial)
    stale_before = [n for n in os.listdir(data) if n.endswith(".tmp")]
    with open(errors, "w") as err:
        child = subprocess.Popen([program, "--headless", *pace, "--data-dir", data, "--seconds", "100000",
                                  "--stages", "100000", "--save-trace", trace],
                                 stdout=subprocess.DEVNULL, stderr=err)
        time.sleep(rng.uniform(1.0, 8.0))
        killed_at = time.monotonic()
        child.send_signal(signal.SIGKILL)
        child.wait()
    if stale_before:
        starts_with_debris += 1
    log = open(errors).read()
    unreadable += log.count("cannot be read") + log.count("cannot open")
    entries = trace_of(trace)
    lag = 0.0
    for name in SAVES:
        path = os.path.join(data, name)
        disk = fnv1a(open(path, "rb").read()) if os.path.exists(path) else None
        lag = max(lag, lag_of(entries[name], disk, killed_at))
    lags.append(lag)
    debris += len([n for n in os.listdir(data) if n.endswith(".tmp")])
    if (trial + 1) % 20 == 0:
        print("  %d trials, worst lag so far %.1f ms" % (trial + 1, 1000 * max(lags)), flush=True)

# One more start: the temporary files of the last kill must be gone once it has begun.
subprocess.run([program, "--headless", "--data-dir", data, "--frames", "1"], stdout=subprocess.DEVNULL,
               stderr=subprocess.DEVNULL, check=False)
left = [n for n in os.listdir(data) if n.endswith(".tmp")]

ordered = sorted(lags)
def quantile(q):
    return ordered[min(len(ordered) - 1, int(q * len(ordered)))]
print("kill trials: %d, %s, kill moments 1-8 s after start" % (trials, "on the wall clock" if pace else "as fast as it goes"))
print("disk behind the game at the kill: median %.1f ms, 99th percentile %.1f ms, worst %.1f ms, mean %.1f ms"
      % (1000 * quantile(0.5), 1000 * quantile(0.99), 1000 * ordered[-1], 1000 * statistics.mean(lags)))
print("kills with the disk more than %.2f s behind: %d" % (BOUND, sum(1 for l in lags if l > BOUND)))
print("unreadable save files at a start: %d" % unreadable)
print("temporary files left by the kills: %d; left after the next start: %d" % (debris, len(left)))
sys.exit(1 if unreadable or left or ordered[-1] > BOUND else 0)
PYTHON
