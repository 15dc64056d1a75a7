'use strict';
// Figures of the web version beside the native ones (not a test: it prints, it never fails):
// program and data sizes, page load to first frame, and the game's work per frame in the busiest
// scene, each with its goal and the ratio to it. Usage, after a native and a web build:
//   node bench/web_bench.js [ROOT]
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');

const root = path.resolve(process.argv[2] || path.join(__dirname, '..'));
const web = path.join(root, 'build-web/web');
const tests = path.join(root, 'hosts/web/tests');
const { launch, play, openPhone, Finger } = require(path.join(tests, 'browser_test.js'));
const { serve } = require(path.join(root, 'hosts/web/serve.js'));

const kb = (n) => (n / 1024).toFixed(0) + ' KB';
const median = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
const pct = (a, p) => a.slice().sort((x, y) => x - y)[Math.min(a.length - 1, Math.floor(a.length * p))];
function row(what, value, goal, unit) {
  const ratio = goal ? '  (goal ' + goal + ' ' + unit + ', ratio ' + (value / goal).toFixed(2) + ')' : '';
  console.log(what.padEnd(58) + value.toFixed(unit === 'KB' ? 0 : 3) + ' ' + unit + ratio);
}
function sizes(file) {
  const bytes = fs.readFileSync(file);
  return [bytes.length / 1024, zlib.gzipSync(bytes, { level: 9 }).length / 1024];
}

async function main() {
  const [wasm, wasmGz] = sizes(path.join(web, 'minichores-web.wasm'));
  const [js, jsGz] = sizes(path.join(web, 'minichores-web.js'));
  const [data, dataGz] = sizes(path.join(web, 'minichores-web.data'));
  const [simWasm, simWasmGz] = sizes(path.join(root, 'build-web/bin/minichores-sim.wasm'));
  row('page program (wasm, no SQLite)', wasm, 1024, 'KB');
  row('page program gzipped', wasmGz, 400, 'KB');
  row('page loader (js)', js, 0, 'KB');
  row('page loader gzipped', jsGz, 0, 'KB');
  row('pack archive without sounds (data)', data, 0, 'KB');
  row('pack archive gzipped', dataGz, 0, 'KB');
  row('headless host for node (wasm, with SQLite)', simWasm, 0, 'KB');
  row('headless host for node gzipped', simWasmGz, 0, 'KB');

  const server = await serve({ root: web, host: '127.0.0.1', port: 0 });
  const url = 'http://127.0.0.1:' + server.address().port + '/';
  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'minichores-bench-'));
    const browser = await launch(profile);
    const { firstFrameMs } = await openPhone(browser, url, []);
    firsts.push(firstFrameMs);
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  row('page load to first frame, median of 5 fresh loads', median(firsts), 1000, 'ms');

  // The busiest scene: the car cleanup while its intro flies in and the pump sparkles.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'minichores-bench-'));
  const browser = await launch(profile);
  const { page } = await openPhone(browser, url, []);
  const cdp = await page.target().createCDPSession();
  const script = fs.readFileSync(path.join(tests, 'browser_play.sim'), 'utf8').split('\n');
  const upTo = script.findIndex((l) => l.startsWith('wait 7.5'));
  await page.evaluate(() => { minichores.frameWorkMs.length = 0; });
  await play(page, new Finger(page, cdp), script.slice(0, upTo + 1).join('\n'));
  const work = await page.evaluate(() => minichores.frameWorkMs.slice());
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  row('page: game + drawing per frame, median (car cleanup)', median(work), 1, 'ms');
  row('page: game + drawing per frame, 95th percentile', pct(work, 0.95), 1, 'ms');

  // Beside it, the desktop host's own drawing of a frame (the host's rasterizer, no GPU).
  const renderBench = path.join(root, 'build/bin/bench-render');
  if (fs.existsSync(renderBench)) {
    const out = execFileSync(renderBench, ['--benchmark_filter=SurfaceCanvasFrame', '--benchmark_min_time=0.5',
      '--benchmark_format=json'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    for (const b of JSON.parse(out).benchmarks) {
      const ms = b.time_unit === 'ms' ? b.real_time : b.real_time / 1e6;
      row('desktop: ' + b.name.split('/')[0] + ' (own rasterizer)', ms, 0, 'ms');
    }
  }
}

main().catch((e) => { console.error(e.stack); process.exit(1); });
