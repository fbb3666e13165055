// The directory tree of a drive: what is read, how it is numbered and linked, and the
// walks in display order, on small fixture trees and on one of a few thousand directories.
#include <sys/stat.h>


#include "paths/directory_tree.h"
#include "paths_support.h"

namespace {

class DirectoryTreeTest : public PathsTest {
protected:
    DirectoryTree read{};

    void ReadD(int32_t maximum = MaxTreeDirectories, bool (*stop)() = nullptr) {
        ReadDirectoryTree(read, maximum, 4, stop);
    }
    std::string Path(int32_t k) { return TextToString(NodePath(read, k)); }
    std::vector<std::string> DisplayOrder() {
        std::vector<std::string> order;
        for (int32_t k = read.nodeCount > 0 ? 1 : 0; k != 0; k = NextNode(read, k)) order.push_back(Path(k));
        return order;
    }
};

// A root with A and B, where A holds A1 and A2.
TEST_F(DirectoryTreeTest, NumberedBreadthFirstWalkedDepthFirst) {
    for (const char* d : {"d/A/A1", "d/A/A2", "d/B"}) tree.Directory(d);
    Start("D=@/d", "d");
    ReadD();
    ASSERT_EQ(read.nodeCount, 4);
    EXPECT_FALSE(read.full || read.stopped || read.pathsLeftOut);
    EXPECT_EQ(Path(1), "\\A");
    EXPECT_EQ(Path(2), "\\B");
    EXPECT_EQ(Path(3), "\\A\\A1");
    EXPECT_EQ(Path(4), "\\A\\A2");
    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"\\A", "\\A\\A1", "\\A\\A2", "\\B"}));
    EXPECT_EQ(NodeDepth(read, 4), 2);
    EXPECT_EQ(NodeDepth(read, 2), 1);
    EXPECT_EQ(TreeLineKind(read, 3, 2), 1);
    EXPECT_EQ(TreeLineKind(read, 4, 2), 2);
    EXPECT_EQ(TreeLineKind(read, 4, 1), 1);
    EXPECT_EQ(TreeLineKind(read, 2, 1), 2);
    EXPECT_EQ(TreeLineKind(read, 2, 2), 0);
    EXPECT_EQ(PreviousNode(read, 2), 4);
    EXPECT_EQ(PreviousNode(read, 3), 1);
    EXPECT_EQ(PreviousNode(read, 1), 0);
    EXPECT_EQ(NextNode(read, 2), 0);
    EXPECT_EQ(LastNode(read), 2);
    EXPECT_EQ(read.nodes[1].firstChild, 3);
    EXPECT_EQ(read.nodes[3].nextSibling, 4);
    EXPECT_EQ(read.nodes[4].previousSibling, 3);
}

// What counts as a directory of the tree: hidden ones and links to directories do not, a
// directory without write permission does; names are the host names, up to 255 bytes.
TEST_F(DirectoryTreeTest, WhatTheTreeHolds) {
    const std::string longName(251, 'n');  // the longest a directory in the root may have
    for (const char* d : {"d/plain", "d/.hidden/inside", "d/locked", "d/Mixed Case", "d/sub/.git"}) tree.Directory(d);
    tree.Directory("d/" + longName);
    tree.File("d/file.txt", 1, "2020-01-01 10:00:00");
    tree.Symlink(tree.HostPath("d/plain"), "d/link");
    chmod(tree.HostPath("d/locked").c_str(), 0555);
    Start("D=@/d", "d");
    ReadD();
    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"\\Mixed Case", "\\locked", "\\" + longName, "\\plain", "\\sub"}));
    chmod(tree.HostPath("d/locked").c_str(), 0755);
}

TEST_F(DirectoryTreeTest, ADriveWithoutDirectoriesGivesNoNodes) {
    tree.Directory("d");
    tree.File("d/only.txt", 1, "2020-01-01 10:00:00");
    Start("D=@/d", "d");
    ReadD();
    EXPECT_EQ(read.nodeCount, 0);
    EXPECT_EQ(LastNode(read), 0);
}

// The maximum reached in the middle of a listing: what was found keeps its links, and the
// directories not listed yet have no children.
TEST_F(DirectoryTreeTest, TheMaximumCutsTheTreeAndSaysSo) {
    for (const char* d : {"d/A/A1", "d/A/A2", "d/B/B1"}) tree.Directory(d);
    Start("D=@/d", "d");
    ReadD(3);
    ASSERT_EQ(read.nodeCount, 3);
    EXPECT_TRUE(read.full);
    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"\\A", "\\A\\A1", "\\B"}));
    EXPECT_EQ(read.nodes[3].nextSibling, 0);
    EXPECT_EQ(read.nodes[2].firstChild, 0);
}

// A directory whose chosen path ("D:" + path + "\") would pass 255 characters is left
// out with everything below it, and the tree says so.
TEST_F(DirectoryTreeTest, PathsTooLongForTheProgramAreLeftOut) {
    const std::string a(200, 'a'), b(50, 'b'), c(60, 'c');
    tree.Directory("d/" + a + "/" + b);  // \a..\b.. is 252: the longest kept
    tree.Directory("d/" + a + "/" + c + "/deeper");
    Start("D=@/d", "d");
    ReadD();
    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"\\" + a, "\\" + a + "\\" + b}));
    EXPECT_TRUE(read.pathsLeftOut);
    EXPECT_FALSE(read.full);
}

bool AlwaysStop() { return true; }

TEST_F(DirectoryTreeTest, AStoppedReadKeepsWhatWasFound) {
    for (int k = 0; k < 40; ++k) tree.Directory("d/D" + std::to_string(100 + k) + "/inner");
    Start("D=@/d", "d");
    ReadD(MaxTreeDirectories, AlwaysStop);
    EXPECT_TRUE(read.stopped);
    // The root's 40 and the children of the directories listed before the first poll.
    EXPECT_EQ(read.nodeCount, 40 + 31);
    EXPECT_EQ(Path(41), "\\D100\\inner");
    EXPECT_EQ(read.nodes[40].firstChild, 0);
}

}  // namespace
