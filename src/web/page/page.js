// The page around the program: the xterm.js terminal it draws on, the bytes
// typed on it, and the buttons for the stored files. Loaded before
// tax1989.js, which finds all it needs in Module.tax1989Page.
'use strict';

(function () {
  // The text palette of the PC, in the order of the terminal's 16 colours.
  var palette = {
    black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
    blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
    brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
    brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
  };
  // The same colours by the PC's numbers, for the border.
  var pcColours = ['black', 'blue', 'green', 'cyan', 'red', 'magenta', 'yellow', 'white'];
  pcColours = pcColours.concat(pcColours.map(function (name) {
    return 'bright' + name.charAt(0).toUpperCase() + name.slice(1);
  })).map(function (name) { return palette[name]; });
  palette.background = palette.black;
  palette.foreground = palette.white;
  palette.cursor = palette.white;
  palette.cursorAccent = palette.black;

  var term = new Terminal({
    cols: 80,
    rows: 25,
    theme: palette,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    fontSize: 16,
    lineHeight: 1,
    scrollback: 0,
    cursorStyle: 'underline',
    cursorBlink: true,
    // The program's bright colours are its own: no bold font for them.
    drawBoldTextInBrightColors: false,
    minimumContrastRatio: 1,
  });
  // For tests and the user's own scripts: the screen as xterm.js holds it.
  window.term = term;
  term.open(document.getElementById('terminal'));
  term.focus();

  // The bytes typed (keys, pastes and mouse reports, as a pseudo-terminal
  // would pass them) until the program takes them.
  var typed = [];
  var wake = null;
  var encoder = new TextEncoder();
  function type(bytes) {
    for (var i = 0; i < bytes.length; ++i) typed.push(bytes[i]);
    if (wake) wake();
  }
  term.onData(function (data) { type(encoder.encode(data)); });
  term.onBinary(function (data) {
    type(Array.from(data, function (c) { return c.charCodeAt(0) & 0xff; }));
  });

  // When the first frame was drawn, in milliseconds from the start of the
  // page's loading.
  var firstFrameDrawn = false;
  term.onRender(function () {
    if (firstFrameDrawn || term.buffer.active.type !== 'alternate') return;
    firstFrameDrawn = true;
    window.tax1989FirstFrame = performance.now();
  });

  var status = document.getElementById('status');
  var fileList = document.getElementById('stored');
  var printed = document.getElementById('printed');

  function files() {
    return window.Module.tax1989Files;
  }

  function listFiles() {
    var chosen = fileList.value;
    fileList.textContent = '';
    files().list().forEach(function (name) {
      var option = document.createElement('option');
      option.value = name;
      option.textContent = name;
      fileList.appendChild(option);
    });
    if (chosen) fileList.value = chosen;
    document.getElementById('download').disabled = fileList.options.length === 0;
  }

  function download(name) {
    var blob = new Blob([files().read(name)], {type: 'application/octet-stream'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
  }

  window.Module = {
    tax1989Page: {
      write: function (bytes) { term.write(bytes); },
      // The border around the screen, in the PC's colour number.
      border: function (colour) {
        document.getElementById('terminal').style.background = pcColours[colour];
      },
      // Moves what was typed into the buffer; returns how many bytes.
      take: function (buffer) {
        var count = Math.min(buffer.length, typed.length);
        for (var i = 0; i < count; ++i) buffer[i] = typed[i];
        typed.splice(0, count);
        return count;
      },
      // The program waits for a key: what it wrote is stored, and the
      // promise settles at the next byte typed, or after the milliseconds
      // given (-1: no limit).
      wait: function (milliseconds) {
        files().save(function () { listFiles(); });
        return new Promise(function (resolve) {
          var timer = null;
          wake = function () {
            wake = null;
            if (timer !== null) clearTimeout(timer);
            resolve();
          };
          if (typed.length > 0) wake();
          else if (milliseconds >= 0) timer = setTimeout(wake, milliseconds);
        });
      },
      printed: function (name) {
        files().save(function () {
          listFiles();
          printed.hidden = false;
          printed.dataset.name = name;
        });
      },
      ended: function (code, failure) {
        status.textContent = failure ? 'The program stopped: ' + failure + '. Reload the page to start again.'
                                     : 'The program has ended. Reload the page to start it again.';
        files().save(function () { listFiles(); });
      },
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    onRuntimeInitialized: function () {
      listFiles();
      status.textContent = '';
    },
  };

  document.getElementById('download').addEventListener('click', function () {
    if (fileList.value) download(fileList.value);
    term.focus();
  });
  document.getElementById('download-printed').addEventListener('click', function () {
    download(printed.dataset.name);
    printed.hidden = true;
    term.focus();
  });
  var upload = document.getElementById('upload');
  upload.addEventListener('change', function () {
    var file = upload.files[0];
    if (!file) return;
    file.arrayBuffer().then(function (contents) {
      files().write(file.name.replace(/[\/\\]/g, '_'), new Uint8Array(contents), function () {
        listFiles();
        fileList.value = file.name;
        status.textContent = file.name + ' is stored: load it with LOAD FILE.';
        upload.value = '';
        term.focus();
      });
    });
  });
})();
