// The hall of fame's part of the page, shown only when the page's own server is a hall
// (vortanix-hall: its /api/health answers as the hall's): Ranked game, Submit to the hall of
// fame (hall_submit.js) and Hall of fame, its boards (hall_board.js). Anywhere else none of
// it shows. Whether a hall was found is kept on the page's body (data-hall: yes or no).
//
// Ranked game asks the hall for a ticket and plays a live game from its seed; a round won in
// it is sent with the ticket, for the live board.

import { askTicket, hallAnswers } from './hall_api.js';
import { useHallBoard } from './hall_board.js';
import { useHallSubmit } from './hall_submit.js';
import { currentGame, requestGame } from './games.js';
import { fitCanvas } from './canvas.js';
import { say, sayAfterNotes } from './status.js';

const rankedButton = document.getElementById('ranked');
let hallHere = false;
let gameSeen = null;

function showRanked() {
  const hide = !hallHere || document.body.dataset.state === 'broken';
  if (rankedButton.hidden !== hide) {
    rankedButton.hidden = hide;
    fitCanvas();
  }
}

rankedButton.addEventListener('click', () => {
  rankedButton.disabled = true;
  askTicket()
    .then(({ token, seed }) => requestGame({ replay: false, seed, ticket: token }))
    .catch((error) =>
      say('No ranked game: the hall of fame gave no ticket (' + error.message + ').'),
    )
    .finally(() => {
      rankedButton.disabled = false;
    });
});

// Each game as it starts: a ranked one says so.
new MutationObserver(() => {
  showRanked();
  const game = currentGame();
  if (game === gameSeen) return;
  gameSeen = game;
  if (game && game.ticket && document.body.dataset.state === 'running') {
    sayAfterNotes('A ranked game: a round won in it can go to the live board of the hall of fame.');
  }
}).observe(document.body, { attributes: true, attributeFilter: ['data-state'] });

hallAnswers().then((found) => {
  hallHere = found;
  document.body.dataset.hall = found ? 'yes' : 'no';
  if (!found) return;
  showRanked();
  useHallSubmit();
  useHallBoard();
});
