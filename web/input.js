// The player's input as the browser reports it, made into the game's typed records
// (input_records.js): the mouse, the keys and touch. The game makes them into the mouse
// driver's state and its key presses; the gamepads are read apart (gamepad.js).

import { WIDTH, HEIGHT, canvas, pads, showPads } from './canvas.js';
import {
  BACK,
  FORWARD,
  LEFT,
  MIDDLE,
  RIGHT,
  sendButton,
  sendFocusLost,
  sendKey,
  sendKeyUp,
  sendPointer,
  sendTouch,
} from './input_records.js';
import { startAudio } from './sound.js';
import { announceResult } from './announce.js';
import { newRoundWords, startCardShown } from './card.js';
import { sayAfterNotes } from './status.js';
import { controlKeeps } from './control_keys.js';

// --- Mouse: the position on the 640 x 480 screen, clamped; the buttons as the browser reports
// them (the system's own left-handed swap made already), which the program's bindings read.

const BUTTONS = { 0: LEFT, 2: RIGHT, 1: MIDDLE, 3: BACK, 4: FORWARD };

function clamp(value, low, high) {
  return Math.min(high, Math.max(low, value));
}

function trackPointer(event) {
  const box = canvas.getBoundingClientRect();
  if (box.width <= 0 || box.height <= 0) return;
  sendPointer(
    clamp(Math.floor(((event.clientX - box.left) * WIDTH) / box.width), 0, WIDTH - 1),
    clamp(Math.floor(((event.clientY - box.top) * HEIGHT) / box.height), 0, HEIGHT - 1),
  );
}

window.addEventListener('mousemove', trackPointer);
canvas.addEventListener('mousedown', (event) => {
  trackPointer(event);
  if (event.button in BUTTONS) sendButton(BUTTONS[event.button], true);
  event.preventDefault();
  startAudio();
});
window.addEventListener('mouseup', (event) => {
  if (event.button in BUTTONS) sendButton(BUTTONS[event.button], false);
});
canvas.addEventListener('contextmenu', (event) => event.preventDefault());
// A button released while the page had no focus sends no mouseup.
window.addEventListener('blur', sendFocusLost);

// --- Keys: the browser's key names made into the names of the game's key table.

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

let escapeHandler = () => {};

// What Esc does is the games' to say (it ends a live game, or stops a replay).
export function onEscape(handler) {
  escapeHandler = handler;
}

// The game's name of the key the browser calls `key`: a named key of the table, or one
// printable character that stands for itself; undefined for the keys the game does not have.
function gameKeyName(key) {
  if (KEY_NAMES.has(key)) return KEY_NAMES.get(key);
  if (key.length !== 1) return undefined;
  const code = key.charCodeAt(0);
  return code > 32 && code < 127 ? key : undefined;
}

window.addEventListener('keydown', (event) => {
  const name = gameKeyName(event.key);
  if (name === undefined || controlKeeps(event)) return;
  // While the start card is up a key is never the game's: the card takes what begins, and
  // leaves Tab (which only moves the focus) and a control's keys to the page. Esc stays the
  // game's end wherever the focus is.
  if (startCardShown() && name !== 'esc') return;
  const shortcut = event.ctrlKey || event.metaKey || event.altKey;
  // Tab is the game's and moves the focus among the page's controls as well.
  if (!shortcut && !BROWSER_KEYS.has(event.key) && event.key !== 'Tab') event.preventDefault();
  // The keyboard's own repeat is dropped, as in the window: one press is one key.
  if (event.repeat) return;
  startAudio();
  if (name === 'esc') {
    escapeHandler();
  } else {
    sendKey(name);
  }
});
// A key let go: a key bound to fire or view holds its button until then.
window.addEventListener('keyup', (event) => {
  const name = gameKeyName(event.key);
  if (name === undefined || name === 'esc' || controlKeeps(event)) return;
  sendKeyUp(name.length === 1 ? name.toLowerCase() : name);
});

// --- The key wait: the program says when the game waits for a key (a result on show).

// Said on the status line while the game waits, and over the picture (the result's hint, never
// in the game's screen), in the words of the input in use.
export function keyWait(waiting) {
  if (waiting) {
    document.body.dataset.waiting = 'key';
    sayAfterNotes(newRoundWords());
    announceResult(newRoundWords());
  } else {
    keyWaitOver();
  }
}

export function keyWaitOver() {
  if (document.body.dataset.waiting === undefined) return;
  delete document.body.dataset.waiting;
  sayAfterNotes('');
}

// --- Touch: one finger on the picture aims, as the pointer does; the FIRE and VIEW pads hold
// the left and the right button while any finger (or the mouse) is on them, so that aiming
// and firing go together. A finger on the picture while the game waits for a key is a Space
// (the game's to say).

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
  sendTouch();
});
canvas.addEventListener('pointermove', (event) => {
  if (event.pointerId === aimingFinger) trackPointer(event);
});
for (const name of ['pointerup', 'pointercancel']) {
  canvas.addEventListener(name, (event) => {
    if (event.pointerId === aimingFinger) aimingFinger = null;
  });
}

function holdWith(pad, button) {
  const fingers = new Set();
  pad.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    startAudio();
    pad.setPointerCapture(event.pointerId);
    if (fingers.size === 0) sendButton(button, true, event.pointerType !== 'mouse' ? 1 : 2);
    fingers.add(event.pointerId);
    pad.classList.add('held');
  });
  const release = (event) => {
    if (!fingers.delete(event.pointerId) || fingers.size > 0) return;
    pad.classList.remove('held');
    sendButton(button, false, 1);
  };
  for (const name of ['pointerup', 'pointercancel', 'lostpointercapture']) {
    pad.addEventListener(name, release);
  }
  pad.addEventListener('contextmenu', (event) => event.preventDefault());
}
holdWith(pads.fire, LEFT);
holdWith(pads.view, RIGHT);
