// The gamepad, through a scripted navigator.getGamepads (a standard-mapping pad the test
// connects, tilts and presses): a stick aims with a dead zone and stops at the edge, the d-pad
// and the other stick aim, A and the right trigger fire, X and the left trigger switch the
// view, Back ends the game, A at a result starts the next round; the touch pads hide while a
// pad is connected; a pad the browser does not tell of is found all the same; ?no-pad turns it
// off. What the game was answered is read from the page's
// recording of the live game, which then replays headless to the page's screen. The pad
// timeline that the window's pad plays (tests/window/pad_timeline_test.cpp) gives the same
// mouse states in the page.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const {
  useBrowserSession,
  openPage,
  waitForEnd,
  useHooks,
  screenPoint,
  runNative,
  resultShown,
} = require('./harness');

const session = useBrowserSession();
const PHONE = { deviceScaleFactor: 2, hasTouch: true, isMobile: true };
const A = 0;
const B = 1;
const X = 2;
const LEFT_TRIGGER = 6;
const RIGHT_TRIGGER = 7;
const BACK = 8;
const DPAD_LEFT = 14;

// Run in the page before its modules: navigator.getGamepads answers with the pads the test
// holds in globalThis.testGamepads, and a pad coming or going is told as the browser tells it
// (gamepadconnected, gamepaddisconnected), unless it comes `quietly`.
function scriptPads() {
  const pads = [null, null, null, null];
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true,
    value: () => pads.slice(),
  });
  const released = () => ({ pressed: false, touched: false, value: 0 });
  const tell = (type) => {
    const event = new Event(type);
    event.gamepad = pads[0];
    window.dispatchEvent(event);
  };
  globalThis.testGamepads = {
    connect(quietly = false) {
      pads[0] = {
        id: 'scripted pad',
        index: 0,
        connected: true,
        mapping: 'standard',
        timestamp: 0,
        axes: [0, 0, 0, 0],
        buttons: Array.from({ length: 17 }, released),
      };
      if (!quietly) tell('gamepadconnected');
    },
    disconnect() {
      tell('gamepaddisconnected');
      pads[0] = null;
    },
    tilt(axes) {
      pads[0] = { ...pads[0], axes };
    },
    press(index, value) {
      const buttons = pads[0].buttons.slice();
      buttons[index] = { pressed: value > 0, touched: value > 0, value };
      pads[0] = { ...pads[0], buttons };
    },
    // Every axis and every button's value at once.
    hold(axes, values) {
      const buttons = values.map((value) => ({ pressed: value > 0, touched: value > 0, value }));
      pads[0] = { ...pads[0], axes, buttons };
    },
  };
}

async function padPage(query, options = {}) {
  const page = await openPage(session.browser, options);
  await page.context().addInitScript(scriptPads);
  await page.goto(session.server.url + query);
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  await useHooks(page);
  await page.evaluate(() => {
    globalThis.framesShown = 0;
    VortanixTest.watchFrames(() => ++globalThis.framesShown);
  });
  return page;
}

const pad = {
  connect: (page, quietly = false) => page.evaluate((q) => testGamepads.connect(q), quietly),
  disconnect: (page) => page.evaluate(() => testGamepads.disconnect()),
  tilt: (page, axes) => page.evaluate((to) => testGamepads.tilt(to), axes),
  press: (page, index, value = 1) =>
    page.evaluate(([button, to]) => testGamepads.press(button, to), [index, value]),
};

// Waits until the game has shown `count` more screens.
async function waitFrames(page, count) {
  const start = await page.evaluate(() => globalThis.framesShown);
  await page.waitForFunction((until) => globalThis.framesShown >= until, start + count);
}

// The mouse lines of the live recording so far, each as { x, y, left, right }.
function mouseLinesIn(text) {
  const lines = [];
  for (const line of text.split('\n')) {
    const found = /^mouse (\d+) (\d+)(.*)$/.exec(line);
    if (!found) continue;
    const buttons = found[3].trim().split(/\s+/);
    lines.push({
      x: Number(found[1]),
      y: Number(found[2]),
      left: buttons.includes('left'),
      right: buttons.includes('right'),
    });
  }
  return lines;
}

async function mouseLines(page) {
  return mouseLinesIn(await page.evaluate(() => VortanixTest.recordingText()));
}

async function lastMouse(page) {
  const lines = await mouseLines(page);
  return lines[lines.length - 1];
}

