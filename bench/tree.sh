#!/usr/bin/env bash
# How long the tree picker takes to read the directory tree of a drive, against
# `find DIR -type d` on the same directory (warm cache, hyperfine), with the ratio.
#   bench/tree.sh [DIR]        DIR defaults to /usr
# KELVARIN_BUILD_DIR chooses the build directory (default build/).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${1:-/usr}
dir=$(cd "$dir" && pwd -P)
build="${KELVARIN_BUILD_DIR:-$root/build}"
command -v hyperfine >/dev/null || { echo "bench/tree.sh needs hyperfine" >&2; exit 2; }

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target tree_read >/dev/null
reader="$build/bench/tree_read"

# What each one finds: find counts the directory itself, hidden ones and everything below
# them, which the tree leaves out.
echo "tree_read: $("$reader" "$dir")"
echo "find:      $(find "$dir" -type d | wc -l) directories (hidden ones included)"

csv=$(mktemp)
trap 'rm -f "$csv"' EXIT
hyperfine --warmup 3 --runs "${RUNS:-15}" --export-csv "$csv" \
    -n tree_read "$reader $dir" \
    -n find "find $dir -type d"
awk -F, 'NR > 1 { mean[$1] = $2 } END {
    printf "tree_read / find: %.2fx (mean %.1f ms against %.1f ms)\n",
           mean["tree_read"] / mean["find"], mean["tree_read"] * 1000, mean["find"] * 1000 }' "$csv"
