#!/usr/bin/env bash
# Set-up, then configure and build both trees (i686 and x86_64) and stage the
# program into out/Quenlow. Extra arguments go to cmake --build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"

build_root=${QL_BUILD_ROOT:-$top/build}
jobs=${QL_JOBS:-$(nproc)}
for arch in i686 x86_64; do
  dir="$build_root/$arch"
  # Configured every time: new source folders are picked up by globbing.
  cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-$arch.cmake" \
    ${QL_STAGE_DIR:+-DQL_STAGE_DIR="$QL_STAGE_DIR"} >/dev/null
  cmake --build "$dir" -j "$jobs" "$@"
  cmake --build "$dir" --target stage >/dev/null
done
echo "build: staged into ${QL_STAGE_DIR:-$top/out/Quenlow}"
