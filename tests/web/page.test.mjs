// The web build played as a phone plays it: Debian's Chromium driven by playwright-core,
// a 390 x 844 touch screen at device scale 3, and its network and processor slowed as a
// phone's are. Run by scripts/web.sh test chromium (see common.mjs for what it passes).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { artefacts, desktopDrag, env, FIRST_FRAME, recordFigures, served, setUp, siteWithData,
         STATE_LINE, tearDown, waitForLine as waitFor, withLevels } from './common.mjs';

const chromiumPath = env.QUENBY_BROWSER || env.QUENBY_CHROMIUM || '/usr/bin/chromium';
const skip = existsSync(chromiumPath) ? false : `no browser at ${chromiumPath}`;

// English, whatever the machine's language: the checks read the game's English texts.
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
                isMobile: true, locale: 'en-US' };

let chromium;
let browser;
const figures = {};

const waitForLine = (game, pattern, timeout) => waitFor(game.lines, pattern, timeout);

// The game in a fresh phone context: its console lines, its state and its canvas.
async function openGame(url, context, { frame } = {}) {
  const ctx = context || (await browser.newContext(PHONE));
  const page = await ctx.newPage();
  const game = { ctx, page, lines: [], errors: [] };
  page.on('console', (m) => game.lines.push(m.text()));
  page.on('pageerror', (e) => game.errors.push(String(e)));
  game.cdp = await ctx.newCDPSession(page);
  // The game's own page, or the frame of another page it plays in.
  game.frame = () => (frame ? page.frames().find((f) => f.url().startsWith(frame)) : page.mainFrame());
  game.reload = async () => {
    game.lines.length = 0;
    await page.reload();
    await waitForLine(game, FIRST_FRAME, 60000);
  };
  game.state = () =>
    game.frame().evaluate(() => JSON.parse(Module.UTF8ToString(Module._quenby_state_json())));
  // Canvas px (the game's screen, 720 wide) to the page's CSS px.
  game.toPage = async ([x, y]) => {
    const w = await game.frame().evaluate(() => window.innerWidth);
    return { x: (x * w) / 720, y: (y * w) / 720 };
  };
  game.touch = async (type, point) =>
    game.cdp.send('Input.dispatchTouchEvent',
                  { type, touchPoints: point ? [await game.toPage(point)] : [] });
  game.tapWidget = async (name) => {
    const rect = (await game.state()).widgets[name].rect;
    const p = await game.toPage([rect[0] + rect[2] / 2, rect[1] + rect[3] / 2]);
    await page.touchscreen.tap(p.x, p.y);
  };
  game.tapNose = async () => {
    const nose = (await game.state()).nose.screen;
    await game.touch('touchStart', nose);
    await page.waitForTimeout(100);
    await game.touch('touchEnd');
  };
  await page.goto(url);
  await waitForLine(game, FIRST_FRAME, 60000);
  return game;
}

before(async () => {
  if (skip) return;
  setUp();
  ({ chromium } = await import('playwright-core'));
  browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
});

after(async () => {
  if (browser) await browser.close();
  tearDown();
  if (!skip) recordFigures({ chromium: figures });
});

