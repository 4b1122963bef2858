// Measures the web page's budgets in headless chromium: the sizes of
// tax1989.wasm and tax1989.js (raw and gzipped), the time from the start of
// the page's loading to the first frame drawn, and the time from a key
// pressed to the screen drawn with its effect (the median). Not a test: the
// figures depend on the machine.
//
//   node tools/web_budgets.mjs [build-web] [--screenshot FILE.png]
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { serve } from '../tests/web/page_support.mjs';

const args = process.argv.slice(2);
const shotAt = args.indexOf('--screenshot');
const screenshot = shotAt >= 0 ? args.splice(shotAt, 2)[1] : null;
const folder = path.resolve(args[0] || 'build-web');
const require = createRequire(path.join(folder, 'node_modules', 'index.js'));
const { chromium } = require('playwright-core');

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
let total = 0;
let totalGzip = 0;
for (const name of ['tax1989.wasm', 'tax1989.js', 'xterm/xterm.js']) {
  const contents = fs.readFileSync(path.join(folder, name));
  const gzipped = zlib.gzipSync(contents, { level: 9 }).length;
  if (!name.startsWith('xterm/')) {
    total += contents.length;
    totalGzip += gzipped;
  }
  console.log(`${name}: ${kib(contents.length)}, gzip ${kib(gzipped)}`);
}
console.log(`tax1989.wasm + tax1989.js: ${kib(total)}, gzip ${kib(totalGzip)}`);

const server = await serve(folder);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox'],
});

// Page load to the first frame, each load in a fresh context (no cache).
const loads = [];
for (let run = 0; run < 7; ++run) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.tax1989FirstFrame !== undefined);
  loads.push(await page.evaluate(() => window.tax1989FirstFrame));
  await context.close();
}
console.log(`page load to first frame: median ${median(loads).toFixed(0)} ms (of ${loads.map((t) => t.toFixed(0)).join(', ')})`);

// Key to screen: a digit and its Backspace on the wages line, each timed
// from the key's keydown to the first frame xterm.js drew after the
// program wrote its answer.
const context = await browser.newContext({ viewport: { width: 1000, height: 720 } });
const page = await context.newPage();
await page.goto(server.url);
await page.waitForFunction(() => window.tax1989FirstFrame !== undefined);
const settle = (ms) => page.waitForTimeout(ms);
await page.keyboard.type('YES');
for (const key of ['Enter', 'Enter', 'Enter']) {
  await page.keyboard.press(key);
  await settle(300);
}
await page.keyboard.type('1');
await settle(300);
await page.keyboard.press('ArrowDown');
await page.keyboard.press('ArrowDown');
await settle(300);
await page.evaluate(() => {
  window.keyTimes = [];

  let pressed = null;
  let written = false;
  // On the window, capturing: before xterm.js's own listener, after which
  // the program may already have answered.
  window.addEventListener('keydown', () => {
    pressed = performance.now();
    written = false;
  }, true);
  const write = window.Module.tax1989Page.write;
  window.Module.tax1989Page.write = (bytes) => {
    if (pressed !== null) written = true;
    write(bytes);
  };
  window.term.onRender(() => {
    if (pressed === null || !written) return;
    window.keyTimes.push(performance.now() - pressed);
    pressed = null;
  });
});
for (let i = 0; i < 40; ++i) {
  await page.keyboard.press(String(1 + (i % 9)));
  await settle(60);
  await page.keyboard.press('Backspace');
  await settle(60);
}
const keyTimes = await page.evaluate(() => window.keyTimes);
console.log(`key to screen: median ${median(keyTimes).toFixed(1)} ms, ` +
  `slowest ${Math.max(...keyTimes).toFixed(1)} ms (${keyTimes.length} keys)`);

if (screenshot) {
  await page.keyboard.type('21500');
  await page.keyboard.press('Escape');
  await settle(500);
  const box = await page.locator('main').boundingBox();
  const margin = 12;
  await page.screenshot({
    path: screenshot,
    clip: { x: box.x - margin, y: box.y - margin, width: box.width + 2 * margin, height: box.height + 2 * margin },
  });
  console.log(`screenshot: ${screenshot}`);
}
await browser.close();
server.close();
