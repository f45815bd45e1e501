#!/usr/bin/env bash
# Does all the set-up, builds both trees and runs every test under Wine in a
# virtual X display, with a Wine prefix of this run's own.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$top/scripts/ctest-in-wine.sh" "$@"
