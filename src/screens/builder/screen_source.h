// Reading the screen sources of src/screens/data: one .scr file per screen, holding the
// screen's box, its characters as UTF-8 text and its attributes as a map of letters with a
// legend per build. Host-side tooling, shared by the screen builder and the screen tests,
// so it lives in this header.
//
// A source file is made of lines; blank lines and lines starting with '#' are ignored.
//
//   screen NAME                       name of the screen, up to 8 characters, upper case
//   box [BUILD] (l,t)-(r,b)           page columns and rows of the box, both corners included
//   mode [BUILD] HH                   mode-control value, hex (29 or 09)
//   border [BUILD] N                  border colour 0-15
//   chars [BUILD]                     followed by one line per box row:  NN |cells|
//   attrs [BUILD]                     followed by one line per box row:  NN |letters|
//   legend colour mono                followed by lines:  L HH HH  comment
//   legend BUILD                      followed by lines:  L HH  comment
//   patch BUILD (c,r) "text"          writes text over the characters from (c,r)
//   patch BUILD (c1,r1)-(c2,r2) "x"   fills a rectangle of characters with x
//
// BUILD is colour or mono; an item without one serves both builds, an item with one serves
// that build only and takes precedence over an unqualified item. NN is the page row, so a
// row line can be checked against the page. Between the bars stand exactly as many cells as
// the box is wide: characters are code page 437 glyphs written as Unicode, with U+00A4 (¤)
// marking a cell whose character is 00h; attribute letters are any printable ASCII other
// than space and '=', each given a value by the legend of every build that uses the map.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/cp437.h"

namespace screensource {

// Picks which build-qualified items of a source are used, through PerBuild::For, RequiredLayer,
// the legend columns and the patch filter in Resolve.
enum class Build { Colour, Mono };

// Used only in messages; any value other than Colour prints "mono".
inline const char* BuildName(Build build) { return build == Build::Colour ? "colour" : "mono"; }

// CharacterByte checks for this mark before the code page lookup, so it always gives 00h.
inline constexpr char32_t NulMark = U'\u00A4';  // ¤: a cell whose character is 00h

// The order is the character, then the attribute, the same order as the two bytes of a record
// unit. The defaulted equality lets the encoder find runs and lets the self-check compare whole
// screens.
struct Cell {
    uint8_t character;
    uint8_t attribute;
    bool operator==(const Cell&) const = default;
};

// One screen as one build draws it.
struct ScreenImage {
    std::string name;  // as written in the source, at most 8 characters
    // These are page corners: columns 1-80 and rows 1-25, with both ends included, as checked when
    // a box line is parsed.
    int left = 0, top = 0, right = 0, bottom = 0;
    // Resolve always overwrites this default with the required 'mode' value.
    uint8_t modeControl = 0x29;
    uint8_t border = 0;
    std::vector<Cell> cells;  // row by row, width * height
    // The path of the source file. The builder puts it in front of its name errors.
    std::string file;

    // Both ends are counted: a box from column 3 to column 10 is 8 wide.
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
    // The column and row are page coordinates. There is no bounds check: (left, top) is cell 0,
    // and (left+2, top+1) is cell Width()+2.
    const Cell& At(int column, int row) const {
        return cells[static_cast<std::size_t>((row - top) * Width() + (column - left))];
    }
};

// Deriving from std::runtime_error lets the builder's catch of std::exception report source faults
// like any other error.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace detail {

// The file and line a parsed item came from, kept so that faults found later, while resolving, can
// still point at their line.
struct Located {
    std::string file;
    int line = 0;
};

// Every source fault ends up here, so all messages share the form "file:line: message".
[[noreturn]] inline void Fail(const Located& at, const std::string& message) {
    throw SourceError(at.file + ":" + std::to_string(at.line) + ": " + message);
}

// A code point is built from the lead byte's low bits plus six bits from each continuation byte.
// For the bytes C3h A9h, the lead gives 03h, then (03h << 6) | 29h = E9h. A bad lead byte, a
// missing continuation byte or a wrong one fails the whole line.
inline std::vector<char32_t> DecodeUtf8(const std::string& text, const Located& at) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            Fail(at, "invalid UTF-8");
        }
        for (int k = 1; k <= extra; ++k) {
            // Stops a sequence that has been cut short by the end of the text.
            if (i + static_cast<std::size_t>(k) >= text.size()) Fail(at, "invalid UTF-8");
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) Fail(at, "invalid UTF-8");
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Turns one glyph into its code page 437 byte. A negative result from Cp437FromUnicode means the
// glyph has no code and fails the line. The column given is the page column, used only in the
// message.
inline uint8_t CharacterByte(char32_t glyph, const Located& at, int column) {
    if (glyph == NulMark) return 0x00;
    const int code = Cp437FromUnicode(glyph);
    if (code < 0) {
        std::ostringstream message;
        message << "column " << column << ": U+" << std::hex << std::uppercase
                << static_cast<uint32_t>(glyph) << " is not a code page 437 glyph";
        Fail(at, message.str());
    }
    return static_cast<uint8_t>(code);
}

