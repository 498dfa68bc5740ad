#pragma once
// The readers take file names: each input is written to one scratch file per process.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

inline const std::string& FuzzFileName()
{
    static const std::string name = "/tmp/vorn-fuzz-" + std::to_string(getpid()) + ".txt";
    return name;
}

inline const std::string& WriteFuzzFile(const std::uint8_t* data, std::size_t size)
{
    const std::string& name = FuzzFileName();
    if (std::FILE* f = std::fopen(name.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return name;
}
