// The program's own copy, for bench/copy.sh: copies every file of SOURCE that DEST lacks,
// as COPY TO 2 with All Files does it (the dialog and its batch, on a console with no
// screen), and exits 0 when every file was copied.
//   kelvarin-copybench SOURCE DEST
#include <cstdio>
#include <string>

#include "compare/read_and_compare.h"
#include "fileops/file_operation.h"
#include "host/dos.h"
#include "host/headless.h"
#include "screen/direct_output.h"
#include "screen/screen_display.h"
#include "shell/run_state.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kelvarin-copybench SOURCE DEST\n");
        return 2;
    }
    std::string message;
    if (!DosInit(message)) {
        std::fprintf(stderr, "kelvarin-copybench: %s\n", message.c_str());
        return 2;
    }
    if (!HostPathToDos(argv[1], runState.path1, message) || !HostPathToDos(argv[2], runState.path2, message)) {
        std::fprintf(stderr, "kelvarin-copybench: %s\n", message.c_str());
        return 2;
    }
    AppendChar(runState.path1, '\\');
    AppendChar(runState.path2, '\\');
    runState.startDirectory = MakeText("C:\\");
    HeadlessStart(false);
    ClearSaveSlots();
    InitScreenDisplay();
    if (CompareDirectories() != 0) {
        std::fprintf(stderr, "kelvarin-copybench: %s\n", TextToString(runState.scanFailure).c_str());
        return 2;
    }
    const int32_t wanted = runState.categoryCount[1];
    HeadlessPushText("a");
    HeadlessOutcome outcome = HeadlessRun([] {
        RunFileOperation(runState.path1, runState.path2, runState.table1, runState.table2, runState.count1,
                         runState.count2, OnlyHere, OperationCopy, 1, 2);
    });
    if (outcome.outOfKeys || runState.categoryCount[1] != 0 || runState.categoryCount[5] != wanted) {
        std::fprintf(stderr, "kelvarin-copybench: not every file was copied\n");
        return 1;
    }
    return 0;
}
