// The run-length code of one screen: runs for three or more like cells, literal blocks for
// cells whose attribute (00h or FFh) would read as a token, ordinary cells for the rest.
#include "screens/builder/library_builder.h"

namespace screenbuilder {

using screensource::Cell;

namespace {

bool IsTokenAttribute(uint8_t attribute) { return attribute == 0x00 || attribute == 0xFF; }

void PushCell(std::vector<uint8_t>& out, const Cell& cell) {
    out.push_back(cell.character);
    out.push_back(cell.attribute);
}

// Tokens for count cells; none of them reaches past the segment, which is how a box keeps
// every token within its row.
void EncodeSegment(const Cell* cells, int count, std::vector<uint8_t>& out) {
    auto runAt = [&](int i) {
        int n = 1;
        while (i + n < count && n < 255 && cells[i + n] == cells[i]) ++n;
        return n;
    };
    int i = 0;
    while (i < count) {
        const int run = runAt(i);
        if (run >= 3) {
            out.push_back(static_cast<uint8_t>(run));
            out.push_back(0xFF);
            PushCell(out, cells[i]);
            i += run;
        } else if (IsTokenAttribute(cells[i].attribute)) {
            int n = 0;
            while (i + n < count && n < 255 && IsTokenAttribute(cells[i + n].attribute) && runAt(i + n) < 3) ++n;
            out.push_back(static_cast<uint8_t>(n));
            out.push_back(0x00);
            for (int k = 0; k < n; ++k) PushCell(out, cells[i + k]);
            i += n;
        } else {
            PushCell(out, cells[i]);
            ++i;
        }
    }
}

}  // namespace

std::vector<uint8_t> EncodeRecord(const ScreenImage& screen) {
    std::vector<uint8_t> out = {
        'S', 3,
        static_cast<uint8_t>(screen.top), static_cast<uint8_t>(screen.left),
        static_cast<uint8_t>(screen.bottom), static_cast<uint8_t>(screen.right),
        screen.border, 0, screen.modeControl, 0, 0, 0,
    };
    const int width = screen.Width();
    const int cells = width * screen.Height();
    if (cells == FullScreenCells) {
        EncodeSegment(screen.cells.data(), cells, out);
    } else {
        for (int row = 0; row < screen.Height(); ++row) {
            EncodeSegment(screen.cells.data() + row * width, width, out);
        }
    }
    return out;
}

}  // namespace screenbuilder