test('the page fills a phone in portrait, crisp, and a tap and a drag play a round as on the desktop',
     { skip }, async () => {
  const url = await served(env.QUENBY_WEB_SITE);
  const game = await openGame(url);
  const { page } = game;
  figures.firstTitleFrameMs = Number(/(\d+) ms/.exec(game.lines.find((l) => l.startsWith('Page first frame')))[1]);

  const view = await page.evaluate(() => ({
    canvas: [canvas.width, canvas.height],
    scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
    inner: [innerWidth, innerHeight],
    loadingShown: getComputedStyle(document.getElementById('loading')).display !== 'none',
  }));
  assert.deepEqual(view.canvas, [390 * 3, 844 * 3], 'the canvas is drawn at the device pixel ratio');
  assert.deepEqual(view.scroll, view.inner, 'nothing to scroll');
  assert.equal(view.loadingShown, false, 'the loading note is gone once the title shows');
  let state = await game.state();
  assert.equal(state.gameState, 'GameStateTitle');
  await page.screenshot({ path: path.join(artefacts, 'phone-title.png') });

  // Touch the nose and drag it up and to the left, as a finger would.
  const offsets = Array.from({ length: 20 }, (_, i) => [-8 * (i + 1), -12 * (i + 1)]);
  const start = state.nose.screen;
  await game.touch('touchStart', start);
  for (const [dx, dy] of offsets) {
    await game.touch('touchMove', [start[0] + dx, start[1] + dy]);
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(600);
  state = await game.state();
  assert.equal(state.gameState, 'GameStateGame', 'the tap on the title started a round');
  const desktop = desktopDrag(offsets);
  const moved = [state.nose.screen[0] - start[0], state.nose.screen[1] - start[1]];
  assert.ok(Math.hypot(moved[0], moved[1]) > 150, `the nose followed the finger (moved ${moved})`);
  // Sideways the nose keeps to the finger alike on both; upward its lead over the fingertip
  // depends on how high on the field the finger is, and the page's field is taller.
  assert.ok(Math.abs(moved[0] - desktop.moved[0]) < 10 && moved[1] < -200 && desktop.moved[1] < -200,
            `the nose moved ${moved} in the page and ${desktop.moved} on the desktop`);
  // On a busy machine the page's drag takes longer in real time and pollen may reach the
  // nose afterwards; up to there the lines are the desktop's, word for word.
  const pageLines = game.lines.filter((l) => STATE_LINE.test(l));
  assert.ok(desktop.stateLines.includes('GameState Changing state from GameStateTitle to GameStateGame'));
  assert.deepEqual(pageLines.slice(0, desktop.stateLines.length), desktop.stateLines,
                   'the page logs the same state changes as the desktop');
  await page.screenshot({ path: path.join(artefacts, 'phone-round.png') });

  // The tab goes away (hidden, and the browser stops its frames) and comes back: the round's
  // clock stood still meanwhile, and the time away is not played afterwards either.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    if (h) Module.pauseMainLoop(); else Module.resumeMainLoop();
  }, hidden);
  const before = await game.state();
  await setHidden(true);
  await page.waitForTimeout(1500);
  await setHidden(false);
  await page.waitForTimeout(100);
  const back = await game.state();
  assert.ok(back.timeMs - before.timeMs < 250,
            `the game clock ran ${back.timeMs - before.timeMs} ms over 1600 ms with the tab hidden`);
  assert.ok(before.remainLengthSeconds - back.remainLengthSeconds <= 200,
            `the round's timer went from ${before.remainLengthSeconds} to ${back.remainLengthSeconds}`);
  await waitForLine(game, /application paused : True/);
  await page.waitForTimeout(300);
  assert.ok((await game.state()).timeMs > back.timeMs + 150, 'the clock runs again');
  await game.touch('touchEnd');
  assert.deepEqual(game.errors, []);
  await game.ctx.close();
});

