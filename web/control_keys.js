// Which keys belong to the page's own controls rather than to the game.

// The keys a control of the page uses once the keyboard has reached it (by Tab): Space and
// Enter press a button or a link; a slider or a list takes the arrows, Home and End too.
const PRESS_KEYS = new Set([' ', 'Enter']);
const MOVE_KEYS = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End']);
export const TEXT_FIELDS = 'input[type="text"]:not([readonly]), input[type="password"]';

// Whether a control has the focus and uses the key (a click never gives a control the focus:
// only Tab does). Every other key, and every key elsewhere, is the game's.
export function controlKeeps(event) {
  const target = event.target;
  if (!(target instanceof Element)) return false;
  // The settings panel's fields take every key typed into them.
  if (target.closest('#settings')) return true;
  // A field the player writes in (a name) keeps every key but Esc.
  if (target.matches(TEXT_FIELDS)) return event.key !== 'Escape';
  if (target.matches('button, a')) return PRESS_KEYS.has(event.key);
  if (target.matches('input, select')) return PRESS_KEYS.has(event.key) || MOVE_KEYS.has(event.key);
  return false;
}
