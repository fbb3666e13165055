#include "host/console.h"
#include "paths/pick_directory.h"
#include "paths/tree_window.h"
#include "screen/direct_output.h"
#include "screen/screen_display.h"

namespace {

constexpr uint8_t ScanHome = 0x47, ScanUp = 0x48, ScanPgUp = 0x49, ScanEnd = 0x4F, ScanDown = 0x50,
                  ScanPgDn = 0x51;
constexpr uint8_t KeyEnter = 0x0D, KeyEsc = 0x1B;
// A page of PgUp and PgDn: one line more than the rows shown.
constexpr int PageSteps = 24;

// One tree a drive letter, kept for the run; treeRead says whether it still stands for
// the drive. Trees only grow and are never freed: the memory is the kept trees' own.
DirectoryTree keptTrees[27];
bool treeRead[27];

// Looked at now and then while a tree is read: Esc stops the read. Other keys typed
// meanwhile are dropped whole, so none of them lands on the list unseen.
bool EscapeTyped() {
    bool escape = false;
    while (KeyWaiting()) {
        const uint8_t code = ReadKeyCode();
        if (code == 0) {
            ReadKeyCode();
        } else if (code == KeyEsc) {
            escape = true;
        }
    }
    return escape;
}

// Entry 1 becomes ROOT, the drive's root, in one sibling chain with the directories of
// the root; every directory moves one place on, and so do the links to it.
void AddRootEntry(DirectoryTree& tree) {
    const int32_t directories = tree.nodeCount;
    for (int32_t k = 1; k <= directories; ++k) {
        TreeNode& node = tree.nodes[k];
        for (int32_t* link : {&node.parent, &node.firstChild, &node.previousSibling, &node.nextSibling}) {
            if (*link != 0) ++*link;
        }
    }
    TreeNode root{};
    root.nameStart = static_cast<uint32_t>(tree.names.size());
    root.nameLength = 4;
    for (char c : {'R', 'O', 'O', 'T'}) tree.names.push_back(c);
    if (directories > 0) {
        root.nextSibling = 2;
        tree.nodes[1].previousSibling = 1;
    }
    tree.nodes.insert(tree.nodes.begin() + 1, root);
    tree.nodeCount = directories + 1;
}

void ReadTreeOfDrive(int drive) {
    WriteAt(MakeText("Reading Subdirectory Structure..."), 26, 11, TreeListAttribute);
    // Reading a real drive takes a while: the message must be seen meanwhile.
    ConsolePresent();
    DirectoryTree& tree = keptTrees[drive];
    ReadDirectoryTree(tree, MaxTreeDirectories, drive, EscapeTyped);
    AddRootEntry(tree);
    // A read the user stopped is shown, but the next pick reads the drive again.
    treeRead[drive] = !tree.stopped;
}

bool RootOnFirstRow(const TreeWindow& w) { return w.selected == 1 && w.row == 1; }

void Paint(TreeWindow& w) {
    PaintSelection(w, RootOnFirstRow(w) ? RootBarAttribute : BarAttribute);
    ShowSelectedPath(w);
}

void Unpaint(const TreeWindow& w) { PaintSelection(w, TreeListAttribute); }

// One line up or down at the window's edge: the contents move, one row is drawn.
void StepTopBack(TreeWindow& w) {
    w.top = PreviousNode(*w.tree, w.top);
    w.selected = w.top;
    ScrollTreeDown(w);
    w.bottom = PreviousNode(*w.tree, w.bottom);
}

void StepBottomOn(TreeWindow& w) {
    w.top = NextNode(*w.tree, w.top);
    w.selected = NextNode(*w.tree, w.bottom);
    w.bottom = w.selected;
    ScrollTreeUp(w);
}

void MoveUp(TreeWindow& w) {
    if (RootOnFirstRow(w)) return;
    Unpaint(w);
    if (w.row == 1) {
        StepTopBack(w);
    } else {
        w.selected = PreviousNode(*w.tree, w.selected);
        --w.row;
    }
    Paint(w);
}

void MoveDown(TreeWindow& w) {
    if (NextNode(*w.tree, w.bottom) == 0 && w.row == w.filledRows) return;
    Unpaint(w);
    if (w.row == TreeRows) {
        StepBottomOn(w);
    } else {
        w.selected = NextNode(*w.tree, w.selected);
        ++w.row;
    }
    Paint(w);
}

void PageUp(TreeWindow& w) {
    Unpaint(w);
    for (int step = 0; step < PageSteps; ++step) {
        if (w.top == 1 || w.row > 1) {
            w.selected = w.top;
            w.row = 1;
            break;
        }
        StepTopBack(w);
    }
    Paint(w);
}

void PageDown(TreeWindow& w) {
    Unpaint(w);
    for (int step = 0; step < PageSteps; ++step) {
        if (NextNode(*w.tree, w.bottom) == 0 || w.row < w.filledRows) {
            w.selected = w.bottom;
            w.row = w.filledRows;
            break;
        }
        StepBottomOn(w);
    }
    PaintSelection(w, BarAttribute);
    ShowSelectedPath(w);
}

// Home and End jump in one redraw, however long the tree: the window ends up as line by
// line scrolling would leave it.
void JumpHome(TreeWindow& w) {
    Unpaint(w);
    if (w.top != 1) {
        w.top = 1;
        DrawTreeWindow(w);
    }
    w.selected = 1;
    w.row = 1;
    Paint(w);
}

void JumpEnd(TreeWindow& w) {
    Unpaint(w);
    if (NextNode(*w.tree, w.bottom) != 0) {
        w.top = LastNode(*w.tree);
        for (int row = w.filledRows; row > 1; --row) w.top = PreviousNode(*w.tree, w.top);
        DrawTreeWindow(w);
    }
    w.selected = w.bottom;
    w.row = w.filledRows;
    PaintSelection(w, BarAttribute);
    ShowSelectedPath(w);
}

}  // namespace

void MarkTreeOutOfDate(int drive) {
    if (drive >= 1 && drive <= 26) treeRead[drive] = false;
}

void ForgetDirectoryTrees() {
    for (bool& read : treeRead) read = false;
}

void PickDirectory(Text& result) {
    char letter = 0;
    if (!AskForDrive(1, letter)) return;
    const int drive = letter - 64;

    ShowScreen(BuiltInLibrary, "subdir1");
    SetViewport(2, 2, 79, 24);
    HideCursor();
    if (drive <= 2 || !treeRead[drive]) ReadTreeOfDrive(drive);

    TreeWindow w{&keptTrees[drive], letter, 1, 1, 1, 1, 0};
    w.filledRows = w.tree->nodeCount < TreeRows ? w.tree->nodeCount : TreeRows;
    DrawTreeWindow(w);
    Paint(w);

    for (;;) {
        const uint8_t code = ReadKeyCode();
        if (code == KeyEsc) {
            SetViewport(1, 1, PageColumns, PageRows);
            return;
        }
        if (code == KeyEnter) {
            result = SelectedPath(w);
            SetViewport(1, 1, PageColumns, PageRows);
            ApplyCursorShape();
            return;
        }
        if (code != 0) continue;
        switch (ReadKeyCode()) {
            case ScanUp: MoveUp(w); break;
            case ScanDown: MoveDown(w); break;
            case ScanPgUp: PageUp(w); break;
            case ScanPgDn: PageDown(w); break;
            case ScanHome: JumpHome(w); break;
            case ScanEnd: JumpEnd(w); break;
            default: break;
        }
    }
}
