# The Windows part of tools/cross-build.sh (sourced by it, with $root, $build and $sudo set):
# SDL2, libpng and zlib built from Debian's source packages, the game against them, the zip.
# VORTANIX_JOBS sets the builds' parallel jobs (default: every core).

jobs=${VORTANIX_JOBS:-$(nproc)}
deps=$build/deps
prefix=$deps/prefix
toolchain=$root/cmake/toolchain-windows.cmake
mingw=x86_64-w64-mingw32

# The pinned source packages, SOURCE VERSION a line.
readPins() {
  grep -vE '^[[:space:]]*(#|$)' tools/sources-windows.txt
}

upstreamOf() {
  local version=${1#*:}
  echo "${version%-*}"
}

# Each pinned source is at the upstream version of this machine's own library, whose PNG bytes
# and behaviour the Windows game must match.
checkPins() {
  local source version native installed
  while read -r source version; do
    case $source in
      libsdl2) native=libsdl2-dev ;;
      libpng1.6) native=libpng-dev ;;
      zlib) native=zlib1g-dev ;;
      *) echo "cross-build.sh: unknown source package $source in tools/sources-windows.txt" >&2; exit 1 ;;
    esac
    installed=$(dpkg-query -W -f='${Version}' "$native")
    if [[ $(upstreamOf "$installed") != $(upstreamOf "$version") ]]; then
      echo "cross-build.sh: $source $version (tools/sources-windows.txt) is not at the version" \
        "of this machine's $native, $installed" >&2
      exit 1
    fi
  done < <(readPins)
}

# A deb-src twin of each of this machine's Debian sources (the same archives and suites), for
# as long as the sources are fetched.
sourceLists=(/etc/apt/sources.list.d/vortanix-windows-build.sources
  /etc/apt/sources.list.d/vortanix-windows-build.list)
addSourceLists() {
  printDebSrcTwins deb822 "${sourceLists[0]}" | $sudo tee "${sourceLists[0]}" >/dev/null
  printDebSrcTwins list | $sudo tee "${sourceLists[1]}" >/dev/null
  $sudo apt-get update -qq
}

removeSourceLists() {
  $sudo rm -f "${sourceLists[@]}"
}

# The pinned sources, unpacked with Debian's patches applied, into deps/src.
fetchSources() {
  local wanted=() source version
  while read -r source version; do
    wanted+=("$source=$version")
  done < <(readPins)
  rm -rf "$deps/src"
  mkdir -p "$deps/src"
  addSourceLists
  trap removeSourceLists EXIT
  (cd "$deps/src" && apt-get source -qq "${wanted[@]}" 2>&1 |
    grep -vE 'unsandboxed|^dpkg-source: info' || true)
  removeSourceLists
  trap - EXIT
  while read -r source version; do
    if ! ls -d "$deps/src/$source-$(upstreamOf "$version")" >/dev/null 2>&1; then
      echo "cross-build.sh: Debian's source package $source $version could not be fetched" >&2
      exit 1
    fi
  done < <(readPins)
}

sourceDir() {
  local source=$1 version
  version=$(readPins | awk -v s="$source" '$1 == s { print $2 }')
  echo "$deps/src/$source-$(upstreamOf "$version")"
}

configureDep() {
  local name=$1 from=$2
  shift 2
  cmake -S "$from" -B "$deps/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DVORTANIX_WINDOWS_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$deps/build-$name.log" 2>&1 ||
    { cat "$deps/build-$name.log" >&2; exit 1; }
}

# zlib as a static library (its build makes both kinds; only the static one is kept).
buildZlib() {
  configureDep zlib "$(sourceDir zlib)"
  nice cmake --build "$deps/build-zlib" -j "$jobs" --target zlibstatic >/dev/null
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$(sourceDir zlib)/zlib.h" "$deps/build-zlib/zconf.h" "$prefix/include/"
  cp "$deps/build-zlib/libzlibstatic.a" "$prefix/lib/libz.a"
}

buildLibpng() {
  configureDep libpng "$(sourceDir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a"
  nice cmake --build "$deps/build-libpng" -j "$jobs" >/dev/null
  cmake --install "$deps/build-libpng" >/dev/null
}

