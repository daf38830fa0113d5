// The page's options and its status: the options in the page's address (the program reads
// and checks fps, mute, seed, scale and the gamepad's; the page reads replay and present), the
// status line with the notes about options that could not be used, and which of the bar's
// controls are shown.
//
// Options: ?fps=N (frames per second, 0 unpaced), ?mute, ?seed=S (start-up clock reading),
// ?scale=N (whole-number pixel scale), ?replay=FILE (plays an input script served with the page),
// the gamepad's ?pad-deadzone=P, ?pad-curve=E, ?pad-speed=S and ?no-pad, ?no-start-card (a
// live game begins at once, without the card of the controls), ?no-attract (the card left
// alone plays no demo), ?reduce-flashes (the picture's wide flashes blended over frames),
// ?sound-cues (a caption for each tone the picture may not show), ?view-press=held,
// ?present=2d or ?present=webgl (how the picture is drawn: presenter.js), and the
// bindings ?fire=, ?view=, ?end= (lists of input names: key-space,pad-a) and
// ?mouse-buttons=swapped. The settings panel keeps its choices in the browser's storage; an
// option in the address wins over a stored one.

import { canvas, fitCanvas } from './canvas.js';

const params = new URLSearchParams(window.location.search);

// The options the settings panel keeps in the browser's storage (settings_panel.js), by name;
// the address's win over them for the load they are given in.
export const STORED_OPTIONS_KEY = 'vortanix-options';

export function storedOptions() {
  try {
    const stored = JSON.parse(localStorage.getItem(STORED_OPTIONS_KEY) || '{}');
    return stored && typeof stored === 'object' && !Array.isArray(stored) ? stored : {};
  } catch {
    return {}; // unreadable storage, or not ours: nothing stored
  }
}
const stored = storedOptions();

function storedText(name) {
  return typeof stored[name] === 'string' ? stored[name] : null;
}

// The option's text as the address gives it (the first, when it is given more than once), else
// as the settings panel stored it; null when it is absent from both.
export function optionText(name) {
  return params.has(name) ? params.get(name) : storedText(name);
}

// A flag is on when it is given, unless it is given as 0.
export function flagOption(name) {
  const text = optionText(name);
  return text !== null && text !== '0';
}

// Whether the page's address gives the option (it wins over the stored one).
export function addressGives(name) {
  return params.has(name);
}

// --- The status line; the layout follows it, as a longer text may take more lines.

const messageLine = document.getElementById('message');
const notes = [];

export function say(text) {
  if (messageLine.textContent === text) return;
  messageLine.textContent = text;
  fitCanvas();
}

// A note that stays on the status line while games come and go.
export function note(text) {
  notes.push(text);
  say(notes.join(' '));
}

// The notes, then `text` if there is one.
export function sayAfterNotes(text) {
  say(text ? notes.concat(text).join(' ') : notes.join(' '));
}

const PAGE_OPTIONS = new Set([
  'fps',
  'mute',
  'seed',
  'scale',
  'replay',
  'pad-deadzone',
  'pad-curve',
  'pad-speed',
  'no-pad',
  'no-start-card',
  'no-attract',
  'reduce-flashes',
  'sound-cues',
  'view-press',
  'present',
  'fire',
  'view',
  'end',
  'mouse-buttons',
]);
for (const name of new Set(params.keys())) {
  if (!PAGE_OPTIONS.has(name)) note('The page has no option "' + name + '"; it is ignored.');
}

// --- The bar's controls. A click never gives them the focus, so Space and Enter stay the
// game's keys; Tab reaches them (with a visible focus), and then they keep Space and Enter.

for (const button of document.querySelectorAll('#bar button')) {
  button.addEventListener('mousedown', (event) => event.preventDefault());
}

const endButton = document.getElementById('end');
const againButton = document.getElementById('again');
const openButton = document.getElementById('open');
// The licence line shows while no game runs: while the page loads and between games.
const licenceLine = document.getElementById('licence');

// `loading`, `running`, `ended`, `failed` (nothing could start) or `broken` (the game itself
// cannot run any more).
export function showControls(state) {
  document.body.dataset.state = state;
  const running = state === 'running';
  endButton.hidden = !running;
  againButton.hidden = running || state === 'broken';
  openButton.hidden = state === 'broken';
  licenceLine.hidden = running;
  canvas.style.cursor = running ? '' : 'default';
  fitCanvas(); // the bar may take more or fewer lines
}
