// Browser scenarios of the web build: the real site served as `make web-serve` serves it
// (scripts/web-serve), Debian's chromium driven by puppeteer-core in real time (the game's frames
// are the page's animation frames, which a virtual time budget would not advance).
//   node tests/web/scenarios.js [SITE]        (SITE: build-web/site)
// One browser profile for the whole run: the reloads find what the game stored in IndexedDB.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { decodePng } = require('./png.js');
const { root, startServer, launchChromium, sleep } = require('./browser.js');

const site = path.resolve(process.argv[2] || path.join(root, 'build-web', 'site'));
const kTakeText = 'Your turn: press T to take a piece';
const kStartText = 'You start: lift a piece and press R to put it down';
const kInHandText = 'Your piece is in the hand';
const kPutDownText = 'Lift a piece and press R to put it down';
const kStore = '/home/web_user/.config/Dorim';  // the game's storage folder, as IndexedDB names it

let server;
let browser;
let page;
let address;
let profile;
const consoleErrors = [];
const consoleLines = [];

// Every text the aria-live region has held since the page was loaded, in order.
async function statusHistory() {
  return page.evaluate(() => window.dorimStatusLog || []);
}

async function waitForStatus(text, timeoutMs = 60000) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const now = await page.$eval('#status', (element) => element.textContent);
    if (now === text) {
      return;
    }
    await sleep(50);
  }
  assert.fail(`the status never read "${text}"; it read ${JSON.stringify(await statusHistory())}`);
}

async function waitFor(predicate, what, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    if (await predicate()) {
      return;
    }
    await sleep(50);
  }
  assert.fail(`timed out waiting for ${what}`);
}

// A key pressed for a few frames, as a player presses it: the game reads keys once a frame.
async function press(key) {
  await page.keyboard.down(key);
  await sleep(120);
  await page.keyboard.up(key);
  await sleep(120);
}

async function canvasCentre() {
  const box = await (await page.$('#canvas')).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2, box };
}

async function clickCanvas(button = 'left') {
  await page.mouse.down({ button });
  await sleep(120);
  await page.mouse.up({ button });
  await sleep(120);
}

// The files the game keeps in the browser's storage, as IndexedDB holds them now.
async function storedFiles() {
  return page.evaluate((store) => new Promise((resolve, reject) => {
    const open = indexedDB.open(store);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve({});
        return;
      }
      const files = {};
      const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) {
          db.close();
          resolve(files);
          return;
        }
        if (at.value.contents) {
          files[at.key.slice(store.length + 1)] = new TextDecoder().decode(at.value.contents);
        }
        at.continue();
      };
    };
  }), kStore);
}

async function loadGame(reload) {
  if (reload) {
    await page.reload({ waitUntil: 'load' });
  } else {
    await page.goto(address, { waitUntil: 'load' });
  }
  // The pointer rests on the canvas before the game reads the mouse, so clicks move no hand.
  const { x, y } = await canvasCentre();
  await page.mouse.move(x, y);
  await waitFor(() => page.$eval('#status', (element) => element.textContent !== ''),
                'the game to start', 60000);
}

function registryValue(text, name) {
  const found = new RegExp(`"${name}"=dword:([0-9a-f]{8})`, 'i').exec(text || '');
  return found ? parseInt(found[1], 16) : 0;
}

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), `${site} has no site: run make web`);
  server = await startServer(site);
  address = server.url;
  ({ browser, profile } = await launchChromium());
  page = await browser.newPage();
  page.on('console', (message) => {
    consoleLines.push(message.text());
    if (message.type() === 'error') {
      consoleErrors.push(message.text());
    }
  });
  page.on('pageerror', (error) => consoleErrors.push(String(error)));
  await page.evaluateOnNewDocument(() => {
    window.dorimStatusLog = [];
    document.addEventListener('DOMContentLoaded', () => {
      const status = document.getElementById('status');
      new MutationObserver(() => window.dorimStatusLog.push(status.textContent))
        .observe(status, { childList: true, characterData: true, subtree: true });
    });
  });
});