// Waits until a mouse line the game was answered after the first `count` passes `check` (run in
// the page): a press of the right button is one frame, soon followed by another line.
function waitForMouseAfter(page, count, check) {
  return page.waitForFunction(`(() => {
    const lines = (${mouseLinesIn})(VortanixTest.recordingText());
    return lines.slice(${count}).some(${check});
  })()`);
}

// Waits until the last mouse line the game was answered passes `check` (run in the page).
function waitForMouse(page, check) {
  return page.waitForFunction(`(() => {
    const lines = (${mouseLinesIn})(VortanixTest.recordingText());
    return lines.length > 0 && (${check})(lines[lines.length - 1]);
  })()`);
}

test(
  'a pad connected during play aims, fires, switches the view and ends the game; ' +
    "its recording replays headless to the page's screen",
  async () => {
    const page = await padPage('?no-start-card&mute&seed=2468');
    const start = await screenPoint(page, 100, 240);
    await page.mouse.move(start.x, start.y);
    await waitForMouse(page, (m) => m.x === 100 && m.y === 240);

    await pad.connect(page);
    // Inside the dead zone (20 %) the aim stays.
    await pad.tilt(page, [0.15, -0.1, 0, 0]);
    await waitFrames(page, 30);
    assert.deepEqual(await lastMouse(page), { x: 100, y: 240, left: false, right: false });

    // Full tilt right: from where the mouse left it, step by step, to the edge, and held there.
    const before = (await mouseLines(page)).length;
    await pad.tilt(page, [1, 0, 0, 0]);
    await waitForMouse(page, (m) => m.x === 639);
    await waitFrames(page, 10);
    const moved = (await mouseLines(page)).slice(before);
    // One read moves the aim by at most a tenth of a second's travel (85 pixels).
    assert.ok(moved[0].x > 100 && moved[0].x <= 186, 'no jump at the takeover: ' + moved[0].x);
    assert.ok(moved.length >= 5, 'a velocity, not a jump: ' + moved.length + ' steps');
    for (let i = 1; i < moved.length; ++i) assert.ok(moved[i].x >= moved[i - 1].x);
    assert.ok(moved.every((m) => m.y === 240));
    assert.deepEqual(await lastMouse(page), { x: 639, y: 240, left: false, right: false });
    await pad.tilt(page, [0, 0, 0, 0]);
    // The d-pad moves it too, and so does the right stick.
    await pad.press(page, DPAD_LEFT, 1);
    await waitForMouse(page, (m) => m.x < 600 && m.y === 240);
    await pad.press(page, DPAD_LEFT, 0);
    await pad.tilt(page, [0, 0, 0, 1]);
    await waitForMouse(page, (m) => m.y > 300);
    await pad.tilt(page, [0, 0, 0, 0]);

    // The buttons, one at a time: pressed, then released; a trigger counts past half travel.
    const left = (m) => m.left && !m.right;
    const right = (m) => m.right && !m.left;
    const cases = [
      [A, 1, left],
      [RIGHT_TRIGGER, 0.4, null],
      [RIGHT_TRIGGER, 0.8, left],
      [X, 1, right],
      [LEFT_TRIGGER, 0.4, null],
      [LEFT_TRIGGER, 0.8, right],
    ];
    for (const [button, value, held] of cases) {
      const count = (await mouseLines(page)).length;
      await pad.press(page, button, value);
      if (held) {
        await waitForMouseAfter(page, count, held);
      } else {
        await waitFrames(page, 10);
        const last = await lastMouse(page);
        assert.ok(!last.left && !last.right, 'button ' + button + ' at ' + value);
      }
      await pad.press(page, button, 0);
      await waitForMouse(page, (m) => !m.left && !m.right);
    }

    await pad.press(page, BACK, 1);
    await waitFrames(page, 2); // the pad is read at each frame
    await pad.press(page, BACK, 0); // Back acts when let go
    const result = await waitForEnd(page);
    assert.equal(result.exitCode, 0);

    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vortanix-pad-'));
    const file = path.join(folder, 'pad.replay');
    fs.writeFileSync(file, await page.evaluate(() => VortanixTest.recordingText()));
    const native = runNative(file);
    fs.rmSync(folder, { recursive: true, force: true });
    assert.equal(native.exitCode, 0, native.message);
    assert.match(native.screen, /^[0-9a-f]{16}$/);
    assert.equal(native.screen, result.screen);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  },
);

