#!/usr/bin/env bash
# Runs one Windows program under Wine in the test run's prefix. ctest calls
# this for every cross-built test executable.
if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-exec: WINEPREFIX is not set; run tests through scripts/test.sh" >&2
  exit 125
fi
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$@"
