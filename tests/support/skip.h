// A test that cannot run where it is run (a right, a file system or a tool is missing) says
// so as a skip, which ctest reports as skipped, never as a pass. CI (CI=true in the
// environment) provides everything the tests need, so there a skip is a fault of the
// machine and fails the test instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

inline bool SkipIsFailure() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::strcmp(ci, "true") == 0;
}

// In a test body or SetUp only: it returns from the function it is written in.
#define SKIP_OR_FAIL_IN_CI(why)                                                     \
    do {                                                                            \
        if (SkipIsFailure()) {                                                      \
            GTEST_FAIL() << "cannot run, and CI allows no skip: " << (why);         \
        }                                                                           \
        GTEST_SKIP() << (why);                                                      \
    } while (false)
