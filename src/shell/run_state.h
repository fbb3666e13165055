// The state of one run, shared by every part of the program. Static for the whole run.
#pragma once

#include <cstdint>

#include "compare/file_table.h"
#include "host/text.h"

struct RunState {
    Text path1;               // Drive 1: drive letter, colon, path, trailing backslash
    Text path2;
    FileTable table1;
    FileTable table2;
    int32_t count1;
    int32_t count2;
    int32_t categoryCount[6];   // [1..5]
    int64_t categoryBytes[6];   // [1..5]
    int64_t freeBytes[27];      // [1..26], drive A = 1; -1 for an invalid drive
    Text startDirectory;        // e.g. "C:\WORK" as found at start
    uint8_t savedVerify;
    bool pathGiven1;
    bool pathGiven2;
    int16_t changingPaths;
    int16_t scanFailed;
    Text scanFailure;           // why the last read failed, for the user (empty when it did not)
    int menuColumn;             // 3, 20, 37, 52 or 67; 0 = quit
    int menuRow;                // 14..17
    Text menuLabel;
    int menuAction;             // 1 show, 2 delete, 3 copy, 4 move, 5 change paths
    uint8_t normalCursorStart;
    uint8_t normalCursorEnd;
    uint8_t insertCursorStart;
};

extern RunState runState;

inline constexpr const char* ProgramVersion = "3.11";
inline constexpr const char* BuildDate = "02/11/89";
// The release of this port, as packaged; the screens keep the version and date above.
inline constexpr const char* ReleaseVersion = KELVARIN_RELEASE;
