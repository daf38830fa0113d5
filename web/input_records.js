// The player's input as typed records, held in the order the browser reported it until the
// game takes it at its next frame mark (or while it waits): the pointer's position on the
// 640 x 480 screen, a button down or up, a key by its name in the game's key table, a finger
// on the picture, the focus lost. The game makes them into the player's state
// (src/hosts/web/page_input.h); nothing here keeps any. The arrays are made once, so that
// nothing is allocated at a frame.

// The kinds, as the program numbers them (src/hosts/web/page_records.h).
export const POINTER = 0;
export const BUTTON_DOWN = 1;
export const BUTTON_UP = 2;
export const KEY = 3;
export const TOUCH = 4;
export const FOCUS_LOST = 5;
export const KEY_UP = 6;

// The buttons of BUTTON_DOWN and BUTTON_UP: the touch pads', and the mouse's as the program's
// bindings name them (src/hosts/bindings.h).
export const LEFT = 0;
export const RIGHT = 1;
export const MIDDLE = 2;
export const BACK = 3;
export const FORWARD = 4;

// More than the game takes in many frames (it takes them at every frame and every wait). When
// no game takes them for long, the oldest give way, so that the buttons and the pointer end as
// the player left them; a motion of the pointer takes the place of the one just before it.
const CAPACITY = 256;

const held = {
  count: 0,
  kinds: new Int32Array(CAPACITY),
  xs: new Int32Array(CAPACITY),
  ys: new Int32Array(CAPACITY),
  keys: new Array(CAPACITY).fill(''),
};
const columns = [held.kinds, held.xs, held.ys, held.keys];
const frameWatchers = [];

function add(kind, x, y, key) {
  if (kind === POINTER && held.count > 0 && held.kinds[held.count - 1] === POINTER) {
    --held.count;
  }
  if (held.count === CAPACITY) {
    for (const column of columns) column.copyWithin(0, 1);
    --held.count;
  }
  held.kinds[held.count] = kind;
  held.xs[held.count] = x;
  held.ys[held.count] = y;
  held.keys[held.count] = key;
  ++held.count;
}

export function sendPointer(x, y) {
  add(POINTER, x, y, '');
}

// `pad`: the mouse's own button (0), a touch pad held by a finger (1) or by the mouse (2).
export function sendButton(button, down, pad = 0) {
  add(down ? BUTTON_DOWN : BUTTON_UP, button, pad, '');
}

// `name`: the key table's name ("esc", "f1", or the one printable character).
export function sendKey(name) {
  add(KEY, 0, 0, name);
}

// The key let go, for the keys bound to fire or view, which hold as a button does.
export function sendKeyUp(name) {
  add(KEY_UP, 0, 0, name);
}

export function sendTouch() {
  add(TOUCH, 0, 0, '');
}

export function sendFocusLost() {
  add(FOCUS_LOST, 0, 0, '');
}

// For the program (through the bridge): the records held, { count, kinds, xs, ys, keys }, read
// in place; `atFrame`: the game reads the mouse next, and the watchers act first.
export function inputRecords(atFrame) {
  if (atFrame) for (const watcher of frameWatchers) watcher();
  return held;
}

// The program has taken them all.
export function inputTaken() {
  held.count = 0;
}

// What one game left behind (keys, a finger at a result) does not reach the next: the keys and
// touches held are dropped, the pointer and the buttons kept.
export function dropHeldKeys() {
  let kept = 0;
  for (let i = 0; i < held.count; ++i) {
    if (held.kinds[i] === KEY || held.kinds[i] === TOUCH) continue;
    held.kinds[kept] = held.kinds[i];
    held.xs[kept] = held.xs[i];
    held.ys[kept] = held.ys[i];
    held.keys[kept] = held.keys[i];
    ++kept;
  }
  held.count = kept;
}

// Calls `watcher` just before the records are taken for each frame's mouse read.
export function watchFrameReads(watcher) {
  frameWatchers.push(watcher);
}
