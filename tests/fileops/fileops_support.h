// Shared set-up for the operation tests: Drive 1 and Drive 2 are directories one and two of
// a temporary tree mapped as drive D:, compared as the program compares them, on the
// headless console. Files are made with explicit contents and date-times and checked on
// disk byte for byte.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "browse/category_menu.h"
#include "compare/read_and_compare.h"
#include "compare/show_summary.h"
#include "fileops/file_operation.h"
#include "fileops/one_file.h"
#include "host/console.h"
#include "host/dos.h"
#include "host/headless.h"
#include "screen/direct_output.h"
#include "screen/screen_display.h"
#include "shell/run_state.h"
#include "support/headless_support.h"
#include "support/temp_tree.h"

inline constexpr uint8_t EscKey = 27, EscScan = 0x01;

class FileOpsTest : public ::testing::Test {
protected:
    TempTree tree;

    void SetUp() override {
        tree.Directory("one");
        tree.Directory("two");
        std::string message;
        ASSERT_TRUE(DosInitWith(("D=" + tree.Root()).c_str(), tree.Root(), message)) << message;
        DosSetVerify(0);
        DosClearFailures();
        DosUseNamedTemporaries(false);
        defaultStep = copyStepBytes;
        StartHeadless();
        InitScreenDisplay();
        runState.startDirectory = MakeText("D:\\");
        runState.path1 = MakeText("D:\\ONE\\");
        runState.path2 = MakeText("D:\\TWO\\");
        runState.changingPaths = 0;
    }
    void TearDown() override {
        DosClearFailures();
        DosUseNamedTemporaries(false);
        copyStepBytes = defaultStep;
    }

    // A file of the given bytes and modification time ("YYYY-MM-DD hh:mm:ss", local).
    void Put(const std::string& relative, const std::string& bytes, const char* when) {
        std::filesystem::create_directories(std::filesystem::path(tree.HostPath(relative)).parent_path());
        std::ofstream(tree.HostPath(relative), std::ios::binary | std::ios::trunc) << bytes;
        SetTime(relative, when);
    }
    void SetTime(const std::string& relative, const char* when, long nanoseconds = 0) {
        struct timespec times[2] = {{static_cast<time_t>(LocalSeconds(when)), nanoseconds},
                                    {static_cast<time_t>(LocalSeconds(when)), nanoseconds}};
        ASSERT_EQ(utimensat(AT_FDCWD, tree.HostPath(relative).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    std::string Contents(const std::string& relative) const {
        std::ifstream in(tree.HostPath(relative), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& relative) const {
        struct stat st{};
        return lstat(tree.HostPath(relative).c_str(), &st) == 0;
    }
    // The modification time to the nanosecond.
    int64_t TimeNs(const std::string& relative) const {
        struct stat st{};
        stat(tree.HostPath(relative).c_str(), &st);
        return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    // Every name in a directory, hidden ones too, sorted.
    std::vector<std::string> Names(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(tree.HostPath(relative)))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    void Compare() { ASSERT_EQ(CompareDirectories(), 0) << TextToString(runState.scanFailure); }

    // The summary as the menu shows it (kept in summaryBefore), then the cell's action with
    // the keys queued so far;
    // hook, when given, runs whenever the program waits for a key the script lacks.
    HeadlessOutcome RunCell(int column, int row, std::function<void()> hook = nullptr) {
        Compare();
        ShowSummary();
        summaryBefore = HeadlessText(1, 1, PageColumns * PageRows);
        runState.menuColumn = column;
        runState.menuRow = row;
        runState.changingPaths = 0;
        if (hook) HeadlessOnKeyWait(hook);
        return HeadlessRun([] { DispatchAction(runState.changingPaths); });
    }

    // The operation box over the summary, as the batch has drawn it, for the one-file
    // routines.
    void DrawBox() {
        ShowScreen(BuiltInLibrary, "KELVCOPY");
        WritePadded(MakeText("   NAME:"), 22, 16, 37, BoxLabelAttribute);
        WritePadded(MakeText(" STATUS:"), 22, 18, 37, BoxLabelAttribute);
    }

    int64_t defaultStep = 0;
    std::string summaryBefore;  // the summary as RunCell drew it, before the cell's action
};

inline std::string Field(int column, int row, int count) { return HeadlessText(column, row, count); }

// Bytes that show a shifted or doubled block: no two 4 KiB blocks are alike.
inline std::string Pattern(std::size_t size, int seed = 0) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 4096 + seed) & 0xFF);
    return bytes;
}
