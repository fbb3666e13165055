// What a code-page-437 glyph becomes where the locale cannot show it (an ISO-8859-1 or
// other 8-bit locale): lines and blocks are drawn from the terminal's own line-drawing
// set, every other glyph as its nearest ASCII character, so a box stays a box and a
// text stays readable instead of turning into question marks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The line-drawing set is the VT100 one, named by the letters of terminfo's acsc string:
// q and x the horizontal and vertical lines; l, k, j, m the corners top left, top right,
// bottom right, bottom left; t, u, w, v the tees whose stem points right, left, down, up;
// n the cross; a the checkerboard; 0 the solid block. The set has single lines only, so a
// double or mixed line becomes the single one that joins the same sides; the shades
// become the checkerboard and the half blocks the solid one.
inline constexpr std::array<char, 48> Cp437LinesFromB0 = {
    'a', 'a', 'a', 'x', 'u', 'u', 'u', 'k',  // B0h-B7h ░▒▓│┤╡╢╖
    'k', 'u', 'x', 'k', 'j', 'j', 'j', 'k',  // B8h-BFh ╕╣║╗╝╜╛┐
    'm', 'v', 'w', 't', 'q', 'n', 't', 't',  // C0h-C7h └┴┬├─┼╞╟
    'm', 'l', 'v', 'w', 't', 'q', 'n', 'v',  // C8h-CFh ╚╔╩╦╠═╬╧
    'v', 'w', 'w', 'm', 'm', 'l', 'l', 'n',  // D0h-D7h ╨╤╥╙╘╒╓╫
    'n', 'j', 'l', '0', '0', '0', '0', '0',  // D8h-DFh ╪┘┌█▄▌▐▀
};

// The acsc letter of byte's glyph, or 0 when the glyph is not a line or a block.
constexpr char Cp437LineDrawing(uint8_t byte) {
    return byte >= 0xB0 && byte <= 0xDF ? Cp437LinesFromB0[byte - 0xB0] : 0;
}

// The nearest ASCII character of every glyph: a letter without its accent, a Greek
// letter as its Latin one, an arrow or a triangle as the sign pointing the same way, a
// line as - | or +.
inline constexpr std::array<char, 256> Cp437Ascii = [] {
    constexpr char Controls[33] = " oo*****"   // 00h-07h  ☺☻♥♦♣♠•
                                  "#o#*****"   // 08h-0Fh ◘○◙♂♀♪♫☼
                                  "><|!PS-|"   // 10h-17h ►◄↕‼¶§▬↨
                                  "^v><L-^v";  // 18h-1Fh ↑↓→←∟↔▲▼
    constexpr char High[129] = "CueaaaaceeeiiiAA"   // 80h-8Fh ÇüéâäàåçêëèïîìÄÅ
                               "EaAooouuyOUcLYPf"   // 90h-9Fh ÉæÆôöòûùÿÖÜ¢£¥₧ƒ
                               "aiounNao?--//!<>"   // A0h-AFh áíóúñÑªº¿⌐¬½¼¡«»
                               "###|++++++|+++++"   // B0h-BFh ░▒▓│┤╡╢╖╕╣║╗╝╜╛┐
                               "++++-++++++++-++"   // C0h-CFh └┴┬├─┼╞╟╚╔╩╦╠═╬╧
                               "+++++++++++#####"   // D0h-DFh ╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀
                               "aBGpSsutFOOd8fen"   // E0h-EFh αßΓπΣσµτΦΘΩδ∞φε∩
                               "=+><()/~o..vn2# ";  // F0h-FFh ≡±≥≤⌠⌡÷≈°∙·√ⁿ²■
    std::array<char, 256> ascii{};
    for (std::size_t b = 0; b < 0x20; ++b) ascii[b] = Controls[b];
    for (std::size_t b = 0x20; b < 0x7F; ++b) ascii[b] = static_cast<char>(b);
    ascii[0x7F] = '^';  // ⌂
    for (std::size_t b = 0x80; b < 0x100; ++b) ascii[b] = High[b - 0x80];
    return ascii;
}();
