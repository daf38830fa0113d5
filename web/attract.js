// The attract mode: the start card left alone for 30 seconds (no key, click, tap, nor the
// pointer moved) plays a demo: the best win kept on this page, or the won run the game ships,
// on the canvas under the card's dimming, with "DEMO" and the card's words of how to begin in
// place of its controls. A key, a click or a tap on the picture, or a gamepad's button takes it
// away, back to the card, and begins nothing (card.js hands the press here). The program plays
// the demo on its own runs and asks here when to begin and end it; ?no-attract leaves it out.

import { announce } from './announce.js';
import { flagOption } from './status.js';

const IDLE_MS = 30000;
const enabled = !flagOption('no-attract');
const beginLine = document.getElementById('card-begin');

let waitingSince = null; // when the card began to wait, null while it does not
let asked = false; // the page's test hooks asked for the demo at once
let due = false; // the idle time has passed: the demo's replay is being made ready
let text = null; // the demo's replay once ready ('' for the shipped run)
let playing = false;
let stopped = false;
let loadBestWin = () => Promise.resolve(null);

// `loader` resolves to the text of the page's best win, or null when there is none.
export function useBestWins(loader) {
  loadBestWin = loader;
}

// The card waits for the player (again): its idle time begins.
export function cardWaits() {
  waitingSince = performance.now();
  due = false;
  text = null;
}

function becomeDue() {
  due = true;
  loadBestWin()
    .then((found) => {
      text = found || '';
    })
    .catch(() => {
      text = ''; // a best win that cannot be read gives way to the shipped run
    });
}

// True once the card has been left alone for the idle time and the demo's replay is ready.
export function demoWanted() {
  if (!enabled || waitingSince === null) return false;
  if (!due && (asked || performance.now() - waitingSince >= IDLE_MS)) {
    asked = false;
    becomeDue();
  }
  return due && text !== null;
}

// The demo's replay: the best win's text, or '' for the shipped run.
export function demoText() {
  return text || '';
}

// The demo begins (true) or ends, as the program plays it.
export function showDemo(shown) {
  playing = shown;
  stopped = false;
  waitingSince = null;
  if (shown) {
    document.body.dataset.demo = 'on';
    announce('Demo. ' + beginLine.textContent);
  } else {
    delete document.body.dataset.demo;
  }
}

export function demoPlaying() {
  return playing;
}

// The player pressed something: the demo ends at the program's next look.
export function stopDemo() {
  stopped = true;
}

export function demoStopped() {
  return stopped;
}

// For the page's test hooks: the demo as if the card had been left alone for the idle time.
export function playDemoNow() {
  asked = true;
}

// The player is there: the idle time begins again.
window.addEventListener(
  'pointermove',
  () => {
    if (waitingSince !== null && !due) waitingSince = performance.now();
  },
  { passive: true },
);
