// The web build's budgets in headless Chromium, each beside two floors in the same run: a bare
// WebGL 2 page that clears its canvas (bench/web/floor.html, the bare clear) and the scene floor's
// page (bench/floor, built into the web build's scene-floor/ by `make web-budgets`), which draws
// the table's first picture from the game's data as cheaply as a page of ours can:
//   download   every byte the page loads, as served and as gzip and brotli would send it
//   first      navigation to the table's first frame (the status line's first text), beside each
//              floor's first frame; median of the runs, the three pages taken in turn, each load in
//              a fresh browser context
//   orbit      frames a second with C held and the mouse moving, beside each floor animating
//              under the same input
//   idle       the page's frames and its main thread's busy time over a while with the human due,
//              beside each floor standing still
//   keys       key press to a changed screen: the game at the opening put-down, T pressed (its
//              status line answers), beside the scene floor drawing the dealt table, which draws
//              it again with a patch where the status line stands; from the page's key event to
//              the end of the first animation frame whose canvas shows the status line's pixels
//              changed, rounds of the two pages in turn, each in a fresh browser context
//   memory     the peak resident memory of the page's renderer process (its VmHWM), over the deal
//              and a few turns of the game, beside the scene floor drawing the dealt table for as
//              long; with the GPU process's highest resident memory sampled meanwhile
//   node bench/web/budgets.js [SITE] [--runs N] [--scene-floor DIR] [--shots DIR]
//                             [--key-rounds N] [--key-presses N] [--memory-runs N]
// --shots keeps the game's and the scene floor's first pictures there and counts the pixels
// that differ between them.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { root, startServer, launchChromium, sleep } = require('../../tests/web/browser.js');
const { decodePng } = require('../../tests/web/png.js');

const args = process.argv.slice(2);
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args[runsAt + 1]) : 5;
const valueOf = (flag) => (args.indexOf(flag) >= 0 ? args[args.indexOf(flag) + 1] : undefined);
const site = path.resolve(args.find((a, i) => !a.startsWith('--') && !args[i - 1]?.startsWith('--')) ||
                          path.join(root, 'build-web', 'site'));
const sceneFloor = path.resolve(valueOf('--scene-floor') || path.join(site, '..', 'scene-floor'));
const shots = valueOf('--shots');
const keyRounds = Number(valueOf('--key-rounds') || 3);
const keyPresses = Number(valueOf('--key-presses') || 20);
const memoryRuns = Number(valueOf('--memory-runs') || 3);
const kIdleMs = 10000;
const kOrbitMs = 4000;
const kStartText = 'You start: lift a piece and press R to put it down';
const kTakeText = 'Your turn: press T to take a piece';
const kPutDownHeld = /^(You start: p|P)ress R to put down the \w+ \d+$/;
const kStatusTextRect = [10, 555, 380, 20];  // the status line's text; the scene floor's key patch
const kDealtFloor = 'scene-floor/?layout=scene-floor-dealt.txt';
const kTurns = 3;  // the human's turns of the memory figure's stretch, after the opening put-down

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The site, the bare page and the scene floor's page (scene-floor/) served together from one
// folder of links.
function servedFolder() {
  if (!fs.existsSync(path.join(sceneFloor, 'dorim_scene_floor.js'))) {
    throw new Error(`no scene floor page in ${sceneFloor}: \`make web-budgets\` builds it`);
  }
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'dorim-budgets-'));
  for (const name of fs.readdirSync(site)) {
    fs.symlinkSync(path.join(site, name), path.join(folder, name));
  }
  fs.copyFileSync(path.join(__dirname, 'floor.html'), path.join(folder, 'floor.html'));
  fs.symlinkSync(sceneFloor, path.join(folder, 'scene-floor'));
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

