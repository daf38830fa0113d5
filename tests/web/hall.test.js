// The page served by the hall of fame: each test starts the built vortanix-hall on a free
// loopback port, with a database and a copy of the site in a scratch folder of its own, and
// ends it. A round won live is sent under a name, its key shown once and kept; a ranked game
// plays the seed of the hall's ticket and sends the ticket; a replay file opened is sent; the
// answer is one line, told by the live region; the boards are paged, each entry watched and
// downloaded, and what the hall holds is shown as text (a name of markup runs nothing and
// fetches nothing). Served by anything else, the page shows none of it.
'use strict';

const assert = require('node:assert/strict');
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const {
  SITE,
  TEST_DATA,
  useBrowserSession,
  openPage,
  waitForEnd,
  useHooks,
  runNative,
} = require('./harness');

const session = useBrowserSession();
const WIN = path.join(TEST_DATA, 'win.replay');
// A bound on the hall's start, so that a broken server fails the test instead of hanging it.
const START_BOUND_MS = 60000;

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(name + ' is not set (the tests run from ctest)');
  return value;
}

// The hall with its own scratch folder: { url, database, folder, close }.
async function startHall(t) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vortanix-hall-page-'));
  const site = path.join(folder, 'site');
  fs.cpSync(SITE, site, { recursive: true });
  // The test hooks beside the page, as the tests' own server has them.
  fs.mkdirSync(path.join(site, 'test'));
  fs.copyFileSync(path.join(__dirname, 'page_hooks.js'), path.join(site, 'test', 'page_hooks.js'));
  const database = path.join(folder, 'hall.sqlite');
  const hall = spawn(
    required('VORTANIX_HALL'),
    ['--listen', '127.0.0.1:0', '--database', 'sqlite:' + database, '--site', site],
    {
      env: { ...process.env, VORTANIX_HALL_RUNS_PER_MINUTE: '0', VORTANIX_HALL_VERIFIERS: '2' },
      stdio: ['ignore', 'pipe', 'inherit'],
    },
  );
  const exited = new Promise((resolve) => hall.once('exit', resolve));
  t.after(async () => {
    hall.kill('SIGTERM');
    await exited;
    fs.rmSync(folder, { recursive: true, force: true });
  });
  const url = await new Promise((resolve, reject) => {
    let said = '';
    const bound = setTimeout(
      () => reject(new Error('the hall did not start: ' + said)),
      START_BOUND_MS,
    );
    hall.stdout.on('data', (chunk) => {
      said += chunk;
      const serving = /serving (http:\/\/127\.0\.0\.1:\d+\/)/.exec(said);
      if (serving) {
        clearTimeout(bound);
        resolve(serving[1]);
      }
    });
    hall.once('exit', (code) => reject(new Error('the hall ended (' + code + '): ' + said)));
  });
  return { url, database, folder };
}

async function hallRequest(hall, method, target, body) {
  const response = await fetch(hall.url + target, {
    method,
    headers: body ? { 'Content-Type': 'application/json' } : {},
    body: body ? JSON.stringify(body) : undefined,
  });
  return { status: response.status, body: await response.json() };
}

