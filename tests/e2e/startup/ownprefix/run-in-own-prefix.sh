#!/usr/bin/env bash
# Runs one test program in a fresh Wine prefix of its own and removes the
# prefix afterwards. Arguments: the prefix's WINEARCH (win32 or win64), the
# test program, then its arguments. Output goes through files: a persistent
# wineserver keeps inherited pipes open.
set -uo pipefail
top=$(cd "$(dirname "$0")/../../../.." && pwd)
arch=$1
shift
run_dir=$(mktemp -d /tmp/quenlow-ownprefix.XXXXXX)
export WINEARCH="$arch" WINEPREFIX="$run_dir/prefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  rm -rf "$run_dir"
}
trap cleanup EXIT

source "$top/scripts/wine-prefix.sh"
if ! ql_make_prefix >"$run_dir/prefix.log" 2>&1 </dev/null; then
  echo "own prefix: could not create a $arch prefix" >&2
  cat "$run_dir/prefix.log" >&2
  exit 1
fi
wine "$@" >"$run_dir/out.txt" 2>&1 </dev/null
status=$?
cat "$run_dir/out.txt"
exit $status
