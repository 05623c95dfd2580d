#!/usr/bin/env bash
# What the translation catalogue costs at start-up: kelvora (to its first paint and the whole
# run, as startup.sh counts them) and kvtool (the whole process of `kvtool food 0`, which
# looks up no text, and of `kvtool --help`, which looks up its usage) in English and in
# German, started in turn so that the machine's load falls on all alike; medians.
#
#   bench/languages.sh [build folder] [starts] [other build folder...]
#                                  (defaults: build/default, 41 starts of kelvora, 10 times
#                                  as many of kvtool)
#
# Each other build folder is started in German too, beside the first: a build with another
# catalogue mechanism, say. kelvora runs under Xvfb (without its resets) when it is installed,
# else offscreen.
set -euo pipefail

build=${1:-build/default}
starts=${2:-41}
shift $(($# > 2 ? 2 : $#))
given=("$build" "$@")
build=$(realpath "$build")
others=()
for b in "$@"; do others+=("$(realpath "$b")"); done
for b in "$build" "${others[@]}"; do
  for program in "$b/src/kelvora" "$b/src/kvtool"; do
    [ -x "$program" ] || { echo "languages.sh: $program is missing; build first" >&2; exit 1; }
  done
done

export KV_BENCH_NORESET=1
source "$(dirname "$0")/program-home.sh"
unset LANGUAGE LC_ALL LC_MESSAGES

# One start of kelvora: "<first paint> <whole run>" in microseconds.
kelvora_once() {
  local start end paint
  start=${EPOCHREALTIME/./}
  paint=$(cd "$home/work" && env $2 KV_LAUNCH_US=$start "$1/src/kelvora" 2>&1 >/dev/null |
    sed -n 's/^first-paint-us //p')
  end=${EPOCHREALTIME/./}
  echo "${paint:-0} $((end - start))"
}
# One run of kvtool with arguments: its whole process in microseconds.
kvtool_once() {
  local start end tool=$1/src/kvtool language=$2
  shift 2
  start=${EPOCHREALTIME/./}
  (cd "$home/work" && env $language "$tool" "$@" >/dev/null 2>&1) || true
  end=${EPOCHREALTIME/./}
  echo $((end - start))
}

# The variants: the first build in English and in German, and with German's locale but
# English texts (LANGUAGE=en), which tells the catalogue's cost from that of the locale; the
# others in German.
names=("${given[0]}, English" "${given[0]}, German" "${given[0]}, German locale, English")
folders=("$build" "$build" "$build")
languages=(LANG=C.UTF-8 LANG=de_DE.UTF-8 "LANG=de_DE.UTF-8 LANGUAGE=en")
for ((o = 0; o < ${#others[@]}; o++)); do
  b=${others[o]}
  names+=("${given[o + 1]}, German")
  folders+=("$b")
  languages+=(LANG=de_DE.UTF-8)
done
count=${#names[@]}

# First starts, not counted: the libraries and catalogues come into the page cache.
for ((v = 0; v < count; v++)); do
  kelvora_once "${folders[v]}" "${languages[v]}" >/dev/null
  kvtool_once "${folders[v]}" "${languages[v]}" --help >/dev/null
done

declare -A paint run food help
for ((i = 0; i < starts; i++)); do
  for ((v = 0; v < count; v++)); do
    # The first start after another build's maps that build's libraries anew (some
    # milliseconds): not counted.
    kelvora_once "${folders[v]}" "${languages[v]}" >/dev/null
    kvtool_once "${folders[v]}" "${languages[v]}" food 0 >/dev/null
    read -r p r < <(kelvora_once "${folders[v]}" "${languages[v]}")
    paint[$v]+="$p "
    run[$v]+="$r "
    for ((k = 0; k < 10; k++)); do
      food[$v]+="$(kvtool_once "${folders[v]}" "${languages[v]}" food 0) "
      help[$v]+="$(kvtool_once "${folders[v]}" "${languages[v]}" --help) "
    done
  done
done

echo "platform: $platform; $starts starts of kelvora and $((10 * starts)) of each kvtool run per variant, in turn; medians"
printf '%-44s %-14s %-14s %-16s %s\n' "" "first paint" "whole run" "kvtool food 0" "kvtool --help"
for ((v = 0; v < count; v++)); do
  m() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | median; }
  printf '%-44s %-14s %-14s %-16s %s\n' "${names[v]}" "$(ms "$(m "${paint[$v]}")")" \
    "$(ms "$(m "${run[$v]}")")" "$(ms "$(m "${food[$v]}")")" "$(ms "$(m "${help[$v]}")")"
done
