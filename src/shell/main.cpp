// The program's entry: the options of this port, then the report mode or the full-screen
// program. Every argument that is not an option is a path.
#include <cstdio>
#include <cstring>

#include "shell/build.h"
#include "shell/program.h"
#include "shell/report.h"
#include "shell/run_state.h"

namespace {


void PrintHelp() {
    std::printf(
        "Usage: %s PATH1 PATH2\n"
        "       %s --report PATH1 PATH2\n"
        "       %s --help | --version\n"
        "\n"
        "Compares the files of two directories, Drive 1 and Drive 2, and sorts every name\n"
        "into five categories: only on Drive 1, only on Drive 2, newer on Drive 1, newer on\n"
        "Drive 2, identical (same name, same date and time).\n"
        "\n"
        "A path containing \"/\" is a host path; any other is a DOS path (C:\\WORK, A:, C)\n"
        "through the drive map: C: is / unless KELVARIN_DRIVES says otherwise, e.g.\n"
        "KELVARIN_DRIVES='A=/media/floppy;D=/srv/data'.\n"
        "\n"
        "  --report PATH1 PATH2  print the comparison as tab-separated text and exit\n"
        "                        (0 on success, 2 when a path cannot be compared)\n"
        "  --help                show this text\n"
        "  --version             show the version\n"
        "\n"
        "Without --report the program runs full screen on the terminal: the summary of\n"
        "the five categories, arrows to move over its action grid, Enter to run the\n"
        "highlighted action, Q to quit. This release shows the files of a category;\n"
        "typing paths on the title screen, and deleting, copying and moving files, come\n"
        "with the next one.\n",
        ProgramCommandName(), ProgramCommandName(), ProgramCommandName());
}

}  // namespace

int main(int argc, char** argv) {
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--help") == 0) {
            PrintHelp();
            return 0;
        }
        if (std::strcmp(argv[k], "--version") == 0) {
            std::printf("%s %s, %s build (screens: version %s of %s)\n", ProgramCommandName(),
                        ReleaseVersion, MonoBuild ? "monochrome" : "colour", ProgramVersion, BuildDate);
            return 0;
        }
    }
    if (argc >= 2 && std::strcmp(argv[1], "--report") == 0) return RunReport(argc - 2, argv + 2);
    return RunProgram(argc, argv);
}