// Splits on whitespace, so any spacing between words is accepted, and an empty or blank line gives
// no words.
inline std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

// Returns nullopt for any other word, so callers can treat that word as an ordinary argument
// instead of a build.
inline std::optional<Build> BuildWord(const std::string& word) {
    if (word == "colour") return Build::Colour;
    if (word == "mono") return Build::Mono;
    return std::nullopt;
}

// Exactly two hex digits, in either case: "29" gives 41 (29h). std::stoi only runs after the
// check, so it cannot throw for lack of digits.
inline int ParseHexByte(const std::string& word, const Located& at) {
    if (word.size() != 2 || !std::isxdigit(static_cast<unsigned char>(word[0])) ||
        !std::isxdigit(static_cast<unsigned char>(word[1]))) {
        Fail(at, "'" + word + "' is not a two-digit hex value");
    }
    return std::stoi(word, nullptr, 16);
}

// "(c,r)" or "(c1,r1)-(c2,r2)"
inline std::vector<int> ParsePositions(const std::string& word, const Located& at) {
    std::vector<int> numbers;
    std::string current;
    bool ok = !word.empty() && word.front() == '(' && word.back() == ')';
    for (char c : word) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            current += c;
        } else {
            if (!current.empty()) numbers.push_back(std::stoi(current));
            current.clear();
        }
    }
    if (!ok || (numbers.size() != 2 && numbers.size() != 4)) {
        Fail(at, "'" + word + "' is not a position (c,r) or a rectangle (c1,r1)-(c2,r2)");
    }
    return numbers;
}

// The row number as it is written, so CheckRows can compare it with the page row it should be.
struct RowLine {
    int row;
    std::vector<char32_t> cells;
    Located at;
};

// One 'chars' or 'attrs' block. A build of nullopt means the block serves both builds.
struct Layer {
    std::optional<Build> build;
    std::vector<RowLine> rows;
    Located at;
};

// Each letter has one value per build named on the legend line, in the same order as builds, so
// values[k] belongs to builds[k].
struct Legend {
    std::vector<Build> builds;  // the value columns, in order
    std::map<char, std::vector<uint8_t>> values;
    Located at;
};

// For the single-position form, c2 and r2 are -1, and Resolve takes that as "write text along the
// row from (c1,r1)".
struct Patch {
    std::optional<Build> build;
    int c1, r1, c2, r2;
    std::vector<char32_t> text;
    Located at;
};

// Holds one shared value and one value per build for an item. Each slot can be set only once. For
// returns the build's own value if there is one, then the shared value, then nullptr.
template <typename T>
struct PerBuild {
    std::optional<T> shared, colour, mono;
    std::optional<Located> sharedAt, colourAt, monoAt;

    void Set(std::optional<Build> build, T value, const Located& at, const char* what) {
        // A qualified item and an unqualified one go into different slots, so both may be given,
        // and the qualified one wins in For.
        auto& slot = !build ? shared : (*build == Build::Colour ? colour : mono);
        auto& slotAt = !build ? sharedAt : (*build == Build::Colour ? colourAt : monoAt);
        if (slot) Fail(at, std::string("second '") + what + "' for the same build");
        slot = std::move(value);
        slotAt = at;
    }
    const T* For(Build build) const {
        const auto& own = build == Build::Colour ? colour : mono;
        if (own) return &*own;
        return shared ? &*shared : nullptr;
    }
};