# SDL2 as SDL2.dll with its video, audio, events and game controllers, without its tests (the
# game has its own entry and uses no SDL2main).
buildSdl2() {
  configureDep sdl2 "$(sourceDir libsdl2)" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF \
    -DSDL_TESTS=OFF -DSDL_CCACHE=OFF
  nice cmake --build "$deps/build-sdl2" -j "$jobs" >/dev/null
  cmake --install "$deps/build-sdl2" >/dev/null
}

# CLI11 is headers only: this machine's package's, beside the libraries.
copyCli11() {
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/CLI "$prefix/include/"
  cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/"
}

# Built once for the pinned versions and kept: the list of versions they were built at is
# written last, so an interrupted build starts afresh.
buildWindowsLibraries() {
  checkPins
  local built=$prefix/versions
  if [[ -f $built && $(cat "$built") == $(readPins) ]]; then
    return 0
  fi
  echo "Building SDL2, libpng and zlib for Windows from Debian's sources into $deps"
  rm -rf "$deps"
  mkdir -p "$deps"
  fetchSources
  buildZlib
  buildLibpng
  buildSdl2
  copyCli11
  readPins >"$built"
}

buildWindowsGame() {
  if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DVORTANIX_WINDOWS_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release -DVORTANIX_TESTS=OFF \
      -DVORTANIX_BENCH=OFF -DVORTANIX_WINDOW=ON -DVORTANIX_DRAW_ICON="$build/host-tools/draw_icon" \
      >/dev/null
  fi
  nice cmake --build "$build" -j "$jobs" --target vortanix vortanix_console_twin
  # Beside the game, so that it runs from the build folder too.
  cp "$prefix/bin/SDL2.dll" "$build/"
}

# The game needs nothing of Windows' but its kernel and C library, and SDL2.dll beside it; its
# console twin only the kernel and the C library.
checkImports() {
  local file=$1 allowed=$2 dll
  while read -r dll; do
    if ! grep -qixF "$dll" <<<"$allowed"; then
      echo "cross-build.sh: $file needs $dll, which is not part of Windows or the zip" >&2
      exit 1
    fi
  done < <($mingw-objdump -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
}

makeWindowsZip() {
  local version name stage
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  name=vortanix-$version-windows-x86_64
  checkImports "$build/vortanix.exe" $'SDL2.dll\nKERNEL32.dll\nmsvcrt.dll'
  checkImports "$build/vortanix.com" $'KERNEL32.dll\nmsvcrt.dll'
  stage=$build/zip/$name
  rm -rf "$build/zip" "$build/$name.zip"
  mkdir -p "$stage"
  # One folder: the game and its console twin, SDL2, the players' part of the README as a page with its pictures
  # beside it, the licence and the notices under names that Windows opens.
  cp "$build/vortanix.exe" "$build/vortanix.com" "$prefix/bin/SDL2.dll" doc/pictures/*.png "$stage/"
  cp LICENSE "$stage/LICENSE.txt"
  cp THIRD_PARTY_NOTICES "$stage/THIRD_PARTY_NOTICES.txt"
  bash tools/player-readme.sh README.md "$stage/README.html"
  $mingw-strip "$stage/vortanix.exe" "$stage/vortanix.com" "$stage/SDL2.dll"
  (cd "$build/zip" && zip -q -r -X "$build/$name.zip" "$name")
  makeWindowsInstaller "$stage" "$version" "$build/$name-setup.exe"
  rm -rf "$build/zip"
  echo "$build/$name.zip"
  echo "$build/$name-setup.exe"
}

# The installer (tools/installer/vortanix.nsi) of the zip's folder, with the lists of the files
# it installs and the uninstaller removes.
makeWindowsInstaller() {
  local stage=$1 version=$2 out=$3 file
  rm -f "$stage.install.nsh" "$stage.uninstall.nsh"
  for file in "$stage"/*; do
    echo "File \"$file\"" >>"$stage.install.nsh"
    echo "Delete \"\$INSTDIR\\$(basename "$file")\"" >>"$stage.uninstall.nsh"
  done
  makensis -V2 -DVERSION="$version" -DSTAGE="$stage" \
    -DICON="$build/generated/vortanix.ico" -DOUT="$out" \
    tools/installer/vortanix.nsi >/dev/null
}
