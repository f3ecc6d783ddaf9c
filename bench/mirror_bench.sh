#!/usr/bin/env bash
# Mirrors the shared bench site (1 index, 20 sections, 400 articles, 2,000 pictures, 27 MB) from a local
# nginx three ways in one run: the program's headless import at level 3 with 50 connections and no pause,
# wget2 -r -l 4 --max-threads=50, and wget -r -l 3 -k -p; prints wall time, CPU seconds, peak memory and
# the files each saved. The tools take turns for ROUNDS rounds (default 7) and each figure is the median of
# its rounds, so that a moment of load on the machine does not decide the comparison.
# Usage: [ROUNDS=n] bench/mirror_bench.sh [TRAMEL_BINARY] [BENCH_SITE_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/local_nginx.sh
tramel=$(realpath "${1:-build-bench/app/Tramel}")
site_src=${2:-../shared/bench}
for tool in wget2 wget /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install nginx-light wget2 wget time)"; exit 1; }
done
work=$(mktemp -d)
trap 'kill "$(cat "$work/nginx.pid" 2>/dev/null)" 2>/dev/null || true; tail -n 3 "$work"/tramel.err 2>/dev/null; rm -rf "$work"' EXIT
python3 "$site_src/gen_site.py" "$work/site" 20 20 5
serve_site "$work" "$work/site"
url="http://127.0.0.1:$port/index.html"
files=$(find "$work/site" -type f | wc -l)
echo "== bench site: $files files, $(du -sm --apparent-size "$work/site" | cut -f1) MB, $url"

rounds=${ROUNDS:-7}
measure() {  # name out-dir command...: one round, its figures appended to $work/<name>.runs
  local name=$1 out=$2; shift 2
  rm -rf "$out" "$work/home"; mkdir -p "$out"
  # The previous round's files are written out first: their writeback would otherwise fall into this one.
  sync
  (cd "$out" && /usr/bin/time -f "%e %U %S %M" -o "$work/time.txt" "$@" >/dev/null 2>"$work/$name.err") || true
  # A tool that ends with a failure status gets a first line saying so: the figures are the last line.
  grep -q "exited with" "$work/time.txt" && echo "$name: $(head -n 1 "$work/time.txt")"
  echo "$(tail -n 1 "$work/time.txt") $(find "$out" -type f | wc -l)" >> "$work/$name.runs"
}
summary() {  # name: the medians of its rounds, and the range of its wall times
  python3 - "$1" "$work/$1.runs" <<'PY'
import statistics, sys
runs = [list(map(float, line.split())) for line in open(sys.argv[2])]
med = lambda values: statistics.median(values)
wall = [r[0] for r in runs]
print(f"{sys.argv[1]:7}: wall {med(wall):5.2f} s ({min(wall):.2f}-{max(wall):.2f})  "
      f"cpu {med([r[1] + r[2] for r in runs]):5.2f} s  peak {med([r[3] for r in runs]) / 1024:5.1f} MB  "
      f"files {int(runs[-1][4])}  ({len(runs)} rounds, medians)")
PY
}

# The program keeps its settings and data below XDG folders of the run, never the user's own.
export XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
printf '[config]\r\nDir=%s/\r\nLevel=3\r\nConnections=50\r\nTransferPause=0\r\nSaveDateDir=0\r\nShowDir=0\r\nCache=0\r\nSameServer=1\r\n' \
  "$work/tramel" > "$work/bench.trc"
for ((round = 0; round < rounds; round++)); do
  measure tramel "$work/tramel" "$tramel" "$work/bench.trc" /import "$url"
  measure wget2 "$work/wget2" wget2 -q -r -l 4 -np --max-threads=50 "$url"
  measure wget "$work/wget" wget -q -r -l 3 -k -p "$url"
done
for name in tramel wget2 wget; do summary "$name"; done
# The program and wget2 ran one after the other in each round: their ratio within a round compares them
# under the same load, whichever phase the machine was in.
python3 - "$work/tramel.runs" "$work/wget2.runs" <<'PY'
import statistics, sys
program, wget2 = ([list(map(float, line.split())) for line in open(name)] for name in sys.argv[1:])
wall = statistics.median(p[0] / w[0] for p, w in zip(program, wget2))
cpu = statistics.median((p[1] + p[2]) / (w[1] + w[2]) for p, w in zip(program, wget2))
print(f"program / wget2 within a round (medians): wall {wall:.2f}, cpu {cpu:.2f}")
PY

# Every page the program saved points at local copies; only its placeholder pages (marked with their
# real address) still name the bench server.
left=$(grep -rL 'name="TramelURL"' --include='*.htm*' "$work/tramel" | xargs -r grep -l "127.0.0.1:$port" | wc -l || true)
echo "rewritten pages of the program's copy still naming the server: $left"
