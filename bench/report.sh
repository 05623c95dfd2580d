#!/usr/bin/env bash
# kvtool report of a day of 1,000 entries against a minimal cairo program that draws the same
# lines (bench/report_baseline): whole processes, started in pairs, one after the other, with
# the order of each pair alternating. The day is the one bench_report lays out (built-in foods
# spread over the six meals, long names and fatty foods among them); the yardstick draws the
# lines report_lines writes from kvtool's own layout of it.
#
#   bench/report.sh [build folder] [pairs]      (defaults: build/default, 101)
#
# Prints the median and the quartiles of each, the ratio of the medians (target: kvtool within
# 1.3 times) and the median and quartiles of the pairs' own ratios. With KV_BENCH_KEEP=FOLDER
# the day, the lines and both PDF files are left in FOLDER; with KV_BASELINE_PER_LINE=1 the
# yardstick draws each text with a call of its own, as the plainest cairo program would.
set -euo pipefail

build=${1:-build/default}
pairs=${2:-101}
kvtool=$build/src/kvtool
baseline=$build/bench/report_baseline
lines_tool=$build/bench/report_lines
for program in "$kvtool" "$baseline" "$lines_tool"; do
  [ -x "$program" ] || { echo "report.sh: $program is missing; build first" >&2; exit 1; }
done
kvtool=$(realpath "$kvtool")
baseline=$(realpath "$baseline")
lines_tool=$(realpath "$lines_tool")

work=${KV_BENCH_KEEP:-}
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/config"
cd "$work"
# No settings of the user's: the threshold is the default one.
export XDG_CONFIG_HOME=$work/config

# Entry i: meal i mod 6, food (37 i) mod 908, 1 + (i mod 4) / 2 portions.
rm -f day.kv2
amounts=(1 1.5 2 2.5)
for ((i = 0; i < 1000; i++)); do
  "$kvtool" add day.kv2 $((i % 6)) $(((i * 37) % 908)) "${amounts[i % 4]}" >/dev/null
done
"$lines_tool" day.kv2 day.lines

# One run: its time in microseconds, from before the start to after the end of the process.
run_once() {
  local start end
  start=${EPOCHREALTIME/./}
  "$@" >/dev/null
  end=${EPOCHREALTIME/./}
  echo $((end - start))
}
run_kvtool() { run_once "$kvtool" report day.kv2 -o kvtool.pdf; }
run_baseline() { run_once "$baseline" day.lines baseline.pdf; }

# A first run of each, not counted: both find their libraries and fonts in the page cache then.
run_kvtool >/dev/null
run_baseline >/dev/null

k=() b=() ratios=()
for ((i = 0; i < pairs; i++)); do
  if ((i % 2 == 0)); then
    tk=$(run_kvtool); tb=$(run_baseline)
  else
    tb=$(run_baseline); tk=$(run_kvtool)
  fi
  k+=("$tk"); b+=("$tb")
  ratios+=("$(awk -v k="$tk" -v b="$tb" 'BEGIN { printf "%.4f", k / b }')")
done

# The median and the first and third quartiles of numbers, one a line.
quartiles() {
  sort -g | awk '{ a[NR] = $1 }
    function at(p,  i, f) { i = 1 + (NR - 1) * p; f = int(i); return a[f] + (i - f) * (a[f + 1] - a[f]) }
    END { printf "%s %s %s\n", at(0.5), at(0.25), at(0.75) }'
}
ms() { awk -v us="$1" 'BEGIN { printf "%.2f ms", us / 1000 }'; }

read -r km kq1 kq3 < <(printf '%s\n' "${k[@]}" | quartiles)
read -r bm bq1 bq3 < <(printf '%s\n' "${b[@]}" | quartiles)
read -r rm rq1 rq3 < <(printf '%s\n' "${ratios[@]}" | quartiles)
pages=$(pdfinfo kvtool.pdf 2>/dev/null | awk '/^Pages:/ { print $2 }' || true)
echo "$pairs pairs, alternating; whole processes; ${pages:-?} pages; median (quartiles)"
printf '%-17s %s (%s .. %s)\n' "kvtool report" "$(ms "$km")" "$(ms "$kq1")" "$(ms "$kq3")"
printf '%-17s %s (%s .. %s)\n' "report_baseline" "$(ms "$bm")" "$(ms "$bq1")" "$(ms "$bq3")"
awk -v k="$km" -v b="$bm" -v r="$rm" -v q1="$rq1" -v q3="$rq3" 'BEGIN {
  x = k / b
  printf "ratio of the medians %.2f (target at most 1.30: %s); of the pairs %.2f (%.2f .. %.2f)\n", x, (x <= 1.30 ? "met" : "NOT met"), r, q1, q3
}'
