#!/usr/bin/env bash
# Runs the stability sampler in parallel shards and merges their CSVs:
#   tools/run_stability_sampler.sh BUILD_DIR OUT.csv [JOBS] [more sampler options]
# then prints the summary of the merged file.
set -euo pipefail
build="$1"; out="$2"; jobs="${3:-4}"; shift $(( $# < 3 ? $# : 3 ))
sampler="$build/bin/stability_sampler"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for ((i = 0; i < jobs; ++i)); do
  "$sampler" --out "$tmp/shard$i.csv" --shard "$i" --shards "$jobs" "$@" > /dev/null &
done
wait
head -n 1 "$tmp/shard0.csv" > "$out"
for ((i = 0; i < jobs; ++i)); do tail -n +2 "$tmp/shard$i.csv"; done >> "$out"
"$sampler" --summary "$out"
