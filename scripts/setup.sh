#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to cross-build and test the
# project, and fetches TinyXML's source. Safe to run again: every step checks
# first.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
deps="$top/.deps"
mkdir -p "$deps"

sudo_() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

packages=(g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine32 wine64 xvfb xauth
          librsvg2-bin imagemagick x11-apps googletest cmake zip dpkg-dev g++
          fonts-wqy-microhei)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

need_update=0
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  sudo_ dpkg --add-architecture i386
  need_update=1
fi

src_list=/etc/apt/sources.list.d/quenlow-deb-src.sources
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  signed=$(grep -m1 '^Signed-By:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | sed 's/^Signed-By: *//')
  {
    echo "Types: deb-src"
    echo "URIs: http://deb.debian.org/debian"
    echo "Suites: bookworm bookworm-updates"
    echo "Components: main"
    [ -n "$signed" ] && echo "Signed-By: $signed"
    echo
    echo "Types: deb-src"
    echo "URIs: http://deb.debian.org/debian-security"
    echo "Suites: bookworm-security"
    echo "Components: main"
    [ -n "$signed" ] && echo "Signed-By: $signed"
  } | sudo_ tee "$src_list" >/dev/null
  need_update=1
fi

if [ "${#missing[@]}" -gt 0 ] || [ "$need_update" -eq 1 ] || [ ! -f "$deps/tinyxml/tinyxml.cpp" ]; then
  sudo_ apt-get update -q
fi
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_ env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

# TinyXML 2.6.2 with Debian's patches applied, built later by our CMake.
if [ ! -f "$deps/tinyxml/tinyxml.cpp" ]; then
  rm -rf "$deps/tinyxml-src" && mkdir -p "$deps/tinyxml-src"
  (cd "$deps/tinyxml-src" && apt-get source -q tinyxml)
  srcdir=$(find "$deps/tinyxml-src" -maxdepth 1 -mindepth 1 -type d -name 'tinyxml-*' | head -n1)
  [ -f "$srcdir/tinyxml.cpp" ] || { echo "setup: tinyxml source not found" >&2; exit 1; }
  rm -rf "$deps/tinyxml" && mv "$srcdir" "$deps/tinyxml"
  rm -rf "$deps/tinyxml-src"
fi

[ -f /usr/src/googletest/CMakeLists.txt ] || { echo "setup: /usr/src/googletest missing" >&2; exit 1; }
echo "setup: ok"