test('edge widgets keep clear of the safe areas, links open a new tab, and back does not quit',
     { skip }, async () => {
  const url = await served(env.QUENBY_WEB_SITE);
  const ctx = await browser.newContext(PHONE);
  // The links lead off this machine: answer them here instead.
  await ctx.route((u) => !u.href.startsWith(url), (route) => route.fulfill({ body: 'elsewhere' }));
  const game = await openGame(url, ctx);
  const { page } = game;
  const plain = (await game.state()).widgets;

  // A phone with a notch of 47 px and a home bar of 34 px (CSS px).
  await game.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  await page.waitForTimeout(200);
  const inset = await game.state();
  const scale = 720 / 390;  // canvas px per CSS px
  for (const name of ['settingsButton', 'progressBar']) {
    const top = inset.widgets[name].rect[1];
    assert.ok(top >= 47 * scale, `${name} starts at ${top}, under the notch`);
    assert.ok(Math.abs(top - plain[name].rect[1] - 47 * scale) < 1, `${name} moved down by the notch`);
  }
  assert.deepEqual(inset.widgets.nextLevelText.rect, plain.nextLevelText.rect,
                   'the level number at the centre stays with the world');
  await page.screenshot({ path: path.join(artefacts, 'phone-safe-area.png') });

  // Settings shows the social link; it opens in a new tab that has no hold on the game.
  await game.tapWidget('settingsButton');
  await page.waitForTimeout(400);
  assert.equal((await game.state()).widgets.twitterButton.shown, true);
  const [tab] = await Promise.all([ctx.waitForEvent('page'), game.tapWidget('twitterButton')]);
  await tab.waitForLoadState();
  assert.match(tab.url(), /^https?:\/\//);
  assert.equal(await tab.evaluate(() => window.opener), null, 'the new tab cannot reach the game');
  await waitForLine(game, /^Open URL/);
  await tab.close();

  // The back key (escape) asks to quit: logged, and the game goes on.
  await page.keyboard.press('Escape');
  await waitForLine(game, /^Nothing to quit in a page; the game goes on$/);
  assert.ok(game.lines.includes('Application quit requested'));
  const t = (await game.state()).timeMs;
  await page.waitForTimeout(300);
  assert.ok((await game.state()).timeMs > t, 'frames still run');
  assert.deepEqual(game.errors, []);
  await ctx.close();
});

test("the page speaks the browser's language, and the player's choice outlives it", { skip },
     async () => {
  const url = await served(env.QUENBY_WEB_SITE);
  const ctx = await browser.newContext({ ...PHONE, locale: 'ja-JP' });
  const game = await openGame(url, ctx);
  const caption = (state) => state.texts.find((t) => t.name === 'levelCaption').text;
  let state = await game.state();
  assert.equal(state.language, 'ja', "the browser's languages decide the first time");
  assert.equal(caption(state), 'レベル');
  // The settings card's language row steps on to Korean; the choice is kept.
  await game.tapWidget('settingsButton');
  await game.page.waitForTimeout(300);
  state = await game.state();
  const row = state.texts.find((t) => t.name === 'languageButtonLabel').rect;
  const p = await game.toPage([row[0] + row[2] / 2, row[1] + row[3] / 2]);
  await game.page.touchscreen.tap(p.x, p.y);
  await game.page.waitForTimeout(300);
  state = await game.state();
  assert.equal(state.language, 'ko');
  await game.page.screenshot({ path: path.join(artefacts, 'phone-settings-ko.png') });
  await game.reload();
  state = await game.state();
  assert.equal(state.language, 'ko', "the stored choice beats the browser's languages");
  assert.equal(caption(state), '레벨');
  await ctx.close();
});

test('a cleared level is still cleared after a reload', { skip }, async () => {
  // Level 1 lasts two seconds here, less than its first shot takes to arrive.
  const url = await served(siteWithData('short', withLevels((levels) => { levels[0].levelSecoundLength = 2; })));
  const game = await openGame(url);
  const { page } = game;
  assert.equal((await game.state()).widgets.nextLevelText.text, '1');
  const nose = (await game.state()).nose.screen;
  await game.touch('touchStart', nose);
  await page.waitForTimeout(100);
  await game.touch('touchEnd');
  await waitForLine(game, /^GameState Changing state from GameStateGame to GameStateCleared$/, 10000);
  await page.waitForFunction(() => Module.quenbyPreferencesSaved(), null, { timeout: 10000 });

  await game.reload();
  const state = await game.state();
  assert.deepEqual(state.saved, { ClearedLevel: 1, SelectLevel: 1 });
  assert.equal(state.widgets.nextLevelText.text, '2', 'the title offers the next level');
  assert.ok(game.lines.includes('currentLevel : 1'));
  await page.screenshot({ path: path.join(artefacts, 'phone-after-reload.png') });
  assert.deepEqual(game.errors, []);
  await game.ctx.close();
});

// Two tabs of one browser share the IndexedDB store: the tab opened first, stale once the
// other clears a level, must not take that level back when it saves a change of its own.
test('two tabs on one store keep what each of them saved', { skip }, async () => {
  const url = await served(
    siteWithData('two-tabs', withLevels((levels) => { levels[0].levelSecoundLength = 2; })));
  const ctx = await browser.newContext(PHONE);
  const stale = await openGame(url, ctx);
  const clearer = await openGame(url, ctx);
  const nose = (await clearer.state()).nose.screen;
  await clearer.touch('touchStart', nose);
  await clearer.page.waitForTimeout(100);
  await clearer.touch('touchEnd');
  await waitForLine(clearer, /^GameState Changing state from GameStateGame to GameStateCleared$/, 10000);
  await clearer.page.waitForFunction(() => Module.quenbyPreferencesSaved(), null, { timeout: 10000 });
  assert.equal((await stale.state()).saved.ClearedLevel, 0, 'the first tab still knows nothing');

  // The stale tab steps the language on: a write of its own, after the other's. A hidden
  // tab is paused, so it is brought to the front first.
  await stale.page.bringToFront();
  await stale.page.waitForTimeout(300);
  await stale.tapWidget('settingsButton');
  await stale.page.waitForTimeout(300);
  const row = (await stale.state()).texts.find((t) => t.name === 'languageButtonLabel').rect;
  const p = await stale.toPage([row[0] + row[2] / 2, row[1] + row[3] / 2]);
  await stale.page.touchscreen.tap(p.x, p.y);
  await stale.page.waitForTimeout(300);
  const language = (await stale.state()).language;
  await stale.page.waitForFunction(() => Module.quenbyPreferencesSaved(), null, { timeout: 10000 });

  const third = await openGame(url, ctx);
  const state = await third.state();
  await third.page.screenshot({ path: path.join(artefacts, 'phone-third-tab.png') });
  assert.equal(state.saved.ClearedLevel, 1, 'the stale tab took back the cleared level');
  assert.equal(state.language, language, "the stale tab's own change is kept too");
  for (const game of [stale, clearer, third]) assert.deepEqual(game.errors, []);
  await ctx.close();
});

test('sound held back until the first touch is heard after it', { skip }, async () => {
  const url = await served(env.QUENBY_WEB_SITE);
  const ctx = await browser.newContext(PHONE);
  // A phone's browser starts every audio context suspended until the player touches the
  // page; headless Chromium does not, so the page is made to start that way. A tap on
  // what reaches the speakers measures what the game plays.
  await ctx.addInitScript(() => {
    window.__quenbyLoudness = [];
    const connect = AudioNode.prototype.connect;
    AudioNode.prototype.connect = function (target, ...rest) {
      if (target instanceof AudioDestinationNode) {
        const audio = target.context;
        if (!audio.__held) {
          audio.__held = true;
          audio.suspend();
        }
        const analyser = audio.createAnalyser();
        analyser.fftSize = 2048;
        connect.call(this, analyser);
        const samples = new Float32Array(analyser.fftSize);
        setInterval(() => {
          analyser.getFloatTimeDomainData(samples);
          let sum = 0;
          for (const v of samples) sum += v * v;
          window.__quenbyLoudness.push({ state: audio.state, rms: Math.sqrt(sum / samples.length) });
        }, 50);
      }
      return connect.call(this, target, ...rest);
    };
  });
  const game = await openGame(url, ctx);
  const { page } = game;
  const heard = () => page.evaluate(() => {
    const l = window.__quenbyLoudness.splice(0);
    return { states: [...new Set(l.map((e) => e.state))], loudest: Math.max(0, ...l.map((e) => e.rms)) };
  });
  await page.waitForTimeout(800);
  const held = await heard();
  assert.deepEqual(held.states, ['suspended'], 'the sound waits for the first touch');
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');

  // The first touch starts a round, and with it the sound: the round's music and the touch.
  const nose = (await game.state()).nose.screen;
  await game.touch('touchStart', nose);
  await page.waitForTimeout(100);
  await game.touch('touchEnd');
  await page.waitForTimeout(1500);
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running');
  const playing = await heard();
  assert.ok(playing.loudest > 0.01, `the page is silent after the first touch (loudest RMS ${playing.loudest})`);
  assert.ok(game.lines.includes('Sound Touch') && game.lines.includes('Music Round'),
            'the round\'s sounds were asked for');
  assert.deepEqual(game.errors, []);
  await ctx.close();
});

// The level FrameBench finds densest (the most bullets in flight at once): level 31.
const DENSEST_LEVEL = Number(env.QUENBY_WEB_DENSEST_LEVEL || 31);

test('frame time over the busiest stretch of the densest level, the nose alive throughout',
     { skip }, async () => {
  // As the frame benchmark does: the nose's hit circle far off the field so no pollen ends
  // the round, and the round an hour long; the level played first.
  const url = await served(siteWithData('dense', (data) => {
    withLevels((levels) => {
      const [dense] = levels.splice(DENSEST_LEVEL - 1, 1);
      dense.levelSecoundLength = 3600;
      levels.unshift(dense);
    })(data);
    const noseFile = path.join(data, 'player', 'nose.json');
    // The authored files may open with // comment lines.
    const nose = JSON.parse(readFileSync(noseFile, 'utf8').replace(/^\s*\/\/.*$/gm, ''));
    nose.colliderOffset = [1000, 1000];
    writeFileSync(noseFile, JSON.stringify(nose, null, 2));
  }));
  const game = await openGame(url);
  const { page } = game;
  await page.evaluate(() => {
    window.__quenbyFrames = 0;
    const count = () => { window.__quenbyFrames += 1; requestAnimationFrame(count); };
    requestAnimationFrame(count);
  });
  // A finger that keeps circling, as a player's does, until `done(state)` holds; the least
  // and most bullets in flight are sampled on the way. The stretches are counted in the
  // round's own time, not the clock's: a slow machine's frames (the rest of the data
  // decoded on its arrival, a software-drawn canvas) play the round slower than it runs.
  const centre = (await game.state()).nose.screen;
  await game.touch('touchStart', centre);
  let step = 0;
  let state = await game.state();
  const circle = async (what, done, timeout, sample) => {
    const began = Date.now();
    let most = 0;
    let least = Infinity;
    while (!done(state)) {
      assert.ok(Date.now() - began < timeout,
                `${what}: not reached in ${timeout / 1000} s (${state.gameState}, pause ${state.pause.phase}, ` +
                `${state.bullets} bullets, ${played(state).toFixed(1)} s of the round played)`);
      const a = step++ / 15;
      await game.touch('touchMove', [centre[0] + 200 * Math.cos(a), centre[1] - 350 + 250 * Math.sin(a)]);
      await page.waitForTimeout(32);
      if (step % 8 === 0) {
        state = await game.state();
        if (sample) {
          most = Math.max(most, state.bullets);
          least = Math.min(least, state.bullets);
        }
      }
    }
    return { most, least };
  };
  let roundLength = null;
  const played = (s) => (roundLength === null ? 0 : (roundLength - s.remainLengthSeconds) / 1000);
  await circle('the round starting', (s) => s.gameState === 'GameStateGame', 20000, false);
  roundLength = state.remainLengthSeconds;
  const read = () => page.evaluate(() => ({
    game: JSON.parse(Module.UTF8ToString(Module._quenby_frame_figures())),
    shown: window.__quenbyFrames,
    at: performance.now(),
  }));
  const measure = async (name) => {
    const from = await read();
    const end = played(state) + 6;
    const bullets = await circle(name, (s) => played(s) >= end, 90000, true);
    const to = await read();
    const f = to.game;
    const result = { bullets, frames: f.frames, meanMs: f.meanMs, p95Ms: f.p95Ms, maxMs: f.maxMs,
                     browserFps: (1000 * (to.shown - from.shown)) / (to.at - from.at) };
    assert.ok(f.frames > 20, `${name}: only ${f.frames} frames in 6 s of the round`);
    assert.ok(bullets.least > 100, `${name}: the crowd thinned to ${bullets.least} bullets; is the nose alive?`);
    return result;
  };
  // The crowd builds over the round's first 14 s (and the rest of the data arrives, whose
  // one long frame is no part of the figure): the measured stretches come after it.
  await waitForLine(game, /^Page data complete at \d+ ms$/, 90000);
  await circle('14 s of the round', (s) => played(s) >= 14, 120000, false);
  const normal = await measure('normal CPU');
  await game.cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const settled = played(state) + 1;
  await circle('a second more', (s) => played(s) >= settled, 30000, false);
  const slow = await measure('CPU slowed 4x');
  await game.cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  state = await game.state();
  assert.equal(state.gameState, 'GameStateGame', 'the round still runs');
  await game.touch('touchEnd');
  await page.screenshot({ path: path.join(artefacts, 'phone-densest-level.png') });
  figures.densestLevel = { level: DENSEST_LEVEL, normal, cpu4x: slow };
  await game.ctx.close();
});

// Slow 4G is the usual mobile test profile; the figures are what a new visitor waits.
const NETWORKS = [
  { name: 'loopback' },
  { name: '4G', latency: 85, down: 9e6, up: 9e6 },
  { name: 'slow 4G', latency: 150, down: 1.6e6, up: 750e3 },
  { name: 'slow 4G, CPU 4x slower', latency: 150, down: 1.6e6, up: 750e3, cpu: 4 },
];

test('a new visitor on a mobile network: first frame, then a tap that starts a round', { skip }, async () => {
  const url = await served(env.QUENBY_WEB_SITE);
  const results = [];
  for (const net of NETWORKS) {
    const ctx = await browser.newContext(PHONE);
    const page = await ctx.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    const cdp = await ctx.newCDPSession(page);
    await cdp.send('Network.enable');
    if (net.latency) {
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: net.latency, downloadThroughput: net.down / 8, uploadThroughput: net.up / 8,
      });
    }
    if (net.cpu) await cdp.send('Emulation.setCPUThrottlingRate', { rate: net.cpu });
    await page.goto(url, { waitUntil: 'commit' });
    const firstFrame = Number(FIRST_FRAME.exec(await waitFor(lines, FIRST_FRAME, 60000))[1]);
    const before = await page.evaluate((at) => {
      const all = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      return all.filter((e) => e.responseEnd <= at).reduce((sum, e) => sum + e.transferSize, 0);
    }, firstFrame);
    // The player taps the face as soon as the title shows.
    const nose = await page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._quenby_state_json())).nose.screen);
    const w = await page.evaluate(() => innerWidth);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: (nose[0] * w) / 720, y: (nose[1] * w) / 720 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await waitFor(lines, /^GameState Changing state from GameStateTitle to GameStateGame$/, 30000);
    const started = Math.round(await page.evaluate(() => performance.now()));
    const complete = Number(/(\d+)/.exec(await waitFor(lines, /^Page data complete at \d+ ms$/, 90000))[1]);
    // Playable once the round runs with its plants drawn: at once where their pictures came
    // with the title, else when the rest of the data has.
    const round = lines.some((l) => l.startsWith('Missing texture')) ? Math.max(started, complete) : started;
    results.push({ network: net.name, firstFrameMs: firstFrame, roundPlayableMs: round,
                   everythingMs: complete, bytesBeforeFirstFrame: before });
    await ctx.close();
  }
  figures.networks = results;
  console.log(results.map((r) => `# ${r.network}: first frame ${r.firstFrameMs} ms, round playable ` +
                                  `${r.roundPlayableMs} ms, all data ${r.everythingMs} ms, ` +
                                  `${r.bytesBeforeFirstFrame} bytes before the first frame`).join('\n'));
  const slow = results.find((r) => r.network === 'slow 4G');
  // What the title needs is a part of the download, not all of it.
  const total = Object.values((await import('../../web/build-site.mjs')).siteSizes(env.QUENBY_WEB_SITE))
    .reduce((sum, s) => sum + s.br, 0);
  assert.ok(slow.bytesBeforeFirstFrame < total * 0.6,
            `${slow.bytesBeforeFirstFrame} of ${total} bytes came before the first frame`);
});

