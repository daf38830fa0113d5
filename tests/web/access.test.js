// The page and a screen reader, through Chromium's accessibility tree: the live region says the
// start card's words, a result with how to go on, and the end of the game; every control has a
// name; the keyboard alone reaches every control of the bar (Tab), its focus seen, and a control
// reached so keeps Space and Enter while the game keeps its other keys.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { useBrowserSession, openPage, waitForEnd, screenPoint, resultShown } = require('./harness');

const session = useBrowserSession();

const NAMED_ROLES = new Set(['button', 'slider', 'combobox', 'textbox', 'link', 'checkbox']);

async function running(page, query) {
  await page.goto(session.server.url + query);
  await page.waitForFunction(() => document.body.dataset.state === 'running');
}

// What the live region holds, as the accessibility tree has it.
function liveRegion(page) {
  return page.locator('#announce').ariaSnapshot();
}

test('the live region says the card, a result and its hint, and the end; every control is named', async () => {
  const page = await openPage(session.browser);
  await running(page, '?mute&fps=0&seed=43210.25');
  assert.equal(await liveRegion(page), '- status: Click to begin');

  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const controls = nodes.filter((node) => !node.ignored && NAMED_ROLES.has(node.role?.value));
  assert.ok(controls.length >= 4, 'controls in the tree: ' + controls.length);
  for (const node of controls) {
    assert.ok(node.name?.value?.trim(), 'a ' + node.role.value + ' without a name');
  }
  const roles = nodes.map((node) => node.role?.value);
  assert.ok(roles.includes('status'), 'a live region in the tree');
  const screen = nodes.find((node) => node.role?.value === 'image');
  assert.match(screen?.name?.value ?? '', /^The game's screen/);

  // Aimed at the middle and left alone, the alien's fire soon wins.
  const centre = await screenPoint(page, 320, 240);
  await page.mouse.click(centre.x, centre.y);
  await page.waitForFunction(resultShown, null, { timeout: 60000 });
  await page.waitForFunction(() => document.body.dataset.waiting === 'key');
  assert.equal(
    await liveRegion(page),
    '- status: "Game over: your ship exploded. Press a key for a new round - Esc ends the game"',
  );
  await page.keyboard.press('Escape');
  assert.equal((await waitForEnd(page)).exitCode, 0);
  assert.equal(await liveRegion(page), '- status: The game has ended.');
  assert.match(
    await page.locator('#message').ariaSnapshot(),
    /^- status: The game has ended\. Play again, or open a replay\.$/,
  );
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the keyboard alone reaches every control, its focus seen; the game keeps its keys', async () => {
  const page = await openPage(session.browser);
  // Not muted: the volume shows.
  await running(page, '?no-start-card');
  const reached = [];
  for (let i = 0; i < 8; ++i) {
    await page.keyboard.press('Tab');
    reached.push(
      await page.evaluate(() => {
        const focused = document.activeElement;
        const seen =
          focused.matches(':focus-visible') && getComputedStyle(focused).outlineStyle !== 'none';
        return focused.id + (seen || focused === document.body ? '' : ' (focus not seen)');
      }),
    );
  }
  for (const id of ['end', 'open', 'best', 'volume']) {
    assert.ok(reached.includes(id), id + ' not reached by Tab: ' + reached.join(', '));
  }

  // Space presses the control the keyboard reached, and does not reach the game.
  while ((await page.evaluate(() => document.activeElement.id)) !== 'best') {
    await page.keyboard.press('Tab');
  }
  await page.keyboard.press('Space');
  await page.waitForFunction(() => !document.getElementById('best-list').hidden);
  assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
  // Esc is the game's wherever the focus is: it ends the game.
  await page.keyboard.press('Escape');
  assert.equal((await waitForEnd(page)).exitCode, 0);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
