// What the browser tests of every engine share: the built site and copies of it with
// changed data, served on the loopback address, and the desktop game to compare with.
// scripts/web.sh test names them through the environment:
//   QUENBY_WEB_SITE       the built site folder (index.html, quenby.js/.wasm, the data packages)
//   QUENBY_WEB_DATA       the data folder the site's packages were made from
//   QUENBY_WEB_PICTURES   the pictures that come with the title (quenby --pictures-used)
//   QUENBY_FILE_PACKAGER  emscripten's file_packager.py, to package data copies
//   QUENBY_DESKTOP        the desktop game, whose log the page's must match
//   QUENBY_WEB_ARTEFACTS  where screenshots and figures are kept
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { buildSite } from '../../web/build-site.mjs';
import { serve } from '../../web/serve.mjs';

export const env = process.env;
export const artefacts = env.QUENBY_WEB_ARTEFACTS || mkdtempSync(path.join(os.tmpdir(), 'quenby-web-'));
export const STATE_LINE = /^(GameState|Player) Changing state from \w+ to \w+$/;
export const FIRST_FRAME = /^Page first frame at (\d+) ms$/;

const servers = [];
let temp;

export function setUp() {
  for (const name of ['QUENBY_WEB_SITE', 'QUENBY_WEB_DATA', 'QUENBY_WEB_PICTURES',
                      'QUENBY_FILE_PACKAGER', 'QUENBY_DESKTOP']) {
    assert.ok(env[name], `${name} is not set (run the test through scripts/web.sh test)`);
  }
  temp = mkdtempSync(path.join(os.tmpdir(), 'quenby-web-test-'));
  mkdirSync(artefacts, { recursive: true });
}

export function tearDown() {
  for (const s of servers) s.close();
  if (temp) rmSync(temp, { recursive: true, force: true });
}

// A copy of the site whose data packages are made from a changed copy of the data folder:
// change(data folder) edits it. The same game code, split and page as the built site.
let copies = 0;
export function siteWithData(name, change) {
  // Numbered: two tests may make copies of the same name.
  copies += 1;
  const data = path.join(temp, `${name}-${copies}-data`);
  const site = path.join(temp, `${name}-${copies}-site`);
  cpSync(env.QUENBY_WEB_DATA, data, { recursive: true });
  change(data);
  mkdirSync(site);
  for (const file of ['quenby.js', 'quenby.wasm']) {
    symlinkSync(path.join(env.QUENBY_WEB_SITE, file), path.join(site, file));
  }
  buildSite({ site, data, pictures: env.QUENBY_WEB_PICTURES, packager: env.QUENBY_FILE_PACKAGER });
  return site;
}

// Edits the level list of a data folder: change(levels) on its array of levels.
export function withLevels(change) {
  return (data) => {
    const file = path.join(data, 'levels.json');
    const levels = JSON.parse(readFileSync(file, 'utf8'));
    change(levels.levels);
    writeFileSync(file, JSON.stringify(levels, null, 2));
  };
}

// Serves a site folder; resolves to its address.
export async function served(site) {
  const s = await serve(site);
  servers.push(s.server);
  return s.url;
}

// Waits until a line of `lines` (an array that fills as the page logs) matches.
export async function waitForLine(lines, pattern, timeout = 20000) {
  const start = Date.now();
  for (;;) {
    const line = lines.find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() - start > timeout) {
      assert.fail(`no console line ${pattern} within ${timeout} ms; the page said:\n` + lines.join('\n'));
    }
    await new Promise((r) => setTimeout(r, 25));
  }
}

// The same drag on the desktop game, headless: its state lines and the nose's movement.
export function desktopDrag(offsets) {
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

// Merges figures into the artefacts' figures.json (each engine's test adds its own).
export function recordFigures(figures) {
  const file = path.join(artefacts, 'figures.json');
  let all = {};
  try {
    all = JSON.parse(readFileSync(file, 'utf8'));
  } catch {
    // none yet
  }
  writeFileSync(file, JSON.stringify({ ...all, ...figures }, null, 2) + '\n');
}
