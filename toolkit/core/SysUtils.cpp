#include "toolkit/core/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

// Asks the locale at every call, so a later setlocale takes effect at once.
char DecimalSeparator()
{
    // A separator of several bytes (not representable in our 8-bit texts)
    // falls back to the point.
    const lconv* lc = std::localeconv();
    if (lc && lc->decimal_point && lc->decimal_point[0] && !lc->decimal_point[1])
        return lc->decimal_point[0];
    return '.';
}

namespace {

// The digits of a (positive) x that is n / 10^k within the rounding of one
// multiplication, n a whole number of at most 15 digits: then n / 10^k is
// also x rounded to 15 significant digits (it lies on that grid, and x is much
// nearer to it than half a step of the grid). Most numbers people write are
// such; the rest need the general conversion.
bool ShortDecimal(double x, char* digits, std::size_t& count, int& exponent)
{
    static constexpr double Powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                        1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
    for (int k = 0; k < static_cast<int>(std::size(Powers)); ++k) {
        const double y = x * Powers[k];
        if (y >= 1e15)
            return false;
        if (y < 1 || y != std::floor(y))
            continue;
        const auto n = static_cast<std::uint64_t>(y);
        char* end = std::to_chars(digits, digits + 20, n).ptr;
        count = static_cast<std::size_t>(end - digits);
        exponent = static_cast<int>(count) - 1 - k;
        return true;
    }
    return false;
}

}  // namespace

std::string FloatToStr(double x)
{
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x > 0 ? "INF" : "-INF";
    if (x == 0)
        return "0";

    // 15 significant digits, rounded once.
    const bool negative = x < 0;
    char digits[24];
    std::size_t count = 0;
    int exponent = 0;
    if (!ShortDecimal(std::fabs(x), digits, count, exponent)) {
        char sci[40];  // d.dddddddddddddde[+-]x
        const char* end = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific, 14).ptr;
        const char* e = std::find(static_cast<const char*>(sci), end, 'e');
        for (const char* p = sci + (negative ? 1 : 0); p < e; ++p)
            if (*p != '.')
                digits[count++] = *p;
        std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), end, exponent);
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;

    const char sep = DecimalSeparator();
    char out[40];
    char* o = out;
    if (negative)
        *o++ = '-';
    if (exponent < -4 || exponent >= 15) {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = sep;
            o = std::copy(digits + 1, digits + count, o);
        }
        *o++ = 'E';
        o = std::to_chars(o, out + sizeof out, exponent).ptr;
    } else if (exponent < 0) {
        *o++ = '0';
        *o++ = sep;
        o = std::fill_n(o, -exponent - 1, '0');
        o = std::copy(digits, digits + count, o);
    } else {
        const auto intDigits = static_cast<std::size_t>(exponent) + 1;
        if (count <= intDigits) {
            o = std::copy(digits, digits + count, o);
            o = std::fill_n(o, intDigits - count, '0');
        } else {
            o = std::copy(digits, digits + intDigits, o);
            *o++ = sep;
            o = std::copy(digits + intDigits, digits + count, o);
        }
    }
    return std::string(out, o);
}

namespace {
[[noreturn]] void NotAFloat(const std::string& s)
{
    throw EConvertError("'" + s + "' is not a valid floating point value");
}

[[noreturn]] void NotAnInteger(const std::string& s)
{
    throw EConvertError("'" + s + "' is not a valid integer value");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}

// Accepts spaces around the number, a sign, digits on at least one side of the separator, and an
// exponent. While copying the digits it notes where the first non-zero one stands, which later
// tells overflow from underflow.
double StrToFloat(const std::string& s)
{
    const char sep = DecimalSeparator();
    std::size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ')
        ++i;

    // Rebuilt in the classic notation for from_chars.
    std::string classic;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-')
            classic += '-';
        ++i;
    }
    int intDigits = 0, fracDigits = 0;
    int firstNonZero = 0;  // index of the first non-zero digit of the integer part
    bool seenNonZero = false;
    std::string mantissa;
    for (; i < n && IsDigit(s[i]); ++i) {
        if (s[i] != '0' && !seenNonZero) {
            seenNonZero = true;
            firstNonZero = intDigits;  // index from the left of the integer part
        }
        mantissa += s[i];
        ++intDigits;
    }
    int fracFirstNonZero = 0;  // 1-based place of the first non-zero fraction digit
    if (i < n && s[i] == sep) {
        mantissa += '.';
        ++i;
        for (; i < n && IsDigit(s[i]); ++i) {
            if (s[i] != '0' && !seenNonZero) {
                seenNonZero = true;
                fracFirstNonZero = fracDigits + 1;
            }
            mantissa += s[i];
            ++fracDigits;
        }
    }
    // "5" followed by a bare separator passes, as does a fraction without an integer part; a
    // separator alone does not.
    if (intDigits + fracDigits == 0)
        NotAFloat(s);
    classic += mantissa.empty() || mantissa[0] == '.' ? "0" + mantissa : mantissa;

