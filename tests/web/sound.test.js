// The page's sound as a browser plays it: nothing before the player's first gesture (the
// browser's default rule; Chromium's own, as nothing here evaluates in the page with a
// gesture), then the music asked for before it; the sound button; the voice and the music's
// duck under it; the page hidden and shown; a sound file the browser cannot decode. What plays
// is read from the Web Audio graph (Module.soundStatus: the context, the sources on each
// channel, the gains, the output's peak level) and from the trace.
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {test} = require('node:test');
const s = require('./support');

const web = s.session();

const status = (game) => s.peek(game.page, 'Module.soundStatus()');
const on = (st, bus) => st.playing.filter((p) => p.bus == bus).map((p) => path.basename(p.file));

// Polls the graph until `ok` holds of its status (which it returns), or fails with the last.
async function until(game, ok, what, timeout = 5000) {
  const end = Date.now() + timeout;
  for (;;) {
    const st = await status(game);
    if (ok(st)) return st;
    if (Date.now() > end) assert.fail(`${what}: ${JSON.stringify(st)}`);
    await s.sleep(50);
  }
}

async function click(game, x, y) {
  const p = s.at(x, y);
  await game.page.mouse.click(p.x, p.y);
}

// A fresh page of `url` on the splash, no gesture made yet.
async function start(url = web.server.url, context = web.browser.context) {
  for (const p of context.pages()) await p.close();
  const game = await s.open(context);
  const ready = game.next(/^scene: SplashActivity$/);
  await game.page.goto(url);
  await ready;
  await game.page.waitForTimeout(600);
  return game;
}

// The first tap (the splash's play sign) into the menu, sound unlocked.
async function toMenu(game) {
  const menu = game.next(/^scene: HelloWorld$/);
  await click(game, 410, 172);
  await menu;
  return until(game, (st) => st.state == 'running' && on(st, 'music').length > 0, 'no music in the menu');
}

