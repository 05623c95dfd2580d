#!/usr/bin/env bash
# Start-up time of kelvora against a minimal Qt program that shows an empty maximised main
# window. With KV_QUIT_AT_IDLE=1 each program ends by itself at its first idle moment after
# its first paint (for kelvora the paint of the new day KVT1), and reports when that moment
# came. The figure is the time from the launch to that moment; the whole run, up to the end
# of the process, is shown beside it.
#
#   bench/startup.sh [build folder] [starts]      (defaults: build/default, 21)
#
# Runs under one Xvfb server when Xvfb is installed, else (or with KV_BENCH_PLATFORM=offscreen)
# on the offscreen platform. Xvfb resets itself whenever its last client goes, so every start
# first waits for what is left of the reset the previous one caused (several milliseconds);
# KV_BENCH_NORESET=1 keeps one server state for all starts, as a desktop does.
# Prints the median of each program and their ratio (target: kelvora within 1.3 times). For
# comparison it also starts the minimal program with one line of text in its window: the
# empty window never loads a font. With KV_BENCH_USERFOOD=FILE it also starts kelvora in a
# folder holding FILE as its userfood.txt (such as kvtool import-sr writes), alternating with
# the others, and prints the ratio of the two starts of kelvora (target: within 1.1 times).
set -euo pipefail

build=${1:-build/default}
starts=${2:-21}
kelvora=$build/src/kelvora
baseline=$build/bench/startup_baseline
for program in "$kelvora" "$baseline"; do
  [ -x "$program" ] || { echo "startup.sh: $program is missing; build first" >&2; exit 1; }
done
kelvora=$(realpath "$kelvora")
baseline=$(realpath "$baseline")

source "$(dirname "$0")/program-home.sh"
mkdir -p "$home/foods"
userfood=${KV_BENCH_USERFOOD:-}
[ -z "$userfood" ] || cp "$userfood" "$home/foods/userfood.txt"

# One start: "<first paint> <whole run>" in microseconds. The first paint is what the program
# reports for its first idle moment after painting, counted from KV_LAUNCH_US; the whole run
# ends when the process has ended.
run_once() {
  local start end paint folder=${2:-$home/work}
  start=${EPOCHREALTIME/./}
  paint=$(cd "$folder" && KV_LAUNCH_US=$start "$1" 2>&1 >/dev/null | sed -n 's/^first-paint-us //p')
  end=${EPOCHREALTIME/./}
  echo "${paint:-0} $((end - start))"
}


# A first start of each, not counted: kelvora writes its desktop registration then, and
# both find their libraries in the page cache afterwards.
run_once "$kelvora" >/dev/null
run_once "$baseline" >/dev/null

k_paint=() k_run=() b_paint=() b_run=() t_paint=() t_run=() f_paint=() f_run=()
for ((i = 0; i < starts; i++)); do
  read -r p r < <(run_once "$kelvora"); k_paint+=("$p"); k_run+=("$r")
  if [ -n "$userfood" ]; then
    read -r p r < <(run_once "$kelvora" "$home/foods"); f_paint+=("$p"); f_run+=("$r")
  fi
  read -r p r < <(run_once "$baseline"); b_paint+=("$p"); b_run+=("$r")
  read -r p r < <(KV_BASELINE_TEXT=1 run_once "$baseline"); t_paint+=("$p"); t_run+=("$r")
done
kp=$(printf '%s\n' "${k_paint[@]}" | median)
kr=$(printf '%s\n' "${k_run[@]}" | median)
bp=$(printf '%s\n' "${b_paint[@]}" | median)
br=$(printf '%s\n' "${b_run[@]}" | median)
tp=$(printf '%s\n' "${t_paint[@]}" | median)
tr=$(printf '%s\n' "${t_run[@]}" | median)
echo "platform: $platform; $starts starts of each, alternating; medians"
printf '%-18s %-26s %s\n' "" "start to first paint" "whole run"
printf '%-18s %-26s %s\n' kelvora "$(ms "$kp")" "$(ms "$kr")"
printf '%-18s %-26s %s\n' startup_baseline "$(ms "$bp")" "$(ms "$br")"
printf '%-18s %-26s %s\n' "  with one text" "$(ms "$tp")" "$(ms "$tr")"
awk -v k="$kp" -v b="$bp" -v kr="$kr" -v br="$br" 'BEGIN {
  r = k / b
  printf "ratio to first paint %.2f (target at most 1.30: %s); whole run %.2f\n", r, (r <= 1.30 ? "met" : "NOT met"), kr / br
}'
awk -v k="$kp" -v t="$tp" 'BEGIN { printf "against the window with one text: %.2f\n", k / t }'
if [ -n "$userfood" ]; then
  fp=$(printf '%s\n' "${f_paint[@]}" | median)
  fr=$(printf '%s\n' "${f_run[@]}" | median)
  printf '%-18s %-26s %s\n' "kelvora, foods" "$(ms "$fp")" "$(ms "$fr")"
  awk -v f="$fp" -v k="$kp" -v n="$(wc -l < "$userfood")" 'BEGIN {
    r = f / k
    printf "with %d personal foods against none: %.2f (target at most 1.10: %s)\n", n, r, (r <= 1.10 ? "met" : "NOT met")
  }'
fi
