#include "LineReader.h"

#include <fstream>
#include <istream>

bool IsWhiteByte(char c) noexcept
{
    switch (c) {
    case ' ': case '\t': case '\n': case '\v': case '\f': case '\r':
        return true;
    default:
        return false;
    }
}

namespace {

// One line with the line-end rule; false when nothing was left to read.
bool ReadLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line, '\n'))
        return false;
    // Only a CR that stands right before a LF belongs to the line end.
    const bool endedByLf = !in.eof();
    if (endedByLf && !line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool IsCommentByte(char c) noexcept
{
    return c == '#' || c == '%' || c == ';';
}

} // namespace

void ForEachDataLine(std::istream& in, const DataLineHandler& onDataLine)
{
    std::string line;
    while (ReadLine(in, line)) {
        if (line.empty() || IsCommentByte(line.front()))
            continue;
        onDataLine(line);
    }
}

bool ForEachDataLine(const std::string& fileName, const DataLineHandler& onDataLine)
{
    if (fileName.empty())
        return false;
    std::ifstream in(fileName, std::ios::in | std::ios::binary);
    if (!in.is_open())
        return false;
    ForEachDataLine(in, onDataLine);
    return true;
}

bool ReadFirstLine(const std::string& fileName, std::string& line)
{
    line.clear();
    if (fileName.empty())
        return false;
    std::ifstream in(fileName, std::ios::in | std::ios::binary);
    if (!in.is_open())
        return false;
    if (!ReadLine(in, line))
        line.clear();
    return true;
}

KeyValue SplitKeyValue(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && IsWhiteByte(line[i]))
        ++i;
    const std::size_t keyBegin = i;
    while (i < line.size() && !IsWhiteByte(line[i]))
        ++i;
    KeyValue kv;
    kv.key.assign(line.substr(keyBegin, i - keyBegin));
    if (i < line.size())
        kv.value.assign(line.substr(i + 1)); // exactly one separator byte dropped
    return kv;
}

bool LoadKeyValueFile(const std::string& fileName, std::map<std::string, std::string>& table)
{
    return ForEachDataLine(fileName, [&table](const std::string& line) {
        KeyValue kv = SplitKeyValue(line);
        table[std::move(kv.key)] = std::move(kv.value);
    });
}
