// What a screen reader is told as it happens, through the page's live region: the start card's
// words, a round's result and how to go on, that the game has ended (the status line, a live
// region of its own, says the rest). The region is out of sight: the picture shows these.

const region = document.getElementById('announce');
let roundWonSinceWait = false;

export function announce(text) {
  region.textContent = text;
}

// A round was won: the next wait for a key follows its result.
export function noteRoundWon() {
  roundWonSinceWait = true;
}

// The result on show as the game waits for a key, and how to go on.
export function announceResult(howToGoOn) {
  const result = roundWonSinceWait
    ? 'Round won: your hometown is once again safe.'
    : 'Game over: your ship exploded.';
  roundWonSinceWait = false;
  announce(result + ' ' + howToGoOn);
}
