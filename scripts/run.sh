#!/usr/bin/env bash
# Does all the set-up, builds and stages the program, then runs it under Wine
# beside the stand-in taskbar. Without a display it runs inside Xvfb for
# QL_RUN_SECONDS (default 15) and saves screenshots into out/screenshots/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$top/scripts/run-in-wine.sh" --headless
fi
exec "$top/scripts/run-in-wine.sh"
