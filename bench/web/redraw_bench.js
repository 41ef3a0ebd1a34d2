// What the page's two ways of drawing cost in headless Chromium (not a test): the canvas
// that keeps its pixels (preserveDrawingBuffer, the page as it is), where a frame draws only
// what changed, against the canvas that the browser clears once shown (`?whole`), where a
// frame that changed is drawn whole and one that did not is skipped. For each, in the
// menu (its sign pulses: every frame changes a little) and in the splash (nothing changes):
// the CPU time of every process of the browser per second, and the median cost of the page's
// animation frame callbacks.
//   NODE_PATH=build/tests/web/node_modules node bench/web/redraw_bench.js [ROUNDS]
'use strict';
const fs = require('fs');
const {s, median, timeFrames} = require('./page_frames');
const kSeconds = 4;

// User and system time (ms) of every process below this one: the browser's.
function childrenCpuMs() {
  const ticks = 100;  // USER_HZ on Linux
  const parent = new Map();
  const cpu = new Map();
  for (const pid of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(pid)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    } catch (e) {
      continue;
    }
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parent.set(Number(pid), Number(f[1]));
    cpu.set(Number(pid), (Number(f[11]) + Number(f[12])) * 1000 / ticks);
  }
  let total = 0;
  for (const [pid, ms] of cpu) {
    for (let p = parent.get(pid); p; p = parent.get(p)) {
      if (p == process.pid) {
        total += ms;
        break;
      }
    }
  }
  return total;
}

async function measure(game) {
  await game.page.evaluate(() => { window.frameCosts = []; });
  const before = childrenCpuMs();
  await s.sleep(kSeconds * 1000);
  const cpu = (childrenCpuMs() - before) / kSeconds;
  return {cpu, frame: median(await game.page.evaluate(() => window.frameCosts))};
}

(async () => {
  const rounds = Number(process.argv[2] || 3);
  const server = await s.serve();
  const figures = {};
  for (let r = 0; r < rounds; ++r) {
    for (const mode of ['', 'whole']) {
      const b = await s.browser();
      const game = await s.open(b.context);
      await game.page.addInitScript(timeFrames);
      const splash = game.next(/^scene: SplashActivity$/);
      await game.page.goto(server.url + (mode ? '?' + mode : ''));
      await splash;
      await s.sleep(300);
      const still = await measure(game);
      // The play sign opens the menu.
      const menu = game.next(/^scene: HelloWorld$/);
      const sign = s.at(398, 177);
      await game.page.mouse.click(sign.x, sign.y);
      await menu;
      await s.sleep(1000);
      const pulsing = await measure(game);
      await b.close();
      for (const [moment, m] of [['splash', still], ['menu', pulsing]]) {
        const kind = mode ? 'cleared canvas, whole or nothing' : 'kept pixels, only what changed';
        const key = `${moment}, ${kind}`;
        (figures[key] = figures[key] || []).push(m);
      }
    }
  }
  await server.stop();
  for (const [key, ms] of Object.entries(figures)) {
    console.log(`${key}: browser CPU ${median(ms.map((m) => m.cpu)).toFixed(0)} ms/s, ` +
                `animation frame ${median(ms.map((m) => m.frame)).toFixed(2)} ms (medians of ${ms.length})`);
  }
})();
