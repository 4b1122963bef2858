#!/usr/bin/env bash
# make test on a build folder configured before GoogleTest was installed
# configures it again, so the tests run; a run that finds no test fails.
# Usage: configure_again.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
build="$work/build"
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/log" ] && cat "$work/log" >&2
  exit 1
}
# The packages are not what is tested here: `missing=` has make find none missing.
run_make() { make -C "$source_dir" --no-print-directory missing= BUILD="$build" "$@"; }

# As configured on a machine without GoogleTest.
cmake -S "$source_dir" -B "$build" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DTAX1989_BENCH=OFF >"$work/log" 2>&1 ||
  fail "configuring without GoogleTest failed"
grep -q 'the tests and benchmarks are left out' "$work/log" || fail "no line says that the tests are left out"
if grep -qi 'warning' "$work/log"; then fail "configuring without GoogleTest warns"; fi

# The run make test does, on that folder as it is: no test, so it fails.
(cd "$build" && ctest --no-tests=error) >"$work/log" 2>&1 && fail "a run that found no test passed"
dry_run="$(run_make -n test)"
grep -q 'ctest .*--no-tests=error' <<<"$dry_run" || fail "make test runs CTest without --no-tests=error: $dry_run"

# make test's first step, with GoogleTest there: the folder is configured
# again and holds the tests.
run_make configured-with-tests >"$work/log" 2>&1 || fail "make configured-with-tests failed"
grep -qx 'TAX1989_WITH_TESTS:INTERNAL=ON' "$build/CMakeCache.txt" || fail "the folder was not configured again with the tests"
(cd "$build" && ctest -N) >"$work/log" 2>&1
grep -q 'Total Tests: [1-9]' "$work/log" || fail "CTest finds no test after configuring again"

# make test takes that step before it builds and runs the tests.
line_of() { grep -n -m1 -e "$1" <<<"$dry_run" | cut -d: -f1 || true; }
configure_line="$(line_of 'TAX1989_WITH_TESTS')"
build_line="$(line_of 'cmake --build')"
[ -n "$configure_line" ] && [ -n "$build_line" ] && [ "$configure_line" -lt "$build_line" ] ||
  fail "make test does not configure again before it builds: $dry_run"
echo "configured again: tests found"
