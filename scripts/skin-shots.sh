#!/usr/bin/env bash
# Screenshots of the skin packages' windows, for a reviewer to look at the
# design: each scene below shows one window through SkinShot.exe under Wine
# in Xvfb and saves the display around it (import -window root) as
# out/skin-shots/<scene>.png. Builds first unless QL_SKIP_BUILD=1. Not run by
# ctest. Xvfb has no compositor: per-pixel alpha (soft shadows) is shown
# unblended, over the display's black.
#
# A window of a new skin is added as one more `shot` line at the end:
#   shot <name> <package folder> window '\File.xml' <element name>
#   shot <name> <package folder> msgbox <flag word> <text> [caption]
#   shot <name> <package folder> images '\File.png'...
#   shot <name> <package folder> appbox <page shown>
#   shot <name> <package folder> addapp | guide | urledit | droplist
#   shot <name> <package folder> liveinstall <title> <text>
#   shot <name> <package folder> import [unticked|done]
#   shot <name> <package folder> settings <tab data>
#   shot <name> <package folder> menu <menu name>
#   shot <name> <package folder> folder <items> [edit] [hint]
# (SkinShot's --name option opens a package under its own name.) A package
# folder given as an absolute path is a folder of XML files read from disk,
# such as the tests' package.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ "${QL_SKIP_BUILD:-0}" != 1 ]; then
  "$top/scripts/build.sh"
fi
if [ -z "${DISPLAY:-}" ]; then
  exec env QL_SKIP_BUILD=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

tool=${QL_BUILD_ROOT:-$top/build}/i686/tools/SkinShot.exe
skins=${QL_STAGE_DIR:-$top/out/Quenlow}/Skin
out=$top/out/skin-shots
[ -f "$tool" ] || { echo "skin-shots: $tool is not built" >&2; exit 1; }
mkdir -p "$out"

run_dir=$(mktemp -d /tmp/quenlow-shots.XXXXXX)
export WINEPREFIX="$run_dir/prefix"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  rm -rf "$run_dir"
}
trap cleanup EXIT
source "$top/scripts/wine-prefix.sh"
ql_make_prefix || { echo "skin-shots: could not create the Wine prefix" >&2; exit 1; }

failed=0
# shot <name> <package folder> <scene words...>
shot() {
  local name=$1 package=$2
  shift 2
  local ready="$run_dir/$name.ready" done="$run_dir/$name.done"
  rm -f "$ready" "$done"
  local path=$skins/$package
  [[ $package == /* ]] && path=$package
  wine "$tool" --package "$(winepath -w "$path")" \
    --ready "$(winepath -w "$ready")" --done "$(winepath -w "$done")" "$@" \
    > "$run_dir/$name.log" 2>&1 &
  local pid=$! waited=0
  while [ ! -s "$ready" ] && kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 300 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if [ -s "$ready" ]; then
    local x y w h
    read -r x y w h < <(tr -d '\r' < "$ready")
    # The window with a margin of 24 pixels, inside the screen.
    x=$((x > 24 ? x - 24 : 0)); y=$((y > 24 ? y - 24 : 0))
    import -window root "$run_dir/screen.png"
    convert "$run_dir/screen.png" -crop "$((w + 48))x$((h + 48))+$x+$y" +repage "$out/$name.png"
    echo "skin-shots: $out/$name.png"
  else
    echo "skin-shots: $name did not show its window:" >&2
    cat "$run_dir/$name.log" >&2
    failed=1
  fi
  touch "$done"
  wait "$pid" || true
}

# The taskbar button's strips (normal, hover, pressed) for each taskbar
# layout, its shadows and notification dot; then the panel.
shot button-strips ZQ_TaskBar --name TaskBarBtn images '\TaskBarBtn\TaskBarBtn_X.png' \
  '\TaskBarBtn\TaskBarBtn_Xsml.png' '\TaskBarBtn\TaskBarBtn_Y.png' \
  '\TaskBarBtn\TaskBarBtn_Ysml.png' '\TaskBarBtn\TaskBarBtnXp.png' \
  '\TaskBarBtn\TaskBarBtnShadow.png' '\TaskBarBtn\TaskBarBtnShadow_Xsml.png' \
  '\TaskBarBtn\TaskBarBtnShadow_Ysml.png' '\TaskBarBtn\TipsDot.png'
shot panel ZQ_DefaultSkin window '\MainWnd.xml' MainWnd

short="The program was added to your app box."
long="Quenlow could not start \"Photo Editor Pro\": its program file C:\\Program Files\\Photo Editor Pro\\PhotoEditor.exe is missing. The program may have been moved or uninstalled. Remove the item from the app box? Your other items and folders stay as they are."

shot msgbox-0-short ZQ_DefaultSkin msgbox 0 "$short" "Quenlow"
shot msgbox-0-long ZQ_DefaultSkin msgbox 0 "$long" "Quenlow"
shot msgbox-1-short ZQ_DefaultSkin msgbox 1 "$short" "Quenlow"
shot msgbox-1-long ZQ_DefaultSkin msgbox 1 "$long" "Remove item"
shot msgbox-4-short ZQ_DefaultSkin msgbox 4 "$short" "Quenlow"
shot msgbox-4-long ZQ_DefaultSkin msgbox 4 "$long" "Remove item"
shot msgbox-10-short ZQ_DefaultSkin msgbox 0x10 "$short" "Quenlow"
shot msgbox-10-long ZQ_DefaultSkin msgbox 0x10 "$long" "Quenlow"
# The app box with 20 tiles in edit mode, one loading and one a folder.
shot appbox-edit-page0 ZQ_DefaultSkin appbox 0
shot appbox-edit-page1 ZQ_DefaultSkin appbox 1
# The option menu and the settings window on each of its tabs.
shot option-menu ZQ_DefaultSkin menu XNBOption
shot settings-general ZQ_DefaultSkin settings 1
shot settings-hotkeys ZQ_DefaultSkin settings 2
shot settings-appbox ZQ_DefaultSkin settings 3
# The add-app window slid out beside the panel, the loading pop-up and the
# live-install dialog, which nothing in the program opens.
shot addapp ZQ_DefaultSkin addapp
shot loading ZQ_DefaultSkin window '\Loading\LoadingWnd.xml' LoadingWnd
shot liveinstall ZQ_DefaultSkin liveinstall "Installing Photo Editor" \
  "Photo Editor is being downloaded and set up. You can go on working meanwhile."
# Classes that no skin file of the program describes, from the tests'
# package (tests/panel/popups/fixtures, rendered by the build): the guide, the
# URL editor, a standard window and an open drop list.
testpkg=${QL_BUILD_ROOT:-$top/build}/i686/tests/panel/ZQ_PopupTest
shot guide "$testpkg" guide
shot urledit "$testpkg" urledit
shot standard-window "$testpkg" window '\StdWin\StandardWin.xml' StandardWin
shot droplist-open "$testpkg" droplist
# The app page's blank menu, and the import window over a dozen shortcuts:
# as it opens, with a tile unticked, and after the import.
shot blank-menu ZQ_DefaultSkin menu XNBBlankMenu
shot import-window ZQ_DefaultSkin import
shot import-unticked ZQ_DefaultSkin import unticked
shot import-done ZQ_DefaultSkin import done
# The folder window over the panel: four tiles; ten in edit mode with the
# scroll bar; four with the drag-out hint.
shot folder-4 ZQ_DefaultSkin folder 4
shot folder-10-edit ZQ_DefaultSkin folder 10 edit
shot folder-4-hint ZQ_DefaultSkin folder 4 hint

exit "$failed"
