#include "LineReader.h"

#include "TextFile.h"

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
bool ReadLine(LineFile& in, std::string& line)
{
    bool endedByLf = false;
    if (!in.Next(line, endedByLf))
        return false;
    // Only a CR that stands right before a LF belongs to the line end.
    if (endedByLf && !line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

bool IsCommentByte(char c) noexcept
{
    return c == '#' || c == '%' || c == ';';
}

void ForEachDataLine(LineFile& in, const DataLineHandler& onDataLine)
{
    std::string line;
    while (ReadLine(in, line)) {
        if (line.empty() || IsCommentByte(line.front()))
            continue;
        onDataLine(line);
    }
}

} // namespace

void ForEachDataLine(std::istream& in, const DataLineHandler& onDataLine)
{
    LineFile file(in);
    ForEachDataLine(file, onDataLine);
}

bool ForEachDataLine(const std::string& fileName, const DataLineHandler& onDataLine)
{
    LineFile file(fileName, MaxTextFileSize);
    if (!file.IsOpen())
        return false;
    ForEachDataLine(file, onDataLine);
    return true;
}

bool ReadFirstLine(const std::string& fileName, std::string& line)
{
    line.clear();
    // A byte-order mark, the longest line kept and its LF: a longer first line
    // reads as empty without reading on to its end.
    LineFile file(fileName, 3 + MaxLineLength + 1);
    if (!file.IsOpen())
        return false;
    if (!ReadLine(file, line) || file.SkippedLines() > 0)
        line.clear();  // a first line too long to keep reads as empty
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
