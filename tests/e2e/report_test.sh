#!/usr/bin/env bash
# The report mode of both builds on real directories: exact output, the files that are
# left out, escaped names, 64-bit sizes, and the errors. Arguments: the two programs.
set -u

fail=0
check() {  # check DESCRIPTION EXPECTED ACTUAL
    if [[ "$2" != "$3" ]]; then
        echo "FAIL: $1"
        diff <(printf '%s\n' "$2") <(printf '%s\n' "$3") | head -40
        fail=1
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TZ=UTC
export KELVARIN_DRIVES="K=$work"

mkdir -p "$work/one/subdir" "$work/two" "$work/empty1" "$work/empty2"
mk() {  # mk PATH SIZE DATE-TIME
    head -c "$2" /dev/zero > "$1"
    touch -d "$3" "$1"
}
mk "$work/one/ONLY1.TXT" 11 "1989-02-11 13:38:00"
mk "$work/two/ONLY2.TXT" 22 "1990-01-01 00:00:00"
mk "$work/one/NEWER1.DAT" 300 "2001-05-05 10:00:00"
mk "$work/two/NEWER1.DAT" 30 "2000-05-05 10:00:00"
mk "$work/one/NEWER2.DAT" 40 "1999-01-01 00:00:00"
mk "$work/two/NEWER2.DAT" 400 "1999-01-01 00:00:02"
mk "$work/one/SAME.TXT" 5 "1991-12-05 00:05:58"
mk "$work/two/SAME.TXT" 50 "1991-12-05 00:05:58"
mk "$work/one/A" 1 "1995-01-01 00:00:00"
mk "$work/one/A.B" 2 "1995-01-01 00:00:00"
mk "$work/one/OLD" 3 "1970-06-01 12:00:00"
mk "$work/one/RO" 4 "1995-01-01 00:00:00"
chmod 444 "$work/one/RO"
mk "$work/two/$(printf 'TAB\tNEW\nLINE')" 6 "1995-01-01 00:00:00"
truncate -s 5368709120 "$work/two/HUGE"
touch -d "2010-10-10 10:10:10" "$work/two/HUGE"
# Left out: dot-files, directories, FIFOs, links to directories and dangling links.
mk "$work/one/.hidden" 7 "1995-01-01 00:00:00"
mk "$work/one/subdir/INNER" 8 "1995-01-01 00:00:00"
mkfifo "$work/one/PIPE"
ln -s subdir "$work/one/DIRLINK"
ln -s nowhere "$work/one/DANGLING"
mk "$work/plainfile" 1 "1995-01-01 00:00:00"
# More files than a side held before the tables grew with the directory.
mkdir "$work/many"
(cd "$work/many" && seq 0 32767 | sed 's/^/F/' | xargs touch -d "1995-01-01 00:00:00")

# The free kilobytes depend on the disk: checked to be a number, then left out.
strip_free() { awk -F'\t' 'BEGIN { OFS = "\t" } NR <= 2 { if ($3 !~ /^[0-9]+$/) $3 = "NOT-A-NUMBER:" $3; else $3 = "FREE" } { print }'; }

T=$'\t'
expected_pair="Drive 1:${T}K:\\ONE\\${T}FREE
Drive 2:${T}K:\\TWO\\${T}FREE
1${T}5${T}21${T}on Drive 1, not on Drive 2
2${T}3${T}5368709148${T}on Drive 2, not on Drive 1
3${T}1${T}300${T}on both, newer on Drive 1
4${T}1${T}400${T}on both, newer on Drive 2
5${T}1${T}50${T}identical on both
1${T}A${T}1${T}1995-01-01 00:00:00${T}${T}
1${T}A.B${T}2${T}1995-01-01 00:00:00${T}${T}
1${T}OLD${T}3${T}1980-01-01 00:00:00${T}${T}
1${T}ONLY1.TXT${T}11${T}1989-02-11 13:38:00${T}${T}
1${T}RO${T}4${T}1995-01-01 00:00:00${T}${T}
2${T}HUGE${T}${T}${T}5368709120${T}2010-10-10 10:10:10
2${T}ONLY2.TXT${T}${T}${T}22${T}1990-01-01 00:00:00
2${T}TAB\\x09NEW\\x0ALINE${T}${T}${T}6${T}1995-01-01 00:00:00
3${T}NEWER1.DAT${T}300${T}2001-05-05 10:00:00${T}30${T}2000-05-05 10:00:00
4${T}NEWER2.DAT${T}40${T}1999-01-01 00:00:00${T}400${T}1999-01-01 00:00:02
5${T}SAME.TXT${T}5${T}1991-12-05 00:05:58${T}50${T}1991-12-05 00:05:58"

expected_empty="Drive 1:${T}K:\\EMPTY1\\${T}FREE
Drive 2:${T}K:\\EMPTY2\\${T}FREE
1${T}0${T}0${T}on Drive 1, not on Drive 2
2${T}0${T}0${T}on Drive 2, not on Drive 1
3${T}0${T}0${T}on both, newer on Drive 1
4${T}0${T}0${T}on both, newer on Drive 2
5${T}0${T}0${T}identical on both"

for program in "$@"; do
    program=$(realpath "$program")
    name=$(basename "$program")

    out=$("$program" --report "$work/one" "$work/two/" 2>&1); status=$?
    check "$name: exit code of a good report" 0 "$status"
    check "$name: report of the five categories (host paths)" "$expected_pair" "$(printf '%s\n' "$out" | strip_free)"

    out=$("$program" --report 'K:\one' 'k:\TWO\' 2>&1)
    check "$name: the same report from DOS paths" "$expected_pair" "$(printf '%s\n' "$out" | strip_free)"

    out=$(cd "$work" && "$program" --report one two 2>&1)
    check "$name: relative DOS paths, complete" "Drive 1:${T}K:\\ONE\\${T}FREE" "$(printf '%s\n' "$out" | strip_free | head -1)"

    out=$("$program" --report "$work/empty1" "$work/empty2" 2>&1)
    check "$name: both sides empty" "$expected_empty" "$(printf '%s\n' "$out" | strip_free)"

    out=$("$program" --report "$work/two" "$work/two" 2>&1)
    check "$name: a directory with itself" "5${T}6${T}5368709628${T}identical on both" "$(printf '%s\n' "$out" | sed -n 7p)"
    check "$name: a directory with itself, nothing else" "0 0 0 0" \
        "$(printf '%s\n' "$out" | sed -n 3,6p | cut -f2 | tr '\n' ' ' | sed 's/ $//')"

    # Errors: one line on standard error naming the side and the path, exit code 2,
    # nothing on standard output.
    for bad in "missing:$work/nope" "file:$work/plainfile"; do
        path=${bad#*:}
        "$program" --report "$work/one" "$path" > "$work/stdout" 2> "$work/stderr"; status=$?
        check "$name: exit code for a ${bad%%:*} path" 2 "$status"
        check "$name: no output for a ${bad%%:*} path" "" "$(cat "$work/stdout")"
        check "$name: one error line for a ${bad%%:*} path" 1 "$(wc -l < "$work/stderr")"
        if ! grep -q "Drive 2: $path " "$work/stderr"; then
            echo "FAIL: $name: error line does not name Drive 2 and $path: $(cat "$work/stderr")"
            fail=1
        fi
    done
    "$program" --report "$work/many" "$work/two" > "$work/stdout" 2> "$work/stderr"; status=$?
    check "$name: exit code for 32768 files" 0 "$status"
    check "$name: category 1 of 32768 files" "1${T}32768${T}0${T}on Drive 1, not on Drive 2" "$(sed -n 3p "$work/stdout")"
    check "$name: a line for each of 32768 files" 32768 "$(grep -c "^1${T}F" "$work/stdout")"

    "$program" --report 'Q:\X' "$work/two" > "$work/stdout" 2> "$work/stderr"; status=$?
    check "$name: exit code for an unmapped drive" 2 "$status"
    grep -q "^$name: Drive 1: Q:\\\\X " "$work/stderr" || { echo "FAIL: $name: unmapped drive: $(cat "$work/stderr")"; fail=1; }

    for usage in "--report" "--report $work/one" "--report $work/one $work/two $work/one"; do
        # shellcheck disable=SC2086
        "$program" $usage > "$work/stdout" 2> "$work/stderr"; status=$?
        check "$name: exit code for '$usage'" 2 "$status"
        check "$name: no output for '$usage'" "" "$(cat "$work/stdout")"
        grep -qF "Usage: $name [PATH1 [PATH2]]" "$work/stderr" ||
            { echo "FAIL: $name: no usage text for '$usage': $(cat "$work/stderr")"; fail=1; }
    done
    "$program" --report --mono "$work/one" "$work/two" > "$work/stdout" 2> "$work/stderr"; status=$?
    check "$name: exit code for an unknown option" 2 "$status"
    grep -q "unknown option --mono" "$work/stderr" || { echo "FAIL: $name: unknown option: $(cat "$work/stderr")"; fail=1; }

    # A file is not a directory; two letters name a directory, taken from where the
    # program starts, and the report shows it complete; a path too long says why, in full.
    grep -q "not a directory" <(cd "$work" && "$program" --report one plainfile 2>&1) ||
        { echo "FAIL: $name: a file given as a path is not called 'not a directory'"; fail=1; }
    mkdir -p "$work/ab"
    out=$(cd "$work" && "$program" --report one ab 2>&1); status=$?
    check "$name: exit code for relative paths" 0 "$status"
    check "$name: a relative two-letter path, complete" 'K:\AB\' "$(printf '%s\n' "$out" | sed -n 2p | cut -f2)"
    long="C:\\$(printf 'x%.0s' $(seq 1 300))"
    "$program" --report "$work/one" "$long" > "$work/stdout" 2> "$work/stderr"; status=$?
    check "$name: exit code for a path too long" 2 "$status"
    grep -qF "Drive 2: $long: longer than 255 characters" "$work/stderr" ||
        { echo "FAIL: $name: a path too long is not said in full: $(cat "$work/stderr")"; fail=1; }

    for option in --help --version; do
        "$program" "$option" > "$work/stdout" 2> "$work/stderr"; status=$?
        check "$name: exit code of $option" 0 "$status"
        [[ -s "$work/stdout" ]] || { echo "FAIL: $name: $option printed nothing"; fail=1; }
    done
done

exit $fail
