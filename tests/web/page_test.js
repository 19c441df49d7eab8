// The browser page in headless Chromium (Debian's): it loads from a local server and shows the
// editor, the sample levels arrive on the first visit, keys and clicks reach the program (the key
// help, a load, test play, painting), leaving the page keeps unsaved work at once, a level saved
// through the menu is still there after a reload (IndexedDB), a second tab waits for the first,
// a level link in the address opens its level while a bad one changes nothing, sound starts at
// the first key and a game controller steers, the clear
// check runs in Web Workers, and the fixed-clock hook's pictures are the desktop replay tool's.
// Prints "N passed, N failed".
//   usage: node page_test.js PAGE_FOLDER [SCREENSHOT_FOLDER]
'use strict';
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

const [pageFolder, shotFolder] = process.argv.slice(2);
const results = { passed: 0, failed: 0 };
function check(name, ok, detail) {
  if (ok) results.passed++;
  else results.failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${ok || detail === undefined ? '' : ': ' + detail}`);
}
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The canvas as the page shows it: a screenshot decoded in the page itself, summed up as the
// share of black pixels, the number of distinct colours, and a sample of pixels to compare.
async function picture(page, name) {
  const canvas = await page.$('#canvas');
  const png = await canvas.screenshot({ encoding: 'base64' });
  if (shotFolder) require('fs').writeFileSync(path.join(shotFolder, name + '.png'), Buffer.from(png, 'base64'));
  return page.evaluate(async (data) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const c = new OffscreenCanvas(image.width, image.height);
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const px = g.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    let black = 0;
    const sample = [];
    for (let i = 0; i < px.length; i += 4) {
      const rgb = (px[i] << 16) | (px[i + 1] << 8) | px[i + 2];
      if (rgb === 0) black++;
      if (colours.size < 100000) colours.add(rgb);
      if ((i / 4) % 97 === 0) sample.push(rgb);
    }
    return { width: image.width, height: image.height, black: black / (px.length / 4), colours: colours.size, sample };
  }, png);
}

// The share of sampled pixels that differ, leaving out the editor's tile sample at the top left
// and the notice line at the bottom when `steady` is set.
function differing(a, b, steady = false) {
  let n = 0, counted = 0;
  for (let i = 0; i < a.sample.length; i++) {
    const p = i * 97, x = p % a.width, y = Math.floor(p / a.width);
    if (steady && ((x < 120 && y < 120) || y >= a.height * 0.85)) continue;
    counted++;
    if (a.sample[i] !== b.sample[i]) n++;
  }
  return n / counted;
}

async function press(page, key, holdMs = 120) {
  await page.keyboard.down(key);
  await pause(holdMs);  // several frames: the program reads the keys' state once a frame
  await page.keyboard.up(key);
  await pause(120);
}

async function levelFiles(page) {
  return page.evaluate(() => FS.readdir('/data/levels').filter((n) => n !== '.' && n !== '..').sort());
}

// A page of its own (a fresh browser context: no files kept from before) at `address`, once its
// program has run a second.
async function freshPage(browser, address, errors) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 960 });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(address);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.filesWritten >= 1, { timeout: 15000 });
  await pause(1000);
  return { page, context };
}

// A level link in the address opens its level as a load through the menu does; a bad one
// leaves the level as it was. The code is base64url of the level's raw DEFLATE stream.
async function linkCases(browser, url, errors) {
  const bytes = require('fs').readFileSync(path.join(__dirname, '../../levels/level_003.lvl'));
  const code = require('zlib').deflateRawSync(bytes).toString('base64url');
  const plain = await freshPage(browser, url, errors);
  const empty = await picture(plain.page, 'link-none');
  for (const d of ['Escape', 'ArrowDown', 'Enter', '0', '0', '3', 'Enter']) await press(plain.page, d);
  await pause(300);
  const loaded = await picture(plain.page, 'link-loaded-003');
  await plain.context.close();
  const cases = [
    { name: 'a link opens its level', hash: '#l=' + code, want: loaded },
    { name: 'a link with padding is refused', hash: '#l=' + code + '=', want: empty },
    { name: 'a code that is no level (too short) is refused', hash: '#l=' + require('zlib').deflateRawSync(bytes.subarray(0, 480)).toString('base64url'), want: empty },
    { name: 'text that is no code is refused', hash: '#l=not*a*code', want: empty },
  ];
  for (const c of cases) {
    const { page, context } = await freshPage(browser, url + c.hash, errors);
    const shown = await picture(page, 'link-' + cases.indexOf(c));
    const address = await page.evaluate(() => location.href);
    check(c.name, differing(shown, c.want, true) < 0.01 && address === url,
      `${differing(shown, c.want, true)} of the pixels differ from the level wanted; the address: ${address}`);
    await context.close();
  }
}

// The same replay script run by the page's fixed-clock hook ("?replay": the headless host, a
// 15 ms tick a frame, no browser-driven frames) and by the desktop's vorbelline-replay gives the
// same 640 x 480 pictures, pixel for pixel. Each script writes BMP shots; the desktop's run in a
// folder of its own with the samples under samples/, as the scenario tests run.
const fixedClockScripts = [
  { name: 'the editor at start', script: 'frames 3\nshot start.bmp\n' },
  { name: 'painting cells and the palette', script: `frames 2
move -3000 -3000
frames 1
wheel -120
frames 1
press left
frames 1
move 66 0
frames 1
move 0 60
frames 1
release left
frames 2
shot painted.bmp
down f2
frames 1
up f2
press right
frames 1
move 40 90
frames 3
shot palette.bmp
release right
frames 2
shot chosen.bmp
` },
  { name: 'a sample level and test play with keys held', script: `level samples/level_001.lvl
frames 3
shot loaded.bmp
down tab
frames 1
up tab
frames 2
down space
frames 1
up space
frames 3
down right
frames 90
shot right.bmp
up right
down left up
frames 110
shot left.bmp
up left up
frames 20
shot later.bmp
` },
  { name: 'a rectangle and a selection', script: `frames 2
move -3000 -3000
frames 1
wheel -120
frames 1
down r
frames 1
up r
frames 1
move 33 30
frames 1
press left
frames 1
move 99 90
frames 1
shot rectangle_drawn.bmp
release left
frames 1
shot rectangle.bmp
down s
frames 1
up s
frames 1
move -66 -30
frames 1
press left
frames 1
move 132 60
frames 1
release left
frames 2
shot selection.bmp
` },
];

// Pixels of a 24-bit bottom-up BMP as the replay tools write it: [width, height, rows of BGR].
function bmpPixels(bytes) {
  const width = bytes.readInt32LE(18), height = bytes.readInt32LE(22);
  return { width, height, data: bytes.subarray(bytes.readUInt32LE(10)) };
}

// How two pictures differ: "" when every pixel is the same, else the count and where.
function pixelDifference(page, desktop) {
  const a = bmpPixels(page), b = bmpPixels(desktop);
  if (a.width !== b.width || a.height !== b.height) return `${a.width}x${a.height} against ${b.width}x${b.height}`;
  const stride = Math.ceil((a.width * 3) / 4) * 4;
  let n = 0, left = a.width, top = a.height, right = -1, bottom = -1;
  for (let row = 0; row < a.height; row++)
    for (let x = 0; x < a.width; x++) {
      const i = row * stride + x * 3;
      if (a.data[i] === b.data[i] && a.data[i + 1] === b.data[i + 1] && a.data[i + 2] === b.data[i + 2]) continue;
      const y = a.height - 1 - row;
      n++;
      left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y);
    }
  return n === 0 ? '' : `${n} pixels differ, within (${left}, ${top})-(${right}, ${bottom})`;
}

async function fixedClockCases(browser, url, errors) {
  const fs = require('fs'), os = require('os'), { execFileSync } = require('child_process');
  const root = path.join(__dirname, '../..');
  const replayTool = process.env.REPLAY_TOOL || path.join(root, 'build/vorbelline-replay');
  if (!fs.existsSync(replayTool)) {
    console.log(`skip the fixed-clock pictures: no desktop replay tool at ${replayTool} ` +
      '(cmake --build build --target vorbelline-replay)');
    return;
  }
  for (const c of fixedClockScripts) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorbelline-fixed-clock-'));
    fs.mkdirSync(path.join(folder, 'samples'));
    for (const f of fs.readdirSync(path.join(root, 'levels')).filter((n) => /^level_\d+\.lvl$/.test(n)))
      fs.copyFileSync(path.join(root, 'levels', f), path.join(folder, 'samples', f));
    fs.writeFileSync(path.join(folder, 'script.txt'), c.script);
    execFileSync(replayTool, ['script.txt'], { cwd: folder, stdio: 'pipe' });
    const shots = [...c.script.matchAll(/^shot (\S+)/gm)].map((m) => m[1]);

    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(url + '?replay');
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.replayReady === true, { timeout: 15000 });
    const taken = await page.evaluate((script, names) => {
      FS.writeFile('/replay/script.txt', script);
      const status = Module._runReplayScript();
      const pictures = names.map((n) => {
        const bytes = FS.readFile('/replay/' + n);
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);
      });
      return { status, pictures };
    }, c.script, shots);
    await context.close();
    const differences = taken.status !== 0 ? [`the script stopped at line ${taken.status}`] : shots.map((n, i) => {
      const d = pixelDifference(Buffer.from(taken.pictures[i], 'base64'), fs.readFileSync(path.join(folder, n)));
      if (d && shotFolder) fs.writeFileSync(path.join(shotFolder, 'fixed-clock-page-' + n), Buffer.from(taken.pictures[i], 'base64'));
      return d && `${n}: ${d}`;
    }).filter((d) => d);
    check(`fixed clock, ${c.name}: the page's pictures are the desktop's`, differences.length === 0, differences.join('; '));
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

async function waitFor(page, what, condition, ms = 15000, ...args) {
  try {
    await page.waitForFunction(condition, { timeout: ms, polling: 50 }, ...args);
    return true;
  } catch (e) {
    check(what, false, 'timed out');
    return false;
  }
}

// "?course" plays the samples as a course: the first sample is played at once, the clear check
// finds its par in Web Workers and the times file under /data/state is written and kept in
// IndexedDB; Esc asks whether to leave, and "yes" goes back to the editor.
async function courseCases(browser, url, errors) {
  const times = '/data/state/vorbelline/times.ini';
  const { page, context } = await freshPage(browser, url + '?course', errors);
  const editor = await freshPage(browser, url, errors);
  await press(editor.page, 'h');  // a key: the first start card goes, as the course's keys make it go
  await press(editor.page, 'h');
  await pause(300);
  const inEditor = await picture(editor.page, 'course-editor');
  await editor.context.close();
  const first = await picture(page, 'course-first');
  check('?course starts the course on the first sample, not in the editor', differing(first, inEditor, true) > 0.2,
    `${differing(first, inEditor, true)} of the pixels differ from the editor's`);
  const parFound = await waitFor(page, 'the course finds the first level\'s par in workers',
    (f) => FS.analyzePath(f).exists && /=- [0-9]+$/m.test(FS.readFile(f, { encoding: 'utf8' })), 120000, times);
  if (parFound) {
    await pause(1500);  // its write-back, which the write itself starts
    await page.reload();
    if (await waitFor(page, 'the course page starts again', () => typeof Module !== 'undefined' && Module.filesLoaded)) {
      const text = await page.evaluate((f) => FS.analyzePath(f).exists ? FS.readFile(f, { encoding: 'utf8' }) : '', times);
      check('the times file survives a reload', /^[0-9a-f]{16}=- [0-9]+$/m.test(text), text);
      await pause(1000);
    }
  }
  await press(page, 'Escape');
  await press(page, 'ArrowRight');
  await press(page, 'Enter');
  await pause(300);
  const left = await picture(page, 'course-left');
  check('leaving the course goes back to the editor', differing(left, inEditor, true) < 0.05,
    `${differing(left, inEditor, true)} of the pixels differ from the editor's`);
  await context.close();
}

