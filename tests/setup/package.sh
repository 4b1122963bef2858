#!/usr/bin/env bash
# The Debian package of a built folder, made as make package makes it, then
# checked: lintian finds no error and no warning, the libraries come with
# their versions, and the licence, the changelogs and the program are there.
# Usage: package.sh SOURCE_DIR BUILD_DIR
# Without the tools of group 'package' the test is skipped (77), except in CI.
set -euo pipefail
source_dir="$1"
build="$2"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in dpkg-shlibdeps file lintian; do
  if ! command -v "$tool" >/dev/null; then
    [ -n "${CI:-}" ] && fail "$tool is missing: ./build.sh packages package installs it"
    echo "$tool is missing: ./build.sh packages package installs it; the package is not checked"
    exit 77
  fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target tax1989 tax1989_manual tax1989_package_docs >"$work/log" 2>&1 ||
  { cat "$work/log" >&2; fail "building what the package holds failed"; }
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/log" 2>&1 ||
  { cat "$work/log" >&2; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made ${#debs[@]} packages: ${debs[*]}"
deb="${debs[0]}"

# Errors and warnings fail; information is shown and passes, and tags
# overridden in debian/lintian-overrides (each with its reason) are left out.
echo "lintian on $(basename "$deb"):"
status=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian" || true
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings ($status)"

field() { dpkg-deb --field "$deb" "$1"; }
depends="$(field Depends)"
for library in libc6 libtinfo6 libcairo2; do
  grep -Eq "(^|, )$library \(>= [0-9][^)]*\)" <<<"$depends" || fail "Depends names no version of $library: $depends"
done
grep -q 'fonts-dejavu-core' <<<"$depends" || fail "Depends leaves out the PDF's font: $depends"

dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's,^\./,,' >"$work/contents"
for path in usr/bin/tax1989 usr/share/man/man1/tax1989.1.gz usr/share/doc/tax1989/copyright \
  usr/share/doc/tax1989/changelog.gz usr/share/doc/tax1989/changelog.Debian.gz usr/share/lintian/overrides/tax1989; do
  grep -qx "$path" "$work/contents" || fail "the package holds no $path"
done

dpkg-deb --extract "$deb" "$work/root"
"$work/root/usr/bin/tax1989" --version | grep -q '^tax1989 [0-9]' || fail "the packaged program answers --version wrongly"

# The copyright file's licence is LICENSE's, word for word.
licence_of_copyright="$(awk 'text; /^License: Expat$/ && ++seen == 2 {text = 1}' "$work/root/usr/share/doc/tax1989/copyright" |
  sed 's/^ //; s/^\.$//')"
licence="$(tail -n +5 "$source_dir/LICENSE")"
[ "$licence_of_copyright" = "$licence" ] || fail "debian/copyright's licence differs from LICENSE"

# The Debian changelog's newest entry is the package's version, and the
# upstream changelog is CHANGELOG.md.
gzip -dc "$work/root/usr/share/doc/tax1989/changelog.Debian.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$(field Version)" ] ||
  fail "the changelog's newest entry is not version $(field Version)"
gzip -dc "$work/root/usr/share/doc/tax1989/changelog.gz" | cmp -s - "$source_dir/CHANGELOG.md" ||
  fail "changelog.gz is not CHANGELOG.md"
echo "package checked: $(basename "$deb")"
