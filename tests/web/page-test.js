// Runs a test program built for the browser (dorim_web_page_test) in its page in headless
// Chromium, served as `make web-serve` serves the game, and exits with the program's status. Its
// output is printed as it comes; the pictures a failed picture test wrote are copied out of the
// page's files into the system's temporary folder.
//   node tests/web/page-test.js SITE
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startServer, launchChromium, sleep } = require('./browser.js');

const kTimeoutMs = 540000;

async function main() {
  const site = path.resolve(process.argv[2] || '');
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    throw new Error(`${site} has no test page`);
  }
  const server = await startServer(site);
  const { browser, profile } = await launchChromium();
  let status = 1;
  try {
    const page = await browser.newPage();
    page.on('console', (message) => console.log(message.text()));
    page.on('pageerror', (error) => console.log(`page error: ${error}`));
    await page.goto(server.url, { waitUntil: 'load' });
    const until = Date.now() + kTimeoutMs;
    let exit;
    while ((exit = await page.evaluate(() => window.dorimTestExit)) === undefined) {
      if (Date.now() > until) {
        throw new Error(`the test program did not end within ${kTimeoutMs / 1000} s`);
      }
      await sleep(200);
    }
    status = exit;
    const written = await page.evaluate(() => {
      const FS = window.Module.FS;
      return FS.readdir('/tmp').filter((name) => name.endsWith('.png'))
        .map((name) => ({ name, bytes: Array.from(FS.readFile('/tmp/' + name)) }));
    });
    for (const file of written) {
      const to = path.join(os.tmpdir(), file.name);
      fs.writeFileSync(to, Buffer.from(file.bytes));
      console.log(`written by the test: ${to}`);
    }
  } finally {
    await browser.close();
    server.child.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  process.exit(status);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
