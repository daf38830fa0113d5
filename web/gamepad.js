// The gamepads (the browser's Gamepad API), read as they stand whenever the game takes the
// player's input: each pad with the standard mapping (buttons and axes by position, whatever
// the pad's labels) as its axes and its buttons, into arrays made once. What a pad does with
// the game is the program's (src/hosts/pad_input.h), as in the window; the program leaves the
// pads alone with ?no-pad. While any is connected the touch pads are hidden.
//
// The browser is asked once per turn of its event loop at most (the game takes its input more
// than once a frame, all within one turn), and only while a pad is connected: until then the
// browser's gamepadconnected says when one comes (it comes at a pad's first press), and now
// and then a look at the pads finds one that came without it.

import { gamepadConnected } from './canvas.js';
import { flagOption } from './status.js';

// navigator.getGamepads() gives this many at most; the standard mapping's parts.
const MAX_PADS = 4;
const AXES = 4;
const BUTTONS = 17;
// While no pad is connected, the reads that pass between two looks at the browser's pads (the
// game reads about 140 a second while it plays, 100 while it waits for a key).
const READS_BETWEEN_LOOKS = 100;

const pads = {
  count: MAX_PADS,
  connected: new Int32Array(MAX_PADS),
  axes: new Float32Array(MAX_PADS * AXES),
  values: new Float32Array(MAX_PADS * BUTTONS),
  pressed: new Int32Array(MAX_PADS * BUTTONS),
};

let anyConnected = false; // at the last look
let readsToLook = 0; // while none is connected: reads until the next look
let lookedThisTurn = false;
const turnOver = () => {
  lookedThisTurn = false;
};

// The browser's pads into `pads`.
function look() {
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
  anyConnected = any;
  readsToLook = READS_BETWEEN_LOOKS;
  gamepadConnected(any);
}

// For the program (through the bridge): the pads as they stand, { count, connected, axes,
// values, pressed }, by index, read in place.
export function readPads() {
  if (lookedThisTurn) return pads;
  if (anyConnected || --readsToLook <= 0) {
    look();
    lookedThisTurn = true;
    queueMicrotask(turnOver);
  }
  return pads;
}

// A pad came or went: the pads are looked at at once, so the touch pads follow between games
// too, and while one is connected every turn's read looks.
function padsChanged() {
  look();
}

if (!flagOption('no-pad')) {
  window.addEventListener('gamepadconnected', padsChanged);
  window.addEventListener('gamepaddisconnected', padsChanged);
}