// Corners in 1-based page coordinates, both included, and already checked to lie on the 80 x 25
// page.
struct Box {
    int left, top, right, bottom;
};

// Everything read from one file before a build is chosen. Resolve turns it into the ScreenImage of
// one build.
struct ScreenSource {
    std::string file;
    Located screenAt;
    std::string name;
    PerBuild<Box> box;
    PerBuild<int> mode, border;
    std::vector<Layer> chars, attrs;
    std::vector<Legend> legends;
    std::vector<Patch> patches;
};

// A row line starts with optional spaces, then digits, then has a '|' somewhere after them, as in
// "  03 |abc|". A line such as "chars" is not one.
inline bool IsRowLine(const std::string& line) {
    std::size_t i = line.find_first_not_of(' ');
    if (i == std::string::npos || !std::isdigit(static_cast<unsigned char>(line[i]))) return false;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
    return line.find('|', i) != std::string::npos;
}

// The first and last bars enclose the cells, so a '|' between them counts as a cell. The text
// before the first bar gives the row number, and leading spaces are accepted.
inline RowLine ParseRowLine(const std::string& line, const Located& at) {
    const std::size_t open = line.find('|');
    const std::size_t close = line.rfind('|');
    if (open == close) Fail(at, "a row line is NN |cells|");
    // Only whitespace may follow the closing bar. The carriage return is listed even though
    // ParseFile has already stripped a final one.
    if (line.find_first_not_of(" \t\r", close + 1) != std::string::npos) {
        Fail(at, "text after the closing '|'");
    }
    RowLine row;
    row.row = std::stoi(line.substr(0, open));
    row.cells = DecodeUtf8(line.substr(open + 1, close - open - 1), at);
    row.at = at;
    return row;
}

// The text lies between the first and the last double quote on the whole line, so it may contain
// spaces and even inner quotes.
inline std::vector<char32_t> ParseQuoted(const std::string& line, const Located& at) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    if (open == std::string::npos || open == close) Fail(at, "the patch text must be in double quotes");
    return DecodeUtf8(line.substr(open + 1, close - open - 1), at);
}

