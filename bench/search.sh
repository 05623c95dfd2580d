#!/usr/bin/env bash
# kvtool search beside grep -i over the same personal food file, in pairs: each pair runs one
# and then the other, so that both meet the same load of the machine. Both write to a file (GNU
# grep stops at its first match when its output is /dev/null).
#
#   bench/search.sh [build folder] [pairs] [text...]   (defaults: build/default, 301, and
#                                                        "zzzz" "raw" "artichokes, (globe")
#
# The foods are $KV_BENCH_USERFOOD, else the 7,612 foods `kvtool import-sr` makes of USDA SR26
# ($KV_SR26_DIR, else ../shared/data/usda-sr26). Prints the medians of both, the median of the
# ratios of the pairs and their quartiles (target: at most 1.2).
set -euo pipefail

build=${1:-build/default}
pairs=${2:-301}
shift $(($# > 2 ? 2 : $#))
texts=("$@")
[ ${#texts[@]} -gt 0 ] || texts=("zzzz" "raw" "artichokes, (globe")
kvtool=$(realpath "$build/src/kvtool")

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
if [ -n "${KV_BENCH_USERFOOD:-}" ]; then
  cp "$KV_BENCH_USERFOOD" "$folder/userfood.txt"
else
  sr=${KV_SR26_DIR:-$(dirname "$0")/../../shared/data/usda-sr26}
  "$kvtool" import-sr "$sr" -o "$folder/userfood.txt" >/dev/null
fi
cd "$folder"
echo "$(wc -l < userfood.txt) foods; $pairs pairs per text; medians, quartiles in parentheses"

for text in "${texts[@]}"; do
  "$kvtool" search "$text" >/dev/null 2>&1 || true  # both find the file in the page cache
  times=()
  for ((i = 0; i < pairs; i++)); do
    start=${EPOCHREALTIME/./}
    "$kvtool" search "$text" >kvtool.out 2>/dev/null || true
    middle=${EPOCHREALTIME/./}
    grep -i -- "$text" userfood.txt >grep.out || true
    end=${EPOCHREALTIME/./}
    times+=("$((middle - start)) $((end - middle))")
  done
  printf '%s\n' "${times[@]}" | python3 -c '
import statistics, sys
text, lines = sys.argv[1], sys.argv[2]
pairs = [tuple(map(int, line.split())) for line in sys.stdin]
def quartiles(values):
    q = statistics.quantiles(values, n=4)
    return f"{q[0]:.2f} to {q[2]:.2f}" if isinstance(values[0], float) else f"{q[0]:.0f} to {q[2]:.0f}"
kv = [k for k, _ in pairs]
grep = [g for _, g in pairs]
ratios = [k / g for k, g in pairs]
r = statistics.median(ratios)
verdict = "met" if r <= 1.2 else "NOT met"
print(f"{text!r} ({lines} lines): kvtool {statistics.median(kv):.0f} us ({quartiles(kv)}), "
      f"grep -i {statistics.median(grep):.0f} us ({quartiles(grep)}); ratio {r:.2f} "
      f"({quartiles(ratios)}; target at most 1.2: {verdict})")
' "$text" "$(wc -l < kvtool.out)"
done