// Reads the status line's text on the canvas at the end of every animation frame that drew, and
// times each key press from its key event to the end of the first such frame whose pixels differ
// from the last drawn before the key (window.keyAnswers, in ms, with the frames drawn meanwhile).
function watchTheStatusLine([left, top, width, height]) {
  const getContext = HTMLCanvasElement.prototype.getContext;
  let gl = null;
  let drawn = false;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    const context = getContext.call(this, kind, ...rest);
    if (context && kind === 'webgl2' && !gl) {
      gl = context;
      for (const name of ['clear', 'drawArrays', 'drawElements', 'drawArraysInstanced',
                          'drawElementsInstanced', 'drawRangeElements']) {
        const own = context[name].bind(context);
        context[name] = (...args) => {
          drawn = true;
          return own(...args);
        };
      }
    }
    return context;
  };
  const pixels = new Uint8Array(width * height * 4);
  let last = null;
  let pending = null;
  window.keyAnswers = [];
  window.addEventListener('keydown', (event) => {
    if (!event.repeat && !pending && last) {
      pending = { at: event.timeStamp, before: last.slice(), frames: 0 };
    }
  }, true);
  const readStatusLine = () => {
    const framebuffer = gl.getParameter(gl.READ_FRAMEBUFFER_BINDING);
    const buffer = gl.getParameter(gl.PIXEL_PACK_BUFFER_BINDING);
    gl.bindFramebuffer(gl.READ_FRAMEBUFFER, null);
    gl.bindBuffer(gl.PIXEL_PACK_BUFFER, null);
    gl.readPixels(left, gl.drawingBufferHeight - top - height, width, height, gl.RGBA, gl.UNSIGNED_BYTE,
                  pixels);
    gl.bindBuffer(gl.PIXEL_PACK_BUFFER, buffer);
    gl.bindFramebuffer(gl.READ_FRAMEBUFFER, framebuffer);
  };
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    drawn = false;
    callback(time);
    if (!drawn || !gl) {
      return;
    }
    readStatusLine();
    if (pending) {
      ++pending.frames;
      if (pixels.some((value, i) => value !== pending.before[i])) {
        window.keyAnswers.push({ ms: performance.now() - pending.at, frames: pending.frames });
        pending = null;
      }
    }
    last = pixels.slice();
  });
}

// The page's start as its timeline has it, in ms from the navigation: when each of the program's
// files was in, and the marks: the page's own (web/dorim-page.js, the scene floor's first-frame)
// and markTheStart's.
function stepsOfTheStart() {
  const steps = {};
  for (const entry of performance.getEntriesByType('resource')) {
    const name = new URL(entry.name).pathname.split('/').pop();
    if (/^dorim(_scene_floor)?[.](js|wasm|data)$/.test(name)) {
      steps[`${name} in`] = entry.responseEnd;
    }
  }
  for (const mark of performance.getEntriesByType('mark')) {
    steps[mark.name] = mark.startTime;
  }
  return steps;
}

// Marks the steps of a page's start before its main on the page's timeline, the game's and the
// scene floor's alike: the main thread's instance of the module (compiled and instantiated, before
// the workers load it), the pool of workers loading it (the load handed to the first, the first and
// the last ready), the storage's database opened (the game's page only), and the runtime ready
// (main follows at once; the game's page marks it itself).
function markTheStart() {
  const instantiate = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = (...args) => instantiate(...args).then((result) => {
    performance.mark('wasm-instantiated');
    return result;
  });
  const markOnce = (name) => {
    if (performance.getEntriesByName(name).length === 0) {
      performance.mark(name);
    }
  };
  let loading = 0;
  const ready = (event) => {
    if (event.data && event.data.cmd === 'loaded') {
      markOnce('first-worker-ready');
      if (--loading === 0) {
        markOnce('workers-ready');
      }
    }
  };
  window.Worker = class extends window.Worker {
    constructor(...args) {
      super(...args);
      this.addEventListener('message', ready);
    }

    postMessage(message, ...rest) {
      if (message && message.cmd === 'load') {
        markOnce('workers-loading');
        ++loading;
      }
      return super.postMessage(message, ...rest);
    }
  };
  const open = indexedDB.open.bind(indexedDB);
  indexedDB.open = (...args) => {
    markOnce('storage-open');
    const request = open(...args);
    request.addEventListener('success', () => markOnce('storage-opened'));
    return request;
  };
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get() { return module; },
    set(value) {
      module = value;
      const own = value.onRuntimeInitialized;
      value.onRuntimeInitialized = function (...args) {
        const result = own ? own.apply(this, args) : undefined;
        markOnce('runtime-ready');
        return result;
      };
    },
  });
}

// shot: a file for the canvas's picture just after the first frame, or none.
async function firstFrame(browser, url, shot) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(markTheStart);
  await page.goto(url, { waitUntil: 'load' });
  const handle = await page.waitForFunction(
    () => performance.getEntriesByName('first-frame')[0], { timeout: 60000, polling: 20 });
  const at = await handle.evaluate((mark) => mark.startTime);
  if (shot) {
    await page.screenshot({ path: shot, clip: await (await page.$('#canvas')).boundingBox() });
  }
  const bytes = await page.evaluate(() => performance.getEntriesByType('navigation')
    .concat(performance.getEntriesByType('resource'))
    .map((entry) => ({ name: entry.name, size: entry.encodedBodySize })));
  const steps = await page.evaluate(stepsOfTheStart);
  await context.close();
  return { at, bytes, steps };
}

