// The web build in Gecko: Debian's Firefox ESR, headless, driven through WebDriver BiDi by
// npm's puppeteer-core, with a 390 x 844 page at device scale 3 and touch sent as touch.
// Headless Firefox has no WebGL here, so the game draws with SDL's software renderer.
// Run by scripts/web.sh test firefox.
import { test, before, after } from 'node:test';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { artefacts, desktopDrag, env, recordFigures, served, setUp, siteWithData, tearDown,
         withLevels } from './common.mjs';
import { keepsProgress, playsARound } from './engines.mjs';

const firefoxPath = env.QUENBY_BROWSER || '/usr/bin/firefox-esr';
const skip = existsSync(firefoxPath) ? false : `no Firefox at ${firefoxPath}`;

let puppeteer;
let browser;
const figures = {};

async function startPage() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  let finger = null;
  return {
    errors,
    open: (url) => page.goto(url),
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    lines: async () => lines.slice(),
    press: async (x, y) => { finger = await page.touchscreen.touchStart(x, y); },
    move: (x, y) => (finger ? finger.move(x, y) : page.touchscreen.touchMove(x, y)),
    release: async () => {
      if (finger) await finger.end();
      else await page.touchscreen.touchEnd();
      finger = null;
    },
    reload: async () => {
      lines.length = 0;
      await page.reload();
    },
    screenshot: (file) => page.screenshot({ path: file }),
    close: () => context.close(),
  };
}

before(async () => {
  if (skip) return;
  setUp();
  puppeteer = (await import('puppeteer-core')).default;
  browser = await puppeteer.launch({ browser: 'firefox', executablePath: firefoxPath, headless: true });
});

after(async () => {
  if (browser) await browser.close();
  tearDown();
  if (!skip) recordFigures({ firefox: figures });
});

test('Firefox: the title fills a phone, a touch plays a round, a hidden page pauses, sound follows the first touch',
     { skip }, async () => {
  const driver = await startPage();
  try {
    Object.assign(figures, await playsARound(driver, await served(env.QUENBY_WEB_SITE),
                                             artefacts, desktopDrag));
  } finally {
    await driver.close();
  }
});

test('Firefox: a cleared level is still cleared after a reload', { skip }, async () => {
  const driver = await startPage();
  try {
    const site = siteWithData('short', withLevels((levels) => { levels[0].levelSecoundLength = 2; }));
    await keepsProgress(driver, await served(site));
    await driver.screenshot(path.join(artefacts, 'after-reload.png'));
  } finally {
    await driver.close();
  }
});
