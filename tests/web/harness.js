// Shared pieces of the browser tests: a static server on the loopback for the built site (and
// the test scripts under /data/, the test hooks under /test/), Debian's Chromium through
// playwright-core, and readers of the canvas.
'use strict';

const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const http = require('node:http');
const path = require('node:path');
const { before, after } = require('node:test');
const { chromium } = require('playwright-core');

const SITE = required('VORTANIX_SITE');
const TEST_DATA = process.env.VORTANIX_TEST_DATA || path.join(__dirname, '..', 'data');

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(name + ' is not set (the tests run from ctest)');
  return value;
}

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

function fileFor(root, urlPath) {
  const clean = path.posix.normalize(decodeURIComponent(urlPath));
  if (clean.includes('\0') || clean.split('/').includes('..')) return null;
  if (clean.startsWith('/data/')) return path.join(TEST_DATA, clean.slice('/data/'.length));
  if (clean === '/test/page_hooks.js') return path.join(__dirname, 'page_hooks.js');
  return path.join(root, clean === '/' ? 'index.html' : clean.slice(1));
}

// Serves the site (or a copy of it in `root`) on 127.0.0.1 at a free port; resolves to
// { url, close }. The loopback counts as a secure origin, so the service worker runs.
function startServer(root = SITE) {
  const server = http.createServer((request, response) => {
    const file = fileFor(root, new URL(request.url, 'http://localhost').pathname);
    fs.readFile(file || '', (error, body) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' });
        response.end('not found');
        return;
      }
      const type = TYPES[path.extname(file)] || 'text/plain; charset=utf-8';
      response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' });
      response.end(body);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const url = 'http://127.0.0.1:' + server.address().port + '/';
      const close = () =>
        new Promise((done) => {
          server.close(done);
          server.closeAllConnections();
        });
      resolve({ url, close });
    });
  });
}

function launchBrowser() {
  return chromium.launch({
    executablePath: required('VORTANIX_CHROMIUM'),
    headless: true,
    args: [
      '--headless',
      '--disable-gpu',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}

// A page that records every request it makes and every error it raises.
async function openPage(browser, options = {}) {
  const context = await browser.newContext({
    viewport: options.viewport || { width: 1400, height: 1000 },
    deviceScaleFactor: options.deviceScaleFactor || 1,
    hasTouch: options.hasTouch || false,
    isMobile: options.isMobile || false,
  });
  const page = await context.newPage();
  page.requests = [];
  page.errors = [];
  page.on('request', (request) => page.requests.push(request.url()));
  page.on('pageerror', (error) => page.errors.push(error.message));
  return page;
}

// How the last game ended, as the page keeps it: { exitCode, reason, screen } (screen null
// when nothing ran); null while a game runs.
function gameResult(page) {
  return page.evaluate(() => {
    const data = document.body.dataset;
    if (data.exitCode === undefined) return null;
    return { exitCode: Number(data.exitCode), reason: data.reason, screen: data.screen || null };
  });
}

// Waits until the game has ended (or failed) and returns how it ended.
async function waitForEnd(page, timeout = 120000) {
  await page.waitForFunction(
    () => ['ended', 'failed'].includes(document.body.dataset.state),
    null,
    { timeout },
  );
  return gameResult(page);
}

// Loads the test hooks (page_hooks.js) into the page as it stands: VortanixTest.
async function useHooks(page) {
  await page.addScriptTag({ type: 'module', url: '/test/page_hooks.js' });
  await page.waitForFunction(() => globalThis.VortanixTest !== undefined);
}

// The colour at canvas pixel (x, y) as 0xRRGGBB.
function canvasColour(page, x, y) {
  return page.evaluate(
    ([px, py]) => {
      const data = document
        .getElementById('screen')
        .getContext('2d')
        .getImageData(px, py, 1, 1).data;
      return (data[0] << 16) | (data[1] << 8) | data[2];
    },
    [x, y],
  );
}

// Whether the result message (text row 28, columns 28 to 57) is on the canvas: black letters
// on the field. Run in the page: page.evaluate(resultShown) or page.waitForFunction(resultShown).
function resultShown() {
  const row = document
    .getElementById('screen')
    .getContext('2d')
    .getImageData(216, 434, 240, 14).data;
  let black = 0;
  for (let i = 0; i < row.length; i += 4) {
    if (row[i] === 0 && row[i + 1] === 0 && row[i + 2] === 0) ++black;
  }
  return black > 1000;
}

// Page coordinates of the middle of screen pixel (x, y).
async function screenPoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return { x: box.x + ((x + 0.5) * box.width) / 640, y: box.y + ((y + 0.5) * box.height) / 480 };
}

// `vortanix --headless --replay NAME --state FILE`, run beside the replay so that its messages
// name it as the page does: { exitCode, message, screen }.
function runNative(file) {
  const state = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'vortanix-web-')), 's.json');
  const run = spawnSync(
    required('VORTANIX_BINARY'),
    ['--headless', '--replay', path.basename(file), '--state', state],
    { cwd: path.dirname(file), encoding: 'utf8' },
  );
  const result = { exitCode: run.status, message: run.stderr.trim(), screen: null };
  if (fs.existsSync(state)) result.screen = JSON.parse(fs.readFileSync(state, 'utf8')).screen;
  fs.rmSync(path.dirname(state), { recursive: true, force: true });
  return result;
}

function assertOnlyLocalRequests(page, baseUrl) {
  const foreign = page.requests.filter((url) => !url.startsWith(baseUrl));
  assert.deepEqual(foreign, [], 'the page fetched from elsewhere');
}

// The server and the browser shared by one test file: started before its first test, stopped
// after its last. Its `server` and `browser` are there once the tests run.
function useBrowserSession() {
  const session = {};
  before(async () => {
    session.server = await startServer();
    session.browser = await launchBrowser();
  });
  after(async () => {
    if (session.browser) await session.browser.close();
    if (session.server) await session.server.close();
  });
  return session;
}

module.exports = {
  SITE,
  TEST_DATA,
  useBrowserSession,
  startServer,
  launchBrowser,
  openPage,
  waitForEnd,
  gameResult,
  useHooks,
  canvasColour,
  screenPoint,
  assertOnlyLocalRequests,
  runNative,
  resultShown,
};
