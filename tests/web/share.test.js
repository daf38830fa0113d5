// A game as a link: Share copies and shows the link of the last live game; the link, opened
// in a fresh browser after one visit and with the network gone, plays the game to the screen
// the native headless run ends on and shows that it verifies; a link whose data is broken or
// too large is refused with one line. The page's best wins keep each win's recording, which
// downloads and plays as the headless run plays it.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { test, after } = require('node:test');
const {
  useBrowserSession,
  openPage,
  waitForEnd,
  useHooks,
  screenPoint,
  runNative,
} = require('./harness');

const session = useBrowserSession();
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vortanix-share-'));
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

function running(page) {
  return page.waitForFunction(() => document.body.dataset.state === 'running');
}

// Some play with the mouse (aim about, fire twice, switch the view), then End.
async function playAndEnd(page) {
  await running(page);
  for (const [x, y] of [
    [100, 100],
    [500, 300],
    [320, 240],
    [200, 400],
  ]) {
    const point = await screenPoint(page, x, y);
    await page.mouse.move(point.x, point.y);
    await page.waitForTimeout(60);
    await page.mouse.down();
    await page.waitForTimeout(40);
    await page.mouse.up();
  }
  await page.mouse.down({ button: 'right' });
  await page.mouse.up({ button: 'right' });
  await page.waitForTimeout(100);
  await page.click('#end');
  assert.equal((await waitForEnd(page)).exitCode, 0);
}

async function downloadRecording(page, button, name) {
  const [saved] = await Promise.all([page.waitForEvent('download'), button.click()]);
  const file = path.join(scratch, name);
  await saved.saveAs(file);
  return file;
}

// The link with the page's options put in before its #replay=.
function withOptions(link, options) {
  const hash = link.indexOf('#');
  return link.slice(0, hash) + options + link.slice(hash);
}

function message(page) {
  return page.locator('#message').textContent();
}

test('Share: the link, opened offline in a fresh browser, plays the game and verifies', async () => {
  const page = await openPage(session.browser);
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.goto(session.server.url + '?mute&seed=2468');
  await playAndEnd(page);
  await page.click('#share');
  await page.waitForFunction(() => !document.getElementById('share-link').hidden);
  const link = await page.inputValue('#share-link');
  assert.match(link, /^http:\/\/127\.0\.0\.1:\d+\/#replay=[A-Za-z0-9_-]+$/);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
  assert.match(await message(page), /The link to the last live game is copied/);
  const recording = await downloadRecording(page, page.locator('#download'), 'shared.replay');
  assert.deepEqual(page.errors, []);
  await page.context().close();

  const native = runNative(recording);
  assert.equal(native.exitCode, 0, native.message);

  // A fresh browser context: one visit leaves the offline copy, then the network goes.
  const fresh = await openPage(session.browser);
  await fresh.goto(session.server.url + '?mute');
  await running(fresh);
  await fresh.evaluate(() => navigator.serviceWorker.ready);
  await fresh.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await fresh.context().setOffline(true);
  await fresh.goto(withOptions(link, '?mute&fps=0'));
  await fresh.waitForFunction(() => document.body.dataset.game === 'replay');
  const result = await waitForEnd(fresh);
  assert.equal(result.exitCode, 0, result.reason);
  assert.equal(result.screen, native.screen);
  assert.match(
    await message(fresh),
    /^The replay has ended: shared\.replay: verified; \d+ frames; round 1 not finished/,
  );
  assert.deepEqual(fresh.errors, []);
  await fresh.context().close();
});

test('a link whose data is broken or too large gets one line, and nothing plays', async () => {
  const bomb = zlib
    .deflateRawSync(Buffer.alloc(17 * 1024 * 1024, 'frames 1\n'))
    .toString('base64url');
  const notDeflate = Buffer.from('vortanix-replay 2\nseed 1\n').toString('base64url');
  const cases = [
    { data: 'not*base64!', line: /^The link's replay is broken: / },
    { data: notDeflate, line: /^The link's replay is broken: / },
    { data: '', line: /^The link's replay is broken: / },
    { data: bomb, line: /^The link's replay is too large: it unpacks to more than 16 MiB\.$/ },
    { data: 'A'.repeat(2000001), line: /^The link's replay is too large: its data is longer/ },
  ];
  for (const { data, line } of cases) {
    const page = await openPage(session.browser);
    await page.goto(session.server.url + '?mute#replay=' + data);
    const result = await waitForEnd(page);
    assert.equal(result.screen, null, 'something ran');
    assert.match(await message(page), line);
    assert.equal(await page.locator('#again').isVisible(), true);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test('a link padded with = (as many encoders write base64url) plays as the same link unpadded', async () => {
  // A short game whose packed data needs padding.
  let text;
  let data;
  for (let frames = 1; ; ++frames) {
    text =
      'vortanix-replay 1\nseed 1234\nmouse 300 200\nframes ' +
      frames +
      '\nmouse 320 240 left\n' +
      'frames 5\n';
    data = zlib.deflateRawSync(Buffer.from(text)).toString('base64url');
    if (data.length % 4 !== 0) break;
  }
  const padded = data + '='.repeat(4 - (data.length % 4));
  const file = path.join(scratch, 'padded.replay');
  fs.writeFileSync(file, text);
  const native = runNative(file);
  for (const link of [data, padded]) {
    const page = await openPage(session.browser);
    await page.goto(session.server.url + '?mute&fps=0#replay=' + link);
    const result = await waitForEnd(page);
    assert.equal(result.exitCode, 0, link + ': ' + result.reason);
    assert.equal(result.screen, native.screen, link);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

test('a broken link put into the address during a live game leaves the game as it was', async () => {
  const page = await openPage(session.browser);
  await page.goto(session.server.url + '?mute&no-start-card');
  await running(page);
  await page.evaluate(() => {
    window.location.hash = '#replay=@@';
  });
  await page.waitForFunction(() =>
    document.getElementById('message').textContent.startsWith("The link's replay is broken"),
  );
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
  assert.equal(await page.locator('#end').isVisible(), true);
  // Every control goes on working: End ends the game, Play again starts the next.
  await page.click('#end');
  assert.equal((await waitForEnd(page)).exitCode, 0);
  await page.click('#again');
  await running(page);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('Share refuses a link that would be too large to open, in one line', async () => {
  const page = await openPage(session.browser);
  await page.goto(session.server.url + '?mute');
  await running(page);
  await useHooks(page);
  const outcome = await page.evaluate(async () => {
    const { shareReplay } = await import('./share.js');
    // More than 2,000,000 characters once packed.
    const text = VortanixTest.incompressibleText(1600000);
    const link = await shareReplay(text, 'the test game');
    return { link, shown: !document.getElementById('share-link').hidden };
  });
  assert.equal(outcome.link, null);
  assert.equal(outcome.shown, false);
  assert.match(
    await message(page),
    /^The link to the test game would be too large to open \(more than 2000000 characters\); download the replay instead\.$/,
  );
  await page.context().close();
});
