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
// What the status says while a piece is in the hand, due to go down: "... the black 1".
const kPutDownHeld = /^(You start: p|P)ress R to put down the \w+ \d+$/;
const kStore = '/home/web_user/.config/Dorim';  // the game's storage folder, as IndexedDB names it

let server;
let browser;
let page;
let address;
let profile;
const consoleErrors = [];
const consoleLines = [];

// Runs fn(...args) in the page and returns its value. Unlike page.evaluate, it gives the page no
// user activation, so the browser's autoplay rule sees only the scenario's keys and clicks.
async function inPage(fn, ...args) {
  const devtools = await page.createCDPSession();
  try {
    const reply = await devtools.send('Runtime.evaluate', {
      expression: `(${fn})(...${JSON.stringify(args)})`,
      awaitPromise: true,
      returnByValue: true,
      userGesture: false,
    });
    if (reply.exceptionDetails) {
      throw new Error(`in the page: ${reply.exceptionDetails.exception?.description || reply.exceptionDetails.text}`);
    }
    return reply.result.value;
  } finally {
    await devtools.detach();
  }
}

function statusText() {
  return inPage(() => document.getElementById('status').textContent);
}

// Every text the aria-live region has held since the page was loaded, in order.
async function statusHistory() {
  return inPage(() => window.dorimStatusLog || []);
}

