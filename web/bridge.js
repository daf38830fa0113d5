// The one object the game calls from its web host (the EM_JS calls of src/hosts/web): what the
// program asks of the page and what it tells it, nothing else. The player's input goes the
// other way through it too: the program takes the page's records and reads the gamepads at
// each frame mark.

import { cardWaits, demoStopped, demoText, demoWanted, showDemo } from './attract.js';
import { fixScale } from './canvas.js';
import { roundWon } from './best_wins.js';
import { hallRoundWon } from './hall_submit.js';
import {
  beginOnCard,
  endStartCard,
  startCardShown,
  touchScreen,
  useControls,
  useWay,
  useWords,
} from './card.js';
import {
  requestBytes,
  requestName,
  requestSeed,
  started,
  ended,
  replayOutcome,
  stopRequested,
  takeRequest,
} from './games.js';
import { readPads } from './gamepad.js';
import { keyWait } from './input.js';
import { screenShown, showLatest } from './presenter.js';
import { inputRecords, inputTaken } from './input_records.js';
import { recordingLines, recordingStarted } from './replays.js';
import { tone } from './sound.js';
import { flagOption, note, optionText } from './status.js';
import { takeViewerCommand, viewerResult, viewerStatus } from './viewer.js';

globalThis.VortanixPage = Object.freeze({
  // At start-up: the game's controls, and the options in the page's address.
  useControls,
  useWords,
  optionText,
  flagOption,
  note,
  fixScale,
  // The games: which to play next, when one is to stop, how each went.
  takeRequest,
  requestName,
  requestBytes,
  requestSeed,
  stopRequested,
  started,
  // The game's last screen goes on the page before the page hears how it ended.
  ended(exitCode, reason, screen) {
    showLatest();
    ended(exitCode, reason, screen);
  },
  replayOutcome,
  // Playing: the start card, the screen, the tones, the key wait's hint.
  startCardShown,
  endStartCard,
  beginOnCard,
  screenShown,
  tone,
  keyWait,
  // The input in use, for the card's and the hint's words.
  touchScreen,
  useWay,
  // The player's input: the records held since the last take, and the gamepads.
  inputRecords,
  inputTaken,
  readPads,
  // The start card's demo: when the card waits and is left alone, its replay, its look, its end.
  cardWaits,
  demoWanted,
  demoText,
  showDemo,
  demoStopped,
  // A replay in the viewer: the player's commands, and where it stands.
  takeViewerCommand,
  viewerStatus,
  viewerResult,
  // The recording of a live game, as it is written, and each round won in it (for the best
  // wins, and for the hall of fame when the page has one).
  recordingStarted,
  recordingLines,
  roundWon(frames, shieldHits, closing) {
    roundWon(frames, shieldHits, closing);
    hallRoundWon(frames, shieldHits, closing);
  },
});
