// The canvas and its layout: the screen the game presents, as large as fits the room the bar
// (the status line and its controls) and the touch pads leave, centred in it; and full screen.
// The bar lies below everything, so it never covers the picture. The scale is the largest
// whole number of device pixels per game pixel when that fills nearly all the room; otherwise
// (a phone held upright, a small window) the picture fills the room at a scale of uneven
// pixels, shown sharp: drawn at the whole scale below, then smoothly to its size.

export const WIDTH = 640;
export const HEIGHT = 480;

export const canvas = document.getElementById('screen');
const bar = document.getElementById('bar');
export const pads = {
  view: document.getElementById('view'),
  fire: document.getElementById('fire'),
};
// CSS pixels: the width of a pad column beside the picture, the height of the row below it.
const PAD_ROOM = 96;
// A whole scale is kept while it fills at least this much of the room's width or height.
const WHOLE_ENOUGH = 0.9;
// The picture at a scale of uneven pixels, drawn from the canvas (which stays the game's
// 640 x 480) at the whole scale below, then scaled smoothly by the browser.
const sharp = document.getElementById('sharp');
const sharpContext = sharp.getContext('2d', { alpha: false });
const card = document.getElementById('card');
const hint = document.getElementById('hint');
let padsShown = false;
let gamepadHere = false; // a gamepad is connected: the touch pads step aside
let fixedScale = 0; // 0: the largest that fits
const layoutWatchers = []; // watchLayout's

// The room for the canvas in CSS pixels, with the pads beside the picture, below it, or
// absent.
function room(padPlace, width, height) {
  if (padPlace === 'beside') return { left: PAD_ROOM, width: width - 2 * PAD_ROOM, height };
  if (padPlace === 'below') return { left: 0, width, height: height - PAD_ROOM };
  return { left: 0, width, height };
}

function scaleFor(space, ratio) {
  const fit = Math.min((space.width * ratio) / WIDTH, (space.height * ratio) / HEIGHT);
  if (fixedScale) return fixedScale;
  const whole = Math.floor(fit);
  return whole >= 1 && whole >= WHOLE_ENOUGH * fit ? whole : fit;
}

// Shows the sharp picture over the canvas at a scale of uneven pixels (`scale` not whole), or
// takes it away.
function placeSharp(scale, left, top, width, height) {
  const uneven = !Number.isInteger(scale);
  sharp.hidden = !uneven;
  canvas.style.opacity = uneven ? '0' : '';
  if (!uneven) return;
  const whole = Math.max(1, Math.floor(scale));
  if (sharp.width !== WIDTH * whole) {
    sharp.width = WIDTH * whole;
    sharp.height = HEIGHT * whole;
  }
  placeBox(sharp, left, top, width, height);
  drawSharp();
}

// The picture at a scale of uneven pixels follows the canvas's (after each picture put).
export function drawSharp() {
  if (sharp.hidden) return;
  sharpContext.imageSmoothingEnabled = false;
  sharpContext.drawImage(canvas, 0, 0, sharp.width, sharp.height);
}

function placeBox(element, left, top, width, height) {
  element.style.left = left + 'px';
  element.style.top = top + 'px';
  element.style.width = width + 'px';
  element.style.height = height + 'px';
}

