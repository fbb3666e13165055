#!/usr/bin/env bash
# The comparison against the tools a user would pick instead, on generated pairs of
# directories: `kelvarin --report` with its output sent to /dev/null, the floor of
# `find DIR1 DIR2 -maxdepth 1 -printf '%s_%T@\n'` and `rsync -n -d`, at 30,000 and at
# 1,000,000 files a side, warm cache. Run by hand or as a separate CI step, never as a
# test; it needs hyperfine, rsync and GNU time (/usr/bin/time).
#
#   bench/compare.sh                      both sizes
#   SIZES="30000" bench/compare.sh        chosen sizes only
#   RUNS=9 bench/compare.sh               runs per command and size (default 7)
# KELVARIN_BUILD_DIR chooses the build directory (default build/).
#
# The pairs are made once under $KELVARIN_BENCH_DIR (default /tmp/kelvarin-bench) and
# kept for the next run. For each size it prints the median wall time and the mean CPU
# time (user and system, hyperfine: GNU time counts in hundredths), the median peak
# resident memory (GNU time, the largest process of each command, the three commands
# taking turns), and the ratios the README gives:
#   CPU of the report / CPU of find          at most 1.1
#   wall of the report / wall of rsync       at most 0.6
#   peak memory of the report - of rsync     at most 2 MiB at 30,000 files a side
#   peak memory of the report / of rsync     at most 1 at 1,000,000 files a side
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${KELVARIN_BUILD_DIR:-$root/build}"
program="$build/kelvarin"
data=${KELVARIN_BENCH_DIR:-/tmp/kelvarin-bench}
runs=${RUNS:-7}
sizes=${SIZES:-30000 1000000}

for tool in hyperfine rsync /usr/bin/time jq; do
    command -v "$tool" > /dev/null || { echo "bench: $tool is needed" >&2; exit 2; }
done
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$build" -j2 --target kelvarin > /dev/null

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "machine: $(nproc) cores; $(uptime | sed 's/.*load average/load average/')"
for size in $sizes; do
    pair="$data/$size"
    if [ ! -f "$pair/done" ]; then
        echo "making $size files a side in $pair ..."
        rm -rf "$pair"
        "$root/bench/make_pair.sh" "$pair" "$size"
        touch "$pair/done"
    fi
    one="$pair/one"
    two="$pair/two"
    names=(report find rsync)
    report=("$program" --report "$one" "$two")
    floor=(find "$one" "$two" -maxdepth 1 -printf '%s_%T@\n')
    rsync=(rsync -n -d "$one/" "$two/")

    # Wall time: hyperfine, every command warmed up first, output to /dev/null.
    json=$(mktemp)
    hyperfine -N --warmup 2 --runs "$runs" --output null --export-json "$json" \
        -n report "${report[*]}" -n find "${floor[*]:0:6} '${floor[6]}'" -n rsync "${rsync[*]}" > /dev/null
    declare -A wall cpu rss
    for k in 0 1 2; do
        wall[${names[$k]}]=$(jq ".results[$k].median" "$json")
        cpu[${names[$k]}]=$(jq ".results[$k].user + .results[$k].system" "$json")
    done
    rm -f "$json"

    # Peak memory: GNU time on the same commands, taking turns.
    samples=$(mktemp)
    for ((r = 0; r < runs; r++)); do
        /usr/bin/time -f "report %M" -a -o "$samples" "${report[@]}" > /dev/null
        /usr/bin/time -f "find %M" -a -o "$samples" "${floor[@]}" > /dev/null
        /usr/bin/time -f "rsync %M" -a -o "$samples" "${rsync[@]}" > /dev/null
    done
    for name in "${names[@]}"; do
        rss[$name]=$(awk -v n="$name" '$1 == n { print $2 }' "$samples" | median)
    done
    rm -f "$samples"

    echo
    echo "$size files a side ($runs runs each)"
    printf '  %-8s %10s %10s %14s\n' command "wall s" "CPU s" "peak RSS KiB"
    for name in "${names[@]}"; do
        printf '  %-8s %10.3f %10.3f %14d\n' "$name" "${wall[$name]}" "${cpu[$name]}" "${rss[$name]}"
    done
    awk -v c="${cpu[report]}" -v f="${cpu[find]}" -v w="${wall[report]}" -v r="${wall[rsync]}" \
        -v m="${rss[report]}" -v n="${rss[rsync]}" -v size="$size" 'BEGIN {
        printf "  CPU report / find      %6.2f  (at most 1.10)%s\n", c / f, c / f <= 1.1 ? "" : "  OVER"
        printf "  wall report / rsync    %6.2f  (at most 0.60)%s\n", w / r, w / r <= 0.6 ? "" : "  OVER"
        if (size + 0 >= 1000000) {
            printf "  peak RSS report / rsync %5.2f  (at most 1.00)%s\n", m / n, m <= n ? "" : "  OVER"
        } else {
            printf "  peak RSS report - rsync %+7.0f KiB  (at most +2048)%s\n", m - n, m - n <= 2048 ? "" : "  OVER"
        }
    }'
    unset wall cpu rss
done
