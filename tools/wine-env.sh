# wine for the Windows build's check, sourced by tools/cross-check-windows.sh (from the
# repository's root): a prefix of its own in build/windows/wine, quiet, and never asking to
# install .NET or a browser engine.
export WINEPREFIX=$PWD/build/windows/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Makes the prefix on the first use (no display: wine's first start then shows no dialog).
makeWinePrefix() {
  [[ -f $WINEPREFIX/system.reg ]] && return 0
  echo "Making the wine prefix $WINEPREFIX"
  local log
  log=$(mktemp)
  if ! DISPLAY="" wineboot -i >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
  wineserver -w
}

# Ends the prefix's wine server and what it started (a server started without a display
# would keep a later window from opening).
stopWine() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
}
