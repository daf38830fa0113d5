// Hall of fame: the hall's two boards in the bar, the open one (every verified win) and the
// live one (the wins of ranked games), a page of entries at a time, best first. Each entry
// can be watched in the page (its replay in the viewer) and downloaded (its replay file).
// What the hall holds is shown as text, never read as markup.

import { fitCanvas } from './canvas.js';
import { requestGame } from './games.js';
import { readBoard, readReplay, replayAddress } from './hall_api.js';
import { say } from './status.js';
import { pageButton } from './page_button.js';

const ENTRIES_SHOWN = 10;
// Frames a second at which the seconds of a run are told (the game's usual pace).
const LISTED_FPS = 70;
const BOARDS = [
  { board: 'open', label: 'Open board', title: 'Every verified win' },
  { board: 'live', label: 'Live board', title: 'The wins of ranked games' },
];

const hallButton = document.getElementById('hall');
const listBox = document.getElementById('hall-list');
const shown = { board: 'open', offset: 0 };
// Only the answer to the last request is shown.
let asked = 0;

export function useHallBoard() {
  hallButton.hidden = false;
  fitCanvas();
}

function line(text) {
  const made = document.createElement('p');
  made.textContent = text;
  return made;
}

function dateText(iso) {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? iso : date.toLocaleString();
}

function fileName(entry) {
  return 'hall-' + entry.id + '.replay';
}

function watch(entry) {
  readReplay(entry.id)
    .then((bytes) => requestGame({ replay: true, name: fileName(entry), bytes }))
    .catch((error) => say('The run could not be watched: ' + error.message + '.'));
}

function download(entry) {
  const link = document.createElement('a');
  link.href = replayAddress(entry.id);
  link.download = fileName(entry);
  document.body.appendChild(link);
  link.click();
  link.remove();
}

function entryItem(entry) {
  const item = document.createElement('li');
  item.value = entry.rank;
  const text = document.createElement('span');
  text.className = 'hall-entry';
  // A name may be written right to left: isolated, it cannot turn the line around it.
  const name = document.createElement('bdi');
  name.textContent = entry.name;
  text.append(
    name,
    ' · ' +
      entry.frames +
      ' frames · ' +
      (entry.frames / LISTED_FPS).toFixed(2) +
      ' s · ' +
      entry.shieldHits +
      ' shield hits · ' +
      dateText(entry.submitted) +
      (entry.madeBy === null ? '' : ' · made by ' + entry.madeBy),
  );
  const who = 'number ' + entry.rank + ', ' + entry.name;
  const watchButton = pageButton('Watch', 'Plays this run in the page', () => watch(entry));
  watchButton.setAttribute('aria-label', 'Watch ' + who);
  const downloadButton = pageButton('Download', "Saves this run's replay", () => download(entry));
  downloadButton.setAttribute('aria-label', 'Download ' + who);
  item.append(text, watchButton, downloadButton);
  return item;
}

function boardSwitch() {
  const row = document.createElement('p');
  row.append('Hall of fame:');
  for (const { board, label, title } of BOARDS) {
    const made = pageButton(label, title, () => showBoard(board, 0));
    made.setAttribute('aria-pressed', String(board === shown.board));
    row.append(made);
  }
  return row;
}

function pageRow(total) {
  const row = document.createElement('p');
  const last = Math.min(shown.offset + ENTRIES_SHOWN, total);
  row.append(
    total === 0
      ? 'No runs on the ' + shown.board + ' board yet.'
      : 'Numbers ' + (shown.offset + 1) + ' to ' + last + ' of ' + total + '.',
  );
  const earlier = pageButton('Previous', 'The better runs before these', () =>
    showBoard(shown.board, Math.max(0, shown.offset - ENTRIES_SHOWN)),
  );
  earlier.disabled = shown.offset === 0;
  const later = pageButton('Next', 'The runs after these', () =>
    showBoard(shown.board, shown.offset + ENTRIES_SHOWN),
  );
  later.disabled = last >= total;
  row.append(earlier, later);
  return row;
}

// Shows a page of a board, from `offset`; the page's controls keep the keyboard's place.
async function showBoard(board, offset) {
  const request = ++asked;
  const focused = listBox.contains(document.activeElement) ? document.activeElement.title : null;
  shown.board = board;
  shown.offset = offset;
  let parts;
  try {
    const { total, entries } = await readBoard(board, ENTRIES_SHOWN, offset);
    if (request !== asked) return;
    const list = document.createElement('ol');
    list.append(...entries.map(entryItem));
    parts = [boardSwitch(), pageRow(total), list];
  } catch (error) {
    if (request !== asked) return;
    parts = [boardSwitch(), line('The hall of fame could not be read: ' + error.message + '.')];
  }
  listBox.replaceChildren(...parts);
  listBox.dataset.board = board;
  listBox.dataset.offset = String(offset);
  listBox.hidden = false;
  fitCanvas();
  if (focused) {
    const again = [...listBox.querySelectorAll('button')].find((b) => b.title === focused);
    if (again && !again.disabled) again.focus();
  }
}

hallButton.addEventListener('click', () => {
  if (listBox.hidden) {
    showBoard(shown.board, shown.offset);
  } else {
    listBox.hidden = true;
    fitCanvas();
  }
});
