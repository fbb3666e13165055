// Deleting, copying and moving the files of one category, all of them or the tagged ones.
#pragma once

#include <cstdint>

#include "compare/file_table.h"
#include "host/text.h"

enum FileOperation : int {
    OperationDelete = 1,
    OperationCopy = 2,
    OperationMove = 3,
};

// source: the side the files are taken from (deleted, copied or moved); target: the other
// side ("DUMMY" as its path for a delete). status: the EntryStatus the category's files
// have in sourceTable. Sides are 1 or 2; toSide is 0 for a delete. The tables are the run
// state's, only read; after a batch that started, both directories are read and compared
// again and the summary drawn afresh. Returns false when that comparison failed (a
// directory vanished meanwhile): the caller then goes back to the title step, as at start.
bool RunFileOperation(const Text& sourcePath, const Text& targetPath, const FileTable& sourceTable,
                      const FileTable& targetTable, int32_t sourceCount, int32_t targetCount,
                      uint16_t status, FileOperation operation, int fromSide, int toSide);