async function setHidden(game, hidden) {
  await s.peek(game.page, `(() => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}'});
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
}

test('the first tap unlocks sound, and the menu\'s music plays', async () => {
  const game = await start();
  const locked = await status(game);
  assert.equal(locked.state, 'suspended');
  assert.deepStrictEqual(locked.playing, []);
  assert.equal(locked.level, 0);

  const heard = await toMenu(game);
  assert.ok(game.trace.includes('audio: music play bg.mp3 loop=1'), game.trace.join('\n'));
  assert.deepStrictEqual(heard.playing.filter((p) => p.bus == 'music').map((p) => p.loop), [true]);
  assert.deepStrictEqual(on(heard, 'music'), ['bg.mp3']);
  await s.sleep(200);
  const later = await until(game, (st) => st.level > 0.01, 'the music is not heard');
  assert.ok(later.time > heard.time + 0.1, 'the context\'s clock stands still');
  assert.deepStrictEqual(game.errors, []);
});

test('the music asked for before the first gesture starts at it', async () => {
  // The demo's taps are the game's own, not the browser's gestures: it reaches the menu,
  // whose music is asked for, with sound still locked.
  for (const p of web.browser.context.pages()) await p.close();
  const game = await s.open(web.browser.context);
  const menu = game.next(/^scene: HelloWorld$/);
  await game.page.goto(web.server.url + '?demo');
  await menu;
  await game.page.waitForTimeout(200);
  const locked = await status(game);
  assert.equal(locked.state, 'suspended');
  assert.deepStrictEqual(locked.playing, []);
  // A click beside the canvas, which the game does not see, while the demo waits on the menu
  // (2.4 s, asking for no other sound).
  const mark = game.trace.length;
  await game.page.mouse.click(5, s.viewport.height - 5);
  const heard = await until(game, (st) => st.state == 'running' && on(st, 'music').length > 0,
                            'the music does not start at the first gesture');
  assert.deepStrictEqual(on(heard, 'music'), ['bg.mp3']);
  assert.deepStrictEqual(game.since(mark).filter((l) => l.startsWith('audio: ')), [],
                         'the music waited for a later sound');
  await until(game, (st) => st.level > 0.01, 'the music is not heard');
});

test('a line still being said at the first gesture is heard from where it has got to', async () => {
  for (const p of web.browser.context.pages()) await p.close();
  const game = await s.open(web.browser.context);
  const line = game.next(/^audio: voice play voice\/slice_the_cucumber\.mp3$/);
  await game.page.goto(web.server.url + '?demo');
  await line;
  // 0.4 s into a line of 1.6 s.
  await game.page.waitForTimeout(400);
  assert.deepStrictEqual((await status(game)).playing, []);
  await game.page.mouse.click(5, s.viewport.height - 5);
  const heard = await until(game, (st) => on(st, 'voice').length > 0, 'the line is not heard');
  assert.deepStrictEqual(on(heard, 'voice'), ['slice_the_cucumber.mp3']);
  const from = heard.playing.find((p) => p.bus == 'voice').from;
  assert.ok(from > 0.3 && from < 1.2, `the line starts ${from} s into its file`);
  assert.deepStrictEqual(on(heard, 'music'), ['bg.mp3']);
});

test('with the sound switched off nothing plays, not even the voice', async () => {
  const game = await start();
  await toMenu(game);
  let mark = game.trace.length;
  const off = game.next(/^audio: music volume 0$/);
  await click(game, 63, 711);
  await off;
  assert.deepStrictEqual(game.since(mark), ['audio: effect volume 0', 'audio: music volume 0']);
  await until(game, (st) => st.gains.music == 0 && st.gains.effects == 0 && st.level == 0,
              'sound still heard after the sound button');
  // Step 1, whose first line would be spoken, and a stroke of the knife.
  mark = game.trace.length;
  const step = game.next(/^scene: burgerscene1$/);
  await click(game, 563, 296);
  await step;
  await game.page.waitForTimeout(1200);
  const from = s.at(526, 712), to = s.at(514, 320);
  await game.page.mouse.move(from.x, from.y);
  await game.page.mouse.down();
  await game.page.mouse.move(to.x, to.y, {steps: 12});
  await game.page.mouse.up();
  // The music goes on at no volume, and the cut asks for no sound.
  for (let i = 0; i < 15; ++i) {
    const st = await status(game);
    assert.equal(st.level, 0, JSON.stringify(st));
    assert.deepStrictEqual(on(st, 'voice'), []);
    await s.sleep(100);
  }
  assert.ok(!game.since(mark).some((l) => l.startsWith('audio: voice play')), game.since(mark).join('\n'));
});

test('a line is spoken on the voice\'s own channel, and the music ducks under it', async () => {
  const game = await start();
  await toMenu(game);
  const step = game.next(/^scene: burgerscene1$/);
  await click(game, 563, 296);
  await step;
  const speaking = await until(game, (st) => on(st, 'voice').length > 0, 'no line spoken');
  assert.deepStrictEqual(on(speaking, 'voice'), ['slice_the_cucumber.mp3']);
  assert.deepStrictEqual(on(speaking, 'music'), ['bg.mp3']);
  assert.ok(game.trace.includes('audio: voice play voice/slice_the_cucumber.mp3'));
  const ducked = await until(game, (st) => st.gains.music < 0.4, 'the music does not duck');
  assert.ok(Math.abs(ducked.gains.music - 0.35) < 1e-6, JSON.stringify(ducked));
  assert.equal(ducked.gains.voice, 1);
  // The line ends by itself and the music comes back.
  const after = await until(game, (st) => on(st, 'voice').length == 0 && st.gains.music == 1,
                            'the music does not come back after the line');
  assert.deepStrictEqual(on(after, 'music'), ['bg.mp3']);
});

test('a hidden page stops its sound, and showing it again resumes it', async () => {
  const game = await start();
  await toMenu(game);
  await setHidden(game, true);
  const hidden = await until(game, (st) => st.state == 'suspended', 'the context runs while hidden');
  await s.sleep(500);
  const still = await status(game);
  assert.equal(still.time, hidden.time, 'the context\'s clock runs while hidden');
  assert.deepStrictEqual(on(still, 'music'), ['bg.mp3']);
  // Shown again (no new gesture), the music goes on where it was.
  await setHidden(game, false);
  const shown = await until(game, (st) => st.state == 'running' && st.time > hidden.time + 0.1,
                            'the context stays suspended when shown');
  assert.deepStrictEqual(on(shown, 'music'), ['bg.mp3']);
  await until(game, (st) => st.gains.music == 1 && st.level > 0.01, 'the music is not heard again');
});

test('a sound file the browser cannot decode gives one line, and the game goes on', async () => {
  // A copy of the site whose menu music is noise of the same length.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-site-'));
  const other = await s.browser();
  let damaged;
  try {
    fs.cpSync(s.site, folder, {recursive: true});
    const music = path.join(folder, 'assets', 'bg.mp3');
    const noise = Buffer.alloc(fs.statSync(music).size);
    for (let i = 0; i < noise.length; ++i) noise[i] = (i * 7919 + 13) % 251;
    fs.writeFileSync(music, noise);
    damaged = await s.serve(folder);
    const game = await start(damaged.url, other.context);
    const menu = game.next(/^scene: HelloWorld$/);
    await click(game, 410, 172);
    await menu;
    const step = game.next(/^scene: burgerscene1$/);
    await click(game, 563, 296);
    await step;
    // The rest plays: the first line of step 1 is heard.
    const st = await until(game, (x) => on(x, 'voice').length > 0, 'no line spoken');
    assert.deepStrictEqual(on(st, 'music'), []);
    const lines = game.trace.filter((l) => l.includes('bg.mp3') && !l.startsWith('audio: '));
    assert.equal(lines.length, 1, lines.join('\n'));
    assert.match(lines[0], /^log: audio: cannot play \/assets\/bg\.mp3 \(EncodingError/);
    assert.deepStrictEqual(game.errors, []);
  } finally {
    await other.close();
    if (damaged) await damaged.stop();
    fs.rmSync(folder, {recursive: true, force: true});
  }
});
