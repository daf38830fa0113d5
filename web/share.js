// A game as a link: the page's address, then #replay= and the replay's text compressed
// (deflate-raw) and written in base64url. Share makes the link of the last live game, copies
// it and shows it; a link opened plays its replay as the first game (offline too: the address
// after # never reaches the server). A link whose data is broken or too large gets one line.

import { fitCanvas } from './canvas.js';
import { failed, requestGame } from './games.js';
import { recordingText } from './replays.js';
import { say } from './status.js';

const PREFIX = '#replay=';
// Far longer than a long game's link; browsers take addresses of about this length at most.
export const MOST_LINK_CHARACTERS = 2000000;
// The longest replay a link may unpack to; a link of a few bytes can unpack to far more.
export const MOST_REPLAY_BYTES = 16 * 1024 * 1024;
// The name the replay of a link goes by in messages.
export const SHARED_NAME = 'shared.replay';

async function streamBytes(stream, limit) {
  const reader = stream.getReader();
  const parts = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    length += value.length;
    if (length > limit) {
      reader.cancel().catch(() => {});
      return null;
    }
    parts.push(value);
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

function base64url(bytes) {
  let binary = '';
  const STEP = 0x8000;
  for (let i = 0; i < bytes.length; i += STEP) {
    binary += String.fromCharCode.apply(null, bytes.subarray(i, i + STEP));
  }
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// null when `text` is not base64url, padded with = to a multiple of four characters (as many
// encoders write it) or not.
function fromBase64url(text) {
  const unpadded = text.length % 4 === 0 ? text.replace(/={1,2}$/, '') : text;
  if (!/^[A-Za-z0-9_-]*$/.test(unpadded) || unpadded.length % 4 === 1) return null;
  const binary = atob(unpadded.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The replay's text packed as a link's data.
export async function packReplay(text) {
  const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return base64url(await streamBytes(stream, Infinity));
}

// The replay's bytes from a link's data: { bytes } or { problem } (one line).
export async function unpackReplay(data) {
  if (data.length > MOST_LINK_CHARACTERS) {
    return {
      problem:
        "The link's replay is too large: its data is longer than " +
        MOST_LINK_CHARACTERS +
        ' characters.',
    };
  }
  const broken = {
    problem:
      "The link's replay is broken: its data is not a replay packed by " +
      'Share (part of the link may be missing).',
  };
  const packed = fromBase64url(data);
  if (!packed || packed.length === 0) return broken;
  try {
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    const bytes = await streamBytes(stream, MOST_REPLAY_BYTES);
    if (!bytes) {
      return {
        problem:
          "The link's replay is too large: it unpacks to more than " +
          MOST_REPLAY_BYTES / (1024 * 1024) +
          ' MiB.',
      };
    }
    return { bytes };
  } catch {
    return broken;
  }
}

// The link that plays `text`: this page's address, without its options, and the packed replay.
export async function linkFor(text) {
  const page = new URL(window.location.href);
  page.search = '';
  page.hash = '';
  return page.href + PREFIX + (await packReplay(text));
}

// The data of the address's #replay=, or null when it has none.
export function linkData() {
  const hash = window.location.hash;
  return hash.startsWith(PREFIX) ? hash.slice(PREFIX.length) : null;
}

// Plays the replay of the link's `data` as the next game.
export async function playLink(data) {
  const unpacked = await unpackReplay(data);
  if (unpacked.problem) {
    // A game under way goes on as it was, every control as before: the link is only told.
    if (document.body.dataset.state === 'running') {
      say(unpacked.problem);
    } else {
      failed(unpacked.problem);
    }
    return;
  }
  requestGame({ replay: true, name: SHARED_NAME, bytes: unpacked.bytes });
}

// --- Share: the link of a replay, copied and shown in the bar, selected.

const shareButton = document.getElementById('share');
const linkField = document.getElementById('share-link');

// The link of `text`, copied and shown; null, and one line, when it would be more than a link
// may hold (the page refuses such a link when it is opened).
export async function shareReplay(text, what) {
  const link = await linkFor(text);
  const size = new Blob([text]).size;
  const data = link.length - link.indexOf(PREFIX) - PREFIX.length;
  if (size > MOST_REPLAY_BYTES || data > MOST_LINK_CHARACTERS) {
    say(
      'The link to ' +
        what +
        ' would be too large to open (more than ' +
        (size > MOST_REPLAY_BYTES
          ? MOST_REPLAY_BYTES / (1024 * 1024) + ' MiB of replay'
          : MOST_LINK_CHARACTERS + ' characters') +
        '); download the replay instead.',
    );
    return null;
  }
  linkField.value = link;
  if (linkField.hidden) {
    linkField.hidden = false;
    fitCanvas();
  }
  linkField.select();
  let copied = false;
  try {
    await navigator.clipboard.writeText(link);
    copied = true;
  } catch {
    copied = false; // no clipboard for this page: the link is shown to copy by hand
  }
  say(
    'The link to ' +
      what +
      (copied ? ' is copied' : ' is below; copy it') +
      ' (' +
      link.length +
      ' characters).',
  );
  return link;
}

shareButton.addEventListener('click', () => {
  const text = recordingText();
  if (text) {
    shareReplay(text, 'the last live game').catch((error) =>
      say('The link could not be made: ' + error.message),
    );
  }
});
linkField.addEventListener('focus', () => linkField.select());

// A link put into the address of the open page plays without a reload.
window.addEventListener('hashchange', () => {
  const data = linkData();
  if (data !== null) playLink(data);
});
