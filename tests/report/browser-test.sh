#!/usr/bin/env bash
# velmora-report's pages in a real browser (Debian's chromium, headless):
# every section in the rendered page, every figure drawn with a size, no
# request made by the page, a screenshot that is not blank.
# Usage: browser-test.sh VELMORA-REPORT SHARED-DATA-DIR WORK-DIR
set -euo pipefail
report=$1
data=$2
work=$3
browser=$(command -v chromium || true)
if [ -z "$browser" ]; then
  echo "chromium is missing: install it (Debian: apt-get install chromium)" >&2
  exit 1
fi
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

# A short recording of our own and the shared annotation record.
python3 -c '
import math
for k in range(900):
    print("%.4f" % (0.8 + 0.06 * math.sin(k * 0.21) + 0.03 * math.sin(k * 1.7 + 0.4)))
' > "$work/short.txt"
inputs=("$work/short.txt")
[ -f "$data/wfdb/100.atr" ] && inputs+=("$data/wfdb/100.atr")
"$report" --clean --surrogates 5 --scales 10,25,40,100 --group own=short --group record=wfdb -o "$work/pages" "${inputs[@]}" 2> "$work/report.err" || {
  status=$?
  # 100.atr is short: a failed row is reported, not a reason to stop here.
  [ "$status" -eq 1 ] || { cat "$work/report.err" >&2; exit 1; }
}

run_browser() {
  timeout 120 "$browser" --headless --no-sandbox --disable-gpu --disable-background-networking \
    --allow-file-access-from-files --hide-scrollbars "$@" 2> /dev/null
}

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for page in "$work"/pages/*.html; do
  name=$(basename "$page")
  if [ "$name" = index.html ]; then
    sections="provenance recordings groups"
    [ "$(grep -c "<section id=\"comparison\">" "$page")" -eq 0 ] || sections="$sections comparison"
  else
    sections="provenance quality tachogram lambda densities day sensitivity methods numbers"
  fi
  # The page as the browser measured it, through a frame that reports the
  # sizes of its sections and figures and the requests the page made.
  cat > "$work/measure.html" <<HTML
<!DOCTYPE html><html><body><iframe id="f" src="file://$page" width="1000" height="900"></iframe>
<pre id="out">not loaded</pre>
<script>
document.getElementById('f').onload = function () {
  var w = document.getElementById('f').contentWindow, d = w.document, lines = [];
  d.querySelectorAll('section').forEach(function (s) {
    lines.push('section ' + s.id + ' ' + Math.round(s.getBoundingClientRect().height));
  });
  d.querySelectorAll('svg').forEach(function (s) {
    var r = s.getBoundingClientRect();
    lines.push('figure ' + Math.round(r.width) + ' ' + Math.round(r.height));
  });
  lines.push('requests ' + w.performance.getEntriesByType('resource').length);
  lines.push('scripts ' + d.scripts.length);
  document.getElementById('out').textContent = lines.join('\n');
};
</script></body></html>
HTML
  measured=$(run_browser --virtual-time-budget=5000 --dump-dom "file://$work/measure.html" |
    sed -n '/<pre id="out">/,/<\/pre>/p')
  for section in $sections; do
    height=$(printf '%s\n' "$measured" | sed -n "s/.*section $section \([0-9]*\).*/\1/p")
    [ -n "$height" ] && [ "$height" -gt 0 ] || fail "$name: section $section not rendered"
  done
  figures=$(printf '%s\n' "$measured" | grep -c '^figure ' || true)
  [ "$figures" -ge 1 ] || fail "$name: no figure rendered"
  if printf '%s\n' "$measured" | grep -Eq '^figure (0 |[0-9]+ 0$)'; then
    fail "$name: a figure rendered with no size"
  fi
  printf '%s\n' "$measured" | grep -Eq '^requests 0(<|$)' || fail "$name: the page made requests ($measured)"
  printf '%s\n' "$measured" | grep -Eq '^scripts 0(<|$)' || fail "$name: the page holds a script"

  run_browser --window-size=1000,1400 --screenshot="$work/$name.png" "file://$page" > /dev/null
  python3 - "$work/$name.png" <<'PY' || fail "$name: blank screenshot"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    if kind == b"IDAT":
        idat += data[pos + 8:pos + 8 + length]
    pos += 12 + length
raw = zlib.decompress(idat)
# A white page filters to bytes of 0 and 255 and the rows' filter types;
# text and figures give every other value too.
inked = sum(1 for b in raw if b not in (0, 1, 2, 3, 4, 255))
sys.exit(0 if inked > 5000 else 1)
PY
done

# The pages as PDF: every page printed, each PDF with its sections' text.
"$report" --pdf --clean --scales 10,25,100 -o "$work/pdf" "$work/short.txt" 2> "$work/pdf.err" ||
  fail "velmora-report --pdf: $(cat "$work/pdf.err")"
if command -v pdfinfo > /dev/null; then
  for pdf in "$work/pdf/short.txt.pdf" "$work/pdf/index.pdf"; do
    pages=$(pdfinfo "$pdf" 2> /dev/null | sed -n 's/^Pages: *//p')
    [ -n "$pages" ] && [ "$pages" -ge 1 ] || fail "$pdf: not a PDF with pages"
  done
  pages=$(pdfinfo "$work/pdf/short.txt.pdf" | sed -n 's/^Pages: *//p')
  [ "$pages" -ge 3 ] || fail "short.txt.pdf: $pages pages, expected at least 3 (a page with every section)"
  text=$(pdftotext "$work/pdf/short.txt.pdf" - 2> /dev/null)
  for heading in Provenance Quality Tachogram "Lambda against scale" Densities "Sensitivity to cleaning" Methods Numbers; do
    printf '%s\n' "$text" | grep -q "$heading" || fail "short.txt.pdf: no $heading"
  done
else
  fail "pdfinfo is missing: install poppler-utils"
fi

[ "$failures" -eq 0 ] || exit 1
echo "browser test: $(ls "$work"/pages/*.html | wc -l) pages rendered as expected"
