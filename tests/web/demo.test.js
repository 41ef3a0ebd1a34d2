// The built-in playthrough in the page, against the native program's, then what the page
// keeps of it: the burger's picture to download, the writable folder and the settings after a
// reload, and the whole game from the service worker's cache with the server gone.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {test} = require('node:test');
const s = require('./support');

// Lines whose time depends on the machine (the analytics hits' answers) are left out.
const timed = /^log: (response |error buffer: |POST .* completed)/;
const untimed = (lines) => lines.filter((l) => !timed.test(l));

const web = s.session();
let game;

test('the demo plays in the page to the last bite as it plays natively', async () => {
  game = await s.open(web.browser.context);
  const ended = game.next(/^demo: /, 120000);
  await game.page.goto(web.server.url + '?demo&speed=20');
  assert.equal(await ended, 'demo: played to its end');
  const native = fs.readFileSync(path.join(s.nativeDemo, 'trace.txt'), 'utf8').split('\n');
  native.pop();
  assert.deepStrictEqual(untimed(game.trace), untimed(native));

  const pictures = fs.readdirSync(s.nativeDemo).filter((f) => /^demo_.*\.png$/.test(f)).sort();
  assert.ok(pictures.length > 40, `only ${pictures.length} native pictures`);
  for (const name of pictures) {
    const page = s.png.decode(await s.pageFile(game.page, '/demo/' + name));
    const expected = s.png.decode(fs.readFileSync(path.join(s.nativeDemo, name)));
    s.assertClose(page, expected, name);
  }
});

test('the eating view offers the saved picture for download', async () => {
  const button = game.page.locator('#download');
  assert.ok(await button.isVisible(), 'no download button in the eating view');
  const box = await button.boundingBox();
  const canvas = await game.page.locator('#canvas').boundingBox();
  assert.ok(box.y >= canvas.y + canvas.height, 'the button lies over the canvas');
  const [download] = await Promise.all([game.page.waitForEvent('download'), button.click()]);
  assert.equal(download.suggestedFilename(), 'screenshot.png');
  const bytes = fs.readFileSync(await download.path());
  assert.ok(bytes.equals(await s.pageFile(game.page, '/data/screenshot.png')));
  const picture = s.png.decode(bytes);
  assert.deepStrictEqual([picture.width, picture.height, picture.channels], [768, 1024, 3]);
});

test('a reload keeps the saved picture and the settings', async () => {
  const saved = await s.pageFile(game.page, '/data/screenshot.png');
  // The page again, without the demo.
  const ready = game.next(/^scene: SplashActivity$/);
  await game.page.goto(web.server.url);
  await ready;
  assert.ok((await s.pageFile(game.page, '/data/screenshot.png')).equals(saved));
  const settings = JSON.parse(await game.page.evaluate(() => localStorage.getItem('/data/settings.json')));
  assert.deepStrictEqual(settings, {Ad_Gravity_Bottom: true, Scale_Ratio: 1.0});
  // The sound switch is not a setting: every start begins with sound on.
  const mark = game.trace.length;
  await game.page.waitForTimeout(300);
  await game.page.mouse.click(s.at(410, 172).x, s.at(410, 172).y);
  await game.next(/^scene: HelloWorld$/);
  assert.ok(!game.since(mark).some((l) => /volume 0$/.test(l)), game.since(mark).join('\n'));
  assert.equal(await game.page.locator('#download').isVisible(), false);
});

test('with the server gone the page loads from its service worker and plays', async () => {
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  await web.server.stop();
  const ready = game.next(/^scene: SplashActivity$/);
  await game.page.reload();
  await ready;
  await game.page.waitForTimeout(300);
  const play = s.at(410, 172);
  await game.page.mouse.click(play.x, play.y);
  await game.next(/^scene: HelloWorld$/);
  const start = s.at(563, 296);
  await game.page.mouse.click(start.x, start.y);
  await game.next(/^scene: burgerscene1$/);
  assert.deepStrictEqual(game.errors, []);
});
