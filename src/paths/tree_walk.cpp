/*
 * Reads a directory tree kept as numbered nodes joined by parent, first-child and sibling links,
 * with every name in one shared character buffer. Display order is preorder: NextNode,
 * PreviousNode and LastNode step through it for the picker's bar and scrolling, while NodeDepth
 * and TreeLineKind tell a row which connectors to draw. Node 0 stands for what lies above the top
 * level, so every walk upward ends there, and a result of 0 means there is no such node.
 */
#include "paths/directory_tree.h"

Text NodeName(const DirectoryTree& tree, int32_t node) {
    const TreeNode& n = tree.nodes[node];
    return MakeTextN(tree.names.data() + n.nameStart, n.nameLength);
}

Text NodePath(const DirectoryTree& tree, int32_t node) {
    // Built from the node up, right to left, into a buffer as long as the path.
    char path[MaxTextLength];
    // Example: B below top-level A has pathLength 4; B goes to index 3, a backslash to 2, A to 1
    // and a backslash to 0, giving \A\B with no trailing backslash.
    int length = tree.nodes[node].pathLength;
    int end = length;
    for (int32_t k = node; k != 0 && end > 0; k = tree.nodes[k].parent) {
        const TreeNode& n = tree.nodes[k];
        end -= n.nameLength;
        for (int i = 0; i < n.nameLength; ++i) path[end + i] = tree.names[n.nameStart + i];
        path[--end] = '\\';
    }
    return MakeTextN(path, static_cast<std::size_t>(length));
}

int NodeDepth(const DirectoryTree& tree, int32_t node) {
    int depth = 1;
    for (int32_t k = tree.nodes[node].parent; k != 0; k = tree.nodes[k].parent) ++depth;
    return depth;
}

int TreeLineKind(const DirectoryTree& tree, int32_t node, int level) {
    const int depth = NodeDepth(tree, node);
    if (level > depth) return 0;
    int32_t ancestor = node;
    for (int step = depth - level; step > 0; --step) ancestor = tree.nodes[ancestor].parent;
    // The ancestor at this level, or the node itself at its own level, decides the kind: 1 when it
    // has a next sibling, 2 for the node's own corner when it is last, 0 for a blank.
    const bool continues = tree.nodes[ancestor].nextSibling != 0;
    if (level == depth) return continues ? 1 : 2;
    return continues ? 1 : 0;
}

int32_t NextNode(const DirectoryTree& tree, int32_t node) {
    // Children come before the next sibling; without either, the nearest ancestor's next sibling
    // follows, and 0 means the node was last.
    if (tree.nodes[node].firstChild != 0) return tree.nodes[node].firstChild;
    for (int32_t k = node; k != 0; k = tree.nodes[k].parent) {
        if (tree.nodes[k].nextSibling != 0) return tree.nodes[k].nextSibling;
    }
    return 0;
}

namespace {

// The last node of k's subtree in display order.
int32_t LastBelow(const DirectoryTree& tree, int32_t k) {
    while (tree.nodes[k].firstChild != 0) {
        k = tree.nodes[k].firstChild;
        while (tree.nodes[k].nextSibling != 0) k = tree.nodes[k].nextSibling;
    }
    return k;
}

}  // namespace

int32_t PreviousNode(const DirectoryTree& tree, int32_t node) {
    const int32_t previous = tree.nodes[node].previousSibling;
    // The first of a chain follows its parent, which is 0 for the first top-level node.
    if (previous == 0) return tree.nodes[node].parent;
    return LastBelow(tree, previous);
}

int32_t LastNode(const DirectoryTree& tree) {
    if (tree.nodeCount == 0) return 0;
    // The top-level chain starts at node 1, the first node read.
    int32_t k = 1;
    while (tree.nodes[k].nextSibling != 0) k = tree.nodes[k].nextSibling;
    return LastBelow(tree, k);
}
