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

// The report goes out through a buffer of its own, a line at a time with no string made
// for it: with a million files the lines would otherwise cost more than reading the
// directories did.
struct ReportOutput {
    char bytes[1 << 16];
    size_t used;
};
ReportOutput output;
// The longest line: a category, a name of 255 escaped bytes, two sizes and two stamps.
constexpr size_t LongestLine = 2 + 4 * MaxTextLength + 2 * (1 + 20 + 1 + 19) + 1;

void FlushOutput() {
    std::fwrite(output.bytes, 1, output.used, stdout);
    output.used = 0;
}

void StartLine() {
    if (output.used + LongestLine > sizeof output.bytes) FlushOutput();
}

void Put(char c) { output.bytes[output.used++] = c; }

void PutChars(const char* s) {
    while (*s != '\0') Put(*s++);
}

void PutDecimal(int64_t value) {
    char digits[20];
    int n = 0;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) Put('-');
    while (n > 0) Put(digits[--n]);
}

// Control characters would break the line structure and a backslash could not be told
// from an escape, so names carry them as \xHH. Paths keep their backslashes: there they
// only separate directories.
void PutEscaped(const char* bytes, int length, bool escapeBackslash) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (int k = 0; k < length; ++k) {
        unsigned char c = static_cast<unsigned char>(bytes[k]);
        if (c < 0x20 || c == 0x7F || (escapeBackslash && c == '\\')) {
            Put('\\');
            Put('x');
            Put(Hex[c >> 4]);
            Put(Hex[c & 0x0F]);
        } else {
            Put(static_cast<char>(c));
        }
    }
}

void PrintPathLine(int side, const Text& path) {
    StartLine();
    PutChars(side == 1 ? "Drive 1:\t" : "Drive 2:\t");
    PutEscaped(path.chars, path.length, false);
    Put('\t');
    PutDecimal(FreeKilobytes(path));
    Put('\n');
}

void PrintSide(const FileEntry* entry) {
    Put('\t');
    if (entry == nullptr) {
        Put('\t');
        return;
    }
    PutDecimal(entry->size);
    Put('\t');
    char stamp[20];
    FormatReportStamp(entry->stamp, stamp);
    for (int k = 0; k < 19; ++k) Put(stamp[k]);
}

void PrintFileLine(int category, const FileTable& table, int32_t k, const FileEntry* one, const FileEntry* two) {
    StartLine();
    Put(static_cast<char>('0' + category));
    Put('\t');
    PutEscaped(EntryNameBytes(table, k), EntryNameLength(table, k), true);
    PrintSide(one);
    PrintSide(two);
    Put('\n');
}

void PrintOneSide(int category, const FileTable& table, int32_t count, bool drive1) {
    for (int32_t k = 1; k <= count; ++k) {
        const FileEntry& entry = table.entries[k];
        if (entry.status != OnlyHere) continue;
        if (drive1) {
            PrintFileLine(category, table, k, &entry, nullptr);
        } else {
            PrintFileLine(category, table, k, nullptr, &entry);
        }
    }
}

// Names on both sides: the tables are sorted and every name on both is classified on
// both, so the n-th such entry of one table and the n-th of the other are the same file;
// the walk pairs them without comparing a name.
void PrintBothSides(int category, uint8_t status1) {
    const RunState& s = runState;
    int32_t i = 1;
    int32_t j = 1;
    for (;;) {
        while (i <= s.count1 && s.table1.entries[i].status == OnlyHere) ++i;
        while (j <= s.count2 && s.table2.entries[j].status == OnlyHere) ++j;
        if (i > s.count1 || j > s.count2) break;
        const FileEntry& one = s.table1.entries[i];
        if (one.status == status1) PrintFileLine(category, s.table1, i, &one, &s.table2.entries[j]);
        ++i;
        ++j;
    }
}

void PrintReport() {
    const RunState& s = runState;
    output.used = 0;
    PrintPathLine(1, s.path1);
    PrintPathLine(2, s.path2);
    for (int c = 1; c <= 5; ++c) {
        StartLine();
        Put(static_cast<char>('0' + c));
        Put('\t');
        PutDecimal(s.categoryCount[c]);
        Put('\t');
        PutDecimal(s.categoryBytes[c]);
        Put('\t');
        PutChars(CategoryMeaning[c]);
        Put('\n');
    }
    PrintOneSide(OnDrive1Only, s.table1, s.count1, true);
    PrintOneSide(OnDrive2Only, s.table2, s.count2, false);
    PrintBothSides(NewerOnDrive1, NewerHere);
    PrintBothSides(NewerOnDrive2, OlderHere);
    PrintBothSides(SameOnBoth, Identical);
    FlushOutput();
}

}  // namespace

void FormatReportStamp(unsigned stamp, char out[20]) {
    unsigned date = stamp >> 16;
    unsigned time = stamp & 0xFFFF;
    const unsigned fields[6] = {1980 + (date >> 9), (date >> 5) & 0x0F, date & 0x1F,
                                time >> 11, (time >> 5) & 0x3F, (time & 0x1F) * 2};
    // "YYYY-MM-DD hh:mm:ss": the year in four digits, every other field in two, each
    // field's separator after it.
    static constexpr char After[6] = {'-', '-', ' ', ':', ':', '\0'};
    int at = 0;
    for (int f = 0; f < 6; ++f) {
        unsigned value = fields[f];
        if (f == 0) {
            out[at++] = static_cast<char>('0' + value / 1000 % 10);
            out[at++] = static_cast<char>('0' + value / 100 % 10);
        }
        out[at++] = static_cast<char>('0' + value / 10 % 10);
        out[at++] = static_cast<char>('0' + value % 10);
        out[at++] = After[f];
    }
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
