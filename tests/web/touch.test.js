// The page on a touch screen: the pads beside or below a sharp picture as large as fits, one
// finger aiming while another fires, VIEW switching the view, a tap at a result starting the
// next round, the End control; and full screen.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const {
  useBrowserSession,
  openPage,
  waitForEnd,
  useHooks,
  screenPoint,
  resultShown,
} = require('./harness');

const session = useBrowserSession();
const PHONE = { deviceScaleFactor: 2, hasTouch: true, isMobile: true };

// Fingers on the touch screen, through the browser's own touch input: several can be down at
// once, and each is lifted on its own.
function touchScreen(page) {
  const down = new Map();
  let cdp = null;
  const send = async (type, touchPoints) => {
    cdp = cdp || (await page.context().newCDPSession(page));
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  };
  const points = () => [...down].map(([id, point]) => ({ id, x: point.x, y: point.y }));
  return {
    async put(id, point) {
      down.set(id, point);
      await send('touchStart', points());
    },
    async move(id, point) {
      down.set(id, point);
      await send('touchMove', points());
    },
    async lift(id) {
      const point = down.get(id);
      down.delete(id);
      await send('touchEnd', [{ id, x: point.x, y: point.y }]);
    },
    async tap(id, point) {
      await this.put(id, point);
      await this.lift(id);
    },
  };
}