// The pixels of two pictures of one size that differ by more than 8 in a channel, and the box
// around them ([left, top, right, bottom], or none).
function differingPixels(fileA, fileB) {
  const a = decodePng(fs.readFileSync(fileA));
  const b = decodePng(fs.readFileSync(fileB));
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`${fileA} and ${fileB} differ in size`);
  }
  let count = 0;
  let box = null;
  for (let i = 0; i < a.rgba.length; i += 4) {
    const differs = [0, 1, 2].some((channel) => Math.abs(a.rgba[i + channel] - b.rgba[i + channel]) > 8);
    if (differs) {
      const x = (i / 4) % a.width;
      const y = Math.floor(i / 4 / a.width);
      box = box ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)]
                : [x, y, x, y];
      ++count;
    }
  }
  return { count, of: a.width * a.height, box };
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

async function waitForStatusMatching(page, pattern) {
  await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('status').textContent),
                             { timeout: 60000, polling: 50 }, pattern.source);
}

// A key pressed for a few frames, as a player presses it.
async function press(page, key) {
  await page.keyboard.down(key);
  await sleep(120);
  await page.keyboard.up(key);
  await sleep(120);
}

// The process ids of the browser's renderers, from the process tree under the browser.
function rendererPids(browser) {
  const parents = new Map();
  for (const name of fs.readdirSync('/proc').filter((entry) => /^\d+$/.test(entry))) {
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch {
      // the process has ended meanwhile
    }
  }
  const under = (pid) => {
    for (let at = pid; at > 1; at = parents.get(at)) {
      if (at === browser.process().pid) {
        return true;
      }
    }
    return false;
  };
  return [...parents.keys()].filter((pid) => under(pid) && processArguments(pid).includes('--type=renderer'));
}

function processArguments(pid) {
  try {
    return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/);  // a renderer sets its title, spaced
  } catch {
    return [];
  }
}

function processKb(pid, field) {
  const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
  return Number(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(status)[1]);
}

function gpuPid(browser) {
  const pids = fs.readdirSync('/proc').filter((entry) => /^\d+$/.test(entry)).map(Number);
  return pids.find((pid) => processArguments(pid).includes('--type=gpu-process') &&
                            processArguments(pid).some((arg) => arg.startsWith('--user-data-dir=') &&
                                                                 browser.process().spawnargs.includes(arg)));
}

function hasWorkers(pid) {
  try {
    return fs.readdirSync(`/proc/${pid}/task`).some((task) => {
      try {
        return fs.readFileSync(`/proc/${pid}/task/${task}/comm`, 'utf8').startsWith('DedicatedWorker');
      } catch {
        return false;
      }
    });
  } catch {
    return false;
  }
}

// A page of its own in a fresh browser context, once its first frame is drawn, with the id of its
// renderer process: the browser hands a page a renderer it had ready, so the page's is told by
// the page's workers (the other pages of the run are closed by then and have none).
async function pageInItsOwnRenderer(browser, url, prepare) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (prepare) {
    await page.evaluateOnNewDocument(prepare, kStatusTextRect);
  }
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => performance.getEntriesByName('first-frame')[0], { timeout: 60000, polling: 50 });
  const withWorkers = rendererPids(browser).filter(hasWorkers);
  if (withWorkers.length !== 1) {
    throw new Error(`${url}: ${withWorkers.length} renderer processes with workers, not one`);
  }
  return { context, page, pid: withWorkers[0] };
}

// The milliseconds of presses of key (the first only warms up and is not counted), each held until
// the screen has answered, then settleMs before the next.
async function keyAnswers(page, key, presses, settleMs) {
  for (let i = 0; i <= presses; ++i) {
    const answered = await page.evaluate(() => window.keyAnswers.length);
    await page.keyboard.down(key);
    await page.waitForFunction((n) => window.keyAnswers.length > n, { timeout: 5000, polling: 10 }, answered);
    await page.keyboard.up(key);
    await sleep(settleMs);
  }
  return (await page.evaluate(() => window.keyAnswers)).slice(1);
}

// The game's answer to T at the opening put-down ("You hold 15: ..."), which stands 2.5 s, so each
// press finds the game asleep again.
async function gameKeyRound(browser, url) {
  const { context, page } = await pageInItsOwnRenderer(browser, url, watchTheStatusLine);
  await waitForStatus(page, kStartText);
  await sleep(2000);
  const answers = await keyAnswers(page, 't', keyPresses, 3000);
  await context.close();
  return answers;
}

async function floorKeyRound(browser, url) {
  const { context, page } = await pageInItsOwnRenderer(browser, url, watchTheStatusLine);
  await sleep(300);
  const answers = await keyAnswers(page, 't', keyPresses, 300);
  await context.close();
  return answers;
}

