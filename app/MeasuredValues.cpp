#include "app/MeasuredValues.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "config/TextFile.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipBlanks(const std::string& s, std::size_t& i)
{
    while (i < s.size() && IsBlank(s[i]))
        ++i;
}

// A number of the stream notation with "." at s[i]: sign, digits with at most
// one point, optional exponent. Moves i behind it.
bool ReadNumber(const std::string& s, std::size_t& i, double& value)
{
    std::size_t p = i;
    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
        negative = s[p] == '-';
        ++p;
    }
    const std::size_t mantissa = p;
    int intDigits = 0, fracZeros = 0;
    bool significant = false, anyDigit = false;
    while (p < s.size() && IsDigit(s[p])) {
        anyDigit = true;
        if (s[p] != '0')
            significant = true;
        if (significant)
            ++intDigits;
        ++p;
    }
    if (p < s.size() && s[p] == '.') {
        ++p;
        while (p < s.size() && IsDigit(s[p])) {
            anyDigit = true;
            if (s[p] != '0')
                significant = true;
            else if (!significant && intDigits == 0)
                ++fracZeros;
            ++p;
        }
    }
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
    double v = 0;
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
    if (!std::isfinite(v))
        return false;
    value = negative ? -v : v;
    i = p;
    return true;
}

// Blanks, then one separator character or a run of blanks.
bool ReadSeparator(const std::string& s, std::size_t& i)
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

bool ParseThree(const std::string& s, MeasuredRow& row)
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
bool ReadField(const std::string& s, double& v, bool whole)
{
    std::size_t i = 0;
    SkipBlanks(s, i);
    if (!ReadNumber(s, i, v))
        return false;
    SkipBlanks(s, i);
    return !whole || i == s.size();
}

}  // namespace

bool ParseMeasuredLine(const std::string& line, MeasuredRow& row)
{
    std::string s = line;
    int commas = 0;
    bool semicolon = false;
    for (char& c : s) {
        if (c == ',') {
            c = '.';
            ++commas;
        } else if (c == ';') {
            semicolon = true;
        }
    }
    if (ParseThree(s, row))
        return true;
    if (commas != 2 || semicolon)
        return false;
    // "1000,2.5,0.1": the commas were meant as the separators.
    const std::size_t a = line.find(',');
    const std::size_t b = line.find(',', a + 1);
    MeasuredRow r;
    // The first two fields hold a number and nothing else; after the third anything may follow.
    if (!ReadField(line.substr(0, a), r.f, true) || !ReadField(line.substr(a + 1, b - a - 1), r.e1, true) ||
        !ReadField(line.substr(b + 1), r.e2, false))
        return false;
    row = r;
    return true;
}

std::vector<MeasuredRow> ReadMeasuredFile(const std::string& fileName)
{
    std::vector<MeasuredRow> rows;
    LineFile in(fileName);
    std::string line;
    bool endedByLf = false;
    MeasuredRow row;
    while (in.Next(line, endedByLf)) {
        if (ParseMeasuredLine(line, row))
            rows.push_back(row);
    }
    return rows;
}