// Waits until the status reads text (a string, or a pattern it matches).
async function waitForStatus(text, timeoutMs = 60000) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const now = await statusText();
    if (typeof text === 'string' ? now === text : text.test(now)) {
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
  const menus = consoleLines.filter((line) => line === 'Menu').length;
  const shot = path.join(require('node:os').tmpdir(), 'dorim-scenario-timeout.png');
  await page.screenshot({ path: shot }).catch(() => {});
  assert.fail(`timed out waiting for ${what}; the status read ${JSON.stringify(await statusHistory())}, ` +
              `${menus} menu lines; the page as it stood: ${shot}`);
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
  return inPage((store) => new Promise((resolve, reject) => {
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
  await waitFor(async () => (await statusText()) !== '',
                'the game to start', 60000);
}

// Counts the audio buffers the game's sound output fills and those that are not silent.
async function listenToTheSound() {
  await inPage(() => {
    const node = window.Module.SDL2.audio.scriptProcessorNode;
    const fill = node.onaudioprocess;
    window.dorimSound = { buffers: 0, loud: 0 };
    node.onaudioprocess = (event) => {
      fill(event);
      ++window.dorimSound.buffers;
      const samples = event.outputBuffer.getChannelData(0);
      if (samples.some((sample) => Math.abs(sample) > 0.01)) {
        ++window.dorimSound.loud;
      }
    };
  });
}

async function heard() {
  return inPage(() => ({ ...window.dorimSound }));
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
  assert.equal(await inPage(() => window.crossOriginIsolated), true);
  assert.equal(await inPage(() => document.getElementById('loading').classList.contains('hidden')), true);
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
  await waitForStatus(kPutDownHeld, 5000);
  await press('r');
  await waitForStatus(kTakeText);  // after every computer has played
  // The take is asked for once, when the game has the human due, after the computers' turns (a
  // turn shorter than the mirror's moment of settling may not be read out).
  const since = (await statusHistory()).slice(history);
  assert.equal(since.indexOf(kTakeText), since.length - 1, JSON.stringify(since));
  await waitFor(async () => /^step: take$/m.test((await storedFiles())['saved-game.txt'] || ''),
                'the stored game at the human\'s take');
  await press('t');
  await waitForStatus(kPutDownHeld, 5000);  // the piece taken is in the hand
  assert.ok((await statusHistory()).includes(kInHandText), 'the take waited for the turn\'s pause');
  await press('r');  // the piece just taken goes down again
  await waitForStatus(kTakeText);
  assert.deepEqual(consoleErrors, []);
});

// One turn of the human's (T, then R puts the taken piece down) and what the sound output gave.
async function soundOfATurn() {
  await listenToTheSound();
  await press('t');
  await waitForStatus(kPutDownHeld, 5000);
  await press('r');
  await waitForStatus(kTakeText);
  return heard();
}

test('the moves sound, Sound Off silences them, and the output rests while nothing sounds', async () => {
  await waitForStatus(kTakeText);
  const sounding = await soundOfATurn();
  assert.ok(sounding.loud > 0, `the take and the put-down: ${JSON.stringify(sounding)}`);
  await listenToTheSound();
  await sleep(1000);  // the human is due: nothing sounds
  const resting = await heard();
  assert.equal(resting.buffers, 0, 'a silent game asks for no audio buffers');
  const chooseSound = async (key) => {
    await press('Escape');
    for (let i = 0; i < 4; ++i) {
      await press('ArrowDown');  // New Game, Players, Help, Pace, Sound
    }
    await press(key);
    await press('Escape');
  };
  await chooseSound('ArrowLeft');
  await waitFor(async () => /"Sound"=dword:0{8}/.test((await storedFiles())['registry.reg'] || ''),
                'Sound Off stored');
  const silent = await soundOfATurn();
  assert.equal(silent.loud, 0, `with Sound Off: ${JSON.stringify(silent)}`);
  await chooseSound('ArrowRight');
  await waitFor(async () => /"Sound"=dword:0{7}1/.test((await storedFiles())['registry.reg'] || ''),
                'Sound On stored');
  const again = await soundOfATurn();
  assert.ok(again.loud > 0, `with Sound On again: ${JSON.stringify(again)}`);
  assert.deepEqual(consoleErrors, []);
});

test('the status mirror reads out a text that stood, also when a long frame held its moment back, and not a flicker',
     async () => {
  await waitForStatus(kTakeText);
  const history = (await statusHistory()).length;
  // As the game hands the page its lines, with the human due and the game itself quiet: a line
  // shown for one short frame, then one shown through a long frame (the page's main thread busy
  // past the moment), then the human's turn again.
  await inPage((takeText) => new Promise((resolve) => {
    window.Module.dorimStatus('A line of one short frame');
    setTimeout(() => {
      window.Module.dorimStatus('A line through a long frame');
      const until = performance.now() + 400;
      while (performance.now() < until) {
        // the frame's work
      }
      window.Module.dorimStatus(takeText);
      setTimeout(resolve, 400);
    }, 30);
  }), kTakeText);
  assert.deepEqual((await statusHistory()).slice(history), ['A line through a long frame', kTakeText]);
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

test('Esc opens the menu, also when the browser takes it to end the pointer lock; the statistics survive a reload',
     async () => {
  await waitForStatus(kTakeText);
  const menuLines = () => consoleLines.filter((line) => line === 'Menu').length;
  const beforeClick = menuLines();
  await clickCanvas('right');  // a click into the table takes the mouse
  await waitFor(() => inPage(() => document.pointerLockElement === document.getElementById('canvas')),
                'the pointer lock');
  await sleep(500);
  assert.equal(menuLines(), beforeClick, 'taking the pointer lock opens no menu');
  const before = menuLines();
  // What the browser does with Esc while it has the pointer locked: it ends the lock and keeps
  // the key. The game gets its Esc all the same. (The game writes its menu line for every frame
  // the key is down.)
  await inPage(() => document.exitPointerLock());
  await waitFor(async () => menuLines() > before, 'the menu line after the lock ended');
  await sleep(1000);  // as a player looks at the menu: the page's focus settles after the lock
  await press('Enter');  // New Game, which asks whether to abandon the game in progress
  await press('Enter');  // it does
  await waitFor(async () => registryValue((await storedFiles())['registry.reg'], 'Abandoned3') === 1,
                'the abandoned game in the stored statistics');
  await waitForStatus(kStartText);
  await loadGame(true);
  await waitForStatus(kStartText);
  const beforeKey = menuLines();
  await press('Escape');
  await waitFor(async () => menuLines() > beforeKey, 'the menu line');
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
  await waitFor(() => inPage(() => !document.getElementById('ended').classList.contains('hidden')),
                'the ended page');
  assert.equal(await inPage(() => document.getElementById('ended').textContent),
               'Dorim has ended. Click to play again.');
  await waitFor(async () => 'saved-game.txt' in await storedFiles(), 'the saved game');
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('#ended')]);
  await waitForStatus(kStartText);
  assert.ok(!(await statusHistory()).includes('Dealing...'), 'the game left by Exit resumes');
  assert.deepEqual(consoleErrors, []);
});

test('on a host without the isolation headers the page\'s service worker adds them and the game starts',
     async () => {
  const plain = await startServer(site, ['--plain']);
  const context = await browser.createBrowserContext();
  try {
    const other = await context.newPage();
    const errors = [];
    other.on('pageerror', (error) => errors.push(String(error)));
    other.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
    await other.goto(plain.url, { waitUntil: 'load' });
    await other.waitForFunction(() => window.crossOriginIsolated &&
                                      document.getElementById('status').textContent !== '',
                                { timeout: 60000, polling: 100 });
    assert.ok(await other.evaluate(() => Boolean(navigator.serviceWorker.controller)));
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
    plain.child.kill();
  }
});
