#!/usr/bin/env bash
# Runs the equilibrium sampler in N processes (the engine keeps its fluid in
# global state, so parallel runs are processes), merges their CSVs into
# OUTDIR/sample.csv and writes the summary tables to OUTDIR/summary.md.
#
#   tools/equilibrium_sampler.sh BINARY OUTDIR N [sampler options, e.g. --seed 46 --cases 5000]
set -euo pipefail
if [[ $# -lt 3 ]]; then
  echo "usage: $0 BINARY OUTDIR N [options]" >&2
  exit 2
fi
bin=$1
out=$2
shards=$3
shift 3
mkdir -p "$out"
pids=()
for ((k = 0; k < shards; k++)); do
  "$bin" --shard "$k/$shards" --out "$out/shard-$k.csv" "$@" >"$out/shard-$k.txt" 2>"$out/shard-$k.err" &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p"; done
{
  head -n 1 "$out/shard-0.csv"
  for ((k = 0; k < shards; k++)); do tail -n +2 "$out/shard-$k.csv"; done
} >"$out/sample.csv"
"$bin" --summary "$out/sample.csv" --full >"$out/summary.md"
cat "$out/summary.md"
