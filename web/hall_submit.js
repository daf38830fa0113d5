// Submit to the hall of fame: what the page has to send, and the form that sends it. A live
// game offers its first won round (the hall ranks a replay by its first win), closed at the
// win as the best wins close it, with its ticket when it is a ranked game; a replay file the
// player opens offers itself. The form takes a name (and a key only for a name first used in
// another browser); the answer is one line, the rank or the hall's own words, told by the
// live region as well. The key the page makes for a new name is shown once, when the hall has
// taken the name.

import { announce } from './announce.js';
import { fitCanvas } from './canvas.js';
import { currentGame } from './games.js';
import { LARGEST_REPLAY, sendRun } from './hall_api.js';
import { keyFor, lastName, nameTaken } from './hall_keys.js';
import { recordingText } from './replays.js';

const submitButton = document.getElementById('submit');
const form = document.getElementById('hall-form');
const whatLine = document.getElementById('hall-what');
const nameField = document.getElementById('hall-name');
const keyField = document.getElementById('hall-key');
const sendButton = document.getElementById('hall-send');
const closeButton = document.getElementById('hall-close');
const answerLine = document.getElementById('hall-answer');
const newKeyLine = document.getElementById('hall-new-key');
const newKeyText = document.getElementById('hall-key-text');

let hallHere = false;
// { what, text | bytes, ticket, sent }: what Submit sends, or null.
let offered = null;
const gamesWon = new WeakSet();

// The page is served by a hall: Submit shows whenever there is something to send.
export function useHallSubmit() {
  hallHere = true;
  showSubmit();
}

function showSubmit() {
  const hide = !hallHere || !offered || offered.sent || document.body.dataset.state === 'broken';
  if (submitButton.hidden !== hide) {
    submitButton.hidden = hide;
    fitCanvas();
  }
}

function offer(what) {
  offered = what;
  showSubmit();
  if (!form.hidden) fillForm();
}

// A round won in the live game (the game's call, as for the best wins): the first of its game
// is offered.
export function hallRoundWon(frames, shieldHits, closing) {
  const game = currentGame();
  if (!game || game.replay || gamesWon.has(game)) return;
  gamesWon.add(game);
  const sofar = recordingText();
  offer({
    what: 'the round won ' + (game.ticket ? 'in the ranked game' : 'in this game'),
    text: sofar.endsWith(closing) ? sofar : sofar + closing,
    ticket: game.ticket || null,
    sent: false,
  });
}

// A replay file the player opened is offered as it is.
export function offerReplayFile(name, bytes) {
  offer({ what: 'the replay ' + name, bytes, ticket: null, sent: false });
}

function fillForm() {
  whatLine.textContent = offered
    ? 'Sends ' + offered.what + ' to the hall of fame, under a name:'
    : 'Nothing to send: win a round, or open a replay.';
  sendButton.disabled = !offered || offered.sent;
  answerLine.textContent = '';
  newKeyLine.hidden = true;
}

function tell(line) {
  answerLine.textContent = line;
  announce(line);
  fitCanvas();
}

// The replay's text, or null (and one line) when it cannot go.
function replayText(what) {
  if (what.text !== undefined) return what.text;
  if (what.bytes.length > LARGEST_REPLAY) {
    tell('The hall of fame takes a replay of 1 MiB at most; ' + what.what + ' is larger.');
    return null;
  }
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(what.bytes);
  } catch {
    tell('The hall of fame takes replays as text; ' + what.what + ' is not text.');
    return null;
  }
}

function answerFor(entry) {
  return (
    'Number ' +
    entry.rank +
    ' on the ' +
    entry.board +
    ' board of the hall of fame: ' +
    entry.name +
    ', ' +
    entry.frames +
    ' frames, ' +
    entry.shieldHits +
    ' shield hits.'
  );
}

async function send() {
  const what = offered;
  if (!what || what.sent) return;
  const name = nameField.value;
  const replay = replayText(what);
  if (replay === null) return;
  let key = keyField.value;
  if (key === '') {
    const kept = keyFor(name);
    if (kept.problem) {
      tell('Nothing is sent: ' + kept.problem + '. Give the name a key of your own.');
      return;
    }
    key = kept.key;
  }
  const run = { name, key, replay };
  if (what.ticket) run.token = what.ticket;
  sendButton.disabled = true;
  answerLine.textContent = 'Sending ' + what.what + ' to the hall of fame...';
  newKeyLine.hidden = true;
  let line;
  try {
    const answer = await sendRun(run);
    if (answer.entry) {
      what.sent = true;
      line = answerFor(answer.entry);
      const unseen = nameTaken(name, key);
      keyField.value = '';
      if (unseen) {
        newKeyText.value = unseen;
        newKeyLine.hidden = false;
      }
    } else {
      // The same replay taken before: there is nothing more to send.
      if (answer.status === 409) what.sent = true;
      line = 'The hall of fame did not take ' + what.what + ': ' + answer.refused;
    }
  } catch (error) {
    line = 'The hall of fame did not take ' + what.what + ': ' + error.message + '.';
  }
  sendButton.disabled = what.sent;
  tell(line);
  showSubmit();
}

submitButton.addEventListener('click', () => {
  if (form.hidden) {
    fillForm();
    if (nameField.value === '') nameField.value = lastName();
    form.hidden = false;
    fitCanvas();
  }
  nameField.focus();
});
closeButton.addEventListener('click', () => {
  form.hidden = true;
  fitCanvas();
});
form.addEventListener('submit', (event) => {
  event.preventDefault();
  send();
});
newKeyText.addEventListener('focus', () => newKeyText.select());
