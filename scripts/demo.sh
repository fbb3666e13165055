#!/usr/bin/env bash
# Sets up what the machine lacks, builds both programs, makes a demo pair of directories
# with files in all five categories, and runs the full-screen program in their folder,
# where the two paths are typed or picked on the title screen. The pair has something for
# every operation: read-only files (the delete question), a large file (the copy's
# percentage, Esc in the middle), 300 small ones (the running count, Esc between files), a
# text of several pages (F1 while tagging), a link from Drive 2 to a file of Drive 1
# (one file on both sides, which is never deleted) and an identical pair whose sizes differ
# (marked in its list; deleting it asks).
#   scripts/demo.sh [--mono] [--report]
#     --mono    the monochrome build
#     --report  the comparison as text instead of the full-screen program
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
kelvarin_setup

program=kelvarin
mode=()
for option in "$@"; do
    case "$option" in
        --mono) program=kelvarin-mono ;;
        --report) mode=(--report) ;;
        *) echo "usage: scripts/demo.sh [--mono] [--report]" >&2; exit 2 ;;
    esac
done

build="${KELVARIN_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(kelvarin_jobs)" --target kelvarin kelvarin-mono

demo=$(mktemp -d "${TMPDIR:-/tmp}/kelvarin-demo.XXXXXX")
trap 'rm -rf "$demo"' EXIT
one="$demo/drive1"
two="$demo/drive2"
mkdir -p "$one" "$two"

file() {  # file PATH DATE-TIME TEXT
    printf '%s\n' "$3" > "$1"
    touch -d "$2" "$1"
}
# On Drive 1 only, on Drive 2 only.
file "$one/REPORT.TXT" "1989-02-11 13:38:00" "Quarterly report, first draft."
file "$one/MEMO.TXT" "1989-01-20 09:15:00" "Meeting moved to Friday."
file "$two/NOTES.TXT" "1989-02-01 17:02:00" "Call the printer about the invoices."
# A text of several pages with a few non-ASCII letters, to view with F1 while tagging; and
# read-only, so deleting it asks first.
{
    echo "Kelvarin demo: a text of several pages to view with F1 while tagging."
    for n in $(seq 1 70); do printf 'Line %02d: café, naïve, Größe, 100 °C, ½ and ¼.\n' "$n"; done
} > "$one/README.TXT"
touch -d "1989-02-14 08:00:00" "$one/README.TXT"
chmod a-w "$one/README.TXT"
file "$two/OLDPLAN.TXT" "1988-11-30 16:45:00" "The old plan, kept read-only."
chmod a-w "$two/OLDPLAN.TXT"
# A large file, whose copy shows its percentage and can be stopped by Esc; and many small
# ones, whose batch shows the running count.
head -c $((48 * 1024 * 1024)) /dev/urandom > "$one/PHOTOS.DAT"
touch -d "1989-02-12 10:30:00" "$one/PHOTOS.DAT"
for n in $(seq -w 1 300); do file "$one/LOG$n.TXT" "1989-01-01 00:00:00" "Log entry $n."; done
# On both, newer on Drive 1; on both, newer on Drive 2.
file "$one/BUDGET.DAT" "1989-02-10 16:40:00" "Budget 1989, revised figures for March and April."
file "$two/BUDGET.DAT" "1989-01-05 11:00:00" "Budget 1989."
file "$one/LETTER.DOC" "1988-12-01 08:30:00" "Dear Sir,"
file "$two/LETTER.DOC" "1989-02-09 14:12:00" "Dear Sir, thank you for your letter of 1 December."
# Identical on both: same name, same date and time.
file "$one/CONFIG.SYS" "1988-06-15 10:00:00" "FILES=20"
file "$two/CONFIG.SYS" "1988-06-15 10:00:00" "FILES=20"
file "$one/AUTOEXEC.BAT" "1988-06-15 10:02:00" "PROMPT \$P\$G"
file "$two/AUTOEXEC.BAT" "1988-06-15 10:02:00" "PROMPT \$P\$G"
# Identical by name and date-time, but Drive 2's copy was cut short: the list of category 5
# marks the pair, and deleting either file asks first.
file "$one/DIARY.TXT" "1989-02-13 18:20:00" "Diary, 13 February 1989: the printer came, invoices went out."
file "$two/DIARY.TXT" "1989-02-13 18:20:00" "Diary, 13 February 1989: the printer"
# One file seen from both sides: Drive 2 holds a link to Drive 1's. Deleting either side's
# "identical" copy would lose it; the program refuses.
file "$one/SHARED.TXT" "1988-06-15 10:04:00" "One file, seen from both sides."
ln -s "$one/SHARED.TXT" "$two/SHARED.TXT"

echo "Demo directories: $one and $two"
if [ ${#mode[@]} -gt 0 ]; then
    "$build/$program" "${mode[@]}" "$one" "$two"
    exit
fi
# The full-screen program starts in the demo folder without paths, with drive D: standing
# for that folder, so the title screen's path entry is there to try.
cat <<HINT
On the title screen: type DRIVE1, Enter, DRIVE2, Enter (paths are taken from the demo
folder; a host path such as the one below works too), or press Enter on a blank line and
pick from the tree of drive D. F1 help, F3 makes a new directory, Esc quits.
  $one
Starting in 3 seconds...
HINT
sleep 3
cd "$demo"
KELVARIN_DRIVES="D=$demo" "$build/$program"
