# Choosing the directories on the title screen, as a new user does: a start without paths,
# a relative and a host path typed, help with F1, "*CHG PATHS*" back to the same lines and
# Esc to leave; directories picked from the tree with F2 and a blank line, one made with
# F3; keys that wait while the terminal is too small. Both programs.
source "$(dirname "$0")/lib.sh"
make_demo_dirs

title_shown() { wait_for "Enter DRIVE LETTER or COMPLETE Path:" 60; }

for program in "$KELVARIN_BIN" "$KELVARIN_MONO_BIN"; do
    name=$(basename "$program")

    # No paths: both typed, one relative to where the program starts, one a host path.
    start_shell
    run_in_shell "cd $DEMO && $program"
    title_shown || { fail "$name: no title screen without paths"; continue; }
    expect_at 13 12 "Drive 1-" "$name Drive 1 line"
    keys F1
    wait_for "DIRECTORY ENTRY" 30 || fail "$name: F1 shows no help"
    expect_screen "Toggle Insert/Overtype" "$name help text"
    keys x
    wait_gone "DIRECTORY ENTRY" 30 || fail "$name: the help stays after a key"
    type_text "one"
    keys Enter
    wait_for "Drive 2- " 30 || fail "$name: no Drive 2 line"
    type_text "$DEMO/two"
    keys Enter
    wait_for "FILES ON BOTH DRIVES" 60 || { fail "$name: no summary after typed paths"; continue; }
    expect_at 4 11 "22 FILES" "$name typed paths compared"
    screen_row 20 | grep -qE 'Drive 1- C:\\.*\\ONE\\ ' || fail "$name: Drive 1 path not complete"

    # *CHG PATHS* brings the same lines back; Esc there ends the program.
    keys End Enter
    title_shown || fail "$name: *CHG PATHS* shows no title screen"
    screen_row 12 | grep -qE 'Drive 1- C:\\.*\\ONE\\' || fail "$name: the Drive 1 line after *CHG PATHS*"
    screen_row 13 | grep -qE 'Drive 2- C:\\.*\\TWO\\' || fail "$name: the Drive 2 line after *CHG PATHS*"
    keys Escape
    expect_exit 0 "$name Esc on a path line"
    screen_text | grep -A1 -F "Thank you for using --> KELVARIN!" | grep -qx "EXIT=0" ||
        fail "$name: no farewell after Esc"
    expect_terminal_restored "$name Esc on a path line"

    # A directory made with F3, then both picked from the tree of a drive: with F2 on the
    # Drive 1 line, with Enter on the blank Drive 2 line.
    rm -rf "$DEMO/NEW"
    start_shell
    run_in_shell "KELVARIN_DRIVES='D=$DEMO' $program"
    title_shown || { fail "$name: no title screen"; continue; }
    keys F3
    wait_for "Enter Drive Letter:" 30 || fail "$name: F3 asks for no drive"
    type_text "d"
    keys Enter
    wait_for "Enter New Directory PATH" 30 || fail "$name: F3 asks for no path"
    type_text "new"
    keys Enter
    wait_gone "Enter New Directory PATH" 30 || fail "$name: the new-directory box stays"
    [ -d "$DEMO/NEW" ] || fail "$name: F3 made no directory"
    keys F2
    wait_for "Enter Drive Letter:" 30 || fail "$name: F2 asks for no drive"
    type_text "d"
    keys Enter
    wait_for "Select with <RETURN>" 30 || fail "$name: no tree"
    wait_for "ROOT" 30 || fail "$name: no ROOT in the tree"
    expect_at 4 2 "├──ROOT" "$name first row"
    expect_at 4 3 "├──NEW" "$name the new directory in the tree"
    keys Down Down
    wait_for "╡ D:\\one\\ ╞" 30 || fail "$name: the selected path is not on the border"
    keys Enter
    wait_for "Drive 2- " 30 || fail "$name: no Drive 2 line after F2"
    expect_at 22 12 'D:\one\' "$name picked Drive 1"
    keys Enter
    wait_for "Enter Drive Letter:" 30 || fail "$name: a blank line opens no picker"
    type_text "d"
    keys Enter
    wait_for "ROOT" 30 || fail "$name: no tree for Drive 2"
    keys End Enter
    wait_for "FILES ON BOTH DRIVES" 60 || { fail "$name: no summary after picked paths"; continue; }
    expect_at 12 20 'D:\one\' "$name summary Drive 1"
    expect_at 12 21 'D:\two\' "$name summary Drive 2"

    # Too small a terminal: the notice, and keys wait until the page can be seen again.
    e2e_tmux resize-window -t "$E2E_PANE" -x 60 -y 20
    wait_for "Please enlarge the terminal" 30 || fail "$name: no notice in a small terminal"
    keys q
    sleep 0.5
    expect_screen "Please enlarge the terminal" "$name Q waits while the terminal is small"
    expect_not_screen "EXIT=" "$name Q waits while the terminal is small"
    e2e_tmux resize-window -t "$E2E_PANE" -x 80 -y 25
    expect_exit 0 "$name Q after the terminal is enlarged"
    rm -rf "$DEMO/NEW"
done
finish