// Reads the file line by line. A 'chars', 'attrs' or 'legend' line opens a section that takes the
// lines after it, and the first line that does not fit that section closes it and is read as an
// ordinary item.
inline ScreenSource ParseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError(path + ": cannot be read");
    ScreenSource source;
    source.file = path;
    enum class Section { None, Chars, Attrs, Legend } section = Section::None;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Strips a final carriage return, so files with CRLF line ends read the same as LF ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const Located at{path, number};
        const auto words = Words(line);
        // A line is a comment only when its first word begins with '#'. A '#' later in a line is
        // kept as text.
        if (words.empty() || words[0][0] == '#') continue;
        const std::string& key = words[0];

        // The layer receiving the row is the one opened by the section's header line, which is
        // always the last one pushed.
        if ((section == Section::Chars || section == Section::Attrs) && IsRowLine(line)) {
            auto& layer = section == Section::Chars ? source.chars.back() : source.attrs.back();
            layer.rows.push_back(ParseRowLine(line, at));
            continue;
        }
        // A legend line is a one-character first word other than '='. Any words after the hex
        // values are free text, since only a minimum word count is checked.
        if (section == Section::Legend && key.size() == 1 && key != "=") {
            Legend& legend = source.legends.back();
            if (words.size() < 1 + legend.builds.size()) {
                Fail(at, "a legend line is a letter and " + std::to_string(legend.builds.size()) +
                             " hex value(s)");
            }
            // This catches a letter given twice within one legend. Resolve checks repeats across
            // legends that share a build.
            if (legend.values.count(key[0])) Fail(at, "letter '" + key + "' given twice");
            if (key[0] < 0x21 || key[0] > 0x7E) Fail(at, "a legend letter must be printable ASCII");
            std::vector<uint8_t> values;
            for (std::size_t k = 0; k < legend.builds.size(); ++k) {
                values.push_back(static_cast<uint8_t>(ParseHexByte(words[1 + k], at)));
            }
            legend.values[key[0]] = values;
            continue;
        }

        // Reaching this point ends any open section, so a stray row line after, for example, a
        // 'mode' line is reported as outside 'chars' or 'attrs'.
        section = Section::None;
        std::optional<Build> build;
        std::size_t next = 1;
        // The second word counts as a build qualifier only when it is "colour" or "mono".
        // Otherwise it is the item's first argument.
        if (words.size() > 1) {
            build = BuildWord(words[1]);
            if (build) next = 2;
        }
        // Requires exactly one word after the key and optional build. Extra or missing words fail,
        // and the message names what was expected.
        auto argument = [&](const char* what) -> const std::string& {
            if (words.size() != next + 1) Fail(at, std::string("'") + key + "' takes " + what);
            return words[next];
        };
        if (key == "screen") {
            if (!source.name.empty()) Fail(at, "second 'screen' line");
            // The name is the directory key for both libraries, so it cannot depend on the build.
            if (build) Fail(at, "a screen has one name in both builds");
            source.name = argument("a name");
            source.screenAt = at;
        } else if (key == "box") {
            const auto p = ParsePositions(argument("(left,top)-(right,bottom)"), at);
            if (p.size() != 4) Fail(at, "a box is (left,top)-(right,bottom)");
            Box box{p[0], p[1], p[2], p[3]};
            // Columns must be 1-80 and rows 1-25, with the left and top corner not after the right
            // and bottom one.
            if (box.left < 1 || box.right > 80 || box.top < 1 || box.bottom > 25 ||
                box.left > box.right || box.top > box.bottom) {
                Fail(at, "the box does not lie on the 80 x 25 page");
            }
            source.box.Set(build, box, at, "box");
        } else if (key == "mode") {
            source.mode.Set(build, ParseHexByte(argument("a hex value"), at), at, "mode");
        } else if (key == "border") {
            const std::string& word = argument("a colour 0-15");
            // One or two decimal digits, at most 15. The check comes before std::stoi, so the call
            // cannot throw.
            if (word.empty() || word.size() > 2 ||
                !std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
                std::stoi(word) > 15) {
                Fail(at, "a border colour is 0-15");
            }
            source.border.Set(build, std::stoi(word), at, "border");
        } else if (key == "chars" || key == "attrs") {
            // 'chars' and 'attrs' take nothing beyond an optional build.
            if (words.size() != next) Fail(at, "'" + key + "' takes at most a build");
            auto& layers = key == "chars" ? source.chars : source.attrs;
            // At most one unqualified layer and one per build. Comparing the optionals also
            // matches two unqualified layers with each other.
            for (const auto& layer : layers) {
                if (layer.build == build) Fail(at, "second '" + key + "' for the same build");
            }
            layers.push_back(Layer{build, {}, at});
            section = key == "chars" ? Section::Chars : Section::Attrs;
        } else if (key == "legend") {
            Legend legend;
            legend.at = at;
            // Every word after 'legend' must name a build. "legend colour mono" gives two value
            // columns in that order.
            for (std::size_t k = 1; k < words.size(); ++k) {
                const auto b = BuildWord(words[k]);
                if (!b) Fail(at, "'legend' names its builds: colour, mono or both");
                legend.builds.push_back(*b);
            }
            if (legend.builds.empty()) Fail(at, "'legend' names its builds: colour, mono or both");
            source.legends.push_back(legend);
            section = Section::Legend;
        } else if (key == "patch") {
            // At least a position and something after it. The text itself is read from the whole
            // line by ParseQuoted, not from the split words.
            if (words.size() < next + 2) Fail(at, "a patch is: patch BUILD (c,r) \"text\"");
            const auto p = ParsePositions(words[next], at);
            // -1 in c2 and r2 marks the single-position form.
            Patch patch{build, p[0], p[1], p.size() == 4 ? p[2] : -1, p.size() == 4 ? p[3] : -1,
                        ParseQuoted(line, at), at};
            // A rectangle is filled with one repeated glyph, so its text must be exactly one
            // character.
            if (p.size() == 4 && patch.text.size() != 1) Fail(at, "a rectangle is filled with one character");
            if (patch.text.empty()) Fail(at, "empty patch text");
            source.patches.push_back(patch);
        } else if (IsRowLine(line)) {
            Fail(at, "a row line outside 'chars' or 'attrs'");
        } else {
            Fail(at, "unknown line '" + key + "'");
        }
    }
    if (source.name.empty()) Fail(Located{path, 1}, "no 'screen' line");
    return source;
}