export function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const pageWidth = window.innerWidth;
  const height = window.innerHeight - Math.ceil(bar.getBoundingClientRect().height);
  // The pads go where they leave the larger picture: beside it on a wide screen, below it on
  // a tall one.
  let padPlace = 'none';
  if (padsShown && !gamepadHere) {
    const besideScale = scaleFor(room('beside', pageWidth, height), ratio);
    const belowScale = scaleFor(room('below', pageWidth, height), ratio);
    const wide = pageWidth >= window.innerHeight;
    padPlace =
      besideScale > belowScale || (besideScale === belowScale && wide) ? 'beside' : 'below';
  }
  const space = room(padPlace, pageWidth, height);
  const scale = scaleFor(space, ratio);
  // Whole device pixels, keeping the picture's shape.
  const width = Math.floor(WIDTH * scale);
  const tall = Math.floor((width * HEIGHT) / WIDTH);
  // Positions on whole device pixels keep every game pixel the same size.
  const left =
    Math.round(space.left * ratio) + Math.max(0, Math.floor((space.width * ratio - width) / 2));
  const top = Math.max(0, Math.floor((space.height * ratio - tall) / 2));
  placeBox(canvas, left / ratio, top / ratio, width / ratio, tall / ratio);
  placeSharp(scale, left / ratio, top / ratio, width / ratio, tall / ratio);
  for (const watcher of layoutWatchers) {
    const box = {
      left: left / ratio,
      top: top / ratio,
      width: width / ratio,
      height: tall / ratio,
    };
    watcher({ ...box, deviceWidth: width, deviceHeight: tall });
  }
  placeBox(card, left / ratio, top / ratio, width / ratio, tall / ratio);
  card.style.height = 'auto';
  card.style.minHeight = tall / ratio + 'px';
  card.style.fontSize = Math.min(18, Math.max(10, width / ratio / 42)) + 'px';
  placeBox(hint, left / ratio, top / ratio, width / ratio, 0);
  hint.style.height = 'auto';
  hint.style.fontSize = card.style.fontSize;
  const canvasBottom = (top + tall) / ratio;

  let barTop = Math.max(height, canvasBottom);
  if (padPlace === 'beside') {
    placeBox(pads.view, 0, 0, PAD_ROOM, height);
    // A fixed scale too large for the room pushes FIRE out to the right, never over it.
    placeBox(
      pads.fire,
      Math.max(pageWidth - PAD_ROOM, (left + width) / ratio),
      0,
      PAD_ROOM,
      height,
    );
  } else if (padPlace === 'below') {
    const row = Math.max(space.height, canvasBottom);
    placeBox(pads.view, 0, row, pageWidth / 2, PAD_ROOM);
    placeBox(pads.fire, pageWidth / 2, row, pageWidth / 2, PAD_ROOM);
    barTop = row + PAD_ROOM;
  }
  bar.style.top = barTop + 'px';
  bar.style.bottom = 'auto';
  document.body.dataset.pads = padPlace;
  // A window too small for the screen scrolls rather than hiding part of it.
  const fits = width <= space.width * ratio && tall <= space.height * ratio;
  document.body.style.overflow = fits ? 'hidden' : 'auto';
}
window.addEventListener('resize', fitCanvas);
fitCanvas();

// The whole-number scale the page's address asks for (the program checks it).
export function fixScale(scale) {
  fixedScale = scale;
  fitCanvas();
}

// The pads beside or below the picture, once the page knows it is on a touch screen.
export function showPads() {
  if (padsShown) return;
  padsShown = true;
  placePads();
}

// While a gamepad is connected the touch pads are hidden; they come back when it leaves.
export function gamepadConnected(connected) {
  if (gamepadHere === connected) return;
  gamepadHere = connected;
  if (connected) {
    document.body.dataset.gamepad = 'yes';
  } else {
    delete document.body.dataset.gamepad;
  }
  placePads();
}

function placePads() {
  const hidden = !padsShown || gamepadHere;
  pads.view.hidden = hidden;
  pads.fire.hidden = hidden;
  fitCanvas();
}

// Calls `watcher` with the canvas's box after every layout ({ left, top, width, height } in CSS
// pixels, deviceWidth and deviceHeight in device pixels), and once now.
export function watchLayout(watcher) {
  layoutWatchers.push(watcher);
  fitCanvas();
}

// --- Full screen: the whole page, so the pads and the bar stay; the layout follows the new
// size, at a whole scale on black.

const fullScreenButton = document.getElementById('fullscreen');
const fullScreenTarget = document.documentElement;
const fullScreen = {
  enabled: document.fullscreenEnabled || document.webkitFullscreenEnabled,
  element: () => document.fullscreenElement || document.webkitFullscreenElement || null,
  enter: () =>
    (fullScreenTarget.requestFullscreen || fullScreenTarget.webkitRequestFullscreen).call(
      fullScreenTarget,
    ),
  leave: () => (document.exitFullscreen || document.webkitExitFullscreen).call(document),
};

function fullScreenChanged() {
  fullScreenButton.textContent = fullScreen.element() ? 'Leave full screen' : 'Full screen';
  fitCanvas();
}

if (fullScreen.enabled) {
  fullScreenButton.hidden = false;
  fullScreenButton.addEventListener('click', () => {
    const done = fullScreen.element() ? fullScreen.leave() : fullScreen.enter();
    if (done && done.catch) {
      done.catch((error) => console.error('full screen: ' + error.message));
    }
  });
  document.addEventListener('fullscreenchange', fullScreenChanged);
  document.addEventListener('webkitfullscreenchange', fullScreenChanged);
  fitCanvas();
}
