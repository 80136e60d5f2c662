// The web build played as a phone plays it: Debian's Chromium driven by playwright-core,
// a 390 x 844 touch screen at device scale 3, and its network and processor slowed as a
// phone's are. Run by scripts/web.sh test chromium (see common.mjs for what it passes).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync, symlinkSync, unlinkSync, writeFileSync } from 'node:fs';
import os from 'node:os';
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
  // Just after its first frame a new page is paused and resumed once, as the browser settles
  // its focus, and a touch in that moment is dropped: a touch meant to play waits until the
  // page has settled, which it has once all its data is there.
  const settled = () => waitForLine(game, /^Page data complete at \d+ ms$/, 60000);
  game.reload = async () => {
    game.lines.length = 0;
    await page.reload();
    await waitForLine(game, FIRST_FRAME, 60000);
    await settled();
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
  await settled();
  return game;
}

// A phone's browser starts every audio context suspended until the player touches the page;
// headless Chromium does not, so the pages of `ctx` (and their frames) are made to start that
// way. A tap on what reaches the speakers measures what the game plays (window.__quenbyLoudness).
async function holdSound(ctx) {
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
}

// The builds the page's service worker keeps: { version: [urls] }, in the page's own terms.
const keptBuilds = (page) => page.evaluate(async () => {
  const out = {};
  for (const name of await caches.keys()) {
    const m = /^quenby-([0-9a-f]+)$/.exec(name);
    if (m) out[m[1]] = (await (await caches.open(name)).keys()).map((r) => r.url);
  }
  return out;
});
// The version of the build whose worker took over last, or null.
const currentBuild = (page) => page.evaluate(async () => {
  const r = await (await caches.open('quenby-current')).match('version');
  return r ? r.text() : null;
});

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
  // Its font came with the title; another language's only after the title showed.
  const firstFrame = Number(FIRST_FRAME.exec(game.lines.find((l) => FIRST_FRAME.test(l)))[1]);
  await waitForLine(game, /^Page data complete at \d+ ms$/, 30000);
  const fontsAt = await game.page.evaluate(() => Object.fromEntries(performance.getEntriesByType('resource')
    .map((e) => [/quenby-font-([\w-]+)\.data/.exec(e.name), e]).filter(([m]) => m)
    .map(([m, e]) => [m[1], { requested: e.startTime, arrived: e.responseEnd }])));
  assert.ok(fontsAt['cjk-ja'] && fontsAt['cjk-ja'].arrived <= firstFrame,
            `the Japanese font is there for the first frame at ${firstFrame} ms: ${JSON.stringify(fontsAt)}`);
  for (const other of ['cjk-ko', 'cjk-zh-Hans']) {
    assert.ok(fontsAt[other] && fontsAt[other].requested >= firstFrame,
              `the ${other} font is asked for after the first frame: ${JSON.stringify(fontsAt)}`);
  }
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
  await holdSound(ctx);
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

