// What the browser scenarios and the web budgets share: the site served as `make web-serve`
// serves it (scripts/web-serve on a free port), and Debian's chromium started headless through
// puppeteer-core with a new, empty profile.
'use strict';
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');

function chromiumPath() {
  for (const candidate of ['/usr/lib/chromium/chromium', '/usr/bin/chromium']) {
    if (fs.existsSync(candidate)) {
      return candidate;
    }
  }
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// Resolves to { child, url } once the server has printed its address. extra: more arguments of
// web-serve (['--plain'] for a host without the isolation headers).
function startServer(site, extra = []) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(root, 'scripts', 'web-serve'), site, '--port', '0', ...extra],
                        { stdio: ['ignore', 'pipe', 'inherit'] });
    child.on('error', reject);
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (text) => {
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (found) {
        resolve({ child, url: found[0] });
      }
    });
    child.on('exit', (code) => reject(new Error(`web-serve ended with ${code}`)));
  });
}

// Resolves to { browser, profile }; the caller closes the browser and removes the profile.
async function launchChromium() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dorim-chromium-'));
  const args = ['--headless', '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic',
                '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', `--user-data-dir=${profile}`, '--window-size=1000,800'];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');  // Chromium's sandbox refuses to run as root
  }
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args,
                                           defaultViewport: { width: 1000, height: 800 } });
  return { browser, profile };
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

module.exports = { root, chromiumPath, startServer, launchChromium, sleep };
