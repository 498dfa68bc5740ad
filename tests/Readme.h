#pragma once
// The README's examples, as a user copies them: a fenced block found by its
// first line, written to a file when the reader wants a file name.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> ReadmeLines()
{
    std::ifstream in(VORN_README, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines from firstLine up to the closing fence, each ended by LF; empty
// when the README has no such block.
inline std::string ReadmeBlock(const std::string& firstLine)
{
    std::string text;
    bool inside = false;
    for (const std::string& line : ReadmeLines()) {
        if (!inside && line == firstLine)
            inside = true;
        else if (inside && line.rfind("```", 0) == 0)
            break;
        if (inside)
            text += line + "\n";
    }
    return text;
}

// The block saved under name in the test's temporary directory; its path.
inline std::string ReadmeBlockFile(const std::string& firstLine, const std::string& name)
{
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << ReadmeBlock(firstLine);
    return path;
}
