// Serves a built site folder over HTTP on the loopback address, for playing the web build
// on this machine and for its browser test. Nothing but files under the folder is served.
// Served as a good web host serves it, so that what is measured through it is what a player
// waits for: FILE.br (brotli) where the browser takes it, else FILE.gz, with its
// Content-Encoding; an ETag, so a browser that has the file gets a short "not modified".
//
//   node web/serve.mjs SITE_DIR [PORT]     (PORT 0 or absent: any free port)
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  // The browser compiles the game while it downloads only when the type says wasm.
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
};

// The encodings a request's Accept-Encoding takes (q=0 refuses one).
export function acceptedEncodings(header) {
  const out = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([\d.]+)\s*$/.exec(p)).find(Boolean);
    if (name && !(q && Number(q[1]) === 0)) out.add(name);
  }
  return out;
}

// The file under `root` that a request path names, or null when it names none: the path
// is decoded and normalised first, so ".." and encoded slashes cannot leave the folder.
export function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const relative = path.normalize('/' + decoded).replace(/^\/+/, '');
  const file = path.join(root, relative === '' ? 'index.html' : relative);
  const inside = path.relative(root, file);
  if (inside.startsWith('..') || path.isAbsolute(inside)) return null;
  return file;
}

// Starts serving `root` on 127.0.0.1; resolves to { server, url }.
export function serve(root, port = 0) {
  const base = path.resolve(root);
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let file = resolveInside(base, req.url || '/');
    try {
      if (file && (await fs.stat(file)).isDirectory()) file = path.join(file, 'index.html');
      const stat = file ? await fs.stat(file) : null;
      if (!stat || !stat.isFile()) throw new Error('not a file');
      const accepted = acceptedEncodings(req.headers['accept-encoding']);
      let body = file;
      let bodyStat = stat;
      let encoding = null;
      for (const [name, ext] of [['br', '.br'], ['gzip', '.gz']]) {
        if (!accepted.has(name)) continue;
        const variant = await fs.stat(file + ext).catch(() => null);
        if (variant && variant.isFile()) {
          body = file + ext;
          bodyStat = variant;
          encoding = name;
          break;
        }
      }
      const etag = `"${bodyStat.size.toString(36)}-${Math.floor(bodyStat.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        // A rebuilt game is picked up by the next reload.
        'Cache-Control': 'no-cache',
        ETag: etag,
        Vary: 'Accept-Encoding',
        'X-Content-Type-Options': 'nosniff',
      };
      if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, headers).end();
        return;
      }
      if (encoding) headers['Content-Encoding'] = encoding;
      headers['Content-Length'] = bodyStat.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') {
        res.end();
        return;
      }
      createReadStream(body).pipe(res);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, portText] = process.argv.slice(2);
  const port = portText === undefined ? 0 : Number(portText);
  if (!root || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node web/serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  try {
    await fs.access(path.join(root, 'index.html'));
  } catch {
    console.error(`serve: ${root} has no index.html (build it with scripts/web.sh)`);
    process.exit(1);
  }
  const { url } = await serve(root, port);
  console.log(`Serving ${path.resolve(root)} at ${url} (Ctrl-C stops)`);
}
