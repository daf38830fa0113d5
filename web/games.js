// The games the page plays, one after the other: the game takes the next request when it is
// ready for one (at load, and after each game). A request while a game runs ends that game
// first, as End does. The game's script is loaded with the first request; how each game ends
// is kept on the page's body (data-exit-code, data-reason, data-screen).

import { announce } from './announce.js';
import { endStartCard } from './card.js';
import { keyWaitOver } from './input.js';
import { dropHeldKeys, sendKey } from './input_records.js';
import { hideViewer } from './viewer.js';
import { say, sayAfterNotes, showControls } from './status.js';

let request = null;
let current = null;
let stopAsked = false;
let outcome = null;
let gameLoaded = false;

// `next`: { replay: false } for a live game ({ replay: false, seed, ticket } for a ranked one:
// the seed and the ticket of the hall of fame), { replay: true, name, bytes } for a replay.
export function requestGame(next) {
  request = next;
  if (document.body.dataset.state === 'running') stopAsked = true;
  if (!gameLoaded) {
    gameLoaded = true;
    loadGame();
  }
}

// 0 when nothing is asked; 1 for a live game; 2 for a replay (requestName and requestBytes
// hold it). What one game left behind in the page does not reach the next.
export function takeRequest() {
  if (!request) return 0;
  current = request;
  request = null;
  stopAsked = false;
  dropHeldKeys();
  keyWaitOver();
  return current.replay ? 2 : 1;
}

export function requestName() {
  return current.replay ? current.name : '';
}

export function requestBytes() {
  return current.replay ? current.bytes : new Uint8Array(0);
}

// A live game's own seed; NaN when it plays the page's (?seed=) or the clock's.
export function requestSeed() {
  return !current.replay && typeof current.seed === 'number' ? current.seed : NaN;
}

// The game running, or the last one, as it was requested; null before the first.
export function currentGame() {
  return current;
}

// True once the running game is to end (another is to start, or a replay is stopped).
export function stopRequested() {
  return stopAsked;
}

// Esc and the End control: a live game takes the key (so that its recording ends with it); a
// replay answers from its script, so it is stopped at the next frame instead, as the window
// stops one.
export function endGame() {
  endStartCard(); // End on the start card: the game begins, and its first frame ends it
  if (document.body.dataset.state === 'running' && document.body.dataset.game === 'replay') {
    stopAsked = true;
  } else {
    sendKey('esc');
  }
}

document.getElementById('end').addEventListener('click', () => {
  if (document.body.dataset.state === 'running') endGame();
});
document.getElementById('again').addEventListener('click', () => requestGame({ replay: false }));

function keepResult(exitCode, reason, screen) {
  const data = document.body.dataset;
  data.exitCode = exitCode;
  data.reason = reason;
  if (screen) {
    data.screen = screen;
  } else {
    delete data.screen;
  }
}

// What the replay just played came to, as the game tells it (verified or not, its rounds).
export function replayOutcome(line) {
  outcome = line;
  document.body.dataset.outcome = line;
}

export function started() {
  hideViewer();
  // A replay asked for while the start card was up plays at once.
  if (current.replay) endStartCard();
  for (const name of ['exitCode', 'reason', 'screen', 'outcome']) {
    delete document.body.dataset[name];
  }
  outcome = null;
  showControls('running');
  document.body.dataset.game = current.replay ? 'replay' : 'live';
  sayAfterNotes(current.replay ? 'Playing ' + current.name + '.' : '');
}

// `screen`: the hash of the screen the game ended on.
export function ended(exitCode, reason, screen) {
  hideViewer();
  keepResult(exitCode, reason, screen);
  keyWaitOver();
  showControls('ended');
  if (exitCode === 0) {
    const what = current.replay
      ? 'The replay has ended' + (outcome ? ': ' + outcome : '')
      : 'The game has ended';
    say(what + '. Play again, or open a replay.');
    announce(what + '.');
  } else if (exitCode === 3) {
    // Played to its end, but this build does not give what the replay's checks say.
    say('The replay has ended, but it does not play the same here: ' + reason);
  } else {
    say('The game could not go on: ' + (reason || 'the program could not run'));
  }
}

// Nothing could start (`broken`: the game itself cannot run any more).
export function failed(reason, broken = false) {
  endStartCard();
  keepResult(1, reason, null);
  showControls(broken ? 'broken' : 'failed');
  say(reason);
}

function loadGame() {
  // What the game's script (emscripten's) takes from the page.
  window.Module = {
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: (what) => failed('The game stopped with an error: ' + what, true),
  };
  const script = document.createElement('script');
  script.src = 'vortanix.js';
  script.onerror = () => failed("The game's script vortanix.js could not be loaded.", true);
  document.body.appendChild(script);
}