after(async () => {
  if (browser) {
    await browser.close();
  }
  if (server) {
    server.child.kill();
  }
  if (profile) {
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('the page loads without a console error and its canvas shows the felt and the racks', async () => {
  await loadGame(false);
  assert.equal(await page.evaluate(() => window.crossOriginIsolated), true);
  assert.equal(await page.$eval('#loading', (element) => element.classList.contains('hidden')), true);
  await waitForStatus(kStartText);
  const { box } = await canvasCentre();
  const shot = decodePng(await page.screenshot({ type: 'png', clip: box }));
  let felt = 0;
  let wood = 0;
  for (let i = 0; i < shot.width * shot.height; ++i) {
    const [r, g, b] = shot.rgba.subarray(i * 4, i * 4 + 3);
    if (g > r + 30 && g > b + 30) {
      ++felt;
    } else if (r > 150 && r > g + 15 && g > b + 15) {
      ++wood;
    }
  }
  const pixels = shot.width * shot.height;
  assert.ok(felt > pixels * 0.1, `felt covers ${(100 * felt / pixels).toFixed(1)} % of the canvas`);
  assert.ok(wood > pixels * 0.1, `the racks cover ${(100 * wood / pixels).toFixed(1)} % of the canvas`);
  assert.deepEqual(consoleErrors, []);
});

test('keys play a round: a click lifts a piece, R puts it down, T takes, R again', async () => {
  await waitForStatus(kStartText);
  const history = (await statusHistory()).length;
  await press('r');  // nothing in the hand: nothing is put down
  await clickCanvas();  // lifts the piece under the hand (and takes the pointer lock)
  assert.equal(await page.$eval('#status', (element) => element.textContent), kStartText);
  await press('r');
  await waitForStatus(kTakeText);  // after every computer has played
  const since = (await statusHistory()).slice(history);
  assert.ok(since.length >= 2 && since.slice(0, -1).every((text) => /^Computer \d is playing$/.test(text)),
            JSON.stringify(since));
  assert.equal(since[since.length - 1], kTakeText, 'the take is asked for once the computers are done');
  await press('t');
  await waitForStatus(kPutDownText, 5000);
  assert.ok((await statusHistory()).includes(kInHandText), 'the taken piece came into the hand');
  await press('r');  // the piece just taken goes down again
  await waitForStatus(kTakeText);
  assert.deepEqual(consoleErrors, []);
});

test('a reload in the middle of a game resumes it: the same rack and no deal', async () => {
  await waitForStatus(kTakeText);
  await waitFor(async () => /^step: take$/m.test((await storedFiles())['saved-game.txt'] || ''),
                'the saved game in IndexedDB');
  const saved = (await storedFiles())['saved-game.txt'];
  await loadGame(true);
  await waitForStatus(kTakeText, 20000);
  const history = await statusHistory();
  assert.ok(!history.includes('Dealing...'), `a new deal: ${JSON.stringify(history)}`);
  assert.equal((await storedFiles())['saved-game.txt'], saved, 'the game goes on from its save');
  assert.deepEqual(consoleErrors, []);
});

test('Esc opens the menu, and the statistics survive a reload', async () => {
  await waitForStatus(kTakeText);
  const menus = consoleLines.filter((line) => line === 'Menu').length;
  await press('Escape');
  // The game writes its menu line for every frame the key is down.
  await waitFor(async () => consoleLines.filter((line) => line === 'Menu').length > menus, 'the menu line');
  await press('Enter');  // New Game, which asks whether to abandon the game in progress
  await press('Enter');  // it does
  await waitFor(async () => registryValue((await storedFiles())['registry.reg'], 'Abandoned3') === 1,
                'the abandoned game in the stored statistics');
  await waitForStatus(kStartText);
  await loadGame(true);
  await waitForStatus(kStartText);
  await press('Escape');
  await press('Enter');
  await press('Enter');
  await waitFor(async () => registryValue((await storedFiles())['registry.reg'], 'Abandoned3') === 2,
                'the second abandoned game counted on top of the first');
  assert.deepEqual(consoleErrors, []);
});

test('Exit saves the game and shows the ended page; a click plays again', async () => {
  await waitForStatus(kStartText);
  await press('Escape');
  await press('ArrowUp');  // from New Game up to Exit, the last item
  await press('Enter');
  await waitFor(() => page.$eval('#ended', (element) => !element.classList.contains('hidden')),
                'the ended page');
  assert.equal(await page.$eval('#ended', (element) => element.textContent),
               'Dorim has ended. Click to play again.');
  await waitFor(async () => 'saved-game.txt' in await storedFiles(), 'the saved game');
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#ended')]);
  await waitForStatus(kStartText);
  assert.ok(!(await statusHistory()).includes('Dealing...'), 'the game left by Exit resumes');
  assert.deepEqual(consoleErrors, []);
});
