// The browser build in Chromium: the page shows the framed view at a sharp whole-number scale,
// the mouse aims and fires, Esc ends the game, and the page turns browser events into the
// driver's and the keyboard's answers.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { test } = require('node:test');
const {
  useBrowserSession,
  openPage,
  waitForEnd,
  useHooks,
  canvasColour,
  screenPoint,
  assertOnlyLocalRequests,
  resultShown,
  runNative,
  TEST_DATA,
} = require('./harness');

const RED = 0xaa0000; // colour 4, the band
const LIGHT_RED = 0xff5555; // colour 12, the view border and the texts

const session = useBrowserSession();

async function startGame(page, query = '?no-start-card&mute') {
  await page.goto(session.server.url + query);
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  // The first frame is on show once the band is painted.
  await page.waitForFunction(() => {
    const data = document.getElementById('screen').getContext('2d').getImageData(5, 240, 1, 1).data;
    return data[0] === 0xaa && data[1] === 0 && data[2] === 0;
  });
}

// A game that has ended no longer takes the page's input, which can then be read directly
// through the test hooks.
async function endedGame(page) {
  await startGame(page);
  await page.keyboard.press('Escape');
  const result = await waitForEnd(page);
  assert.equal(result.exitCode, 0);
  await useHooks(page);
}

// Where the canvas lies and how it is drawn, in page pixels.
function canvasLayout(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const bar = document.getElementById('bar').getBoundingClientRect();
    const layout = {
      left: box.left,
      top: box.top,
      width: box.width,
      height: box.height,
      barTop: bar.top,
      barHeight: bar.height,
      rendering: getComputedStyle(canvas).imageRendering,
      cursor: getComputedStyle(canvas).cursor,
      overflow: getComputedStyle(document.body).overflow,
      scrolls:
        document.body.scrollWidth > document.body.clientWidth ||
        document.body.scrollHeight > document.body.clientHeight,
    };
    const sharp = document.getElementById('sharp');
    const sharpBox = sharp.getBoundingClientRect();
    layout.sharp = sharp.hidden
      ? { shown: false }
      : {
          shown: true,
          left: sharpBox.left,
          top: sharpBox.top,
          width: sharpBox.width,
          height: sharpBox.height,
        };
    return layout;
  });
}

// The canvas is `scale` device pixels per screen pixel, centred when it fits the viewport above
// the bar, which lies below it. `fit`: no whole scale fills nearly all the room, so the picture
// fills it at a scale of uneven pixels, on whole device pixels, shown sharp over the canvas.
function assertLayout(layout, viewport, deviceScaleFactor, scale, label) {
  const room = viewport.height - layout.barHeight;
  if (scale === 'fit') {
    const fit = Math.min(viewport.width / 640, room / 480) * deviceScaleFactor;
    assert.equal(layout.width * deviceScaleFactor, Math.floor(640 * fit), label);
    assert.equal(
      layout.height * deviceScaleFactor,
      Math.floor((Math.floor(640 * fit) * 3) / 4),
      label,
    );
    assert.ok(Math.floor(fit) < 0.9 * fit, label + ': a whole scale would do');
    assert.deepEqual(
      layout.sharp,
      {
        shown: true,
        left: layout.left,
        top: layout.top,
        width: layout.width,
        height: layout.height,
      },
      label,
    );
  } else {
    assert.equal(layout.width * deviceScaleFactor, 640 * scale, label);
    assert.equal(layout.height * deviceScaleFactor, 480 * scale, label);
    assert.equal(layout.sharp.shown, false, label);
  }
  const left = Math.max(0, (viewport.width - layout.width) / 2);
  const top = Math.max(0, (room - layout.height) / 2);
  assert.ok(Math.abs(layout.left - left) <= 1, label + ': left ' + layout.left);
  assert.ok(Math.abs(layout.top - top) <= 1, label + ': top ' + layout.top);
  assert.ok(layout.barTop >= layout.top + layout.height, label + ': the bar meets the canvas');
  assert.equal(layout.rendering, 'pixelated', label);
  // A canvas larger than the window can be scrolled to.
  const fits = layout.width <= viewport.width && layout.height <= room;
  assert.equal(layout.overflow, fits ? 'hidden' : 'auto', label);
  assert.equal(layout.scrolls, !fits, label);
}

