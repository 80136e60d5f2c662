// Finishes the web site around the built game (quenby.js and quenby.wasm already in the site
// folder): the data folder split into what the title needs and what loads while it shows,
// the page, the web app manifest and its icons, the service worker that keeps the whole
// build, and every file precompressed (brotli and gzip) for web/serve.mjs or any host that
// serves such files with their Content-Encoding.
//
//   node web/build-site.mjs --site DIR --data DIR --pictures FILE --packager FILE_PACKAGER.PY
//                           [--icon SVG]
//
// --pictures lists the pictures the game draws on its title and in the first seconds of a
// round (quenby --pictures-used): those come with the first download, the others later.
// Sounds always come later: a browser holds sound back until the first touch anyway.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync,
         writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));

// Every regular file under dir, as paths relative to it with forward slashes, sorted.
export function filesUnder(dir, prefix = '') {
  const out = [];
  for (const entry of readdirSync(path.join(dir, prefix), { withFileTypes: true })) {
    const rel = prefix ? `${prefix}/${entry.name}` : entry.name;
    if (entry.isDirectory()) out.push(...filesUnder(dir, rel));
    else if (entry.isFile()) out.push(rel);
  }
  return out.sort();
}

// The fonts only some languages draw with ("font" in locale/languages.json): each is a
// package of its own, which the page fetches with the title where the browser asks for one
// of its languages and after the title otherwise. Font (data-relative) -> { name, codes }.
export function languageFonts(data) {
  const file = path.join(data, 'locale', 'languages.json');
  if (!existsSync(file)) return new Map();
  // The authored files may hold // comment lines.
  const text = readFileSync(file, 'utf8').split('\n').filter((l) => !l.trimStart().startsWith('//'));
  const fonts = new Map();
  for (const { code, font } of JSON.parse(text.join('\n')).languages || []) {
    if (!font) continue;
    const stem = path.basename(font).replace(/\.[^.]*$/, '').replace(/[^A-Za-z0-9-]/g, '-');
    if (!fonts.has(font)) fonts.set(font, { name: `quenby-font-${stem}`, codes: [] });
    fonts.get(font).codes.push(code);
  }
  return fonts;
}

// The sound files the catalogue plays as music (data-relative): minutes of sound, by far
// the largest files, and no round waits for them.
export function musicFiles(data) {
  const file = path.join(data, 'sounds.json');
  if (!existsSync(file)) return new Set();
  const text = readFileSync(file, 'utf8').split('\n').filter((l) => !l.trimStart().startsWith('//'));
  return new Set(Object.values(JSON.parse(text.join('\n')).music || {}).map((m) => m.file));
}

// The package a data file belongs to: 'quenby-title' (before the first frame),
// 'quenby-later' (while the title shows), 'quenby-music' (after that) or a language's font
// package. Decided by kind, so new files fall in without a list: music last; every other
// sound (effects, the house video's track) later; a picture later unless the title or the
// first round draws it; a font of some languages only in its own package; everything else
// (the authored records, the catalogues, the game's font) with the title.
export function downloadOf(rel, picturesNeeded, fonts = new Map(), music = new Set()) {
  if (fonts.has(rel)) return fonts.get(rel).name;
  if (music.has(rel)) return 'quenby-music';
  if (rel.startsWith('sounds/')) return 'quenby-later';
  if (/\.(png|jpe?g|webp)$/i.test(rel) && !picturesNeeded.has(rel)) return 'quenby-later';
  return 'quenby-title';
}

// The game's font cut to the characters the game's texts use (web/cut-game-font.py).
function smallerFont(data, to) {
  const python = existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';
  execFileSync(python, [path.join(here, 'cut-game-font.py'), '--data', data, '--texts',
                        path.join(here, '..', 'data', 'locale', 'quenby.pot'), '--out', to],
               { stdio: ['ignore', 'ignore', 'inherit'] });
}

// The web's music at a lower Vorbis quality (sox): the loops are most of the download, the
// page plays them through a phone's speaker or earphones, and at quality 1 their level and
// peaks stay within a fraction of a decibel of the built files at about 40% of the bytes.
export const MUSIC_QUALITY = 1;
function smallerMusic(from, to) {
  try {
    execFileSync('sox', [from, '-C', String(MUSIC_QUALITY), to], { stdio: ['ignore', 'ignore', 'pipe'] });
  } catch (e) {
    throw new Error(`sox could not encode ${from} (${e.message}); scripts/install-deps.sh installs it`);
  }
  // Never a larger file than the build made.
  if (statSync(to).size >= statSync(from).size) cpSync(from, to);
}

