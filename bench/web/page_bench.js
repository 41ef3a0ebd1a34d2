// The page's figures (not a test): the size of the wasm and of the first load, the time from
// navigation to the first drawn splash frame on 127.0.0.1 in headless Chromium, and the cost
// of the page's animation frames (the game frames and the drawing) in the eating view at the
// end of the demo, the heaviest scene, played at the clock's pace.
//   NODE_PATH=build/tests/web/node_modules node bench/web/page_bench.js [ROUNDS]
// (./test installs playwright-core there; the page is build-web/site.)
'use strict';
const fs = require('fs');
const path = require('path');
const root = path.join(__dirname, '..', '..');
process.env.ORVANE_WEB_SITE = process.env.ORVANE_WEB_SITE || path.join(root, 'build-web', 'site');
process.env.ORVANE_SERVE = process.env.ORVANE_SERVE || path.join(root, 'scripts', 'serve-web');
const s = require(path.join(root, 'tests', 'web', 'support'));

const median = (v) => v.slice().sort((a, b) => a - b)[Math.floor(v.length / 2)];

// Times each animation frame's callbacks (the game's frame loop is one of them).
function timeFrames() {
  window.frameCosts = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => {
    const start = performance.now();
    cb(t);
    window.frameCosts.push(performance.now() - start);
  });
}

(async () => {
  const rounds = Number(process.argv[2] || 3);
  const site = process.env.ORVANE_WEB_SITE;
  let total = 0;
  for (const f of fs.readdirSync(site, {recursive: true})) {
    const st = fs.statSync(path.join(site, f));
    if (st.isFile()) total += st.size;
  }
  console.log(`orvane.wasm: ${(fs.statSync(path.join(site, 'orvane.wasm')).size / 1024).toFixed(0)} KB`);
  console.log(`first load (every file of the site): ${(total / 1024).toFixed(0)} KB`);
  const server = await s.serve();
  const splash = [], eating = [];
  for (let r = 0; r < rounds; ++r) {
    const b = await s.browser();
    const game = await s.open(b.context);
    await game.page.addInitScript(timeFrames);
    const first = game.next(/^scene: SplashActivity$/);
    await game.page.goto(server.url);
    await first;
    // The splash is drawn at the end of the animation frame that starts it.
    splash.push(await game.page.evaluate(() => new Promise((resolve) => {
      requestAnimationFrame(() => resolve(performance.now()));
    })));
    const ended = game.next(/^demo: /, 300000);
    await game.page.goto(server.url + '?demo&speed=10');
    await ended;
    await game.page.evaluate(() => { window.frameCosts = []; });
    await game.page.waitForTimeout(3000);
    eating.push(median(await game.page.evaluate(() => window.frameCosts)));
    await b.close();
  }
  await server.stop();
  console.log(`navigation to the first drawn splash frame: median ${median(splash).toFixed(0)} ms ` +
              `(${splash.map((v) => v.toFixed(0)).join(', ')})`);
  console.log(`an animation frame in the eating view: median ${median(eating).toFixed(2)} ms ` +
              `(${eating.map((v) => v.toFixed(2)).join(', ')})`);
})();
