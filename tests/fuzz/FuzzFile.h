#pragma once
// The readers take file names: each input is written to one in-memory file per
// process (memfd, opened by its /proc path), so that millions of inputs touch no
// disk. Rewriting a file on a disk file system costs a block flush each time
// (ext4 flushes a truncated file on close) and slows fuzzing a hundredfold.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace fuzzfile {

struct Scratch {
    int fd = -1;
    std::string name;
};

inline Scratch& GetScratch()
{
    static Scratch scratch = [] {
        Scratch s;
        s.fd = memfd_create("vorn-fuzz", 0);
        if (s.fd >= 0) {
            s.name = "/proc/self/fd/" + std::to_string(s.fd);
        } else {
            // No memfd: a file on tmpfs, as a last resort anywhere.
            const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
            s.name = std::string(dir) + "/vorn-fuzz-" + std::to_string(getpid()) + ".txt";
        }
        return s;
    }();
    return scratch;
}

}  // namespace fuzzfile

inline const std::string& FuzzFileName()
{
    return fuzzfile::GetScratch().name;
}

inline const std::string& WriteFuzzFile(const std::uint8_t* data, std::size_t size)
{
    fuzzfile::Scratch& s = fuzzfile::GetScratch();
    if (s.fd >= 0) {
        // A failed write would fuzz a different input than the one recorded.
        if (ftruncate(s.fd, 0) != 0 ||
            (size > 0 && pwrite(s.fd, data, size, 0) != static_cast<ssize_t>(size)))
            std::abort();
        return s.name;
    }
    std::FILE* f = std::fopen(s.name.c_str(), "wb");
    if (f == nullptr || (size > 0 && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0)
        std::abort();
    return s.name;
}
