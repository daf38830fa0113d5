// What the browser tests reach in the page beyond its bridge, as globalThis.VortanixTest: the
// mouse and key answers read as the game reads them, through the program's own input (its
// exported calls; once a game has ended, nothing else takes them), the sound's state and volume, the live recording, a look at every screen shown, the start card's demo at once, and a
// player's mouse fed frame by frame. The test server serves this module beside the page
// (/test/page_hooks.js), so it shares the page's modules; the page itself never loads it.

import { playDemoNow } from '../attract.js';
import { canvas } from '../canvas.js';
import { watchFrameReads } from '../input_records.js';
import { readPicture, watchFrames } from '../presenter.js';
import { recordingText } from '../replays.js';
import { audioState, volumeLevel } from '../sound.js';

// The program's answer: `length` words from where its call put them.
function answerWords(at, length) {
  return Array.from(globalThis.Module.HEAP32.subarray(at >> 2, (at >> 2) + length));
}

globalThis.VortanixTest = Object.freeze({
  // [x, y, buttons] as the driver gives them at a frame's read (buttons: 1 left, 2 right), the
  // input taken now, or at `seconds` on the page's clock (a gamepad's motion follows it).
  readMouse(seconds = performance.now() / 1000) {
    return answerWords(globalThis.Module._vortanixReadMouse(seconds), 3);
  },
  // Every key press waiting, each as [first, second, length].
  takeKeys() {
    const at = globalThis.Module._vortanixTakeKeys(performance.now() / 1000);
    const count = answerWords(at, 1)[0];
    const words = answerWords(at + 4, 3 * count);
    const presses = [];
    for (let i = 0; i < count; ++i) presses.push(words.slice(3 * i, 3 * i + 3));
    return presses;
  },
  audioState,
  // { volume, gain }: the volume control's value and the level the tones are played at.
  volumeLevel,
  // The last live game's recording as it stands (what Download would save).
  recordingText,
  // `watcher` is called after every screen the game shows, once it is on the page.
  watchFrames,
  // The picture on show, whichever way draws it: 640 x 480 canvas pixels (R, G, B, A).
  readPicture,
  // The program's own conversion of the screen as it stands, as canvas pixels.
  programPicture() {
    const at = globalThis.Module._vortanixCanvasPixels();
    return globalThis.Module.HEAPU8.slice(at, at + 640 * 480 * 4);
  },
  // The start card's demo at once, as if the card had been left alone for its idle time.
  startDemo: playDemoNow,
  // `length` characters picked at random (the same ones every time), which deflate can hardly
  // shorten: a recording too large for a link.
  incompressibleText(length) {
    let state = 12345;
    const codes = new Uint16Array(length);
    for (let i = 0; i < length; ++i) {
      state ^= state << 13;
      state ^= state >>> 17;
      state ^= state << 5;
      codes[i] = state >>> 24;
    }
    let text = '';
    for (let i = 0; i < length; i += 0x8000) {
      text += String.fromCharCode.apply(null, codes.subarray(i, i + 0x8000));
    }
    return text;
  },
  // Plays the player's part from here on: each mouse read of the game finds the next of
  // `states` ([x, y, buttons], buttons 1 left, 2 right), made by the page's own mouse events
  // just before it; past the last, the mouse stays as it is.
  feedMouse(states) {
    let next = 0;
    let held = 0;
    watchFrameReads(() => {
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
