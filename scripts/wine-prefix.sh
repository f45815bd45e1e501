# Sourced: ql_make_prefix creates $WINEPREFIX, tunes it for headless runs and
# leaves a persistent wineserver running in it (stop it with wineserver -k).
ql_make_prefix() {
  wineboot -i >/dev/null 2>&1 || return 1
  wineserver -w
  wineserver -p || return 1
  # Without a window manager Wine waits for one on every re-shown window.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || return 1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 || return 1
}
