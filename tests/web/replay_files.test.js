// Replays in and out of the page: every live game is recorded, and its download played by the
// native headless run ends on the screen the page showed; a replay file opened with the picker
// or dropped on the page plays as the headless run plays it (a bad one is refused with its
// line); Play again starts a new game without reloading, and nothing of one game reaches the
// next.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, after } = require('node:test');
const {
  TEST_DATA,
  useBrowserSession,
  openPage,
  waitForEnd,
  useHooks,
  screenPoint,
  runNative,
} = require('./harness');

const session = useBrowserSession();
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'vortanix-downloads-'));
after(() => fs.rmSync(downloads, { recursive: true, force: true }));

const REPLAY = path.join(TEST_DATA, 'web', 'laser_and_views.replay');
const BAD_REPLAY = path.join(TEST_DATA, 'web', 'bad_line.replay');

function running(page) {
  return page.waitForFunction(() => document.body.dataset.state === 'running');
}

function replayRunning(page) {
  return page.waitForFunction(
    () => document.body.dataset.game === 'replay' && document.body.dataset.state === 'running',
  );
}

// Some play with the mouse: aim about, fire, switch the view, then End.
async function playAndEnd(page) {
  await running(page);
  for (const [x, y] of [
    [100, 100],
    [500, 300],
    [320, 240],
  ]) {
    const point = await screenPoint(page, x, y);
    await page.mouse.move(point.x, point.y);
    await page.waitForTimeout(50);
  }
  await page.mouse.down();
  await page.waitForTimeout(100);
  await page.mouse.up();
  await page.mouse.down({ button: 'right' });
  await page.mouse.up({ button: 'right' });
  await page.waitForTimeout(100);
  await page.click('#end');
  const result = await waitForEnd(page);
  assert.equal(result.exitCode, 0);
  return result;
}

// Clicks Download and saves the file; resolves to its path and the name the page gave it.
async function download(page, label) {
  const [saved] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  const name = saved.suggestedFilename();
  const file = path.join(downloads, label + '-' + name);
  await saved.saveAs(file);
  return { name, file };
}

async function openWithPicker(page, file) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#open')]);
  await chooser.setFiles(file);
}

async function dropOnPage(page, file) {
  const dataTransfer = await page.evaluateHandle(
    ([name, text]) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([text], name, { type: 'text/plain' }));
      return transfer;
    },
    [path.basename(file), fs.readFileSync(file, 'utf8')],
  );
  await page.dispatchEvent('#screen', 'dragover', { dataTransfer });
  await page.dispatchEvent('#screen', 'drop', { dataTransfer });
}

