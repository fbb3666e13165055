// Shared set-up for the path selection tests: a temporary tree with drives mapped onto
// it, the headless console, and the keys the dialogs take.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/console.h"
#include "host/dos.h"
#include "host/headless.h"
#include "host/key_decoder.h"
#include "paths/pick_directory.h"
#include "screen/direct_output.h"
#include "screen/screen_display.h"
#include "shell/build.h"
#include "shell/run_state.h"
#include "shell/start_directory.h"
#include "support/headless_support.h"
#include "support/temp_tree.h"

inline constexpr uint8_t ScanF1 = 0x3B, ScanF2 = 0x3C, ScanF3 = 0x3D, ScanHome = 0x47, ScanUp = 0x48,
                         ScanPgUp = 0x49, ScanLeft = 0x4B, ScanRight = 0x4D, ScanEnd = 0x4F,
                         ScanDown = 0x50, ScanPgDn = 0x51, ScanIns = 0x52, ScanDel = 0x53;

inline void PushEsc() { HeadlessPushKey(0x1B, 0x01); }
inline void PushEnter() { HeadlessPushKey(0x0D, 0x1C); }
inline void PushBackspace() { HeadlessPushKey(0x08, 0x0E); }
inline void PushCtrlBackspace() { HeadlessPushKey(0x7F, 0x0E); }
inline void PushRepeated(uint8_t scan, int times) {
    for (int k = 0; k < times; ++k) HeadlessPushExtended(scan);
}

class PathsTest : public ::testing::Test {
protected:
    TempTree tree;

    // Drives as KELVARIN_DRIVES spells them, "@" standing for the tree's root; the program
    // starts in working (relative to the root).
    void Start(const std::string& drives, const std::string& working) {
        std::string map;
        for (char c : drives) map += c == '@' ? tree.Root() : std::string(1, c);
        std::string message;
        ASSERT_TRUE(DosInitWith(map.c_str(), tree.HostPath(working), message)) << message;
        DosClearFailures();
        ASSERT_TRUE(ReadStartDirectory());
        StartHeadless();
        InitScreenDisplay();
        ForgetDirectoryTrees();
        runState.normalCursorStart = CursorShape.start;
        runState.normalCursorEnd = CursorShape.end;
        runState.insertCursorStart = static_cast<uint8_t>(CursorShape.start - 4);
        runState.pathGiven1 = false;
        runState.pathGiven2 = false;
        runState.changingPaths = 0;
    }

    void TearDown() override { DosClearFailures(); }
};

using Keys = std::vector<HeadlessKey>;
inline constexpr HeadlessKey Enter{0x0D, 0x1C};
inline constexpr HeadlessKey Esc{0x1B, 0x01};
inline constexpr HeadlessKey Ext(uint8_t scan) { return HeadlessKey{0, scan}; }
inline std::vector<HeadlessKey> Repeated(uint8_t scan, int times) {
    return std::vector<HeadlessKey>(static_cast<std::size_t>(times), Ext(scan));
}
// Printable ASCII as the keys that type it.
inline std::vector<HeadlessKey> Typed(const std::string& text) {
    std::vector<HeadlessKey> keys;
    for (char c : text) {
        const PcKeyCode key = KeyForByte(static_cast<uint8_t>(c));
        keys.push_back({key.character, key.scan});
    }
    return keys;
}
inline std::vector<HeadlessKey> operator+(std::vector<HeadlessKey> a, const std::vector<HeadlessKey>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Runs flow on the keys already queued, then gives one of keys at each key wait; look sees
// the page at wait n (1-based) before the n-th of keys is given. Expects every key used.
inline HeadlessOutcome RunWithKeys(const std::function<void()>& flow, const std::vector<HeadlessKey>& keys,
                                   const std::function<void(int)>& look = nullptr) {
    int waits = 0;
    std::size_t next = 0;
    HeadlessOnKeyWait([&] {
        ++waits;
        if (look) look(waits);
        if (next < keys.size()) {
            HeadlessPushKey(keys[next].character, keys[next].scan);
            ++next;
        }
    });
    HeadlessOutcome outcome = HeadlessRun(flow);
    HeadlessOnKeyWait(nullptr);
    EXPECT_EQ(next, keys.size()) << "keys left over";
    return outcome;
}

// The text of count cells from (column, row), and one attribute.
inline std::string At(int column, int row, int count) { return HeadlessText(column, row, count); }
