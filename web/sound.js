// The sound: square waves on Web Audio, started after the first click, tap or key (browsers
// allow no sound before one), none at all with ?mute.

import { flagOption } from './status.js';

const VOLUME = 0.1;
// Audio is scheduled this far ahead of the host clock, so a tone is never asked to start in
// the audio clock's past.
const AUDIO_LEAD = 0.03;

const muted = flagOption('mute');
let audio = null;
let output = null;
let audioOffset = null;  // audio clock minus host clock

export function startAudio() {
  if (muted) return;
  if (!audio) {
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = new AudioContext();
    output = audio.createGain();
    output.gain.value = VOLUME;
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