// The mouse at every frame of a script, up to its first key: [x, y, buttons].
function mouseStates(text) {
  const states = [];
  let state = [0, 0, 0];
  for (const line of text.split('\n')) {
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

// A won round from `seed`, found by the project's script finder.
function winFor(seed) {
  const found = spawnSync(required('VORTANIX_FIND_SCRIPTS'), ['win', '--seed', String(seed)], {
    encoding: 'utf8',
  });
  assert.equal(found.status, 0, found.stderr);
  return found.stdout;
}

// The won round of the test data as the window's program records it (with its checks).
function desktopRecording(folder) {
  const file = path.join(folder, 'won.replay');
  const run = spawnSync(required('VORTANIX_BINARY'), [
    '--headless',
    '--replay',
    WIN,
    '--record',
    file,
  ]);
  assert.equal(run.status, 0, String(run.stderr));
  return file;
}

function shown(page, selector) {
  return page.locator(selector).isVisible();
}

// Waits until the form's answer is a line other than the one of a run under way.
async function answer(page) {
  await page.waitForFunction(() => {
    const line = document.getElementById('hall-answer').textContent;
    return line !== '' && !line.startsWith('Sending ');
  });
  return page.locator('#hall-answer').textContent();
}

// The controls of the accessibility tree that have no name.
async function unnamedControls(page) {
  const roles = new Set(['button', 'slider', 'combobox', 'textbox', 'link', 'checkbox']);
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  return nodes
    .filter((node) => !node.ignored && roles.has(node.role?.value) && !node.name?.value?.trim())
    .map((node) => node.role.value);
}

// The ids of the controls Tab reaches, `presses` times from where the focus is.
async function tabbedTo(page, presses) {
  const reached = [];
  for (let i = 0; i < presses; ++i) {
    await page.keyboard.press('Tab');
    reached.push(
      await page.evaluate(() => document.activeElement.id || document.activeElement.title),
    );
  }
  return reached;
}

function liveRegion(page) {
  return page.locator('#announce').ariaSnapshot();
}

// A page of the hall's, its errors and its refusals of the hall's Content-Security-Policy
// recorded.
async function hallPage(hall, query) {
  const page = await openPage(session.browser);
  page.refused = [];
  page.on('console', (message) => {
    if (/Content Security Policy/.test(message.text())) page.refused.push(message.text());
  });
  const response = await page.goto(hall.url + query);
  await page.waitForFunction(() => document.body.dataset.hall !== undefined);
  assert.equal(await page.evaluate(() => document.body.dataset.hall), 'yes');
  return { page, policy: response.headers()['content-security-policy'] };
}

async function freshLiveGame(page) {
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  await page.click('#end');
  await waitForEnd(page);
}

test('a round won live goes to the hall under a name, its key shown once; a ranked game sends its ticket', async (t) => {
  const hall = await startHall(t);
  const seed = /^seed (\S+)$/m.exec(fs.readFileSync(WIN, 'utf8'))[1];
  const { page, policy } = await hallPage(hall, '?mute&fps=0&seed=' + seed);
  // The page's style comes from its stylesheets alone.
  assert.match(policy, /style-src 'self';/);
  assert.equal(
    await page.evaluate(() => getComputedStyle(document.getElementById('bar')).position),
    'absolute',
  );
  assert.equal(await shown(page, '#ranked'), true);
  assert.equal(await shown(page, '#hall'), true);
  assert.equal(await shown(page, '#submit'), false);

  await freshLiveGame(page);
  await useHooks(page);
  await page.evaluate(
    (states) => VortanixTest.feedMouse(states),
    mouseStates(fs.readFileSync(WIN, 'utf8')),
  );
  await page.click('#again');
  await page.waitForFunction(() => document.body.dataset.waiting === 'key', null, {
    timeout: 120000,
  });
  await page.waitForSelector('#submit:not([hidden])');
  // The name is written while the game waits for a key: none of its letters reach the game.
  await page.click('#submit');
  await page.keyboard.type('Ace');
  assert.equal(await page.inputValue('#hall-name'), 'Ace');
  assert.equal(await page.evaluate(() => document.body.dataset.waiting), 'key');
  assert.deepEqual(await unnamedControls(page), []);
  await page.keyboard.press('Enter');
  const taken = 'Number 1 on the open board of the hall of fame: Ace, 1941 frames, 0 shield hits.';
  assert.equal(await answer(page), taken);
  assert.equal(await liveRegion(page), '- status: "' + taken + '"');
  // The key the page made for the name, shown once and kept.
  const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('vortanix-hall-names')));
  assert.equal(kept.names.length, 1);
  assert.equal(kept.names[0].name, 'Ace');
  assert.ok(kept.names[0].key.length >= 16);
  assert.equal(await shown(page, '#hall-new-key'), true);
  assert.equal(await page.inputValue('#hall-key-text'), kept.names[0].key);
  assert.equal(await shown(page, '#submit'), false);
  const board = await hallRequest(hall, 'GET', 'api/board?board=open');
  assert.equal(board.body.total, 1);
  assert.deepEqual([board.body.entries[0].name, board.body.entries[0].frames], ['Ace', 1941]);

  // A ranked game: the hall's ticket, held while the player's mouse for a win from its seed is
  // made ready.
  await page.keyboard.press('Escape');
  await waitForEnd(page);
  let ticket = null;
  await page.route('**/api/tokens', async (route) => {
    const response = await route.fetch();
    ticket = await response.json();
    const states = mouseStates(winFor(ticket.seed));
    await page.evaluate((s) => VortanixTest.feedMouse(s), states);
    await route.fulfill({ response });
  });
  await page.click('#ranked');
  await page.waitForSelector('#submit:not([hidden])', { timeout: 120000 });
  const recording = await page.evaluate(() => VortanixTest.recordingText());
  assert.equal(Number(/^seed (\S+)$/m.exec(recording)[1]), ticket.seed);
  await page.click('#submit');
  assert.equal(await page.inputValue('#hall-name'), 'Ace');
  // The same name written full-width: the hall's one name, sent with the key kept for it.
  await page.fill('#hall-name', '\uff21\uff43\uff45');
  await page.click('#hall-send');
  // Played at once, faster than real time: the hall took its name's key, its seed and its
  // ticket, not its pace.
  assert.equal(
    await answer(page),
    'The hall of fame did not take the round won in the ranked game: the run came sooner than ' +
      'its frames take at 70 frames a second',
  );
  assert.equal(await shown(page, '#hall-new-key'), false);
  assert.deepEqual(page.errors, []);
  assert.deepEqual(page.refused, []);
  await page.context().close();
});

