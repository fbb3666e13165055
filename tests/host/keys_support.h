// For the tests of the key decoder: keys shown as text, so a difference reads at a glance,
// and input decoded as the terminal backend decodes a burst of it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "host/key_decoder.h"

using Keys = std::vector<PcKeyCode>;

// "(character,scan)" of each key, in hex.
inline std::string Show(const Keys& keys) {
    std::string text;
    char buffer[16];
    for (const PcKeyCode& key : keys) {
        std::snprintf(buffer, sizeof buffer, "(%02X,%02X)", key.character, key.scan);
        text += buffer;
    }
    return text;
}

// A whole burst of input followed by a pause: every byte must be used.
inline Keys DecodeAll(const std::string& input, bool backspaceIsCtrlH = false) {
    Keys keys;
    std::size_t used = DecodeKeys(input, false, backspaceIsCtrlH, keys);
    used += DecodeKeys(std::string_view(input).substr(used), true, backspaceIsCtrlH, keys);
    EXPECT_EQ(used, input.size()) << "bytes left over";
    return keys;
}
