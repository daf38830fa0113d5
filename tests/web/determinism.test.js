// The same input script gives the same game in the page as in the native headless run: the
// same exit, and the same final screen (its hash), or the same message for a bad script.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const { TEST_DATA, useBrowserSession, openPage, waitForEnd } = require('./harness');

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

// `vortanix --headless --replay NAME --state FILE`, run beside the script so that its messages
// name it as the page does.
function runNative(script) {
  const state = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'vortanix-web-')), 's.json');
  const run = spawnSync(BINARY, ['--headless', '--replay', path.basename(script), '--state', state],
                        { cwd: path.join(TEST_DATA, path.dirname(script)), encoding: 'utf8' });
  const result = { exitCode: run.status, message: run.stderr.trim(), screen: null };
  if (fs.existsSync(state)) result.screen = JSON.parse(fs.readFileSync(state, 'utf8')).screen;
  fs.rmSync(path.dirname(state), { recursive: true, force: true });
  return result;
}

const session = useBrowserSession();

test('the binary under test is there', () => {
  assert.ok(BINARY && fs.existsSync(BINARY), 'VORTANIX_BINARY: ' + BINARY);
  assert.ok(scripts().length > 0, 'no scripts under ' + TEST_DATA);
});

for (const script of scripts()) {
  test('the page plays ' + script + ' as the headless run does', async () => {
    const native = runNative(script);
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
