#!/usr/bin/env bash
# Sets up what the machine lacks, builds both programs, makes a demo pair of directories
# with files in all five categories, and runs the full-screen program in their folder,
# where the two paths are typed or picked on the title screen.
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
