// The names the player sends runs under, each with its key, kept in the browser's storage for
// the hall's site: the first run under a name binds it to its key, so a key the page made is
// kept before the run goes. The last name used fills the form next time. A list that cannot
// be read is put aside under a key of its own, never written over.

import { pageStorage, setAside } from './page_storage.js';

const STORAGE_KEY = 'vortanix-hall-names';
const SET_ASIDE_KEY = 'vortanix-hall-names-unread';
// A key the page makes: this many random bytes, in base64url (printable ASCII, as the hall
// wants its keys).
const KEY_BYTES = 24;

function goodName(entry) {
  return (
    entry !== null &&
    typeof entry === 'object' &&
    typeof entry.name === 'string' &&
    typeof entry.key === 'string' &&
    typeof entry.shown === 'boolean'
  );
}

// { last, names: [{ name, key, shown }] }, or { problem } when nothing may be kept.
function loadNames() {
  const store = pageStorage();
  if (!store) return { problem: 'this browser keeps nothing for the page' };
  const text = store.getItem(STORAGE_KEY);
  if (text === null) return { last: '', names: [] };
  let read = null;
  try {
    read = JSON.parse(text);
  } catch {
    read = null;
  }
  if (read && typeof read.last === 'string' && Array.isArray(read.names)) {
    return { last: read.last, names: read.names.filter(goodName) };
  }
  try {
    setAside(store, SET_ASIDE_KEY, text);
  } catch {
    return { problem: 'the names kept in this browser could not be read, nor put aside' };
  }
  return { last: '', names: [] };
}

function saveNames(kept) {
  pageStorage().setItem(STORAGE_KEY, JSON.stringify({ last: kept.last, names: kept.names }));
}

// A name as names are compared, near enough to the hall's own fold (compatibility forms and
// case set aside) to find the key of a name written another way.
function foldName(name) {
  return name.normalize('NFKC').toLowerCase();
}

// The name kept for `name`: the same, else the same once folded.
function findName(names, name) {
  const fold = foldName(name);
  return (
    names.find((entry) => entry.name === name) ||
    names.find((entry) => foldName(entry.name) === fold)
  );
}

// The name the form starts with.
export function lastName() {
  return loadNames().last || '';
}

function makeKey() {
  const bytes = crypto.getRandomValues(new Uint8Array(KEY_BYTES));
  return btoa(String.fromCharCode(...bytes))
    .replace(/\+/g, '-')
    .replace(/\//g, '_')
    .replace(/=+$/, '');
}

// The key to send `name` with: { key } (the one kept, else one made and kept now), or
// { problem } when a made key could not be kept (then nothing is sent: the name would be
// bound to a key nobody has).
export function keyFor(name) {
  const kept = loadNames();
  if (kept.problem) return { problem: 'a key could not be kept: ' + kept.problem };
  const found = findName(kept.names, name);
  if (found) return { key: found.key };
  const key = makeKey();
  try {
    kept.names.push({ name, key, shown: false });
    saveNames(kept);
  } catch (error) {
    return { problem: 'a key could not be kept: ' + error.message };
  }
  return { key };
}

// A run went under `name` with `key`: the name is the next form's, the key kept for it. The
// key when the player has not seen it yet (it is shown once), else null.
export function nameTaken(name, key) {
  const kept = loadNames();
  if (kept.problem) return null;
  let found = findName(kept.names, name);
  if (!found || found.key !== key) {
    kept.names = kept.names.filter((entry) => entry !== found);
    found = { name, key, shown: true }; // a key the player typed: they have it
    kept.names.push(found);
  }
  const unseen = !found.shown;
  found.shown = true;
  kept.last = name;
  try {
    saveNames(kept);
  } catch {
    // The name stays as it was kept; the key is shown all the same.
  }
  return unseen ? key : null;
}
