#include "app/MeasuredValues.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "config/TextFile.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipBlanks(std::string_view s, std::size_t& i)
{
    while (i < s.size() && IsBlank(s[i]))
        ++i;
}

// A number of the stream notation with "." at s[i]: sign, digits with at most
// one point, optional exponent. Moves i behind it.
bool ReadNumber(std::string_view s, std::size_t& i, double& value)
{
    std::size_t p = i;
    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
        negative = s[p] == '-';
        ++p;
    }
    const std::size_t mantissa = p;
    // The significant digits as one integer (exact while there are at most
    // 19 of them), and how many of them follow the point.
    const char* const data = s.data();
    const std::size_t size = s.size();
    std::uint64_t digits = 0;
    auto run = [&](std::size_t from) {  // digits from there on into the integer
        std::size_t q = from;
        while (q < size && IsDigit(data[q])) {
            digits = digits * 10 + static_cast<unsigned>(data[q] - '0');
            ++q;
        }
        return q;
    };
    std::size_t q = p;
    while (q < size && data[q] == '0')
        ++q;  // leading zeros add nothing
    bool anyDigit = q > p;
    const std::size_t intStart = q;
    q = run(q);
    const int intDigits = static_cast<int>(q - intStart);
    anyDigit = anyDigit || intDigits > 0;
    int fracZeros = 0, fracDigits = 0, digitCount = intDigits;
    if (q < size && data[q] == '.') {
        const std::size_t fracStart = ++q;
        if (intDigits == 0) {
            while (q < size && data[q] == '0')
                ++q;
            fracZeros = static_cast<int>(q - fracStart);
        }
        const std::size_t sigStart = q;
        q = run(q);
        fracDigits = static_cast<int>(q - fracStart);
        digitCount += static_cast<int>(q - sigStart);
        anyDigit = anyDigit || q > fracStart;
    }
    const bool significant = digitCount > 0;
    p = q;
    if (!anyDigit)
        return false;
    long exponent = 0;
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        std::size_t q = p + 1;
        bool expNegative = false;
        if (q < s.size() && (s[q] == '+' || s[q] == '-')) {
            expNegative = s[q] == '-';
            ++q;
        }
        if (q >= s.size() || !IsDigit(s[q]))
            return false;  // "1e" is no number for the stream either
        while (q < s.size() && IsDigit(s[q])) {
            if (exponent < 100000)
                exponent = exponent * 10 + (s[q] - '0');
            ++q;
        }
        if (expNegative)
            exponent = -exponent;
        p = q;
    }
    // An integer of at most 2^53 and a power of ten of at most 10^22 are both
    // exact doubles, so one multiplication or division rounds as the full
    // conversion does.
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const long scale = exponent - fracDigits;
    double v = 0;
    if (digitCount <= 19 && digits <= (std::uint64_t{1} << 53) && scale >= -22 && scale <= 22) {
        const double d = static_cast<double>(digits);
        v = scale < 0 ? d / powers[-scale] : d * powers[scale];
    } else {
        const auto r = std::from_chars(s.data() + mantissa, s.data() + p, v, std::chars_format::general);
        if (r.ec == std::errc::result_out_of_range) {
            // Beyond the double range the line is unreadable; what only underflows is 0.
            const long magnitude = significant ? (intDigits > 0 ? intDigits : -fracZeros) + exponent : -1;
            if (magnitude > 0)
                return false;
            v = 0;
        } else if (r.ec != std::errc() || r.ptr != s.data() + p) {
            return false;
        }
    }
    if (!std::isfinite(v))
        return false;
    value = negative ? -v : v;
    i = p;
    return true;
}

// Blanks, then one separator character or a run of blanks.
bool ReadSeparator(std::string_view s, std::size_t& i)
{
    const std::size_t start = i;
    SkipBlanks(s, i);
    if (i < s.size()) {
        const char c = s[i];
        if (!IsDigit(c) && c != '+' && c != '-' && c != '.') {
            ++i;
            SkipBlanks(s, i);
            return true;
        }
    }
    return i > start && i < s.size();
}

