#!/usr/bin/env bash
# The README's exact byte counts against the benchmarks that count them: the
# table of whole screens (ScreenBytes/NAME: its bytes and the least, in whole
# bytes as the README gives them) and the bytes the real binary sends for each
# digit of 21500 (RealBinaryDigitsOfAnAmount).
# Usage: readme_figures.sh BENCH README     fails, naming each figure that differs
#        readme_figures.sh BENCH            prints the figures as measured
set -euo pipefail
bench="$1"
readme="${2:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# name bytes least, one screen event a line; then digits and the counts.
measure() {
  "$bench" --benchmark_filter='^ScreenBytes/' --benchmark_min_time=0.001 --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i; next }
             { name = $1; gsub(/"/, "", name); sub(/^ScreenBytes\//, "", name)
               printf "%s %.0f %.0f\n", name, $column["\"bytes\""], $column["\"least\""] }'
  "$bench" --benchmark_filter='^RealBinaryDigitsOfAnAmount' --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i ~ /^"digit_/) digits[++count] = i; next }
             { line = "digits"; for (i = 1; i <= count; i++) line = line " " sprintf("%.0f", $digits[i]); print line }'
}

# The same from the README's tables, for the events it names.
written() {
  awk -F'|' '/^\| Event of that session \|/ { table = 1; next }
             table && !/^\|/ { table = 0 }
             table && !/^\|---/ {
               names = $3; gsub(/[` ]/, "", names)
               count = split(names, name, "/"); split($4, bytes, "/"); split($5, least, "/")
               for (i = 1; i <= count; i++) printf "%s %d %d\n", name[i], bytes[i], least[i]
             }
             /`RealBinaryDigitsOfAnAmount`/ {
               figures = $(NF - 1); gsub(/,/, "", figures); gsub(/^ +| +$/, "", figures); print "digits " figures
             }' "$readme"
}

measure >"$work/measured"
if [ -z "$readme" ]; then
  cat "$work/measured"
  exit 0
fi
[ "$(wc -l <"$work/measured")" -gt 1 ] || { echo "FAIL: the benchmarks measured nothing" >&2; exit 1; }
written >"$work/written"
[ -s "$work/written" ] || { echo "FAIL: no figures found in $readme" >&2; exit 1; }
status=0
while read -r name figures; do
  measured="$(awk -v name="$name" '$1 == name { $1 = ""; sub(/^ /, ""); print }' "$work/measured")"
  if [ "$measured" != "$figures" ]; then
    echo "FAIL: README says $name: $figures; measured: ${measured:-nothing}" >&2
    status=1
  fi
done <"$work/written"
[ "$status" -eq 0 ] && echo "README's byte counts as measured: $(wc -l <"$work/written") rows"
exit "$status"
