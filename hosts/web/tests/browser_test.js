'use strict';
// The page in headless chromium as a 390 x 844 touch phone: it loads, plays from home to a
// finished car cleanup with real touches (a drag among them), starts sound, answers ads "not
// available", takes the browser's Back as the Back key and a hidden page as the background,
// keeps the coins across a reload, loses no write with a second tab open, and reports no page
// error. Usage: node browser_test.js WEB_DIR [--screenshot FILE]
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../serve.js');

const args = process.argv.slice(2);
const webDir = path.resolve(args[0] || 'build-web/web');
const shotAt = args.includes('--screenshot') ? args[args.indexOf('--screenshot') + 1] : null;
// The native headless host, to replay the page's recording with (optional).
const simBinary = args.includes('--sim') ? args[args.indexOf('--sim') + 1] : null;
const gateShotAt = args.includes('--gate-screenshot') ? args[args.indexOf('--gate-screenshot') + 1] : null;

const DESIGN_W = 640, DESIGN_H = 1096;

let passed = 0, failed = 0;
function check(ok, what) {
  if (ok) { passed++; console.log('ok   ' + what); } else { failed++; console.log('FAIL ' + what); }
}

// The page's game clock: frames stepped since launch, and the running scene.
const frames = (page) => page.evaluate(() => Module._web_frames());
const scene = (page) => page.evaluate(() => Module.UTF8ToString(Module._web_scene()));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
async function untilFrame(page, frame) {
  while ((await frames(page)) < frame) await sleep(4);
}
async function waitFrames(page, n) { await untilFrame(page, (await frames(page)) + n); }
async function untilScene(page, name, seconds) {
  const end = Date.now() + seconds * 1000 * 3;  // game seconds, with room for a slow machine
  while (Date.now() < end) {
    if ((await scene(page)) === name) return true;
    await sleep(20);
  }
  return false;
}

// Real touches through the browser's input pipeline, at design points (origin bottom left).
class Finger {
  constructor(page, cdp) { this.page = page; this.cdp = cdp; this.at = null; }
  async box() {
    if (!this.rect) {
      this.rect = await this.page.evaluate(() => {
        const r = document.getElementById('game').getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
      });
    }
    return this.rect;
  }
  async send(type, x, y) {
    const r = await this.box();
    const point = { x: r.left + (x / DESIGN_W) * r.width, y: r.top + (1 - y / DESIGN_H) * r.height, id: 1 };
    await this.cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: type === 'touchEnd' ? [] : [point] });
    this.at = type === 'touchEnd' ? null : [x, y];
  }
  down(x, y) { return this.send('touchStart', x, y); }
  move(x, y) { return this.send('touchMove', x, y); }
  up() { return this.send('touchEnd', 0, 0); }
}

// Plays a headless-host scenario's input lines with real touches, on the page's own frame clock.
async function play(page, finger, script) {
  for (const raw of script.split('\n')) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const [cmd, ...rest] = line.split(/\s+/);
    const n = rest.map(Number);
    switch (cmd) {
      case 'set': case 'get': case 'dump': case 'screenshot': break;
      case 'wait': await waitFrames(page, Math.round(n[0] * 60)); break;
      case 'frames': await waitFrames(page, n[0]); break;
      case 'down': await finger.down(n[0], n[1]); break;
      case 'move': await finger.move(n[0], n[1]); break;
      case 'up': await finger.up(); break;
      case 'tap':
        await finger.down(n[0], n[1]);
        await waitFrames(page, Math.round((rest.length > 2 ? n[2] : 0.1) * 60));
        await finger.up();
        break;
      case 'glide': case 'drag': {
        if (cmd === 'drag') await finger.down(n[0], n[1]);
        const [tx, ty, s] = cmd === 'drag' ? n.slice(2) : n;
        const steps = Math.round(s * 60);
        const [fx, fy] = finger.at;
        for (let i = 1; i <= steps; ++i) {
          await waitFrames(page, 1);
          await finger.move(fx + ((tx - fx) * i) / steps, fy + ((ty - fy) * i) / steps);
        }
        if (cmd === 'drag') await finger.up();
        break;
      }
      case 'jiggle': {
        const [rx, ry] = finger.at, r = rest.length > 1 ? n[1] : 2;
        for (let i = 0; i < n[0]; ++i) {
          await waitFrames(page, 1);
          await finger.move(rx + (i % 2 ? -r : r), ry);
        }
        await finger.move(rx, ry);
        break;
      }
      case 'until':
        if (!(await untilScene(page, rest[0], rest.length > 1 ? n[1] : 30))) {
          throw new Error('never reached ' + rest[0] + ' (now ' + (await scene(page)) + ')');
        }
        break;
      default: throw new Error('unknown script line: ' + line);
    }
  }
}

