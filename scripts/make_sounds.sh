#!/usr/bin/env bash
# Synthesises the game's sounds into assets/sounds/ with sox: mono Ogg Vorbis at 22 kHz and modest
# quality, so the files stay small. Repeatable: -R fixes sox's random numbers (noise, stream ids).
# The .ogg files are committed; run this only to change them.
set -euo pipefail

if ! command -v sox >/dev/null || ! sox -h | grep -q 'vorbis'; then
  apt-get install -y --no-install-recommends sox libsox-fmt-base
fi

out="$(cd "$(dirname "$0")/.." && pwd)/assets/sounds"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

rate=22050
# make NAME EFFECTS...: a mono working file synthesised from nothing.
make() { sox -R -n -r "$rate" -c 1 -b 16 "$work/$1.wav" "${@:2}"; }
# encode OUTPUT QUALITY INPUT... -- EFFECTS...: joins the inputs, then applies the effects.
encode() {
  local output=$1 quality=$2 inputs=()
  shift 2
  while [[ $# -gt 0 && "$1" != "--" ]]; do inputs+=("$1"); shift; done
  shift || true
  sox -R "${inputs[@]}" -C "$quality" "$out/$output.ogg" "$@"
}

# Shots: a noise crack over a falling thump, each variant a little different in length and tone.
shot() {
  local name=$1 length=$2 tail=$3 cutoff=$4 low=$5
  make "$name-crack" synth "$length" whitenoise lowpass "$cutoff" fade q 0.001 "$length" "$tail" gain -4
  make "$name-thump" synth "$length" sine "$low-35" fade q 0.002 "$length" "$tail" gain -3
  sox -R -m "$work/$name-crack.wav" "$work/$name-thump.wav" "$work/$name.wav"
  encode "$name" 2 "$work/$name.wav" -- norm -3
}
shot shot_1 0.22 0.21 4200 110
shot shot_2 0.26 0.25 3200 90
shot shot_3 0.18 0.17 5200 130

# A short click for buttons.
make click synth 0.035 sine 1900 fade q 0.001 0.035 0.03
encode click 2 "$work/click.wav" -- norm -6

# A coin tick: two bright partials, quickly gone.
sox -R -n -r "$rate" -c 2 "$work/coin2.wav" synth 0.09 sine 1760 sine 2637
sox -R "$work/coin2.wav" -c 1 "$work/coin.wav" remix - fade q 0.001 0.09 0.08
encode coin 2 "$work/coin.wav" -- norm -6

# A firework burst: a pop, then crackling noise dying away.
make burst-pop synth 0.15 brownnoise fade q 0.001 0.15 0.14
make burst-crackle synth 1.3 whitenoise gain -8 tremolo 23 90 highpass 1500 fade q 0.05 1.3 1.2
encode firework 2 "$work/burst-pop.wav" "$work/burst-crackle.wav" -- reverb 40 norm -3

# A level-up jingle: a rising major arpeggio, plucked, with the last note held.
notes=()
for note in C5 E5 G5; do
  make "jingle-$note" synth 0.12 pluck "$note" fade q 0.002 0.12 0.03
  notes+=("$work/jingle-$note.wav")
done
make jingle-C6 synth 0.6 pluck C6 fade q 0.002 0.6 0.4
encode level_up 2 "${notes[@]}" "$work/jingle-C6.wav" -- reverb 30 norm -3

# A calm music loop of 32 s: four soft chords of 8 s, each fading in and out so the loop's seam
# is as gentle as the changes between chords.
chord() {
  local name=$1
  shift
  sox -R -n -r "$rate" -c 3 "$work/$name-3.wav" synth 8 sine "$1" sine "$2" sine "$3"
  sox -R "$work/$name-3.wav" -c 1 "$work/$name.wav" remix - tremolo 0.25 30 fade q 1.5 8 1.5 gain -6
}
chord music-1 C3 E3 G3
chord music-2 A2 C3 E3
chord music-3 F2 A2 C3
chord music-4 G2 B2 D3
encode music_loop 0 "$work"/music-{1,2,3,4}.wav -- norm -4

du -ch "$out"/*.ogg | tail -n 1
