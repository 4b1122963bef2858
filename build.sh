#!/usr/bin/env bash
# Set-up and build in one step: installs the missing Debian packages of
# tools/debian-packages.txt for what is asked, then hands over to make.
#   ./build.sh run [ARGS...]   the program: builds build/tax1989 and starts it
#   ./build.sh test [web]      the tests: builds everything and runs every test;
#                              with web (or under CI) the web page's browser tests too
#   ./build.sh packages GROUP...  only installs the missing packages of the groups
# PRESET (default, ci, sanitize, fuzz; see CMakePresets.json) picks the build folder.
set -euo pipefail
cd "$(dirname "$0")"

usage() {
  echo "usage: ./build.sh run [ARGS...] | ./build.sh test [web] | ./build.sh packages GROUP..." >&2
  exit 2
}

# Installs the packages of the groups that dpkg does not know as installed
# (nor as provided by an installed package), saying which, asking nothing.
install_groups() {
  local missing=() package provided
  provided="$(dpkg-query -W -f='${db:Status-Abbrev}|${Provides}\n' 2>/dev/null | awk -F'|' '$1 ~ /^ii/ {print $2}' |
    tr ',' '\n' | sed 's/(.*//; s/ //g')"
  while read -r package; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' ||
      grep -qx "$package" <<<"$provided" || missing+=("$package")
  done < <(awk -v groups=" $* " '!/^#/ && NF >= 2 && index(groups, " " $1 " ") {print $2}' tools/debian-packages.txt)
  [ ${#missing[@]} -eq 0 ] && return 0

  local as=()
  if [ "$(id -u)" != 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "build.sh: missing packages: ${missing[*]}; install them as root (sudo is not there)" >&2
      exit 1
    fi
    as=(sudo)
  fi
  echo "build.sh: installing ${missing[*]}"
  "${as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

[ $# -ge 1 ] || usage
make_args=(--no-print-directory)
[ -n "${PRESET:-}" ] && make_args+=("PRESET=$PRESET")
case "$1" in
  run)
    shift
    install_groups build
    # make's own run target takes no arguments, so the program is started here.
    make "${make_args[@]}" program
    build="$(make "${make_args[@]}" -s build-folder)"
    case "$build" in /*) ;; *) build="./$build" ;; esac
    exec "$build/tax1989" "$@"
    ;;
  test)
    [ $# -eq 1 ] || { [ $# -eq 2 ] && [ "$2" = web ]; } || usage
    # The browser tests run when their packages are there: asked for, or in CI.
    if [ $# -eq 2 ] || [ -n "${CI:-}" ]; then
      install_groups build test web
    else
      install_groups build test
    fi
    exec make "${make_args[@]}" test
    ;;
  packages)
    shift
    [ $# -ge 1 ] || usage
    install_groups "$@"
    ;;
  *) usage ;;
esac