// The picture with at most 256 colours (pngquant), which the project's flat drawings take
// without a visible change at a third of the bytes; the picture as it is where that would
// lose too much (a wide gradient) or gain nothing.
function smallerPng(from, to) {
  try {
    execFileSync('pngquant', ['--quality', '85-100', '--speed', '1', '--skip-if-larger',
                              '--strip', '--force', '--output', to, from], { stdio: 'ignore' });
  } catch (e) {
    // 98: not smaller; 99: below the quality floor. Anything else is a missing tool.
    if (e.status !== 98 && e.status !== 99) {
      throw new Error(`pngquant failed on ${from} (${e.message}); scripts/install-deps.sh installs it`);
    }
  }
  if (!existsSync(to)) cpSync(from, to);
}

// The data folder as packages (downloadOf), each NAME.data with its loader NAME.js; returns
// the files of each package by its name.
export function packageData({ site, data, picturesNeeded, packager }) {
  const stage = mkdtempSync(path.join(os.tmpdir(), 'quenby-site-'));
  const fonts = languageFonts(data);
  const music = musicFiles(data);
  const parts = { 'quenby-title': [], 'quenby-later': [], 'quenby-music': [] };
  for (const { name } of fonts.values()) parts[name] = [];
  try {
    for (const rel of filesUnder(data)) {
      const part = downloadOf(rel, picturesNeeded, fonts, music);
      parts[part].push(rel);
      const to = path.join(stage, part, rel);
      mkdirSync(path.dirname(to), { recursive: true });
      if (rel.endsWith('.png')) smallerPng(path.join(data, rel), to);
      else if (rel === 'fonts/game.ttf') smallerFont(data, to);
      else if (music.has(rel) && rel.endsWith('.ogg')) smallerMusic(path.join(data, rel), to);
      else cpSync(path.join(data, rel), to);
    }
    for (const part of Object.keys(parts)) {
      mkdirSync(path.join(stage, part), { recursive: true });
      execFileSync('python3', [packager, path.join(site, `${part}.data`), '--preload',
                               `${path.join(stage, part)}@/data`,
                               `--js-output=${path.join(site, `${part}.js`)}`, '--no-node'],
                   { stdio: ['ignore', 'ignore', 'pipe'] });
    }
  } finally {
    rmSync(stage, { recursive: true, force: true });
  }
  return parts;
}

// The build's version: a hash of every file the page loads, so any change makes a new one.
export function buildVersion(site, files) {
  const hash = createHash('sha256');
  for (const file of [...files].sort()) {
    hash.update(file + '\0');
    hash.update(readFileSync(path.join(site, file)));
  }
  return hash.digest('hex').slice(0, 16);
}

// Writes FILE.br and FILE.gz beside each file that shrinks by it, at the highest levels.
export function precompress(site, files) {
  for (const file of files) {
    const full = path.join(site, file);
    const raw = readFileSync(full);
    const br = zlib.brotliCompressSync(raw, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
                [zlib.constants.BROTLI_PARAM_LGWIN]: zlib.constants.BROTLI_MAX_WINDOW_BITS,
                [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length },
    });
    const gz = zlib.gzipSync(raw, { level: 9 });
    for (const [ext, bytes] of [['.br', br], ['.gz', gz]]) {
      if (bytes.length < raw.length) writeFileSync(full + ext, bytes);
      else rmSync(full + ext, { force: true });
    }
  }
}

function icons(site, svg) {
  const png = (size, out, source = svg) => {
    const drawn = path.join(site, `drawn-${out}`);
    execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), source, '-o', drawn]);
    rmSync(path.join(site, out), { force: true });
    smallerPng(drawn, path.join(site, out));
    rmSync(drawn);
  };
  png(192, 'icon-192.png');
  png(512, 'icon-512.png');
  png(180, 'apple-touch-icon.png');
  // A maskable icon is cut to any shape from the middle 80 %: the drawing sits inside that
  // circle on a square of its own sky.
  const text = readFileSync(svg, 'utf8');
  const viewBox = /viewBox="([^"]+)"/.exec(text)[1].split(/\s+/).map(Number);
  const inner = text.replace(/^[\s\S]*?<svg[^>]*>/, '').replace(/<\/svg>\s*$/, '');
  const [, , w, h] = viewBox;
  const pad = 0.16;
  const masked = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${w} ${h}">` +
    `<rect width="${w}" height="${h}" fill="#9fd8ff"/>` +
    `<svg x="${w * pad}" y="${h * pad}" width="${w * (1 - 2 * pad)}" height="${h * (1 - 2 * pad)}" ` +
    `viewBox="${viewBox.join(' ')}">${inner}</svg></svg>`;
  const maskedSvg = path.join(site, 'icon-maskable.svg');
  writeFileSync(maskedSvg, masked);
  png(512, 'icon-maskable-512.png', maskedSvg);
  rmSync(maskedSvg);
}

