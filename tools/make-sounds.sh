#!/usr/bin/env bash
# Generates the program's sounds in resources/sounds/: the three chimes (bells
# synthesised with sox) and the voice clips of the spoken time (espeak-ng).
# Needs sox and espeak-ng (tools/install-deps.sh --test). Output is the same
# byte for byte on every run.
set -euo pipefail
cd "$(dirname "$0")/.."

# -R: no random dither, so the output is reproducible.
export SOX_OPTS=-R
RATE=22050
OUT=resources/sounds
VOICE=en-us
SPEED=150

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$OUT"

fmt=(-r "$RATE" -c 1 -b 16 -e signed-integer)

# One struck bell: sine partials (ratio to the strike tone, level, seconds of
# ring), each with a short attack and a logarithmic (exponential-like) decay.
#   bell OUT FREQ "ratio:level:ring ..."
bell() {
    local out=$1 freq=$2 partials=$3 p ratio level ring f n=0 inputs=()
    for p in $partials; do
        IFS=: read -r ratio level ring <<<"$p"
        f=$(awk -v a="$freq" -v b="$ratio" 'BEGIN { printf "%.3f", a * b }')
        sox -n "${fmt[@]}" "$work/partial$n.wav" synth "$ring" sine "$f" vol "$level" \
            fade q 0.004 "$ring" "$ring"
        sox "$work/partial$n.wav" "$work/partial${n}l.wav" fade l 0 "$ring" "$ring"
        inputs+=(-v 0.5 "$work/partial${n}l.wav")
        n=$((n + 1))
    done
    sox -m "${inputs[@]}" "${fmt[@]}" "$out"
}

# Places notes in time and mixes them: melody OUT "file@start ..." then
# normalises to -1 dBFS.
melody() {
    local out=$1 notes=$2 item file start n=0 inputs=()
    for item in $notes; do
        file=${item%@*}; start=${item#*@}
        sox "$file" "$work/placed$n.wav" pad "$start"
        inputs+=(-v 0.4 "$work/placed$n.wav")
        n=$((n + 1))
    done
    sox -m "${inputs[@]}" "${fmt[@]}" "$out" gain -n -1
}

# Note frequencies (equal temperament).
B3=246.942; E4=329.628; FS4=369.994; GS4=415.305; E3=164.814
C6=1046.502; E6=1318.510; G6=1567.982; C7=2093.005

# Church bell: hum, prime, minor third, fifth, nominal and upper partials.
church="0.5:0.30:3.2 1:0.45:2.6 1.2:0.25:2.0 1.5:0.15:1.6 2:0.30:1.4 2.5:0.08:0.9 3:0.06:0.7"
# Small tuned bell for the short chime: bright, quick to fade.
small="1:0.55:1.2 2.76:0.20:0.6 5.40:0.08:0.3"
# Clock rod gong: deep, inharmonic, long ring.
gong="1:0.55:3.5 2.02:0.25:2.4 2.92:0.15:1.6 4.16:0.08:1.0"

# Dinky chime: a quick rising triad and a final high note.
for n in C6 E6 G6 C7; do bell "$work/small_$n.wav" "${!n}" "$small"; done
melody "$OUT/chime.wav" "$work/small_C6.wav@0 $work/small_E6.wav@0.14 $work/small_G6.wav@0.28 $work/small_C7.wav@0.42"

# Westminster quarters, the four changes heard at the full hour.
for n in B3 E4 FS4 GS4; do bell "$work/church_$n.wav" "${!n}" "$church"; done
notes=""
t=0
for phrase in "E4 GS4 FS4 B3" "E4 FS4 GS4 E4" "GS4 E4 FS4 B3" "B3 FS4 GS4 E4"; do
    i=0
    for n in $phrase; do
        # The last note of a change is held twice as long.
        notes+="$work/church_$n.wav@$t "
        i=$((i + 1))
        if (( i == 4 )); then
            t=$(awk -v t="$t" 'BEGIN { printf "%.2f", t + 1.10 }')
        else
            t=$(awk -v t="$t" 'BEGIN { printf "%.2f", t + 0.55 }')
        fi
    done
done
melody "$work/westminster.wav" "$notes"
sox "$work/westminster.wav" "$OUT/chimes.wav" trim 0 "$(awk -v t="$t" 'BEGIN { print t + 1.5 }')" fade t 0 -0 0.8

# Grandfather clock: the first change on rod gongs, then the deep hour strike.
for n in B3 E4 FS4 GS4 E3; do bell "$work/gong_$n.wav" "${!n}" "$gong"; done
melody "$work/grandfather.wav" "$work/gong_GS4.wav@0 $work/gong_FS4.wav@0.6 $work/gong_E4.wav@1.2 $work/gong_B3.wav@1.8 $work/gong_E3.wav@3.2"
sox "$work/grandfather.wav" "$OUT/clockchm.wav" trim 0 6.2 fade t 0 -0 1.0

# Voice clips: spoken with one fixed voice, silence trimmed at both ends so the
# clips of a spoken time follow each other closely, then a short breath after.
say() {
    local out=$1 text=$2
    espeak-ng -v "$VOICE" -s "$SPEED" -w "$work/raw.wav" "$text"
    sox "$work/raw.wav" "${fmt[@]}" "$OUT/$out" \
        silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse pad 0 0.06 gain -n -2
}

words=(oh one two three four five six seven eight nine ten eleven twelve thirteen fourteen
       fifteen sixteen seventeen eighteen nineteen)
say theader.wav "The time is"
for i in "${!words[@]}"; do say "ta$i.wav" "${words[$i]}"; done
say ta20.wav "twenty"
say ta30.wav "thirty"
say ta40.wav "forty"
say ta50.wav "fifty"
say oclock.wav "o'clock"
say am.wav "A.M."
say pm.wav "P.M."
