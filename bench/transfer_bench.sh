#!/usr/bin/env bash
# Fetches 2,000 small files (2-20 kB) and 20 files of 5 MB from a local nginx, once through the engine
# (bench_transfer_bench) and once with `curl --parallel --parallel-max 50`, and prints files/s, MB/s,
# CPU seconds and peak memory of each. The twenty big files are also fetched alone, for the memory
# they cost arriving at once. Usage: bench/transfer_bench.sh [BENCH_BINARY]
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/local_nginx.sh
bench=${1:-build-bench/bench/bench_transfer_bench}
work=$(mktemp -d)
trap 'kill "$(cat "$work/nginx.pid" 2>/dev/null)" 2>/dev/null || true; [ -s "$work/out/diagnostics.log" ] && head "$work/out/diagnostics.log"; rm -rf "$work"' EXIT
mkdir -p "$work/site/small" "$work/site/big" "$work/logs"

python3 - "$work/site" <<'PY'
import os, random, sys
root = sys.argv[1]; rnd = random.Random(7)
for i in range(2000):
    with open(f"{root}/small/f{i}.bin", "wb") as f: f.write(os.urandom(2048 + rnd.randrange(18 * 1024)))
for i in range(20):
    with open(f"{root}/big/b{i}.bin", "wb") as f: f.write(os.urandom(5 * 1024 * 1024))
PY

serve_site "$work" "$work/site"

base="http://127.0.0.1:$port"
{ for i in $(seq 0 1999); do echo "$base/small/f$i.bin"; done
  for i in $(seq 0 19); do echo "$base/big/b$i.bin"; done; } > "$work/all.txt"
for i in $(seq 0 19); do echo "$base/big/b$i.bin"; done > "$work/big.txt"
total_mb=$(du -sm --apparent-size "$work/site" | cut -f1)

measure_curl() {  # list
  out="$work/curl-$(basename "$1" .txt)"; mkdir -p "$out"
  sed 's|.*/\(.*\)|url = "&"\noutput = "'"$out"'/\1"|' "$1" > "$work/curl.cfg"
  /usr/bin/time -f "%e %U %S %M" -o "$work/time.txt" curl -sf --parallel --parallel-max 50 -K "$work/curl.cfg"
  read -r wall user sys rss < "$work/time.txt"
  files=$(wc -l < "$1"); bytes=$(du -sb --apparent-size "$out" | cut -f1)  # MB of 10^6 bytes, as the engine's
  python3 -c "w=$wall; print(f'curl:   {$files/w:8.0f} files/s {$bytes/1e6/w:8.1f} MB/s  cpu {$user+$sys:.2f} s  peak {$rss/1024:.0f} MB')"
}

echo "== 2,000 small files and 20 x 5 MB ($total_mb MB), 50 connections"
${PROFILE:-} env TRAMEL_BENCH_URLS="$work/all.txt" TRAMEL_BENCH_OUT="$work/out" "$bench" --benchmark_counters_tabular=true --benchmark_min_time=0
measure_curl "$work/all.txt"
echo "== 20 x 5 MB at once"
TRAMEL_BENCH_URLS="$work/big.txt" TRAMEL_BENCH_OUT="$work/out" "$bench" --benchmark_counters_tabular=true --benchmark_min_time=0
measure_curl "$work/big.txt"
