// The web build's budgets in headless Chromium, each beside a bare WebGL 2 page that clears its
// canvas (bench/web/floor.html, the floor) in the same run:
//   download   every byte the page loads, as served and as gzip and brotli would send it
//   first      navigation to the table's first frame (the status line's first text), beside the
//              floor's first cleared frame; median of the runs, each in a fresh browser context
//   orbit      frames a second with C held and the mouse moving, beside the floor animating
//   idle       the page's frames and its main thread's busy time over a while with the human due,
//              beside the floor standing still
//   node bench/web/budgets.js [SITE] [--runs N]
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { root, startServer, launchChromium, sleep } = require('../../tests/web/browser.js');

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args[runsAt + 1]) : 5;
const site = path.resolve(args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--runs') ||
                          path.join(root, 'build-web', 'site'));
const kIdleMs = 10000;
const kOrbitMs = 4000;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The site and the floor page served together from one folder of links.
function servedFolder() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'dorim-budgets-'));
  for (const name of fs.readdirSync(site)) {
    fs.symlinkSync(path.join(site, name), path.join(folder, name));
  }
  fs.copyFileSync(path.join(__dirname, 'floor.html'), path.join(folder, 'floor.html'));
  return folder;
}

// Counts the page's animation frames (the game's frame loop runs in them) with their times.
function countFrames() {
  window.frameTimes = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    window.frameTimes.push(time);
    callback(time);
  });
}

// The page's start as its timeline has it, in ms from the navigation: when each of the game's
// files was in, and the page's own marks (web/dorim-page.js). The floor has none of them.
function stepsOfTheStart() {
  const steps = {};
  for (const entry of performance.getEntriesByType('resource')) {
    const name = new URL(entry.name).pathname.slice(1);
    if (/^dorim[.](js|wasm|data)$/.test(name)) {
      steps[`${name} in`] = entry.responseEnd;
    }
  }
  for (const mark of performance.getEntriesByType('mark')) {
    steps[mark.name] = mark.startTime;
  }
  return steps;
}

// Marks when the page's main thread has its instance of the game's module (compiled and
// instantiated, before the workers load it).
function markTheCompile() {
  const instantiate = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = (...args) => instantiate(...args).then((result) => {
    performance.mark('wasm-instantiated');
    return result;
  });
}

async function firstFrame(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(markTheCompile);
  await page.goto(url, { waitUntil: 'load' });
  const handle = await page.waitForFunction(
    () => performance.getEntriesByName('first-frame')[0], { timeout: 60000, polling: 20 });
  const at = await handle.evaluate((mark) => mark.startTime);
  const bytes = await page.evaluate(() => performance.getEntriesByType('navigation')
    .concat(performance.getEntriesByType('resource'))
    .map((entry) => ({ name: entry.name, size: entry.encodedBodySize })));
  const steps = await page.evaluate(stepsOfTheStart);
  await context.close();
  return { at, bytes, steps };
}

function compressedSizes(files) {
  let gzip = 0;
  let brotli = 0;
  let plain = 0;
  for (const file of files) {
    const bytes = fs.readFileSync(path.join(site, file));
    plain += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
    brotli += zlib.brotliCompressSync(bytes).length;
  }
  return { plain, gzip, brotli };
}

// Counts the calls of the sound output's callback (SDL's audio fills a buffer in each).
function countAudioBuffers(page) {
  return page.evaluate(() => {
    const sdl = window.Module.SDL2;
    const node = sdl && sdl.audio && sdl.audio.scriptProcessorNode;
    window.audioBuffers = 0;
    if (node) {
      const fill = node.onaudioprocess;
      node.onaudioprocess = (event) => {
        ++window.audioBuffers;
        fill(event);
      };
    }
    return Boolean(node);
  });
}

async function framesWhile(page, ms, act) {
  await page.evaluate(() => { window.frameTimes = []; window.audioBuffers = 0; });
  const before = await page.metrics();
  await act(ms);
  const after = await page.metrics();
  const times = await page.evaluate(() => window.frameTimes);
  const audioBuffers = await page.evaluate(() => window.audioBuffers || 0);
  return {
    audioBuffers,
    frames: times.length,
    perSecond: times.length / (ms / 1000),
    taskMs: (after.TaskDuration - before.TaskDuration) * 1000,
    scriptMs: (after.ScriptDuration - before.ScriptDuration) * 1000,
  };
}

