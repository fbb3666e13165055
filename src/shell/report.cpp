#include "shell/report.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "compare/classify.h"
#include "compare/read_and_compare.h"
#include "compare/read_directory.h"
#include "compare/show_summary.h"
#include "host/dos.h"
#include "shell/build.h"
#include "shell/command_line.h"
#include "shell/run_state.h"
#include "shell/start_directory.h"

namespace {

constexpr const char* CategoryMeaning[6] = {
    "",
    "on Drive 1, not on Drive 2",
    "on Drive 2, not on Drive 1",
    "on both, newer on Drive 1",
    "on both, newer on Drive 2",
    "identical on both",
};

void PrintError(const std::string& line) { std::fprintf(stderr, "%s: %s\n", ProgramCommandName(), line.c_str()); }

std::string SideName(int side) { return side == 1 ? "Drive 1" : "Drive 2"; }

// Control characters would break the line structure and a backslash could not be told
// from an escape, so names carry them as \xHH. Paths keep their backslashes: there they
// only separate directories.
std::string Escaped(const Text& text, bool escapeBackslash) {
    std::string out;
    for (int k = 0; k < text.length; ++k) {
        unsigned char c = static_cast<unsigned char>(text.chars[k]);
        if (c < 0x20 || c == 0x7F || (escapeBackslash && c == '\\')) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// The directory must exist and be one: changing into it proves both, as the title step's
// path check does. The start directory is made current again afterwards.
bool CheckDirectory(int side, const char* argument, const Text& path) {
    Text check = path;
    if (check.length > 3 && check.chars[check.length - 1] == '\\') check.length -= 1;
    int code = check.length == 0 ? DosPathNotFound : DosChangeDirectory(check);
    DosChangeDirectory(runState.startDirectory);
    if (code == 0) return true;
    // DOS says "path not found" for a file too; the user is told what is really there.
    std::string reason = code == DosPathNotFound && DosNamesNonDirectory(check)
                             ? "not a directory (DOS error 3)"
                             : TextToString(DirectoryFailureReason(code, "cannot be used"));
    PrintError(SideName(side) + ": " + argument + " (" + TextToString(path) + "): " + reason);
    return false;
}

void PrintPathLine(int side, const Text& path) {
    std::printf("%s:\t%s\t%lld\n", SideName(side).c_str(), Escaped(path, false).c_str(),
                static_cast<long long>(FreeKilobytes(path)));
}

void PrintSide(const FileEntry* entry) {
    if (entry == nullptr) {
        std::fputs("\t\t", stdout);
        return;
    }
    char stamp[20];
    FormatReportStamp(entry->stamp, stamp);
    std::printf("\t%lld\t%s", static_cast<long long>(entry->size), stamp);
}

void PrintFileLine(int category, const Text& name, const FileEntry* one, const FileEntry* two) {
    std::printf("%d\t%s", category, Escaped(name, true).c_str());
    PrintSide(one);
    PrintSide(two);
    std::fputc('\n', stdout);
}

void PrintOneSide(int category, const FileTable& table, int32_t count, bool drive1) {
    for (int k = 1; k <= count; ++k) {
        const FileEntry& entry = table.entries[k];
        if (entry.status != OnlyHere) continue;
        if (drive1) {
            PrintFileLine(category, EntryName(table, k), &entry, nullptr);
        } else {
            PrintFileLine(category, EntryName(table, k), nullptr, &entry);
        }
    }
}

// Names on both sides: the tables are sorted, so one walk pairs them.
void PrintBothSides(int category, uint16_t status1, uint16_t status2) {
    const RunState& s = runState;
    int i = 1;
    int j = 1;
    while (i <= s.count1 && j <= s.count2) {
        const FileEntry& one = s.table1.entries[i];
        const FileEntry& two = s.table2.entries[j];
        int order = CompareEntryNames(s.table1, i, s.table2, j);
        if (order < 0) {
            ++i;
        } else if (order > 0) {
            ++j;
        } else {
            if (one.status == status1 && two.status == status2) {
                PrintFileLine(category, EntryName(s.table1, i), &one, &two);
            }
            ++i;
            ++j;
        }
    }
}

void PrintReport() {
    const RunState& s = runState;
    PrintPathLine(1, s.path1);
    PrintPathLine(2, s.path2);
    for (int c = 1; c <= 5; ++c) {
        std::printf("%d\t%d\t%lld\t%s\n", c, s.categoryCount[c],
                    static_cast<long long>(s.categoryBytes[c]), CategoryMeaning[c]);
    }
    PrintOneSide(OnDrive1Only, s.table1, s.count1, true);
    PrintOneSide(OnDrive2Only, s.table2, s.count2, false);
    PrintBothSides(NewerOnDrive1, NewerHere, OlderHere);
    PrintBothSides(NewerOnDrive2, OlderHere, NewerHere);
    PrintBothSides(SameOnBoth, Identical, Identical);
}

}  // namespace

void FormatReportStamp(unsigned stamp, char out[20]) {
    unsigned date = stamp >> 16;
    unsigned time = stamp & 0xFFFF;
    std::snprintf(out, 20, "%04u-%02u-%02u %02u:%02u:%02u", 1980 + (date >> 9), (date >> 5) & 0x0F,
                  date & 0x1F, time >> 11, (time >> 5) & 0x3F, (time & 0x1F) * 2);
}

int RunReport(int count, char* const* arguments) {
    if (count != 2) {
        std::fprintf(stderr, "%s: --report needs two paths\n%s", ProgramCommandName(),
                     UsageText(ProgramCommandName()).c_str());
        return 2;
    }
    std::string message;
    if (!DosInit(message)) {
        PrintError(message);
        return 2;
    }
    if (!ReadStartDirectory()) {
        PrintError("the current directory is longer than 255 characters");
        return 2;
    }
    bool given1 = false;
    bool given2 = false;
    std::string failure;
    if (!ApplyCommandLine(count, arguments, given1, given2, failure)) {
        PrintError(failure);
        return 2;
    }
    if (!CheckDirectory(1, arguments[0], runState.path1)) return 2;
    if (!CheckDirectory(2, arguments[1], runState.path2)) return 2;
    int failedSide = CompareDirectories();
    if (failedSide != 0) {
        const Text& path = failedSide == 1 ? runState.path1 : runState.path2;
        PrintError(SideName(failedSide) + ": " + arguments[failedSide - 1] + " (" +
                   TextToString(path) + "): " + TextToString(runState.scanFailure));
        return 2;
    }
    PrintReport();
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        PrintError("cannot write the report to standard output");
        return 2;
    }
    return 0;
}
