# The Linux part of tools/cross-build.sh (sourced by it, with $root, $build, $target and $sudo
# set): builds for old systems, compiled against Debian 11's libraries.
# The sysroot is Debian 11's packages of the target's architecture (tools/packages-TARGET.txt,
# NAME:ARCH) and all they depend on, fetched with an apt of its own in $build/apt (its lists,
# its cache, an empty package status), so that nothing of this machine's apt changes, and
# unpacked with dpkg-deb, never installed. The archive is the one this machine's own sources
# name for Debian; only the suite is Debian 11's.

OLD_SUITE=bullseye
jobs=${VORTANIX_JOBS:-$(nproc)}

case $target in
  arm64) arch=arm64 triple=aarch64-linux-gnu ;;
  linux) arch=amd64 triple=x86_64-linux-gnu ;;
esac
sysroot=$build/sysroot
apt_dir=$build/apt

# The Debian archives of this machine's sources (deb lines and deb822 files), one a line.
listDebianArchives() {
  {
    sed -n 's/^deb \(\[[^]]*\] \)\?\([^ ]*\) .*/\2/p' /etc/apt/sources.list \
      /etc/apt/sources.list.d/*.list 2>/dev/null
    sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | tr ' ' '\n'
  } | grep -E '/debian(-security)?/?$' | sed 's:/$::' | sort -u
}

# apt with this build's own configuration, for the target's architecture alone.
oldApt() {
  local tool=$1
  shift
  "$tool" -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/none" \
    -o Dir::Etc::Preferences="$apt_dir/none" -o Dir::Etc::PreferencesParts="$apt_dir/none" \
    -o Dir::State="$apt_dir/state" -o Dir::State::status="$apt_dir/status" \
    -o Dir::Cache="$apt_dir/cache" -o APT::Architecture="$arch" \
    -o APT::Architectures::="$arch" -o Debug::NoLocking=1 "$@"
}

# Debian 11 as last released (its final point release, which holds the security fixes made
# until then): the same packages on every run, so the lists are read once.
updateOldApt() {
  local archive keyring=/usr/share/keyrings/debian-archive-keyring.gpg lists
  mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/none"
  touch "$apt_dir/status"
  lists=$(listDebianArchives | grep -v -- '-security$' |
    sed "s|.*|deb [arch=$arch signed-by=$keyring] & $OLD_SUITE main|")
  if [[ -z $lists ]]; then
    echo "cross-build.sh: this machine's apt sources name no Debian archive" >&2
    exit 1
  fi
  if [[ -f $apt_dir/sources.list && $(cat "$apt_dir/sources.list") == "$lists" &&
    -n $(find "$apt_dir/state/lists" -maxdepth 1 -name '*Packages*') ]]; then
    return 0
  fi
  echo "$lists" >"$apt_dir/sources.list"
  oldApt apt-get update -qq 2>&1 | grep -v unsandboxed || true
}

# The target's packages of the list and all they depend on.
listOldClosure() {
  oldApt apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${target_packages[@]}" |
    grep -E '^[^ <]' | sed "s/:$arch\$//" | sort -u
}

# Each package unpacked whole into $build/packages/NAME (its control files too, for the Debian
# package's dependencies), and all together into the sysroot. Kept while the closure's names
# and versions stay.
makeOldSysroot() {
  updateOldApt
  local closure wanted
  closure=$(listOldClosure)
  wanted=$(oldApt apt-cache show --no-all-versions $closure |
    sed -n 's/^Package: //p; s/^Version: //p' | paste - - | sort)
  if [[ -f $sysroot.list && $(cat "$sysroot.list") == "$wanted" ]]; then
    return 0
  fi
  echo "Fetching $(wc -l <<<"$closure") Debian $OLD_SUITE $arch packages into $sysroot"
  rm -rf "$sysroot" "$sysroot.list" "$build/packages"
  mkdir -p "$build/packages/debs" "$sysroot"
  (cd "$build/packages/debs" && oldApt apt-get download -qq $closure 2>&1 |
    grep -v unsandboxed || true)
  local deb name
  for deb in "$build"/packages/debs/*.deb; do
    name=$(dpkg-deb -f "$deb" Package)
    dpkg-deb -R "$deb" "$build/packages/$name"
    cp -al --remove-destination "$build/packages/$name/." "$sysroot/"
  done
  rm -rf "$sysroot/DEBIAN" "$build/packages/debs"
  # Links that name an absolute path would lead out of the sysroot: made relative.
  local link target_path
  while IFS= read -r link; do
    target_path=$(readlink "$link")
    ln -sfr "$sysroot$target_path" "$link"
  done < <(find "$sysroot" -type l -lname '/*')
  # SDL2's CMake file names its folders from /usr: from its own place instead.
  sed -i 's|^set(prefix "/usr")|get_filename_component(prefix "${CMAKE_CURRENT_LIST_DIR}/../../../.." ABSOLUTE)|' \
    "$sysroot/usr/lib/$triple/cmake/SDL2/sdl2-config.cmake"
  # CLI11 is headers only (Debian 11 has none): this machine's package's.
  mkdir -p "$sysroot/usr/include" "$sysroot/usr/share/cmake"
  cp -r /usr/include/CLI "$sysroot/usr/include/"
  cp -r /usr/share/cmake/CLI11 "$sysroot/usr/share/cmake/"
  echo "$wanted" >"$sysroot.list"
}

buildOldGame() {
  if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$target.cmake" \
      -DVORTANIX_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Release -DVORTANIX_TESTS=OFF \
      -DVORTANIX_BENCH=OFF -DVORTANIX_WINDOW=ON -DVORTANIX_DRAW_ICON="$build/host-tools/draw_icon" \
      >/dev/null
  fi
  # On arm64 the vector paths' tests too (tests/paths), which tools/cross-check.sh runs under
  # qemu, and their work for instruction counts (bench/path_instructions.sh).
  if [[ $target == arm64 ]]; then
    cmake "$build" -DVORTANIX_PATH_TESTS=ON >/dev/null
  fi
  nice cmake --build "$build" -j "$jobs"
  bash tools/old-system-links.sh "$build/vortanix" "$sysroot"
}

# The package's dependencies come from the arm64 packages' own symbols and shlibs files, as
# dpkg-shlibdeps finds them for an installed library.
makeArm64Package() {
  local scratch depends dir
  local search=()
  for dir in "$build"/packages/*/; do
    search+=("-S${dir%/}")
  done
  scratch=$(mktemp -d)
  mkdir -p "$scratch/debian"
  printf 'Source: vortanix\n\nPackage: vortanix\nArchitecture: arm64\n' >"$scratch/debian/control"
  depends=$(cd "$scratch" && DEB_HOST_ARCH=arm64 dpkg-shlibdeps -O "${search[@]}" \
    "$build/vortanix" 2> >(grep -v "should already be installed" >&2) |
    sed -n 's/^shlibs:Depends=//p')
  rm -rf "$scratch"
  [[ -n $depends ]] || { echo "cross-build.sh: no dependencies found for the package" >&2; exit 1; }
  (cd "$build" && cpack -G DEB -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF \
    -D "CPACK_DEBIAN_PACKAGE_DEPENDS=$depends" >/dev/null)
}

# The copy of SDL2 that travels with the portable game, for systems without one: Debian's
# source package of the version the Windows zip has (tools/sources-windows.txt), built against
# the sysroot with its video and sound drivers' libraries looked up at run time (X11, ALSA,
# PulseAudio, udev, D-Bus), so that it needs no more of the system than the game does. Its
# source comes through this build's own apt, from deb-src twins of this machine's Debian
# sources. Built once, kept in $build/sdl2 while the version stays.
sdl_dir=$build/sdl2
sdl_copy=$sdl_dir/prefix/lib/libSDL2-2.0.so.0

buildSdl2Copy() {
  local version upstream
  version=$(awk '$1 == "libsdl2" { print $2 }' tools/sources-windows.txt)
  upstream=${version%-*}
  upstream=${upstream%+dfsg*}
  if [[ -f $sdl_dir/version && $(cat "$sdl_dir/version") == "$version" && -e $sdl_copy ]]; then
    return 0
  fi
  echo "Building SDL2 $version for the portable game into $sdl_dir"
  rm -rf "$sdl_dir"
  mkdir -p "$sdl_dir/apt/parts" "$sdl_dir/src"
  printDebSrcTwins deb822 >"$sdl_dir/apt/parts/debian.sources"
  printDebSrcTwins list >"$sdl_dir/apt/sources.list"
  local src_apt=(-o Dir::Etc::SourceList="$sdl_dir/apt/sources.list"
    -o Dir::Etc::SourceParts="$sdl_dir/apt/parts" -o Dir::State="$sdl_dir/apt/state"
    -o Dir::Cache="$sdl_dir/apt/cache" -o Dir::State::status="$apt_dir/status"
    -o Debug::NoLocking=1)
  mkdir -p "$sdl_dir/apt/state/lists/partial" "$sdl_dir/apt/cache/archives/partial"
  apt-get "${src_apt[@]}" update -qq 2>&1 | grep -v unsandboxed || true
  (cd "$sdl_dir/src" && apt-get "${src_apt[@]}" source -qq "libsdl2=$version" 2>&1 |
    grep -vE 'unsandboxed|^dpkg-source: info' || true)
  local source=$sdl_dir/src/libsdl2-$upstream
  [[ -d $source ]] || source=$(ls -d "$sdl_dir"/src/libsdl2-*/ 2>/dev/null | head -1)
  if [[ -z $source || ! -d $source ]]; then
    echo "cross-build.sh: Debian's source package libsdl2 $version could not be fetched" >&2
    exit 1
  fi
  cmake -S "$source" -B "$sdl_dir/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$target.cmake" \
    -DVORTANIX_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$sdl_dir/prefix" \
    -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_CCACHE=OFF \
    -DSDL_X11=ON -DSDL_X11_SHARED=ON -DSDL_ALSA=ON -DSDL_ALSA_SHARED=ON -DSDL_PULSEAUDIO=ON \
    -DSDL_PULSEAUDIO_SHARED=ON -DSDL_WAYLAND=OFF -DSDL_KMSDRM=OFF -DSDL_PIPEWIRE=OFF -DSDL_JACK=OFF \
    -DSDL_SNDIO=OFF -DSDL_NAS=OFF -DSDL_ESD=OFF -DSDL_ARTS=OFF -DSDL_LIBSAMPLERATE=OFF \
    -DSDL_IBUS=OFF -DSDL_RPATH=OFF >"$sdl_dir/build.log" 2>&1 ||
    { tail -40 "$sdl_dir/build.log" >&2; exit 1; }
  nice cmake --build "$sdl_dir/build" -j "$jobs" >>"$sdl_dir/build.log" 2>&1 ||
    { tail -40 "$sdl_dir/build.log" >&2; exit 1; }
  cmake --install "$sdl_dir/build" >/dev/null
  echo "$version" >"$sdl_dir/version"
}

# build/linux/vortanix-VERSION-linux-x86_64.tar.gz: one folder holding the launcher, the game
# in bin/, the copy of SDL2 in lib/, the desktop entry and icons in share/ (as installed under
# a prefix) with install.sh and uninstall.sh for them, the README with its pictures and pages,
# the licence and the notices.
makeLinuxTarball() {
  buildSdl2Copy
  bash tools/old-system-links.sh "$sdl_copy" "$sysroot"
  local version name stage
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
  name=vortanix-$version-linux-x86_64
  stage=$build/tarball/$name
  rm -rf "$build/tarball" "$build/$name.tar.gz"
  cmake --install "$build" --prefix "$stage" >/dev/null
  # The guide and the notices at the top, once.
  rm -rf "$stage/share/doc"
  cp README.md LICENSE THIRD_PARTY_NOTICES "$stage/"
  mkdir -p "$stage/doc/pictures" "$stage/lib"
  cp doc/*.md "$stage/doc/"
  cp doc/pictures/*.png "$stage/doc/pictures/"
  cp tools/portable/vortanix tools/portable/install.sh tools/portable/uninstall.sh "$stage/"
  cp -L "$sdl_copy" "$stage/lib/libSDL2-2.0.so.0"
  copyLicences "$stage/licenses"
  cp "$sdl_dir"/src/libsdl2-*/debian/copyright "$stage/licenses/sdl2.copyright"
  strip "$stage/bin/vortanix" "$stage/lib/libSDL2-2.0.so.0"
  tar -C "$build/tarball" --owner=0 --group=0 --numeric-owner --sort=name \
    -czf "$build/$name.tar.gz" "$name"
  rm -rf "$build/tarball"
  echo "$build/$name.tar.gz"
}

# The licences of what a build for old systems holds: ours, the notices, and the copyright files
# of the libraries linked in (Debian 11's libpng and zlib, the compiler's C++ runtime, CLI11,
# the font), into the folder $1.
copyLicences() {
  local into=$1
  mkdir -p "$into"
  cp LICENSE "$into/LICENSE"
  cp THIRD_PARTY_NOTICES "$into/THIRD_PARTY_NOTICES"
  cp "$sysroot/usr/share/doc/libpng16-16/copyright" "$into/libpng.copyright"
  cp "$sysroot/usr/share/doc/zlib1g/copyright" "$into/zlib.copyright"
  cp /usr/share/doc/gcc-12-base/copyright "$into/gcc-runtime.copyright"
  cp /usr/share/doc/libcli11-dev/copyright "$into/cli11.copyright"
  cp /usr/share/doc/console-setup-linux/copyright "$into/terminus-font.copyright"
}

# build/portmaster/vortanix.zip: a port in PortMaster's layout. At the top the launch script,
# port.json, the port's README with the pad's controls, its 640 x 480 screenshot (the game's
# own, of the framed view) and gameinfo.xml; in vortanix/ the game and licenses/.
makePortmasterZip() {
  local stage=$portmaster/stage
  rm -rf "$portmaster"
  mkdir -p "$stage/vortanix"
  cp tools/portmaster/Vortanix.sh tools/portmaster/port.json tools/portmaster/README.md \
    tools/portmaster/gameinfo.xml "$stage/"
  cp doc/pictures/framed_view.png "$stage/screenshot.png"
  cp doc/pictures/framed_view.png "$stage/vortanix/screenshot.png"
  cp "$build/vortanix" "$stage/vortanix/vortanix.aarch64"
  aarch64-linux-gnu-strip "$stage/vortanix/vortanix.aarch64"
  copyLicences "$stage/vortanix/licenses"
  chmod +x "$stage/Vortanix.sh" "$stage/vortanix/vortanix.aarch64"
  (cd "$stage" && zip -q -r -X "$portmaster/vortanix.zip" .)
  rm -rf "$stage"
  echo "$portmaster/vortanix.zip"
}
