// The replay viewer's controls, under the picture while a replay plays at a pace: pause and go
// on (the button, Space, a click on the picture), a frame or ten back and forward (the buttons,
// Left and Right, with Shift ten), the speed (its list, Up and Down), and the timeline, which
// seeks as it is dragged (Home and End, and the number keys to tenths of the run). The game
// takes the commands at its frames and tells where it stands; nothing here changes what it
// plays.

import { canvas, fitCanvas } from './canvas.js';
import { TEXT_FIELDS } from './input.js';

const bar = document.getElementById('viewer');
const playButton = document.getElementById('viewer-play');
const backButton = document.getElementById('viewer-back');
const forwardButton = document.getElementById('viewer-forward');
const speedList = document.getElementById('viewer-speed');
const timeline = document.getElementById('viewer-timeline');
const where = document.getElementById('viewer-where');
const results = document.getElementById('viewer-results');

// How often the frame shown under the picture changes while the replay plays.
const WHERE_INTERVAL_MS = 100;

// Commands not yet taken, oldest first; a seek replaces the one still waiting.
const commands = [];
const shown = { frame: -1, lastFrame: -1, paused: null, speed: -1, at: 0 };

function ask(kind, value = 0) {
  if (bar.hidden) return;
  if (kind === 'seek' && commands.length && commands.at(-1).kind === 'seek') commands.pop();
  commands.push({ kind, value });
}

// The oldest command for the game: { kind, value }, or null.
export function takeViewerCommand() {
  return commands.shift() || null;
}

// Where the viewer stands, at every frame it shows; `screen` is the hash of the screen on show
// while paused ('' when playing).
export function viewerStatus(frame, lastFrame, round, kills, shieldHits, paused, speed, screen) {
  if (bar.hidden) {
    bar.hidden = false;
    fitCanvas(); // the controls take a line of the bar
  }
  const now = performance.now();
  if (paused !== shown.paused) {
    shown.paused = paused;
    playButton.textContent = paused ? 'Play' : 'Pause';
    playButton.setAttribute('aria-pressed', String(paused));
  }
  if (speed !== shown.speed) {
    shown.speed = speed;
    speedList.value = String(speed);
  }
  if (lastFrame !== shown.lastFrame) {
    shown.lastFrame = lastFrame;
    timeline.max = String(Math.max(lastFrame, 1));
  }
  if (frame !== shown.frame && (paused || now - shown.at >= WHERE_INTERVAL_MS)) {
    shown.frame = frame;
    shown.at = now;
    if (document.activeElement !== timeline) timeline.value = String(frame);
    where.textContent =
      'frame ' +
      frame +
      ' of ' +
      lastFrame +
      ', round ' +
      round +
      ': ' +
      kills +
      ' destroyed, ' +
      shieldHits +
      ' shield hits';
  }
  const data = document.body.dataset;
  if (paused) {
    data.viewerFrame = String(frame);
    data.viewerScreen = screen;
  } else {
    delete data.viewerFrame;
    delete data.viewerScreen;
  }
}

// A round's result at `frame`: a mark on the timeline (a tick of its list of marks).
export function viewerResult(frame) {
  const mark = document.createElement('option');
  mark.value = String(frame);
  results.appendChild(mark);
  document.body.dataset.viewerResults = [...results.options].map((o) => o.value).join(' ');
}

// A game begins or ends: the controls go until a replay shows them again.
export function hideViewer() {
  if (!bar.hidden) {
    bar.hidden = true;
    fitCanvas();
  }
  commands.length = 0;
  Object.assign(shown, { frame: -1, lastFrame: -1, paused: null, speed: -1 });
  results.textContent = '';
  delete document.body.dataset.viewerResults;
  delete document.body.dataset.viewerFrame;
  delete document.body.dataset.viewerScreen;
}

playButton.addEventListener('click', () => ask('pause'));
backButton.addEventListener('click', () => ask('step', -1));
forwardButton.addEventListener('click', () => ask('step', 1));
speedList.addEventListener('change', () => ask('speed', Number(speedList.value)));
timeline.addEventListener('input', () => ask('seek', Number(timeline.value)));
canvas.addEventListener('click', () => ask('pause'));

// The keys of the viewer, while it is shown; each is the viewer's alone.
const KEYS = new Map([
  [' ', () => ask('pause')],
  ['ArrowRight', (event) => ask('step', event.shiftKey ? 10 : 1)],
  ['ArrowLeft', (event) => ask('step', event.shiftKey ? -10 : -1)],
  ['ArrowUp', () => ask('faster')],
  ['ArrowDown', () => ask('slower')],
  ['Home', () => ask('seek', 1)],
  ['End', () => ask('seek', Number.MAX_SAFE_INTEGER)],
]);
window.addEventListener(
  'keydown',
  (event) => {
    if (bar.hidden || event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.target instanceof Element && event.target.matches(TEXT_FIELDS)) return;
    const digit = /^[0-9]$/.test(event.key) ? Number(event.key) : null;
    const action = KEYS.get(event.key);
    if (!action && digit === null) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    if (event.repeat && !event.key.startsWith('Arrow')) return;
    if (action) action(event);
    else ask('tenth', digit);
  },
  { capture: true },
);
