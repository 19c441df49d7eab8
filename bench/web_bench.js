// The browser page in headless Chromium (Debian's), measured as a player meets it: the time from
// navigation to the first picture, the frames a second and the frame's own work over a few
// seconds of the editor and of test play, and the download, gzipped. Each time is printed beside
// a baseline measured in the same run: a plain page that draws one 640 x 480 canvas, served
// the same way.
//   usage: node web_bench.js PAGE_FOLDER [RUNS]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');
const { serve } = require('../tests/web/serve.js');

const [pageFolder, runsText = '5'] = process.argv.slice(2);
const runs = Number(runsText);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
const quantile = (xs, q) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN; };

const baselinePage = `<!doctype html><html><body style="margin:0;background:#000">
<canvas id="c" width="640" height="480"></canvas><script>
const g = document.getElementById('c').getContext('2d');
g.fillStyle = '#3a6'; g.fillRect(0, 0, 640, 480);
requestAnimationFrame(() => { window.firstPictureMs = performance.now(); });
</script></body></html>`;

async function firstPicture(browser, url, probe) {
  const context = await browser.createBrowserContext();  // nothing cached or stored from before
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 960 });
  await page.goto(url);
  await page.waitForFunction(probe, { timeout: 30000 });
  const ms = await page.evaluate(probe);
  return { ms, page, context };
}

// The frames a second and the frame's own work over `seconds`, from the page's Module.frameWork.
async function frames(page, seconds) {
  await page.evaluate(() => { Module.frameWork = []; });
  const started = Date.now();
  await pause(seconds * 1000);
  const work = await page.evaluate(() => { const w = Module.frameWork; Module.frameWork = null; return w; });
  return { perSecond: work.length / ((Date.now() - started) / 1000), p50: median(work), p99: quantile(work, 0.99) };
}

function download(folder) {
  const files = ['index.html', 'index.js', 'index.wasm', 'index.data'].filter((f) => fs.existsSync(path.join(folder, f)));
  const sizes = files.map((f) => {
    const bytes = fs.readFileSync(path.join(folder, f));
    return { f, raw: bytes.length, gzipped: zlib.gzipSync(bytes, { level: 9 }).length };
  });
  const worker = ['solver_worker.js', 'solver_worker.wasm'].filter((f) => fs.existsSync(path.join(folder, f)))
    .reduce((n, f) => n + zlib.gzipSync(fs.readFileSync(path.join(folder, f)), { level: 9 }).length, 0);
  return { sizes, total: sizes.reduce((n, s) => n + s.gzipped, 0), worker };
}

(async () => {
  const baselineFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorbelline-web-bench-'));
  fs.writeFileSync(path.join(baselineFolder, 'index.html'), baselinePage);
  const pageServer = await serve(pageFolder, '127.0.0.1', 0);
  const baselineServer = await serve(baselineFolder, '127.0.0.1', 0);
  const pageUrl = `http://127.0.0.1:${pageServer.address().port}/`;
  const baselineUrl = `http://127.0.0.1:${baselineServer.address().port}/`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium will not start as root otherwise
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
  try {
    const ours = [], baseline = [];
    let editor, play;
    for (let i = 0; i < runs; i++) {
      const b = await firstPicture(browser, baselineUrl, () => window.firstPictureMs);
      baseline.push(b.ms);
      await b.context.close();
      const p = await firstPicture(browser, pageUrl, () => typeof Module !== 'undefined' && Module.firstPictureMs);
      ours.push(p.ms);
      if (i === runs - 1) {
        await pause(500);
        editor = await frames(p.page, 4);
        for (const k of ['Tab', 'Space']) { await p.page.keyboard.down(k); await pause(120); await p.page.keyboard.up(k); await pause(200); }
        play = await frames(p.page, 4);
      }
      await p.context.close();
    }
    const d = download(pageFolder);
    const f1 = (x) => x.toFixed(1), f2 = (x) => x.toFixed(2);
    console.log(`first picture after navigation (median of ${runs}): ${f1(median(ours))} ms; plain canvas page ${f1(median(baseline))} ms; ratio ${f2(median(ours) / median(baseline))} (goal: within 250 ms)`);
    for (const [name, m] of [['editor', editor], ['test play', play]])
      console.log(`${name}: ${f1(m.perSecond)} frames a second; the frame's own work p50 ${f2(m.p50)} ms, p99 ${f2(m.p99)} ms; p50 against the 16.7 ms frame ${(100 * m.p50 / 16.67).toFixed(1)} % (goal: 60 a second, p50 under 1 ms)`);
    for (const s of d.sizes) console.log(`  ${s.f}: ${s.raw} bytes, ${s.gzipped} gzipped`);
    console.log(`download: ${d.total} bytes gzipped (${(d.total / 1048576).toFixed(2)} MB; goal at most 1.5 MB); the clear check's worker, fetched at its first use: ${d.worker} gzipped`);
  } finally {
    await browser.close();
    pageServer.close();
    baselineServer.close();
    fs.rmSync(baselineFolder, { recursive: true, force: true });
  }
})().catch((e) => { console.error(e); process.exit(1); });