test('at a result, A starts the next round as a key does, and fires only once let go', async () => {
  // Unpaced and left alone, the alien's return fire soon wins.
  const page = await padPage('?no-start-card&mute&fps=0&seed=43210.25');
  const centre = await screenPoint(page, 320, 240);
  await page.mouse.move(centre.x, centre.y);
  await pad.connect(page);
  await page.waitForFunction(resultShown, null, { timeout: 60000 });
  await page.waitForFunction(() => document.body.dataset.waiting === 'key');
  await pad.press(page, A, 1);
  await page.waitForFunction(`!(${resultShown})()`);
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
  await waitFrames(page, 10);
  assert.equal((await lastMouse(page)).left, false, 'the A that went on is not a shot');
  await pad.press(page, A, 0);
  await waitFrames(page, 2); // each frame's read sees the pad
  await pad.press(page, A, 1);
  await waitForMouse(page, (m) => m.left);
  await pad.press(page, B, 1); // in play, B is nothing
  await pad.press(page, BACK, 1);
  await waitFrames(page, 2); // the pad is read at each frame
  await pad.press(page, BACK, 0); // Back acts when let go
  assert.equal((await waitForEnd(page)).exitCode, 0);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the touch pads hide while a gamepad is connected and come back when it leaves', async () => {
  const page = await padPage('?no-start-card&mute', {
    ...PHONE,
    viewport: { width: 640, height: 360 },
  });
  const padsShown = () =>
    page.evaluate(
      () =>
        !document.getElementById('fire').hidden &&
        !document.getElementById('view').hidden &&
        document.body.dataset.pads !== 'none',
    );
  assert.equal(await padsShown(), true);
  await pad.connect(page);
  await page.waitForFunction(
    () =>
      document.getElementById('fire').hidden &&
      document.getElementById('view').hidden &&
      document.body.dataset.pads === 'none',
  );
  await pad.disconnect(page);
  await page.waitForFunction(
    () => !document.getElementById('fire').hidden && document.body.dataset.pads !== 'none',
  );
  assert.equal(await padsShown(), true);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a pad that comes without the browser telling it is found in play too', async () => {
  const page = await padPage('?no-start-card&mute');
  await pad.connect(page, true);
  await pad.tilt(page, [1, 0, 0, 0]);
  await waitForMouse(page, (m) => m.x > 0);
  assert.equal(await page.evaluate(() => document.body.dataset.gamepad), 'yes');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("the pad's options: a smaller dead zone takes a small tilt; ?no-pad leaves the pad alone", async () => {
  const smaller = await padPage('?no-start-card&mute&pad-deadzone=5&pad-speed=4');
  await pad.connect(smaller);
  await pad.tilt(smaller, [0.15, 0, 0, 0]);
  await waitForMouse(smaller, (m) => m.x > 0);
  await smaller.context().close();

  const off = await padPage('?no-start-card&mute&no-pad', {
    ...PHONE,
    viewport: { width: 640, height: 360 },
  });
  await pad.connect(off);
  await pad.tilt(off, [1, 1, 0, 0]);
  await pad.press(off, A, 1);
  await waitFrames(off, 30);
  assert.ok((await mouseLines(off)).every((m) => m.x === 0 && m.y === 0 && !m.left));
  assert.equal(await off.evaluate(() => document.body.dataset.pads !== 'none'), true);
  assert.equal(await off.locator('#message').textContent(), '');
  await off.context().close();
});

// The timeline's lines (tests/data/pad_timeline.txt): { pointer: [x, y] } or { seconds,
// changes: [[name, value]], mouse: 'x y [left] [right]' }.
function readTimeline() {
  const text = fs.readFileSync(path.join(__dirname, '..', 'data', 'pad_timeline.txt'), 'utf8');
  const moments = [];
  for (const line of text.split('\n')) {
    if (line === '' || line.startsWith('#')) continue;
    const words = line.split(/\s+/);
    if (words[0] === 'pointer') {
      moments.push({ pointer: [Number(words[1]), Number(words[2])] });
      continue;
    }
    const arrow = words.indexOf('->');
    moments.push({
      seconds: Number(words[0]),
      changes: words
        .slice(1, arrow)
        .map((word) => word.split('='))
        .map(([n, v]) => [n, Number(v)]),
      mouse: words.slice(arrow + 1).join(' '),
    });
  }
  return moments;
}

// SDL's names in the standard mapping, and what the browser reports for SDL's value v: an
// axis or a trigger as v / 32767, a button as pressed.
const STANDARD_AXES = { leftx: 0, lefty: 1, rightx: 2, righty: 3 };
const STANDARD_BUTTONS = {
  a: 0,
  b: 1,
  x: 2,
  y: 3,
  leftshoulder: 4,
  rightshoulder: 5,
  lefttrigger: 6,
  righttrigger: 7,
  back: 8,
  start: 9,
  leftstick: 10,
  rightstick: 11,
  dpup: 12,
  dpdown: 13,
  dpleft: 14,
  dpright: 15,
  guide: 16,
};

test('the pad timeline the window plays gives the same mouse in the page', async () => {
  const page = await padPage('?no-start-card&mute');
  // Once the game has ended nothing else takes the input: each moment is read at its own time.
  await page.keyboard.press('Escape');
  assert.equal((await waitForEnd(page)).exitCode, 0);
  await pad.connect(page);
  const axes = [0, 0, 0, 0];
  const values = new Array(17).fill(0);
  for (const moment of readTimeline()) {
    if (moment.pointer) {
      const point = await screenPoint(page, ...moment.pointer);
      await page.mouse.move(point.x, point.y);
      continue;
    }
    for (const [name, value] of moment.changes) {
      if (name in STANDARD_AXES) {
        axes[STANDARD_AXES[name]] = value / 32767;
      } else {
        const trigger = name === 'lefttrigger' || name === 'righttrigger';
        values[STANDARD_BUTTONS[name]] = trigger ? value / 32767 : value;
      }
    }
    await page.evaluate(([a, v]) => testGamepads.hold(a, v), [axes, values]);
    const [x, y, buttons] = await page.evaluate((at) => VortanixTest.readMouse(at), moment.seconds);
    const mouse = `${x} ${y}${buttons & 1 ? ' left' : ''}${buttons & 2 ? ' right' : ''}`;
    assert.equal(mouse, moment.mouse, 'at ' + moment.seconds);
  }
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// The program's words under the bindings in use: with A bound to end, B begins and starts a new
// round.
test("the pad's words name the buttons the bindings leave", async () => {
  const page = await padPage('?mute&fire=mouse-left,pad-right-trigger&end=key-esc,pad-a');
  await pad.connect(page);
  await page.waitForFunction(() => document.body.dataset.input === 'pad');
  assert.equal(await page.locator('#card-begin').textContent(), 'Press B to begin');
  assert.equal(
    await page.locator('#hint').textContent(),
    'Press B for a new round - A ends the game',
  );
  await page.click('#end');
  assert.equal((await waitForEnd(page)).exitCode, 0);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("the card and a result's hint speak the pad's words while a pad is in use", async () => {
  // Unpaced and left alone, the alien's return fire soon wins.
  const page = await padPage('?mute&fps=0&seed=43210.25');
  const begin = page.locator('#card-begin');
  assert.equal(await begin.textContent(), 'Click to begin');
  await pad.connect(page);
  await page.waitForFunction(() => document.body.dataset.input === 'pad');
  assert.equal(await begin.textContent(), 'Press A to begin');
  const text = await page.locator('#card').innerText();
  assert.ok(text.includes('A or right trigger') && !text.includes('Left button'), text);
  await pad.press(page, A, 1);
  await page.waitForFunction(() => document.getElementById('card').hidden);
  await pad.press(page, A, 0);
  // Aimed at the middle, the alien's fire soon wins; the mouse's motion leaves the pad in use.
  const centre = await screenPoint(page, 320, 240);
  await page.mouse.move(centre.x, centre.y);
  await page.waitForFunction(resultShown, null, { timeout: 60000 });
  const words = 'Press A for a new round - Back ends the game';
  await page.waitForFunction(
    (wanted) => document.getElementById('message').textContent === wanted,
    words,
  );
  assert.equal(await page.locator('#hint').textContent(), words);
  assert.equal(await page.locator('#hint').isVisible(), true);
  // A key turns the words to the keyboard's.
  await page.keyboard.press('Shift');
  await page.waitForFunction(() => document.body.dataset.input === 'mouse');
  await page.keyboard.press('Escape');
  assert.equal((await waitForEnd(page)).exitCode, 0);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
