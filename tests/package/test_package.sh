# The Debian package: cpack makes it from the build, it holds the game where Debian keeps games
# with its desktop entry, icons, manual page and metadata, its dependencies are worked out, the
# unpacked game runs and replays a script to the same screen as the build's own, and lintian
# finds no error or warning (its other findings are printed).
# Usage: test_package.sh BUILD_DIR VORTANIX TEST_DATA
set -euo pipefail
build=$1
vortanix=$2
data=$3
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/out/vortanix_*.deb)
[[ -f ${debs[0]} && ${#debs[@]} -eq 1 ]] || fail "cpack made no single .deb: $(ls "$work/out")"
deb=${debs[0]}

[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "section is not games"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2 libpng16; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done
[[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "no maintainer"

root=$work/root
dpkg-deb -x "$deb" "$root"
for file in usr/games/vortanix usr/share/applications/vortanix.desktop \
  usr/share/man/man6/vortanix.6.gz usr/share/metainfo/local.vortanix.Vortanix.metainfo.xml \
  usr/share/doc/vortanix/copyright usr/share/doc/vortanix/changelog.gz \
  usr/share/doc/vortanix/LICENSE usr/share/doc/vortanix/THIRD_PARTY_NOTICES \
  usr/share/doc/vortanix/README.md usr/share/doc/vortanix/doc/pictures/framed_view.png \
  usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/vortanix.png; do
  [[ -e $root/$file ]] || fail "the package has no /$file"
done
[[ ! -e $root/usr/bin ]] || fail "the package has /usr/bin: $(ls "$root/usr/bin")"
desktop-file-validate "$root/usr/share/applications/vortanix.desktop"

game=$root/usr/games/vortanix
[[ $("$game" --version) == $("$vortanix" --version) ]] || fail "the packed game is another version"
"$game" --headless --replay "$data/win.replay" --screenshot "$work/packed.png"
"$vortanix" --headless --replay "$data/win.replay" --screenshot "$work/built.png"
cmp "$work/packed.png" "$work/built.png" || fail "the packed game ends on another screen"

# lintian prints only its findings; errors and warnings fail the test.
lintian --fail-on error --allow-root "$deb" 2>&1 | grep -v 'running with root privileges' ||
  true
lintian --fail-on error,warning --allow-root "$deb" >/dev/null 2>&1 || fail "lintian reports errors or warnings"
echo "package: $(basename "$deb"), Depends: $depends"
