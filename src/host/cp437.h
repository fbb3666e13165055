// Code page 437 as Unicode: the glyph every byte of a text-page cell shows.
// 00h and FFh are blanks on the PC, and show as spaces here too.
#pragma once

#include <array>
#include <cstdint>

inline constexpr std::array<char32_t, 256> Cp437Glyphs = {
    U'\x0020', U'\x263A', U'\x263B', U'\x2665', U'\x2666', U'\x2663', U'\x2660', U'\x2022',  // 00h-07h
    U'\x25D8', U'\x25CB', U'\x25D9', U'\x2642', U'\x2640', U'\x266A', U'\x266B', U'\x263C',  // 08h-0Fh
    U'\x25BA', U'\x25C4', U'\x2195', U'\x203C', U'\x00B6', U'\x00A7', U'\x25AC', U'\x21A8',  // 10h-17h
    U'\x2191', U'\x2193', U'\x2192', U'\x2190', U'\x221F', U'\x2194', U'\x25B2', U'\x25BC',  // 18h-1Fh
    U'\x0020', U'\x0021', U'\x0022', U'\x0023', U'\x0024', U'\x0025', U'\x0026', U'\x0027',  // 20h-27h
    U'\x0028', U'\x0029', U'\x002A', U'\x002B', U'\x002C', U'\x002D', U'\x002E', U'\x002F',  // 28h-2Fh
    U'\x0030', U'\x0031', U'\x0032', U'\x0033', U'\x0034', U'\x0035', U'\x0036', U'\x0037',  // 30h-37h
    U'\x0038', U'\x0039', U'\x003A', U'\x003B', U'\x003C', U'\x003D', U'\x003E', U'\x003F',  // 38h-3Fh
    U'\x0040', U'\x0041', U'\x0042', U'\x0043', U'\x0044', U'\x0045', U'\x0046', U'\x0047',  // 40h-47h
    U'\x0048', U'\x0049', U'\x004A', U'\x004B', U'\x004C', U'\x004D', U'\x004E', U'\x004F',  // 48h-4Fh
    U'\x0050', U'\x0051', U'\x0052', U'\x0053', U'\x0054', U'\x0055', U'\x0056', U'\x0057',  // 50h-57h
    U'\x0058', U'\x0059', U'\x005A', U'\x005B', U'\x005C', U'\x005D', U'\x005E', U'\x005F',  // 58h-5Fh
    U'\x0060', U'\x0061', U'\x0062', U'\x0063', U'\x0064', U'\x0065', U'\x0066', U'\x0067',  // 60h-67h
    U'\x0068', U'\x0069', U'\x006A', U'\x006B', U'\x006C', U'\x006D', U'\x006E', U'\x006F',  // 68h-6Fh
    U'\x0070', U'\x0071', U'\x0072', U'\x0073', U'\x0074', U'\x0075', U'\x0076', U'\x0077',  // 70h-77h
    U'\x0078', U'\x0079', U'\x007A', U'\x007B', U'\x007C', U'\x007D', U'\x007E', U'\x2302',  // 78h-7Fh
    U'\x00C7', U'\x00FC', U'\x00E9', U'\x00E2', U'\x00E4', U'\x00E0', U'\x00E5', U'\x00E7',  // 80h-87h
    U'\x00EA', U'\x00EB', U'\x00E8', U'\x00EF', U'\x00EE', U'\x00EC', U'\x00C4', U'\x00C5',  // 88h-8Fh
    U'\x00C9', U'\x00E6', U'\x00C6', U'\x00F4', U'\x00F6', U'\x00F2', U'\x00FB', U'\x00F9',  // 90h-97h
    U'\x00FF', U'\x00D6', U'\x00DC', U'\x00A2', U'\x00A3', U'\x00A5', U'\x20A7', U'\x0192',  // 98h-9Fh
    U'\x00E1', U'\x00ED', U'\x00F3', U'\x00FA', U'\x00F1', U'\x00D1', U'\x00AA', U'\x00BA',  // A0h-A7h
    U'\x00BF', U'\x2310', U'\x00AC', U'\x00BD', U'\x00BC', U'\x00A1', U'\x00AB', U'\x00BB',  // A8h-AFh
    U'\x2591', U'\x2592', U'\x2593', U'\x2502', U'\x2524', U'\x2561', U'\x2562', U'\x2556',  // B0h-B7h
    U'\x2555', U'\x2563', U'\x2551', U'\x2557', U'\x255D', U'\x255C', U'\x255B', U'\x2510',  // B8h-BFh
    U'\x2514', U'\x2534', U'\x252C', U'\x251C', U'\x2500', U'\x253C', U'\x255E', U'\x255F',  // C0h-C7h
    U'\x255A', U'\x2554', U'\x2569', U'\x2566', U'\x2560', U'\x2550', U'\x256C', U'\x2567',  // C8h-CFh
    U'\x2568', U'\x2564', U'\x2565', U'\x2559', U'\x2558', U'\x2552', U'\x2553', U'\x256B',  // D0h-D7h
    U'\x256A', U'\x2518', U'\x250C', U'\x2588', U'\x2584', U'\x258C', U'\x2590', U'\x2580',  // D8h-DFh
    U'\x03B1', U'\x00DF', U'\x0393', U'\x03C0', U'\x03A3', U'\x03C3', U'\x00B5', U'\x03C4',  // E0h-E7h
    U'\x03A6', U'\x0398', U'\x03A9', U'\x03B4', U'\x221E', U'\x03C6', U'\x03B5', U'\x2229',  // E8h-EFh
    U'\x2261', U'\x00B1', U'\x2265', U'\x2264', U'\x2320', U'\x2321', U'\x00F7', U'\x2248',  // F0h-F7h
    U'\x00B0', U'\x2219', U'\x00B7', U'\x221A', U'\x207F', U'\x00B2', U'\x25A0', U'\x0020',  // F8h-FFh
};

// The byte whose glyph is the given code point, or -1 when code page 437 has none.
// 20h is returned for a space (never 00h or FFh).
constexpr int Cp437FromUnicode(char32_t glyph) {
    for (int b = 1; b < 255; ++b) {
        if (Cp437Glyphs[static_cast<std::size_t>(b)] == glyph) return b;
    }
    return -1;
}
