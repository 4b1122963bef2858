// The web page in a real browser: Debian's chromium, headless, driven by
// playwright-core. The page is served from the folder the web build made;
// the same keys typed into the terminal program in tmux give the screen the
// page must show.
//
//   TAX1989_WEB_BUILD  the web build folder (index.html, tax1989.js, node_modules)
//   TAX1989_BINARY     the terminal program
//   TAX1989_SOURCE_DIR the source tree (for the golden return files)
//   CHROMIUM           the browser (/usr/bin/chromium unless given)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { parseCapture, readTerminal, serve, settle } from './page_support.mjs';

const webBuild = process.env.TAX1989_WEB_BUILD;
const binary = process.env.TAX1989_BINARY;
const sourceDir = process.env.TAX1989_SOURCE_DIR;
const require = createRequire(path.join(webBuild, 'node_modules', 'index.js'));
const { chromium } = require('playwright-core');

// The keys of a session, each as playwright presses it and as tmux sends it;
// a text is typed character by character.
const Keys = {
  Enter: ['Enter', 'Enter'],
  Esc: ['Escape', 'Escape'],
  Down: ['ArrowDown', 'Down'],
  Up: ['ArrowUp', 'Up'],
};
const startToMenu = [{ text: 'YES' }, Keys.Enter, Keys.Enter, Keys.Enter];
const wagesOnPage1 = [...startToMenu, { text: '1' }, Keys.Down, Keys.Down, { text: '21500' }, Keys.Esc];

let server;
let browser;
let scratch;

before(async () => {
  server = await serve(webBuild);
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    // As root (CI) chromium runs only without its sandbox.
    args: ['--no-sandbox'],
  });
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tax1989-web-'));
});

