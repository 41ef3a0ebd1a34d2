// What the page benchmarks share: the page's test support pointed at the built site, the
// frame timer put into the page, and the figures taken over rounds.
'use strict';
const path = require('path');
const root = path.join(__dirname, '..', '..');
process.env.ORVANE_WEB_SITE = process.env.ORVANE_WEB_SITE || path.join(root, 'build-web', 'site');
process.env.ORVANE_SERVE = process.env.ORVANE_SERVE || path.join(root, 'scripts', 'serve-web');
const s = require(path.join(root, 'tests', 'web', 'support'));

const median = (v) => v.slice().sort((a, b) => a - b)[Math.floor(v.length / 2)];
const mean = (v) => v.reduce((a, b) => a + b, 0) / Math.max(1, v.length);

// Runs in the page: times each animation frame's callbacks (the game's frame loop is one of
// them) into window.frameCosts.
function timeFrames() {
  window.frameCosts = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => {
    const start = performance.now();
    cb(t);
    window.frameCosts.push(performance.now() - start);
  });
}

module.exports = {s, median, mean, timeFrames};