test('held sideways: the field between bars with a hint to turn the phone; a press on a bar does nothing',
     { skip }, async () => {
  const url = await served(env.QUENBY_WEB_SITE);
  const ctx = await browser.newContext({ ...PHONE, viewport: { width: 844, height: 390 } });
  const game = await openGame(url, ctx);
  const { page } = game;
  // Where the field lies on the page: as high as the page, as wide as its shape makes it.
  const view = await page.evaluate(() => {
    const hint = document.getElementById('turn');
    const r = hint.getBoundingClientRect();
    return { aspect: Module._quenby_field_aspect(), width: innerWidth, height: innerHeight,
             hint: { shown: getComputedStyle(hint).display !== 'none', text: hint.innerText,
                     right: r.right, width: r.width } };
  });
  const scale = view.height / 1280;  // page px per canvas px
  const left = (view.width - view.height * view.aspect) / 2;
  assert.ok(view.aspect > 0.5 && view.aspect < 1, `the field is taller than wide (${view.aspect})`);
  assert.ok(view.hint.shown, 'the hint to turn the phone shows');
  assert.match(view.hint.text, /Turn your phone/);
  assert.ok(view.hint.width > 100 && view.hint.right <= left + 1,
            `the hint stays on the left bar (it ends at ${view.hint.right}, the field begins at ${left})`);
  const toPage = ([x, y]) => ({ x: left + x * scale, y: y * scale });
  const press = async (point) => {
    await game.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await page.waitForTimeout(150);
    await game.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForTimeout(150);
  };
  // SDL puts a finger on a bar at the field's edge: 0.0 on the left, 1.0 on the right.
  for (const [bar, x] of [['left', left / 2], ['right', view.width - left / 2]]) {
    await press({ x, y: view.height * 0.8 });
    assert.equal((await game.state()).gameState, 'GameStateTitle', `a press on the ${bar} bar started a round`);
  }
  // The settings card opens within the field, the gear's column and all.
  const gear = (await game.state()).widgets.settingsButton.rect;
  await press(toPage([gear[0] + gear[2] / 2, gear[1] + gear[3] / 2]));
  await page.waitForTimeout(300);
  const card = (await game.state()).widgets.settingsPanel;
  assert.equal(card.shown, true, 'the gear opened the settings card');
  const fieldWidth = view.height * view.aspect / scale;
  assert.ok(card.rect[0] >= 0 && card.rect[0] + card.rect[2] <= fieldWidth + 0.5 &&
            card.rect[1] >= 0 && card.rect[1] + card.rect[3] <= 1280,
            `the card ${card.rect} lies on the ${fieldWidth} x 1280 field`);
  await page.screenshot({ path: path.join(artefacts, 'phone-landscape-settings.png') });
  await press(toPage([gear[0] + gear[2] / 2, gear[1] + gear[3] / 2]));
  await page.waitForTimeout(300);
  await page.screenshot({ path: path.join(artefacts, 'phone-landscape.png') });
  await press(toPage((await game.state()).nose.screen));
  await waitForLine(game, /^GameState Changing state from GameStateTitle to GameStateGame$/, 5000);
  assert.deepEqual(game.errors, []);
  await ctx.close();
});

test('haptics reach navigator.vibrate while the vibration switch is on, and nothing breaks where it is missing',
     { skip }, async () => {
  const url = await served(env.QUENBY_WEB_SITE);
  const patterns = JSON.parse(readFileSync(path.join(env.QUENBY_WEB_DATA, 'haptics.json'), 'utf8')
    .replace(/^\s*\/\/.*$/gm, ''));
  // Every call the page makes, kept instead of shaking a phone.
  const recording = await browser.newContext(PHONE);
  await recording.addInitScript(() => {
    window.__vibrations = [];
    Object.defineProperty(Navigator.prototype, 'vibrate', {
      configurable: true, value(pattern) { window.__vibrations.push(pattern); return true; },
    });
  });
  let game = await openGame(url, recording);
  await game.tapNose();
  await waitForLine(game, /^Haptic MediumImpact$/, 5000);
  assert.deepEqual(await game.page.evaluate(() => window.__vibrations), [patterns.MediumImpact.milliseconds],
                   'the touch that starts a round vibrates as long as its pattern');
  // The player turns vibration off: the next round's touch vibrates nothing.
  await game.reload();
  await game.tapWidget('settingsButton');
  await game.page.waitForTimeout(300);
  await game.tapWidget('vibrationSwitch');
  await game.page.waitForTimeout(300);
  await game.tapWidget('settingsButton');
  await game.page.waitForTimeout(300);
  await game.page.evaluate(() => { window.__vibrations.length = 0; });
  await game.tapNose();
  await waitForLine(game, /^GameState Changing state from GameStateTitle to GameStateGame$/, 5000);
  await game.page.waitForTimeout(300);
  assert.deepEqual(await game.page.evaluate(() => window.__vibrations), [], 'vibration is off');
  assert.deepEqual(game.errors, []);
  await recording.close();

  // A browser without a vibrator (Safari, a desktop): the round starts all the same.
  const none = await browser.newContext(PHONE);
  await none.addInitScript(() => { delete Navigator.prototype.vibrate; });
  game = await openGame(url, none);
  assert.equal(await game.page.evaluate(() => typeof navigator.vibrate), 'undefined');
  await game.tapNose();
  await waitForLine(game, /^GameState Changing state from GameStateTitle to GameStateGame$/, 5000);
  assert.deepEqual(game.errors, []);
  await none.close();
});

