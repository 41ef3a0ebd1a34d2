// The page as a child and a browser use it: the splash as the native program draws it, a real
// mouse through the first steps, two fingers at once, the back key from the keyboard and
// from the browser's back navigation, the page hidden and shown, a lost and restored WebGL
// context, and windows of every shape.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {test} = require('node:test');
const s = require('./support');

const web = s.session({options: {hasTouch: true}});

// A fresh page on the splash, its first frames drawn.
async function start() {
  for (const p of web.browser.context.pages()) await p.close();
  const game = await s.open(web.browser.context);
  const ready = game.next(/^scene: SplashActivity$/);
  await game.page.goto(web.server.url);
  await ready;
  await game.page.waitForTimeout(600);
  return game;
}

async function click(game, x, y) {
  const p = s.at(x, y);
  await game.page.mouse.click(p.x, p.y);
}

// The splash, then the menu, then step 1, by mouse.
async function toStep1(game) {
  let next = game.next(/^scene: HelloWorld$/);
  await click(game, 410, 172);
  await next;
  next = game.next(/^scene: burgerscene1$/);
  await click(game, 563, 296);
  await next;
}

test('the page shows the splash as the native program draws it', async () => {
  const game = await start();
  const expected = s.png.decode(fs.readFileSync(path.join(s.nativeDemo, 'demo_0a_splash.png')));
  s.assertClose(await s.canvasPixels(game.page), expected, 'the splash');
  assert.deepStrictEqual(game.errors, []);
});

test('a mouse taps the play sign and the start sign, and its strokes slice the cucumber', async () => {
  const game = await start();
  await toStep1(game);
  await game.page.waitForTimeout(1200);
  const mark = game.trace.length;
  // The cucumber's cut lines, from the knife's start above it, each stroke straight down.
  for (const x of [520, 490, 455, 380, 320, 270, 210]) {
    const from = s.at(x + 6, 712), to = s.at(x - 6, 320);
    await game.page.mouse.move(from.x, from.y);
    await game.page.mouse.down();
    await game.page.mouse.move(to.x, to.y, {steps: 12});
    await game.page.mouse.up();
    await game.page.waitForTimeout(450);
  }
  const cuts = game.since(mark).filter((l) => l == 'audio: effect play cut_wid knief on board.mp3 loop=0');
  assert.equal(cuts.length, 7, game.since(mark).join('\n'));
});

test('two fingers at once are two touches', async () => {
  const game = await start();
  let next = game.next(/^scene: HelloWorld$/);
  await click(game, 410, 172);
  await next;
  await game.page.waitForTimeout(300);
  // One finger presses the menu's sound button (the button takes it, so the menu's own touch
  // handler sees only the other); a second one touches elsewhere and lifts there; the first
  // then lifts on the button, which switches sound off. Were both fingers one touch, the
  // second's lift would end the press away from the button.
  const cdp = await game.page.context().newCDPSession(game.page);
  const sound = s.at(63, 711), other = s.at(300, 500);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
  const a = {x: sound.x, y: sound.y, id: 1}, b = {x: other.x, y: other.y, id: 2};
  const mark = game.trace.length;
  await touch('touchStart', [a]);
  await touch('touchStart', [a, b]);
  // The points of a touchEnd are those that lift.
  await touch('touchEnd', [b]);
  await touch('touchEnd', [a]);
  await game.page.waitForTimeout(200);
  const lines = game.since(mark);
  assert.deepStrictEqual(lines.filter((l) => l.startsWith('log:  ')),
                         ['log:  x=300.00', 'log:  y=500.00']);
  assert.ok(lines.includes('audio: music volume 0'), lines.join('\n'));
});

test('Escape, Backspace and the browser\'s back button are the back key', async () => {
  const game = await start();
  const address = game.page.url();
  // On the splash the back key only tells the host.
  let mark = game.trace.length;
  const told = game.next(/^log: Back Key Click$/);
  await game.page.keyboard.press('Escape');
  await told;
  assert.deepStrictEqual(game.since(mark), ['log: Open Web View......', 'host: getInstance', 'log: Back Key Click']);
  // In a game scene it opens a fresh menu, whichever way it comes.
  await toStep1(game);
  let menu = game.next(/^scene: HelloWorld$/);
  await game.page.goBack();
  await menu;
  assert.equal(game.page.url(), address);
  for (const key of ['Backspace', 'Escape']) {
    const step = game.next(/^scene: burgerscene1$/);
    await click(game, 563, 296);
    await step;
    menu = game.next(/^scene: HelloWorld$/);
    await game.page.keyboard.press(key);
    await menu;
  }
  const host = game.next(/^host: getInstance$/);
  await game.page.goBack();
  await host;
  assert.equal(game.page.url(), address);
});