// The clear check in Web Workers, fed to the editor as the desktop's check feeds it: F9 on a
// sample finds its way, F9 again plays it; an edit while it runs ends its workers; a fruit walled
// in by stone cannot be completed. The lines the editor reads and the workers started and ended
// are counted in the page.
async function clearCheckCases(browser, url, errors) {
  const zlib = require('zlib'), fs = require('fs');
  const linkTo = (bytes) => url + '#l=' + zlib.deflateRawSync(bytes).toString('base64url');
  const watch = (page) => page.evaluate(() => {
    window.checkLines = [];
    window.workers = { started: 0, ended: 0 };
    const read = Module.solverChecks.read;
    Module.solverChecks.read = (id) => {
      const text = read(id);
      if (text) window.checkLines.push(...text.trim().split('\n'));
      return text;
    };
    const Plain = window.Worker;
    window.Worker = class extends Plain {
      constructor(...args) { super(...args); workers.started++; }
      terminate() { workers.ended++; super.terminate(); }
    };
  });
  const lines = (page) => page.evaluate(() => checkLines.join(' | '));

  const sample = fs.readFileSync(path.join(__dirname, '../../levels/level_001.lvl'));
  const { page, context } = await freshPage(browser, linkTo(sample), errors);
  await watch(page);
  // Started, then cancelled by painting the empty tile over a fruit (undone after).
  await press(page, 'F9');
  if (await waitFor(page, 'a check starts its workers', () => workers.started > 0, 5000)) {
    await page.mouse.move(428, 330);
    await page.mouse.down();
    await pause(100);
    await page.mouse.up();
    await pause(300);
    const w = await page.evaluate(() => workers);
    check('an edit during the check ends every worker', w.started >= 1 && w.ended === w.started, JSON.stringify(w));
    await page.keyboard.down('Control');
    await press(page, 'z');
    await page.keyboard.up('Control');
    await pause(300);
  }
  const cancelled = await page.evaluate(() => workers.started);
  const t0 = Date.now();
  await press(page, 'F9');
  if (await waitFor(page, 'the check finds the sample\'s way in workers',
    () => checkLines.some((l) => /^completed in \d+ frames/.test(l)), 60000)) {
    await pause(300);
    const found = await picture(page, 'check-found');
    const w = await page.evaluate(() => workers);
    check('the check finds the sample\'s way in workers', w.started > cancelled, `${JSON.stringify(w)}: ${await lines(page)}`);
    console.log(`     (answer after ${((Date.now() - t0) / 1000).toFixed(1)} s with ${w.started - cancelled} workers: ${await lines(page)})`);
    await press(page, 'F9');
    await pause(500);
    const playing = await picture(page, 'check-playing');
    await pause(500);
    const later = await picture(page, 'check-playing-later');
    // Nothing moves in the editor: a ball that moves is the way playing.
    check('F9 again plays the found way', differing(found, playing, true) > 0 && differing(playing, later, true) > 0,
      `${differing(found, playing, true)} changed at F9, ${differing(playing, later, true)} moved since`);
  }
  await context.close();

  // The fixture's grid: "." is the empty tile, the rest are tile codes; no background byte.
  const grid = fs.readFileSync(path.join(__dirname, '../solver/walled_fruit.level'), 'utf8');
  const cells = grid.split('\n').filter((l) => l.trim() && !l.startsWith('#'))
    .flatMap((l) => l.trim().split(/\s+/).map((t) => (t === '.' ? 34 : Number(t))));
  const walled = await freshPage(browser, linkTo(Buffer.from([...cells, 0])), errors);
  await watch(walled.page);
  await press(walled.page, 'F9');
  if (await waitFor(walled.page, 'a walled-in fruit cannot be completed',
    () => checkLines.some((l) => /^cannot be completed: 1 counted block/.test(l)), 20000)) {
    await pause(300);
    await picture(walled.page, 'check-walled');
    check('a walled-in fruit cannot be completed', true);
  }
  await walled.context.close();
}

