// The browser smoke test: serves build/web on 127.0.0.1, opens it in headless Chromium as a phone would (412 x 915
// CSS pixels, touch, pixel ratio 2.625) and checks that the game runs there:
//   - the page loads and the game's frames advance (reports the frame rate);
//   - held upright it asks to turn the phone; turned sideways the canvas follows the screen;
//   - the picture is not blank, and it changes while the level plays;
//   - taps on the screen arrive as touch events at the game's canvas, and the level plays on;
//   - a preference written in one visit is read back in the next (IndexedDB through IDBFS);
//   - with --summary FILE, a headless Level01 run in the page prints the same JSON summary as in FILE.
// Usage: node tests/browser/smoke.js [--summary FILE]   (puppeteer-core from NODE_PATH, Chromium at $CHROMIUM)
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '../../build/web');
const summaryFile = process.argv.includes('--summary') ? process.argv[process.argv.indexOf('--summary') + 1] : null;
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
               '.webmanifest': 'application/manifest+json', '.data': 'application/octet-stream', '.png': 'image/png'};

function serve() {
  const server = http.createServer((request, response) => {
    const pathname = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (pathname === '/check.html') {
      // The shipped page ignores its address; this copy of it, served only here, reads a command line from ?args=.
      const page = fs.readFileSync(path.join(root, 'index.html'), 'utf8').replace('<script>',
          "<script>var vantorCheckArguments = (new URLSearchParams(location.search).get('args') || '')" +
          ".split(' ').filter(Boolean);</script>\n<script>");
      response.writeHead(200, {'Content-Type': 'text/html'}).end(page);
      return;
    }
    const file = path.join(root, pathname);
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The pixels of a PNG screenshot (8-bit RGB or RGBA, as Chromium writes them).
function decodePng(buffer) {
  const width = buffer.readUInt32BE(16), height = buffer.readUInt32BE(20), colorType = buffer[25];
  const channels = colorType === 6 ? 4 : 3;
  const chunks = [];
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at), type = buffer.toString('latin1', at + 4, at + 8);
    if (type === 'IDAT') chunks.push(buffer.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = width * channels, pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = (value + predicted) & 255;
    }
  }
  return {width, height, channels, pixels};
}

function colourCount(image) {
  const seen = new Set();
  for (let i = 0; i < image.pixels.length; i += image.channels * 7)
    seen.add((image.pixels[i] << 16) | (image.pixels[i + 1] << 8) | image.pixels[i + 2]);
  return seen.size;
}

function differingShare(a, b) {
  let differing = 0, total = 0;
  for (let i = 0; i < a.pixels.length; i += a.channels * 5, total++)
    if (Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) > 12) differing++;
  return differing / total;
}

function check(condition, message) {
  if (!condition) throw new Error(message);
  console.log('ok: ' + message);
}

// Opens the page with the given command-line words (none: play) and waits for the game to be running.
async function open(page, words) {
  const url = page.baseUrl + (words ? '?args=' + encodeURIComponent(words) : '');
  await page.goto(url, {waitUntil: 'load'});
  await page.waitForFunction(() => window.Module && Module.calledRun, {timeout: 60000});
}

