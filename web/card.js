// The start card: at load the page shows the game's name, the controls (the program hands
// them over: the mouse and the keyboard, the touch pads on a touch screen, the gamepad while
// one is connected) and "Click to begin" over the dimmed first frame. The game's first frame waits until a click or a tap on the picture, a key or a
// gamepad's button takes the card away; none of them reaches the game. Not shown for a replay
// in the page's address, nor with ?no-start-card. The card lies over the canvas, never in it.

import { startAudio } from './sound.js';
import { flagOption, optionText } from './status.js';

const card = document.getElementById('card');
const rows = document.getElementById('card-controls');
const wanted = optionText('replay') === null && !flagOption('no-start-card');
let shown = false;
// The mouse's own press after the pointer's that took the card away: swallowed too, or it
// would land on the canvas, now uncovered, as the game's button.
let swallowMouse = false;

// Keys that keep their meaning to the browser: they leave the card as it is.
const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);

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

// A click or a tap anywhere but on the bar's controls begins; the bar's controls work as ever.
window.addEventListener(
  'pointerdown',
  (event) => {
    if (!shown || event.target.closest('#bar')) return;
    event.preventDefault();
    event.stopPropagation();
    endStartCard();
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
    event.preventDefault();
    event.stopImmediatePropagation();
    if (!event.repeat) endStartCard();
  },
  true,
);