test('installed and offline: a second visit plays from the cache with the network gone',
     { skip }, async () => {
  // Level 1 lasts two seconds, less than its first shot takes to arrive, so a tap clears it.
  const short = (levels) => { levels[0].levelSecoundLength = 2; };
  const buildA = siteWithData('build-a', withLevels(short));
  const { serve } = await import('../../web/serve.mjs');
  const server = await serve(buildA);
  const url = server.url;
  const ctx = await browser.newContext(PHONE);
  const game = await openGame(url, ctx);
  const { page } = game;
  const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
  assert.equal(manifest.orientation, 'portrait');
  assert.ok(['standalone', 'fullscreen'].includes(manifest.display), manifest.display);
  const sizes = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`);
  for (const want of ['192x192 any', '512x512 any', '512x512 maskable']) assert.ok(sizes.includes(want), sizes.join(', '));

  // The whole build is kept once everything has arrived.
  await waitForLine(game, /^Page data complete at \d+ ms$/, 30000);
  const cached = () => page.evaluate(async () => {
    const out = {};
    for (const name of await caches.keys()) out[name] = (await (await caches.open(name)).keys()).map((r) => r.url);
    return out;
  });
  await page.waitForFunction(async () => navigator.serviceWorker.controller !== null &&
                                        (await caches.keys()).length === 1, null, { timeout: 30000 });
  const versionA = await page.evaluate(() => QUENBY_VERSION);
  const keptA = await cached();
  assert.deepEqual(Object.keys(keptA), [`quenby-${versionA}`]);
  for (const file of ['quenby.wasm', 'quenby-title.data', 'quenby-later.data']) {
    assert.ok(keptA[`quenby-${versionA}`].some((u) => u.endsWith(`${file}?v=${versionA}`)), `${file} is kept`);
  }

  // Progress, then the network goes: the page still opens, plays and sounds.
  await game.tapNose();
  await waitForLine(game, /^GameState Changing state from GameStateGame to GameStateCleared$/, 10000);
  await page.waitForFunction(() => Module.quenbyPreferencesSaved(), null, { timeout: 10000 });
  await new Promise((r) => server.server.close(r));
  await ctx.setOffline(true);
  await game.reload();
  assert.deepEqual((await game.state()).saved, { ClearedLevel: 1, SelectLevel: 1 });
  await waitForLine(game, /^Page data complete at \d+ ms$/, 20000);
  await game.tapNose();
  await waitForLine(game, /^GameState Changing state from GameStateTitle to GameStateGame$/);
  assert.ok(game.lines.includes('Sound Touch'), 'the sounds came from the cache too');
  await page.screenshot({ path: path.join(artefacts, 'phone-offline.png') });
  await ctx.setOffline(false);

  assert.deepEqual(game.errors, []);
  await ctx.close();
});
