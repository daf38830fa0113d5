# cmake --install puts the game and its desktop entry in the usual places.
source "$(dirname "$0")/common.sh"
cmake --install "$BUILD_DIR" --prefix "$work/prefix" >install.log
[[ -x prefix/bin/vortanix ]] || fail "no bin/vortanix"
entry=prefix/share/applications/vortanix.desktop
[[ -f $entry ]] || fail "no share/applications/vortanix.desktop"
grep -qx 'Exec=vortanix' "$entry" || fail "the entry does not start vortanix"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi
prefix/bin/vortanix --version | grep -q '^vortanix ' || fail "the installed game does not run"
for file in share/man/man6/vortanix.6.gz share/metainfo/local.vortanix.Vortanix.metainfo.xml \
  share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/vortanix.png; do
  [[ -f prefix/$file ]] || fail "no $file"
done
# The licence, the notices and the guide with its pages and pictures travel with the game; the
# Debian files go only into the package.
for file in LICENSE THIRD_PARTY_NOTICES README.md doc/maintainers.md doc/pictures/framed_view.png; do
  [[ -f prefix/share/doc/vortanix/$file ]] || fail "no share/doc/vortanix/$file"
done
[[ ! -e prefix/share/doc/vortanix/copyright && ! -e prefix/share/doc/vortanix/changelog.gz &&
  ! -e prefix/share/lintian ]] || fail "Debian files installed"
