#!/bin/bash
# Vortanix for PortMaster: started by the firmware from its ports folder, with the firmware's
# pad mappings, and the settings, best wins, screenshots and recordings kept in the port's own
# folder (vortanix/conf and vortanix/).

XDG_DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}

if [ -d "/opt/system/Tools/PortMaster/" ]; then
  controlfolder="/opt/system/Tools/PortMaster"
elif [ -d "/opt/tools/PortMaster/" ]; then
  controlfolder="/opt/tools/PortMaster"
elif [ -d "$XDG_DATA_HOME/PortMaster/" ]; then
  controlfolder="$XDG_DATA_HOME/PortMaster"
else
  controlfolder="/roms/ports/PortMaster"
fi

# The firmware's part: $directory, $DEVICE_ARCH, $GPTOKEYB, get_controls and the pm_ helpers.
source "$controlfolder/control.txt"
[ -f "${controlfolder}/mod_${CFW_NAME}.txt" ] && source "${controlfolder}/mod_${CFW_NAME}.txt"
get_controls

GAMEDIR="/$directory/ports/vortanix"
cd "$GAMEDIR" || exit 1
> "$GAMEDIR/log.txt" && exec > >(tee "$GAMEDIR/log.txt") 2>&1

# The game keeps its settings in $XDG_CONFIG_HOME/vortanix and its best wins in
# $XDG_DATA_HOME/vortanix: both in the port's folder.
mkdir -p "$GAMEDIR/conf"
export XDG_CONFIG_HOME="$GAMEDIR/conf"
export XDG_DATA_HOME="$GAMEDIR/conf"
export SDL_GAMECONTROLLERCONFIG="$sdl_controllerconfig"

# The game reads the pad itself; gptokeyb only ends it on the firmware's exit buttons.
$GPTOKEYB "vortanix.${DEVICE_ARCH}" &
pm_platform_helper "$GAMEDIR/vortanix.${DEVICE_ARCH}"
# Full screen: a 640 x 480 screen shows the game at scale 1, with no border.
./vortanix.${DEVICE_ARCH} --fullscreen "$@"
pm_finish
