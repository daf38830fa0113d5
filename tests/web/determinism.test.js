// The same input script gives the same game in the page as in the native headless run: the
// same exit, and the same final screen (its hash), or the same message for a bad script.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { TEST_DATA, useBrowserSession, openPage, waitForEnd, runNative } = require('./harness');

const BINARY = process.env.VORTANIX_BINARY;

// The scripts kept as test data for the whole game, and those of the browser tests.
function scripts() {
  const found = [];
  for (const folder of ['', 'web']) {
    const dir = path.join(TEST_DATA, folder);
    if (!fs.existsSync(dir)) continue;
    for (const name of fs.readdirSync(dir).sort()) {
      if (name.endsWith('.replay')) found.push(folder ? folder + '/' + name : name);
    }
  }
  return found;
}

const session = useBrowserSession();

test('the binary under test is there', () => {
  assert.ok(BINARY && fs.existsSync(BINARY), 'VORTANIX_BINARY: ' + BINARY);
  assert.ok(scripts().length > 0, 'no scripts under ' + TEST_DATA);
});

for (const script of scripts()) {
  test('the page plays ' + script + ' as the headless run does', async () => {
    const native = runNative(path.join(TEST_DATA, script));
    const page = await openPage(session.browser);
    await page.goto(session.server.url + '?replay=data/' + script + '&fps=0&mute');
    const result = await waitForEnd(page);
    await page.context().close();

    assert.equal(result.exitCode, native.exitCode, native.message);
    if (native.exitCode === 0) {
      assert.match(native.screen, /^[0-9a-f]{16}$/);
      assert.equal(result.screen, native.screen);
    } else {
      assert.equal(result.reason, native.message);
    }
  });
}
