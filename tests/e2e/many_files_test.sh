#!/usr/bin/env bash
# Two generated directories of tens of thousands of files a side (the benchmark's pairs,
# smaller): the report of both programs line for line against one computed by find and
# awk alone, and the summary and a list of the full-screen program against the same
# figures. Arguments: the two programs.
source "$(dirname "$0")/lib.sh"
export TZ=UTC

FILES=40000
PAIR="$E2E_TMP/pair"
bash "$(dirname "$0")/../../bench/make_pair.sh" "$PAIR" "$FILES" || { echo "FAIL: no pair made"; exit 1; }
# A few names the generator never makes: escapes, the shorter-prefix order, 64-bit sizes.
make_file "$PAIR/one/$(printf 'TAB\tNAME')" 3 "1999-09-09 09:09"
make_file "$PAIR/two/$(printf 'TAB\tNAME')" 4 "1999-09-09 09:09"
make_file "$PAIR/one/A" 1 "1995-01-01 00:00"
make_file "$PAIR/one/A.B" 2 "1995-01-01 00:00"
truncate -s 5368709120 "$PAIR/two/HUGE"
touch -d "2010-10-10 10:10:10" "$PAIR/two/HUGE"

# The category and file lines as the report must give them, from find's view of the two
# directories: files only, no dot-files, date-times cut to DOS's two seconds. Fields are
# parted by "/", the one byte no name holds.
expected_report() {  # DIR1 DIR2
    local lines="$E2E_TMP/expected-lines"
    {
        find "$1" -mindepth 1 -maxdepth 1 -type f ! -name '.*' -printf '1/%f/%s/%TY-%Tm-%Td %TH:%TM:%TS\n'
        find "$2" -mindepth 1 -maxdepth 1 -type f ! -name '.*' -printf '2/%f/%s/%TY-%Tm-%Td %TH:%TM:%TS\n'
    } | LC_ALL=C awk -F/ -v lines="$lines" '
        function escaped(name,    out, k, c) {
            out = ""
            for (k = 1; k <= length(name); k++) {
                c = substr(name, k, 1)
                if (c == "\t") c = "\\x09"
                out = out c
            }
            return out
        }
        {
            stamp = substr($4, 1, 17) sprintf("%02d", int(substr($4, 18, 2) / 2) * 2)
            if ($1 == 1) { size1[$2] = $3; time1[$2] = stamp } else { size2[$2] = $3; time2[$2] = stamp }
            seen[$2] = 1
        }
        END {
            for (name in seen) {
                if (!(name in time2)) { c = 1; b = size1[name] }
                else if (!(name in time1)) { c = 2; b = size2[name] }
                else if (time1[name] > time2[name]) { c = 3; b = size1[name] }
                else if (time1[name] < time2[name]) { c = 4; b = size2[name] }
                else { c = 5; b = size2[name] }
                count[c]++
                bytes[c] += b
                one = (name in time1) ? size1[name] "\t" time1[name] : "\t"
                two = (name in time2) ? size2[name] "\t" time2[name] : "\t"
                printf "%d\t%s\t%s\t%s\n", c, escaped(name), one, two > lines
            }
            close(lines)
            split("on Drive 1, not on Drive 2|on Drive 2, not on Drive 1|on both, newer on Drive 1|on both, newer on Drive 2|identical on both", meaning, "|")
            for (c = 1; c <= 5; c++) printf "%d\t%d\t%.0f\t%s\n", c, count[c], bytes[c], meaning[c]
        }'
    LC_ALL=C sort -t "$(printf '\t')" -k1,1n -k2,2 "$lines"
}
expected=$(expected_report "$PAIR/one" "$PAIR/two")
[ "$(printf '%s\n' "$expected" | wc -l)" -gt $((FILES + 5)) ] || { echo "FAIL: the expected report is short"; exit 1; }

for program in "$KELVARIN_BIN" "$KELVARIN_MONO_BIN"; do
    name=$(basename "$program")
    "$program" --report "$PAIR/one" "$PAIR/two" > "$E2E_TMP/report" 2> "$E2E_TMP/stderr"
    status=$?
    [ "$status" -eq 0 ] || { echo "FAIL: $name: exit code $status: $(cat "$E2E_TMP/stderr")"; E2E_FAILURES=$((E2E_FAILURES + 1)); }
    if ! diff <(printf '%s\n' "$expected") <(tail -n +3 "$E2E_TMP/report") > "$E2E_TMP/diff"; then
        echo "FAIL: $name: the report differs from find's count"
        head -20 "$E2E_TMP/diff"
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
done

# The full-screen program: the summary's counts (in full, they fit their fields) and the
# first line of the identical files, the largest category.
count_of() { printf '%s\n' "$expected" | awk -F'\t' -v c="$1" 'NR == c { print $2 }'; }
first_same=$(printf '%s\n' "$expected" | awk -F'\t' 'NR > 5 && $1 == 5 { print $2; exit }')
for program in "$KELVARIN_BIN" "$KELVARIN_MONO_BIN"; do
    name=$(basename "$program")
    start_shell
    run_in_shell "$program $PAIR/one $PAIR/two"
    wait_for "FILES ON BOTH DRIVES" 100 || { fail "$name: no summary"; continue; }
    expect_at 4 11 "$(count_of 1) FILES" "$name category 1 count"
    expect_at 21 11 "$(count_of 2) FILES" "$name category 2 count"
    expect_at 37 11 "$(count_of 3) FILES" "$name category 3 count"
    expect_at 52 11 "$(count_of 4) FILES" "$name category 4 count"
    expect_at 67 11 "$(count_of 5) FILES" "$name category 5 count"
    keys End  # category 5, SHOW FILES
    keys Up Up Up
    wait_for "to SHOW Files in this Category" 20 || fail "$name: no SHOW prompt in category 5"
    keys Enter
    wait_for "${first_same:0:12}" 50 || fail "$name: the list of identical files does not start with $first_same"
    # A list is left only after its last page, a thousand pages on: the pane goes instead.
done
finish
