// The start card: at load the page shows the game's name, the controls of the input in use
// and how to begin in its words ("Click to begin", "Press A to begin", "Tap to begin") over the
// dimmed first frame; the program hands over the controls and the words, and says which input
// is in use (the one used last: the mouse and the keyboard, a gamepad, touch). The game's
// first frame waits until a click or a tap on the picture, a key or a gamepad's button takes
// the card away; none of them reaches the game. Not shown for a replay in the page's address,
// nor with ?no-start-card. The card lies over the canvas, never in it; so does the result's
// hint, how to go on after a result in the same words. Left alone, the card plays a demo
// (attract.js), which a press takes away.

import { announce } from './announce.js';
import { demoPlaying, stopDemo } from './attract.js';
import { controlKeeps } from './control_keys.js';
import { startAudio } from './sound.js';
import { flagOption, optionText, sayAfterNotes } from './status.js';

const card = document.getElementById('card');
const rows = document.getElementById('card-controls');
const beginLine = document.getElementById('card-begin');
const resultHint = document.querySelector('#hint span');
const wanted = optionText('replay') === null && !flagOption('no-start-card');
let shown = false;
// The mouse's own press after the pointer's that took the card away: swallowed too, or it
// would land on the canvas, now uncovered, as the game's button.
let swallowMouse = false;

// Keys that keep their meaning to the browser: they leave the card as it is.
const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);

// The program's words for each input: { mouse: { begin, newRound }, pad: ..., touch: ... }.
let words = null;

export function useWords(table) {
  words = table;
  showWords();
}

// Whether the page runs on a touch screen: touch is the input in use until another is used.
export function touchScreen() {
  return navigator.maxTouchPoints > 0;
}

// The input in use changed: 'mouse' (and the keyboard), 'pad' or 'touch'.
export function useWay(way) {
  document.body.dataset.input = way;
  showWords();
}

// How to go on after a result, in the words of the input in use.
export function newRoundWords() {
  return words ? words[document.body.dataset.input || 'mouse'].newRound : '';
}

function showWords() {
  if (!words) return;
  beginLine.textContent = words[document.body.dataset.input || 'mouse'].begin;
  if (shown) announce(beginLine.textContent);
  resultHint.textContent = newRoundWords();
  if (document.body.dataset.waiting === 'key') sayAfterNotes(newRoundWords());
}

// The program's controls: [{ way, name, input, action }, ...], grouped by way.
export function useControls(table) {
  rows.textContent = '';
  let way = null;
  for (const control of table) {
    const row = document.createElement('tr');
    row.className = control.way;
    const cells = [control.way === way ? '' : control.name, control.input, control.action];
    for (const text of cells) {
      const cell = document.createElement('td');
      cell.textContent = text;
      row.appendChild(cell);
    }
    rows.appendChild(row);
    way = control.way;
  }
  if (wanted && !shown && card.dataset.used !== 'yes') show();
}

function show() {
  shown = true;
  card.hidden = false;
  announce(beginLine.textContent);
  document.body.dataset.card = 'start';
}

// True while the card is up: the game's first frame waits.
export function startCardShown() {
  return shown;
}

// Takes the card away (the game begins, or another game is asked for); it never comes back.
export function endStartCard() {
  card.dataset.used = 'yes';
  if (!shown) return;
  shown = false;
  card.hidden = true;
  delete document.body.dataset.card;
  startAudio();
}

// A press on the card: the game begins, or the demo playing there ends (and nothing begins).
export function beginOnCard() {
  if (demoPlaying()) {
    stopDemo();
  } else {
    endStartCard();
  }
}

// A click or a tap anywhere but on the bar's controls begins; the bar's controls work as ever.
window.addEventListener(
  'pointerdown',
  (event) => {
    if (!shown || event.target.closest('#bar')) return;
    event.preventDefault();
    event.stopPropagation();
    beginOnCard();
    swallowMouse = true;
    setTimeout(() => {
      swallowMouse = false;
    }, 1000);
  },
  true,
);
window.addEventListener(
  'mousedown',
  (event) => {
    if (!(shown || swallowMouse) || event.target.closest('#bar')) return;
    swallowMouse = false;
    event.preventDefault();
    event.stopPropagation();
  },
  true,
);

window.addEventListener(
  'keydown',
  (event) => {
    if (!shown) return;
    if (event.ctrlKey || event.metaKey || event.altKey || BROWSER_KEYS.has(event.key)) return;
    // Tab moves the focus among the page's controls, and a control reached by it keeps the
    // keys it uses (Space and Enter, a field's letters): none of them begins.
    if (event.key === 'Tab' || event.target.closest?.('#bar') || controlKeeps(event)) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (!event.repeat) beginOnCard();
  },
  true,
);
