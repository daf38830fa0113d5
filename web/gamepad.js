// The gamepads (the browser's Gamepad API), read as they stand whenever the game takes the
// player's input: each pad with the standard mapping (buttons and axes by position, whatever
// the pad's labels) as its axes and its buttons, into arrays made once. What a pad does with
// the game is the program's (src/hosts/pad_input.h), as in the window; the program leaves the
// pads alone with ?no-pad. While any is connected the touch pads are hidden.

import { gamepadConnected } from './canvas.js';
import { flagOption } from './status.js';

// navigator.getGamepads() gives this many at most; the standard mapping's parts.
const MAX_PADS = 4;
const AXES = 4;
const BUTTONS = 17;

const pads = {
  count: MAX_PADS,
  connected: new Int32Array(MAX_PADS),
  axes: new Float32Array(MAX_PADS * AXES),
  values: new Float32Array(MAX_PADS * BUTTONS),
  pressed: new Int32Array(MAX_PADS * BUTTONS),
};

// For the program (through the bridge): the pads as they stand, { count, connected, axes,
// values, pressed }, by index, read in place.
export function readPads() {
  const found = navigator.getGamepads ? navigator.getGamepads() || [] : [];
  let any = false;
  for (let index = 0; index < MAX_PADS; ++index) {
    const pad = found[index];
    const usable = Boolean(pad && pad.connected && pad.mapping === 'standard');
    pads.connected[index] = usable ? 1 : 0;
    any = any || usable;
    for (let axis = 0; axis < AXES; ++axis) {
      pads.axes[index * AXES + axis] = usable ? pad.axes[axis] || 0 : 0;
    }
    for (let button = 0; button < BUTTONS; ++button) {
      const state = usable ? pad.buttons[button] : undefined;
      pads.values[index * BUTTONS + button] = state ? state.value : 0;
      pads.pressed[index * BUTTONS + button] = state && state.pressed ? 1 : 0;
    }
  }
  gamepadConnected(any);
  return pads;
}

// Between games too, a pad that comes or goes shows on the touch pads at once.
if (!flagOption('no-pad')) {
  window.addEventListener('gamepadconnected', readPads);
  window.addEventListener('gamepaddisconnected', readPads);
}
