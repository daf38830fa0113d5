// The page's own best wins: the ten fastest rounds won in live games on this page (fewest
// frames from the round's start to its twentieth kill, then fewest shield hits, then the
// older), kept in the browser's storage with the recording of each (packed as a link's data).
// Best wins shows them in the bar, each with a Download and a Share of its recording.

import { fitCanvas } from './canvas.js';
import { recordingText } from './replays.js';
import {
  MOST_LINK_CHARACTERS,
  MOST_REPLAY_BYTES,
  packReplay,
  shareReplay,
  unpackReplay,
} from './share.js';
import { noteRoundWon } from './announce.js';
import { say } from './status.js';
import { pageButton } from './page_button.js';
import { pageStorage, setAside } from './page_storage.js';

const STORAGE_KEY = 'vortanix-best-wins';
// Where a list that could not be read is put aside, so that it is never written over.
const SET_ASIDE_KEY = 'vortanix-best-wins-unread';
const KEPT = 10;
// Frames a second at which the seconds of a win are told (the game's usual pace).
const LISTED_FPS = 70;

const bestButton = document.getElementById('best');
const listBox = document.getElementById('best-list');

function goodEntry(entry) {
  return (
    entry &&
    Number.isInteger(entry.frames) &&
    entry.frames > 0 &&
    Number.isInteger(entry.shieldHits) &&
    entry.shieldHits >= 0 &&
    entry.shieldHits < 40 &&
    typeof entry.date === 'string' &&
    typeof entry.data === 'string'
  );
}

// { wins, others, problem, locked }: the entries that read right, those that did not (kept),
// what was wrong, and whether the list may not be written.
function loadWins() {
  const store = pageStorage();
  if (!store) return { wins: [], problem: 'This browser keeps nothing for the page.' };
  const text = store.getItem(STORAGE_KEY);
  if (text === null) return { wins: [] };
  let read;
  try {
    read = JSON.parse(text);
  } catch {
    read = null;
  }
  if (!Array.isArray(read)) {
    let key;
    try {
      key = setAside(store, SET_ASIDE_KEY, text);
    } catch {
      // No room to set it aside: it stays where it is, and no win is written over it.
      return {
        wins: [],
        locked: true,
        problem:
          'The best wins kept in this browser could not be read; they are left ' +
          'as they are, and no win is kept over them.',
      };
    }
    return {
      wins: [],
      problem:
        'The best wins kept in this browser could not be read; they ' +
        'are set aside as ' +
        key +
        '.',
    };
  }
  const wins = read.filter(goodEntry);
  // Kept as they are, after the wins, when the list is written again.
  const others = read.filter((entry) => !goodEntry(entry));
  const problem =
    others.length > 0
      ? others.length + ' of the best wins kept in this browser could not be read.'
      : undefined;
  return { wins, others, problem };
}

function faster(a, b) {
  return a.frames !== b.frames ? a.frames < b.frames : a.shieldHits < b.shieldHits;
}

// The rank (1 to 10) of a win among `wins`, 0 when it does not enter; a tie goes after.
function rankFor(wins, frames, shieldHits) {
  let place = 0;
  while (place < wins.length && !faster({ frames, shieldHits }, wins[place])) ++place;
  return place < KEPT ? place + 1 : 0;
}

// A round won in the live game just now (the game's call): `closing`, the check of the win's
// frame, ends its recording at the win (unless the recording ends with it already). What
// became of it shows on the status line.
export function roundWon(frames, shieldHits, closing) {
  noteRoundWon();
  const sofar = recordingText();
  const text = sofar.endsWith(closing) ? sofar : sofar + closing;
  keepWin(frames, shieldHits, text).catch((error) =>
    say('This win could not be kept among the best wins: ' + error.message),
  );
}

// Resolves to the win's rank among the best wins, 0 when it is not among them, -1 when it
// could not be kept.
async function keepWin(frames, shieldHits, text) {
  const date = new Date().toISOString();
  const data = await packReplay(text);
  if (data.length > MOST_LINK_CHARACTERS || new Blob([text]).size > MOST_REPLAY_BYTES) {
    // Kept, it could never be unpacked again (nor downloaded, nor shared).
    say(
      'This win could not be kept among the best wins: its recording is larger than a kept ' +
        'win may be (' +
        MOST_REPLAY_BYTES / (1024 * 1024) +
        ' MiB, or ' +
        MOST_LINK_CHARACTERS +
        ' characters packed).',
    );
    return -1;
  }
  const { wins, others = [], problem, locked } = loadWins();
  if (locked) {
    say('This win could not be kept among the best wins: ' + problem);
    return -1;
  }
  const rank = rankFor(wins, frames, shieldHits);
  if (rank === 0) return 0;
  wins.splice(rank - 1, 0, { frames, shieldHits, date, data });
  wins.length = Math.min(wins.length, KEPT);
  try {
    pageStorage().setItem(STORAGE_KEY, JSON.stringify(wins.concat(others)));
  } catch (error) {
    say('This win could not be kept among the best wins: ' + (problem || error.message));
    return -1;
  }
  say('A round won in ' + frames + ' frames: number ' + rank + ' of the best wins.');
  if (!listBox.hidden) showList();
  return rank;
}

function dateText(iso) {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? iso : date.toLocaleString();
}

async function recordingOf(entry) {
  const unpacked = await unpackReplay(entry.data);
  if (unpacked.problem) throw new Error(unpacked.problem);
  return new TextDecoder().decode(unpacked.bytes);
}

// The text of the best win, the first of the list (the start card's demo): null when there
// is none.
export async function bestWinRecording() {
  const { wins } = loadWins();
  return wins.length > 0 ? recordingOf(wins[0]) : null;
}

function downloadWin(entry, rank) {
  recordingOf(entry)
    .then((text) => {
      const address = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
      const link = document.createElement('a');
      link.href = address;
      link.download = 'vortanix-best-' + rank + '-' + entry.frames + '.replay';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(address), 60000);
    })
    .catch((error) => say(error.message));
}

function showList() {
  const { wins, problem } = loadWins();
  listBox.replaceChildren();
  const heading = document.createElement('p');
  heading.textContent =
    wins.length === 0
      ? 'No best wins yet: win a round (twenty aliens) and it is kept here.'
      : 'Best wins (rank, date, frames, seconds at ' + LISTED_FPS + ' fps, shield hits):';
  listBox.appendChild(heading);
  if (problem) {
    const line = document.createElement('p');
    line.textContent = problem;
    listBox.appendChild(line);
  }
  const list = document.createElement('ol');
  wins.forEach((entry, index) => {
    const item = document.createElement('li');
    const text = document.createElement('span');
    text.textContent =
      dateText(entry.date) +
      ' · ' +
      entry.frames +
      ' frames · ' +
      (entry.frames / LISTED_FPS).toFixed(2) +
      ' s · ' +
      entry.shieldHits +
      ' shield hits ';
    item.append(
      text,
      pageButton('Download', "Saves this win's recording", () => downloadWin(entry, index + 1)),
      pageButton('Share', 'Copies a link that plays this win', () => {
        recordingOf(entry)
          .then((replay) => shareReplay(replay, 'this win'))
          .catch((error) => say(error.message));
      }),
    );
    list.appendChild(item);
  });
  listBox.appendChild(list);
  listBox.hidden = false;
  fitCanvas();
}

bestButton.addEventListener('click', () => {
  if (listBox.hidden) {
    showList();
  } else {
    listBox.hidden = true;
    fitCanvas();
  }
});