async function lines(page, pattern, timeout = 60000) {
  const start = Date.now();
  while (Date.now() - start < timeout) {
    const found = page.output.filter((line) => pattern.test(line));
    if (found.length) return found;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error('the page never printed ' + pattern + '; it printed:\n' + page.output.join('\n'));
}

// Every icon the page and its manifest name is served as a picture, so a home screen gets one (iOS takes only PNG).
async function checkIcons(server) {
  const base = `http://127.0.0.1:${server.address().port}/`;
  const manifest = JSON.parse(fs.readFileSync(path.join(root, 'manifest.webmanifest'), 'utf8'));
  const page = fs.readFileSync(path.join(root, 'index.html'), 'utf8');
  const linked = [...page.matchAll(/<link rel="(?:icon|apple-touch-icon)" href="([^"]+)"/g)].map((match) => match[1]);
  const named = manifest.icons.map((icon) => icon.src).concat(linked);
  const served = await Promise.all(named.map((src) => new Promise((resolve) => {
    http.get(base + src, (response) => {
      response.resume();
      resolve(response.statusCode === 200 && String(response.headers['content-type']).startsWith('image/') ? null : src);
    }).on('error', () => resolve(src));
  })));
  const missing = served.filter(Boolean);
  check(missing.length === 0, `every icon is served as a picture (${named.length})` +
        (missing.length ? ': missing ' + missing.join(', ') : ''));
}

async function main() {
  const server = await serve();
  await checkIcons(server);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vantor-browser-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
  });
  try {
    const page = await browser.newPage();
    page.baseUrl = `http://127.0.0.1:${server.address().port}/check.html`;
    page.output = [];
    const errors = [];
    page.on('console', (message) => page.output.push(message.text()));
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.emulate({
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome Mobile Safari/537.36',
      viewport: {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true},
    });
    // Counts the animation frames the game asks for, and the touches that reach its canvas.
    await page.evaluateOnNewDocument(() => {
      window.framesRun = 0;
      window.touchesSeen = 0;
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => request((time) => { window.framesRun++; callback(time); });
      document.addEventListener('touchstart', (event) => { if (event.target.id === 'canvas') window.touchesSeen++; }, true);
    });

    // A preference written in one visit...
    await open(page, 'prefs set web.smoke 42');
    await page.waitForFunction(() => Module.savesStored > 0, {timeout: 30000});
    check(true, 'a preference was written and stored in IndexedDB');
    // ...is there in the next.
    page.output = [];
    await open(page, 'prefs get web.smoke');
    await lines(page, /^42$/);
    check(true, 'the preference was read back after a reload');

    if (summaryFile) {
      page.output = [];
      await open(page, 'run --level Level01 --headless --seed 7 --json');
      const printed = (await lines(page, /^\{.*\}$/, 240000))[0];
      const expected = fs.readFileSync(summaryFile, 'utf8').trim();
      check(printed === expected, 'the Level01 summary in the browser is the desktop one\n  ' + printed);
    }

    // Play, with the tutorial cards switched off as a returning player might: an open card stops the level, and
    // this checks that the level plays on.
    page.output = [];
    await open(page, 'prefs set Hints 1');
    await page.waitForFunction(() => Module.savesStored > 0, {timeout: 30000});
    page.output = [];
    await open(page, '');
    await page.waitForFunction(() => window.framesRun > 30, {timeout: 30000});
    const startFrames = await page.evaluate(() => window.framesRun);
    const started = Date.now();
    await new Promise((resolve) => setTimeout(resolve, 3000));
    const fps = ((await page.evaluate(() => window.framesRun)) - startFrames) * 1000 / (Date.now() - started);
    check(fps > 10, `frames advance (${fps.toFixed(1)} per second)`);
    const canvasSize = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    // SDL rounds the backing store's size down to whole pixels.
    check(Math.abs(canvasSize[0] - 412 * 2.625) < 1 && Math.abs(canvasSize[1] - 915 * 2.625) < 1,
          `the canvas fills the screen at the pixel ratio (${canvasSize.join(' x ')})`);
    const upright = decodePng(Buffer.from(await page.screenshot({type: 'png'})));
    check(colourCount(upright) > 2, `held upright, the page asks to turn the phone (${colourCount(upright)} colours sampled)`);

    // Turned sideways, as the game is played.
    await page.setViewport({width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true});
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const turnedSize = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(Math.abs(turnedSize[0] - 915 * 2.625) < 1 && Math.abs(turnedSize[1] - 412 * 2.625) < 1,
          `turned sideways, the canvas follows (${turnedSize.join(' x ')})`);
    const first = decodePng(Buffer.from(await page.screenshot({type: 'png'})));
    check(colourCount(first) > 8, `the picture is not blank (${colourCount(first)} colours sampled)`);

    const audioState = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
    const audioBefore = await audioState();
    for (const [x, y] of [[450, 206], [300, 100], [700, 300]]) {
      await page.touchscreen.tap(x, y);
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    check((await page.evaluate(() => window.touchesSeen)) === 3, 'three taps reached the game\'s canvas');
    const audioAfter = await audioState();
    check(audioAfter === 'running', `the sound runs after the first tap (${audioBefore} before it, ${audioAfter} after)`);
    await new Promise((resolve) => setTimeout(resolve, 4000));
    const later = decodePng(Buffer.from(await page.screenshot({type: 'png'})));
    const changed = differingShare(first, later);
    check(changed > 0.001, `the level plays on after the taps (${(100 * changed).toFixed(2)}% of the picture changed)`);
    const framesNow = await page.evaluate(() => window.framesRun);
    await new Promise((resolve) => setTimeout(resolve, 500));
    check((await page.evaluate(() => window.framesRun)) > framesNow, 'frames still advance');
    check(errors.length === 0, 'no script errors' + (errors.length ? ': ' + errors.join('; ') : ''));
    if (process.env.VANTOR_SMOKE_SHOT) fs.writeFileSync(process.env.VANTOR_SMOKE_SHOT, await page.screenshot({type: 'png'}));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error('browser smoke test failed: ' + error.message);
  process.exit(1);
});
