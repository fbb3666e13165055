// Picking a category's files one at a time inside the operation box.
#pragma once

#include <cstdint>

#include "compare/file_table.h"
#include "host/text.h"

// Steps through entries 1..count of table that have status, and tags or untags them in
// tags[1..count] (the operation dialog's own array; the table itself is never written).
// path is the side's directory, for viewing a file with F1. Enter returns with the tags
// and their number in taggedCount; Esc reports the abort and clears keepGoing.
void TagFiles(int32_t count, uint16_t status, const Text& path, const FileTable& table, uint8_t* tags,
              bool& keepGoing, int32_t& taggedCount);
