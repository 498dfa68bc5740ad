#include "app/MeasuredValues.h"
#include "ParamPrint.h"
#include "SparseFile.h"
#include "config/TextFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>

namespace {

// One line of text and what it should give. The three numbers count only if readable is true.
struct LineCase {
    const char* line;
    bool readable;
    double f, e1, e2;
};

// GoogleTest finds this through the argument's namespace and uses it to print a parameter. Without
// it the struct would be shown as raw bytes, pointer included.
void PrintTo(const LineCase& c, std::ostream* os) { *os << Quoted(c.line); }

class MeasuredLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(MeasuredLine, ReadsAsDocumented)
{
    const LineCase& c = GetParam();
    // No readable case expects -7, so a value left unwritten shows up. For "1000;2.5" the first
    // number is fine, yet f must stay -7: the row is filled only once all three are known.
    MeasuredRow row{-7, -7, -7};
    ASSERT_EQ(ParseMeasuredLine(c.line, row), c.readable) << c.line;
    if (c.readable) {
        EXPECT_DOUBLE_EQ(row.f, c.f) << c.line;
        EXPECT_DOUBLE_EQ(row.e1, c.e1) << c.line;
        EXPECT_DOUBLE_EQ(row.e2, c.e2) << c.line;
    } else {
        EXPECT_EQ(row.f, -7);  // a skipped line leaves the row alone
    }
}

// With semicolons as separators a comma is a decimal sign, so "1000;2,5;0,1" gives 2.5 and 0.1.
// "1000,2.5,0.1" can't be split that way and is read again with commas as separators. Text after
// the third number is ignored if a separator or blank comes first. Overflow makes a line
// unreadable, as with 1e999, but 1e-400 underflows to 0 and is accepted.
INSTANTIATE_TEST_SUITE_P(
    Lines, MeasuredLine,
    ::testing::Values(LineCase{"1e3; 2,5 ;0.125", true, 1000, 2.5, 0.125},
                      LineCase{"1000;2,5;0,1", true, 1000, 2.5, 0.1},
                      LineCase{"1000 ; 2.5 ; 0.1", true, 1000, 2.5, 0.1},
                      LineCase{"1000;2.5;0.1;7", true, 1000, 2.5, 0.1},
                      LineCase{"-5;+2.5E+1;1.e-2", true, -5, 25, 0.01},
                      LineCase{"1000;2.5", false, 0, 0, 0},
                      LineCase{"f;e1;e2", false, 0, 0, 0},
                      LineCase{"", false, 0, 0, 0},
                      // Mended: the commas are the separators, blanks separate.
                      LineCase{"1000,2.5,0.1", true, 1000, 2.5, 0.1},
                      LineCase{"1000 12 34", true, 1000, 12, 34},
                      LineCase{"1000 -12 +34", true, 1000, -12, 34},
                      LineCase{"1000\t2.5\t0.1\r", true, 1000, 2.5, 0.1},
                      LineCase{"  1,5e3 ;\t2,25; 3", true, 1500, 2.25, 3},
                      LineCase{"1000;2.5;0.1 trailing text", true, 1000, 2.5, 0.1},
                      // Not readable either way.
                      LineCase{"1000-2.5-0.1", false, 0, 0, 0},
                      LineCase{"1000;;2.5;0.1", false, 0, 0, 0},
                      LineCase{"1000;2.5;", false, 0, 0, 0},
                      LineCase{"1000;2.5;e", false, 0, 0, 0},
                      LineCase{"1e;2;3", false, 0, 0, 0},
                      LineCase{"1000,2.5,0.1;", false, 0, 0, 0},
                      LineCase{"1000x,2.5,0.1", false, 0, 0, 0},
                      LineCase{"1e999;2;3", false, 0, 0, 0},
                      LineCase{"1;2;-1e400", false, 0, 0, 0},
                      LineCase{"1;2;1e-400", true, 1, 2, 0},
                      LineCase{"# comment", false, 0, 0, 0}));

std::string WriteFile(const std::string& name, const std::string& content)
{
    const std::string path = ::testing::TempDir() + name;
    // Binary mode keeps the line ends exactly as given. The stream closes on return, so the
    // content is on disk before a reader opens the path.
    std::ofstream out(path, std::ios::binary);
    out << content;
    return path;
}

TEST(MeasuredFile, SkipsHeaderEmptyLinesAndReadsLastLineWithoutLineFeed)
{
    const std::string path =
        WriteFile("measured1.csv", "f;e1;e2\r\n\r\n10;4,5;0,25\r\n\n100;4;0.5\n\n1000;3.5;0.75");
    // Of the seven lines only three hold numbers. Both line ends occur, and the last line ends
    // with the file.
    const std::vector<MeasuredRow> rows = ReadMeasuredFile(path);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[0].f, 10);
    EXPECT_DOUBLE_EQ(rows[0].e1, 4.5);
    EXPECT_DOUBLE_EQ(rows[0].e2, 0.25);
    EXPECT_DOUBLE_EQ(rows[2].f, 1000);
    EXPECT_DOUBLE_EQ(rows[2].e2, 0.75);
}

