// Serves a built site folder over HTTP on the loopback address, for playing the web build
// on this machine and for its browser test. Nothing but files under the folder is served.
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
};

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
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        // A rebuilt game is picked up by the next reload.
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
      });
      if (req.method === 'HEAD') {
        res.end();
        return;
      }
      createReadStream(file).pipe(res);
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
