/*
 * Checks the conversions between UTF-8 and the program's single-byte texts: Windows-1250 in both
 * directions, and Symbol font bytes to UTF-8. Tables of pairs cover the letters in use, all 256
 * byte values and malformed input. The last test covers how a font decides which table applies; it
 * depends on a font source shared by the whole process, which it resets before and after use.
 */
#include "toolkit/core/Cp1250.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/core/Canvas.h"

namespace {

TEST(Cp1250Test, EveryCzechLetterRoundTrips)
{
    // UTF-8 letter and its Windows-1250 byte.
    const std::pair<const char*, unsigned char> letters[] = {
        {"á", 0xE1}, {"č", 0xE8}, {"ď", 0xEF}, {"é", 0xE9}, {"ě", 0xEC}, {"í", 0xED},
        {"ň", 0xF2}, {"ó", 0xF3}, {"ř", 0xF8}, {"š", 0x9A}, {"ť", 0x9D}, {"ú", 0xFA},
        {"ů", 0xF9}, {"ý", 0xFD}, {"ž", 0x9E},
        {"Á", 0xC1}, {"Č", 0xC8}, {"Ď", 0xCF}, {"É", 0xC9}, {"Ě", 0xCC}, {"Í", 0xCD},
        {"Ň", 0xD2}, {"Ó", 0xD3}, {"Ř", 0xD8}, {"Š", 0x8A}, {"Ť", 0x8D}, {"Ú", 0xDA},
        {"Ů", 0xD9}, {"Ý", 0xDD}, {"Ž", 0x8E},
    };
    for (auto [utf8, byte] : letters) {
        const std::string cp(1, static_cast<char>(byte));
        EXPECT_EQ(Utf8ToCp1250(utf8), cp) << utf8;
        EXPECT_EQ(Cp1250ToUtf8(cp), utf8) << utf8;
    }
    // The literals are split where the next letter, such as e or c, would count as a hex digit.
    EXPECT_EQ(Cp1250ToUtf8("P\xF8" "epo\xE8" "et hmotnostn\xED" "ch"), "Přepočet hmotnostních");
}

TEST(Cp1250Test, EveryByteRoundTrips)
{
    std::string all;
    // Includes the zero byte and the bytes that Windows-1250 leaves undefined, so each needs a
    // Unicode character of its own and the length must not come from a terminator.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(all)), all);
}

TEST(Cp1250Test, OtherCharactersAndBrokenUtf8BecomeQuestionMarks)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\xCE\xB1", "?"},                 // Greek alpha
        {"日本", "??"},
        {"a\xF0\x9F\x98\x80" "b", "a?b"},  // outside the basic plane
        {"\xC3", "?"},                     // cut sequence
        {"\xC3(", "?("},
        {"\xC0\xAF", "??"},                // overlong
        {"\xED\xA0\x80", "???"},           // surrogate
        {"\xFF", "?"},
        {"\xE2\x82\xAC", "\x80"},          // the euro sign exists
        {"\xC5\x81\xC3\x9F", "\xA3\xDF"},  // Ł ß
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(Utf8ToCp1250(in), out) << in;
}

TEST(SymbolTest, LettersShowAsGreekAndSignsAsTheSymbolFontDoes)
{
    // Digits, the space and brackets stay as they are; letters turn into Greek ones.
    const std::pair<unsigned char, const char*> rows[] = {
        {'a', "α"}, {'b', "β"}, {'d', "δ"}, {'e', "ε"}, {'m', "μ"}, {'r', "ρ"}, {'t', "τ"},
        {'p', "π"}, {'w', "ω"}, {'f', "φ"}, {'D', "Δ"}, {'W', "Ω"}, {'S', "Σ"},
        {0xA2, "′"}, {0xB2, "″"}, {0xA5, "∞"}, {0xB1, "±"}, {0xB0, "°"},
        {'1', "1"}, {' ', " "}, {'(', "("},
    };
    for (auto [byte, utf8] : rows)
        EXPECT_EQ(SymbolToUtf8(std::string(1, static_cast<char>(byte))), utf8) << int(byte);
    EXPECT_EQ(SymbolToUtf8("e\xA2, e\xB2"), "ε′, ε″");
}

TEST(SymbolTest, WhichFontsAreSymbolFonts)
{
    // Starts from a known state, with no extra font counted as a symbol font.
    SetGreekFontSource(nullptr);
    EXPECT_TRUE(IsSymbolFont("Symbol"));
    EXPECT_TRUE(IsSymbolFont("symbol"));
    // The character set alone is enough, whatever the font's name.
    EXPECT_TRUE(IsSymbolFont("MS Sans Serif", SYMBOL_CHARSET));
    EXPECT_FALSE(IsSymbolFont("MS Sans Serif"));
    EXPECT_FALSE(IsSymbolFont("DejaVu Serif"));

    std::string greek = "DejaVu Serif";
    // The source refers to a local variable, so it has to be removed again before the test ends.
    SetGreekFontSource([&greek] { return greek; });
    EXPECT_TRUE(IsSymbolFont("DejaVu Serif"));
    greek = "";  // asked at every use; an empty setting names no font
    EXPECT_FALSE(IsSymbolFont("DejaVu Serif"));
    EXPECT_FALSE(IsSymbolFont(""));
    SetGreekFontSource(nullptr);

    TFont font;
    // The same kind of byte text goes through the code page first and, after the change of name,
    // through the Symbol table.
    EXPECT_EQ(FontTextToUtf8(font, "e\xE8"), "eč");
    font.SetName("Symbol");
    EXPECT_EQ(FontTextToUtf8(font, "e\xA2"), "ε′");
}

}  // namespace
