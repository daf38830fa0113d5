// The offline copy: after one visit the page loads and plays with its server gone, and a new
// build replaces the cached one.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const { SITE, useBrowserSession, startServer, openPage, waitForEnd } = require('./harness');

const session = useBrowserSession();

async function waitForOfflineCopy(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}

async function startGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  await page.waitForFunction(() => {
    const data = document.getElementById('screen').getContext('2d').getImageData(5, 240, 1, 1).data;
    return data[0] === 0xaa && data[1] === 0 && data[2] === 0;
  });
}

test('after one visit the game loads and plays with the network gone', async () => {
  // A server of its own, which this test stops.
  const server = await startServer();
  const page = await openPage(session.browser);
  await startGame(page, server.url + '?no-start-card&mute');
  await waitForOfflineCopy(page);
  const names = await cacheNames(page);
  assert.equal(names.length, 1);
  assert.match(names[0], /^vortanix-[0-9a-f]{16}$/);
  const kept = await page.evaluate(async (name) => {
    const cache = await caches.open(name);
    return (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
  }, names[0]);
  // Every file of the site (the page, each of its modules, the game, the icons) but the
  // service worker itself.
  const siteFiles = fs
    .readdirSync(SITE, { recursive: true })
    .filter((file) => fs.statSync(path.join(SITE, file)).isFile() && file !== 'sw.js')
    .map((file) => '/' + file.split(path.sep).join('/'));
  assert.deepEqual(kept, ['/', ...siteFiles].sort());
  for (const file of ['/index.html', '/main.js', '/bridge.js', '/vortanix.js', '/vortanix.wasm']) {
    assert.ok(kept.includes(file), file);
  }

  await server.close();
  await page.context().setOffline(true);
  // Other options in the address: still the cached page.
  await startGame(page, server.url + '?no-start-card&mute&fps=35');
  await page.keyboard.press('Escape');
  assert.equal((await waitForEnd(page)).exitCode, 0);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the app manifest names the game and its icons, and every icon loads at its size', async () => {
  const page = await openPage(session.browser);
  await startGame(page, session.server.url + '?no-start-card&mute');
  const found = await page.evaluate(async () => {
    const load = (src) =>
      new Promise((resolve) => {
        const image = new Image();
        image.onload = () => resolve({ width: image.naturalWidth, height: image.naturalHeight });
        image.onerror = () => resolve(null);
        image.src = src;
      });
    const link = document.querySelector('link[rel=manifest]').href;
    const manifest = await (await fetch(link)).json();
    const icons = [];
    for (const icon of manifest.icons) {
      icons.push({
        sizes: icon.sizes,
        type: icon.type,
        image: await load(new URL(icon.src, link).href),
      });
    }
    const pageIcon = document.querySelector('link[rel=icon]');
    return {
      name: manifest.name,
      icons,
      pageIcon: await load(pageIcon.href),
      pageIconSizes: pageIcon.sizes.value,
    };
  });
  assert.equal(found.name, 'Vortanix');
  assert.ok(
    found.icons.some((icon) => parseInt(icon.sizes, 10) >= 144),
    'no icon large enough to install the app',
  );
  for (const icon of found.icons) {
    const size = parseInt(icon.sizes, 10);
    assert.equal(icon.type, 'image/png');
    assert.deepEqual(icon.image, { width: size, height: size }, icon.sizes);
  }
  const size = parseInt(found.pageIconSizes, 10);
  assert.deepEqual(found.pageIcon, { width: size, height: size });
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a new build replaces the offline copy', async () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'vortanix-site-'));
  fs.cpSync(SITE, root, { recursive: true });
  const server = await startServer(root);
  try {
    const page = await openPage(session.browser);
    await startGame(page, server.url + '?no-start-card&mute');
    await waitForOfflineCopy(page);
    const [first] = await cacheNames(page);

    // A new build: another page script, and so another version in the service worker.
    const NEXT = 'vortanix-0000000000000002';
    fs.appendFileSync(path.join(root, 'main.js'), '\nwindow.siteBuild = 2;\n');
    const worker = path.join(root, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(first, NEXT));
    assert.notEqual(first, NEXT);

    await page.reload();
    // The browser looks for a new service worker on the visit; once it is in charge, its
    // cache is the only one.
    while ((await cacheNames(page)).join() !== NEXT) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    await startGame(page, server.url + '?no-start-card&mute');
    assert.equal(await page.evaluate(() => window.siteBuild), 2);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  } finally {
    await server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
});
