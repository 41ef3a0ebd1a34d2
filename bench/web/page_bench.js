// The page's figures (not a test): the size of the wasm and of the first load, the time from
// navigation to the first drawn splash frame on 127.0.0.1 in headless Chromium, and the cost
// of the page's animation frames (the game frames and the drawing) in the eating view at the
// end of the demo, the heaviest scene, played at the clock's pace: the game's own frame (its
// frames and the drawing handed to WebGL) and the page's main thread's whole busy time per
// frame (compare with scene_frames_bench's BM_SceneDrawnFrame/6, the same view natively).
//   NODE_PATH=build/tests/web/node_modules node bench/web/page_bench.js [ROUNDS]
// (./test installs playwright-core there; the page is build-web/site.)
'use strict';
const fs = require('fs');
const path = require('path');
const {s, median, mean, timeFrames} = require('./page_frames');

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
  const splash = [], eating = [], tasks = [];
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
    // The page's clock is coarse (0.1 ms): the figures are means over some 180 frames, and the
    // main thread's busy time per frame (DevTools' TaskDuration: the game, WebGL's calls, the
    // page's own work) beside them.
    const cdp = await game.page.context().newCDPSession(game.page);
    await cdp.send('Performance.enable');
    const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
        .find((m) => m.name == 'TaskDuration').value * 1000;
    await game.page.evaluate(() => { window.frameCosts = []; });
    const from = await busy();
    await game.page.waitForTimeout(3000);
    const costs = await game.page.evaluate(() => window.frameCosts);
    tasks.push(((await busy()) - from) / costs.length);
    eating.push(mean(costs));
    await b.close();
  }
  await server.stop();
  console.log(`navigation to the first drawn splash frame: median ${median(splash).toFixed(0)} ms ` +
              `(${splash.map((v) => v.toFixed(0)).join(', ')})`);
  const show = (v) => `median of rounds ${median(v).toFixed(3)} ms (${v.map((x) => x.toFixed(3)).join(', ')})`;
  console.log(`an animation frame in the eating view: ${show(eating)}`);
  console.log(`the main thread's busy time per frame there: ${show(tasks)}`);
})();
