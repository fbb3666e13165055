// File tables for tests: one that gives its memory back when the test ends, and entries
// stored with explicit fields.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "compare/file_table.h"

struct TestTable {
    FileTable table{};
    TestTable() = default;
    TestTable(const TestTable&) = delete;
    TestTable& operator=(const TestTable&) = delete;
    ~TestTable() { ReleaseTable(table); }
    FileTable& operator*() { return table; }
    FileTable* operator->() { return &table; }
};

inline void SetEntry(FileTable& table, int k, const std::string& name, int64_t size,
                     uint32_t stamp, uint8_t status, uint8_t attr = 0) {
    ASSERT_TRUE(StoreEntry(table, k, name.data(), static_cast<int>(name.size()), stamp, size, attr));
    table.entries[k].status = status;
}
