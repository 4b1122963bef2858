// What the browser tests share: a static server for the web build, waiting
// for a screen to settle, and screens read from tmux and from xterm.js alike.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.md': 'text/plain; charset=utf-8',
};

// Serves the folder as any static server would, on a free port of loopback.
export async function serve(folder) {
  const server = http.createServer((request, response) => {
    let file = path.join(folder, decodeURIComponent(new URL(request.url, 'http://localhost').pathname));
    if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
    if (!file.startsWith(folder)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, contents) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'content-type': Types[path.extname(file)] || 'application/octet-stream' });
      response.end(contents);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  server.url = `http://127.0.0.1:${server.address().port}/`;
  return server;
}

// Reads the screen until it satisfies the predicate and is the same on two
// reads 150 ms apart; fails after the seconds given.
export async function settle(read, predicate, seconds = 20) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  for (;;) {
    const shown = await read();
    if (predicate(shown) && last !== null && JSON.stringify(shown) === JSON.stringify(last)) return shown;
    last = predicate(shown) ? shown : null;
    if (Date.now() > until) throw new Error(`the screen did not settle as expected:\n${shown.rows.join('\n')}`);
    await new Promise((resolve) => setTimeout(resolve, 150));
  }
}

// A cell: its glyph, colours as palette numbers (-1 the terminal's own),
// bold and blink.
function blankCell() {
  return { glyph: ' ', foreground: -1, background: -1, bold: false, blink: false };
}

// The SGR parameters of one sequence applied to the pen.
function applyRendition(parameters, pen) {
  const numbers = parameters.split(/[;:]/).map((text) => (text === '' ? 0 : Number(text)));
  for (let i = 0; i < numbers.length; ++i) {
    const n = numbers[i];
    if (n === 0) Object.assign(pen, blankCell());
    else if (n === 1) pen.bold = true;
    else if (n === 5) pen.blink = true;
    else if (n === 22) pen.bold = false;
    else if (n === 25) pen.blink = false;
    else if (n >= 30 && n <= 37) pen.foreground = n - 30;
    else if (n === 39) pen.foreground = -1;
    else if (n >= 40 && n <= 47) pen.background = n - 40;
    else if (n === 49) pen.background = -1;
    else if (n >= 90 && n <= 97) pen.foreground = n - 90 + 8;
    else if (n >= 100 && n <= 107) pen.background = n - 100 + 8;
    else if ((n === 38 || n === 48) && numbers[i + 1] === 5) {
      pen[n === 38 ? 'foreground' : 'background'] = numbers[i + 2];
      i += 2;
    }
  }
}

// The cells of a "tmux capture-pane -p -e -N" capture, rows of columns.
export function parseCapture(capture, width, height) {
  const lines = capture.split('\n');
  const cells = [];
  const pen = blankCell();
  for (let y = 0; y < height; ++y) {
    const row = [];
    const line = Array.from(lines[y] ?? '');
    for (let i = 0; i < line.length; ++i) {
      if (line[i] === '\x1b' && line[i + 1] === '[') {
        let end = i + 2;
        while (end < line.length && !/[@-~]/.test(line[end])) ++end;
        if (line[end] === 'm') applyRendition(line.slice(i + 2, end).join(''), pen);
        i = end;
        continue;
      }
      if (row.length < width) row.push({ ...pen, glyph: line[i] });
    }
    // tmux leaves out the blanks at the end of a row in the pen it ends on.
    while (row.length < width) row.push({ ...pen, glyph: ' ' });
    cells.push(row);
  }
  return cells;
}

// Runs in the page: the screen as xterm.js holds it, in the same form.
export function readTerminal() {
  const buffer = window.term.buffer.active;
  const cell = buffer.getNullCell();
  const cells = [];
  const rows = [];
  for (let y = 0; y < 25; ++y) {
    const line = buffer.getLine(buffer.viewportY + y);
    const row = [];
    for (let x = 0; x < 80; ++x) {
      line.getCell(x, cell);
      row.push({
        glyph: cell.getChars() || ' ',
        foreground: cell.isFgDefault() ? -1 : cell.getFgColor(),
        background: cell.isBgDefault() ? -1 : cell.getBgColor(),
        bold: cell.isBold() !== 0,
        blink: cell.isBlink() !== 0,
      });
    }
    cells.push(row);
    rows.push(line.translateToString(true));
  }
  return { rows, cells, cursor: { x: buffer.cursorX, y: buffer.cursorY } };
}
