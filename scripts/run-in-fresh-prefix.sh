#!/usr/bin/env bash
# Runs one Windows program in a fresh Wine prefix of the given architecture
# (win32 or win64), then stops the prefix's wineserver and removes it. For
# tests that must see a 32-bit or a 64-bit Windows rather than the test
# run's own prefix. Usage: run-in-fresh-prefix.sh win32|win64 program [args...]
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:?architecture}
shift
program=$(realpath "${1:?program}")
shift

run_dir=$(mktemp -d /tmp/quenlow-prefix.XXXXXX)
export WINEPREFIX="$run_dir/prefix"
export WINEARCH="$arch"
export HOME="$run_dir/home"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME"
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  rm -rf "$run_dir"
}
trap cleanup EXIT

source "$top/scripts/wine-prefix.sh"
ql_make_prefix || { echo "run-in-fresh-prefix: could not create the $arch prefix" >&2; exit 1; }

# Output goes through a file: the prefix's service processes would keep a
# pipe open.
cd "$(dirname "$program")"
wine "$program" "$@" > "$run_dir/output.txt" 2>&1
status=$?
cat "$run_dir/output.txt"
exit $status
