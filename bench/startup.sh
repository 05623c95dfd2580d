#!/usr/bin/env bash
# Start-up time of kelvora against two Qt programs of bench/startup_baseline: a minimal one
# that shows an empty maximised main window (startup_baseline), and kelvora's first screen as
# a plain Qt program builds it, with standard widgets and no tuning (startup_plain). With
# KV_QUIT_AT_IDLE=1 each program ends by itself at its first idle moment after its first
# paint (for kelvora the paint of the new day KVT1), and reports when that moment came. The figure is the time from the launch to that moment; the whole run, up to the end
# of the process, is shown beside it.
#
#   bench/startup.sh [build folder] [starts]      (defaults: build/default, 21)
#
# Runs under one Xvfb server when Xvfb is installed, else (or with KV_BENCH_PLATFORM=offscreen)
# on the offscreen platform. Xvfb resets itself whenever its last client goes, so every start
# first waits for what is left of the reset the previous one caused (several milliseconds);
# KV_BENCH_NORESET=1 keeps one server state for all starts, as a desktop does.
# Prints the median of each program, the ratios of the medians and the median of the ratios
# of the starts made one after the other (with their quartiles): kelvora within 1.05 times the
# plain program, and the same for the processor time both take up to their first paint (less
# moved by a busy machine than the time). For comparison it also starts the minimal program
# with one line of text in its window: the empty window never loads a font. With
# KV_BENCH_USERFOOD=FILE it also starts kelvora in a folder holding FILE as its userfood.txt
# (such as kvtool import-sr writes), alternating with the others, and prints the ratio of the
# two starts of kelvora (target: within 1.1 times).
set -euo pipefail

build=${1:-build/default}
starts=${2:-21}
kelvora=$build/src/kelvora
baseline=$build/bench/startup_baseline
plain=$build/bench/startup_plain
for program in "$kelvora" "$baseline" "$plain"; do
  [ -x "$program" ] || { echo "startup.sh: $program is missing; build first" >&2; exit 1; }
done
kelvora=$(realpath "$kelvora")
baseline=$(realpath "$baseline")
plain=$(realpath "$plain")

source "$(dirname "$0")/program-home.sh"
mkdir -p "$home/foods"
userfood=${KV_BENCH_USERFOOD:-}
[ -z "$userfood" ] || cp "$userfood" "$home/foods/userfood.txt"

# One start: "<first paint> <whole run> <processor time>" in microseconds. The first paint is
# what the program reports for its first idle moment after painting, counted from KV_LAUNCH_US;
# the whole run ends when the process has ended; the processor time is that of all the
# program's threads up to the first paint, which a busy machine moves much less than the others.
run_once() {
  local start end report folder=${2:-$home/work}
  start=${EPOCHREALTIME/./}
  report=$(cd "$folder" && KV_LAUNCH_US=$start "$1" 2>&1 >/dev/null |
    awk '/^first-paint-us /{p=$2} /^first-paint-cpu-us /{c=$2} END{print (p ? p : 0), (c ? c : 0)}')
  end=${EPOCHREALTIME/./}
  read -r paint cpu <<<"$report"
  echo "$paint $((end - start)) $cpu"
}


# A first start of each, not counted: kelvora writes its desktop registration then, and
# both find their libraries in the page cache afterwards.
run_once "$kelvora" >/dev/null
run_once "$baseline" >/dev/null
run_once "$plain" >/dev/null

