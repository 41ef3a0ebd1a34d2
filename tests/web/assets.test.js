// Bad input from outside the game: a picture the server lacks or sends damaged, and damaged
// settings in the page's storage. Each gives one line and the game goes on, as natively.
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {test, before, after} = require('node:test');
const s = require('./support');

let folder, server, browser;
before(async () => {
  // A copy of the site without the splash's backdrop and with the menu's title picture
  // damaged; the play and start signs are there, so the game can be played past both.
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'orvane-site-'));
  fs.cpSync(s.site, folder, {recursive: true});
  fs.rmSync(path.join(folder, 'assets', 'splash_zorvik_portarit.png'));
  const title = path.join(folder, 'assets', 'MainBg.png');
  fs.writeFileSync(title, fs.readFileSync(title).subarray(0, 300));
  server = await s.serve(folder);
  browser = await s.browser();
});
after(async () => {
  await browser.close();
  await server.stop();
  fs.rmSync(folder, {recursive: true, force: true});
});

test('a missing and a damaged picture each give one line, and the game goes on', async () => {
  const game = await s.open(browser.context);
  const ready = game.next(/^scene: SplashActivity$/);
  await game.page.goto(server.url);
  await ready;
  await game.page.waitForTimeout(400);
  let next = game.next(/^scene: HelloWorld$/);
  await game.page.mouse.click(s.at(410, 172).x, s.at(410, 172).y);
  await next;
  await game.page.waitForTimeout(400);
  next = game.next(/^scene: burgerscene1$/);
  await game.page.mouse.click(s.at(563, 296).x, s.at(563, 296).y);
  await next;
  for (const name of ['splash_zorvik_portarit.png', 'MainBg.png']) {
    const lines = game.trace.filter((l) => l.includes(name));
    assert.equal(lines.length, 1, `${name}:\n${lines.join('\n')}`);
    assert.match(lines[0], /^log: /);
  }
  assert.deepStrictEqual(game.errors, []);
});

test('damaged settings in the page\'s storage read as empty and are kept aside', async () => {
  const page = await browser.context.newPage();
  await page.goto(server.url + 'assets.json');
  await page.evaluate(() => localStorage.setItem('/data/settings.json', '{"Scale_Ratio": [1'));
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(server.url);
  await page.waitForFunction(() => localStorage.getItem('/data/settings.json.bad') !== null);
  await page.waitForTimeout(300);
  const damaged = lines.filter((l) => l.includes('is damaged'));
  assert.equal(damaged.length, 1, lines.join('\n'));
  assert.match(damaged[0], /^log: SettingsStore: \/data\/settings\.json is damaged \(holds an array\)/);
  assert.equal(await page.evaluate(() => localStorage.getItem('/data/settings.json.bad')), '{"Scale_Ratio": [1');
  assert.deepStrictEqual(JSON.parse(await page.evaluate(() => localStorage.getItem('/data/settings.json'))),
                         {Ad_Gravity_Bottom: true, Scale_Ratio: 1.0});
});
