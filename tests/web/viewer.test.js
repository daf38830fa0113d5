// The replay viewer in the page: every frame it stops on, by any of its controls (keys, the
// buttons, the timeline), shows the screen that frame's trace line hashes in the native run;
// going on after the last frame ends the replay as the native run ends it.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { test } = require('node:test');
const { TEST_DATA, useBrowserSession, openPage, waitForEnd, runNative } = require('./harness');

const session = useBrowserSession();
const SCRIPT = 'mixed.replay';

// The native run's trace: the screen hash of every frame, first frame first, and the frames
// of the rounds' results.
function traceOf(file) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vortanix-viewer-'));
  const trace = path.join(folder, 'trace.jsonl');
  const run = spawnSync(process.env.VORTANIX_BINARY, [
    '--headless',
    '--replay',
    file,
    '--trace',
    trace,
  ]);
  assert.equal(run.status, 0, String(run.stderr));
  const lines = fs
    .readFileSync(trace, 'utf8')
    .trim()
    .split('\n')
    .map((line) => JSON.parse(line));
  fs.rmSync(folder, { recursive: true, force: true });
  const results = lines.filter((line) => line.kills === 20 || line.shieldHits === 40);
  return { screens: lines.map((line) => line.screen), results: results.map((line) => line.frame) };
}

test('the viewer stops on the frames its controls name, each on its trace screen', async () => {
  const file = path.join(TEST_DATA, SCRIPT);
  const { screens, results } = traceOf(file);
  const last = screens.length;
  const page = await openPage(session.browser);
  await page.goto(session.server.url + '?replay=data/' + SCRIPT + '&mute');
  await page.waitForSelector('#viewer:not([hidden])');

  // Waits until the viewer is paused on `frame` (any frame when null) and checks its screen.
  async function pausedOn(frame, what) {
    await page.waitForFunction((f) => {
      const at = document.body.dataset.viewerFrame;
      return at !== undefined && (f === null || at === String(f));
    }, frame);
    const shown = await page.evaluate(() => ({
      frame: Number(document.body.dataset.viewerFrame),
      screen: document.body.dataset.viewerScreen,
    }));
    assert.equal(shown.screen, screens[shown.frame - 1], what + ': frame ' + shown.frame);
    return shown.frame;
  }

  await page.keyboard.press('Space');
  const first = await pausedOn(null, 'Space');
  await page.keyboard.press('ArrowRight');
  await pausedOn(first + 1, 'Right');
  await page.keyboard.press('Shift+ArrowRight');
  await pausedOn(first + 11, 'Shift+Right');
  await page.click('#viewer-back');
  await pausedOn(first + 10, 'the back button');
  await page.keyboard.press('End');
  await pausedOn(last, 'End');
  // Played through to its end, the replay's results stand marked on the timeline.
  assert.ok(results.length > 0);
  assert.equal(await page.evaluate(() => document.body.dataset.viewerResults), results.join(' '));
  await page.keyboard.press('Home');
  await pausedOn(1, 'Home');
  await page.keyboard.press('7');
  await pausedOn(Math.floor((last * 7) / 10), '7');
  await page.keyboard.press('Shift+ArrowLeft');
  await pausedOn(Math.floor((last * 7) / 10) - 10, 'Shift+Left');
  await page.locator('#viewer-timeline').fill('3000');
  await pausedOn(3000, 'the timeline');
  assert.match(await page.locator('#viewer-where').textContent(), /^frame 3000 of \d+, round \d+/);

  // Faster, on to the end: the replay ends as the native run does.
  await page.selectOption('#viewer-speed', '5');
  await page.click('#viewer-play');
  const result = await waitForEnd(page);
  const native = runNative(file);
  assert.equal(result.exitCode, native.exitCode);
  assert.equal(result.screen, native.screen);
  assert.equal(await page.locator('#viewer').isHidden(), true);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
