// The page's best wins: a round won in a live game (the player's mouse fed frame by frame, as
// the won game of the test data moved it) enters them; Best wins lists it, and its download
// verifies natively, won at the frame of its twentieth kill. A list the browser kept broken is
// set aside and named in one line.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, after } = require('node:test');
const { TEST_DATA, useBrowserSession, openPage, waitForEnd, useHooks } = require('./harness');

const session = useBrowserSession();
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vortanix-best-'));
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

// The mouse at every frame of a script, up to its first key: [x, y, buttons].
function mouseStates(file) {
  const states = [];
  let state = [0, 0, 0];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const words = line.replace(/#.*/, '').trim().split(/\s+/);
    if (words[0] === 'key') break;
    if (words[0] === 'mouse') {
      const buttons = (words.includes('left') ? 1 : 0) | (words.includes('right') ? 2 : 0);
      state = [Number(words[1]), Number(words[2]), buttons];
    } else if (words[0] === 'frames') {
      for (let i = 0; i < Number(words[1]); ++i) states.push(state);
    }
  }
  return states;
}

function seedOf(file) {
  return /^seed (\S+)$/m.exec(fs.readFileSync(file, 'utf8'))[1];
}

async function freshLiveGame(page) {
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  await page.click('#end');
  await waitForEnd(page);
}

test("a round won live enters the page's best wins; its download verifies", async () => {
  const win = path.join(TEST_DATA, 'win.replay');
  const page = await openPage(session.browser);
  await page.goto(session.server.url + '?mute&fps=0&seed=' + seedOf(win));
  await freshLiveGame(page);
  await useHooks(page);
  await page.evaluate((states) => VortanixTest.feedMouse(states), mouseStates(win));
  await page.click('#again');
  // The win's result waits for a key.
  await page.waitForFunction(() => document.body.dataset.waiting === 'key', null, {
    timeout: 120000,
  });
  await page.waitForFunction(() =>
    /number 1 of the best wins/.test(document.getElementById('message').textContent),
  );
  assert.match(
    await page.locator('#message').textContent(),
    /^A round won in 1941 frames: number 1 of the best wins\.$/,
  );
  await page.keyboard.press('Escape');
  await waitForEnd(page);

  await page.click('#best');
  const item = page.locator('#best-list li');
  assert.equal(await item.count(), 1);
  assert.match(await item.textContent(), / · 1941 frames · 27\.73 s · 0 shield hits/);
  const [saved] = await Promise.all([
    page.waitForEvent('download'),
    item.locator('button', { hasText: 'Download' }).click(),
  ]);
  assert.equal(saved.suggestedFilename(), 'vortanix-best-1-1941.replay');
  const file = path.join(scratch, 'best.replay');
  await saved.saveAs(file);
  assert.match(fs.readFileSync(file, 'utf8'), /\ncheck 1941 [0-9a-f]{16}\n$/);
  const verify = spawnSync(process.env.VORTANIX_BINARY, ['--verify', file], { encoding: 'utf8' });
  assert.equal(verify.status, 0, verify.stderr);
  assert.match(
    verify.stdout,
    /: verified; 1941 frames; round 1 won at frame 1941 \(20 aliens destroyed, 0 shield hits\)/,
  );

  // Kept by the browser: a new page of the same context lists it too.
  const again = await page.context().newPage();
  await again.goto(session.server.url + '?mute');
  await again.click('#best');
  assert.equal(await again.locator('#best-list li').count(), 1);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a list of best wins the browser kept broken is set aside and named', async () => {
  const page = await openPage(session.browser);
  await page.goto(session.server.url + '?mute');
  await page.evaluate(() => localStorage.setItem('vortanix-best-wins', '{not json'));
  await page.click('#best');
  assert.match(
    await page.locator('#best-list').textContent(),
    /could not be read; they are set aside as vortanix-best-wins-unread\./,
  );
  assert.equal(
    await page.evaluate(() => localStorage.getItem('vortanix-best-wins-unread')),
    '{not json',
  );
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a win whose recording is too large to be read back is not kept, in one line', async () => {
  const page = await openPage(session.browser);
  await page.goto(session.server.url + '?mute');
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  await useHooks(page);
  const kept = await page.evaluate(async () => {
    const { recordingLines } = await import('./replays.js');
    const { roundWon } = await import('./best_wins.js');
    // The live game's recording grown past what a kept win may hold once packed.
    recordingLines(VortanixTest.incompressibleText(1600000), false);
    roundWon(100, 0, 'check 100 0000000000000000\n');
    return localStorage.getItem('vortanix-best-wins');
  });
  await page.waitForFunction(() =>
    /^This win could not be kept among the best wins: /.test(
      document.getElementById('message').textContent,
    ),
  );
  assert.equal(kept, null);
  assert.equal(await page.evaluate(() => localStorage.getItem('vortanix-best-wins')), null);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
