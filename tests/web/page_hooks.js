// What the browser tests reach in the page beyond its bridge, as globalThis.VortanixTest: the
// mouse and key answers read as the game reads them (once a game has ended, nothing else takes
// them), the sound's state and volume, the live recording, a look at every screen shown, and a
// player's mouse fed frame by frame. The test server serves this module beside the page
// (/test/page_hooks.js), so it shares the page's modules; the page itself never loads it.

import { canvas, watchFrames } from '../canvas.js';
import { readMouse, takeKey, watchMouseReads } from '../input.js';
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
  // Plays the player's part from here on: each mouse read of the game finds the next of
  // `states` ([x, y, buttons], buttons 1 left, 2 right), made by the page's own mouse events
  // just before it; past the last, the mouse stays as it is.
  feedMouse(states) {
    let next = 0;
    let held = 0;
    watchMouseReads(() => {
      if (next >= states.length) return;
      const [x, y, buttons] = states[next++];
      const box = canvas.getBoundingClientRect();
      const at = {
        clientX: box.left + ((x + 0.5) * box.width) / 640,
        clientY: box.top + ((y + 0.5) * box.height) / 480,
      };
      window.dispatchEvent(new MouseEvent('mousemove', at));
      for (const [bit, button] of [
        [1, 0],
        [2, 2],
      ]) {
        if (buttons & bit && !(held & bit)) {
          canvas.dispatchEvent(new MouseEvent('mousedown', { ...at, button }));
        } else if (!(buttons & bit) && held & bit) {
          window.dispatchEvent(new MouseEvent('mouseup', { ...at, button }));
        }
      }
      held = buttons;
    });
  },
});
