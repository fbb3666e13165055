#!/usr/bin/env bash
# Times the program's own copy (COPY TO 2 with All Files: the dialog's batch, run by
# kelvarin-copybench) against `cp -p SRC... DIR` followed by `sync` naming each copied file,
# which makes each file durable as the program's verify flag does. Two cases: one file of
# 1 GiB, and 5,000 files of 4 KiB. Prints hyperfine's figures and the ratio of the means.
#   bench/copy.sh [RUNS]      (default 5; KELVARIN_BUILD_DIR, BENCH_DIR to choose)
# Goals: at most 1.05x for the large file, 1.3x for the small files.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${KELVARIN_BUILD_DIR:-$root/build}"
runs="${1:-5}"
command -v hyperfine >/dev/null || { echo "bench/copy.sh needs hyperfine" >&2; exit 2; }
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target kelvarin-copybench >/dev/null
bench="$build/bench/kelvarin-copybench"

# On a real disk, not a tmpfs: the syncs are part of what is measured.
work=$(mktemp -d "${BENCH_DIR:-/var/tmp}/kelvarin-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/large" "$work/small"
head -c $((1024 * 1024 * 1024)) /dev/urandom >"$work/large/big.bin"
for i in $(seq 1 5000); do head -c 4096 /dev/urandom >"$work/small/f$i.bin"; done
sync

ratio() {  # json-file
    jq -r '(.results[0].mean / .results[1].mean * 1000 | round / 1000 | tostring) + "x"' "$1"
}

for case in large small; do
    echo "== $case: $(find "$work/$case" -type f | wc -l) file(s), $(du -sh "$work/$case" | cut -f1)"
    hyperfine --runs "$runs" --warmup 1 --export-json "$work/$case.json" \
        --prepare "rm -rf '$work/dst' && mkdir '$work/dst' && sync" \
        -n kelvarin "$bench '$work/$case' '$work/dst'" \
        -n "cp -p + sync" "cp -p '$work/$case'/* '$work/dst'/ && cd '$work/dst' && sync -- *"
    echo "ratio kelvarin / cp -p + sync, $case: $(ratio "$work/$case.json")"
done