test('the framed view: band and view border on the canvas, sharp, centred at a whole scale', async () => {
  const cases = [
    { viewport: { width: 1400, height: 1000 }, deviceScaleFactor: 1, scale: 2 },
    { viewport: { width: 700, height: 600 }, deviceScaleFactor: 1, scale: 1 },
    // Smaller than the screen: the picture is scaled down to the room, smoothly.
    { viewport: { width: 500, height: 400 }, deviceScaleFactor: 1, scale: 'fit' },
    { viewport: { width: 1000, height: 800 }, deviceScaleFactor: 2, scale: 3 },
    { viewport: { width: 1400, height: 1000 }, deviceScaleFactor: 1, scale: 3, query: '&scale=3' },
  ];
  for (const { viewport, deviceScaleFactor, scale, query = '' } of cases) {
    const page = await openPage(session.browser, { viewport, deviceScaleFactor });
    await startGame(page, '?no-start-card&mute' + query);
    const pixels = [
      [[5, 240], RED],
      [[635, 100], RED],
      [[320, 470], RED],
      [[63, 240], LIGHT_RED],
      [[577, 240], LIGHT_RED],
      [[320, 47], LIGHT_RED],
      [[320, 433], LIGHT_RED],
    ];
    for (const [[x, y], colour] of pixels) {
      assert.equal(await canvasColour(page, x, y), colour, `pixel (${x}, ${y})`);
    }
    const label = `viewport ${viewport.width}x${viewport.height} at ${deviceScaleFactor}x${query}`;
    const layout = await canvasLayout(page);
    assertLayout(layout, viewport, deviceScaleFactor, scale, label);
    assert.equal(layout.cursor, 'none', label);
    assertOnlyLocalRequests(page, session.server.url);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test("?reduce-flashes blends the band's flashing over frames; still, it shows as it is", async () => {
  const page = await openPage(session.browser);
  await startGame(page, '?no-start-card&mute&reduce-flashes');
  await useHooks(page);
  await page.evaluate(() => {
    window.bandReds = [];
    VortanixTest.watchFrames(() => {
      const data = document
        .getElementById('screen')
        .getContext('2d')
        .getImageData(5, 240, 1, 1).data;
      window.bandReds.push(data[0]);
    });
  });
  // The right button held switches the view every frame: the band comes and goes in blends.
  const centre = await screenPoint(page, 320, 240);
  await page.mouse.move(centre.x, centre.y);
  await page.mouse.down({ button: 'right' });
  await page.waitForFunction(() => window.bandReds.some((red) => red > 0x10 && red < 0x90));
  await page.mouse.up({ button: 'right' });
  // Once still, the picture settles on the screen's own colours: the band or black.
  await page.waitForFunction(() => [0, 0xaa].includes(window.bandReds.at(-1)));
  const band = await canvasColour(page, 5, 240);
  assert.ok(band === RED || band === 0, 'the band settles as ' + band.toString(16));
  assert.equal(await canvasColour(page, 635, 100), band);
  assert.doesNotMatch(await page.locator('#message').textContent(), /no option/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("?sound-cues captions the hits over the canvas, never in the game's screen", async () => {
  const native = runNative(path.join(TEST_DATA, 'loss.replay'));
  const page = await openPage(session.browser);
  await page.goto(session.server.url + '?replay=data/loss.replay&fps=140&mute&sound-cues');
  await useHooks(page);
  await page.evaluate(() => {
    window.captionSeen = false;
    // The top edge of the box of "SHIELD HIT", in its yellow.
    VortanixTest.watchFrames(() => {
      const data = document
        .getElementById('screen')
        .getContext('2d')
        .getImageData(540, 452, 1, 1).data;
      if (data[0] === 0xff && data[1] === 0xff && data[2] === 0x55) window.captionSeen = true;
    });
  });
  await page.waitForFunction(() => window.captionSeen);
  const result = await waitForEnd(page);
  assert.equal(result.exitCode, 0);
  assert.equal(result.screen, native.screen);
  assert.doesNotMatch(await page.locator('#message').textContent(), /no option/);
  assert.deepEqual(page.errors, []);
  await page.context().close();

  // Without it, a kill leaves the band's bottom edge as it is.
  const plain = await openPage(session.browser);
  await plain.goto(session.server.url + '?replay=data/window_kill.replay&mute');
  assert.equal((await waitForEnd(plain)).exitCode, 0);
  assert.equal(await canvasColour(plain, 12, 452), RED);
  await plain.context().close();
});

test('the canvas keeps fitting when the window is resized', async () => {
  const page = await openPage(session.browser, { viewport: { width: 1400, height: 1000 } });
  await startGame(page);
  // Upright, a whole scale would leave a fifth of the width: the picture fills it instead.
  for (const [viewport, scale, width] of [
    [{ width: 800, height: 1000 }, 'fit', 800],
    [{ width: 2000, height: 1500 }, 3, 1920],
  ]) {
    await page.setViewportSize(viewport);
    await page.waitForFunction(
      (wanted) => document.getElementById('screen').getBoundingClientRect().width === wanted,
      width,
    );
    assertLayout(await canvasLayout(page), viewport, 1, scale, JSON.stringify(viewport));
  }
  await page.context().close();
});

test('aiming and the left button show the green wedge; Esc ends the game', async () => {
  const page = await openPage(session.browser);
  await startGame(page);
  // Every frame the page shows is checked for the wedge below the centre of the view.
  await useHooks(page);
  await page.evaluate(() => {
    window.wedgeSeen = false;
    VortanixTest.watchFrames(() => {
      const area = document
        .getElementById('screen')
        .getContext('2d')
        .getImageData(300, 300, 41, 131).data;
      let green = 0;
      for (let i = 0; i < area.length; i += 4) {
        if (area[i] === 0x55 && area[i + 1] === 0xff && area[i + 2] === 0x55) ++green;
      }
      if (green > 1000) window.wedgeSeen = true;
    });
  });
  // The licence line gives the game its room while it runs.
  assert.equal(await page.locator('#licence').isVisible(), false);
  const centre = await screenPoint(page, 320, 240);
  await page.mouse.move(centre.x, centre.y);
  await page.mouse.down();
  await page.waitForFunction(() => window.wedgeSeen);
  await page.mouse.up();

  await page.keyboard.press('Escape');
  const result = await waitForEnd(page);
  assert.equal(result.exitCode, 0);
  assert.match(result.screen, /^[0-9a-f]{16}$/);
  assert.equal(
    await page.locator('#message').textContent(),
    'The game has ended. Play again, or open a replay.',
  );
  assert.equal((await canvasLayout(page)).cursor, 'default');
  // Between games the page names the licence, and its links serve it and the notices.
  assert.equal(await page.locator('#licence').isVisible(), true);
  const texts = await page.evaluate(() =>
    Promise.all(
      [...document.querySelectorAll('#licence a')].map(async (link) =>
        (await fetch(link.href)).text(),
      ),
    ),
  );
  assert.match(texts[0], /^MIT License\n/);
  assert.match(texts[1], /SIL Open Font License/);
  assertOnlyLocalRequests(page, session.server.url);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('keys become key presses: one character, 0 and a scan code, or nothing for modifiers', async () => {
  const page = await openPage(session.browser);
  await endedGame(page);
  // Whether the page kept each key from the browser (it runs after the page's own listener).
  await page.evaluate(() => {
    window.keptFromBrowser = {};
    window.addEventListener('keydown', (event) => {
      window.keptFromBrowser[event.key] = event.defaultPrevented;
    });
  });
  const cases = [
    ['Escape', [27, 0, 1]],
    ['Enter', [13, 0, 1]],
    ['Space', [32, 0, 1]],
    ['Tab', [9, 0, 1]],
    ['Backspace', [8, 0, 1]],
    ['a', [97, 0, 1]],
    ['Shift+A', [0, 0, 0], [65, 0, 1]],
    ['7', [55, 0, 1]],
    ['F1', [0, 59, 2]],
    ['F10', [0, 68, 2]],
    ['F11', [0, 133, 2]],
    ['F12', null],
    ['ArrowUp', [0, 72, 2]],
    ['ArrowLeft', [0, 75, 2]],
    ['ArrowRight', [0, 77, 2]],
    ['ArrowDown', [0, 80, 2]],
    ['Control', [0, 0, 0]],
    ['Alt', [0, 0, 0]],
    ['Home', null],
    ['PageDown', null],
  ];
  for (const [key, ...wanted] of cases) {
    await page.keyboard.press(key);
    const taken = await page.evaluate(() => VortanixTest.takeKeys());
    assert.deepEqual(
      taken,
      wanted.filter((press) => press !== null),
      key,
    );
  }
  // The game's keys are its own; F11, F12 and the browser's shortcuts (with Ctrl or Alt) stay
  // the browser's too, and other keys are left alone.
  assert.deepEqual(await page.evaluate(() => window.keptFromBrowser), {
    Escape: true,
    Enter: true,
    ' ': true,
    // Tab is the game's key, and it moves the focus among the page's controls as well.
    Tab: false,
    Backspace: true,
    a: true,
    Shift: true,
    A: true,
    7: true,
    F1: true,
    F10: true,
    F11: false,
    F12: false,
    ArrowUp: true,
    ArrowLeft: true,
    ArrowRight: true,
    ArrowDown: true,
    Control: false,
    Alt: false,
    Home: false,
    PageDown: false,
  });

  // A key held down gives one press, however long the keyboard repeats it.
  for (const [key, wanted] of [
    ['a', [97, 0, 1]],
    ['Shift', [0, 0, 0]],
    ['F1', [0, 59, 2]],
  ]) {
    for (let repeat = 0; repeat < 3; ++repeat) await page.keyboard.down(key);
    await page.keyboard.up(key);
    assert.deepEqual(await page.evaluate(() => VortanixTest.takeKeys()), [wanted], key + ' held');
  }
  await page.context().close();
});

test('the mouse: position on 640 x 480, clamped; both buttons; a quick click is not lost', async () => {
  // Room around the canvas for the pointer to leave it on every side.
  const page = await openPage(session.browser, { viewport: { width: 1400, height: 1100 } });
  await endedGame(page);
  const readMouse = () => page.evaluate(() => VortanixTest.readMouse());
  const box = await page.locator('#screen').boundingBox();
  const positions = [
    [await screenPoint(page, 0, 0), [0, 0]],
    [await screenPoint(page, 639, 479), [639, 479]],
    [await screenPoint(page, 123, 456), [123, 456]],
    [{ x: box.x - 30, y: box.y - 10 }, [0, 0]],
    [{ x: box.x + box.width + 20, y: box.y + box.height + 5 }, [639, 479]],
    [{ x: box.x + box.width / 2, y: box.y - 10 }, [320, 0]],
  ];
  for (const [point, wanted] of positions) {
    await page.mouse.move(point.x, point.y);
    assert.deepEqual((await readMouse()).slice(0, 2), wanted, JSON.stringify(point));
  }

  const centre = await screenPoint(page, 320, 240);
  await page.mouse.move(centre.x, centre.y);
  await page.evaluate(() => {
    document.getElementById('screen').addEventListener('contextmenu', (event) => {
      window.menuPrevented = event.defaultPrevented;
    });
  });
  // A press of the right button is one read down, however long it is held.
  await page.mouse.down({ button: 'right' });
  assert.deepEqual(await readMouse(), [320, 240, 2]);
  await page.mouse.down({ button: 'left' });
  assert.deepEqual(await readMouse(), [320, 240, 1]);
  await page.mouse.up({ button: 'right' });
  await page.mouse.up({ button: 'left' });
  assert.deepEqual(await readMouse(), [320, 240, 0]);
  assert.equal(await page.evaluate(() => window.menuPrevented), true);

  // Down and up between two reads: down for one read, then up.
  await page.mouse.click(centre.x, centre.y);
  assert.deepEqual(await readMouse(), [320, 240, 1]);
  assert.deepEqual(await readMouse(), [320, 240, 0]);
  await page.context().close();
});

// The runs of frames the game read with the right button down, from a recording's answers.
function rightRuns(text) {
  const runs = [];
  let right = false;
  let run = 0;
  for (const line of text.split('\n')) {
    const mouse = /^mouse \S+ \S+(.*)$/.exec(line);
    if (mouse) right = mouse[1].split(/\s+/).includes('right');
    const frames = /^frames (\d+)$/.exec(line);
    if (!frames) continue;
    if (right) {
      run += Number(frames[1]);
    } else if (run > 0) {
      runs.push(run);
      run = 0;
    }
  }
  return runs;
}

test('a press of the right button held 1 to 12 frames reaches the game as one frame', async () => {
  const states = [];
  for (let held = 1; held <= 12; ++held) {
    for (let i = 0; i < 3; ++i) states.push([320, 240, 0]);
    for (let i = 0; i < held; ++i) states.push([320, 240, 2]);
  }
  for (let i = 0; i < 3; ++i) states.push([320, 240, 0]);
  const held = Array.from({ length: 12 }, (_, i) => i + 1);
  for (const [query, runs] of [
    ['', Array(12).fill(1)],
    ['&view-press=held', held],
  ]) {
    const page = await openPage(session.browser);
    await startGame(page, '?no-start-card&mute' + query);
    await useHooks(page);
    await page.evaluate((fed) => VortanixTest.feedMouse(fed), states);
    await page.waitForFunction(`(${rightRuns})(VortanixTest.recordingText()).length === 12`);
    await page.keyboard.press('Escape');
    await waitForEnd(page);
    assert.deepEqual(
      rightRuns(await page.evaluate(() => VortanixTest.recordingText())),
      runs,
      query,
    );
    await page.context().close();
  }
});

// Records every oscillator the page starts: its wave, frequency and start and stop times.
function recordOscillators() {
  window.oscillators = [];
  const create = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function () {
    const oscillator = create.call(this);
    const entry = {};
    window.oscillators.push(entry);
    const start = oscillator.start.bind(oscillator);
    const stop = oscillator.stop.bind(oscillator);
    oscillator.start = (time) => {
      Object.assign(entry, { type: oscillator.type, frequency: oscillator.frequency.value, time });
      start(time);
    };
    oscillator.stop = (time) => {
      entry.length = time - entry.time;
      stop(time);
    };
    return oscillator;
  };
}

test('tones: square waves at their frequency and length, only after a key or click, none muted', async () => {
  const TONE_PERIOD = 1 / 582.6;
  for (const muted of [false, true]) {
    const page = await openPage(session.browser);
    await page.addInitScript(recordOscillators);
    await startGame(page, muted ? '?no-start-card&mute' : '?no-start-card');
    await useHooks(page);
    assert.equal(await page.evaluate(() => VortanixTest.audioState()), 'none');
    await page.keyboard.press('a');
    if (!muted) await page.waitForFunction(() => VortanixTest.audioState() === 'running');
    const centre = await screenPoint(page, 320, 240);
    await page.mouse.click(centre.x, centre.y);
    if (muted) {
      await page.keyboard.press('Escape');
      await waitForEnd(page);
      assert.equal(await page.evaluate(() => VortanixTest.audioState()), 'none');
      assert.deepEqual(await page.evaluate(() => window.oscillators), []);
    } else {
      // The shot's cool-down: a falling tone over five frames, one tone-clock period each. The
      // alien may fire back meanwhile (the seed is the clock's), so its tones are left aside.
      await page.waitForFunction(
        () =>
          window.oscillators.filter((o) => o.length && o.frequency >= 3000 && o.frequency <= 3400)
            .length >= 5,
      );
      const tones = (await page.evaluate(() => window.oscillators))
        .filter((o) => o.frequency >= 3000 && o.frequency <= 3400)
        .slice(0, 5);
      assert.deepEqual(
        tones.map((t) => [t.type, t.frequency]),
        [3400, 3300, 3200, 3100, 3000].map((f) => ['square', f]),
      );
      for (let i = 0; i < tones.length; ++i) {
        assert.ok(Math.abs(tones[i].length - TONE_PERIOD) < 1e-9, `tone ${i} length`);
        if (i > 0) assert.ok(tones[i].time >= tones[i - 1].time + TONE_PERIOD - 1e-9);
      }
    }
    await page.context().close();
  }
});

test('options the page cannot use are named on the page, and the game still runs', async () => {
  const fpsRange = 'expected a whole number from 0 to 1000, not ';
  const cases = [
    ['fps=fast', `fps: ${fpsRange}'fast'; the default pace is kept.`],
    ['fps=2.5', `fps: ${fpsRange}'2.5'; the default pace is kept.`],
    ['fps=-1', `fps: ${fpsRange}'-1'; the default pace is kept.`],
    ['fps=1001', `fps: ${fpsRange}'1001'; the default pace is kept.`],
    // The page reads its numbers through the program's own reading of its command line, with
    // its rules and its words: decimal only, whole numbers without an exponent, seeds that a
    // double can hold.
    ['fps=1e3', `fps: ${fpsRange}'1e3'; the default pace is kept.`],
    ['fps=%2030', `fps: ${fpsRange}' 30'; the default pace is kept.`],
    ['seed=noon', "seed: 'noon' is not a number; it is ignored."],
    ['seed=0x10', "seed: '0x10' is not a number; it is ignored."],
    [
      'seed=1e-400',
      "seed: '1e-400' is too small to be held in a double (it underflows to zero); it is ignored.",
    ],
    [
      'seed=1e999',
      "seed: '1e999' is not a finite double (past the largest double); it is ignored.",
    ],
    ['seed=%1B%5B31m', "seed: '\\x1b[31m' is not a number; it is ignored."],
    [
      'scale=17',
      "scale: expected a whole number from 1 to 16, not '17'; the page fits the " +
        'window instead.',
    ],
    [
      'scale=0',
      "scale: expected a whole number from 1 to 16, not '0'; the page fits the " +
        'window instead.',
    ],
    [
      'pad-deadzone=95',
      "pad-deadzone: expected a whole number from 0 to 90, not '95'; the " +
        'default (20) is kept.',
    ],
    [
      'pad-curve=0.5',
      "pad-curve: expected a number from 1 to 3, not '0.5'; the default (2) is " + 'kept.',
    ],
    [
      'pad-speed=4.5',
      "pad-speed: expected a number from 0.25 to 4, not '4.5'; the default (1) " + 'is kept.',
    ],
    [
      'pad-speed=fast',
      "pad-speed: expected a number from 0.25 to 4, not 'fast'; the default " + '(1) is kept.',
    ],
    [
      'view-press=twice',
      "view-press: expected once or held, not 'twice'; the default (once) is kept.",
    ],
    ['fsp=35', 'The page has no option "fsp"; it is ignored.'],
    ['foo', 'The page has no option "foo"; it is ignored.'],
    [
      'foo=1&fps=x&foo=2&Mute',
      'The page has no option "foo"; it is ignored. ' +
        'The page has no option "Mute"; it is ignored. ' +
        `fps: ${fpsRange}'x'; the default pace is kept.`,
    ],
  ];
  for (const [query, message] of cases) {
    const page = await openPage(session.browser);
    await startGame(page, '?no-start-card&mute&' + query);
    assert.equal(await page.locator('#message').textContent(), message, query);
    await page.context().close();
  }
});

// What the command line says of a value, the page says of the same value in its address.
test("the page refuses a number in the command line's words", async () => {
  const cases = [
    ['fps', '1e3', 'the default pace is kept.'],
    ['seed', '0x10', 'it is ignored.'],
    ['seed', '1e-400', 'it is ignored.'],
  ];
  for (const [name, value, instead] of cases) {
    const run = spawnSync(process.env.VORTANIX_BINARY, ['--' + name, value], { encoding: 'utf8' });
    assert.equal(run.status, 2);
    const said = run.stderr.split('\n')[0];
    assert.ok(said.startsWith('vortanix: --' + name + ': '), said);
    const page = await openPage(session.browser);
    await startGame(page, `?mute&${name}=${value}`);
    assert.equal(
      await page.locator('#message').textContent(),
      said.slice('vortanix: --'.length) + '; ' + instead,
    );
    await page.context().close();
  }
});

test('a replay not served with the page, or missing, is reported and nothing runs', async () => {
  const cases = [
    ['data/web/missing.replay', 'The replay data/web/missing.replay could not be loaded: HTTP 404'],
    [
      'http://example.invalid/win.replay',
      'The replay http://example.invalid/win.replay is not ' +
        'served with the page; give its address relative to the page.',
    ],
    [
      '',
      "replay= names no file; give the replay's address relative to the page, as in " +
        '?replay=game.replay.',
    ],
    [
      'http://[',
      'The replay http://[ is not served with the page; give its address relative ' +
        'to the page.',
    ],
  ];
  for (const [replay, message] of cases) {
    const page = await openPage(session.browser);
    await page.goto(session.server.url + '?replay=' + encodeURIComponent(replay));
    const result = await waitForEnd(page);
    assert.equal(result.exitCode, 1, replay);
    assert.equal(await page.locator('#message').textContent(), message);
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'failed');
    assert.equal(page.requests.filter((url) => url.endsWith('vortanix.js')).length, 0, replay);
    assertOnlyLocalRequests(page, session.server.url);
    await page.context().close();
  }
});

test('a result waits for a key; Esc there starts a new round, whose first frame ends the game', async () => {
  const page = await openPage(session.browser);
  // Unpaced and left alone, the alien's return fire soon wins.
  await page.goto(session.server.url + '?no-start-card&mute&fps=0&seed=43210.25');
  const centre = await screenPoint(page, 320, 240);
  await page.mouse.move(centre.x, centre.y);
  await page.waitForFunction(resultShown, null, { timeout: 60000 });
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');

  // The status line says how to go on, and so does the hint over the picture (never in the
  // game's screen), in the mouse's and the keyboard's words.
  const words = 'Press a key for a new round - Esc ends the game';
  await page.waitForFunction(
    (wanted) => document.getElementById('message').textContent === wanted,
    words,
  );
  assert.equal(await page.locator('#hint').isVisible(), true);
  assert.equal(await page.locator('#hint').textContent(), words);

  await page.keyboard.press('Escape');
  const result = await waitForEnd(page);
  assert.equal(result.exitCode, 0);
  assert.equal(await page.evaluate(resultShown), false, 'the new round cleared the message');
  assert.equal(await page.locator('#hint').isVisible(), false);
  assert.equal(await canvasColour(page, 610, 200), LIGHT_RED, 'the shield gauge is empty again');
  await page.context().close();
});

// Waits for `count` of the browser's frames: time in which the game would have played frames.
function browserFrames(page, count) {
  return page.evaluate(
    (n) =>
      new Promise((done) => {
        const step = (left) => (left === 0 ? done() : requestAnimationFrame(() => step(left - 1)));
        step(n);
      }),
    count,
  );
}

// The recording's answers: its lines but the header, the seed and the checks.
async function recordedAnswers(page) {
  const text = await page.evaluate(() => VortanixTest.recordingText());
  return text.split('\n').filter((line) => /^(mouse|frames|key) /.test(line));
}

test(
  'the page opens on the card of the controls; the game waits until a click or a key, ' +
    'which never reaches it',
  async () => {
    for (const begin of ['click', 'key']) {
      const page = await openPage(session.browser);
      await page.goto(session.server.url + '?mute&seed=777');
      await page.waitForFunction(() => document.body.dataset.state === 'running');
      // The first frame on show under the card: the band painted.
      await page.waitForFunction(() => {
        const data = document
          .getElementById('screen')
          .getContext('2d')
          .getImageData(5, 240, 1, 1).data;
        return data[0] === 0xaa && data[1] === 0 && data[2] === 0;
      });
      const card = page.locator('#card');
      assert.equal(await card.isVisible(), true, begin);
      const text = await card.innerText();
      for (const wanted of [
        'VORTANIX',
        'Mouse',
        'Left button',
        'fire the laser',
        'Keyboard',
        'Esc',
        'end the game',
        'Click to begin',
      ]) {
        assert.ok(text.includes(wanted), begin + ': the card says ' + wanted + ':\n' + text);
      }
      // The window's own keys are not the page's; the touch pads and the gamepad have no lines
      // on a desktop with none connected.
      for (const absent of ['F12', 'Alt+Enter', 'FIRE pad', 'A or right trigger']) {
        assert.ok(!text.includes(absent), begin + ': the card says ' + absent);
      }
      const box = await card.boundingBox();
      const canvas = await page.locator('#screen').boundingBox();
      assert.deepEqual(box, canvas, begin + ': the card lies over the picture');
      await useHooks(page);
      await browserFrames(page, 30);
      assert.deepEqual(await recordedAnswers(page), [], begin + ': the game played on the card');

      const point = await screenPoint(page, 100, 100);
      await page.mouse.move(point.x, point.y);
      if (begin === 'click') {
        await page.mouse.click(point.x, point.y);
      } else {
        await page.keyboard.press('a');
      }
      assert.equal(await card.isVisible(), false, begin);
      await page.waitForFunction(() => /^frames /m.test(VortanixTest.recordingText()));
      await page.keyboard.press('Escape');
      assert.equal((await waitForEnd(page)).exitCode, 0);
      const answers = await recordedAnswers(page);
      assert.equal(answers[0], 'mouse 100 100', begin + ': ' + answers.join(' | '));
      assert.ok(
        !answers.some((line) => / (left|right)/.test(line) || line === 'key a'),
        begin + ': what began the game reached it: ' + answers.join(' | '),
      );
      assert.equal(answers.filter((line) => line.startsWith('key ')).join(), 'key esc', begin);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    }
  },
);

test('End on the start card ends the game at its first frame', async () => {
  const page = await openPage(session.browser);
  await page.goto(session.server.url + '?mute&seed=777');
  await page.waitForFunction(() => !document.getElementById('card').hidden);
  await page.click('#end');
  assert.equal((await waitForEnd(page)).exitCode, 0);
  assert.equal(await page.locator('#card').isVisible(), false);
  await useHooks(page);
  assert.deepEqual(
    (await recordedAnswers(page)).filter((line) => !line.startsWith('mouse ')),
    ['frames 1', 'key esc'],
  );
  await page.context().close();
});

// Keyboard-only players reach the bar's controls by Tab: on the card it moves the focus, and
// neither begins nor reaches the game, then or after.
test('Tab on the start card only moves the focus', async () => {
  const page = await openPage(session.browser);
  await page.goto(session.server.url + '?mute&seed=777');
  await page.waitForFunction(() => !document.getElementById('card').hidden);
  await useHooks(page);
  const reached = [];
  for (const key of ['Tab', 'Tab', 'Shift+Tab']) {
    await page.keyboard.press(key);
    reached.push(await page.evaluate(() => document.activeElement.closest('#bar')?.id));
  }
  assert.deepEqual(reached, ['bar', 'bar', 'bar'], 'the focus is on the bar');
  await browserFrames(page, 30);
  assert.equal(await page.locator('#card').isVisible(), true, 'Tab began the game');
  assert.deepEqual(await recordedAnswers(page), [], 'the game played on the card');
  const point = await screenPoint(page, 100, 100);
  await page.mouse.click(point.x, point.y);
  await page.waitForFunction(() => /^frames /m.test(VortanixTest.recordingText()));
  await page.keyboard.press('Escape');
  assert.equal((await waitForEnd(page)).exitCode, 0);
  const keys = (await recordedAnswers(page)).filter((line) => line.startsWith('key '));
  assert.deepEqual(keys, ['key esc'], 'Tab reached the game');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('no card for a replay in the address nor with ?no-start-card', async () => {
  for (const query of ['?mute&no-start-card', '?mute&fps=0&replay=data/win.replay']) {
    const page = await openPage(session.browser);
    await page.goto(session.server.url + query);
    await page.waitForFunction(() => document.body.dataset.state !== 'loading');
    assert.equal(await page.locator('#card').isVisible(), false, query);
    await page.context().close();
  }
});

test("the volume control sets the tones' level and is remembered across a reload", async () => {
  const page = await openPage(session.browser);
  await page.goto(session.server.url + '?no-start-card');
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  await useHooks(page);
  const volume = page.locator('#volume');
  assert.equal(await volume.inputValue(), '100');
  await volume.fill('35');
  let level = await page.evaluate(() => VortanixTest.volumeLevel());
  assert.equal(level.volume, 35);
  assert.ok(Math.abs(level.gain - 0.035) < 1e-6, 'gain ' + level.gain);
  await page.reload();
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  await useHooks(page);
  assert.equal(await volume.inputValue(), '35');
  // The sound started (a key) plays at the volume kept.
  await page.keyboard.press('a');
  await page.waitForFunction(() => VortanixTest.audioState() === 'running');
  level = await page.evaluate(() => VortanixTest.volumeLevel());
  assert.equal(level.volume, 35);
  assert.ok(Math.abs(level.gain - 0.035) < 1e-6, 'gain ' + level.gain);
  // Muted, the page has no sound and no volume control.
  await page.goto(session.server.url + '?no-start-card&mute');
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  assert.equal(await volume.isVisible(), false);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
