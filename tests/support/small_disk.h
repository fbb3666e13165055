// A small file system of its own (tmpfs) mounted on a test's directory: a real full disk,
// or a second file system under one drive letter. Mounting needs root; where it cannot be
// had the test is skipped with the reason, or fails on CI (support/skip.h).
#pragma once

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "support/skip.h"

struct SmallDisk {
    std::string path;
    bool mounted = false;

    SmallDisk() = default;
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() { Unmount(); }

    bool Mount(const std::string& directory, long bytes, std::string& why) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        if (mount("kelvarin-test", directory.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why = "cannot mount a tmpfs on " + directory + ": " + std::strerror(errno) + " (needs root)";
            return false;
        }
        path = directory;
        mounted = true;
        return true;
    }
    void Unmount() {
        if (mounted) umount2(path.c_str(), MNT_DETACH);
        mounted = false;
    }
};

// Mounts a tmpfs of bytes on directory, or ends the test: skipped, or failed on CI.
#define MOUNT_SMALL_DISK_OR_SKIP(disk, directory, bytes)   \
    do {                                                   \
        std::string why_;                                  \
        if (!(disk).Mount((directory), (bytes), why_)) {   \
            SKIP_OR_FAIL_IN_CI(why_);                      \
        }                                                  \
    } while (0)