// Returns the build's own value or the shared one. When neither is given, the fault is reported at
// the 'screen' line.
template <typename T>
const T& Required(const PerBuild<T>& item, Build build, const ScreenSource& source, const char* what) {
    const T* value = item.For(build);
    if (!value) Fail(source.screenAt, std::string("no '") + what + "' for the " + BuildName(build) + " build");
    return *value;
}

// A layer for this build is returned as soon as it is found, and the unqualified layer is used
// only when there is none, whatever order the file gives them in.
inline const Layer& RequiredLayer(const std::vector<Layer>& layers, Build build, const ScreenSource& source,
                                  const char* what) {
    const Layer* shared = nullptr;
    for (const auto& layer : layers) {
        if (layer.build == build) return layer;
        if (!layer.build) shared = &layer;
    }
    if (!shared) Fail(source.screenAt, std::string("no '") + what + "' for the " + BuildName(build) + " build");
    return *shared;
}

// The rows must be numbered box.top, box.top+1 and so on, and each must be exactly as wide as the
// box. An extra row is reported at itself, and a short layer at its header line.
inline void CheckRows(const Layer& layer, const Box& box, const char* what) {
    const int width = box.right - box.left + 1;
    const int height = box.bottom - box.top + 1;
    for (std::size_t k = 0; k < layer.rows.size(); ++k) {
        const RowLine& row = layer.rows[k];
        const int expected = box.top + static_cast<int>(k);
        if (k >= static_cast<std::size_t>(height)) {
            Fail(row.at, std::string(what) + " has more rows than the box (" + std::to_string(height) + ")");
        }
        if (row.row != expected) {
            Fail(row.at, "row " + std::to_string(row.row) + " where row " + std::to_string(expected) + " belongs");
        }
        if (static_cast<int>(row.cells.size()) != width) {
            Fail(row.at, "row of " + std::to_string(row.cells.size()) + " cells; the box is " +
                             std::to_string(width) + " wide");
        }
    }
    if (static_cast<int>(layer.rows.size()) != height) {
        Fail(layer.at, std::string(what) + " has " + std::to_string(layer.rows.size()) + " rows; the box has " +
                           std::to_string(height));
    }
}

