// The checks every browser engine must pass, written once over a small driver interface
// that each engine's test file fills in (webkit.test.mjs, firefox.test.mjs):
//   open(url)            a new 390 x 844 page at the address, resolved when it has loaded
//   evaluate(fn, ...a)   runs fn(...a) in the page, resolves to its JSON-able result
//   press(x, y), move(x, y), release()   one finger (or the pointer, where the engine's
//                        driver cannot send touch), in CSS px of the page
//   reload()             reloads the page
//   lines()              the page's console lines so far (a copy)
//   screenshot(file)     a PNG of the page
//   close()
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { artefacts, desktopDrag, env, FIRST_FRAME, served, siteWithData, STATE_LINE,
         withLevels } from './common.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(driver, what, check, timeout = 30000) {
  const start = Date.now();
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() - start > timeout) {
      assert.fail(`${what} did not happen within ${timeout} ms; the page said:\n${(await driver.lines()).join('\n')}`);
    }
    await sleep(50);
  }
}

const firstFrame = (driver) =>
  waitFor(driver, 'the first frame', async () => (await driver.lines()).find((l) => FIRST_FRAME.test(l)), 60000);
const state = (driver) =>
  driver.evaluate(() => JSON.parse(Module.UTF8ToString(Module._quenby_state_json())));
const toPage = async (driver, [x, y]) => {
  const w = await driver.evaluate(() => window.innerWidth);
  return [(x * w) / 720, (y * w) / 720];
};
// The face rises into the title after the first frame: the nose's place once it has come to
// rest (the same in two reads 100 ms apart), where a finger can press it.
async function restingNose(driver) {
  let last = null;
  return waitFor(driver, 'the nose coming to rest', async () => {
    const now = (await state(driver)).nose.screen;
    const rested = last !== null && now[0] === last[0] && now[1] === last[1];
    last = now;
    if (!rested) await sleep(100);
    return rested ? now : null;
  }, 10000);
}

// The title fills a phone's screen without scrolling; a touch on the face starts a round and
// the nose follows the finger as on the desktop; a hidden page pauses; sound starts after
// the first touch. Returns figures for the report.
export async function playsARound(driver, url, artefacts, desktop) {
  await driver.open(url);
  const first = Number(FIRST_FRAME.exec(await firstFrame(driver))[1]);
  const view = await driver.evaluate(() => ({
    canvas: [canvas.clientWidth, canvas.clientHeight],
    scroll: [document.scrollingElement.scrollWidth, document.scrollingElement.scrollHeight],
    inner: [innerWidth, innerHeight],
    ratio: devicePixelRatio,
    drawn: [canvas.width, canvas.height],
    box: [canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height],
    // Without WebGL the game draws in software onto a 2D canvas: whether its picture
    // reaches the canvas's far corner (near it: grass, never the transparent blank).
    farCorner: (() => {
      const c2d = canvas.getContext('2d');
      return c2d ? c2d.getImageData(Math.floor(canvas.width * 0.95), Math.floor(canvas.height * 0.95), 1, 1).data[3] : null;
    })(),
    audio: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none',
  }));
  assert.deepEqual(view.inner, [390, 844], 'the page is a phone\'s 390 x 844');
  assert.deepEqual(view.canvas, view.inner, 'the canvas fills the page');
  assert.deepEqual(view.scroll, view.inner, 'nothing to scroll');
  // WebKit lays the canvas out 843.98 px high: a pixel's fraction of it is no blur. Drawn
  // in software, the canvas has the page's CSS pixels, which is all SDL's framebuffer fills.
  const software = view.farCorner !== null;
  const scale = software ? 1 : view.ratio;
  assert.ok(view.drawn.every((d, i) => Math.abs(d - view.box[i] * scale) < 1),
            `the canvas has ${scale} pixels a CSS pixel (${software ? 'software' : 'WebGL'}, device ratio ` +
            `${view.ratio}): ${view.drawn} for a box of ${view.box}`);
  if (software) assert.equal(view.farCorner, 255, 'the game\'s picture fills the canvas to its far corner');
  let s = await state(driver);
  assert.equal(s.gameState, 'GameStateTitle');
  await driver.screenshot(path.join(artefacts, 'title.png'));

  // A press on the nose, then a drag up and to the left.
  const offsets = Array.from({ length: 20 }, (_, i) => [-8 * (i + 1), -12 * (i + 1)]);
  const start = await restingNose(driver);
  await driver.press(...(await toPage(driver, start)));
  for (const [dx, dy] of offsets) {
    await driver.move(...(await toPage(driver, [start[0] + dx, start[1] + dy])));
    await sleep(16);
  }
  await sleep(600);
  s = await state(driver);
  assert.equal(s.gameState, 'GameStateGame', 'the touch on the title started a round');
  const moved = [s.nose.screen[0] - start[0], s.nose.screen[1] - start[1]];
  const expected = desktop(offsets);
  assert.ok(Math.abs(moved[0] - expected.moved[0]) < 10 && moved[1] < -200,
            `the nose moved ${moved} in the page and ${expected.moved} on the desktop`);
  const pageLines = (await driver.lines()).filter((l) => STATE_LINE.test(l));
  assert.deepEqual(pageLines.slice(0, expected.stateLines.length), expected.stateLines,
                   'the page logs the same state changes as the desktop');
  await driver.screenshot(path.join(artefacts, 'round.png'));

  // The first touch let the sound play: the context runs, and the round's sounds were asked for.
  const audio = await waitFor(driver, 'the sound starting', async () => {
    const a = await driver.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    return a === 'running' ? a : null;
  }, 10000);
  assert.equal(audio, 'running');
  assert.ok((await driver.lines()).includes('Sound Touch'), 'the touch sound was asked for');

  // The page is hidden: the game's clock stops with it and goes on after.
  const before = await state(driver);
  await driver.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    Module.pauseMainLoop();
  });
  await sleep(1500);
  await driver.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: false, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    Module.resumeMainLoop();
  });
  await sleep(100);
  const back = await state(driver);
  assert.ok(back.timeMs - before.timeMs < 300,
            `the game clock ran ${back.timeMs - before.timeMs} ms over 1600 ms with the page hidden`);
  await waitFor(driver, 'the pause', async () => (await driver.lines()).some((l) => /application paused : True/.test(l)));
  await sleep(400);
  assert.ok((await state(driver)).timeMs > back.timeMs + 150, 'the clock runs again');
  await driver.release();
  return { firstTitleFrameMs: first, audioBeforeTouch: view.audio };
}

