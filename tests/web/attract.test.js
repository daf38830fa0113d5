// The start card's demo in the page: asked for at once through the test hooks (as if the card
// had been left alone), it plays on the canvas under the card, which shows "DEMO" and how to
// begin in place of its controls; a key, a click on the picture or a gamepad's button takes it
// away, back to the card, without beginning the game; the game begun after the demos is
// recorded from its own start alone and replays natively to the page's screen. ?no-attract
// never plays it.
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
} = require('./harness');

const session = useBrowserSession();

// Run in the page before its modules: a scripted gamepad, not yet connected, told as the
// browser tells it when it comes.
function scriptPad() {
  let pad = null;
  const released = () => ({ pressed: false, touched: false, value: 0 });
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true,
    value: () => [pad, null, null, null],
  });
  globalThis.testGamepads = {
    connect() {
      pad = {
        id: 'scripted pad',
        index: 0,
        connected: true,
        mapping: 'standard',
        timestamp: 0,
        axes: [0, 0, 0, 0],
        buttons: Array.from({ length: 17 }, released),
      };
      const event = new Event('gamepadconnected');
      event.gamepad = pad;
      window.dispatchEvent(event);
    },
    press(index, down) {
      const buttons = pad.buttons.slice();
      buttons[index] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad = { ...pad, buttons };
    },
  };
}

async function recordedAnswers(page) {
  const text = await page.evaluate(() => VortanixTest.recordingText());
  return text.split('\n').filter((line) => /^(mouse|frames|key) /.test(line));
}

async function cardPage(query) {
  const page = await openPage(session.browser);
  await page.context().addInitScript(scriptPad);
  await page.goto(session.server.url + query);
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  await page.waitForFunction(() => !document.getElementById('card').hidden);
  await useHooks(page);
  await page.evaluate(() => {
    globalThis.framesShown = 0;
    VortanixTest.watchFrames(() => ++globalThis.framesShown);
  });
  return page;
}

test('the demo plays under the card and any press takes it away, beginning nothing', async () => {
  const page = await cardPage('?mute&seed=777');
  const card = page.locator('#card');
  const A = 0;
  for (const input of ['key', 'click', 'pad']) {
    const shownBefore = await page.evaluate(() => globalThis.framesShown);
    await page.evaluate(() => VortanixTest.startDemo());
    await page.waitForFunction(() => document.body.dataset.demo === 'on');
    // It plays: the canvas shows frame after frame (on the card alone it shows one).
    await page.waitForFunction((n) => globalThis.framesShown > n + 30, shownBefore);
    const text = await card.innerText();
    assert.ok(text.includes('DEMO') && text.includes('to begin'), input + ': ' + text);
    assert.ok(!text.includes('VORTANIX') && !text.includes('fire the laser'), input + ': ' + text);
    assert.equal(await card.isVisible(), true, input + ': the demo is not dimmed under the card');
    if (input === 'key') {
      await page.keyboard.press('a');
    } else if (input === 'click') {
      const point = await screenPoint(page, 300, 300);
      await page.mouse.click(point.x, point.y);
    } else {
      await page.evaluate(() => testGamepads.connect());
      await page.evaluate((button) => testGamepads.press(button, true), A);
      await page.waitForFunction(() => document.body.dataset.demo === undefined);
      await page.evaluate((button) => testGamepads.press(button, false), A);
    }
    await page.waitForFunction(() => document.body.dataset.demo === undefined);
    assert.equal(await card.isVisible(), true, input + ': the card went with the demo');
    assert.ok((await card.innerText()).includes('VORTANIX'), input);
    assert.deepEqual(await recordedAnswers(page), [], input + ': the game began');
  }

  const point = await screenPoint(page, 100, 100);
  await page.mouse.move(point.x, point.y);
  await page.mouse.click(point.x, point.y);
  await page.waitForFunction(() => /^frames /m.test(VortanixTest.recordingText()));
  await page.keyboard.press('Escape');
  const end = await waitForEnd(page);
  assert.equal(end.exitCode, 0);
  const recording = await page.evaluate(() => VortanixTest.recordingText());
  const answers = await recordedAnswers(page);
  assert.equal(answers[0], 'mouse 100 100', answers.join(' | '));
  assert.match(recording, /^seed 777$/m);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vortanix-attract-'));
  const file = path.join(folder, 'after-demos.replay');
  fs.writeFileSync(file, recording);
  const native = runNative(file);
  fs.rmSync(folder, { recursive: true, force: true });
  assert.equal(native.exitCode, 0, native.message);
  assert.equal(native.screen, end.screen, 'the recording plays natively to another screen');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('?no-attract never plays the demo', async () => {
  const page = await cardPage('?mute&seed=777&no-attract');
  await page.evaluate(() => VortanixTest.startDemo());
  // The program looks at the card many times over meanwhile.
  await page.waitForTimeout(1000);
  assert.equal(await page.evaluate(() => document.body.dataset.demo), undefined);
  assert.ok((await page.locator('#card').innerText()).includes('VORTANIX'));
  await page.context().close();
});
