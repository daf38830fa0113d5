// The canvas and its layout: the screen the game presents, at the largest whole number of
// device pixels per game pixel that fits the room the bar (the status line and its controls)
// and the touch pads leave, centred in it; and full screen. The bar lies below everything, so
// it never covers the picture.

export const WIDTH = 640;
export const HEIGHT = 480;

export const canvas = document.getElementById('screen');
const context = canvas.getContext('2d', { alpha: false });
const image = context.createImageData(WIDTH, HEIGHT);
const bar = document.getElementById('bar');
export const pads = {
  view: document.getElementById('view'),
  fire: document.getElementById('fire'),
};
// CSS pixels: the width of a pad column beside the picture, the height of the row below it.
const PAD_ROOM = 96;
let padsShown = false;
let gamepadHere = false;  // a gamepad is connected: the touch pads step aside
let fixedScale = 0;  // 0: the largest that fits

// The room for the canvas in CSS pixels, with the pads beside the picture, below it, or
// absent.
function room(padPlace, width, height) {
  if (padPlace === 'beside') return { left: PAD_ROOM, width: width - 2 * PAD_ROOM, height };
  if (padPlace === 'below') return { left: 0, width, height: height - PAD_ROOM };
  return { left: 0, width, height };
}

function scaleFor(space, ratio) {
  const fit = Math.min(space.width * ratio / WIDTH, space.height * ratio / HEIGHT);
  return fixedScale || Math.max(1, Math.floor(fit));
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
    padPlace = besideScale > belowScale || (besideScale === belowScale && wide) ? 'beside'
                                                                              : 'below';
  }
  const space = room(padPlace, pageWidth, height);
  const scale = scaleFor(space, ratio);
  const width = WIDTH * scale;
  const tall = HEIGHT * scale;
  // Positions on whole device pixels keep every game pixel the same size.
  const left = Math.round(space.left * ratio) +
               Math.max(0, Math.floor((space.width * ratio - width) / 2));
  const top = Math.max(0, Math.floor((space.height * ratio - tall) / 2));
  placeBox(canvas, left / ratio, top / ratio, width / ratio, tall / ratio);
  const canvasBottom = (top + tall) / ratio;

  let barTop = Math.max(height, canvasBottom);
  if (padPlace === 'beside') {
    placeBox(pads.view, 0, 0, PAD_ROOM, height);
    // A fixed scale too large for the room pushes FIRE out to the right, never over it.
    placeBox(pads.fire, Math.max(pageWidth - PAD_ROOM, (left + width) / ratio), 0, PAD_ROOM,
             height);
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
  placePads();
}

function placePads() {
  const hidden = !padsShown || gamepadHere;
  pads.view.hidden = hidden;
  pads.fire.hidden = hidden;
  fitCanvas();
}

// --- The screen: 640 x 480 canvas pixels (R, G, B, A) as the game hands them over.

const frameWatchers = [];

export function present(pixels) {
  image.data.set(pixels);
  context.putImageData(image, 0, 0);
  for (const watcher of frameWatchers) watcher();
}

// Calls `watcher` after every screen shown.
export function watchFrames(watcher) {
  frameWatchers.push(watcher);
}

// --- Full screen: the whole page, so the pads and the bar stay; the layout follows the new
// size, at a whole scale on black.

const fullScreenButton = document.getElementById('fullscreen');
const fullScreenTarget = document.documentElement;
const fullScreen = {
  enabled: document.fullscreenEnabled || document.webkitFullscreenEnabled,
  element: () => document.fullscreenElement || document.webkitFullscreenElement || null,
  enter: () => (fullScreenTarget.requestFullscreen ||
                fullScreenTarget.webkitRequestFullscreen).call(fullScreenTarget),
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
