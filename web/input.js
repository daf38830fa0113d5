// The player's input as the game reads it: the mouse, the keys and touch, each made into the
// mouse driver's state or a key press of the game's keyboard. A gamepad (gamepad.js) moves the
// same pointer and holds the same buttons.

import { WIDTH, HEIGHT, canvas, pads, showPads } from './canvas.js';
import { startAudio } from './sound.js';
import { sayAfterNotes } from './status.js';

// --- Mouse: the position on the 640 x 480 screen, clamped; buttons as the driver gives them.

const mouse = { x: 0, y: 0, held: 0, pressed: 0 };
// The buttons a gamepad holds, beside the mouse's and the touch pads'.
let padHeld = 0;
const readWatchers = [];
const BUTTON_BITS = { 0: 1, 2: 2 };

function clamp(value, low, high) {
  return Math.min(high, Math.max(low, value));
}

function trackPointer(event) {
  const box = canvas.getBoundingClientRect();
  if (box.width <= 0 || box.height <= 0) return;
  mouse.x = clamp(Math.floor(((event.clientX - box.left) * WIDTH) / box.width), 0, WIDTH - 1);
  mouse.y = clamp(Math.floor(((event.clientY - box.top) * HEIGHT) / box.height), 0, HEIGHT - 1);
}

window.addEventListener('mousemove', trackPointer);
canvas.addEventListener('mousedown', (event) => {
  trackPointer(event);
  const bit = BUTTON_BITS[event.button];
  if (bit) {
    mouse.held |= bit;
    mouse.pressed |= bit;
  }
  event.preventDefault();
  startAudio();
});
window.addEventListener('mouseup', (event) => {
  const bit = BUTTON_BITS[event.button];
  if (bit) mouse.held &= ~bit;
});
canvas.addEventListener('contextmenu', (event) => event.preventDefault());
// A button released while the page had no focus sends no mouseup.
window.addEventListener('blur', () => {
  mouse.held = 0;
});

// The state at this frame's read, packed as x | y << 10 | buttons << 20. A click that went
// down and up between two reads still counts as down once, so quick taps (touchpads) are not
// lost.
export function readMouse() {
  for (const watcher of readWatchers) watcher();
  const buttons = mouse.held | mouse.pressed | padHeld;
  mouse.pressed = 0;
  return mouse.x | (mouse.y << 10) | (buttons << 20);
}

// Calls `watcher` at every read of the mouse state, before it is taken.
export function watchMouseReads(watcher) {
  readWatchers.push(watcher);
}

// The pointer's position on the screen, and a new one (clamped) from another way of aiming.
export function pointer() {
  return { x: mouse.x, y: mouse.y };
}

export function placePointer(x, y) {
  mouse.x = clamp(Math.floor(x), 0, WIDTH - 1);
  mouse.y = clamp(Math.floor(y), 0, HEIGHT - 1);
}

// The buttons the gamepad holds: bit 0 the left, bit 1 the right.
export function holdPadButtons(bits) {
  padHeld = bits;
}

// --- Keys: the browser's key names made into the names of the game's key table, which the
// program hands over when it starts (until then no key is taken).

const KEY_NAMES = new Map([
  ['Escape', 'esc'],
  ['Esc', 'esc'],
  ['Enter', 'enter'],
  [' ', 'space'],
  ['Tab', 'tab'],
  ['Backspace', 'backspace'],
  ['Shift', 'shift'],
  ['Control', 'ctrl'],
  ['Alt', 'alt'],
  ['ArrowUp', 'up'],
  ['ArrowDown', 'down'],
  ['ArrowLeft', 'left'],
  ['ArrowRight', 'right'],
]);
// F12 is the browser's (its developer tools), as the window keeps it for screenshots: it never
// reaches the game.
for (let number = 1; number <= 11; ++number) KEY_NAMES.set('F' + number, 'f' + number);
// Keys that keep their meaning to the browser as well (reload, full screen, developer tools).
const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);
const KEY_QUEUE_LIMIT = 64;

// Name -> [first, second, length]: what each key gives the game.
const keyTable = new Map();
const keys = [];
let escapeHandler = () => {};

// The program's key table: [{ name, text: [first, second], length }, ...].
export function useKeys(table) {
  keyTable.clear();
  for (const key of table) keyTable.set(key.name, [key.text[0], key.text[1], key.length]);
}

