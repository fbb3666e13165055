#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "compare/sort_table.h"
#include "support/table_support.h"

namespace {

TEST(SortTableTest, GapsAreOneLessThanPowersOfTwoBelowTheCount) {
    struct Case {
        int n;
        std::vector<int> gaps;
    };
    const Case cases[] = {
        {0, {}},
        {1, {}},
        {2, {1}},
        {3, {1}},
        {4, {3, 1}},
        {7, {3, 1}},
        {8, {7, 3, 1}},
        {500, {255, 127, 63, 31, 15, 7, 3, 1}},
        {32767, {16383, 8191, 4095, 2047, 1023, 511, 255, 127, 63, 31, 15, 7, 3, 1}},
        {1000000, {524287, 262143, 131071, 65535, 32767, 16383, 8191, 4095, 2047, 1023, 511, 255, 127, 63,
                   31, 15, 7, 3, 1}},
    };
    for (const Case& c : cases) {
        int gaps[MaxSortGaps];
        int count = SortGaps(c.n, gaps);
        EXPECT_EQ(std::vector<int>(gaps, gaps + count), c.gaps) << "n = " << c.n;
    }
}

TEST(SortTableTest, NameOrderIsUnsignedBytesWithTheShorterPrefixFirst) {
    EXPECT_TRUE(NameBefore(MakeText("A"), MakeText("A.B")));
    EXPECT_FALSE(NameBefore(MakeText("A.B"), MakeText("A")));
    EXPECT_TRUE(NameBefore(MakeText("Z"), MakeText("\x80")));
    EXPECT_TRUE(NameBefore(MakeText("A B"), MakeText("A-B")));
    EXPECT_FALSE(NameBefore(MakeText("SAME"), MakeText("SAME")));
    EXPECT_TRUE(NameBefore(MakeText(""), MakeText("A")));
}

TEST(SortTableTest, GapsOfTheLargestCountFitTheirArray) {
    int gaps[MaxSortGaps + 1];
    gaps[MaxSortGaps] = -7;
    int count = SortGaps(2147483647, gaps);
    EXPECT_EQ(count, 30);
    EXPECT_EQ(gaps[0], 1073741823);
    EXPECT_EQ(gaps[count - 1], 1);
    EXPECT_EQ(gaps[MaxSortGaps], -7);
}

// Sorting moves whole entries: every name keeps its own stamp, size and attributes, and
// slots outside 1..n are not touched.
TEST(SortTableTest, SortsEntriesOneToNWholeAndInPlace) {
    std::mt19937 random(1989);
    for (int n : {1, 2, 3, 7, 8, 100, 500, 4097, 140000}) {
        TestTable table;
        std::vector<std::string> names;
        for (int k = 0; k < n; ++k) {
            std::string name = "N" + std::to_string(random() % 100000) + "." + std::to_string(k);
            if (k % 7 == 0) name += "\xC4";
            names.push_back(name);
        }
        // Slots 1..n get the random names and slot n+1 gets "GUARD". Each entry's stamp is its
        // original slot number k, so after sorting the stamp tells where an entry came from, and
        // size 1000+k and attribute k & 0x21 must still match it. Slot 0's stamp is set to a
        // marker value so the test can see that slot 0 was left alone.
        for (int k = 1; k <= n + 1; ++k) {
            SetEntry(*table, k, k <= n ? names[k - 1] : "GUARD", 1000 + k, static_cast<uint32_t>(k),
                     OnlyHere, static_cast<uint8_t>(k & 0x21));
        }
        table->entries[0].stamp = 0xDEAD;

        SortTable(*table, n);

        std::vector<std::string> sorted = names;
        std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
            return NameBefore(MakeText(a.c_str()), MakeText(b.c_str()));
        });
        for (int k = 1; k <= n; ++k) {
            const FileEntry& entry = table->entries[k];
            ASSERT_EQ(TextToString(EntryName(*table, k)), sorted[k - 1]) << "n = " << n << ", slot " << k;
            int original = static_cast<int>(entry.stamp);
            EXPECT_EQ(names[original - 1], sorted[k - 1]);
            EXPECT_EQ(entry.size, 1000 + original);
            EXPECT_EQ(entry.attr, original & 0x21);
        }
        EXPECT_EQ(table->entries[0].stamp, 0xDEADu);
        EXPECT_EQ(TextToString(EntryName(*table, n + 1)), "GUARD");
    }
}

}  // namespace