async function middleOf(page, selector) {
  const box = await page.locator(selector).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function startGame(page, query = '?no-start-card&mute') {
  await page.goto(session.server.url + query);
  await page.waitForFunction(() => document.body.dataset.state === 'running');
}

// The boxes of the canvas, the pads and the bar, in page pixels.
function boxes(page) {
  return page.evaluate(() => {
    const found = {};
    for (const id of ['screen', 'view', 'fire', 'bar']) {
      const element = document.getElementById(id);
      const box = element.getBoundingClientRect();
      found[id] = {
        left: box.left,
        top: box.top,
        right: box.right,
        bottom: box.bottom,
        shown: !element.hidden,
      };
    }
    return found;
  });
}

function meet(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The picture's room: beside the pads above the bar, or above the pads.
function roomOf(found) {
  if (found.view.bottom <= found.screen.top || found.view.top >= found.screen.bottom) {
    return { width: found.fire.right - found.view.left, height: found.view.top };
  }
  return { width: found.fire.left - found.view.right, height: found.bar.top };
}

// The canvas is `scale` whole device pixels per screen pixel (`fit`: it fills its room at a
// scale of uneven pixels, no whole scale filling nine tenths of it), on whole device pixels,
// and no two of the canvas, the pads and the bar meet; all lie in the viewport (when one is
// given).
function assertTouchLayout(found, viewport, ratio, scale, label) {
  const canvas = found.screen;
  // At 3x a box is kept to 1/64 of a page pixel, which the browser snaps to the device pixel.
  const close = (a, b) => Math.abs(a - b) < 0.05;
  let width = 640 * scale;
  let height = 480 * scale;
  if (scale === 'fit') {
    const room = roomOf(found);
    const fit = Math.min((room.width * ratio) / 640, (room.height * ratio) / 480);
    assert.ok(Math.floor(fit) < 0.9 * fit, label + ': a whole scale would do');
    width = Math.floor(640 * fit);
    height = Math.floor((width * 3) / 4);
  }
  assert.ok(close((canvas.right - canvas.left) * ratio, width), label + ': width');
  assert.ok(close((canvas.bottom - canvas.top) * ratio, height), label + ': height');
  for (const edge of [canvas.left, canvas.top]) {
    assert.ok(Math.abs(edge * ratio - Math.round(edge * ratio)) < 0.05, label + ': ' + edge);
  }
  const names = Object.keys(found);
  for (const name of names) {
    const box = found[name];
    assert.ok(box.shown, label + ': ' + name + ' is shown');
    assert.ok(
      !viewport ||
        (box.left >= 0 &&
          box.top >= 0 &&
          box.right <= viewport.width + 0.01 &&
          box.bottom <= viewport.height + 0.01),
      label + ': ' + name + ' in the viewport',
    );
    for (const other of names.slice(names.indexOf(name) + 1)) {
      assert.ok(!meet(box, found[other]), label + ': ' + name + ' meets ' + other);
    }
  }
}

test(
  'a phone held upright (390 x 844): the picture takes the whole width at any pixel ratio, ' +
    'the pads below it',
  async () => {
    const viewport = { width: 390, height: 844 };
    for (const ratio of [1, 2, 2.625, 3]) {
      const label = `390x844 at ${ratio}x`;
      const page = await openPage(session.browser, {
        ...PHONE,
        viewport,
        deviceScaleFactor: ratio,
      });
      await startGame(page);
      assert.equal(await page.evaluate(() => document.body.dataset.pads), 'below', label);
      const found = await boxes(page);
      assertTouchLayout(found, viewport, ratio, 'fit', label);
      const width = found.screen.right - found.screen.left;
      assert.ok(width >= 0.9 * viewport.width, label + ': the picture is ' + width + ' wide');
      // Shown sharp: the picture drawn at the whole scale below, over the canvas.
      const sharp = await page.evaluate(() => {
        const element = document.getElementById('sharp');
        const box = element.getBoundingClientRect();
        return { hidden: element.hidden, width: box.width, pixels: element.width };
      });
      assert.equal(sharp.hidden, false, label);
      assert.equal(sharp.width, width, label);
      assert.equal(sharp.pixels, 640 * Math.max(1, Math.floor((width * ratio) / 640)), label);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    }
  },
);

test('on a phone or tablet, either way up: pads beside or below a sharp picture, nothing overlaps', async () => {
  const cases = [
    { viewport: { width: 360, height: 640 }, ratio: 2, scale: 'fit', pads: 'below' },
    { viewport: { width: 640, height: 360 }, ratio: 2, scale: 'fit', pads: 'beside' },
    { viewport: { width: 360, height: 640 }, ratio: 3, scale: 'fit', pads: 'below' },
    { viewport: { width: 640, height: 360 }, ratio: 3, scale: 'fit', pads: 'beside' },
    { viewport: { width: 800, height: 1280 }, ratio: 2, scale: 'fit', pads: 'below' },
    { viewport: { width: 1280, height: 800 }, ratio: 2, scale: 3, pads: 'beside' },
    // Notes that take several lines on a narrow screen push the bar's top up, not over.
    {
      viewport: { width: 360, height: 640 },
      ratio: 2,
      scale: 'fit',
      pads: 'below',
      query: '&fsp=35&foo&seed=noon',
    },
    // A fixed scale too large for the screen: it scrolls, and still nothing overlaps.
    {
      viewport: { width: 640, height: 360 },
      ratio: 2,
      scale: 2,
      pads: 'beside',
      query: '&scale=2',
      scrolls: true,
    },
  ];
  for (const { viewport, ratio, scale, pads, query = '', scrolls = false } of cases) {
    const label = `${viewport.width}x${viewport.height} at ${ratio}x${query}`;
    const page = await openPage(session.browser, { ...PHONE, viewport, deviceScaleFactor: ratio });
    await startGame(page, '?no-start-card&mute' + query);
    assert.equal(await page.evaluate(() => document.body.dataset.pads), pads, label);
    assertTouchLayout(await boxes(page), scrolls ? null : viewport, ratio, scale, label);
    assert.equal(
      await page.evaluate(() => document.body.style.overflow),
      scrolls ? 'auto' : 'hidden',
      label,
    );
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test('a finger aims while another holds FIRE, VIEW switches the view, End ends the game', async () => {
  const page = await openPage(session.browser, { ...PHONE, viewport: { width: 640, height: 360 } });
  await startGame(page);
  // Every frame the page shows is checked for the wedge below the centre of the view and for
  // the full view (no band at the left edge).
  await useHooks(page);
  await page.evaluate(() => {
    window.seen = { wedge: false, fullView: false };
    VortanixTest.watchFrames(() => {
      const context = document.getElementById('screen').getContext('2d');
      const area = context.getImageData(300, 300, 41, 131).data;
      let green = 0;
      for (let i = 0; i < area.length; i += 4) {
        if (area[i] === 0x55 && area[i + 1] === 0xff && area[i + 2] === 0x55) ++green;
      }
      if (green > 1000) window.seen.wedge = true;
      const edge = context.getImageData(5, 240, 1, 1).data;
      if (edge[0] !== 0xaa) window.seen.fullView = true;
    });
  });
  const fingers = touchScreen(page);
  await fingers.put(1, await screenPoint(page, 320, 240));
  await fingers.put(2, await middleOf(page, '#fire'));
  await page.waitForFunction(() => window.seen.wedge);
  await fingers.lift(2);
  await fingers.lift(1);
  assert.equal(await page.evaluate(() => window.seen.fullView), false);

  await fingers.put(3, await middleOf(page, '#view'));
  await page.waitForFunction(() => window.seen.fullView);
  await fingers.lift(3);

  await fingers.tap(4, await middleOf(page, '#end'));
  const result = await waitForEnd(page);
  assert.equal(result.exitCode, 0);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("touch as the driver sees it: the aiming finger's position, clamped; the pads as buttons", async () => {
  const page = await openPage(session.browser, { ...PHONE, viewport: { width: 360, height: 640 } });
  await startGame(page);
  const fingers = touchScreen(page);
  await fingers.tap(9, await middleOf(page, '#end'));
  assert.equal((await waitForEnd(page)).exitCode, 0);
  // The game has ended, so the page's answers can be read directly.
  await useHooks(page);
  const read = () => page.evaluate(() => VortanixTest.readMouse());
  const fire = await middleOf(page, '#fire');
  const view = await middleOf(page, '#view');
  const canvas = await page.locator('#screen').boundingBox();

  await fingers.put(1, await screenPoint(page, 123, 456));
  assert.deepEqual(await read(), [123, 456, 0], 'a finger on the picture only aims');
  await fingers.put(2, fire);
  assert.deepEqual(await read(), [123, 456, 1], 'aim and fire together');
  await fingers.put(3, view);
  assert.deepEqual(await read(), [123, 456, 3], 'both pads');
  await fingers.lift(2);
  assert.deepEqual(await read(), [123, 456, 2], 'FIRE lifted, VIEW still held');
  await fingers.put(4, await screenPoint(page, 10, 10));
  assert.deepEqual(await read(), [123, 456, 2], 'a second finger on the picture does not aim');
  await fingers.move(1, await screenPoint(page, 600, 20));
  assert.deepEqual(await read(), [600, 20, 2], 'the aiming finger moves');
  await fingers.move(1, { x: canvas.x + canvas.width + 5, y: canvas.y - 30 });
  assert.deepEqual(await read(), [639, 0, 2], 'held at the edges off the picture');
  await fingers.lift(3);
  await fingers.lift(4);
  await fingers.lift(1);
  assert.deepEqual(await read(), [639, 0, 0]);

  // A tap on the picture presses no button; a tap on FIRE between two reads counts once.
  await fingers.tap(5, await screenPoint(page, 320, 240));
  assert.deepEqual(await read(), [320, 240, 0]);
  await fingers.tap(6, fire);
  assert.deepEqual(await read(), [320, 240, 1]);
  assert.deepEqual(await read(), [320, 240, 0]);
  assert.deepEqual(await page.evaluate(() => VortanixTest.takeKeys()), [], 'no key from the taps');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a tap on the picture at a result starts the next round', async () => {
  const page = await openPage(session.browser, { ...PHONE, viewport: { width: 640, height: 360 } });
  // Unpaced and left alone, the alien's return fire soon wins.
  await startGame(page, '?no-start-card&mute&fps=0&seed=43210.25');
  const fingers = touchScreen(page);
  // A tap during play gives no key: the round goes on.
  await fingers.tap(1, await screenPoint(page, 320, 240));
  await page.waitForFunction(resultShown, null, { timeout: 60000 });
  await page.waitForFunction(() => document.body.dataset.waiting === 'key');
  await fingers.tap(2, await screenPoint(page, 320, 240));
  await page.waitForFunction(`!(${resultShown})()`);
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
  assert.equal(await page.evaluate(() => document.body.dataset.waiting), undefined);
  await fingers.tap(3, await middleOf(page, '#end'));
  assert.equal((await waitForEnd(page)).exitCode, 0);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('full screen from the bar, sharp with the bar below the picture, and back', async () => {
  for (const options of [
    { viewport: { width: 1400, height: 1000 } },
    { ...PHONE, viewport: { width: 640, height: 360 } },
  ]) {
    const page = await openPage(session.browser, options);
    await startGame(page);
    const button = page.locator('#fullscreen');
    assert.equal(await button.textContent(), 'Full screen');
    await button.click();
    await page.waitForFunction(
      () =>
        document.fullscreenElement === document.documentElement &&
        document.getElementById('fullscreen').textContent === 'Leave full screen',
    );
    const found = await boxes(page);
    const ratio = options.deviceScaleFactor || 1;
    const width = (found.screen.right - found.screen.left) * ratio;
    // A whole scale, or the picture shown sharp at a scale of uneven pixels.
    const sharp = await page.evaluate(() => !document.getElementById('sharp').hidden);
    assert.ok(
      Number.isInteger(width) && Number.isInteger(width / 640) !== sharp,
      'scale ' + width / 640,
    );
    assert.ok(found.bar.top >= found.screen.bottom, 'the bar meets the canvas');
    assert.equal(
      await page.evaluate(() => getComputedStyle(document.body).backgroundColor),
      'rgb(0, 0, 0)',
    );
    await button.click();
    await page.waitForFunction(
      () =>
        document.fullscreenElement === null &&
        document.getElementById('fullscreen').textContent === 'Full screen',
    );
    assert.equal(
      await page.evaluate(() => document.body.dataset.state),
      'running',
      "the bar's buttons give the game no key",
    );
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});
