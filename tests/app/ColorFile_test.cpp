/*
 * Checks the palette reader at two levels: ParsePaletteLine on single strings, and ReadPaletteFile
 * on small files written for the purpose. A line gives three colours of three integers, and a line
 * that cannot be read still gives a row, filled with zeros from the point where reading stopped.
 * The file tests add what the line tests cannot show: skipped lines, line endings and the meaning
 * of the returned bool.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/Color.h"
#include "ParamPrint.h"

namespace {

// Red is the lowest byte, so 255 0 0 becomes 0x0000FF.
constexpr TColor Rgb(unsigned r, unsigned g, unsigned b) { return r + 256u * g + 65536u * b; }

struct PaletteCase {
    const char* line;
    TColor c0, c1, c2;
};

// gtest finds this by argument lookup, so it must stay in the namespace of PaletteCase.
void PrintTo(const PaletteCase& c, std::ostream* os) { *os << Quoted(c.line); }

class PaletteLine : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteLine, ReadsNineIntegers)
{
    const PaletteCase& c = GetParam();
    const PaletteRow row = ParsePaletteLine(c.line);
    EXPECT_EQ(row[0], c.c0) << c.line;
    EXPECT_EQ(row[1], c.c1) << c.line;
    EXPECT_EQ(row[2], c.c2) << c.line;
}

// Each number keeps its low byte: 256 gives 0, 300 gives 44 and -1 gives 255. One comma, semicolon
// or blank separates, and blanks may follow it, but a comma after another separator ends the
// reading.
INSTANTIATE_TEST_SUITE_P(
    Lines, PaletteLine,
    ::testing::Values(
        PaletteCase{"255 0 0 0 255 0 0 0 255", 0x0000FF, 0x00FF00, 0xFF0000},
        PaletteCase{"255,0,0,0,255,0,0,0,255", 0x0000FF, 0x00FF00, 0xFF0000},
        PaletteCase{"255, 0, 0, 0, 255, 0, 0, 0, 255", 0x0000FF, 0x00FF00, 0xFF0000},
        PaletteCase{"1;2;3;4;5;6;7;8;9", Rgb(1, 2, 3), Rgb(4, 5, 6), Rgb(7, 8, 9)},
        PaletteCase{"1\t2\t3\t4\t5\t6\t7\t8\t9 and more", Rgb(1, 2, 3), Rgb(4, 5, 6), Rgb(7, 8, 9)},
        PaletteCase{"256 300 -1 0 0 0 0 0 0", Rgb(0, 44, 255), 0, 0},
        // Short lines and lines that stop being readable: the rest is 0.
        PaletteCase{"10 20 30 40", Rgb(10, 20, 30), Rgb(40, 0, 0), 0},
        PaletteCase{"10,,20 30 40 50 60 70 80", Rgb(10, 0, 0), 0, 0},
        PaletteCase{"10 ,20 30 40 50 60 70 80", Rgb(10, 0, 0), 0, 0},
        PaletteCase{"red green blue", 0, 0, 0},
        PaletteCase{"99999999999 1 2 3 4 5 6 7 8", 0, 0, 0}));

// All tests share the directory, so each passes its own file name. Binary mode keeps CR LF as
// written, and the stream closes on return, before the caller reads the file.
std::string WriteFile(const std::string& name, const std::string& content)
{
    const std::string path = ::testing::TempDir() + name;
    std::ofstream out(path, std::ios::binary);
    out << content;
    return path;
}

TEST(PaletteFile, OneRowPerDataLine)
{
    std::vector<PaletteRow> rows;
    ASSERT_TRUE(ReadPaletteFile(
        WriteFile("colors1.txt", "# palette\r\n\r\n1 2 3 4 5 6 7 8 9\r\n;x\n%y\n 9 8 7 6 5 4 3 2 1\nbad"), rows));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][2], Rgb(7, 8, 9));
    EXPECT_EQ(rows[1][0], Rgb(9, 8, 7));
    EXPECT_EQ(rows[2][0], 0u);  // never rejected: a row of zeros
}

TEST(PaletteFile, MissingFileOrEmptyNameIsFalse)
{
    // Starts with two rows to show that a failed read also empties the vector.
    std::vector<PaletteRow> rows(2);
    EXPECT_FALSE(ReadPaletteFile("", rows));
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(ReadPaletteFile(::testing::TempDir() + "no-such-colors.txt", rows));
    EXPECT_TRUE(ReadPaletteFile(WriteFile("colors2.txt", "# only a comment\n"), rows));
    EXPECT_TRUE(rows.empty());
}

TEST(PaletteFile, ByteOrderMarkIsSkippedAndAFolderIsNotReadable)
{
    std::vector<PaletteRow> rows;
    // The literal is split because a hex escape would otherwise take in the digit 1 that follows.
    ASSERT_TRUE(ReadPaletteFile(WriteFile("colors3.txt", "\xEF\xBB\xBF" "1 2 3 4 5 6 7 8 9\n"), rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], Rgb(1, 2, 3));
    EXPECT_FALSE(ReadPaletteFile(::testing::TempDir(), rows));
}

}  // namespace
