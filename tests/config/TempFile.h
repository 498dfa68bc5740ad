#pragma once
// A file of exact bytes in the test's temporary directory, removed at the end.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

class TempFile {
public:
    explicit TempFile(const std::string& bytes)
        : path_(::testing::TempDir() + "vorn-config-" + std::to_string(::getpid()) + "-" +
                std::to_string(counter_++) + ".txt")
    {
        std::ofstream out(path_, std::ios::out | std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { std::remove(path_.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return path_; }

    // A name in the same directory that no test creates.
    static std::string MissingPath() { return ::testing::TempDir() + "vorn-config-no-such-file.txt"; }

private:
    inline static std::atomic<int> counter_{0};
    std::string path_;
};
