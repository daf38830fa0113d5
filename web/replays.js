// Replays in and out of the page: the recording of every live game and its Download (its
// Share: share.js); replay files the player opens or drops on the page; the replay the page's
// address names.

import { fitCanvas } from './canvas.js';
import { failed, requestGame } from './games.js';
import { offerReplayFile } from './hall_submit.js';
import { say } from './status.js';

// --- The recording: every live game's replay, handed over by the game line by line as it is
// written (the lines written for good, and the `frames` line still growing). Download saves
// it as it stands, during the game or after it, until the next live game starts.

const downloadButton = document.getElementById('download');
const shareButton = document.getElementById('share');
let recording = null;

function twoDigits(number) {
  return String(number).padStart(2, '0');
}

// vortanix-YYYYMMDD-HHMMSS.replay, at the local time of the game's start.
function recordingName(start) {
  const date = start.getFullYear() + twoDigits(start.getMonth() + 1) + twoDigits(start.getDate());
  const time =
    twoDigits(start.getHours()) + twoDigits(start.getMinutes()) + twoDigits(start.getSeconds());
  return 'vortanix-' + date + '-' + time + '.replay';
}

export function recordingStarted() {
  recording = { name: recordingName(new Date()), lines: [], tail: '' };
  if (downloadButton.hidden) {
    downloadButton.hidden = false;
    shareButton.hidden = false;
    fitCanvas(); // the bar may take another line
  }
}

// `tail`: `text` is the line still growing, which replaces the one before.
export function recordingLines(text, tail) {
  if (tail) {
    recording.tail = text;
  } else {
    recording.lines.push(text);
  }
}

// The recording as it stands ('' before the first live game).
export function recordingText() {
  if (!recording) return '';
  return recording.lines.join('') + recording.tail;
}

downloadButton.addEventListener('click', () => {
  if (!recording) return;
  const address = URL.createObjectURL(new Blob([recordingText()], { type: 'text/plain' }));
  const link = document.createElement('a');
  link.href = address;
  link.download = recording.name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(address), 60000);
});

// --- Replay files the player has, opened or dropped on the page: their bytes as they are,
// named by the file's name in messages (and offered to the hall of fame, when there is one).

function openReplayFile(file) {
  file
    .arrayBuffer()
    .then((buffer) => {
      const bytes = new Uint8Array(buffer);
      requestGame({ replay: true, name: file.name, bytes });
      offerReplayFile(file.name, bytes);
    })
    .catch((error) => say('The replay ' + file.name + ' could not be read: ' + error.message));
}

const fileInput = document.getElementById('replay-file');
document.getElementById('open').addEventListener('click', () => fileInput.click());
fileInput.addEventListener('change', () => {
  if (fileInput.files.length > 0) openReplayFile(fileInput.files[0]);
  fileInput.value = ''; // the same file can be chosen again
});
const carriesFiles = (event) => event.dataTransfer && event.dataTransfer.types.includes('Files');
window.addEventListener('dragover', (event) => {
  if (!carriesFiles(event)) return;
  event.preventDefault();
  event.dataTransfer.dropEffect = 'copy';
});
window.addEventListener('drop', (event) => {
  if (!carriesFiles(event)) return;
  event.preventDefault();
  if (event.dataTransfer.files.length > 0) openReplayFile(event.dataTransfer.files[0]);
});

// --- The replay of ?replay=ADDRESS, which comes from the page's own server, never from
// elsewhere.

function replayAddress(name) {
  let address;
  try {
    address = new URL(name, window.location.href);
  } catch {
    return null; // not an address at all
  }
  return address.origin === window.location.origin ? address : null;
}

// The replay's own name (the last part of its address), so that messages read
// "NAME:LINE: message".
function replayFileName(address) {
  const name = address.split(/[?#]/)[0].split('/').pop();
  return name === '' || name === '.' || name === '..' ? 'replay' : name;
}

// Fetches the replay `option` names and asks for it as the first game.
export function playReplayAt(option) {
  if (option.trim() === '') {
    failed(
      "replay= names no file; give the replay's address relative to the page, as " +
        'in ?replay=game.replay.',
    );
    return;
  }
  const address = replayAddress(option);
  if (!address) {
    failed(
      'The replay ' +
        option +
        ' is not served with the page; give its address ' +
        'relative to the page.',
    );
    return;
  }
  fetch(address)
    .then((response) => {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    })
    .then((buffer) =>
      requestGame({ replay: true, name: replayFileName(option), bytes: new Uint8Array(buffer) }),
    )
    .catch((error) => failed('The replay ' + option + ' could not be loaded: ' + error.message));
}
