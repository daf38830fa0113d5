// The gamepad (the browser's Gamepad API, standard mapping), made into the same pointer and
// buttons as the mouse: either stick moves the aim with a velocity (a radial dead zone, then a
// response curve), the d-pad at a fixed slower speed; A or the right trigger holds the left
// button (fire), X or the left trigger the right one (view); Back is Esc; at a result, A, B, X
// or Y is a Space; on the start card any button begins the game. Start does nothing: the page has no pause. Every connected pad drives; one
// connected after the page loaded is taken up at the next poll. While any is connected the
// touch pads are hidden.
//
// The pads are read once a frame (at the game's mouse read and at each animation frame); the
// motion follows the time between reads. The settings come from the program (usePad), which
// checks the page's options ?pad-deadzone, ?pad-curve, ?pad-speed and ?no-pad.

import { WIDTH, HEIGHT, gamepadConnected } from './canvas.js';
import { endStartCard, startCardShown } from './card.js';
import {
  holdPadButtons,
  isWaitingForKey,
  placePointer,
  pointer,
  pressEscape,
  queueKey,
  watchMouseReads,
} from './input.js';

// Standard mapping: buttons and axes by position, whatever the pad's labels.
const A = 0;
const B = 1;
const X = 2;
const Y = 3;
const LEFT_TRIGGER = 6;
const RIGHT_TRIGGER = 7;
const BACK = 8;
const UP = 12;
const DOWN = 13;
const LEFT = 14;
const RIGHT = 15;
const STICKS = [
  [0, 1],
  [2, 3],
];
const KEY_BUTTONS = [A, B, X, Y];

// A stall (a hidden tab, a busy page) never throws the aim across the screen.
const LONGEST_STEP = 0.1;
const TRIGGER_PRESSED = 0.5;

let settings = null; // { deadZone (0 to 1), curve, fullTilt, dpad }; null: the pad is off
let aim = { x: 0, y: 0 }; // the pad's position, with the fraction a pixel leaves
let lastPoll = 0;
let previous = []; // each button's pressed state at the last poll
let blocked = 0; // buttons pressed during a key wait, kept from the game until released

// From the program at start-up: the dead zone as a fraction of the travel, the curve's
// exponent, and the speeds of full tilt and of the d-pad in screen pixels a second, the pad's
// speed setting applied; `on` false for ?no-pad.
export function usePad(on, deadZone, curve, fullTilt, dpad) {
  settings = on ? { deadZone, curve, fullTilt, dpad } : null;
  if (!settings || !navigator.getGamepads) return;
  lastPoll = performance.now();
  window.addEventListener('gamepadconnected', poll);
  window.addEventListener('gamepaddisconnected', poll);
  watchMouseReads(poll);
  const everyFrame = () => {
    poll();
    requestAnimationFrame(everyFrame);
  };
  requestAnimationFrame(everyFrame);
}

function connectedPads() {
  const pads = Array.from(navigator.getGamepads() || []);
  return pads.filter((pad) => pad && pad.connected && pad.mapping === 'standard');
}

function isPressed(pad, index) {
  const button = pad.buttons[index];
  if (!button) return false;
  if (index === LEFT_TRIGGER || index === RIGHT_TRIGGER) return button.value > TRIGGER_PRESSED;
  return button.pressed;
}

// Screen pixels a second from one stick: nothing inside the dead zone, then the curve.
function stickVelocity(x, y) {
  const tilt = Math.hypot(x, y);
  if (!(tilt > settings.deadZone)) return { x: 0, y: 0 };
  const beyond = (Math.min(tilt, 1) - settings.deadZone) / (1 - settings.deadZone);
  const speed = (Math.pow(beyond, settings.curve) * settings.fullTilt) / tilt;
  return { x: x * speed, y: y * speed };
}

// The velocity of the stick tilted furthest on any pad; the d-pad's when no stick is.
function aimVelocity(pads, pressed) {
  let fastest = { x: 0, y: 0 };
  for (const pad of pads) {
    for (const [across, down] of STICKS) {
      const velocity = stickVelocity(pad.axes[across] || 0, pad.axes[down] || 0);
      if (Math.hypot(velocity.x, velocity.y) > Math.hypot(fastest.x, fastest.y)) {
        fastest = velocity;
      }
    }
  }
  if (fastest.x !== 0 || fastest.y !== 0) return fastest;
  const speed = settings.dpad;
  return { x: (pressed[RIGHT] - pressed[LEFT]) * speed, y: (pressed[DOWN] - pressed[UP]) * speed };
}

// Moves the pointer on from where it is: if the mouse or a finger moved it last, the pad
// takes over from there without a jump.
function moveAim(velocity, seconds) {
  if (velocity.x === 0 && velocity.y === 0) return;
  const now = pointer();
  if (Math.floor(aim.x) !== now.x || Math.floor(aim.y) !== now.y) {
    aim = { x: now.x + 0.5, y: now.y + 0.5 };
  }
  aim.x = Math.min(WIDTH - 0.001, Math.max(0, aim.x + velocity.x * seconds));
  aim.y = Math.min(HEIGHT - 0.001, Math.max(0, aim.y + velocity.y * seconds));
  placePointer(aim.x, aim.y);
}

function poll() {
  const now = performance.now();
  const seconds = Math.min(LONGEST_STEP, Math.max(0, (now - lastPoll) / 1000));
  lastPoll = now;
  const pads = connectedPads();
  gamepadConnected(pads.length > 0);

  const pressed = [];
  for (let index = 0; index <= RIGHT; ++index) {
    pressed[index] = pads.some((pad) => isPressed(pad, index)) ? 1 : 0;
  }
  const wentDown = (index) => pressed[index] && !previous[index];
  // On the start card any button begins, and what it holds is kept from the game.
  const onCard = startCardShown();
  if (onCard && pressed.some((down, index) => wentDown(index))) endStartCard();
  if (!onCard && isWaitingForKey() && KEY_BUTTONS.some(wentDown)) queueKey('space');
  const back = !onCard && wentDown(BACK);
  previous = pressed;

  const buttons =
    (pressed[A] || pressed[RIGHT_TRIGGER] ? 1 : 0) | (pressed[X] || pressed[LEFT_TRIGGER] ? 2 : 0);
  if (isWaitingForKey() || onCard) blocked |= buttons;
  blocked &= buttons;
  holdPadButtons(buttons & ~blocked);
  moveAim(aimVelocity(pads, pressed), seconds);
  if (back) pressEscape();
}
