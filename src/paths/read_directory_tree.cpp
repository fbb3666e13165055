#include "host/dos.h"
#include "paths/directory_tree.h"

namespace {

// How many directories are listed between two looks at the keyboard: often enough that
// Esc is felt at once, seldom enough that the looks cost nothing next to the listings.
constexpr int32_t ListingsPerStopPoll = 32;

void ClearTree(DirectoryTree& tree) {
    tree.nodes.assign(1, TreeNode{});
    tree.names.clear();
    tree.nodeCount = 0;
    tree.stopped = false;
    tree.full = false;
    tree.pathsLeftOut = false;
}

// The directory of node p (0: the root) as the listing takes it: "C:" and its path.
Text ListingPath(const DirectoryTree& tree, const Text& drivePrefix, int32_t p) {
    Text path = drivePrefix;
    if (p == 0) {
        AppendChar(path, '\\');
    } else {
        AppendText(path, NodePath(tree, p));
    }
    return path;
}

// Step 5 of the read: the subdirectories of node p become the next nodes. False when the
// maximum stopped the read.
bool ListDirectory(DirectoryTree& tree, const Text& drivePrefix, int32_t p, int32_t maximum) {
    SearchRecord record{};
    int32_t previous = 0;
    const int parentPathLength = p == 0 ? 0 : tree.nodes[p].pathLength;
    for (int code = DosFindFirstSubdirectory(ListingPath(tree, drivePrefix, p), record); code == 0;
         code = DosFindNext(record)) {
        if (record.attr != AttrDirectory || record.name.length == 0 || record.name.chars[0] == '.') continue;
        const int pathLength = parentPathLength + 1 + record.name.length;
        if (pathLength > MaxNodePathLength) {
            // No path of 255 characters could name it, or anything below it.
            tree.pathsLeftOut = true;
            continue;
        }
        const int32_t next = tree.nodeCount + 1;
        if (next > maximum) {
            DosEndSearch(record);
            tree.full = true;
            return false;
        }
        TreeNode node{};
        node.nameStart = static_cast<uint32_t>(tree.names.size());
        node.nameLength = record.name.length;
        node.pathLength = static_cast<uint8_t>(pathLength);
        node.parent = p;
        node.previousSibling = previous;
        tree.names.insert(tree.names.end(), record.name.chars, record.name.chars + record.name.length);
        tree.nodes.push_back(node);
        if (previous != 0) tree.nodes[previous].nextSibling = next;
        if (p != 0 && tree.nodes[p].firstChild == 0) tree.nodes[p].firstChild = next;
        tree.nodeCount = next;
        previous = next;
    }
    if (record.searchId != 0) DosEndSearch(record);  // a listing that failed half way
    return true;
}

}  // namespace

void ReadDirectoryTree(DirectoryTree& tree, int32_t maximum, int drive, bool (*StopAsked)()) {
    ClearTree(tree);
    if (maximum <= 0) return;
    if (drive == 0) drive = DosCurrentDrive();
    Text drivePrefix = CharText(static_cast<char>(drive + 64));
    AppendChar(drivePrefix, ':');

    // Every directory is listed exactly once, in the order it was numbered.
    int32_t listed = 0;
    if (!ListDirectory(tree, drivePrefix, 0, maximum)) return;
    while (listed < tree.nodeCount) {
        ++listed;
        if (StopAsked != nullptr && listed % ListingsPerStopPoll == 0 && StopAsked()) {
            tree.stopped = true;
            return;
        }
        if (!ListDirectory(tree, drivePrefix, listed, maximum)) return;
    }
}
