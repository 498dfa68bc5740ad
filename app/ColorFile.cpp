// The colour file, apart from the window so that it reads without one.
#include <climits>

#include "app/Color.h"
#include "config/LineReader.h"

namespace {

// A decimal integer as stream input reads one: white space, sign, digits.
bool ReadInt(const std::string& s, std::size_t& i, long long& value)
{
    std::size_t p = i;
    while (p < s.size() && IsWhiteByte(s[p]))
        ++p;
    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
        negative = s[p] == '-';
        ++p;
    }
    long long v = 0;
    bool any = false;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
        any = true;
        v = v * 10 + (s[p] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1)
            return false;  // beyond int: the stream fails here
        ++p;
    }
    if (!any)
        return false;
    if (negative)
        v = -v;
    if (v > INT_MAX || v < INT_MIN)
        return false;
    value = v;
    i = p;
    return true;
}

}  // namespace

PaletteRow ParsePaletteLine(const std::string& line)
{
    PaletteRow row;
    std::size_t i = 0;
    unsigned component[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (unsigned& c : component) {
        long long v = 0;
        if (!ReadInt(line, i, v))
            break;  // this one and all after it stay 0
        c = static_cast<unsigned>(v) & 0xFFu;
        if (i < line.size())
            ++i;  // the one separator character
    }
    for (int k = 0; k < 3; ++k)
        row[k] = component[3 * k] + 256u * component[3 * k + 1] + 65536u * component[3 * k + 2];
    return row;
}

bool ReadPaletteFile(const std::string& fileName, std::vector<PaletteRow>& rows)
{
    rows.clear();
    if (fileName.empty())
        return false;
    return ForEachDataLine(fileName, [&rows](const std::string& line) { rows.push_back(ParsePaletteLine(line)); });
}
