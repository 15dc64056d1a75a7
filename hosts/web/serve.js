'use strict';
// A small static server for the built page: node hosts/web/serve.js DIR [--listen ADDRESS]
// [--port N]. Listens on 127.0.0.1 unless another address is asked for (a phone on the same
// network needs the machine's own address); prints the page's address.
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.mp3': 'audio/mpeg',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml', '.png': 'image/png',
};

function parse(argv) {
  const o = { root: null, host: '127.0.0.1', port: 8080 };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--listen') o.host = argv[++i];
    else if (a === '--port') o.port = Number(argv[++i]);
    else if (!o.root) o.root = a;
    else throw new Error('unexpected argument ' + a);
  }
  if (!o.root || !o.host || !Number.isInteger(o.port) || o.port < 0 || o.port > 65535) {
    throw new Error('usage: serve.js DIR [--listen ADDRESS] [--port N]');
  }
  o.root = path.resolve(o.root);
  return o;
}

function serve(options) {
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') { res.writeHead(405); res.end(); return; }
    let name;
    try { name = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch (e) { name = null; }
    // Only files inside the folder: no "..", no other root.
    const file = name && path.resolve(options.root, '.' + path.posix.normalize('/' + name));
    if (!file || (file !== options.root && !file.startsWith(options.root + path.sep))) {
      res.writeHead(400); res.end(); return;
    }
    const target = fs.existsSync(file) && fs.statSync(file).isDirectory() ? path.join(file, 'index.html') : file;
    fs.stat(target, (err, st) => {
      if (err || !st.isFile()) { res.writeHead(404, { 'Content-Type': 'text/plain' }); res.end('not found'); return; }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(target)] || 'application/octet-stream',
        'Content-Length': st.size,
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
      });
      if (req.method === 'HEAD') { res.end(); return; }
      fs.createReadStream(target).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.port, options.host, () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  let options;
  try { options = parse(process.argv.slice(2)); } catch (e) { console.error(e.message); process.exit(2); }
  serve(options).then((server) => {
    const { address, port } = server.address();
    const shown = address.includes(':') ? '[' + address + ']' : address;
    console.log('minichores: open http://' + shown + ':' + port + '/ (Ctrl-C stops)');
  }, (e) => { console.error('minichores: cannot listen: ' + e.message); process.exit(1); });
}
