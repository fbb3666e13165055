// The directory tree of one drive: every directory below its root, read breadth first
// into an array of linked nodes, and the walks the tree picker makes over it in display
// order (depth first: a directory, everything below it, then its next sibling).
#pragma once

#include <cstdint>
#include <vector>

#include "host/text.h"

// One directory. Node numbers are 1-based positions in the tree's node array; 0 is none.
struct TreeNode {
    uint32_t nameStart;       // where the name starts in the tree's name bytes
    uint8_t nameLength;       // host names are at most 255 bytes
    uint8_t pathLength;       // length of NodePath; the read keeps it to 252, see below
    int32_t parent;           // 0 for a directory in the drive's root
    int32_t firstChild;
    int32_t previousSibling;
    int32_t nextSibling;
};

// Nodes 1..nodeCount are valid; nodes[0] is never one. Names are the host names exactly,
// kept one after another in names.
struct DirectoryTree {
    std::vector<TreeNode> nodes;
    std::vector<char> names;
    int32_t nodeCount;
    bool stopped;       // the user stopped the read: what was found by then
    bool full;          // the maximum was reached: the directories after it are missing
    bool pathsLeftOut;  // directories whose path would not fit 255 characters are missing
};

// As many directories as a tree holds; far more than a real drive has, but a bound all
// the same on the memory one read may take.
inline constexpr int32_t MaxTreeDirectories = 1000000;

// The longest NodePath the read keeps: drive letter, colon, path and a closing backslash
// make a chosen path of at most 255 characters.
inline constexpr int MaxNodePathLength = MaxTextLength - 3;

// Reads the directories of drive (1 = A; 0 the current drive) into nodes 1..N, numbered
// in the order found: all directories of the root, then those of node 1, of node 2, and so
// on; siblings in the layer's directory order. Reading stops at maximum nodes (full), or
// when StopAsked, polled now and then, says so (stopped); directories not listed by then
// have no children. An unreadable directory simply shows none. StopAsked may be null.
void ReadDirectoryTree(DirectoryTree& tree, int32_t maximum, int drive, bool (*StopAsked)());

Text NodeName(const DirectoryTree& tree, int32_t node);
// A backslash and the name of each directory from the root down to node: \WORK\DATA.
Text NodePath(const DirectoryTree& tree, int32_t node);
// 1 + the number of ancestors: 1 for a directory in the root.
int NodeDepth(const DirectoryTree& tree, int32_t node);
// The connector a row needs at level (1..depth): 0 nothing, 1 continuing line, 2 last line.
int TreeLineKind(const DirectoryTree& tree, int32_t node, int level);
// The next and the previous node in display order; 0 after the last, before the first.
int32_t NextNode(const DirectoryTree& tree, int32_t node);
int32_t PreviousNode(const DirectoryTree& tree, int32_t node);
// The last node in display order; 0 for an empty tree.
int32_t LastNode(const DirectoryTree& tree);