after(async () => {
  await browser?.close();
  server?.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

// A page of its own storage (a new browser context), the program started.
async function openPage() {
  const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1000, height: 720 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  page.requests = requests;
  await load(page);
  return page;
}

async function load(page, reload = false) {
  if (reload) await page.reload();
  else await page.goto(server.url);
  await page.waitForFunction(() => window.tax1989FirstFrame !== undefined);
}

async function screen(page) {
  return page.evaluate(readTerminal);
}

async function rows(page) {
  return (await screen(page)).rows;
}

// Waits until the screen has a row holding the text and stays the same.
async function settled(page, text) {
  return settle(async () => screen(page), (shown) => shown.rows.some((row) => row.includes(text)));
}

async function type(page, keys) {
  for (const key of keys) {
    if (key.text !== undefined) await page.keyboard.type(key.text);
    else await page.keyboard.press(key[0]);
    // Esc stands alone only once nothing follows it within the decoder's
    // wait: the next key waits for the screen it brings.
    if (key === Keys.Esc) await page.waitForTimeout(100);
  }
}

// The same keys typed into the terminal program in tmux, at 80 x 25.
class TmuxProgram {
  constructor(directory) {
    this.directory = directory;
    this.socket = `tax1989-web-${process.pid}-${Math.floor(Math.random() * 1e9)}`;
    const config = path.join(directory, '.tmux.conf');
    fs.writeFileSync(config, 'set -g escape-time 0\nset -g status off\nset -g default-terminal tmux-256color\n');
    this.tmux('-f', config, 'new-session', '-d', '-s', 'main', '-x', '80', '-y', '25',
      `cd '${directory}' && exec env -u NO_COLOR TERM=tmux-256color '${binary}'`);
  }

  tmux(...args) {
    return execFileSync('tmux', ['-L', this.socket, ...args], { encoding: 'utf8' });
  }

  async type(keys) {
    for (const key of keys) {
      if (key.text !== undefined) this.tmux('send-keys', '-t', 'main', '-l', '--', key.text);
      else this.tmux('send-keys', '-t', 'main', key[1]);
      if (key === Keys.Esc) await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }

  screen() {
    const cells = parseCapture(this.tmux('capture-pane', '-p', '-e', '-N', '-t', 'main'), 80, 25);
    const [x, y] = this.tmux('display-message', '-p', '-t', 'main', '#{cursor_x},#{cursor_y}').trim().split(',');
    return { rows: cells.map((row) => row.map((cell) => cell.glyph).join('').trimEnd()), cells,
      cursor: { x: Number(x), y: Number(y) } };
  }

  async settled(text) {
    return settle(async () => this.screen(), (shown) => shown.rows.some((row) => row.includes(text)));
  }

  close() {
    try {
      this.tmux('kill-server');
    } catch {
      // already gone
    }
  }
}

describe('the program in a web page', () => {
  test('starts at the colour question and reaches the menu', async () => {
    const page = await openPage();
    assert.match((await settled(page, 'YES, FOR COLOR MONITOR?')).rows[0], /YES, FOR COLOR MONITOR\?/);
    await type(page, startToMenu);
    const menu = await settled(page, 'VARIABLE LIST TO PRINTER');
    for (const item of ['1 OF 2 1040', 'LOAD FILE', 'FILE SAVE', 'TAX RETURN PRINTED', 'END'])
      assert.ok(menu.rows.some((row) => row.trim() === item), `menu item ${item}`);
    assert.deepEqual(page.errors, []);
    // Everything the page loaded came from its own folder.
    assert.ok(page.requests.some((url) => url.endsWith('/tax1989.wasm')), 'the program loaded');
    assert.deepEqual(page.requests.filter((url) => !url.startsWith(server.url)), []);
    await page.context().close();
  });

  test('the menu, then wages typed on page 1, show what the terminal program shows in tmux, cell for cell', async () => {
    const directory = fs.mkdtempSync(path.join(scratch, 'tmux-'));
    const native = new TmuxProgram(directory);
    try {
      const page = await openPage();
      await native.settled('YES, FOR COLOR MONITOR?');
      const steps = [
        { keys: startToMenu, until: 'VARIABLE LIST TO PRINTER' },
        { keys: wagesOnPage1.slice(startToMenu.length), until: '21500.00' },
      ];
      for (const step of steps) {
        await native.type(step.keys);
        const expected = await native.settled(step.until);
        await type(page, step.keys);
        const shown = await settled(page, step.until);
        assert.deepEqual(shown.rows, expected.rows);
        // Colours, blink and bold of every cell (of a blank only its
        // background, which is all it shows), then the cursor.
        for (let y = 0; y < 25; ++y) {
          const pen = (cell) => cell.glyph === ' ' ? `${cell.background}`
            : `${cell.foreground}/${cell.background}/${cell.bold ? 'b' : ''}${cell.blink ? 'k' : ''}`;
          assert.deepEqual(shown.cells[y].map(pen), expected.cells[y].map(pen), `colours of row ${y + 1}`);
        }
        assert.deepEqual(shown.cursor, expected.cursor);
      }
      assert.ok((await rows(page)).some((row) => /7 WAGES +21500\.00/.test(row)), 'the wages line');
      await page.context().close();
    } finally {
      native.close();
    }
  });

  test('a saved return is there after a reload, and loads', async () => {
    // A name beyond ASCII: typed as UTF-8, shown in its code page 437 glyph,
    // stored under its UTF-8 name.
    const page = await openPage();
    await type(page, wagesOnPage1);
    await settled(page, '21500.00');
    await type(page, [Keys.Enter, { text: 'F' }]);
    await settled(page, 'SELECT A FILE');
    await type(page, [{ text: 'Müller' }, Keys.Enter]);
    await settled(page, 'FILE: Müller.TAX');
    // Stored in IndexedDB once the program waits for the next key.
    await page.waitForFunction(() => Array.from(document.querySelectorAll('#stored option')).some(
      (option) => option.value === 'Müller.TAX'));

    await load(page, true);
    await settled(page, 'YES, FOR COLOR MONITOR?');
    await type(page, [...startToMenu, { text: 'L' }]);
    await settled(page, 'Müller.TAX');
    await type(page, [{ text: 'Müller' }, Keys.Enter]);
    await settled(page, 'FILE: Müller.TAX');
    await type(page, [{ text: '1' }]);
    const form = await settled(page, 'FORM 1040 PAGE 1');
    assert.ok(form.rows.some((row) => /7 WAGES +21500\.00/.test(row)), 'the wages line after loading');
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test('a .TAX file uploaded downloads byte for byte, and loads', async () => {
    // A name the file dialog takes as typed (eight characters at most).
    const golden = path.join(scratch, 'WAGES500.TAX');
    fs.copyFileSync(path.join(sourceDir, 'tests', 'return_files', 'filing_status_2_wages_500.TAX'), golden);
    const page = await openPage();
    await page.setInputFiles('#upload', golden);
    await page.waitForFunction(() => /is stored/.test(document.getElementById('status').textContent));
    await page.selectOption('#stored', 'WAGES500.TAX');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    assert.equal(download.suggestedFilename(), 'WAGES500.TAX');
    assert.deepEqual(fs.readFileSync(await download.path()), fs.readFileSync(golden));

    await page.click('#terminal');
    await type(page, [...startToMenu, { text: 'L' }]);
    await settled(page, 'SELECT A FILE');
    await type(page, [{ text: 'WAGES500' }, Keys.Enter, { text: '1' }]);
    const form = await settled(page, 'FORM 1040 PAGE 1');
    assert.ok(form.rows.some((row) => /7 WAGES +500\.00/.test(row)), 'the uploaded wages');
    await page.context().close();
  });

  test('TAX RETURN PRINTED offers LPT1.PRN for download', async () => {
    const page = await openPage();
    await type(page, wagesOnPage1);
    await settled(page, '21500.00');
    await type(page, [Keys.Enter, { text: 'T' }]);
    await page.waitForSelector('#printed:not([hidden])', { timeout: 20000 });
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-printed')]);
    assert.equal(download.suggestedFilename(), 'LPT1.PRN');
    assert.match(fs.readFileSync(await download.path(), 'latin1'), /21,?500/);
    await page.context().close();
  });

  test('a click on a menu item takes it', async () => {
    const page = await openPage();
    await type(page, startToMenu);
    const menu = await settled(page, 'VARIABLE LIST TO PRINTER');
    const row = menu.rows.findIndex((text) => text.trim() === '2 OF 2 1040');
    const column = menu.rows[row].indexOf('2');
    const box = await page.locator('#terminal .xterm-screen').boundingBox();
    await page.mouse.click(box.x + (column + 0.5) * (box.width / 80), box.y + (row + 0.5) * (box.height / 25));
    const form = await settled(page, 'FORM 1040 PAGE 2');
    assert.ok(form.rows.some((text) => text.includes('FORM 1040 PAGE 2')));
    await page.context().close();
  });
});
