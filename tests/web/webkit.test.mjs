// The web build in WebKit, the engine of every browser on an iPhone: Debian's WebKitGTK
// MiniBrowser driven through WebKitWebDriver (W3C WebDriver, npm selenium-webdriver), in a
// 390 x 844 full-screen window on a virtual screen of that size. WebKitGTK's driver sends no
// touch, so the pointer plays the finger (SDL turns both into the same press). Run by scripts/web.sh test webkit.
import { before, after } from 'node:test';
import { existsSync } from 'node:fs';
import { env, recordFigures, setUp, tearDown } from './common.mjs';
import { engineTests } from './engines.mjs';

const driverPath = env.QUENBY_BROWSER || '/usr/bin/WebKitWebDriver';
const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const skip = !existsSync(driverPath) ? `no WebKitWebDriver at ${driverPath}`
  : !existsSync(miniBrowser) ? `no MiniBrowser at ${miniBrowser}` : false;

let webdriver;
const figures = {};

async function startDriver() {
  const { Builder, Capabilities } = webdriver;
  const { DriverService } = await import('selenium-webdriver/remote/index.js');
  const { findFreePort } = await import('selenium-webdriver/net/portprober.js');
  const caps = new Capabilities();
  caps.setBrowserName('MiniBrowser');
  // Full screen on a virtual screen of the phone's size: a window of the browser keeps its
  // toolbar, which holds the page no narrower than 447 px.
  caps.set('webkitgtk:browserOptions', { binary: miniBrowser, args: ['--automation', '--full-screen'] });
  const port = await findFreePort();
  // loopback: the driver's address is 127.0.0.1, never the machine's own.
  const service = new DriverService(driverPath, { port, loopback: true, args: [`--port=${port}`] });
  const url = await service.start();
  const session = await new Builder().usingServer(url).withCapabilities(caps).build();
  const driver = {
    open: async (address) => {
      await session.get(address);
    },
    evaluate: (fn, ...args) => session.executeScript(`return (${fn}).apply(null, arguments)`, ...args),
    lines: async () => {
      try {
        return (await session.executeScript('return window.Module && Module.logLines ? Module.logLines.slice() : []')) || [];
      } catch {
        return [];
      }
    },
    press: (x, y) => session.actions({ async: true }).move({ x: Math.round(x), y: Math.round(y), origin: 'viewport' }).press().perform(),
    move: (x, y) => session.actions({ async: true }).move({ x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 }).perform(),
    release: () => session.actions({ async: true }).release().perform(),
    reload: () => session.navigate().refresh(),
    screenshot: async (file) => {
      const { writeFileSync } = await import('node:fs');
      writeFileSync(file, Buffer.from(await session.takeScreenshot(), 'base64'));
    },
    close: async () => {
      await session.quit().catch(() => {});
      await service.kill();
    },
  };
  await session.get('about:blank');
  await session.manage().window().setRect({ width: 390, height: 844 });
  return driver;
}

before(async () => {
  if (skip) return;
  setUp();
  webdriver = await import('selenium-webdriver');
});

after(() => {
  tearDown();
  if (!skip) recordFigures({ webkit: figures });
});

engineTests({ engine: 'WebKit', skip, start: startDriver, finger: 'the pointer', press: 'press', figures });