// A cleared level is still cleared after a reload (IndexedDB).
export async function keepsProgress(driver, url) {
  await driver.open(url);
  await firstFrame(driver);
  await driver.press(...(await toPage(driver, await restingNose(driver))));
  await sleep(100);
  await driver.release();
  await waitFor(driver, 'the clear', async () =>
    (await driver.lines()).includes('GameState Changing state from GameStateGame to GameStateCleared'), 15000);
  await waitFor(driver, 'the save reaching IndexedDB', () => driver.evaluate(() => Module.quenbyPreferencesSaved()), 10000);
  await driver.reload();
  await waitFor(driver, 'the reloaded game', async () => {
    try {
      return (await driver.evaluate(() => typeof Module !== 'undefined' && Module.calledRun && Module._quenby_state_json !== undefined)) &&
             (await state(driver)).gameState === 'GameStateTitle';
    } catch {
      return false;
    }
  }, 60000);
  const s = await state(driver);
  assert.deepEqual(s.saved, { ClearedLevel: 1, SelectLevel: 1 });
  assert.equal(s.widgets.nextLevelText.text, '2', 'the title offers the next level');
}

// The two tests every engine runs, on drivers from `start()`; `finger` says what plays the
// finger there ("a touch", "the pointer") and `press` what that first contact is called.
// The first test's figures go into `figures`.
export function engineTests({ engine, skip, start, finger, press, figures }) {
  const withDriver = async (use) => {
    const driver = await start();
    try {
      await use(driver);
    } finally {
      await driver.close();
    }
  };
  test(`${engine}: the title fills a phone, ${finger} plays a round, a hidden page pauses, sound follows the first ${press}`,
       { skip }, () => withDriver(async (driver) => {
    Object.assign(figures, await playsARound(driver, await served(env.QUENBY_WEB_SITE), artefacts, desktopDrag));
  }));
  test(`${engine}: a cleared level is still cleared after a reload`, { skip }, () => withDriver(async (driver) => {
    const site = siteWithData('short', withLevels((levels) => { levels[0].levelSecoundLength = 2; }));
    await keepsProgress(driver, await served(site));
    await driver.screenshot(path.join(artefacts, 'after-reload.png'));
  }));
}