test("a live game is recorded; its download, played headless, ends on the page's screen", async () => {
  const page = await openPage(session.browser);
  await page.goto(session.server.url + '?no-start-card&mute&seed=4321');
  await running(page);
  await page.waitForTimeout(300);
  // During the game the download is the play so far: whole lines, all kept in the end.
  const during = await download(page, 'during');
  const result = await playAndEnd(page);
  const done = await download(page, 'after');

  assert.match(done.name, /^vortanix-\d{8}-\d{6}\.replay$/);
  assert.equal(during.name, done.name);
  const partial = fs.readFileSync(during.file, 'utf8');
  const whole = fs.readFileSync(done.file, 'utf8');
  assert.match(whole, /^vortanix-replay 2\nmade-by vortanix [^\n]+\nseed 4321\n/);
  assert.match(whole, /\nmouse \d+ \d+ left\n/);
  assert.match(whole, /\nkey esc\n/);
  // The growing `frames` line of the partial download goes on growing.
  const settled = partial.replace(/frames \d+\n$/, '');
  assert.ok(whole.startsWith(settled), 'the download during the game is not the game so far');
  assert.equal(runNative(during.file).exitCode, 0);

  const native = runNative(done.file);
  assert.equal(native.exitCode, 0, native.message);
  assert.match(result.screen, /^[0-9a-f]{16}$/);
  assert.equal(native.screen, result.screen);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('without a seed a live game starts from the clock: seconds since local midnight, to 1/100 s', async () => {
  const page = await openPage(session.browser);
  // The page's clock (Date) stands still at 10:11:12.345 local time; its timers run on.
  await page.clock.setFixedTime(new Date(2024, 1, 2, 10, 11, 12, 345));
  await page.goto(session.server.url + '?no-start-card&mute');
  await running(page);
  const saved = await download(page, 'clock');
  assert.equal(saved.name, 'vortanix-20240202-101112.replay');
  const seed = /^seed (\S+)$/m.exec(fs.readFileSync(saved.file, 'utf8'));
  assert.ok(seed, 'no seed line');
  assert.equal(Number(seed[1]), 10 * 3600 + 11 * 60 + 12 + 34 / 100);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('Play again: new games without a reload, each recorded and each as the headless run ends', async () => {
  const page = await openPage(session.browser);
  await page.goto(session.server.url + '?no-start-card&mute&seed=777');
  const screens = [];
  for (let game = 0; game < 3; ++game) {
    if (game > 0) {
      assert.equal(await page.locator('#again').isVisible(), true);
      await page.click('#again');
    }
    const result = await playAndEnd(page);
    const saved = await download(page, 'again-' + game);
    assert.match(
      fs.readFileSync(saved.file, 'utf8'),
      /^vortanix-replay 2\nmade-by vortanix [^\n]+\nseed 777\n/,
    );
    const native = runNative(saved.file);
    assert.equal(native.exitCode, 0, native.message);
    assert.equal(native.screen, result.screen, 'game ' + (game + 1));
    screens.push(result.screen);
  }
  assert.equal(
    page.requests.filter((url) => url.endsWith('/vortanix.wasm')).length,
    1,
    'the game was loaded again',
  );
  assert.match(await page.locator('#message').textContent(), /The game has ended/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a replay file opened or dropped plays as the headless run; again gives the same screen', async () => {
  const native = runNative(REPLAY);
  assert.equal(native.exitCode, 0, native.message);
  const page = await openPage(session.browser);
  await page.goto(session.server.url + '?no-start-card&mute&fps=0');
  await running(page);
  // Opened during a live game: that game ends, and the replay plays.
  await openWithPicker(page, REPLAY);
  await page.waitForFunction(() => document.body.dataset.game === 'replay');
  const opened = await waitForEnd(page);
  assert.equal(opened.exitCode, 0, opened.reason);
  assert.equal(opened.screen, native.screen);
  assert.match(await page.locator('#message').textContent(), /The replay has ended/);

  // A live game between, then the same file dropped on the page: the same screen again.
  await page.click('#again');
  await running(page);
  await page.click('#end');
  await waitForEnd(page);
  await dropOnPage(page, REPLAY);
  await replayRunning(page);
  const dropped = await waitForEnd(page);
  assert.equal(dropped.screen, native.screen);

  // The download is still the live game's recording, not the replay: its Esc, then the check
  // of its last frame.
  const saved = await download(page, 'after-replay');
  assert.match(fs.readFileSync(saved.file, 'utf8'), /key esc\ncheck \d+ [0-9a-f]{16}\n$/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('End and Esc stop a replay (its script answers the keys, so they cannot reach it)', async () => {
  for (const stop of [(page) => page.click('#end'), (page) => page.keyboard.press('Escape')]) {
    const page = await openPage(session.browser);
    await page.goto(session.server.url + '?no-start-card&mute&fps=10');
    await running(page);
    await page.click('#end');
    await waitForEnd(page);
    await openWithPicker(page, REPLAY);
    await replayRunning(page);
    await stop(page);
    const result = await waitForEnd(page, 10000);
    assert.equal(result.exitCode, 0, result.reason);
    assert.match(await page.locator('#message').textContent(), /The replay has ended/);
    await page.context().close();
  }
});

test('a bad replay file is refused with its line before anything runs', async () => {
  const native = runNative(BAD_REPLAY);
  assert.notEqual(native.exitCode, 0);
  assert.match(native.message, /^bad_line\.replay:\d+: /);
  for (const open of [openWithPicker, dropOnPage]) {
    const page = await openPage(session.browser);
    await page.goto(session.server.url + '?no-start-card&mute');
    await running(page);
    await page.click('#end');
    await waitForEnd(page);
    await useHooks(page);
    await page.evaluate(() => {
      window.framesShown = 0;
      VortanixTest.watchFrames(() => window.framesShown++);
    });
    await open(page, BAD_REPLAY);
    // The new game has started, or has already ended badly.
    await page.waitForFunction(() => document.body.dataset.exitCode !== '0');
    const result = await waitForEnd(page);
    assert.equal(result.exitCode, native.exitCode, open.name);
    assert.equal(result.reason, native.message, open.name);
    assert.equal(
      await page.locator('#message').textContent(),
      'The game could not go on: ' + native.message,
    );
    // No frame of the replay ran, and nothing was shown: the canvas keeps the screen the
    // last game ended on, the one the end's hash names.
    assert.equal(await page.evaluate(() => window.framesShown), 0, open.name);
    assert.equal(await page.locator('#again').isVisible(), true);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});
