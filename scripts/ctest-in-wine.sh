#!/usr/bin/env bash
# Runs ctest for both build trees inside one fresh Wine prefix whose
# wineserver stays up for the whole run, then stops it and removes the
# prefix. Expects a display (scripts/test.sh starts Xvfb).
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build_root=${QL_BUILD_ROOT:-$top/build}
jobs=${QL_TEST_JOBS:-$(nproc)}

run_dir=$(mktemp -d /tmp/quenlow-test.XXXXXX)
export WINEPREFIX="$run_dir/prefix"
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
ql_make_prefix || { echo "test: could not create the Wine prefix" >&2; exit 1; }

status=0
for arch in i686 x86_64; do
  echo "=== tests: $arch ==="
  # A failed case runs once more: under heavy parallel load Wine now and then
  # crashes a test process while it exits, after its case has passed. A real
  # failure fails twice and is reported.
  ctest --test-dir "$build_root/$arch" -j "$jobs" --output-on-failure --repeat until-pass:2 "$@" || status=1
done
exit $status