test('a replay file opened goes to the hall; a name bound elsewhere takes its key', async (t) => {
  const hall = await startHall(t);
  const file = desktopRecording(hall.folder);
  const theirs = 'the-key-of-another-browser';
  const elsewhere = await hallRequest(hall, 'POST', 'api/runs', {
    name: 'Ace',
    key: theirs,
    replay: fs.readFileSync(WIN, 'utf8'),
  });
  assert.equal(elsewhere.status, 201, JSON.stringify(elsewhere.body));
  const { page } = await hallPage(hall, '?mute&fps=0');
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#open')]);
  await chooser.setFiles(file);
  await page.waitForFunction(() => document.body.dataset.game === 'replay');
  assert.equal((await waitForEnd(page)).exitCode, 0);

  await page.click('#submit');
  await page.fill('#hall-name', 'Ace');
  await page.click('#hall-send');
  assert.equal(
    await answer(page),
    'The hall of fame did not take the replay won.replay: this name belongs to another key',
  );
  await page.fill('#hall-key', theirs);
  await page.click('#hall-send');
  assert.equal(
    await answer(page),
    'Number 2 on the open board of the hall of fame: Ace, 1941 frames, 0 shield hits.',
  );
  // A key the player gave is theirs already: kept, not shown.
  assert.equal(await shown(page, '#hall-new-key'), false);
  const kept = await page.evaluate(() => JSON.parse(localStorage.getItem('vortanix-hall-names')));
  assert.deepEqual(kept.names, [{ name: 'Ace', key: theirs, shown: true }]);
  assert.equal(await shown(page, '#submit'), false);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the boards are paged, each entry watched and downloaded; a name of markup is text', async (t) => {
  const hall = await startHall(t);
  const won = fs.readFileSync(WIN, 'utf8');
  for (let number = 1; number <= 11; ++number) {
    const name = 'Runner ' + String(number).padStart(2, '0');
    const sent = await hallRequest(hall, 'POST', 'api/runs', {
      name,
      key: 'the-runners-own-key',
      replay: won + '# ' + name + '\n',
    });
    assert.equal(sent.status, 201, JSON.stringify(sent.body));
  }
  // Markup where the hall shows text: in the made-by line the replay carries, and in a name
  // (the hall's rules refuse such a name; a hall of other rules, or its database, may hold it).
  const markup = '<img src=x onerror="document.body.dataset.ran=1">';
  const recorded = fs
    .readFileSync(desktopRecording(hall.folder), 'utf8')
    .replace(/^made-by .*$/m, 'made-by ' + markup);
  const sent = await hallRequest(hall, 'POST', 'api/runs', {
    name: 'Mallory',
    key: 'the-key-of-mallory',
    replay: recorded,
  });
  assert.equal(sent.status, 201, JSON.stringify(sent.body));
  const edit = spawnSync(
    'sqlite3',
    [
      '-cmd',
      '.timeout 10000',
      hall.database,
      "UPDATE runs SET name = '" + markup + "', live = 1 WHERE id = " + sent.body.id,
    ],
    { encoding: 'utf8' },
  );
  assert.equal(edit.status, 0, edit.stderr);

  const { page } = await hallPage(hall, '?mute&fps=0');
  await freshLiveGame(page);
  const list = page.locator('#hall-list');
  const entries = list.locator('li');
  async function boardShown(board, offset) {
    await page.waitForFunction(
      ([b, o]) => {
        const box = document.getElementById('hall-list');
        return !box.hidden && box.dataset.board === b && box.dataset.offset === String(o);
      },
      [board, offset],
    );
  }
  // Tab reaches the hall's controls, and the board's once it shows.
  const reached = await tabbedTo(page, 12);
  for (const id of ['ranked', 'hall']) assert.ok(reached.includes(id), id + ': ' + reached);
  await page.click('#hall');
  await boardShown('open', 0);
  assert.deepEqual(await unnamedControls(page), []);
  assert.ok((await tabbedTo(page, 12)).includes('Plays this run in the page'));
  assert.equal(await entries.count(), 10);
  assert.match(await list.textContent(), /Numbers 1 to 10 of 12\./);
  assert.match(
    await entries.first().textContent(),
    /^Runner 01 · 1941 frames · 27\.73 s · 0 shield hits · /,
  );
  await list.locator('button', { hasText: 'Next' }).click();
  await boardShown('open', 10);
  assert.equal(await entries.count(), 2);
  assert.deepEqual(await entries.evaluateAll((items) => items.map((item) => item.value)), [11, 12]);
  assert.ok((await entries.last().textContent()).startsWith(markup + ' · 1941 frames'));
  assert.match(
    await entries.last().textContent(),
    / · made by <img src=x onerror="document\.body\.dataset\.ran=1">Watch/,
  );
  await list.locator('button', { hasText: 'Previous' }).click();
  await boardShown('open', 0);
  assert.equal(await entries.count(), 10);
  await list.locator('button', { hasText: 'Live board' }).click();
  await boardShown('live', 0);
  assert.equal(await entries.count(), 1);
  assert.match(await list.textContent(), /Numbers 1 to 1 of 1\./);
  assert.equal(await page.locator('#hall-list img').count(), 0);

  const [saved] = await Promise.all([
    page.waitForEvent('download'),
    entries.first().locator('button', { hasText: 'Download' }).click(),
  ]);
  assert.equal(saved.suggestedFilename(), 'hall-' + sent.body.id + '.replay');
  const downloaded = path.join(hall.folder, 'downloaded.replay');
  await saved.saveAs(downloaded);
  assert.equal(fs.readFileSync(downloaded, 'utf8'), recorded);

  await entries.first().locator('button', { hasText: 'Watch' }).click();
  await page.waitForFunction(() => document.body.dataset.game === 'replay');
  const watched = await waitForEnd(page);
  const native = runNative(downloaded);
  assert.equal(watched.exitCode, native.exitCode);
  assert.equal(watched.screen, native.screen);

  // Nothing of the markup ran, nor fetched its picture.
  assert.equal(await page.evaluate(() => document.body.dataset.ran), undefined);
  assert.deepEqual(
    page.requests.filter((url) => /\/x(\?|$)/.test(url)),
    [],
  );
  assert.deepEqual(page.errors, []);
  assert.deepEqual(page.refused, []);
  await page.context().close();
});

test('served by anything but a hall, the page shows none of the hall', async () => {
  const page = await openPage(session.browser);
  await page.goto(session.server.url + '?mute');
  await page.waitForFunction(() => document.body.dataset.hall !== undefined);
  assert.equal(await page.evaluate(() => document.body.dataset.hall), 'no');
  assert.equal(
    await page.evaluate(() => getComputedStyle(document.getElementById('bar')).position),
    'absolute',
  );
  await page.waitForFunction(() => document.body.dataset.state === 'running');
  // A round won offers nothing to send.
  await page.evaluate(() =>
    globalThis.VortanixPage.roundWon(100, 0, 'check 100 0000000000000000\n'),
  );
  for (const id of ['#ranked', '#submit', '#hall', '#hall-form', '#hall-list']) {
    assert.equal(await shown(page, id), false, id + ' is shown');
  }
  assert.deepEqual(
    page.requests.filter((url) => url.includes('/api/')),
    [session.server.url + 'api/health'],
  );
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
