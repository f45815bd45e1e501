# Sourced: ql_make_prefix creates $WINEPREFIX, tunes it for headless runs and
# leaves a persistent wineserver running in it (stop it with wineserver -k).
ql_make_prefix() {
  wineboot -i >/dev/null 2>&1 || return 1
  wineserver -w
  wineserver -p || return 1
  # Without a window manager Wine waits for one on every re-shown window.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || return 1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 || return 1
  # The skins' Chinese faces are not installed: draw them with the CJK font
  # the set-up installs, so Chinese texts are readable in screenshots. A
  # UTF-16 file keeps the face names whatever the shell's locale.
  local reg="$WINEPREFIX/ql-fonts.reg"
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]' \
    '"微软雅黑"="WenQuanYi Micro Hei"' '"宋体"="WenQuanYi Micro Hei"' '' |
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE; } >"$reg" || return 1
  wine regedit /S "$reg" >/dev/null 2>&1 || return 1
  rm -f "$reg"
}
