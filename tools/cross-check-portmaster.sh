#!/usr/bin/env bash
# Checks the PortMaster folder of tools/cross-build.sh portmaster (build/portmaster/vortanix.zip):
#  - its contents: the launch script, port.json (version 2, the fields PortMaster reads), the
#    README with the pad's controls table, a screenshot of exactly 640 x 480, gameinfo.xml, the
#    game in vortanix/ and the licences in vortanix/licenses/;
#  - its launch script, unpacked into a ports folder and run by bash with a stand-in for the
#    firmware's control script (control.txt), the game under qemu on Debian 11's arm64
#    libraries (build/arm64/sysroot): a headless replay gives the native trace, the game gets
#    the firmware's pad mappings, and its settings and recordings stay in the port's folder.
# arm64 programs are run through qemu by the kernel (binfmt_misc), registered in a user
# namespace of the check's own, so that nothing of the machine changes.
# Usage: tools/cross-check-portmaster.sh [NATIVE_BINARY]   (default build/release/vortanix)
# It installs and builds nothing: a missing file or tool is named in one line.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -gt 1 ]]; then
  echo "usage: $0 [NATIVE_BINARY]" >&2
  exit 2
fi
native=$(realpath "${1:-build/release/vortanix}" 2>/dev/null || echo "${1:-build/release/vortanix}")
zip=build/portmaster/vortanix.zip
sysroot=build/arm64/sysroot
for file in "$native" "$zip" "$sysroot"; do
  if [[ ! -e $file ]]; then
    echo "cross-check-portmaster.sh: $file not found (bash tools/cross-build.sh portmaster makes" \
      "the folder; cmake --preset release && cmake --build --preset release the native game)" >&2
    exit 1
  fi
done
for tool in qemu-aarch64 unzip python3 unshare; do
  if ! command -v "$tool" >/dev/null; then
    echo "cross-check-portmaster.sh: $tool not found (tools/cross-build.sh portmaster installs it)" >&2
    exit 1
  fi
done
sysroot=$(realpath "$sysroot")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fault() {
  echo "portmaster: $*" >&2
  failed=1
}

# The contents.
port=$scratch/port
mkdir "$port"
unzip -q "$zip" -d "$port"
for file in Vortanix.sh port.json README.md screenshot.png gameinfo.xml vortanix/vortanix.aarch64 \
  vortanix/licenses/LICENSE vortanix/licenses/THIRD_PARTY_NOTICES; do
  [[ -f $port/$file ]] || fault "the zip has no $file"
done
[[ -x $port/Vortanix.sh && -x $port/vortanix/vortanix.aarch64 ]] ||
  fault "the launch script or the game is not executable"
python3 - "$port/port.json" <<'PYTHON' || fault "port.json is not what PortMaster reads (above)"
import json, sys
port = json.load(open(sys.argv[1]))
attr = port["attr"]
problems = []
if port["version"] != 2: problems.append("version is not 2")
if port["name"] != "vortanix.zip": problems.append("name is not vortanix.zip")
if sorted(port["items"]) != ["Vortanix.sh", "vortanix"]: problems.append("items")
for key in ("title", "desc", "porter", "genres"):
    if not attr.get(key): problems.append(f"no {key}")
if attr.get("runtime") is not None: problems.append("a runtime")
if attr.get("arch") != ["aarch64"]: problems.append("arch is not aarch64")
if problems:
    print("port.json:", ", ".join(problems), file=sys.stderr)
    sys.exit(1)
PYTHON
# A PNG's width and height are the big-endian words at bytes 16 and 20.
size=$(od -An -tu1 -j16 -N8 "$port/screenshot.png" |
  awk '{ printf "%d x %d", $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
[[ $size == "640 x 480" ]] || fault "screenshot.png is $size, not 640 x 480"
grep -q '^| Button | Action |' "$port/README.md" || fault "README.md has no controls table"
grep -q '<path>./Vortanix.sh</path>' "$port/gameinfo.xml" || fault "gameinfo.xml names no launch script"
[[ $failed -eq 0 ]] && echo "portmaster: the zip holds the port's files"

# The launch script, from a ports folder, with the firmware stood in for.
roms=$scratch/roms
mkdir -p "$roms/ports" "$scratch/data/PortMaster"
cp -r "$port/Vortanix.sh" "$port/vortanix" "$roms/ports/"
cp tests/data/win.replay "$scratch/"
mapping="03000000de2800000112000001000000,Stand-in pad,a:b0,b:b1,x:b2,y:b3,platform:Linux,"
cat >"$scratch/data/PortMaster/control.txt" <<CONTROL
# A stand-in for the firmware's control.txt: what a port's launch script takes from it.
directory="${roms#/}"
DEVICE_ARCH=aarch64
CFW_NAME=stand-in
# gptokeyb's stand-in notes what the game is started with.
GPTOKEYB="$scratch/gptokeyb"
get_controls() { sdl_controllerconfig="$mapping"; }
pm_platform_helper() { :; }
pm_finish() { :; }
CONTROL
printf '#!/bin/sh\nenv >"%s"\n' "$scratch/game.environment" >"$scratch/gptokeyb"
chmod +x "$scratch/gptokeyb"
"$native" --headless --replay tests/data/win.replay --trace "$scratch/native.jsonl"
# The kernel runs arm64 programs through qemu (flag F: qemu opened once, here), with the
# sysroot as their libraries (QEMU_LD_PREFIX).
register=':qemu-aarch64:M::\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00'
register+=':\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
register+=":$(command -v qemu-aarch64):F"
if ! XDG_DATA_HOME=$scratch/data QEMU_LD_PREFIX=$sysroot unshare --user --map-root-user --mount \
  bash -c 'mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc &&
    printf "%s" "$1" >/proc/sys/fs/binfmt_misc/register && shift && exec bash "$@"' \
  - "$register" "$roms/ports/Vortanix.sh" --headless --replay "$scratch/win.replay" \
  --trace "$scratch/port.jsonl" --record game.replay >"$scratch/launch.out" 2>&1; then
  cat "$scratch/launch.out" >&2
  fault "the launch script failed"
fi
game=$roms/ports/vortanix
cmp -s "$scratch/native.jsonl" "$scratch/port.jsonl" || fault "the port's trace is not the native one"
[[ -f $game/game.replay ]] || fault "the recording did not land in the port's folder"
[[ -f $game/log.txt ]] || fault "the launch script kept no log.txt in the port's folder"
for variable in "SDL_GAMECONTROLLERCONFIG=$mapping" "XDG_CONFIG_HOME=$game/conf" \
  "XDG_DATA_HOME=$game/conf"; do
  grep -qxF "$variable" "$scratch/game.environment" || fault "the game is not started with $variable"
done
[[ $failed -eq 0 ]] && echo "portmaster: the launch script plays the port under qemu, its files in its folder"
exit $failed
