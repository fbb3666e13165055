#!/usr/bin/env bash
# Makes DIR/one and DIR/two with N files a side for the benchmark: a tenth of the names
# only on Drive 1, a tenth only on Drive 2, a tenth newer on each side, the rest identical;
# sizes and date-times spread over a few dozen values; names of varied length that the
# file system hands out in no particular order. Files are sparse: inodes, not blocks.
#   bench/make_pair.sh DIR N
set -eu
dir=${1:?directory}
n=${2:?files a side}
mkdir -p "$dir/one" "$dir/two" "$dir/lists"

# One awk pass writes the names of each (side, size) and (side, date-time) group to a
# file of its own; one truncate and one touch per group then make many files at a time,
# so a million files take a minute, not hours.
awk -v n="$n" -v lists="$dir/lists" 'BEGIN {
    letters = "QWERTYUIOPASDFGHJKLZXCVBNM"
    for (k = 0; one < n || two < n; k++) {
        kind = k % 10
        name = sprintf("%s%d.%s", substr(letters, k % 26 + 1, 1 + k % 7), (k * 7919) % 10000019,
                       substr("TXTDATDOCBAK", 1 + 3 * (k % 4), 3))
        size = k % 37
        time = k % 53
        if (kind != 1 && one < n) {
            one++
            print name > (lists "/size-one-" size)
            print name > (lists "/time-one-" (kind == 2 ? time + 60 : time))
        }
        if (kind != 0 && two < n) {
            two++
            print name > (lists "/size-two-" size)
            print name > (lists "/time-two-" (kind == 3 ? time + 120 : time))
        }
    }
}'
for list in "$dir"/lists/size-*; do
    base=${list##*/size-}
    side=${base%-*}
    (cd "$dir/$side" && xargs -r -a "$list" truncate -s $((${base##*-} * 1003)))
done
for list in "$dir"/lists/time-*; do
    base=${list##*/time-}
    side=${base%-*}
    t=${base##*-}
    (cd "$dir/$side" && xargs -r -a "$list" touch -m -d "@$((946684800 + t * 86407))")
done
rm -r "$dir/lists"
