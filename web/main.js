// The page of the browser build: the game's web host calls the bridge (bridge.js); the other
// modules each do one job of the page: the canvas (canvas.js), the picture on it (presenter.js,
// drawn by present_2d.js or present_webgl.js), the start card (card.js), the mouse, keys and
// touch (input.js) as records for the game (input_records.js), the gamepads (gamepad.js), the
// sound (sound.js), the options and the status line (status.js), the games (games.js), the
// replays (replays.js), a game as a link (share.js), the best wins (best_wins.js), the start
// card's demo (attract.js), the settings panel (settings_panel.js) and, when the page's server
// is a hall of fame, its part (hall.js). Nothing here knows the game's rules, nor keeps the
// player's state.
//
// On a touch screen, pads beside or below the picture fire and switch the view; the bar below
// holds the status line, an End control (Esc), Play again, Open replay (or a file dropped on
// the page), Download and Share (the last live game as a replay, or as a link), Best wins,
// full screen and the volume. sw.js keeps an offline copy.

import './bridge.js';
import { useBestWins } from './attract.js';
import { bestWinRecording } from './best_wins.js';
import { endGame, requestGame } from './games.js';
import { onEscape } from './input.js';
import { playReplayAt } from './replays.js';
import { linkData, playLink } from './share.js';
import './hall.js';
import './settings_panel.js';
import { optionText } from './status.js';

onEscape(endGame);
// The start card's demo plays the page's best win.
useBestWins(bestWinRecording);

// After one visit the page's files come from the cache, so the game plays offline.
if ('serviceWorker' in navigator) {
  navigator.serviceWorker
    .register('sw.js')
    .catch((error) => console.error('offline copy: ' + error.message));
}

const link = linkData();
const replay = optionText('replay');
if (link !== null) {
  playLink(link);
} else if (replay === null) {
  requestGame({ replay: false });
} else {
  playReplayAt(replay);
}
