#include "fileops/file_operation.h"

// The operation dialog comes with the next release. Until then a delete, copy or move
// cell of a category that holds files leaves the files alone and returns to the menu.
void RunFileOperation(const Text&, const Text&, const FileTable&, const FileTable&, int, int,
                      uint16_t, FileOperation, int, int) {}
