// The program's entry: the options of this port, then the report mode or the full-screen
// program. Every argument that is not an option is a path; at most two.
#include <cstdio>

#include "shell/build.h"
#include "shell/command_line.h"
#include "shell/program.h"
#include "shell/report.h"
#include "shell/run_state.h"

namespace {

// The usage lines come first, then the long description, both on stdout.
void PrintHelp() {
    std::fputs(UsageText(ProgramCommandName()).c_str(), stdout);
    std::fputs(
        "\n"
        "Compares the files of two directories, Drive 1 and Drive 2, and sorts every name\n"
        "into five categories: only on Drive 1, only on Drive 2, newer on Drive 1, newer on\n"
        "Drive 2, identical (same name, same date and time). Sizes take no part, but an\n"
        "identical pair whose sizes differ is marked with ! between the two sides in the\n"
        "list of that category, and deleting either file asks first: \"SIZE DIFFERS!\"\n"
        "after its name, \"DELETE Anyway??? <Y/N>\" (N keeps it, Y deletes it, Esc keeps\n"
        "it and stops the batch). In --report such a pair is a category 5 line with two\n"
        "different sizes.\n"
        "\n"
        "A path containing \"/\" is a host path; any other is a DOS path through the drive\n"
        "map: C:\\WORK, WORK\\DATA (from the directory the program was started in), or a\n"
        "drive letter (C, C:) for the directory that drive had at start. C: is / unless\n"
        "KELVARIN_DRIVES says otherwise, e.g. KELVARIN_DRIVES='A=/media/floppy;D=/srv/data'.\n"
        "\n"
        "  --report PATH1 PATH2  print the comparison as tab-separated text and exit\n"
        "                        (0 on success, 2 when a path cannot be compared)\n"
        "  -h, --help            show this text\n"
        "  --version             show the version\n"
        "  --                    every argument after it is a path\n"
        "\n"
        "Without --report the program runs full screen on the terminal. A path missing on\n"
        "the command line is typed on the title screen (F1 help, F2 or a blank line picks a\n"
        "directory from the tree of a drive, F3 makes a new directory, Up goes back to the\n"
        "Drive 1 line, Esc quits). Then the summary of the five categories: arrows move\n"
        "over its action grid, Enter runs the highlighted action, Q quits.\n",
        stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(argc, argv);
    // Help outranks every other flag and any parse error, so "--help --bogus" still prints help
    // and exits 0.
    if (line.help) {
        PrintHelp();
        return 0;
    }
    // Version is checked before the error, so "--version a b c" prints the version even though the
    // third path set an error.
    if (line.version) {
        // The build kind comes from MonoBuild; the version strings and the date come from the
        // included headers.
        std::printf("%s %s, %s build (screens: version %s of %s)\n", ProgramCommandName(),
                    ReleaseVersion, MonoBuild ? "monochrome" : "colour", ProgramVersion, BuildDate);
        return 0;
    }
    // Only the first bad argument is reported, followed by the usage lines, with exit code 2.
    if (!line.error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", ProgramCommandName(), line.error.c_str(),
                     UsageText(ProgramCommandName()).c_str());
        return 2;
    }
    // Both modes receive pathCount (0, 1 or 2) and the kept paths; the result of each becomes the
    // exit code.
    if (line.report) return RunReport(line.pathCount, line.paths);
    return RunProgram(line.pathCount, line.paths);
}