async function openPhone(browser, url, errors) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36',
  });
  page.on('pageerror', (e) => errors.push('page error: ' + e.message));
  page.on('error', (e) => errors.push('page crashed: ' + e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push('console: ' + m.text()); });
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => globalThis.minichores && minichores.firstFrameMs !== null, { timeout: 30000 });
  const firstFrameMs = await page.evaluate(() => minichores.firstFrameMs);
  return { page, firstFrameMs, wallMs: Date.now() - started };
}

const coins = (page) => page.evaluate(() => minichores.store.getText("coin"));

// --- The grown-ups' gate and the session's recording.
const gateShown = (page) => page.evaluate(() => Module.UTF8ToString(Module._web_gate()));
const urlsOpened = (page) => page.evaluate(() => minichores.shell.log.filter((e) => e[0] === 'url'));
const DIGIT_WORDS = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
// Key k of the gate in design points: three rows of three 160-point keys, 24 points apart.
const keyCentre = (k) => [56 + (k % 3) * 184 + 80, 640 - Math.floor(k / 3) * 184 - 80];
const GATE_CLOSE = [578, 1028];
const RATE_BUTTON = [105, 408];
async function tapAt(page, finger, [x, y]) {
  await finger.down(x, y);
  await waitFrames(page, 6);
  await finger.up();
  await waitFrames(page, 2);
}

async function gateAndRecording(page, finger) {
  // A new visit on the same store: the recording starts from what the play before left.
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => minichores.firstFrameMs !== null, { timeout: 30000 });
  await untilScene(page, 'Scene_Home', 5);
  await waitFrames(page, 210);  // the home scene's buttons have slid in
  await tapAt(page, finger, RATE_BUTTON);
  const first = await gateShown(page);
  if (gateShotAt) await page.screenshot({ path: gateShotAt });
  await tapAt(page, finger, GATE_CLOSE);
  check(first.includes('|') && (await gateShown(page)) === '' && (await urlsOpened(page)).length === 0,
    'rate us shows the gate ("' + first + '"); its close button opens nothing');
  // A dismissal makes the next question wait 5 s; then an adult reads the words and types.
  await waitFrames(page, 330);
  await tapAt(page, finger, RATE_BUTTON);
  let shown = await gateShown(page);
  for (let i = 0; i < 100 && shown === 'wait'; ++i) { await sleep(100); shown = await gateShown(page); }
  const [words, keys] = shown.split('|');
  for (const word of words.split(' ')) {
    await tapAt(page, finger, keyCentre(keys.indexOf(String(DIGIT_WORDS.indexOf(word)))));
  }
  const opened = await urlsOpened(page);
  check((await gateShown(page)) === '' && opened.length === 1 &&
    opened[0][1] === 'market://details?id=org.minichores.kids',
  'the answered gate hands the shell exactly the game\'s address (' + JSON.stringify(opened) + ')');

  const recording = await page.evaluate(() => Module.UTF8ToString(Module._web_recording()));
  const seed = (recording.match(/--seed (\d+) --like-window/) || [])[1];
  const downs = recording.split('\n').filter((l) => l.startsWith('down ')).length;
  check(seed !== undefined && downs === 2,
    'the recording names its seed and holds only the two taps the game got (' + downs + ' downs)');
  if (simBinary) {
    const file = path.join(os.tmpdir(), 'minichores-session-' + process.pid + '.sim');
    fs.writeFileSync(file, recording);
    const run = require('child_process').spawnSync(simBinary, ['--seed', seed, '--like-window', file],
      { encoding: 'utf8' });
    fs.rmSync(file, { force: true });
    const trace = (run.stdout || '').split('\n').filter(Boolean).map((l) => JSON.parse(l));
    const replayedUrls = trace.filter((e) => e.ev === 'url').map((e) => e.address);
    const enters = trace.filter((e) => e.ev === 'enter').map((e) => e.scene);
    check(run.status === 0 && replayedUrls.length === 2 && enters[enters.length - 1] === (await scene(page)),
      'the headless host replays the recording (exit ' + run.status + ', url requests ' +
      JSON.stringify(replayedUrls) + ', last scene ' + enters[enters.length - 1] + ')');
  }
}

// Headless chromium with a fresh profile: software WebGL, nothing fetched but the page.
async function launch(profile) {
  const flags = ['--headless=new', '--disable-gpu', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    '--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-sync',
    '--autoplay-policy=user-gesture-required', '--user-data-dir=' + profile];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: flags, userDataDir: profile });
}

