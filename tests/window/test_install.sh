# cmake --install puts the game and its desktop entry in the usual places.
source "$(dirname "$0")/common.sh"
cmake --install "$BUILD_DIR" --prefix "$work/prefix" >install.log
[[ -x prefix/bin/vortanix ]] || fail "no bin/vortanix"
entry=prefix/share/applications/vortanix.desktop
[[ -f $entry ]] || fail "no share/applications/vortanix.desktop"
grep -qx 'Exec=vortanix' "$entry" || fail "the entry does not start vortanix"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi
prefix/bin/vortanix --version | grep -q '^vortanix ' || fail "the installed game does not run"
