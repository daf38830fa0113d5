// The sound: square waves on Web Audio, started after the first click, tap or key (browsers
// allow no sound before one), none at all with ?mute. The bar's volume control (0 to 100, kept
// in the browser's storage from one visit to the next) scales the tones' amplitude; the
// oscillators' band-limited waves keep their shape at every volume.

import { flagOption } from './status.js';

// The level at volume 100.
const FULL_LEVEL = 0.1;
const VOLUME_KEY = 'vortanix-volume';
// Audio is scheduled this far ahead of the host clock, so a tone is never asked to start in
// the audio clock's past.
const AUDIO_LEAD = 0.03;

const muted = flagOption('mute');
let audio = null;
let output = null;
let audioOffset = null; // audio clock minus host clock

const volumeControl = document.getElementById('volume-control');
const volumeInput = document.getElementById('volume');
let volume = storedVolume();

// The volume last chosen; 100 when none was, or the storage cannot be read.
function storedVolume() {
  let text = null;
  try {
    text = localStorage.getItem(VOLUME_KEY);
  } catch {
    return 100;
  }
  const value = Number(text);
  return text !== null && Number.isInteger(value) && value >= 0 && value <= 100 ? value : 100;
}

function level() {
  return (FULL_LEVEL * volume) / 100;
}

volumeControl.hidden = muted;
volumeInput.value = String(volume);
volumeInput.addEventListener('input', () => {
  volume = Number(volumeInput.value);
  if (output) output.gain.value = level();
  try {
    localStorage.setItem(VOLUME_KEY, String(volume));
  } catch {
    // A browser that keeps nothing still plays at the volume chosen.
  }
});
// The control gives the keyboard back to the game once it is set.
volumeInput.addEventListener('change', () => volumeInput.blur());
volumeInput.addEventListener('pointerup', () => volumeInput.blur());

// The volume (0 to 100) and the level the tones are played at.
export function volumeLevel() {
  return { volume, gain: output ? output.gain.value : level() };
}

export function startAudio() {
  if (muted) return;
  if (!audio) {
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = new AudioContext();
    output = audio.createGain();
    output.gain.value = level();
    output.connect(audio.destination);
  }
  if (audio.state === 'suspended') audio.resume();
}

// `none` until the sound has been started, then the audio context's state.
export function audioState() {
  return audio ? audio.state : 'none';
}

// `start` and `seconds` on the host clock (performance.now in seconds). One fixed offset
// between the clocks keeps back-to-back tones back to back; it is taken again when the
// clocks have drifted apart by the lead either way (a tone would start in the audio clock's
// past, or ever later after its time).
export function tone(frequency, start, seconds) {
  if (!audio || audio.state !== 'running') return;
  const hostNow = performance.now() / 1000;
  const lead = audioOffset === null ? 0 : hostNow + audioOffset - audio.currentTime;
  if (lead <= 0 || lead > 2 * AUDIO_LEAD) {
    audioOffset = audio.currentTime - hostNow + AUDIO_LEAD;
  }
  const oscillator = audio.createOscillator();
  oscillator.type = 'square';
  oscillator.frequency.value = frequency;
  oscillator.connect(output);
  oscillator.start(start + audioOffset);
  oscillator.stop(start + audioOffset + seconds);
}