// The box, mode and border come first. The cells then get their characters from 'chars' and their
// attributes from 'attrs' through the merged legend, and the patches come last, so they overwrite
// characters but never attributes.
inline ScreenImage Resolve(const ScreenSource& source, Build build) {
    ScreenImage image;
    image.file = source.file;
    image.name = source.name;
    const Box& box = Required(source.box, build, source, "box");
    image.left = box.left;
    image.top = box.top;
    image.right = box.right;
    image.bottom = box.bottom;
    image.modeControl = static_cast<uint8_t>(Required(source.mode, build, source, "mode"));
    image.border = static_cast<uint8_t>(Required(source.border, build, source, "border"));
    const int width = image.Width();
    // The space on 07h default is always overwritten, because CheckRows guarantees that both
    // layers cover every cell of the box.
    image.cells.assign(static_cast<std::size_t>(width * image.Height()), Cell{0x20, 0x07});

    const Layer& chars = RequiredLayer(source.chars, build, source, "chars");
    CheckRows(chars, box, "chars");
    for (std::size_t r = 0; r < chars.rows.size(); ++r) {
        for (int c = 0; c < width; ++c) {
            image.cells[r * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)].character =
                CharacterByte(chars.rows[r].cells[static_cast<std::size_t>(c)], chars.rows[r].at, box.left + c);
        }
    }

    // Gathers every legend that names this build into one map, taking the value from this build's
    // column. A letter defined in two such legends fails, pointing at the second one.
    std::map<char, std::pair<uint8_t, Located>> legend;
    for (const auto& l : source.legends) {
        for (std::size_t k = 0; k < l.builds.size(); ++k) {
            if (l.builds[k] != build) continue;
            for (const auto& [letter, values] : l.values) {
                if (legend.count(letter)) Fail(l.at, std::string("letter '") + letter + "' given twice for the " + BuildName(build) + " build");
                legend[letter] = {values[k], l.at};
            }
        }
    }
    const Layer& attrs = RequiredLayer(source.attrs, build, source, "attrs");
    CheckRows(attrs, box, "attrs");
    for (std::size_t r = 0; r < attrs.rows.size(); ++r) {
        for (int c = 0; c < width; ++c) {
            const char32_t letter = attrs.rows[r].cells[static_cast<std::size_t>(c)];
            // Only ASCII characters can be legend letters, so any other code point is reported
            // without a map lookup.
            const auto found = letter < 0x80 ? legend.find(static_cast<char>(letter)) : legend.end();
            if (found == legend.end()) {
                std::ostringstream message;
                message << "column " << (box.left + c) << ": letter '";
                if (letter < 0x80) message << static_cast<char>(letter);
                else message << "U+" << std::hex << static_cast<uint32_t>(letter);
                message << "' has no value in the " << BuildName(build) << " legend";
                Fail(attrs.rows[r].at, message.str());
            }
            image.cells[r * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)].attribute =
                found->second.first;
        }
    }

    // Patches apply in file order, so a later one overwrites an earlier one. Unlike the other
    // items, an unqualified patch and a qualified one both apply to the build.
    for (const auto& patch : source.patches) {
        if (patch.build && *patch.build != build) continue;
        auto put = [&](int column, int row, char32_t glyph) {
            // Bounds are checked against this build's box, which may differ between the two
            // builds.
            if (column < box.left || column > box.right || row < box.top || row > box.bottom) {
                Fail(patch.at, "the patch reaches outside the " + std::string(BuildName(build)) + " box");
            }
            image.cells[static_cast<std::size_t>((row - box.top) * width + (column - box.left))].character =
                CharacterByte(glyph, patch.at, column);
        };
        // The single-position form writes one glyph per column to the right along the row: (5,2)
        // "OK" sets (5,2) and (6,2).
        if (patch.c2 < 0) {
            for (std::size_t k = 0; k < patch.text.size(); ++k) put(patch.c1 + static_cast<int>(k), patch.r1, patch.text[k]);
        } else {
            // The rectangle includes both corners, so (1,1)-(3,2) fills six cells.
            if (patch.c1 > patch.c2 || patch.r1 > patch.r2) Fail(patch.at, "the rectangle's corners are swapped");
            for (int r = patch.r1; r <= patch.r2; ++r) {
                for (int c = patch.c1; c <= patch.c2; ++c) put(c, r, patch.text[0]);
            }
        }
    }
    return image;
}

}  // namespace detail

// Every screen of the directory (the .scr files, in name order) as the given build draws it.
// Throws SourceError with "file:line: message" on any fault in the sources.
inline std::vector<ScreenImage> LoadScreens(const std::string& directory, Build build) {
    // Only files with the .scr extension are read. Passing an error_code makes a directory that
    // cannot be opened end the loop instead of throwing, and it is reported just after.
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.path().extension() == ".scr") paths.push_back(entry.path().string());
    }
    if (error) throw SourceError(directory + ": " + error.message());
    // Sorting the paths makes the order of screens the same on every run. BuildLibrary still sorts
    // by name for the directory.
    std::sort(paths.begin(), paths.end());
    std::vector<ScreenImage> screens;
    // Each file is parsed and resolved in turn, so the first faulty source stops the whole load.
    for (const auto& path : paths) screens.push_back(detail::Resolve(detail::ParseFile(path), build));
    return screens;
}

}  // namespace screensource