async function waitForStatus(page, text) {
  await page.waitForFunction((t) => document.getElementById('status').textContent === t,
                             { timeout: 60000, polling: 50 }, text);
}

async function orbit(page, ms) {
  const box = await (await page.$('#canvas')).boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  await page.keyboard.down('c');
  const until = Date.now() + ms;
  for (let step = 0; Date.now() < until; ++step) {
    await page.mouse.move(x + (step % 2 ? 40 : -40), y);
    await sleep(8);
  }
  await page.keyboard.up('c');
}

async function main() {
  const folder = servedFolder();
  const server = await startServer(folder);
  const { browser, profile } = await launchChromium();
  try {
    const game = [];
    const floor = [];
    const steps = {};
    let loaded = [];
    for (let i = 0; i < runs; ++i) {
      floor.push((await firstFrame(browser, server.url + 'floor.html')).at);
      const run = await firstFrame(browser, server.url);
      game.push(run.at);
      loaded = run.bytes;
      for (const [name, at] of Object.entries(run.steps)) {
        (steps[name] = steps[name] || []).push(at);
      }
    }
    const files = [...new Set(loaded.map((entry) => new URL(entry.name).pathname.slice(1) || 'index.html'))]
      .filter((file) => fs.existsSync(path.join(site, file)));
    const served = loaded.reduce((sum, entry) => sum + entry.size, 0);
    const sizes = compressedSizes(files);

    const page = await browser.newPage();
    await page.evaluateOnNewDocument(countFrames);
    await page.goto(server.url, { waitUntil: 'load' });
    const box = await (await page.$('#canvas')).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await waitForStatus(page, 'You start: lift a piece and press R to put it down');
    await sleep(2000);
    const hasAudio = await countAudioBuffers(page);
    const idle = await framesWhile(page, kIdleMs, (ms) => sleep(ms));
    const orbiting = await framesWhile(page, kOrbitMs, (ms) => orbit(page, ms));
    await page.close();

    const floorPage = await browser.newPage();
    await floorPage.evaluateOnNewDocument(countFrames);
    await floorPage.goto(server.url + 'floor.html?animate', { waitUntil: 'load' });
    await sleep(1000);
    const floorAnimating = await framesWhile(floorPage, kOrbitMs, (ms) => sleep(ms));
    await floorPage.goto(server.url + 'floor.html', { waitUntil: 'load' });
    await sleep(2000);
    const floorIdle = await framesWhile(floorPage, kIdleMs, (ms) => sleep(ms));
    await floorPage.close();

    const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
    const ms = (n) => n.toFixed(0) + ' ms';
    console.log(`download: ${files.length} files, ${mb(served)} served (${mb(sizes.plain)} on disk), ` +
                `${mb(sizes.gzip)} gzip -9, ${mb(sizes.brotli)} brotli; budget 8 MB`);
    console.log(`first frame: game ${ms(median(game))} (${game.map(ms).join(', ')}), floor ` +
                `${ms(median(floor))} (${floor.map(ms).join(', ')}); ratio ` +
                `${(median(game) / median(floor)).toFixed(2)}, budget 2`);
    const ordered = Object.entries(steps).sort((a, b) => median(a[1]) - median(b[1]));
    console.log(`the game's start, medians: ${ordered.map(([name, at]) => `${name} ${ms(median(at))}`).join(', ')}`);
    console.log(`orbit: ${orbiting.perSecond.toFixed(1)} frames/s, floor animating ` +
                `${floorAnimating.perSecond.toFixed(1)} frames/s; ratio ` +
                `${(orbiting.perSecond / floorAnimating.perSecond).toFixed(2)}; main thread busy ` +
                `${ms(orbiting.taskMs)} of ${ms(kOrbitMs)}`);
    console.log(`idle, human due, ${kIdleMs / 1000} s: ${idle.frames} frames, main thread busy ` +
                `${ms(idle.taskMs)} (script ${ms(idle.scriptMs)}); floor standing still: ` +
                `${floorIdle.frames} frames, busy ${ms(floorIdle.taskMs)} (script ${ms(floorIdle.scriptMs)}); ` +
                `sound output ${hasAudio ? `open, ${idle.audioBuffers} buffers filled` : 'not open'}`);
  } finally {
    await browser.close();
    server.child.kill();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
