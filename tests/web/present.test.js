// How the page draws the picture: on either way (2d, WebGL2), at each scale, the picture on
// show is the game's screen at the frame it ended on, pixel for pixel (at a scale of uneven
// pixels, but for the blended edges); without ?present, a software renderer (headless
// Chromium's SwiftShader) gets the 2d way; a lost WebGL context goes on in 2d while the game
// goes on.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { useBrowserSession, openPage, waitForEnd, useHooks } = require('./harness');

const session = useBrowserSession();

// The picture on show against the program's own conversion of the screen as it stands: the
// number of pixels that differ, and the first of them.
function pictureDifference() {
  const shown = VortanixTest.readPicture();
  const screen = VortanixTest.programPicture();
  let count = 0;
  let first = null;
  for (let i = 0; i < screen.length; i += 4) {
    if (
      shown[i] !== screen[i] ||
      shown[i + 1] !== screen[i + 1] ||
      shown[i + 2] !== screen[i + 2]
    ) {
      if (first === null) first = { x: (i / 4) % 640, y: Math.floor(i / 4 / 640) };
      ++count;
    }
  }
  return { count, first };
}

// At a whole scale, where each game pixel is a square of device pixels of its colour.
for (const [query, way] of [
  ['present=2d&scale=1', '2d'],
  ['present=webgl&scale=1', 'webgl'],
  ['present=webgl&scale=3', 'webgl'],
  ['present=webgl&scale=1&reduce-flashes', 'webgl'],
  ['scale=2', '2d'],
]) {
  test(`?${query}: the picture is drawn ${way}, the game's last screen exactly`, async () => {
    const page = await openPage(session.browser);
    await page.goto(
      session.server.url + '?replay=data/web/laser_and_views.replay&fps=0&mute&' + query,
    );
    const result = await waitForEnd(page);
    assert.equal(result.exitCode, 0, result.reason);
    assert.equal(await page.evaluate(() => document.body.dataset.present), way);
    await useHooks(page);
    assert.deepEqual(await page.evaluate(pictureDifference), { count: 0, first: null });
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

test('at a scale of uneven pixels the WebGL picture is the game screen, only its edges blended', async () => {
  // 800 pixels wide: the picture fills it at 1.25 device pixels a game pixel.
  const page = await openPage(session.browser, { viewport: { width: 800, height: 1000 } });
  await page.goto(
    session.server.url + '?replay=data/web/laser_and_views.replay&fps=0&mute&present=webgl',
  );
  assert.equal((await waitForEnd(page)).exitCode, 0);
  await useHooks(page);
  const { count } = await page.evaluate(pictureDifference);
  // Read at the game pixels' centres, all but the few on a blended edge are the screen's.
  assert.ok(count < 0.02 * 640 * 480, count + ' pixels differ');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a way the page does not have is named, and the page chooses', async () => {
  const page = await openPage(session.browser);
  await page.goto(session.server.url + '?present=gl&no-start-card&mute');
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  assert.equal(await page.evaluate(() => document.body.dataset.present), '2d');
  assert.equal(
    await page.locator('#message').textContent(),
    'The page\'s option present is 2d or webgl, not "gl"; the page chooses.',
  );
  await page.context().close();
});

test('a lost WebGL context: the game goes on, drawn in 2d', async () => {
  const page = await openPage(session.browser);
  await page.goto(session.server.url + '?present=webgl&no-start-card&mute');
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  assert.equal(await page.evaluate(() => document.body.dataset.present), 'webgl');
  await useHooks(page);
  await page.evaluate(() => {
    globalThis.framesShown = 0;
    VortanixTest.watchFrames(() => ++globalThis.framesShown);
    const gl = document.getElementById('screen-gl').getContext('webgl2');
    gl.getExtension('WEBGL_lose_context').loseContext();
  });
  await page.waitForFunction(() => document.body.dataset.present === '2d');
  const shownAtLoss = await page.evaluate(() => globalThis.framesShown);
  await page.waitForFunction((from) => globalThis.framesShown > from + 10, shownAtLoss);
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
  assert.equal(await page.locator('#screen-gl').count(), 0);
  assert.match(await page.locator('#message').textContent(), /WebGL picture was lost/);
  await page.keyboard.press('Escape');
  assert.equal((await waitForEnd(page)).exitCode, 0);
  assert.deepEqual(await page.evaluate(pictureDifference), { count: 0, first: null });
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
