// The page's settings panel: reached by the keyboard alone, its fields labelled and its focus
// seen, the keys typed into it never the game's; its choices kept in the browser's storage and
// used from the next load, the address winning over them for its own load; a key bound to fire
// fires, and the recording holds only the game's own button; a name the program does not know
// is named on the status line with the nearest one.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { useBrowserSession, openPage, waitForEnd, useHooks } = require('./harness');

const session = useBrowserSession();

async function running(page, query) {
  await page.goto(session.server.url + query);
  await page.waitForFunction(() => document.body.dataset.state === 'running');
}

function recording(page) {
  return page.evaluate(() => VortanixTest.recordingText());
}

// Presses `key` in the game (nothing of the page has the focus) until a frame reads the fire.
async function fireWith(page, key) {
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.down(key);
  await page.waitForFunction(() => /^mouse \d+ \d+ left$/m.test(VortanixTest.recordingText()));
  await page.keyboard.up(key);
}

test('the panel keeps its choices for the next load; a key bound to fire fires', async () => {
  const page = await openPage(session.browser);
  await running(page, '?mute');
  await useHooks(page);
  for (let i = 0; i < 12; ++i) {
    await page.keyboard.press('Tab');
    if ((await page.evaluate(() => document.activeElement.id)) === 'settings-open') break;
  }
  assert.equal(await page.evaluate(() => document.activeElement.id), 'settings-open');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.getElementById('settings').hidden);
  const focused = await page.evaluate(() => {
    const field = document.activeElement;
    return {
      option: field.dataset.option,
      label: field.labels[0].textContent.trim(),
      seen: field.matches(':focus-visible') && getComputedStyle(field).outlineStyle !== 'none',
    };
  });
  assert.deepEqual(focused, { option: 'fire', label: 'Fire', seen: true });
  // Typed into the field, not into the game: neither the letters nor Tab began it.
  await page.keyboard.type('key-space, key-f');
  assert.equal(await page.evaluate(() => document.body.dataset.card), 'start');
  assert.doesNotMatch(await recording(page), /^key [a-z,-]$/m);
  await page.check('[data-option="no-start-card"]');
  await page.selectOption('[data-option="mouse-buttons"]', 'swapped');
  await page.click('#settings-form button[type="submit"]');
  await page.waitForFunction(() =>
    document.getElementById('announce').textContent.startsWith('Settings saved'),
  );
  assert.deepEqual(
    await page.evaluate(() => JSON.parse(localStorage.getItem('vortanix-options'))),
    { fire: 'key-space, key-f', 'mouse-buttons': 'swapped', 'no-start-card': '1' },
  );

  // The next load: no card, Space fires (and is no key of the game's), the card's table says so.
  await running(page, '?mute');
  await useHooks(page);
  assert.equal(await page.evaluate(() => document.getElementById('card').hidden), true);
  const fireRow = await page.evaluate(
    () =>
      document.querySelector('#card-controls tr.mouse:nth-child(2) td:nth-child(2)').textContent,
  );
  assert.equal(fireRow, 'Space or Key F');
  await fireWith(page, 'Space');
  assert.doesNotMatch(await recording(page), /^key space$/m);
  await page.click('#settings-open');
  assert.equal(await page.inputValue('[data-option="fire"]'), 'key-space, key-f');
  assert.equal(
    await page.textContent('#settings-address'),
    'For this load the address gives mute, which win over these.',
  );
  await page.keyboard.press('Escape'); // closes the panel, and never reaches the game
  assert.equal(await page.evaluate(() => document.getElementById('settings').hidden), true);
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press('Escape');
  assert.equal((await waitForEnd(page)).exitCode, 0);

  // The address wins for its load: G fires, Space is a key again; the panel says which.
  await running(page, '?mute&fire=key-g');
  await useHooks(page);
  await page.keyboard.press('Space');
  await fireWith(page, 'g');
  assert.match(await recording(page), /^key space$/m);
  await page.click('#settings-open');
  assert.match(await page.textContent('#settings-address'), /the address gives fire, mute, /);
  await page.click('#settings-close');
  await page.keyboard.press('Escape');
  assert.equal((await waitForEnd(page)).exitCode, 0);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a name the program does not know is named, with the nearest one, and its default kept; end on a key', async () => {
  const page = await openPage(session.browser);
  await running(page, '?mute&no-start-card&fire=key-spcae&end=key-q');
  assert.match(
    await page.textContent('#message'),
    /fire: unknown input 'key-spcae' \(did you mean key-space\?\); the defaults are kept/,
  );
  // End on Q: the game's own Esc.
  await page.keyboard.press('q');
  assert.equal((await waitForEnd(page)).exitCode, 0);
  await page.context().close();
});