const audio = (lines) => lines.filter((l) => l.startsWith('audio: '));

async function setHidden(game, hidden) {
  await game.page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => h ? 'hidden' : 'visible'});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a hidden page pauses the game, and showing it again resumes it', async () => {
  const game = await start();
  let next = game.next(/^scene: HelloWorld$/);
  await click(game, 410, 172);
  await next;
  let mark = game.trace.length;
  await setHidden(game, true);
  assert.deepStrictEqual(audio(game.since(mark)), ['audio: effect volume 0', 'audio: music volume 0']);
  // The start sign pulses while the menu runs, and stands still while the page is hidden.
  const first = await s.canvasPixels(game.page);
  await game.page.waitForTimeout(700);
  assert.equal(s.png.compare(await s.canvasPixels(game.page), first, 0).over, 0);
  mark = game.trace.length;
  await setHidden(game, false);
  assert.deepStrictEqual(audio(game.since(mark)), ['audio: effect volume 1', 'audio: music volume 1']);
  await game.page.waitForTimeout(700);
  assert.ok(s.png.compare(await s.canvasPixels(game.page), first, 0).over > 0, 'the menu stands still');
});

test('a lost and restored WebGL context brings back the same scene with the same pixels', async () => {
  const game = await start();
  const before = await s.canvasPixels(game.page);
  const mark = game.trace.length;
  await game.page.evaluate(() => {
    window.lose = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
    window.lose.loseContext();
  });
  await game.next(/^log: surface: the WebGL context is lost/);
  await game.page.evaluate(() => window.lose.restoreContext());
  await game.page.waitForTimeout(800);
  assert.ok(!game.since(mark).some((l) => l.startsWith('scene: ')), game.since(mark).join('\n'));
  s.assertClose(await s.canvasPixels(game.page), before, 'the splash after the context came back');
  // And it still plays.
  const next = game.next(/^scene: HelloWorld$/);
  await click(game, 410, 172);
  await next;
});

test('windows of any shape draw the game in the largest 3:4 box that fits', async () => {
  const cases = [
    {name: 'one pixel', viewport: {width: 1, height: 1}},
    {name: 'landscape', viewport: {width: 1280, height: 700}},
    {name: 'narrow portrait', viewport: {width: 360, height: 900}},
    {name: 'a phone at three pixels a point', viewport: {width: 390, height: 844}, scale: 3},
  ];
  for (const c of cases) {
    const b = await s.browser({viewport: c.viewport, deviceScaleFactor: c.scale || 1});
    try {
      const game = await s.open(b.context);
      const ready = game.next(/^scene: SplashActivity$/);
      await game.page.goto(web.server.url);
      await ready;
      await game.page.waitForTimeout(300);
      const box = await game.page.evaluate(() => {
        const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
        return {x: r.x, y: r.y, w: r.width, h: r.height, pw: c.width, ph: c.height};
      });
      const room = {w: c.viewport.width, h: Math.max(0, c.viewport.height - 60)};
      const w = Math.min(room.w, room.h * 3 / 4);
      assert.ok(Math.abs(box.w - w) < 1 && Math.abs(box.h - w * 4 / 3) < 1, `${c.name}: ${JSON.stringify(box)}`);
      assert.ok(Math.abs(box.x + box.w / 2 - room.w / 2) < 1, `${c.name}: not in the middle`);
      assert.equal(box.pw, Math.max(1, Math.round(w * (c.scale || 1))), c.name);
      assert.deepStrictEqual(game.errors, [], c.name);
      assert.deepStrictEqual(game.console.filter((l) => l.startsWith('error')), [], c.name);
      // A resize re-sizes the frame, and the game keeps drawing in it.
      await game.page.setViewportSize({width: 600, height: 860});
      await game.page.waitForTimeout(300);
      assert.equal(await game.page.evaluate(() => document.getElementById('canvas').width),
                   Math.round(600 * (c.scale || 1)), c.name);
      const picture = await s.canvasPixels(game.page);
      assert.ok(picture.data.some((v) => v > 0), `${c.name}: nothing drawn after the resize`);
    } finally {
      await b.close();
    }
  }
});