    // Exponent, saturated so that absurd digit runs cannot overflow.
    long long exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        }
        if (i >= n || !IsDigit(s[i]))
            NotAFloat(s);
        for (; i < n && IsDigit(s[i]); ++i)
            if (exponent < 100000)
                exponent = exponent * 10 + (s[i] - '0');
        if (expNegative)
            exponent = -exponent;
        classic += 'e';
        classic += std::to_string(exponent);
    }
    while (i < n && s[i] == ' ')
        ++i;
    if (i != n)
        NotAFloat(s);

    // Comes after the syntax checks, so "0x" still fails, but before the range checks, so zero
    // with a huge exponent is simply zero. The sign of "-0" is dropped.
    if (!seenNonZero)
        return 0.0;

    // Decimal magnitude of the value: 10^(magnitude-1) <= |v| < 10^magnitude.
    long long magnitude = fracFirstNonZero > 0 ? 1 - fracFirstNonZero : intDigits - firstNonZero;
    magnitude += exponent;
    // Doubles end near 1.8e308, so beyond 400 either way the outcome is certain without parsing;
    // closer cases are left to from_chars.
    if (magnitude > 400)
        NotAFloat(s);
    if (magnitude < -400)
        return classic[0] == '-' ? -0.0 : 0.0;

    double value = 0;
    auto res = std::from_chars(classic.data(), classic.data() + classic.size(), value,
                               std::chars_format::general);
    // The error code is the same for too large and too small, so the magnitude decides: an
    // exception for the first, a signed zero for the second.
    if (res.ec == std::errc::result_out_of_range) {
        if (magnitude > 0)
            NotAFloat(s);
        return classic[0] == '-' ? -0.0 : 0.0;  // below the smallest double
    }
    if (res.ec != std::errc() || res.ptr != classic.data() + classic.size() || !std::isfinite(value))
        NotAFloat(s);
    return value;
}

std::string IntToStr(long long v) { return std::to_string(v); }

// Takes decimal digits with an optional sign and surrounding spaces; a separator or an exponent is
// an error.
int StrToInt(const std::string& s)
{
    std::size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i >= n || !IsDigit(s[i]))
        NotAnInteger(s);
    long long v = 0;
    for (; i < n && IsDigit(s[i]); ++i) {
        v = v * 10 + (s[i] - '0');
        // Tested at each digit, so v cannot overflow however long the text is. The limit is one
        // above the largest int because the sign is not applied yet and "-2147483648" must pass.
        if (v > 2147483648LL)
            NotAnInteger(s);
    }
    while (i < n && s[i] == ' ')
        ++i;
    if (i != n)
        NotAnInteger(s);
    if (negative)
        v = -v;
    // Turns away 2147483648 without a minus, which the loop let through.
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        NotAnInteger(s);
    return static_cast<int>(v);
}

// The format must consume exactly one double, the only argument passed. If snprintf reports an
// error the result is an empty string.
std::string FormatFloatC(const char* format, double x)
{
    char small[128];
    int len = std::snprintf(small, sizeof small, format, x);
    if (len < 0)
        return std::string();
    std::string out;
    // snprintf returns the full length even when it had to cut the text, so a length of 128 or
    // more means a second run into a buffer of that size plus the terminator.
    if (static_cast<std::size_t>(len) < sizeof small) {
        out.assign(small, static_cast<std::size_t>(len));
    } else {
        std::vector<char> big(static_cast<std::size_t>(len) + 1);
        std::snprintf(big.data(), big.size(), format, x);
        out.assign(big.data(), static_cast<std::size_t>(len));
    }
    // The runtime writes the locale's separator; a separator of several bytes
    // becomes the one DecimalSeparator() reports.
    const lconv* lc = std::localeconv();
    if (lc && lc->decimal_point && lc->decimal_point[0] && lc->decimal_point[1]) {
        std::string point = lc->decimal_point;
        // One number holds at most one separator, so replacing the first match is enough.
        std::size_t at = out.find(point);
        if (at != std::string::npos)
            out.replace(at, point.size(), 1, DecimalSeparator());
    }
    return out;
}