// What Esc does is the games' to say (it ends a live game, or stops a replay).
export function onEscape(handler) {
  escapeHandler = handler;
}

// Esc from elsewhere than the keyboard (a gamepad's Back).
export function pressEscape() {
  escapeHandler();
}

// The name in the key table of the key the browser calls `key`; undefined for other keys.
function tableName(key) {
  const name = KEY_NAMES.has(key) ? KEY_NAMES.get(key) : key;
  return keyTable.has(name) ? name : undefined;
}

window.addEventListener('keydown', (event) => {
  const name = tableName(event.key);
  if (name === undefined) return;
  const shortcut = event.ctrlKey || event.metaKey || event.altKey;
  if (!shortcut && !BROWSER_KEYS.has(event.key)) event.preventDefault();
  // The keyboard's own repeat is dropped, as in the window: one press is one key.
  if (event.repeat) return;
  startAudio();
  if (name === 'esc') {
    escapeHandler();
  } else {
    queueKey(name);
  }
});

// Queues the press of the key table's `name` (none before the program has handed the table).
export function queueKey(name) {
  const press = keyTable.get(name);
  if (press && keys.length < KEY_QUEUE_LIMIT) keys.push(press);
}

// The game waits for a key (a result on show) from the host's call until it takes one.
let waitingForKey = false;

// The next key press, packed as first | second << 8 | length << 16; -1 when none is waiting.
export function takeKey() {
  const press = keys.shift();
  if (!press) return -1;
  keyWaitOver();
  return press[0] | (press[1] << 8) | (press[2] << 16);
}

export function isWaitingForKey() {
  return waitingForKey;
}

// Said on the status line while the game waits, outside the game's picture.
export const KEY_WAIT_HINT = 'Press a key for a new round \u2014 Esc ends the game';

export function waitsForKey() {
  waitingForKey = true;
  document.body.dataset.waiting = 'key';
  sayAfterNotes(KEY_WAIT_HINT);
}

export function keyWaitOver() {
  if (!waitingForKey) return;
  waitingForKey = false;
  delete document.body.dataset.waiting;
  sayAfterNotes('');
}

// What one game left behind (keys, a click not yet read, a key wait) does not reach the next.
export function clearInput() {
  keys.length = 0;
  mouse.pressed = 0;
  keyWaitOver();
}

// --- Touch: one finger on the picture aims, as the pointer does; the FIRE and VIEW pads hold
// the left and the right button while any finger (or the mouse) is on them, so that aiming
// and firing go together. A tap on the picture while the game waits for a key is a Space.

let aimingFinger = null;

if (navigator.maxTouchPoints > 0) showPads();
window.addEventListener(
  'pointerdown',
  (event) => {
    if (event.pointerType === 'touch') showPads();
  },
  true,
);

// A touch handled here gives no mouse events afterwards (they would press the left button).
for (const element of [canvas, pads.view, pads.fire]) {
  element.addEventListener('touchstart', (event) => event.preventDefault(), { passive: false });
}

canvas.addEventListener('pointerdown', (event) => {
  if (event.pointerType === 'mouse') return;
  event.preventDefault();
  startAudio();
  if (aimingFinger === null) aimingFinger = event.pointerId;
  if (event.pointerId === aimingFinger) trackPointer(event);
  if (waitingForKey) queueKey('space');
});
canvas.addEventListener('pointermove', (event) => {
  if (event.pointerId === aimingFinger) trackPointer(event);
});
for (const name of ['pointerup', 'pointercancel']) {
  canvas.addEventListener(name, (event) => {
    if (event.pointerId === aimingFinger) aimingFinger = null;
  });
}

function holdWith(pad, bit) {
  const fingers = new Set();
  pad.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    startAudio();
    pad.setPointerCapture(event.pointerId);
    fingers.add(event.pointerId);
    pad.classList.add('held');
    mouse.held |= bit;
    mouse.pressed |= bit;
  });
  const release = (event) => {
    if (!fingers.delete(event.pointerId) || fingers.size > 0) return;
    pad.classList.remove('held');
    mouse.held &= ~bit;
  };
  for (const name of ['pointerup', 'pointercancel', 'lostpointercapture']) {
    pad.addEventListener(name, release);
  }
  pad.addEventListener('contextmenu', (event) => event.preventDefault());
}
holdWith(pads.fire, 1);
holdWith(pads.view, 2);
