// The one object the game calls from its web host (the EM_JS calls of src/hosts/web): what the
// program asks of the page and what it tells it, nothing else.

import { present, fixScale } from './canvas.js';
import { roundWon } from './best_wins.js';
import { startCardShown, useControls } from './card.js';
import {
  requestBytes,
  requestName,
  started,
  ended,
  replayOutcome,
  stopRequested,
  takeRequest,
} from './games.js';
import { usePad } from './gamepad.js';
import { readMouse, takeKey, useKeys, waitsForKey } from './input.js';
import { recordingLines, recordingStarted } from './replays.js';
import { tone } from './sound.js';
import { flagOption, note, optionText } from './status.js';

globalThis.VortanixPage = Object.freeze({
  // At start-up: the game's keys and controls, and the options in the page's address (the
  // gamepad's settings among them).
  useKeys,
  useControls,
  optionText,
  flagOption,
  note,
  fixScale,
  usePad,
  // The games: which to play next, when one is to stop, how each went.
  takeRequest,
  requestName,
  requestBytes,
  stopRequested,
  started,
  ended,
  replayOutcome,
  // Playing: the start card, the screen, the tones, the mouse and the keys.
  startCardShown,
  present,
  tone,
  readMouse,
  takeKey,
  waitsForKey,
  // The recording of a live game, as it is written, and each round won in it.
  recordingStarted,
  recordingLines,
  roundWon,
});
