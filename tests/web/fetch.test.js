// The page's HTTP client over the browser's fetch, against a real server on 127.0.0.1 that the
// page's address names (`?analytics=HOST`): a hit reaches it and its answer comes back; a
// body over the cap, a server that never begins to answer and one that stalls mid-answer
// each fail with the native client's bounds; an answer that comes after its scene is gone
// completes once, on the target the request kept. Without the parameter nothing leaves the
// page.
'use strict';
const assert = require('assert');
const http = require('http');
const {test, before, after} = require('node:test');
const s = require('./support');

// The analytics server: each hit is answered as `answer` says for its screen (`cd`), and
// kept in `hits`.
let answer = {};
const hits = [];
const held = [];
const analytics = http.createServer((req, res) => {
  const url = new URL(req.url, 'http://127.0.0.1');
  const screen = url.searchParams.get('cd');
  hits.push({path: url.pathname, screen});
  held.push(res);
  res.setHeader('Access-Control-Allow-Origin', '*');
  const how = answer[screen] || 'ok';
  if (how == 'ok') {
    res.end('thanks');
  } else if (how == 'large') {
    res.end(Buffer.alloc(100 * 1024, 'x'));
  } else if (how == 'stall') {
    // The answer begins, and its body never ends.
    res.writeHead(200, {'Content-Type': 'text/plain'});
    res.write('part');
  } else if (how.startsWith('late ')) {
    setTimeout(() => res.end('late thanks'), Number(how.substring(5)));
  }
  // 'never': no answer at all.
});

const web = s.session();
let host;
before(async () => {
  await new Promise((resolve) => analytics.listen(0, '127.0.0.1', resolve));
  host = `127.0.0.1:${analytics.address().port}`;
});
after(async () => {
  for (const res of held) res.destroy();
  await new Promise((resolve) => analytics.close(resolve));
});

async function click(game, x, y) {
  const p = s.at(x, y);
  await game.page.mouse.click(p.x, p.y);
}

// The page with `query`, through the splash into the menu (whose hit is `Helloworld`).
async function toMenu(query) {
  for (const p of web.browser.context.pages()) await p.close();
  hits.length = 0;
  const game = await s.open(web.browser.context);
  const ready = game.next(/^scene: SplashActivity$/);
  await game.page.goto(web.server.url + query);
  await ready;
  await game.page.waitForTimeout(400);
  const menu = game.next(/^scene: HelloWorld$/);
  await click(game, 410, 172);
  await menu;
  return game;
}

// The log lines of the menu's hit's completion, from its first.
async function completion(game, timeout) {
  await game.next(/^log: error buffer: |^log: Http Test/, timeout);
  await game.page.waitForTimeout(100);
  const from = game.trace.indexOf('log: POST test1 completed');
  assert.ok(from >= 0, game.trace.join('\n'));
  return game.trace.slice(from).filter((l) => l.startsWith('log: ') && !l.startsWith('log: log:'));
}

test('a hit reaches the server the page names, and its answer comes back', async () => {
  answer = {Helloworld: 'ok'};
  const game = await toMenu(`?analytics=${host}`);
  const lines = await completion(game);
  assert.deepStrictEqual(lines.slice(0, 4), [
    'log: POST test1 completed', 'log: response code: 200',
    'log: response code: HTTP Status Code: 200, tag = POST test1', 'log: Success. Thank You']);
  assert.ok(game.trace.some((l) => l.endsWith('dump data: thanks')), game.trace.join('\n'));
  assert.deepStrictEqual(hits, [{path: '/collect', screen: 'Helloworld'}]);
  assert.deepStrictEqual(game.errors, []);
});

test('without a host named, the hit stays in the page', async () => {
  const game = await toMenu('');
  const lines = await completion(game);
  assert.ok(lines.includes('log: error buffer: not sent: the page sends analytics hits only when its ' +
                           'address names a host (?analytics=HOST)'), lines.join('\n'));
  assert.deepStrictEqual(hits, []);
});

// Each fails as the native client fails it: no answer, an empty body, the error's text.
const bounds = [
  {name: 'a body over the cap stops the transfer', how: 'large',
   error: 'answer body larger than 65536 bytes; transfer stopped', code: 200},
  {name: 'a server that never begins to answer times out', how: 'never',
   error: 'Connection timed out after 5000 milliseconds (no answer began)', code: 0},
  {name: 'an answer that stalls times out', how: 'stall',
   error: 'Operation timed out after 10000 milliseconds with 4 bytes received', code: 200},
];
for (const c of bounds) {
  test(c.name, async () => {
    answer = {Helloworld: c.how};
    const game = await toMenu(`?analytics=${host}`);
    const lines = await completion(game, 15000);
    assert.deepStrictEqual(lines, [
      'log: POST test1 completed', `log: response code: ${c.code}`,
      `log: response code: HTTP Status Code: ${c.code}, tag = POST test1`,
      ...(c.code == 200 ? ['log: Success. Thank You'] : []),
      'log: response failed', `log: error buffer: ${c.error}`]);
    assert.deepStrictEqual(game.errors, []);
  });
}

test('an answer that comes after its scene is gone completes once, and the game goes on', async () => {
  answer = {Helloworld: 'late 1500', Orvane_Scene1: 'ok'};
  const game = await toMenu(`?analytics=${host}`);
  // Into step 1 at once: the menu, whose hit it was, is gone before its answer comes.
  const step = game.next(/^scene: burgerscene1$/);
  await click(game, 563, 296);
  await step;
  const mark = game.trace.length;
  await game.next(/^log: Http Test, dump data: late thanks$/, 5000);
  await game.page.waitForTimeout(500);
  const done = game.trace.filter((l) => l == 'log: POST test1 completed');
  assert.equal(done.length, 2, game.trace.join('\n'));
  assert.ok(game.since(mark).includes('log: response code: 200'));
  assert.deepStrictEqual(hits.map((h) => h.screen), ['Helloworld', 'Orvane_Scene1']);
  // Step 1 goes on: a knife's stroke cuts the cucumber.
  const cut = game.next(/^audio: effect play cut_wid knief on board\.mp3 loop=0$/, 5000);
  const from = s.at(526, 712), to = s.at(514, 320);
  await game.page.mouse.move(from.x, from.y);
  await game.page.mouse.down();
  await game.page.mouse.move(to.x, to.y, {steps: 12});
  await game.page.mouse.up();
  await cut;
  assert.deepStrictEqual(game.errors, []);
});
