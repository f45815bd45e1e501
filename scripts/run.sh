#!/usr/bin/env bash
# Does all the set-up, builds both trees and stages the program into
# out/Quenlow.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
echo "run: the staged program is in ${QL_STAGE_DIR:-$top/out/Quenlow}"
