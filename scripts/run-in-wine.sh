#!/usr/bin/env bash
# Starts the staged program beside the stand-in taskbar in a Wine prefix of
# its own (QL_WINEPREFIX keeps one between runs; default: a fresh one that is
# removed afterwards). --headless: run for QL_RUN_SECONDS, take screenshots
# of the display, click the taskbar button, take one of the panel it opened,
# of the acceleration list, the option menu and the settings window's pages,
# then stop everything.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
stage=${QL_STAGE_DIR:-$top/out/Quenlow}
headless=0
[ "${1:-}" = "--headless" ] && headless=1

run_dir=$(mktemp -d /tmp/quenlow-run.XXXXXX)
if [ -n "${QL_WINEPREFIX:-}" ]; then
  export WINEPREFIX="$QL_WINEPREFIX"
else
  export WINEPREFIX="$run_dir/prefix"
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  rm -rf "$run_dir"
}
trap cleanup EXIT

source "$top/scripts/wine-prefix.sh"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  ql_make_prefix || { echo "run: could not create the Wine prefix" >&2; exit 1; }
else
  wineserver -p
fi

# The security product's stand-ins are found through its App Paths entry.
tolvane=$(winepath -w "$stage/Tolvane" 2>/dev/null)
apppaths='HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\Tolvane.exe'
wine reg add "$apppaths" /ve /d "$tolvane\Tolvane.exe" /f >/dev/null 2>&1
wine reg add "$apppaths" /v Path /d "$tolvane" /f >/dev/null 2>&1

shots="$top/out/screenshots"
mkdir -p "$shots"
shot() { [ "$headless" -eq 1 ] && import -window root "$shots/$1.png" && echo "run: screenshot $shots/$1.png"; }

# A user's app list to show on the panel's first tab: a few of Wine's own
# programs and a folder, seeded through the component stand-in's exports
# when the prefix's user has no list yet (a kept prefix keeps its own).
seed="$stage/standins/DUZavuSeed.exe"
if [ -f "$seed" ]; then
  wine "$seed" print > "$run_dir/list.txt" 2>&1
  if [ ! -s "$run_dir/list.txt" ]; then
    if wine "$seed" 'program=C:\windows\notepad.exe' 'program=C:\windows\regedit.exe' \
        'program=C:\windows\system32\winecfg.exe' 'program=C:\windows\system32\taskmgr.exe' \
        'program=C:\windows\system32\winemine.exe' 'program=C:\windows\system32\write.exe' \
        'folder=Tools|C:\windows\system32\cmd.exe|C:\windows\system32\control.exe' \
        > "$run_dir/seed.log" 2>&1; then
      echo "run: seeded the app list with Wine's programs"
    else
      echo "run: the app list could not be seeded:"; cat "$run_dir/seed.log"
    fi
  fi
fi

wine "$stage/standins/ZQFakeTaskbar.exe" > "$run_dir/taskbar.log" 2>&1 &
sleep 2
shot taskbar

if [ -f "$stage/Quenlow.exe" ]; then
  wine "$stage/Quenlow.exe" > "$run_dir/quenlow.log" 2>&1 &
  program=$!
else
  echo "run: $stage/Quenlow.exe is not built yet; only the stand-in taskbar runs"
  program=""
fi

# Says whether the program still runs or how it ended.
report_program() {
  [ -n "$program" ] || return 0
  if kill -0 "$program" 2>/dev/null; then
    echo "run: Quenlow.exe is running"
  else
    wait "$program"
    echo "run: Quenlow.exe ended with exit code $?"
  fi
}

# Clicks the taskbar button as a user would and shows what opened.
clicker="${QL_BUILD_ROOT:-$top/build}/i686/tools/ql_clickwindow.exe"
click_button() {
  if [ ! -f "$clicker" ]; then
    echo "run: $clicker is not built; the button is not clicked"
    return 1
  fi
  if wine "$clicker" ZQTaskBarBtn 20000 > "$run_dir/click.log" 2>&1; then
    echo "run: clicked the taskbar button"
  else
    echo "run: no taskbar button window to click"
    return 1
  fi
}

if [ "$headless" -eq 1 ]; then
  sleep "${QL_RUN_SECONDS:-15}"
  shot program
  if [ -n "$program" ] && kill -0 "$program" 2>/dev/null && click_button; then
    sleep 2
    shot panel
    # The pointer on the acceleration pop-up's usage bar unfolds its list.
    if wine "$clicker" ZQOneKeyAcceWnd 5000 54,18 move > "$run_dir/hover.log" 2>&1; then
      sleep 2
      shot acce
      # Back onto the panel, so the list folds before the next click.
      wine "$clicker" ZQOrvaneWnd 5000 280,250 move > "$run_dir/unhover.log" 2>&1
      sleep 1
    else
      echo "run: no acceleration pop-up beside the panel"
    fi
    # The option button's menu, its Settings row and the settings window on
    # each tab, at the places of the default skin (the menu opens 45 pixels
    # left of the button, below it; its rows are 28 pixels high, Settings the
    # third after adding a program and the import).
    if wine "$clicker" ZQOrvaneWnd 5000 646,17 > "$run_dir/option.log" 2>&1; then
      sleep 1
      shot option-menu
      wine "$clicker" ZQOrvaneWnd 5000 627,105 > "$run_dir/settings.log" 2>&1
      if wine "$clicker" ZQSettingWnd 5000 71,60 > "$run_dir/tab1.log" 2>&1; then
        sleep 1
        shot settings-general
        wine "$clicker" ZQSettingWnd 5000 185,60 > "$run_dir/tab2.log" 2>&1 && sleep 1 && shot settings-hotkeys
        wine "$clicker" ZQSettingWnd 5000 299,60 > "$run_dir/tab3.log" 2>&1 && sleep 1 && shot settings-appbox
        wine "$clicker" ZQSettingWnd 5000 424,354 > "$run_dir/cancel.log" 2>&1
      else
        echo "run: the option menu's Settings row opened no settings window"
      fi
    else
      echo "run: no option button to click"
    fi
    # The seeded folder "Tools", the seventh tile (cell 1 of row 1 of the
    # panel's "Container" at 12,84), opens the folder window over the panel.
    if wine "$clicker" ZQOrvaneWnd 5000 152,250 > "$run_dir/folder.log" 2>&1; then
      sleep 2
      shot folder
    fi
  fi
  report_program
else
  if [ -n "$program" ]; then
    wait "$program"
    echo "run: Quenlow.exe ended with exit code $?"
  else
    wait
  fi
fi
