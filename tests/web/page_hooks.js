// What the browser tests reach in the page beyond its bridge, as globalThis.VortanixTest: the
// mouse and key answers read as the game reads them (once a game has ended, nothing else takes
// them), the sound's state and volume, the live recording, and a look at every screen shown. The test
// server serves this module beside the page (/test/page_hooks.js), so it shares the page's
// modules; the page itself never loads it.

import { watchFrames } from '../canvas.js';
import { readMouse, takeKey } from '../input.js';
import { recordingText } from '../replays.js';
import { audioState, volumeLevel } from '../sound.js';

globalThis.VortanixTest = Object.freeze({
  // [x, y, buttons] as the driver gives them at a frame's read.
  readMouse() {
    const packed = readMouse();
    return [packed & 0x3ff, (packed >> 10) & 0x3ff, packed >> 20];
  },
  // Every key press waiting, each as [first, second, length].
  takeKeys() {
    const presses = [];
    for (let packed; (packed = takeKey()) >= 0;) {
      presses.push([packed & 0xff, (packed >> 8) & 0xff, packed >> 16]);
    }
    return presses;
  },
  audioState,
  // { volume, gain }: the volume control's value and the level the tones are played at.
  volumeLevel,
  // The last live game's recording as it stands (what Download would save).
  recordingText,
  // `watcher` is called after every screen the game shows.
  watchFrames,
});
