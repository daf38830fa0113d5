// When and how the picture goes on the page. The game runs on its own clock and tells the page
// of every screen it shows (screenShown); the page puts the latest of them once per frame the
// browser shows, and none while the tab is hidden (the browser holds its animation frames
// then). A watcher of the screens (the browser tests' look at every screen) has each one put
// as it comes, and a game's end puts its last screen at once, so that what is read from the
// canvas is the game's screen at that frame.
//
// The way: WebGL2 where the browser gives a hardware context for it (present_webgl.js), else
// the 2d canvas (present_2d.js); ?present=2d or ?present=webgl chooses either. A lost WebGL
// context goes on in 2d.

import { present2d } from './present_2d.js';
import { openWebgl } from './present_webgl.js';
import { note, optionText } from './status.js';

const watchers = [];
let way = present2d;
let shown = 0; // screens the game has shown
let put = 0; // the screen on the page, by that count
let frameAsked = false;

function program() {
  return globalThis.Module;
}

function putLatest() {
  put = shown;
  if (!way.put(program())) fallBack();
}

function onAnimationFrame() {
  frameAsked = false;
  if (put !== shown) putLatest();
}

function fallBack() {
  if (way === present2d) return;
  way.close();
  way = present2d;
  document.body.dataset.present = way.name;
  note('The WebGL picture was lost; the page draws it on a 2d canvas now.');
  if (shown > 0) putLatest();
}

function chooseWay() {
  const asked = optionText('present');
  if (asked !== null && asked !== '2d' && asked !== 'webgl') {
    note('The page\'s option present is 2d or webgl, not "' + asked + '"; the page chooses.');
  }
  if (asked !== '2d') {
    const webgl = openWebgl(asked !== 'webgl', fallBack);
    if (webgl !== null) {
      way = webgl;
    } else if (asked === 'webgl') {
      note('This browser gives the page no WebGL2; it draws on a 2d canvas.');
    }
  }
  document.body.dataset.present = way.name;
}
chooseWay();

// The game has shown a new screen.
export function screenShown() {
  ++shown;
  if (watchers.length > 0) {
    putLatest();
    for (const watcher of watchers) watcher();
  } else if (!frameAsked) {
    frameAsked = true;
    requestAnimationFrame(onAnimationFrame);
  }
}

// The latest screen on the page now (the game has ended on it).
export function showLatest() {
  if (put !== shown) putLatest();
}

// Calls `watcher` after every screen shown, each put on the page first.
export function watchFrames(watcher) {
  watchers.push(watcher);
}

// The picture on show as 640 x 480 canvas pixels (R, G, B, A), read from the way in use.
export function readPicture() {
  showLatest();
  return way.read(program());
}
