#!/usr/bin/env bash
# kvtool days over ten years of days (3,650 day files) against cat of the same files.
#
#   bench/days.sh [build folder] [pairs]      (defaults: build/default, 41)
#
# Makes a week of realistic days with kvtool add (10 to 22 entries each, in every meal),
# copies them to 3,650 files named by date, 2017-01-01 to 2026-12-29, one a day, in a folder
# of its own, and logs a weight every third day. Then runs pairs of
#   kvtool days FOLDER             (the folder listed by kvtool itself)
#   kvtool days FILE...            (the files given, as cat is given them)
#   cat FILE... > /dev/null
# in turn, the order changing from pair to pair, each after one run to warm the cache, and
# prints the median time of each and the medians of the ratios within the pairs (target:
# kvtool within 1.5 times cat). The names are expanded once, before any run is timed.
set -euo pipefail

build=${1:-build/default}
pairs=${2:-41}
kvtool=$build/src/kvtool
[ -x "$kvtool" ] || { echo "days.sh: $kvtool is missing; build first" >&2; exit 1; }
kvtool=$(realpath "$kvtool")

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
week=$home/week
days=$home/days
mkdir -p "$week" "$days"
cd "$week"

# A week of menus: meal, code, amount.
menus=(
  "0 17 1|0 104 1|0 161 2|1 34 1|2 645 1|2 436 1|3 231 1|4 170 1|4 300 2|4 410 1|5 120 1"
  "0 18 2|0 105 1|1 200 1|2 646 1|2 437 1|2 500 1|3 232 1|4 171 1|4 301 1|4 411 1|4 60 2|5 121 1"
  "0 19 1|0 106 1|0 162 1|1 35 2|2 647 1|2 438 1|2 501 1|3 233 1|4 172 1|4 302 1|4 412 1|4 61 1|5 122 1|5 80 1"
  "0 20 1|1 201 1|2 648 1|2 439 1|3 234 1|4 173 1|4 303 1|4 413 1|5 123 1|5 81 1"
  "0 21 1|0 107 1|0 163 1|0 90 1|1 36 1|1 202 1|2 649 1|2 440 1|2 502 1|2 503 1|3 235 1|4 174 1|4 304 1|4 414 1|4 62 1|5 124 1"
  "0 22 1|0 108 2|0 164 1|1 37 1|2 650 1|2 441 1|2 504 1|3 236 1|3 237 1|4 175 1|4 305 1|4 415 1|4 63 1|4 64 1|5 125 1|5 82 1|5 83 1|5 84 1"
  "0 23 1|0 109 1|0 165 1|0 91 1|1 38 1|1 203 1|2 651 1|2 442 1|2 505 1|2 506 1|3 238 1|3 239 1|4 176 1|4 306 1|4 416 1|4 65 1|4 66 1|5 126 1|5 85 1|5 86 1|5 87 1|5 88 1"
)
for d in "${!menus[@]}"; do
  IFS='|' read -ra entries <<< "${menus[$d]}"
  for entry in "${entries[@]}"; do
    read -r meal code amount <<< "$entry"
    "$kvtool" add "day$d.kv2" "$meal" "$code" "$amount"
  done
done

start=$(date -d 2017-01-01 +%s)
log=()
for ((i = 0; i < 3650; i++)); do
  date=$(date -u -d "@$((start + i * 86400 + 43200))" +%F)
  cp "$week/day$((i % 7)).kv2" "$days/$date.kv2"
  tenths=$((1900 - i / 20))
  ((i % 3 == 0)) && log+=("$date $((tenths / 10)).$((tenths % 10))")
done
mkdir -p "$XDG_DATA_HOME/kelvora"
printf '%s\n' "${log[@]}" > "$XDG_DATA_HOME/kelvora/weights.txt"
cd "$days"
files=(*.kv2)
bytes=$(cat "${files[@]}" | wc -c)
echo "days.sh: ${#files[@]} day files, $bytes bytes, ${#log[@]} weights; $pairs pairs of runs"

# The time of one run in microseconds.
run_us() {
  local t0 t1
  t0=$EPOCHREALTIME
  "$@" > /dev/null
  t1=$EPOCHREALTIME
  echo $(((${t1/./} - ${t0/./})))
}

folder=() given=() catted=()
"$kvtool" days . > /dev/null
cat "${files[@]}" > /dev/null
for ((p = 0; p < pairs; p++)); do
  if ((p % 2 == 0)); then
    c=$(run_us cat "${files[@]}"); f=$(run_us "$kvtool" days .); g=$(run_us "$kvtool" days "${files[@]}")
  else
    g=$(run_us "$kvtool" days "${files[@]}"); f=$(run_us "$kvtool" days .); c=$(run_us cat "${files[@]}")
  fi
  catted+=("$c") folder+=("$f") given+=("$g")
done

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratios() {
  local -n a=$1 b=$2
  for ((i = 0; i < ${#a[@]}; i++)); do awk -v x="${a[i]}" -v y="${b[i]}" 'BEGIN {printf "%.4f\n", x / y}'; done
}
mapfile -t folderRatio < <(ratios folder catted)
mapfile -t givenRatio < <(ratios given catted)
printf 'cat FILE...            median %6d us\n' "$(median "${catted[@]}")"
printf 'kvtool days FOLDER     median %6d us   ratio to cat: median %.2f\n' \
  "$(median "${folder[@]}")" "$(median "${folderRatio[@]}")"
printf 'kvtool days FILE...    median %6d us   ratio to cat: median %.2f\n' \
  "$(median "${given[@]}")" "$(median "${givenRatio[@]}")"
