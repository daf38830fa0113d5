// The browser's storage for the page's kept lists (best wins, the hall's names): null where it
// is refused, and a list that cannot be read put aside rather than written over.

export function pageStorage() {
  try {
    return window.localStorage;
  } catch {
    return null; // storage refused (a private window, a setting)
  }
}

// Puts a list that could not be read aside under a key of its own, `baseKey` or the first of
// `baseKey-2`, `baseKey-3`, … free (the same text once); the key.
export function setAside(store, baseKey, text) {
  for (let number = 1; ; ++number) {
    const key = baseKey + (number > 1 ? '-' + number : '');
    const there = store.getItem(key);
    if (there === text) return key;
    if (there === null) {
      store.setItem(key, text);
      return key;
    }
  }
}
