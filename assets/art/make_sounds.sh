#!/usr/bin/env bash
# Makes every sound of sounds.tsv into OUT_DIR as MP3, several at once:
#   make_sounds.sh sounds.tsv OUT_DIR
set -euo pipefail
TABLE=$1
OUT=$2
mkdir -p "$OUT"
export OUT
RATE=44100

# Plays notes NAME:BEATS at a tempo into a WAV: plucked strings, rests as silence.
notes() {
  local bpm=$1 out=$2
  shift 2
  local beat pieces=() note name beats seconds
  beat=$(awk -v b="$bpm" 'BEGIN { printf "%.6f", 60 / b }')
  for note in "$@"; do
    name=${note%%:*}
    beats=${note##*:}
    seconds=$(awk -v b="$beat" -v n="$beats" 'BEGIN { printf "%.6f", b * n }')
    [ ${#pieces[@]} -gt 0 ] && pieces+=(:)
    if [ "$name" = R ]; then
      pieces+=(synth "$seconds" sine 1 vol 0)
    else
      pieces+=(synth "$seconds" pluck "$name" fade 0 "$seconds" "$(awk -v s="$seconds" 'BEGIN { printf "%.6f", s * 0.9 }')")
    fi
  done
  sox -q -n -r "$RATE" -c 1 "$out" "${pieces[@]}"
}
export -f notes
export RATE

make_one() {
  local name=$1 kind=$2 a=$3 b=${4:-} c=${5:-}
  local work
  work=$(mktemp -d)
  case $kind in
    sox)
      # shellcheck disable=SC2086 # the row is a list of sox arguments
      sox -q -n -r "$RATE" -c 1 "$work/raw.wav" $a
      ;;
    say)
      espeak-ng -v "$a" -p "$b" -s 150 -w "$work/voice.wav" "$c"
      # A little brighter and rounder than the bare voice, trimmed of its silences.
      sox -q "$work/voice.wav" -r "$RATE" -c 1 "$work/raw.wav" \
        vol 0.3 silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse pitch 200 reverb 20 pad 0 0.05
      ;;
    tune)
      # shellcheck disable=SC2086 # melody and bass are lists of notes
      notes "$a" "$work/melody.wav" $b
      # shellcheck disable=SC2086
      notes "$a" "$work/bass.wav" $c
      sox -q -m -v 0.8 "$work/melody.wav" -v 0.6 "$work/bass.wav" "$work/raw.wav"
      ;;
    *)
      echo "$name: unknown kind $kind" >&2
      rm -rf "$work"
      return 1
      ;;
  esac
  sox -q "$work/raw.wav" "$work/loud.wav" gain -n -3
  sox -q "$work/loud.wav" -C 160 "$OUT/$name.part.mp3"
  mv "$OUT/$name.part.mp3" "$OUT/$name"
  rm -rf "$work"
}
export -f make_one

grep -v '^#' "$TABLE" | grep -v '^$' | tr '\t' '\037' |
  xargs -d '\n' -P "$(nproc 2>/dev/null || echo 2)" -I{} bash -c \
    'set -euo pipefail; IFS=$'"'"'\037'"'"' read -r -a f <<<"$1"; make_one "${f[@]}"' _ {}
