#!/usr/bin/env bash
# Builds, then runs the benchmark program under Wine in a prefix of its own.
# An argument selects the benchmarks whose name contains it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# The whole run shares one display: the prefix's desktop process starts with
# the prefix and keeps the display it found, so windows need it from the start.
if [ -z "${QL_BENCH_IN_XVFB:-}" ]; then
  export QL_BENCH_IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
"$top/scripts/build.sh" >/dev/null
run_dir=$(mktemp -d /tmp/quenlow-bench.XXXXXX)
export WINEPREFIX="$run_dir/prefix" HOME="$run_dir/home" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME"
trap 'wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1; rm -rf "$run_dir"' EXIT
source "$top/scripts/wine-prefix.sh"
ql_make_prefix
cd "${QL_BUILD_ROOT:-$top/build}/i686/bench"
wine ql_bench.exe "$@" > "$run_dir/out.txt" 2>&1 || true
cat "$run_dir/out.txt"
