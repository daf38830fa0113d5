// The page's CPU while it plays, beside a bare page that only puts a ready 640 x 480 picture on
// a canvas at the same pace, in the same headless Chromium: the CPU time of all the browser's
// processes over a stretch of play, as a share of one core, at each scale. Sites given on the
// command line are measured in turn in one browser, the bare page before and after them.
//
// Usage (after tools/web-build.sh; NODE_PATH holding playwright-core, as the browser tests
// have it in build/release/web-tests/node_modules):
//   node bench/page_cpu.js [--seconds S] [--fps N] [--runs R] NAME=SITE_DIR[?OPTIONS]...
// (OPTIONS: more of the page's options for that site, e.g. webgl=build/web/site?present=webgl)
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { chromium } = require('playwright-core');

const options = { seconds: 10, fps: 70, runs: 3 };
const sites = [];
for (let i = 2; i < process.argv.length; ++i) {
  const arg = process.argv[i];
  if (arg.startsWith('--')) {
    options[arg.slice(2)] = Number(process.argv[++i]);
  } else {
    // NAME=DIR, or NAME=DIR?OPTIONS: more of the page's options for that site.
    const [name, where] = arg.split(/=(.*)/s);
    const [dir, extra = ''] = where.split('?');
    sites.push({ name, dir: path.resolve(dir), extra: extra ? '&' + extra : '' });
  }
}
if (sites.length === 0) {
  console.error('usage: node bench/page_cpu.js [--seconds S] [--fps N] [--runs R] NAME=SITE_DIR...');
  process.exit(2);
}

// A canvas as the game's page has it (640 x 480, shown at a whole scale), a ready picture put
// on it at the pace the game keeps (timers, as the game's sleeps are).
const BARE_PAGE = `<!doctype html><meta charset="utf-8"><body style="margin:0;background:#000">
<canvas id="screen" width="640" height="480"></canvas><script>
const params = new URLSearchParams(location.search);
const scale = Number(params.get('scale')), fps = Number(params.get('fps'));
const canvas = document.getElementById('screen');
canvas.style.width = 640 * scale + 'px';
canvas.style.imageRendering = 'pixelated';
const context = canvas.getContext('2d', { alpha: false });
const image = context.createImageData(640, 480);
for (let i = 0; i < image.data.length; i += 4) {
  image.data[i] = (i * 7) & 255; image.data[i + 1] = (i >> 9) & 255; image.data[i + 2] = 80;
  image.data[i + 3] = 255;
}
const start = performance.now();
let frame = 0;
function next() {
  context.putImageData(image, 0, 0);
  ++frame;
  setTimeout(next, Math.max(0, start + frame * 1000 / fps - performance.now()));
}
next();
</script>`;

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.json': 'application/json', '.png': 'image/png', '.css': 'text/css' };

function serve() {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    if (url.pathname === '/bare.html') {
      response.writeHead(200, { 'Content-Type': 'text/html' });
      response.end(BARE_PAGE);
      return;
    }
    const [, name, ...rest] = url.pathname.split('/');
    const site = sites.find((s) => s.name === name);
    const file = site && path.join(site.dir, rest.join('/') || 'index.html');
    if (!file || !file.startsWith(site.dir) || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'text/plain' });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// CPU seconds of all the descendants of a process (those alive when read), not its own.
function treeSeconds(root) {
  const parents = new Map();
  const cpu = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(entry), Number(fields[1]));
    cpu.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  let ticks = 0;
  for (const [pid, value] of cpu) {
    for (let p = parents.get(pid) || 0; p > 1; p = parents.get(p) || 0) {
      if (p === root) {
        ticks += value;
        break;
      }
    }
  }
  return ticks / 100;  // USER_HZ
}

async function share(browser, root, url) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1100 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForTimeout(2000);  // past the start-up
  const before = treeSeconds(root), started = process.hrtime.bigint();
  await page.waitForTimeout(options.seconds * 1000);
  const used = treeSeconds(root) - before;
  const elapsed = Number(process.hrtime.bigint() - started) / 1e9;
  const state = await page.evaluate(() => document.body.dataset.state || 'bare');
  await context.close();
  if (state !== 'running' && state !== 'bare') throw new Error(`${url}: the game was ${state}`);
  return 100 * used / elapsed;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

(async () => {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}`;
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  const browser = await chromium.launch({ executablePath: process.env.VORTANIX_CHROMIUM ||
                                            '/usr/bin/chromium', headless: true, args });
  const root = process.pid;  // the browser's processes are this one's descendants
  for (const scale of [1, 2]) {
    const results = { bare: [] };
    for (const site of sites) results[site.name] = [];
    for (let run = 0; run < options.runs; ++run) {
      const query = `?fps=${options.fps}&scale=${scale}&mute&no-start-card&seed=1`;
      results.bare.push(await share(browser, root, `${base}/bare.html${query}`));
      for (const site of sites) {
        results[site.name].push(
          await share(browser, root, `${base}/${site.name}/${query}${site.extra}`));
      }
    }
    const bare = median(results.bare);
    for (const [name, values] of Object.entries(results)) {
      const m = median(values);
      console.log(`scale ${scale} ${name.padEnd(8)} ${m.toFixed(1).padStart(5)} % of a core` +
                  ` (runs ${values.map((v) => v.toFixed(1)).join(' ')}), ${(m / bare).toFixed(2)} x bare`);
    }
  }
  await browser.close();
  server.close();
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
