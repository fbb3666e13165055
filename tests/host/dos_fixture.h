// A temporary directory tree for the DOS-service tests, with drives mapped onto it.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/dos.h"

// Gives each test a fresh host directory under /tmp. Each test maps its own drives onto it through
// Init.
class DosTest : public ::testing::Test {
protected:
    std::string root;  // host directory of the test; drives map below it

    // Injected failures and the verify switch are layer-wide, so they are reset here to keep one
    // test's settings from reaching the next.
    void SetUp() override {
        char pattern[] = "/tmp/kelvarin-dos-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        DosClearFailures();
        DosSetVerify(0);
    }
    void TearDown() override {
        DosClearFailures();
        std::error_code ignored;
        // With an error code, a failed removal is reported through ignored instead of throwing
        // during teardown.
        std::filesystem::remove_all(root, ignored);
    }

    std::string Host(const std::string& relative) const { return root + "/" + relative; }

    // Drives as KELVARIN_DRIVES spells them, with "@" standing for the test's directory.
    void Init(const std::string& drives, const std::string& workingRelative = "") {
        std::string spec;
        // Every '@' is replaced by the root path, so "D=@/d" becomes "D=" followed by root and
        // "/d".
        for (char c : drives) spec += c == '@' ? root : std::string(1, c);
        std::string message;
        // The working directory is passed as a host path. An empty relative name gives root
        // followed by "/".
        ASSERT_TRUE(DosInitWith(spec.c_str(), Host(workingRelative), message)) << message;
    }

    void MakeDir(const std::string& relative) { std::filesystem::create_directories(Host(relative)); }
    void MakeFile(const std::string& relative, const std::string& content = "x") {
        std::filesystem::create_directories(std::filesystem::path(Host(relative)).parent_path());
        std::ofstream(Host(relative), std::ios::binary) << content;
    }
    std::string Contents(const std::string& relative) const {
        std::ifstream in(Host(relative), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& relative) const {
        struct stat st{};
        // lstat does not follow links, so a dangling symbolic link still counts as existing.
        return lstat(Host(relative).c_str(), &st) == 0;
    }
    mode_t Mode(const std::string& relative) const {
        struct stat st{};
        lstat(Host(relative).c_str(), &st);
        // Keeps the permission bits together with setuid, setgid and sticky, and drops the file
        // type.
        return st.st_mode & 07777;
    }
    time_t MTime(const std::string& relative) const {
        struct stat st{};
        // stat follows links, so a link reports the time of its target.
        stat(Host(relative).c_str(), &st);
        return st.st_mtime;
    }
    void SetMTime(const std::string& relative, time_t t) {
        struct timespec times[2] = {{t, 0}, {t, 0}};
        // Sets both the access and the modification time to t with zero nanoseconds. For a link,
        // the link's own times are set.
        ASSERT_EQ(utimensat(AT_FDCWD, Host(relative).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    // Names in a host directory that start with the layer's temporary prefix.
    std::vector<std::string> Temporaries(const std::string& relative = "") const {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(Host(relative))) {
            std::string name = e.path().filename().string();
            // rfind at position 0 can only match at the start, so this is a prefix test.
            if (name.rfind(".kelvarin-", 0) == 0) found.push_back(name);
        }
        return found;
    }
};

inline time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    struct tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // The value -1 lets mktime decide whether daylight saving applies, so the result is the moment
    // that the local date names.
    t.tm_isdst = -1;
    return mktime(&t);
}

inline Text T(const std::string& s) { return StringToText(s); }
