// Reads the directory tree of one host directory as the tree picker does, and prints how
// many directories it holds: the program's side of bench/tree.sh.
//   tree_read DIR
#include <cstdio>
#include <string>

#include "host/dos.h"
#include "paths/directory_tree.h"

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] != '/') {
        std::fprintf(stderr, "usage: tree_read ABSOLUTE-DIRECTORY\n");
        return 2;
    }
    const std::string drives = std::string("T=") + argv[1];
    std::string message;
    if (!DosInitWith(drives.c_str(), argv[1], message)) {
        std::fprintf(stderr, "tree_read: %s\n", message.c_str());
        return 2;
    }
    static DirectoryTree tree;
    ReadDirectoryTree(tree, MaxTreeDirectories, 'T' - 64, nullptr);
    std::printf("%d directories%s\n", tree.nodeCount,
                tree.full ? " (cut at the limit)" : tree.pathsLeftOut ? " (paths over 255 characters left out)" : "");
    return 0;
}
