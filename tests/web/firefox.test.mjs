// The web build in Gecko: Debian's Firefox ESR, headless, driven through WebDriver BiDi by
// npm's puppeteer-core, with a 390 x 844 page at device scale 3 and touch sent as touch.
// Headless Firefox has no WebGL here, so the game draws with SDL's software renderer.
// Run by scripts/web.sh test firefox.
import { before, after } from 'node:test';
import { existsSync } from 'node:fs';
import { env, recordFigures, setUp, tearDown } from './common.mjs';
import { engineTests } from './engines.mjs';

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

engineTests({ engine: 'Firefox', skip, start: startPage, finger: 'a touch', press: 'touch', figures });
