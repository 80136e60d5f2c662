// The web build played as a phone plays it: Debian's Chromium driven by playwright-core,
// a 390 x 844 touch screen at device scale 3. Run by scripts/web.sh test, which builds the
// site and names it and the tools here through the environment:
//   QUENBY_WEB_SITE       the built site folder (index.html, quenby.js/.wasm/.data)
//   QUENBY_WEB_DATA       the data folder the site's package was made from
//   QUENBY_FILE_PACKAGER  emscripten's file_packager.py, to package data copies
//   QUENBY_DESKTOP        the desktop game, whose log the page's must match
//   QUENBY_WEB_ARTEFACTS  where screenshots and figures are kept
//   QUENBY_CHROMIUM       the browser (default /usr/bin/chromium)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync,
         cpSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from '../../web/serve.mjs';

const env = process.env;
const chromiumPath = env.QUENBY_CHROMIUM || '/usr/bin/chromium';
const artefacts = env.QUENBY_WEB_ARTEFACTS || mkdtempSync(path.join(os.tmpdir(), 'quenby-web-'));
const skip = existsSync(chromiumPath) ? false : `no browser at ${chromiumPath}`;

// English, whatever the machine's language: the checks read the game's English texts.
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
                isMobile: true, locale: 'en-US' };
const STATE_LINE = /^(GameState|Player) Changing state from \w+ to \w+$/;

let chromium;
let browser;
const servers = [];
let temp;
const figures = {};

// A copy of the site whose data package is made from a changed copy of the data folder.
function siteWithData(name, changeLevels) {
  const data = path.join(temp, `${name}-data`);
  const site = path.join(temp, `${name}-site`);
  cpSync(env.QUENBY_WEB_DATA, data, { recursive: true });
  const levelsFile = path.join(data, 'levels.json');
  const levels = JSON.parse(readFileSync(levelsFile, 'utf8'));
  changeLevels(levels.levels);
  writeFileSync(levelsFile, JSON.stringify(levels, null, 2));
  mkdirSync(site);
  for (const file of ['index.html', 'quenby.js', 'quenby.wasm']) {
    symlinkSync(path.join(env.QUENBY_WEB_SITE, file), path.join(site, file));
  }
  execFileSync('python3', [env.QUENBY_FILE_PACKAGER, path.join(site, 'quenby.data'), '--preload',
                           `${data}@/data`, `--js-output=${path.join(site, 'quenby-data.js')}`,
                           '--no-node'], { stdio: ['ignore', 'ignore', 'pipe'] });
  return site;
}

async function served(site) {
  const s = await serve(site);
  servers.push(s.server);
  return s.url;
}

// The game in a fresh phone context: its console lines, its state and its canvas.
async function openGame(url, context) {
  const ctx = context || (await browser.newContext(PHONE));
  const page = await ctx.newPage();
  const game = { ctx, page, lines: [], errors: [] };
  page.on('console', (m) => game.lines.push(m.text()));
  page.on('pageerror', (e) => game.errors.push(String(e)));
  game.cdp = await ctx.newCDPSession(page);
  game.load = async () => {
    game.lines.length = 0;
    await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 60000 });
    await waitForLine(game, /^Page first frame at \d+ ms$/);
  };
  game.state = () =>
    page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._quenby_state_json())));
  // Canvas px (the game's screen, 720 wide) to the page's CSS px.
  game.toPage = async ([x, y]) => {
    const w = await page.evaluate(() => window.innerWidth);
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
  await page.goto(url);
  await game.load();
  return game;
}

async function waitForLine(game, pattern, timeout = 20000) {
  const start = Date.now();
  for (;;) {
    const line = game.lines.find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() - start > timeout) {
      assert.fail(`no console line ${pattern} within ${timeout} ms; the page said:\n` +
                  game.lines.join('\n'));
    }
    await new Promise((r) => setTimeout(r, 25));
  }
}

