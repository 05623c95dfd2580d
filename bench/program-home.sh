# Sourced by the start-up scripts: a private home with its XDG folders for the program's
# starts (removed at exit), a display for them, and the figures' helpers.
#
# Sets home (with work/ and run/ inside) and platform; starts one Xvfb server when Xvfb is
# installed (else, or with KV_BENCH_PLATFORM=offscreen, the offscreen platform), without its
# resets between clients when KV_BENCH_NORESET=1.
home=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
mkdir -p "$home/run" "$home/work"
chmod 700 "$home/run"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run
export KV_QUIT_AT_IDLE=1

if [ "${KV_BENCH_PLATFORM:-}" != offscreen ] && command -v Xvfb >/dev/null; then
  reset_option=()
  [ "${KV_BENCH_NORESET:-}" = 1 ] && reset_option=(-noreset)
  exec 3< <(Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp "${reset_option[@]}" 2>/dev/null & echo "pid $!")
  read -r _ xvfb_pid <&3
  read -r display <&3
  export DISPLAY=:$display
  unset QT_QPA_PLATFORM
  platform="Xvfb $DISPLAY${reset_option:+ (no reset)}"
else
  export QT_QPA_PLATFORM=offscreen
  platform="offscreen"
fi

median() { sort -n | awk '{a[NR]=$1} END {m=int((NR+1)/2); if (NR%2) print a[m]; else print int((a[m]+a[m+1])/2)}'; }
ms() { printf '%d.%03d ms' $(($1 / 1000)) $(($1 % 1000)); }
