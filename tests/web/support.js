// What the page's tests share: the page served on 127.0.0.1 by scripts/serve-web, Debian's
// Chromium found on PATH and driven by playwright-core (no browser of its own), the trace the
// page writes to the console, the canvas's pixels, and the native program's demo to compare
// with. Nothing here skips: a machine without Chromium or without the page fails loudly, as
// scripts/deps and ./test install and build both.
'use strict';
const assert = require('assert');
const child_process = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {before, after} = require('node:test');
const {chromium} = require('playwright-core');
const png = require('./png');

const site = process.env.ORVANE_WEB_SITE;
const server = process.env.ORVANE_SERVE;
const nativeDemo = process.env.ORVANE_NATIVE_DEMO;

// The page's frame at the window the tests open: 768 x 1024 pixels above the room the page
// keeps for its download button.
const frame = {width: 768, height: 1024};
const viewport = {width: 768, height: 1024 + 60};
// How far the page's pictures may be from the native ones (another rasteriser, another
// TrueType renderer): a few pixels of each picture's text edges, and nothing else.
const tolerance = {channel: 8, share: 0.001};

function findChromium() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (e) {
      }
    }
  }
  throw new Error('no chromium on PATH: scripts/deps installs Debian\'s package chromium');
}

// Serves `folder` (default: the web preset's site); stop() ends the server.
async function serve(folder = site) {
  assert.ok(folder && fs.existsSync(path.join(folder, 'index.html')),
            `no page in ${folder}: build it with scripts/build web`);
  const child = child_process.spawn('python3', [server, folder], {stdio: ['ignore', 'pipe', 'inherit']});
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (m) resolve(m[1]);
    });
    child.on('exit', (code) => reject(new Error(`serve-web ended (${code}): ${out}`)));
  });
  return {
    url,
    stop: () => new Promise((resolve) => {
      if (child.exitCode !== null) return resolve();
      child.on('exit', () => resolve());
      child.kill();
    }),
  };
}

// A browser of its own, with a fresh profile (its storage, IndexedDB and service workers);
// close() ends it and removes the profile.
async function browser(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    viewport: options.viewport || viewport,
    deviceScaleFactor: options.deviceScaleFactor || 1,
    hasTouch: options.hasTouch || false,
    acceptDownloads: true,
    // WebGL without a GPU: SwiftShader, which this Chromium keeps behind this flag.
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'],
  });
  return {
    context,
    close: async () => {
      await context.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// The server and the browser a test file's tests share: started before the first test, both
// ended after the last. `folder` is what to serve (default: the site), `options` the browser's.
function session({folder, options} = {}) {
  const shared = {};
  before(async () => {
    shared.server = await serve(folder);
    shared.browser = await browser(options);
  });
  after(async () => {
    await shared.browser.close();
    await shared.server.stop();
  });
  return shared;
}

// A page of `context` that keeps what it writes to the console: trace lines (console.log,
// "channel: text") in `trace`, everything in `console`, and the page's uncaught errors.
async function open(context, url) {
  const page = context.pages()[0] || await context.newPage();
  const game = {page, trace: [], console: [], errors: []};
  const waiting = [];
  page.on('console', (m) => {
    const line = m.text();
    game.console.push(`${m.type()}: ${line}`);
    if (m.type() == 'log') game.trace.push(line);
    for (const w of waiting.slice()) {
      if (!w.pattern.test(line)) continue;
      waiting.splice(waiting.indexOf(w), 1);
      clearTimeout(w.timer);
      w.resolve(line);
    }
  });
  page.on('pageerror', (e) => game.errors.push(String(e)));
  // Resolves with the first console line from now on that `pattern` matches.
  game.next = (pattern, timeout = 20000) => new Promise((resolve, reject) => {
    const w = {pattern, resolve};
    waiting.push(w);
    w.timer = setTimeout(() => {
      const i = waiting.indexOf(w);
      if (i >= 0) {
        waiting.splice(i, 1);
        reject(new Error(`no console line like ${pattern} in ${timeout} ms; the last ones:\n` +
                         game.console.slice(-15).join('\n')));
      }
    }, timeout);
  });
  game.since = (mark) => game.trace.slice(mark);
  if (url) await page.goto(url);
  return game;
}

// A design point (768 x 1024, origin bottom-left) as a point of the page's window.
function at(x, y) {
  return {x: x * frame.width / 768, y: (1024 - y) * frame.height / 1024};
}

// What the canvas shows, as pixels.
async function canvasPixels(page) {
  return png.decode(await page.locator('#canvas').screenshot());
}

// A file of the game's file system in the page.
async function pageFile(page, file) {
  const text = await page.evaluate((f) => {
    const bytes = Module.FS.readFile(f);
    let s = '';
    for (let i = 0; i < bytes.length; i += 8192)
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return btoa(s);
  }, file);
  return Buffer.from(text, 'base64');
}

function assertClose(actual, expected, what) {
  const d = png.compare(actual, expected, tolerance.channel);
  assert.ok(d.size, `${what}: ${actual.width}x${actual.height}, not ${expected.width}x${expected.height}`);
  const allowed = Math.round(expected.width * expected.height * tolerance.share);
  assert.ok(d.over <= allowed,
            `${what}: ${d.over} pixels differ by more than ${tolerance.channel} (at most ${allowed}); largest ${d.max}`);
}

// The value of `expression` in the page, evaluated as the page's own script would be: unlike
// Playwright's evaluate, it gives the page no user activation, which would unlock its sound.
async function peek(page, expression) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const r = await cdp.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description}`);
    return r.result.value;
  } finally {
    await cdp.detach();
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

module.exports = {
  site, nativeDemo, frame, viewport, serve, browser, session, open, at, canvasPixels, pageFile, assertClose,
  peek, sleep, png,
};