// Builds the site; returns { version, packages } (the data files of each package by name).
export function buildSite({ site, data, pictures, packager, icon }) {
  for (const file of ['quenby.js', 'quenby.wasm']) {
    if (!existsSync(path.join(site, file))) throw new Error(`${site} has no ${file}: build the game first`);
  }
  const picturesNeeded = new Set(readFileSync(pictures, 'utf8').split('\n').filter(Boolean));
  const packages = packageData({ site, data, picturesNeeded, packager });
  if (icon) icons(site, icon);
  cpSync(path.join(here, 'manifest.webmanifest'), path.join(site, 'manifest.webmanifest'));

  // Everything the page loads, the page itself and the worker aside (they name the version).
  const loaded = ['quenby.js', 'quenby.wasm', 'manifest.webmanifest'];
  for (const name of Object.keys(packages)) loaded.push(`${name}.js`, `${name}.data`);
  for (const name of ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'apple-touch-icon.png']) {
    if (existsSync(path.join(site, name))) loaded.push(name);
  }
  const version = buildVersion(site, loaded);
  // The page learns which font package each language draws with.
  const languages = {};
  for (const { name, codes } of languageFonts(data).values()) {
    for (const code of codes) languages[code] = name;
  }
  const page = readFileSync(path.join(here, 'index.html'), 'utf8').replaceAll('@VERSION@', version)
    .replace('/*@LANGUAGE_PACKAGES@*/ {}', JSON.stringify(languages));
  writeFileSync(path.join(site, 'index.html'), page);
  // The worker's own bytes change with every build, which is how a browser learns of one.
  const files = ['./', ...loaded.map((f) => (f.startsWith('quenby') ? `${f}?v=${version}` : f))];
  const worker = readFileSync(path.join(here, 'sw.js'), 'utf8')
    .replace('/*@BUILD@*/ null', JSON.stringify({ version, files }));
  writeFileSync(path.join(site, 'sw.js'), worker);
  precompress(site, [...loaded.filter((f) => !f.endsWith('.png')), 'index.html', 'sw.js']);
  return { version, packages };
}

function bytes(site, file) {
  const size = (f) => (existsSync(f) ? statSync(f).size : null);
  const full = path.join(site, file);
  return { raw: size(full), br: size(full + '.br') ?? size(full), gz: size(full + '.gz') ?? size(full) };
}

// Download sizes of the site's files, raw and as served compressed.
export function siteSizes(site) {
  const out = {};
  for (const file of filesUnder(site)) {
    if (!/\.(br|gz)$/.test(file)) out[file] = bytes(site, file);
  }
  return out;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const args = {};
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) {
    const flag = argv[i];
    if (!['--site', '--data', '--pictures', '--packager', '--icon'].includes(flag) || argv[i + 1] === undefined) {
      console.error(`build-site: unknown option or missing value: ${flag}\n` +
                    'usage: node web/build-site.mjs --site DIR --data DIR --pictures FILE ' +
                    '--packager FILE_PACKAGER.PY [--icon SVG]');
      process.exit(2);
    }
    args[flag.slice(2)] = argv[i + 1];
  }
  for (const needed of ['site', 'data', 'pictures', 'packager']) {
    if (!args[needed]) {
      console.error(`build-site: --${needed} is missing`);
      process.exit(2);
    }
  }
  try {
    const { version, packages } = buildSite(args);
    const counts = Object.entries(packages).map(([name, files]) => `${name} ${files.length}`);
    console.log(`build-site: version ${version}; data files by package: ${counts.join(', ')}`);
  } catch (e) {
    console.error(`build-site: ${e.message}`);
    process.exit(1);
  }
}
