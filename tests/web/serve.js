// Serves a folder over HTTP on one address and port (0: any free port), for trying the page
// and for its tests. Prints "serving http://ADDRESS:PORT/" once listening.
//   usage: node serve.js FOLDER [ADDRESS] [PORT]
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

function serve(folder, address, port) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (file !== root && !file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404).end('not found'); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-store' });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(port, address, () => resolve(server)));
}

module.exports = { serve };

if (require.main === module) {
  const [folder, address = '127.0.0.1', port = '8080'] = process.argv.slice(2);
  if (!folder) { console.error('usage: node serve.js FOLDER [ADDRESS] [PORT]'); process.exit(2); }
  serve(folder, address, Number(port)).then((server) => {
    const a = server.address();
    console.log(`serving http://${a.address}:${a.port}/`);
  });
}