// Sound and the game controller, as the browser gives them. A stand-in controller (the
// browser's gamepad list answers with it from the first script on) holds its "back" button,
// which switches to test play as Tab does; the sound's processing node is watched for samples
// that are not silence once the first key has let the sound start.
async function soundAndGamepadCases(browser, url, errors) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 960 });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.evaluateOnNewDocument(() => {
    const button = () => ({ pressed: false, touched: false, value: 0 });
    const pad = { id: 'stand-in pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
      timestamp: 1, axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, button) };
    window.standInPad = pad;
    window.holdPadButton = (i, down) => {
      pad.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp++;
    };
    navigator.getGamepads = () => [pad, null, null, null];
  });
  await page.goto(url);
  if (!await waitFor(page, 'the page starts with a controller', () => typeof Module !== 'undefined' && Module.filesWritten >= 1)) {
    await context.close();
    return;
  }
  await pause(1000);
  const before = await page.evaluate(() => ({
    line: document.getElementById('line').textContent,
    state: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none',
  }));
  const editor = await picture(page, 'pad-editor');
  await page.evaluate(() => holdPadButton(8, true));
  await pause(200);
  await page.evaluate(() => holdPadButton(8, false));
  await pause(400);
  const play = await picture(page, 'pad-play');
  check('the controller\'s back button switches to test play, as Tab does', differing(editor, play, true) > 0.05,
    `${differing(editor, play, true)} of the picture changed`);

  await press(page, 'Tab');  // back to the editor, whose music plays
  await pause(300);
  const after = await page.evaluate(() => new Promise((resolve) => {
    const audio = Module.SDL2 && Module.SDL2.audio;
    const node = audio && audio.scriptProcessorNode;
    const line = document.getElementById('line').textContent;
    const state = Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none';
    if (!node) { resolve({ line, state, peak: -1 }); return; }
    const fill = node.onaudioprocess;
    let peak = 0;
    node.onaudioprocess = (e) => {
      fill(e);
      for (let c = 0; c < e.outputBuffer.numberOfChannels; c++)
        for (const v of e.outputBuffer.getChannelData(c)) peak = Math.max(peak, Math.abs(v));
    };
    setTimeout(() => { node.onaudioprocess = fill; resolve({ line, state, peak }); }, 1500);
  }));
  check('before a key the page says how the sound starts', /sound starts on the first key or click/.test(before.line),
    JSON.stringify(before));
  check('after a key the sound runs and plays', after.line === '' && after.state === 'running' && after.peak > 0.001,
    JSON.stringify(after));
  await context.close();
}