test('inside a frame of another site: a touch plays, sound unlocks, the host does not scroll, links open a tab',
     { skip }, async () => {
  const url = await served(env.QUENBY_WEB_SITE);
  // A games portal's page, served from another origin of this machine (Chromium keeps a
  // public site from framing a page of the local network): the game in a frame at its top,
  // an article below it to scroll.
  const portal = mkdtempSync(path.join(os.tmpdir(), 'quenby-portal-'));
  writeFileSync(path.join(portal, 'index.html'),
                `<!doctype html><meta name="viewport" content="width=device-width"><body style="margin:0">` +
                `<iframe src="${url}" allow="autoplay; fullscreen" style="border:0;display:block;width:390px;height:700px"></iframe>` +
                `<article style="height:3000px">The portal's other games</article></body>`);
  const host = await served(portal);
  assert.notEqual(new URL(host).origin, new URL(url).origin);
  const ctx = await browser.newContext(PHONE);
  await holdSound(ctx);
  // The links lead off this machine: answer them here instead.
  await ctx.route((u) => !u.href.startsWith(url) && !u.href.startsWith(host),
                  (route) => route.fulfill({ body: 'elsewhere' }));
  const game = await openGame(host, ctx, { frame: url });
  const { page } = game;
  const frame = game.frame();
  const audio = () => frame.evaluate(() => Module.SDL2.audioContext.state);
  assert.equal(await audio(), 'suspended');
  // The first touch in the frame lets the sound play; the card's link opens a tab of its own.
  await game.tapWidget('settingsButton');
  await page.waitForTimeout(400);
  assert.equal(await audio(), 'running', 'the first touch in the frame let the sound play');
  const [tab] = await Promise.all([ctx.waitForEvent('page'), game.tapWidget('twitterButton')]);
  await tab.waitForLoadState();
  assert.match(tab.url(), /^https?:\/\//);
  assert.ok(game.frame().url().startsWith(url), 'the frame still holds the game');
  await tab.close();
  await game.tapWidget('settingsButton');
  await page.waitForTimeout(400);

  // A drag that starts a round: the nose follows, the host page stays where it was.
  const start = (await game.state()).nose.screen;
  await game.touch('touchStart', start);
  for (let i = 1; i <= 15; ++i) {
    await game.touch('touchMove', [start[0], start[1] - 25 * i]);
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(300);
  const state = await game.state();
  await game.touch('touchEnd');
  assert.equal(state.gameState, 'GameStateGame', 'the touch in the frame started a round');
  assert.ok(start[1] - state.nose.screen[1] > 150, `the nose followed the finger up (to ${state.nose.screen})`);
  assert.equal(await page.evaluate(() => scrollY), 0, 'the drag scrolled the host page');
  await page.screenshot({ path: path.join(artefacts, 'phone-in-a-frame.png') });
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
    const pictures = Number(/(\d+) ms/.exec(await waitFor(lines, /^Page data part 1 of \d+ at \d+ ms$/, 90000))[1]);
    const complete = Number(/(\d+)/.exec(await waitFor(lines, /^Page data complete at \d+ ms$/, 120000))[1]);
    // Playable once the round runs with its plants drawn: at once where their pictures came
    // with the title, else when the pictures after it have.
    const round = lines.some((l) => l.startsWith('Missing texture')) ? Math.max(started, pictures) : started;
    results.push({ network: net.name, firstFrameMs: firstFrame, roundPlayableMs: round,
                   soundsAndPicturesMs: pictures, everythingMs: complete, bytesBeforeFirstFrame: before });
    await ctx.close();
  }
  figures.networks = results;
  console.log(results.map((r) => `# ${r.network}: first frame ${r.firstFrameMs} ms, round playable ` +
                                  `${r.roundPlayableMs} ms, sounds and pictures ${r.soundsAndPicturesMs} ms, ` +
                                  `all data ${r.everythingMs} ms, ` +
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
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  const versionA = await page.evaluate(() => QUENBY_VERSION);
  await page.waitForFunction(async (v) => {
    const r = await (await caches.open('quenby-current')).match('version');
    return r && (await r.text()) === v;
  }, versionA, { timeout: 30000 });
  const keptA = await keptBuilds(page);
  assert.deepEqual(Object.keys(keptA), [versionA]);
  for (const file of ['quenby.wasm', 'quenby-title.data', 'quenby-later.data', 'quenby-music.data']) {
    assert.ok(keptA[versionA].some((u) => u.endsWith(`${file}?v=${versionA}`)), `${file} is kept`);
  }

  // Progress, then the network goes: the page still opens, plays and sounds.
  await game.tapNose();
  await waitForLine(game, /^GameState Changing state from GameStateGame to GameStateCleared$/, 10000);
  await page.waitForFunction(() => Module.quenbyPreferencesSaved(), null, { timeout: 10000 });
  // A connection the browser still holds open would keep close() waiting for ever.
  await new Promise((r) => {
    server.server.close(r);
    server.server.closeAllConnections();
  });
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

test('a new build replaces the kept one whole, and the saves outlive the update', { skip }, async () => {
  // Two builds of one site, apart in their data (level 2's length), each with a level 1
  // short enough for a tap to clear. The address serves whichever `current` points to.
  const build = (seconds) => withLevels((levels) => {
    levels[0].levelSecoundLength = 2;
    levels[1].levelSecoundLength = seconds;
  });
  const buildA = siteWithData('update-a', build(40));
  const buildB = siteWithData('update-b', build(41));
  const current = path.join(path.dirname(buildA), 'current');
  symlinkSync(buildA, current);
  const url = await served(current);
  const ctx = await browser.newContext(PHONE);
  const game = await openGame(url, ctx);
  const { page } = game;
  const version = () => page.evaluate(() => QUENBY_VERSION);
  const versionA = await version();
  await waitForLine(game, /^Page data complete at \d+ ms$/, 30000);
  await page.waitForFunction(async (v) => {
    const r = await (await caches.open('quenby-current')).match('version');
    return r && (await r.text()) === v;
  }, versionA, { timeout: 30000 });
  await game.tapNose();
  await waitForLine(game, /^GameState Changing state from GameStateGame to GameStateCleared$/, 10000);
  await page.waitForFunction(() => Module.quenbyPreferencesSaved(), null, { timeout: 10000 });

  // The second build goes up. The visit after it still plays the first, whole, from its
  // cache, while the second is kept beside it; the visit after that plays the second.
  unlinkSync(current);
  symlinkSync(buildB, current);
  await game.reload();
  assert.equal(await version(), versionA, 'a page opened from the cache plays the build it came with');
  // The new build's worker keeps it whole and takes over: asked for here rather than
  // waited for, so the test does not race the page's own question.
  const outcome = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    // The build whose worker took over last: a quick new worker may be installed and in
    // charge before this first looks, and then it is no longer installing or waiting.
    const took = async () => {
      const r = await (await caches.open('quenby-current')).match('version');
      return r ? r.text() : null;
    };
    for (let i = 0; i < 200; ++i) {
      const worker = registration.installing || registration.waiting;
      if (worker) {
        return new Promise((resolve) => {
          const check = () => {
            if (worker.state === 'activated' || worker.state === 'redundant') resolve(worker.state);
          };
          worker.addEventListener('statechange', check);
          check();
        });
      }
      if ((await took()) !== QUENBY_VERSION) return 'activated';
      await new Promise((r) => setTimeout(r, 100));
    }
    return registration.active ? 'no new worker' : 'no worker';
  });
  assert.equal(outcome, 'activated', `the new build's worker: ${game.lines.filter((l) => /build|kept|Offline/i.test(l))}`);
  const both = Object.keys(await keptBuilds(page));
  assert.equal(both.length, 2, `both builds are kept while a page of the first is open: ${both}`);
  assert.notEqual(await currentBuild(page), versionA);
  await game.reload();
  const versionB = await version();
  assert.notEqual(versionB, versionA, 'the second visit after the update plays the new build');
  await waitForLine(game, /^Page data complete at \d+ ms$/, 30000);
  await page.waitForFunction(async () =>
    (await caches.keys()).filter((n) => /^quenby-[0-9a-f]+$/.test(n)).length === 1, null, { timeout: 30000 });
  const keptB = await keptBuilds(page);
  assert.deepEqual(Object.keys(keptB), [versionB], 'the old build is gone whole');
  assert.equal(await currentBuild(page), versionB);
  const files = keptB[versionB].filter((u) => /quenby[^/]*\?v=/.test(u));
  assert.ok(files.length > 5 && files.every((u) => u.endsWith(`?v=${versionB}`)),
            `the kept files are all of the new build: ${files.join(', ')}`);
  // Everything this page loaded came from its own build.
  const loaded = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name)
    .filter((u) => /\/quenby[^/]*\?v=/.test(u)));
  assert.ok(loaded.length > 3 && loaded.every((u) => u.endsWith(`?v=${versionB}`)), loaded.join(', '));
  const state = await game.state();
  assert.deepEqual(state.saved, { ClearedLevel: 1, SelectLevel: 1 }, 'the progress outlived the update');
  assert.deepEqual(game.errors, []);
  await ctx.close();
});
