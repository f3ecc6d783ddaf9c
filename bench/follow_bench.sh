#!/usr/bin/env bash
# Follows one page of n links to small files (n = 1,000, 5,000 and 20,000 unless sizes are given) at
# level 1 with 50 connections: once with transfers that end at once (the engine's own cost) and once
# from a local nginx; then the page's children deferred to todo.lst and read back. Each size runs in its own
# process, so that its peak memory is its own.
# Usage: bench/follow_bench.sh [BENCH_BINARY [SIZES...]]
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/local_nginx.sh
bench=${1:-build-bench/bench/bench_follow_bench}
shift || true
sizes=${*:-1000 5000 20000}
work=$(mktemp -d)
trap 'kill "$(cat "$work/nginx.pid" 2>/dev/null)" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/site/files" "$work/logs" "$work/out"

max=$(printf '%s\n' $sizes | sort -n | tail -1)
python3 - "$work/site" "$max" $sizes <<'PY'
import os, random, sys
root, top, sizes = sys.argv[1], int(sys.argv[2]), [int(s) for s in sys.argv[3:]]
rnd = random.Random(7)
for i in range(top):
    with open(f"{root}/files/f{i}.bin", "wb") as f: f.write(os.urandom(512 + rnd.randrange(3584)))
for n in sizes:  # the same page as pageOf() in follow_bench.cpp
    with open(f"{root}/page{n}.html", "w") as f:
        f.write("<html><head><title>files</title></head><body>\n")
        f.write("".join(f'<a href="files/f{i}.bin">file {i}</a><br>\n' for i in range(n)))
        f.write("</body></html>\n")
PY

serve_site "$work" "$work/site"

for kind in Local Served; do
  for n in $sizes; do
    TRAMEL_BENCH_SITE="http://127.0.0.1:$port" TRAMEL_BENCH_OUT="$work/out" "$bench" \
      --benchmark_filter="BM_Follow$kind/$n/" --benchmark_counters_tabular=true 2>&1 | grep -E "^(Benchmark|BM_Follow)"
    rm -rf "$work/out"/*
  done
done
# The children of each page deferred to todo.lst and read back.
for n in $sizes; do
  TRAMEL_BENCH_OUT="$work/out" "$bench" --benchmark_filter="BM_TodoFile/$n/" --benchmark_counters_tabular=true \
    2>&1 | grep -E "^(Benchmark|BM_TodoFile)"
done
