#!/usr/bin/env bash
# Mirrors a real documentation site, the Debian handbook as its package installs it (about 300 pages of
# generated HTML per language with stylesheets, scripts, pictures and heavy cross-linking), from a local
# nginx three ways: the program's headless import at level 3 with 50 connections and no pause,
# wget2 -r -l 4 -k --max-threads=50, and wget -r -l 3 -k -p. The tools take turns for ROUNDS rounds
# (default 5); each figure is the median of a tool's rounds. Per tool: wall time, CPU seconds, peak
# memory, the requests it made and the distinct addresses among them (from nginx's access log), the
# files it saved, and the local links of its copy that lead nowhere (bench/broken_links.py, last round).
# TRAMEL_KEYS adds settings to the program's configuration ("LoadOnce=0 ZeroLevelHTMLs=0"), to measure
# what one setting costs. More than one program binary take their turns side by side (named after their
# files), to measure what a change does against the build before it.
# Usage: [ROUNDS=n] [TRAMEL_KEYS=...] bench/real_site_bench.sh [TRAMEL_BINARY...]
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/local_nginx.sh
programs=()
for binary in "${@:-build-bench/app/Tramel}"; do programs+=("$(realpath "$binary")"); done
# One program is "tramel"; several are told apart by their file names.
program_name() { [ ${#programs[@]} -eq 1 ] && echo tramel || echo "tramel-$(basename "$1")"; }
site=/usr/share/doc/debian-handbook/html
if [ ! -f "$site/en-US/index.html" ]; then
  echo "installing the site: apt-get install debian-handbook"
  apt-get install -y -q debian-handbook >/dev/null
fi
for tool in wget2 wget; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install nginx-light wget2 wget)"; exit 1; }
done
work=$(mktemp -d)
trap 'kill "$(cat "$work/nginx.pid" 2>/dev/null)" 2>/dev/null || true; rm -rf "$work"' EXIT
ACCESS_LOG="$work/logs/access.log" serve_site "$work" "$site"
log="$work/logs/access.log"
url="http://127.0.0.1:$port/en-US/index.html"
echo "== real site: $(find "$site/en-US" -type f | wc -l) files below en-US, $url"

rounds=${ROUNDS:-5}
# A tool's run takes tens of milliseconds here, below what /usr/bin/time tells apart: timed to the
# microsecond, "wall user system peak-KB" in the last line, a failure status in a line before it.
timed() {
  python3 - "$@" <<'PY'
import os, subprocess, sys, time
start = time.perf_counter()
child = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=open(os.environ["TOOL_ERR"], "w"))
_, status, usage = os.wait4(child.pid, 0)
if status:
    print(f"exited with status {status}")
print(f"{time.perf_counter() - start:.4f} {usage.ru_utime:.4f} {usage.ru_stime:.4f} {usage.ru_maxrss}")
PY
}
measure() {  # name out-dir command...: one round, its figures appended to $work/<name>.runs
  local name=$1 out=$2; shift 2
  rm -rf "$out" "$work/home"; mkdir -p "$out"
  sync  # the previous round's writeback stays out of this one
  : > "$log"
  (cd "$out" && TOOL_ERR="$work/$name.err" timed "$@" > "$work/time.txt") || true
  grep -q "exited with" "$work/time.txt" && echo "$name: $(head -n 1 "$work/time.txt")"
  local requests distinct
  requests=$(wc -l < "$log")
  distinct=$(cut -d' ' -f2 "$log" | sort -u | wc -l)
  echo "$(tail -n 1 "$work/time.txt") $requests $distinct $(find "$out" -type f | wc -l)" >> "$work/$name.runs"
  # The most requested addresses of the tool's last round, for a look at what it asked for twice.
  cut -d' ' -f2,4 "$log" | sort | uniq -c | sort -rn | head -n 5 > "$work/$name.top"
}
summary() {  # name out-dir: the medians of its rounds, and the broken links of its last copy
  local broken
  broken=$(python3 bench/broken_links.py "$2" | sed -n 's/^broken local links: //p')
  python3 - "$1" "$work/$1.runs" "$broken" <<'PY'
import statistics, sys
runs = [list(map(float, line.split())) for line in open(sys.argv[2])]
med = lambda i: statistics.median(r[i] for r in runs)
wall = [r[0] for r in runs]
print(f"{sys.argv[1]:7}: wall {med(0) * 1000:6.1f} ms ({min(wall) * 1000:.1f}-{max(wall) * 1000:.1f})  "
      f"cpu {statistics.median(r[1] + r[2] for r in runs) * 1000:6.1f} ms  peak {med(3) / 1024:5.1f} MB  "
      f"requests {int(med(4))}  distinct {int(med(5))}  files {int(med(6))}  broken {sys.argv[3]}  "
      f"({len(runs)} rounds, medians)")
PY
  sed 's/^/           /' "$work/$1.top"
}

# The program keeps its settings and data below XDG folders of the run, never the user's own.
export XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
# Each program saves its copy into its own folder, the one its round starts empty.
for program in "${programs[@]}"; do
  name=$(program_name "$program")
  printf '[config]\r\nDir=%s/\r\nLevel=3\r\nConnections=50\r\nTransferPause=0\r\nSaveDateDir=0\r\nShowDir=0\r\nCache=0\r\nSameServer=1\r\n' \
    "$work/$name" > "$work/$name.trc"
  for key in ${TRAMEL_KEYS:-}; do printf '%s\r\n' "$key" >> "$work/$name.trc"; done
done
for ((round = 0; round < rounds; round++)); do
  for program in "${programs[@]}"; do
    name=$(program_name "$program")
    measure "$name" "$work/$name" "$program" "$work/$name.trc" /import "$url"
  done
  measure wget2 "$work/wget2" wget2 -q -r -l 4 -k --max-threads=50 "$url"
  measure wget "$work/wget" wget -q -r -l 3 -k -p "$url"
done
echo "(the five most requested addresses with their status follow each tool)"
for program in "${programs[@]}"; do summary "$(program_name "$program")" "$work/$(program_name "$program")"; done
for name in wget2 wget; do summary "$name" "$work/$name"; done
# The program and wget2 ran one after the other in each round: their ratio within a round compares them
# under the same load, whichever phase the machine was in.
for program in "${programs[@]}"; do
  python3 - "$(program_name "$program")" "$work/$(program_name "$program").runs" "$work/wget2.runs" <<'PY'
import statistics, sys
program, wget2 = ([list(map(float, line.split())) for line in open(name)] for name in sys.argv[2:])
wall = statistics.median(p[0] / w[0] for p, w in zip(program, wget2))
cpu = statistics.median((p[1] + p[2]) / (w[1] + w[2]) for p, w in zip(program, wget2))
print(f"{sys.argv[1]} / wget2 within a round (medians): wall {wall:.2f}, cpu {cpu:.2f}")
PY
done