TEST(MeasuredFile, KeepsFileOrderAndValuesUnchecked)
{
    const std::string path = WriteFile("measured2.csv", "100;1;2\n0;3;4\n-10;0;5\n");
    const std::vector<MeasuredRow> rows = ReadMeasuredFile(path);
    ASSERT_EQ(rows.size(), 3u);
    // A frequency of zero or below passes through unchanged. Code that takes a logarithm of it has
    // to check for itself.
    EXPECT_EQ(rows[0].f, 100);
    EXPECT_EQ(rows[1].f, 0);
    EXPECT_EQ(rows[2].f, -10);
}

// Every number reads to the nearest double, bit for bit as the standard
// conversion gives it: short ones, long mantissas, leading and trailing zeros,
// exponents at and past the range of exact powers of ten.
TEST(MeasuredLine, NumbersReadToTheNearestDouble)
{
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even one, ...992.
    // The list also holds the smallest normal double and the largest finite one.
    const char* numbers[] = {"0.1",         "3.183098862e-05", "9007199254740993", "9007199254740992.5",
                             "123456789012345678901", "0.000000000000000000000000001234", "1e22", "1e23",
                             "4.35e-22",    "4.35e-23",        "0.30000000000000004", "2.2250738585072014e-308",
                             "1.7976931348623157e308", "000123.4500e-2", "1.", ".5e1", "+7.25E+3",
                             "99999999999999999999e-10"};
    for (const char* number : numbers) {
        SCOPED_TRACE(number);
        const std::string text = number;
        std::istringstream in(text);
        in.imbue(std::locale::classic());
        double expected = 0;
        in >> expected;
        MeasuredRow row;
        ASSERT_TRUE(ParseMeasuredLine(text + ";" + text + ";1", row));
        // Compared by bytes, since EXPECT_DOUBLE_EQ would let a result pass that is a few units
        // off in the last place.
        EXPECT_EQ(std::memcmp(&row.f, &expected, sizeof expected), 0) << row.f;
        EXPECT_EQ(std::memcmp(&row.e1, &expected, sizeof expected), 0) << row.e1;
    }
}

TEST(MeasuredFile, LinesAcrossTheReadingBlocksAreWhole)
{
    // Lines of 39 bytes do not end on the block boundaries of a large file.
    std::string content;
    const int lines = 60000;
    for (int i = 0; i < lines; ++i) {
        char line[64];
        // 11 + 1 + 15 + 1 + 10 + 1 = 39 bytes. The fractions .5 and .25 are exact in binary, so
        // the values can be compared with plain equality below.
        std::snprintf(line, sizeof line, "%09d.5;%012d.25;%010d\n", i, 2 * i, 3 * i);
        content += line;
    }
    const std::vector<MeasuredRow> rows = ReadMeasuredFile(WriteFile("measured-large.csv", content));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(lines));
    for (int i = 0; i < lines; ++i) {
        ASSERT_EQ(rows[i].f, i + 0.5) << i;
        ASSERT_EQ(rows[i].e1, 2 * i + 0.25) << i;
        ASSERT_EQ(rows[i].e2, 3 * i) << i;
    }
    std::vector<double> f, e1, e2;
    EXPECT_EQ(ReadMeasuredColumns(WriteFile("measured-large.csv", content), f, e1, e2), static_cast<std::size_t>(lines));
    EXPECT_EQ(f.back(), lines - 1 + 0.5);
    EXPECT_EQ(e2.back(), 3.0 * (lines - 1));
}

TEST(MeasuredFile, MissingOrUnreadableGivesNothing)
{
    EXPECT_TRUE(ReadMeasuredFile(::testing::TempDir() + "no-such-file.csv").empty());
    EXPECT_TRUE(ReadMeasuredFile("").empty());
    EXPECT_TRUE(ReadMeasuredFile(WriteFile("measured3.csv", "f;e1;e2\nno numbers here\n")).empty());
}

TEST(MeasuredFile, ByteOrderMarkLongLinesAndFilesThatAreNoFiles)
{
    // The literal is split after the byte order mark because a hex escape takes in every hex digit
    // that follows: "\xBF10" would be read as one number.
    const std::string marked = WriteFile("measured4.csv", "\xEF\xBB\xBF" "10;1;2\n" + std::string(100000, '7') + "\n20;3;4");
    const std::vector<MeasuredRow> rows = ReadMeasuredFile(marked);
    ASSERT_EQ(rows.size(), 2u);  // the line too long for any measurement is skipped
    EXPECT_EQ(rows[0].f, 10);
    EXPECT_EQ(rows[1].f, 20);
    EXPECT_TRUE(ReadMeasuredFile(::testing::TempDir()).empty());
    const std::string fifo = ::testing::TempDir() + "vorn-measured-fifo";
    // mkfifo fails if the path exists, so a pipe left by an aborted run is removed first. Opening
    // a pipe for reading normally waits for a writer, and here none ever comes.
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(ReadMeasuredFile(fifo).empty());  // returns at once: no writer is waited for
    std::remove(fifo.c_str());
}

// The bound of the other text files does not hold here: a measured file may be
// far larger than any of them.
TEST(MeasuredFile, ReadPastTheBoundOfTheOtherTextFiles)
{
    const std::string path = ::testing::TempDir() + "vorn-measured-huge.csv";
    ASSERT_TRUE(WriteSparseFile(path, MaxTextFileSize + 64 * 1024,
                                {{0, "10;1;2\n"}, {MaxTextFileSize + 1024, "\n20;3;4\n"}}));
    const std::vector<MeasuredRow> rows = ReadMeasuredFile(path);
    std::remove(path.c_str());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].f, 20);
}

}  // namespace