k_paint=() k_run=() b_paint=() b_run=() t_paint=() t_run=() f_paint=() f_run=() p_paint=()
p_run=() pair_ratio=() k_cpu=() p_cpu=() cpu_ratio=()
for ((i = 0; i < starts; i++)); do
  # kelvora and the plain program one right after the other: a pair sees the same machine.
  read -r p r c < <(run_once "$kelvora"); k_paint+=("$p"); k_run+=("$r"); k_cpu+=("$c")
  read -r p r c < <(run_once "$plain"); p_paint+=("$p"); p_run+=("$r"); p_cpu+=("$c")
  pair_ratio+=("$(awk -v k="${k_paint[-1]}" -v p="$p" 'BEGIN { printf "%.4f", (p > 0 ? k / p : 0) }')")
  cpu_ratio+=("$(awk -v k="${k_cpu[-1]}" -v p="$c" 'BEGIN { printf "%.4f", (p > 0 ? k / p : 0) }')")
  if [ -n "$userfood" ]; then
    read -r p r _ < <(run_once "$kelvora" "$home/foods"); f_paint+=("$p"); f_run+=("$r")
  fi
  read -r p r _ < <(run_once "$baseline"); b_paint+=("$p"); b_run+=("$r")
  read -r p r _ < <(KV_BASELINE_TEXT=1 run_once "$baseline"); t_paint+=("$p"); t_run+=("$r")
done
kp=$(printf '%s\n' "${k_paint[@]}" | median)
kr=$(printf '%s\n' "${k_run[@]}" | median)
bp=$(printf '%s\n' "${b_paint[@]}" | median)
br=$(printf '%s\n' "${b_run[@]}" | median)
tp=$(printf '%s\n' "${t_paint[@]}" | median)
tr=$(printf '%s\n' "${t_run[@]}" | median)
pp=$(printf '%s\n' "${p_paint[@]}" | median)
pr=$(printf '%s\n' "${p_run[@]}" | median)
echo "platform: $platform; $starts starts of each, alternating; medians"
printf '%-18s %-26s %s\n' "" "start to first paint" "whole run"
printf '%-18s %-26s %s\n' kelvora "$(ms "$kp")" "$(ms "$kr")"
printf '%-18s %-26s %s\n' startup_baseline "$(ms "$bp")" "$(ms "$br")"
printf '%-18s %-26s %s\n' "  with one text" "$(ms "$tp")" "$(ms "$tr")"
printf '%-18s %-26s %s\n' startup_plain "$(ms "$pp")" "$(ms "$pr")"
awk -v k="$kp" -v b="$bp" -v kr="$kr" -v pr="$pr" -v t="$tp" -v p="$pp" 'BEGIN {
  printf "to first paint, kelvora against the empty window %.2f, ", k / b
  printf "the window with one text %.2f;\n", k / t
  printf "the plain program against the window with one text %.2f\n", p / t
  printf "kelvora against the plain program: medians %.3f; whole run %.3f\n", k / p, kr / pr
}'
printf '%s\n' "${pair_ratio[@]}" | sort -n | awk '{a[NR]=$1} END {
  m = (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2
  q1 = a[int((NR+3)/4)]; q3 = a[int((3*NR+1)/4)]
  printf "kelvora against the plain program, start by start: median %.3f ", m
  printf "(quartiles %.3f to %.3f; target at most 1.05: %s)\n", q1, q3, (m <= 1.05 ? "met" : "NOT met")
}'
kc=$(printf '%s\n' "${k_cpu[@]}" | median)
pc=$(printf '%s\n' "${p_cpu[@]}" | median)
printf 'processor time to first paint: kelvora %s, startup_plain %s; ' "$(ms "$kc")" "$(ms "$pc")"
printf '%s\n' "${cpu_ratio[@]}" | sort -n | awk '{a[NR]=$1} END {
  m = (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2
  printf "start by start: median %.3f (quartiles %.3f to %.3f)\n", m, a[int((NR+3)/4)], a[int((3*NR+1)/4)]
}'
uptime | sed 's/.*load average/load average/'
if [ -n "$userfood" ]; then
  fp=$(printf '%s\n' "${f_paint[@]}" | median)
  fr=$(printf '%s\n' "${f_run[@]}" | median)
  printf '%-18s %-26s %s\n' "kelvora, foods" "$(ms "$fp")" "$(ms "$fr")"
  awk -v f="$fp" -v k="$kp" -v n="$(wc -l < "$userfood")" 'BEGIN {
    r = f / k
    printf "with %d personal foods against none: %.2f (target at most 1.10: %s)\n", n, r, (r <= 1.10 ? "met" : "NOT met")
  }'
fi
