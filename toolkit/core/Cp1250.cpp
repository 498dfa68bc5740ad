/*
 * Translates text between UTF-8 and two single-byte encodings, Windows-1250 and Symbol, by way of
 * Unicode code points. Going out, a byte indexes a constant table and AppendUtf8 writes the code
 * point found there; coming in, NextCodePoint takes one code point off the text and
 * UnicodeToCp1250 searches the table for its byte. FontTextToUtf8 chooses between the two tables
 * by asking IsSymbolFont, which may call the function stored by SetGreekFontSource. That stored
 * function is the one piece of state that can change.
 */
#include "toolkit/core/Cp1250.h"

#include <utility>

#include "toolkit/core/Canvas.h"

namespace {
// Windows-1250, bytes 0x80..0xFF.
constexpr char16_t kCp1250High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// The Symbol font's encoding for the bytes 0x20..0xFF; 0 marks an empty position.
constexpr char16_t kSymbol[224] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B,  // 20
    0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,  // 40
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,  // 48
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,  // 50
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,  // 58
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,  // 60
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,  // 68
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9,  // 70
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0x0000,  // 78
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                  // 80
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                  // 90
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,  // A0
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,  // A8
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,  // B0
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,  // B8
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,  // C0
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,  // C8
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,  // D0
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,  // D8
    0x25CA, 0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,  // E0
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,  // E8
    0x0000, 0x27E9, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,  // F0
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x0000,  // F8
};

// The size of cp decides the number of bytes; the lead byte takes the top bits and each following
// byte six more. For 0x0160 the two-byte form gives 0xC0 | 5 = 0xC5, then 0x80 | 0x20 = 0xA0.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at s[i]; returns false (and steps one byte) on a
// malformed, overlong or surrogate sequence.
bool NextCodePoint(std::string_view s, std::size_t& i, char32_t& cp)
{
    // Unsigned, since a plain char may be negative for bytes from 0x80 up and the comparison below
    // would take them for ASCII.
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    // Smallest code point that needs the chosen length; anything lower was written with too many
    // bytes.
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        // A stray continuation byte or an impossible lead byte. Every failure path moves i
        // forward, which keeps the caller's loop finite.
        ++i;
        return false;
    }
    // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
    // is never read past it.
    if (i + static_cast<std::size_t>(len) > s.size()) {
        ++i;
        return false;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            // One step only, not the whole expected length: in C5 41 the lead byte is rejected and
            // the 41 is still decoded as "A".
            ++i;
            return false;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // The bytes C0 80 decode to 0, which is below min 0x80 and therefore refused as overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += static_cast<std::size_t>(len);
    return true;
}

// A static inside the function is built at the first call, so the source can be set or asked while
// other files' globals are still being initialised.
std::function<std::string()>& GreekSource()
{
    static std::function<std::string()> source;
    return source;
}

// Folds only A to Z, independent of the locale; bytes from 0x80 up must match exactly.
bool SameNameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}
}  // namespace

char32_t Cp1250ToUnicode(unsigned char byte)
{
    return byte < 0x80 ? byte : kCp1250High[byte - 0x80];
}

// Searches the upper half from 0x80 on, so 0x20AC is found at index 0 and returns 0x80. The result
// is an int to keep -1 apart from the byte 0xFF.
int UnicodeToCp1250(char32_t cp)
{
    if (cp < 0x80)
        return static_cast<int>(cp);
    for (int i = 0; i < 128; ++i)
        if (kCp1250High[i] == cp)
            return 0x80 + i;
    return -1;
}

std::string Cp1250ToUtf8(std::string_view bytes)
{
    std::string out;
    // Only a guess at the final size, as an accented letter takes two bytes and some signs three;
    // the string grows if it falls short.
    out.reserve(bytes.size() + bytes.size() / 2);
    for (char c : bytes)
        AppendUtf8(out, Cp1250ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string Utf8ToCp1250(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        int b = NextCodePoint(utf8, i, cp) ? UnicodeToCp1250(cp) : -1;
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

// Depends on nothing but the constant table, so it has no initialisation order to respect.
std::string Cp1250(std::string_view utf8)
{
    return Utf8ToCp1250(utf8);
}

char32_t SymbolToUnicode(unsigned char byte)
{
    // The table starts at 0x20; control characters such as line breaks pass unchanged and never
    // reach the subtraction below.
    if (byte < 0x20)
        return byte;
    char16_t cp = kSymbol[byte - 0x20];
    // Byte 0x80 has a 0 here, so it comes out as 0x20AC from the Windows-1250 table.
    return cp ? cp : Cp1250ToUnicode(byte);
}

std::string SymbolToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes)
        AppendUtf8(out, SymbolToUnicode(static_cast<unsigned char>(c)));
    return out;
}

// Replaces any earlier source; an empty function removes it, leaving the charset and the name
// "Symbol" as the only tests.
void SetGreekFontSource(std::function<std::string()> source)
{
    GreekSource() = std::move(source);
}

bool IsSymbolFont(const std::string& name, int charset)
{
    // Settled first, so the source is not called for fonts that are recognisable by themselves.
    if (charset == SYMBOL_CHARSET || SameNameIgnoringCase(name, "Symbol"))
        return true;
    const auto& source = GreekSource();
    if (!source)
        return false;
    // Not cached, so a changed setting counts from the next call. An empty answer matches nothing,
    // otherwise a font without a name would be taken for the Greek one.
    const std::string greek = source();
    return !greek.empty() && SameNameIgnoringCase(name, greek);
}

bool IsSymbolFont(const TFont& font) { return IsSymbolFont(font.Name(), font.Charset()); }

std::string FontTextToUtf8(const TFont& font, std::string_view bytes)
{
    return IsSymbolFont(font) ? SymbolToUtf8(bytes) : Cp1250ToUtf8(bytes);
}