// The same drag on the desktop game, headless: its state lines and the nose's movement.
function desktopDrag(offsets) {
  const dir = mkdtempSync(path.join(temp, 'desktop-'));
  const run = (script) => {
    writeFileSync(path.join(dir, 'script.txt'), script);
    execFileSync(env.QUENBY_DESKTOP, ['--headless', '--data', env.QUENBY_WEB_DATA, '--prefs',
                                      path.join(dir, 'prefs'), '--script', path.join(dir, 'script.txt'),
                                      '--log', path.join(dir, 'log.txt')],
                 { env: { ...env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
    return readFileSync(path.join(dir, 'log.txt'), 'utf8').split('\n');
  };
  run(`0 dump ${path.join(dir, 'start.json')}\n`);
  const start = JSON.parse(readFileSync(path.join(dir, 'start.json'), 'utf8')).nose.screen;
  const lines = [`0 down ${start[0]} ${start[1]}`];
  offsets.forEach(([dx, dy], i) => lines.push(`${16 * (i + 1)} move ${start[0] + dx} ${start[1] + dy}`));
  const end = 16 * offsets.length + 600;
  lines.push(`${end} dump ${path.join(dir, 'end.json')}`, `${end + 16} quit`);
  const log = run(lines.join('\n') + '\n');
  const nose = JSON.parse(readFileSync(path.join(dir, 'end.json'), 'utf8')).nose.screen;
  return { stateLines: log.filter((l) => STATE_LINE.test(l)),
           moved: [nose[0] - start[0], nose[1] - start[1]] };
}

before(async () => {
  if (skip) return;
  for (const name of ['QUENBY_WEB_SITE', 'QUENBY_WEB_DATA', 'QUENBY_FILE_PACKAGER', 'QUENBY_DESKTOP']) {
    assert.ok(env[name], `${name} is not set (run the test through scripts/web.sh test)`);
  }
  ({ chromium } = await import('playwright-core'));
  browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
  temp = mkdtempSync(path.join(os.tmpdir(), 'quenby-web-test-'));
  mkdirSync(artefacts, { recursive: true });
});

after(async () => {
  if (browser) await browser.close();
  for (const s of servers) s.close();
  if (temp) rmSync(temp, { recursive: true, force: true });
  if (!skip) writeFileSync(path.join(artefacts, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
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
  await game.page.reload();
  await game.load();
  state = await game.state();
  assert.equal(state.language, 'ko', "the stored choice beats the browser's languages");
  assert.equal(caption(state), '레벨');
  await ctx.close();
});

test('a cleared level is still cleared after a reload', { skip }, async () => {
  // Level 1 lasts two seconds here, less than its first shot takes to arrive.
  const url = await served(siteWithData('short', (levels) => { levels[0].levelSecoundLength = 2; }));
  const game = await openGame(url);
  const { page } = game;
  assert.equal((await game.state()).widgets.nextLevelText.text, '1');
  const nose = (await game.state()).nose.screen;
  await game.touch('touchStart', nose);
  await page.waitForTimeout(100);
  await game.touch('touchEnd');
  await waitForLine(game, /^GameState Changing state from GameStateGame to GameStateCleared$/, 10000);
  await page.waitForFunction(() => Module.quenbyPreferencesSaved(), null, { timeout: 10000 });

  await page.reload();
  await game.load();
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
  const url = await served(siteWithData('short', (levels) => { levels[0].levelSecoundLength = 2; }));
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

test('frame time at the densest level', { skip }, async () => {
  // The last level, the hardest and among the densest (hundreds of bullets at once), played
  // first.
  const url = await served(siteWithData('dense', (levels) => {
    const [dense] = levels.splice(levels.length - 1, 1);
    levels.unshift(dense);
  }));
  const game = await openGame(url);
  const { page } = game;
  // Keep the nose moving in circles so it lives while the crowd builds up.
  const centre = (await game.state()).nose.screen;
  await game.touch('touchStart', centre);
  let most = 0;
  const figuresRead = () => page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._quenby_frame_figures())));
  const began = Date.now();
  let frames;
  for (let i = 0; Date.now() - began < 6000; ++i) {
    const a = i / 15;
    await game.touch('touchMove', [centre[0] + 200 * Math.cos(a), centre[1] - 350 + 250 * Math.sin(a)]);
    await page.waitForTimeout(32);
    if (i % 10 === 0) most = Math.max(most, (await game.state()).bullets);
    if (frames === undefined && Date.now() - began > 2000) { await figuresRead(); frames = null; }
  }
  const f = await figuresRead();
  await game.touch('touchEnd');
  await page.screenshot({ path: path.join(artefacts, 'phone-densest-level.png') });
  assert.ok(f.frames > 20, `only ${f.frames} frames in 4 s`);
  assert.ok(most > 50, `only ${most} bullets at once`);
  figures.densestLevel = { bullets: most, frames: f.frames, meanMs: f.meanMs, p95Ms: f.p95Ms, maxMs: f.maxMs };
  await game.ctx.close();
});