(async () => {
  const server = await serve(pageFolder, '127.0.0.1', 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium will not start as root otherwise
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
  const errors = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 960 });
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });

    await page.goto(url);
    const started = await waitFor(page, 'the program starts', () =>
      typeof Module !== 'undefined' && Module.filesWritten >= 1);
    if (started) {
      await pause(1000);
      const editor = await picture(page, 'editor');
      check('the editor fills the canvas (4:3, no black bars)',
        editor.width === 1280 && editor.height === 960 && editor.black < 0.05, JSON.stringify(editor).slice(0, 120));
      check('the editor is drawn (tiles, panel and text: many colours)', editor.colours >= 16, `${editor.colours} colours`);
      const samples = (await levelFiles(page)).filter((n) => /^level_\d{3}\.lvl$/.test(n));
      check('the twelve sample levels arrive on the first visit', samples.length === 12, samples.join(' '));

      await press(page, 'h');
      const help = await picture(page, 'help');
      check('a key reaches the editor (h shows every key)', differing(editor, help) > 0.05,
        `${differing(editor, help)} of the pixels changed`);
      await press(page, 'h');

      await press(page, 'F9');
      await pause(200);
      await picture(page, 'check');

      // Esc, "load level" (the second row), the number 001, Return: the first sample level.
      await press(page, 'Escape');
      await press(page, 'ArrowDown');
      await press(page, 'Enter');
      for (const d of ['0', '0', '1']) await press(page, d);
      await press(page, 'Enter');
      await pause(500);
      const before = await picture(page, 'loaded');
      check('a sample level loads from the page\'s files', differing(before, help) > 0.2,
        `${differing(before, help)} of the pixels changed`);
      await press(page, 'Tab');
      await press(page, ' ');
      const play = await picture(page, 'play');
      await pause(400);
      const later = await picture(page, 'play-later');
      check('Tab and Space start test play: the ball moves', differing(play, later, true) > 0,
        `${differing(play, later, true)} of the pixels changed`);
      await press(page, 'Tab');
      await pause(300);
      const back = await picture(page, 'back');
      check('Tab returns to the editor with the level as loaded', differing(back, before, true) < 0.01,
        `${differing(back, before, true)} of the pixels differ`);

      // A click paints the empty tile (the editor's first) over a fruit of the sample: unsaved work,
      // which the page keeps at once when it is left (the program's own write comes a second or
      // two after a change).
      await page.mouse.move(428, 330);
      await pause(120);
      await page.mouse.down();
      await pause(200);
      await page.mouse.up();
      await pause(60);
      await picture(page, 'painted');
      const beforeLeaving = await page.evaluate(() => FS.analyzePath('/data/levels/unsaved_level.lvl').exists);
      const writtenBefore = await page.evaluate(() => Module.filesWritten);
      await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
      const kept = await page.evaluate(() => FS.analyzePath('/data/levels/unsaved_level.lvl').exists);
      check('leaving the page keeps the unsaved work at once', !beforeLeaving && kept,
        `before leaving ${beforeLeaving}, after ${kept}`);
      await waitFor(page, 'the unsaved work is written back', (n) => Module.filesWritten > n, 5000, writtenBefore);

      // Esc (the menu opens on "back"), down twice to "save level", the number 100, Return.
      await press(page, 'Escape');
      await press(page, 'ArrowDown');
      await press(page, 'ArrowDown');
      await press(page, 'Enter');
      for (const d of ['1', '0', '0']) await press(page, d);
      const written = await page.evaluate(() => Module.filesWritten);
      await press(page, 'Enter');
      await pause(300);
      await picture(page, 'saved');
      const size = await page.evaluate(() => FS.analyzePath('/data/levels/level_100.lvl').exists ?
        FS.stat('/data/levels/level_100.lvl').size : -1);
      check('a save through the menu makes level_100.lvl, whole', size === 481, `size ${size}`);
      await waitFor(page, 'the save is written back to IndexedDB', (n) => Module.filesWritten > n, 5000, written);
      await pause(500);  // IndexedDB commits a little after its last request has answered

      await page.reload();
      if (await waitFor(page, 'the program starts again', () => typeof Module !== 'undefined' && Module.filesLoaded)) {
        const read = (name) => page.evaluate((n) => {
          try { return Array.from(FS.readFile('/data/levels/' + n)); } catch (e) { return ['errno', e.errno]; }
        }, name);
        const saved = await read('level_100.lvl'), level1 = await read('level_001.lvl');
        check('the saved level (the sample less a fruit) survives a reload',
          saved.length === 481 && saved.filter((b, i) => b !== level1[i]).length === 1,
          `${saved.length > 3 ? saved.filter((b, i) => b !== level1[i]).length + ' bytes differ' : saved}; the folder: ${(await levelFiles(page)).join(' ')}`);

        // A second tab would write its own view of the files over this one's: it waits, saying
        // so, and starts once this tab is closed.
        const second = await browser.newPage();
        second.on('pageerror', (e) => errors.push(e.message));
        await second.goto(url);
        await pause(1500);
        const waiting = await second.evaluate(() => [!!Module.filesLoaded, document.getElementById('line').textContent]);
        check('a second tab waits for the first', !waiting[0] && /another tab/.test(waiting[1]), waiting.join(': '));
        await page.close();
        if (await waitFor(second, 'the second tab starts once the first is closed', () => Module.filesLoaded === true, 10000))
          check('the second tab starts once the first is closed', true);
      }
    }
    await linkCases(browser, url, errors);
    await soundAndGamepadCases(browser, url, errors);
    await clearCheckCases(browser, url, errors);
    await courseCases(browser, url, errors);
    await fixedClockCases(browser, url, errors);
  } finally {
    await browser.close();
    server.close();
  }
  check('no errors in the page', errors.length === 0, errors.join(' | '));
  console.log(`${results.passed} passed, ${results.failed} failed`);
  process.exit(results.failed === 0 ? 0 : 1);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