// The renderer's peak and the GPU process's highest resident memory (sampled every 100 ms) while
// act plays the page, in kB, and how long act took.
async function memoryWhile(browser, url, act) {
  const gpu = gpuPid(browser);
  const gpuBefore = gpu ? processKb(gpu, 'VmRSS') : 0;
  let gpuPeak = gpuBefore;
  const sampler = setInterval(() => {
    gpuPeak = Math.max(gpuPeak, gpu ? processKb(gpu, 'VmRSS') : 0);
  }, 100);
  const started = Date.now();
  try {
    const { context, page, pid } = await pageInItsOwnRenderer(browser, url);
    await act(page);
    const peak = { rendererKb: processKb(pid, 'VmHWM'), ms: Date.now() - started };
    await context.close();
    return { ...peak, gpuKb: gpuPeak, gpuBeforeKb: gpuBefore };
  } finally {
    clearInterval(sampler);
  }
}

// The deal, the opening put-down and a few turns: T takes a piece, R puts it down, the computers play.
async function playAFewTurns(page) {
  const box = await (await page.$('#canvas')).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await waitForStatus(page, kStartText);
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  await waitForStatusMatching(page, kPutDownHeld);
  await press(page, 'r');
  await waitForStatus(page, kTakeText);
  for (let turn = 0; turn < kTurns; ++turn) {
    await press(page, 't');
    await waitForStatusMatching(page, kPutDownHeld);
    await press(page, 'r');
    await waitForStatus(page, kTakeText);
  }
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

// A floor page's frames while it animates under the orbit's input (the same events the game is
// given; the floors draw the same picture whatever comes), then while it stands still.
async function floorFrames(browser, url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(countFrames);
  const firstFrameShown = () => page.waitForFunction(
    () => performance.getEntriesByName('first-frame')[0], { timeout: 60000, polling: 50 });
  await page.goto(url + '?animate', { waitUntil: 'load' });
  await firstFrameShown();
  await sleep(1000);
  const animating = await framesWhile(page, kOrbitMs, (ms) => orbit(page, ms));
  await page.goto(url, { waitUntil: 'load' });
  await firstFrameShown();
  await sleep(2000);
  const idle = await framesWhile(page, kIdleMs, (ms) => sleep(ms));
  await page.close();
  return [animating, idle];
}

async function main() {
  const folder = servedFolder();
  const server = await startServer(folder);
  const { browser, profile } = await launchChromium();
  try {
    const game = [];
    const floor = [];
    const scene = [];
    const steps = {};
    const sceneSteps = {};
    const addSteps = (into, from) => {
      for (const [name, at] of Object.entries(from)) {
        (into[name] = into[name] || []).push(at);
      }
    };
    let loaded = [];
    if (shots) {
      fs.mkdirSync(shots, { recursive: true });
    }
    const shotOf = (name, i) => (shots && i === 0 ? path.join(shots, name) : undefined);
    for (let i = 0; i < runs; ++i) {
      floor.push((await firstFrame(browser, server.url + 'floor.html')).at);
      const sceneRun = await firstFrame(browser, server.url + 'scene-floor/', shotOf('scene-floor.png', i));
      scene.push(sceneRun.at);
      addSteps(sceneSteps, sceneRun.steps);
      const run = await firstFrame(browser, server.url, shotOf('game.png', i));
      game.push(run.at);
      loaded = run.bytes;
      addSteps(steps, run.steps);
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

    const [floorAnimating, floorIdle] = await floorFrames(browser, server.url + 'floor.html');
    const [sceneAnimating, sceneIdle] = await floorFrames(browser, server.url + 'scene-floor/');

    const gameKeys = [];
    const floorKeys = [];
    for (let round = 0; round < keyRounds; ++round) {
      gameKeys.push(...await gameKeyRound(browser, server.url));
      floorKeys.push(...await floorKeyRound(browser, server.url + kDealtFloor));
    }
    const gameMemory = [];
    const floorMemory = [];
    for (let run = 0; run < memoryRuns; ++run) {
      const played = await memoryWhile(browser, server.url, playAFewTurns);
      gameMemory.push(played);
      floorMemory.push(await memoryWhile(browser, server.url + kDealtFloor + '&animate', async (page) => {
        await sleep(played.ms);
      }));
    }

    const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
    const ms = (n) => n.toFixed(0) + ' ms';
    console.log(`download: ${files.length} files, ${mb(served)} served (${mb(sizes.plain)} on disk), ` +
                `${mb(sizes.gzip)} gzip -9, ${mb(sizes.brotli)} brotli; budget 8 MB`);
    const ratio = (a, b) => (a / b).toFixed(2);
    console.log(`first frame: game ${ms(median(game))} (${game.map(ms).join(', ')}), scene floor ` +
                `${ms(median(scene))} (${scene.map(ms).join(', ')}), bare clear ` +
                `${ms(median(floor))} (${floor.map(ms).join(', ')}); game / scene floor ` +
                `${ratio(median(game), median(scene))}, game / bare clear ` +
                `${ratio(median(game), median(floor))} (budget 2), scene floor / bare clear ` +
                `${ratio(median(scene), median(floor))}`);
    const inOrder = (of) => Object.entries(of).sort((a, b) => median(a[1]) - median(b[1]))
      .map(([name, at]) => `${name} ${ms(median(at))}`).join(', ');
    console.log(`the game's start, medians: ${inOrder(steps)}`);
    console.log(`the scene floor's start, medians: ${inOrder(sceneSteps)}`);
    console.log(`orbit: ${orbiting.perSecond.toFixed(1)} frames/s, main thread busy ${ms(orbiting.taskMs)} ` +
                `of ${ms(kOrbitMs)}; scene floor animating ${sceneAnimating.perSecond.toFixed(1)} frames/s, ` +
                `busy ${ms(sceneAnimating.taskMs)}; bare clear animating ` +
                `${floorAnimating.perSecond.toFixed(1)} frames/s, busy ${ms(floorAnimating.taskMs)}; ` +
                `game / scene floor ${ratio(orbiting.perSecond, sceneAnimating.perSecond)} (frames), ` +
                `${ratio(orbiting.taskMs, sceneAnimating.taskMs)} (busy); game / bare clear ` +
                `${ratio(orbiting.perSecond, floorAnimating.perSecond)} (frames)`);
    const still = (figures) => `${figures.frames} frames, busy ${ms(figures.taskMs)} (script ${ms(figures.scriptMs)})`;
    console.log(`idle, human due, ${kIdleMs / 1000} s: game ${still(idle)}; scene floor standing ` +
                `still ${still(sceneIdle)}; bare clear standing still ${still(floorIdle)}; ` +
                `sound output ${hasAudio ? `open, ${idle.audioBuffers} buffers filled` : 'not open'}`);
    const quartile = (values, q) => [...values].sort((a, b) => a - b)[Math.floor(values.length * q)];
    const keyFigures = (answers) => {
      const times = answers.map((answer) => answer.ms);
      const fine = (n) => n.toFixed(1) + ' ms';
      return `${fine(median(times))} (quartiles ${fine(quartile(times, 0.25))} and ` +
             `${fine(quartile(times, 0.75))}, ${fine(Math.min(...times))} to ${fine(Math.max(...times))}, ` +
             `${median(answers.map((answer) => answer.frames))} frames drawn, median)`;
    };
    const keyMs = (answers) => median(answers.map((answer) => answer.ms));
    console.log(`keys, ${gameKeys.length} presses each, key event to the end of the first frame showing the ` +
                `status line changed: game ${keyFigures(gameKeys)}; scene floor ${keyFigures(floorKeys)}; ` +
                `game / scene floor ${ratio(keyMs(gameKeys), keyMs(floorKeys))}`);
    const memory = (runsOf, field) => runsOf.map((run) => (run[field] / 1024).toFixed(0)).join(', ') + ' MB';
    console.log(`memory, renderer's peak (VmHWM): game over the deal and ${kTurns} turns ` +
                `${memory(gameMemory, 'rendererKb')} (in ${gameMemory.map((run) => (run.ms / 1000).toFixed(0)).join(', ')} s); ` +
                `scene floor drawing as long ${memory(floorMemory, 'rendererKb')}; game / scene floor ` +
                `${ratio(median(gameMemory.map((run) => run.rendererKb)), median(floorMemory.map((run) => run.rendererKb)))}; ` +
                `GPU process's highest resident memory meanwhile: game ${memory(gameMemory, 'gpuKb')}, ` +
                `scene floor ${memory(floorMemory, 'gpuKb')} (before each: game ${memory(gameMemory, 'gpuBeforeKb')}, ` +
                `scene floor ${memory(floorMemory, 'gpuBeforeKb')})`);
    if (shots) {
      const differ = differingPixels(path.join(shots, 'game.png'), path.join(shots, 'scene-floor.png'));
      console.log(`first pictures in ${shots}: ${differ.count} of ${differ.of} pixels differ between ` +
                  `the game and the scene floor${differ.box ? `, all in the box ${differ.box.join(', ')}` : ''}`);
    }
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
