// The README's measured file and colour row, and the shipped colour file, read
// as the README says they do.
#include "app/Color.h"
#include "app/MeasuredValues.h"
#include "Readme.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(Readme, MeasuredExampleGivesThreeMeasurementsPastItsCommentAndHeader)
{
    const std::vector<MeasuredRow> rows = ReadMeasuredFile(ReadmeBlockFile("# water at 20 C", "readme-measured.csv"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[0].f, 1000);
    EXPECT_DOUBLE_EQ(rows[0].e1, 80.1);
    EXPECT_DOUBLE_EQ(rows[0].e2, 0.02);
    EXPECT_DOUBLE_EQ(rows[2].f, 1e9);
}

TEST(Readme, MeasuredLinesTheReadmeWarnsAbout)
{
    MeasuredRow row;
    ASSERT_TRUE(ParseMeasuredLine("1 000;2,5;0,1", row));  // a blank separates numbers
    EXPECT_DOUBLE_EQ(row.f, 1);
    EXPECT_DOUBLE_EQ(row.e1, 0);
    EXPECT_DOUBLE_EQ(row.e2, 2.5);

    const std::string path = ::testing::TempDir() + "readme-cr-only.csv";
    std::ofstream(path, std::ios::binary) << "1000;80,1;0,02\r1000000;80,1;0,05\r1e9;79,6;4,4\r";
    EXPECT_EQ(ReadMeasuredFile(path).size(), 1u);  // CR-only ends make one line
}

TEST(Readme, ColourRowAndShippedColourFile)
{
    const PaletteRow row = ParsePaletteLine(ReadmeBlock("200 0 0   255 120 0   150 0 100"));
    EXPECT_EQ(row[0], 0x0000C8u);
    EXPECT_EQ(row[1], 0x0078FFu);
    EXPECT_EQ(row[2], 0x640096u);

    // A malformed line would still give a row, of zeros from the first unreadable number.
    std::vector<PaletteRow> rows;
    ASSERT_TRUE(ReadPaletteFile(std::string(VORN_EXAMPLES) + "/vorn-colors.txt", rows));
    EXPECT_EQ(rows.size(), 6u);
    std::set<TColor> seen;
    for (const PaletteRow& r : rows)
        for (TColor c : r.colors)
            EXPECT_TRUE(seen.insert(c).second) << std::hex << "colour 0x" << c << " comes twice";
}

}  // namespace