async function main() {
  const server = await serve({ root: webDir, host: '127.0.0.1', port: 0 });
  const url = 'http://127.0.0.1:' + server.address().port + '/';
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'minichores-chromium-'));
  const browser = await launch(profile);
  const errors = [];
  try {
    const { page, firstFrameMs } = await openPhone(browser, url, errors);
    check(firstFrameMs > 0, 'the page loads and draws its first frame (' + firstFrameMs.toFixed(0) + ' ms after navigation)');
    const cdp = await page.target().createCDPSession();
    const finger = new Finger(page, cdp);
    const script = fs.readFileSync(path.join(__dirname, 'browser_play.sim'), 'utf8');
    await play(page, finger, script);
    const after = await page.evaluate(() => ({
      scene: Module.UTF8ToString(Module._web_scene()),
      highest: minichores.store.getText('HighestLevel'),
      played: minichores.audio.played,
      decoded: minichores.audio.decoded,
      state: minichores.audio.ctx ? minichores.audio.ctx.state : 'none',
      ads: minichores.shell.log.filter((e) => e[0] === 'ads' && e[1] === 'available'),
      work: minichores.frameWorkMs.slice(),
    }));
    check(after.scene === 'Scene_Selection' && after.highest === "i:1",
      'home to a finished car cleanup by touch, drags included (back at ' + after.scene + ', HighestLevel ' + after.highest + ')');
    check(after.played > 0 && after.decoded > 0 && after.state === 'running',
      'sound was started (' + after.played + ' effects asked for, ' + after.decoded +
      ' sounds decoded, audio ' + after.state + ')');
    check(after.ads.length > 0 && after.ads.every((e) => e[3] === false),
      'ads are answered "not available" (' + after.ads.length + ' asks)');
    if (shotAt) await page.screenshot({ path: shotAt });

    // The phone's Back button (a step back in the history) is the game's Back key: home again.
    await page.evaluate(() => history.back());
    check(await untilScene(page, 'Scene_Home', 3), 'the browser\'s Back is the game\'s Back key (selection → home)');
    // A hidden page is the app in the background: no steps, sound suspended; shown, it goes on.
    const life = await page.evaluate(async () => {
      const pause = () => new Promise((r) => setTimeout(r, 600));
      const show = (hidden) => {
        Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      };
      const f0 = Module._web_frames();
      show(true);
      await pause();
      const away = { stepped: Module._web_frames() - f0, audio: minichores.audio.ctx.state };
      const f1 = Module._web_frames();
      show(false);
      await pause();
      return { ...away, after: Module._web_frames() - f1, resumed: minichores.audio.ctx.state };
    });
    check(life.stepped <= 1 && life.audio === 'suspended' && life.after > 0 && life.resumed === 'running',
      'hidden → background (' + life.stepped + ' steps, audio ' + life.audio + '), shown → foreground (' +
      life.after + ' steps, audio ' + life.resumed + ')');
    const work = after.work.sort((a, b) => a - b);
    console.log('bench: page load to first frame ' + firstFrameMs.toFixed(0) + ' ms; game+draw per frame: median ' +
      work[Math.floor(work.length / 2)].toFixed(3) + ' ms, 95th ' + work[Math.floor(work.length * 0.95)].toFixed(3) + ' ms');

    // The grown-ups' gate and a recorded session.
    await gateAndRecording(page, finger);

    // The coins survive a reload.
    const before = await coins(page);
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => minichores.firstFrameMs !== null, { timeout: 30000 });
    check(before !== null && (await coins(page)) === before, 'a reload keeps the coins (' + before + ')');

    // A second tab: both write, neither loses the other's write, and each reads the other's.
    const second = await openPhone(browser, url, errors);
    await sleep(300);
    await page.bringToFront();
    await page.evaluate(() => minichores.store.setText('tabOne', 'i:1'));
    await second.page.evaluate(() => minichores.store.setText('tabTwo', 'i:2'));
    await sleep(200);
    const seen = await Promise.all([page, second.page].map((p) =>
      p.evaluate(() => [minichores.store.getText('tabOne'), minichores.store.getText('tabTwo'),
        minichores.store.getText("coin")])));
    await second.page.close();
    await page.reload({ waitUntil: 'load' });
    const kept = await page.evaluate(() => [minichores.store.getText('tabOne'), minichores.store.getText('tabTwo')]);
    check(JSON.stringify(seen[0]) === JSON.stringify(seen[1]) && kept[0] === 'i:1' && kept[1] === 'i:2' &&
      seen[1][2] === before, 'a second tab loses no write and sees the first one\'s (' + JSON.stringify(seen[1]) + ')');
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  check(errors.length === 0, 'no page error' + (errors.length ? ': ' + errors.join(' | ') : ''));
  console.log(passed + ' passed, ' + failed + ' failed');
  process.exit(failed ? 1 : 0);
}

module.exports = { launch, play, openPhone, Finger, untilScene, waitFrames };

if (require.main === module) {
  main().catch((e) => {
    console.log('FAIL ' + e.stack);
    console.log(passed + ' passed, ' + (failed + 1) + ' failed');
    process.exit(1);
  });
}
