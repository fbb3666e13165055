/*
 * Scans argv once from left to right, setting option flags and keeping up to two paths. The first
 * unknown option or extra path becomes the error, and later ones are ignored.
 */
#include <cstring>

#include "shell/command_line.h"

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine line{};
    bool optionsEnd = false;
    // Starts at 1 to skip the program name.
    for (int k = 1; k < argc; ++k) {
        const char* argument = argv[k];
        // "-" alone and everything after "--" are paths, so a directory named "-x" can
        // still be given.
        if (!optionsEnd && argument[0] == '-' && argument[1] != '\0') {
            if (std::strcmp(argument, "--") == 0) {
                optionsEnd = true;
            } else if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
                line.help = true;
            } else if (std::strcmp(argument, "--version") == 0) {
                line.version = true;
            } else if (std::strcmp(argument, "--report") == 0) {
                line.report = true;
            } else if (line.error.empty()) {
                line.error = std::string("unknown option ") + argument;
            }
            continue;
        }
        // paths has two slots, so a third path is never stored.
        if (line.pathCount == 2) {
            if (line.error.empty()) line.error = std::string("a third path: ") + argument + " (at most two)";
            continue;
        }
        // Stores the argv pointer itself, which stays valid for the whole run.
        line.paths[line.pathCount++] = argv[k];
    }
    return line;
}

std::string UsageText(const char* program) {
    const std::string name = program;
    return "Usage: " + name + " [PATH1 [PATH2]]\n" +
           "       " + name + " --report PATH1 PATH2\n" +
           "       " + name + " --help | --version\n";
}
