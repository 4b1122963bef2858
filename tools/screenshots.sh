#!/usr/bin/env bash
# Colour pictures of the real screen for the README: the main menu, a form
# page with its computed lines, help over the page and the explanation of a
# line, captured from the program running in tmux and drawn as SVG by
# tools/ScreenPicture.cpp. Writes docs/main-menu.svg, docs/form-page.svg,
# docs/help.svg and docs/explanation.svg, and the form page again in the
# contrast and light themes (docs/form-page-contrast.svg,
# docs/form-page-light.svg). No settings file is read.
# Usage: tools/screenshots.sh [path/to/tax1989], whose build directory also
# builds the picture tool.
set -euo pipefail
cd "$(dirname "$0")/.."

binary="$(realpath "${1:-build/tax1989}")"
[ -x "$binary" ] || { echo "screenshots: no program at $binary; run make first" >&2; exit 1; }
command -v tmux >/dev/null || { echo "screenshots: tmux is needed" >&2; exit 1; }
build="$(dirname "$binary")"
cmake --build "$build" --target tax1989_screen_picture >/dev/null
picture="$build/tax1989_screen_picture"

work="$(mktemp -d)"
socket="tax1989-screens-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# A session of the program with these options, in place of the one before.
session() {
  if tmux -L "$socket" kill-server 2>/dev/null; then sleep 0.2; fi
  tmux -L "$socket" -f /dev/null new-session -d -s screens -x 80 -y 25 \
    "cd '$work' && TERM=xterm-256color exec '$binary' --no-settings $*"
}

capture() { tmux -L "$socket" capture-pane -p -t screens; }
keys() { tmux -L "$socket" send-keys -t screens "$@"; }

# Waits until the screen shows the text (at most ten seconds).
wait_for() {
  for _ in $(seq 200); do
    if capture | grep -qF -- "$1"; then return 0; fi
    sleep 0.05
  done
  echo "screenshots: the screen never showed: $1" >&2
  capture >&2
  exit 1
}

# The pane with its colours, every cell kept, as an SVG picture.
picture() {
  tmux -L "$socket" capture-pane -p -e -N -t screens | "$picture" 80 25 "$2" > "docs/$1"
}

mkdir -p docs

session
wait_for "YES, FOR COLOR MONITOR?"
keys YES Enter Enter Enter
wait_for "INPUT first letter  or use ARROWS and hit ENTER"
picture main-menu.svg "tax1989: the main menu"

# FORM 1040 PAGE 1 with a single filer's wages, recalculated.
keys 1
wait_for "FORM 1040 PAGE 1"
keys 1 Down 1 Down 2 1 5 0 0 Escape
wait_for "31 ADJUSTED GROSS       21500.00"
picture form-page.svg "tax1989: FORM 1040 PAGE 1 after Esc, the computed lines coloured"

keys F1
wait_for "HELP AVAILABLE:"
picture help.svg "tax1989: help over the form page"

keys 1
wait_for "HIT RETURN WHEN READY?"
keys Enter
wait_for "ENTER to return to menu"
keys Enter
wait_for "INPUT first letter"

# FORM 1040 PAGE 2: '?' on its first input line, then Down to line 37.
keys 2
wait_for "FORM 1040 PAGE 2"
keys ? Down Down Down Down
wait_for "FORM 1040 LINE 37 TAXABLE INCOME"
picture explanation.svg "tax1989: how line 37 was worked, over FORM 1040 PAGE 2"
# Esc alone, then Enter: sent together they read as one Alt key.
keys Escape
sleep 0.3
keys Enter
wait_for "INPUT first letter"
keys R
wait_for "YES, if you saved your files?"
keys YES Enter

# The same form page in the other two themes.
for theme in contrast light; do
  session --colour --theme "$theme"
  wait_for "HIT ENTER WHEN READY?"
  keys Enter Enter
  wait_for "INPUT first letter  or use ARROWS and hit ENTER"
  keys 1
  wait_for "FORM 1040 PAGE 1"
  keys 1 Down 1 Down 2 1 5 0 0 Escape
  wait_for "31 ADJUSTED GROSS       21500.00"
  picture "form-page-$theme.svg" "tax1989: FORM 1040 PAGE 1 after Esc in the $theme theme"
done
echo "screenshots: wrote docs/main-menu.svg, docs/form-page.svg, docs/help.svg, docs/explanation.svg," \
  "docs/form-page-contrast.svg and docs/form-page-light.svg"