bool ParseThree(std::string_view s, MeasuredRow& row)
{
    std::size_t i = 0;
    MeasuredRow r;
    SkipBlanks(s, i);
    if (!ReadNumber(s, i, r.f) || !ReadSeparator(s, i))
        return false;
    if (!ReadNumber(s, i, r.e1) || !ReadSeparator(s, i))
        return false;
    if (!ReadNumber(s, i, r.e2))
        return false;
    row = r;
    return true;
}

// A comma-separated field: blanks, a number; with whole, only blanks may follow.
bool ReadField(std::string_view s, double& v, bool whole)
{
    std::size_t i = 0;
    SkipBlanks(s, i);
    if (!ReadNumber(s, i, v))
        return false;
    SkipBlanks(s, i);
    return !whole || i == s.size();
}

// One line; scratch holds the line with its commas read as points (kept for
// its capacity, so that a file of many lines allocates nothing per line).
bool ParseLine(std::string_view line, MeasuredRow& row, std::string& scratch)
{
    const char* const data = line.data();
    const bool commas = std::memchr(data, ',', line.size()) != nullptr;
    std::string_view s = line;
    if (commas) {
        scratch.assign(line);
        for (char& c : scratch)
            if (c == ',')
                c = '.';
        s = scratch;
    }
    if (ParseThree(s, row))
        return true;
    if (!commas || std::memchr(data, ';', line.size()) != nullptr)
        return false;
    // "1000,2.5,0.1": the commas were meant as the separators.
    const std::size_t a = line.find(',');
    const std::size_t b = line.find(',', a + 1);
    if (b == std::string_view::npos || line.find(',', b + 1) != std::string_view::npos)
        return false;
    MeasuredRow r;
    // The first two fields hold a number and nothing else; after the third anything may follow.
    if (!ReadField(line.substr(0, a), r.f, true) || !ReadField(line.substr(a + 1, b - a - 1), r.e1, true) ||
        !ReadField(line.substr(b + 1), r.e2, false))
        return false;
    row = r;
    return true;
}

// Every line of the file to onLine, without its line feed (a CR before it stays
// and reads as a blank); false when it cannot be opened. Only a regular file is
// read; a byte-order mark and lines too long for any measurement are skipped.
template <class OnLine>
bool ForEachLine(const std::string& fileName, OnLine&& onLine)
{
    LineFile in(fileName);
    if (!in.IsOpen())
        return false;
    std::string line;
    bool endedByLf = false;
    while (in.Next(line, endedByLf))
        onLine(std::string_view(line));
    return true;
}

}  // namespace

bool ParseMeasuredLine(const std::string& line, MeasuredRow& row)
{
    std::string scratch;
    return ParseLine(line, row, scratch);
}

std::vector<MeasuredRow> ReadMeasuredFile(const std::string& fileName)
{
    std::vector<MeasuredRow> rows;
    std::string scratch;
    MeasuredRow row;
    ForEachLine(fileName, [&](std::string_view line) {
        if (ParseLine(line, row, scratch))
            rows.push_back(row);
    });
    return rows;
}

std::size_t ReadMeasuredColumns(const std::string& fileName, std::vector<double>& frequencies,
                                std::vector<double>& epsilon1Values, std::vector<double>& epsilon2Values)
{
    frequencies.clear();
    epsilon1Values.clear();
    epsilon2Values.clear();
    std::string scratch;
    MeasuredRow row;
    ForEachLine(fileName, [&](std::string_view line) {
        if (ParseLine(line, row, scratch)) {
            frequencies.push_back(row.f);
            epsilon1Values.push_back(row.e1);
            epsilon2Values.push_back(row.e2);
        }
    });
    return frequencies.size();
}
