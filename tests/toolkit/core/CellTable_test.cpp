#include "toolkit/core/CellTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The table against a plain table of strings under the same random changes:
// short, empty, long (several length bytes) and huge texts (a block of their
// own), bytes 0 to 255, rows and columns taken away and added again.
TEST(CellTable, KeepsWhatEveryChangeLeaves)
{
    std::uint64_t state = 12345;
    auto next = [&state](std::uint64_t n) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return (state >> 33) % n;
    };
    auto text = [&next]() {
        const std::uint64_t kind = next(100);
        const std::size_t size = kind < 20 ? 0 : kind < 90 ? next(20) : kind < 99 ? 100 + next(400) : 300000 + next(1000);
        std::string s(size, '\0');
        for (char& c : s)
            c = static_cast<char>(next(256));
        return s;
    };
    CellTable table;
    std::vector<std::vector<std::string>> plain;
    int cols = 0;
    auto resize = [&](std::size_t rows, int newCols) {
        table.SetRows(rows);
        table.SetCols(newCols);
        plain.resize(rows);
        cols = newCols;
        for (auto& row : plain)
            row.resize(static_cast<std::size_t>(cols));
    };
    resize(50, 6);
    for (int step = 0; step < 20000; ++step) {
        const std::uint64_t op = next(1000);
        if (op < 3) {
            resize(next(100), static_cast<int>(next(9)));
        } else {
            const std::size_t r = next(plain.size() + 2);
            const int c = static_cast<int>(next(static_cast<std::uint64_t>(cols) + 2));
            const std::string s = text();
            table.SetCell(r, c, s);
            if (r < plain.size() && c < cols)
                plain[r][static_cast<std::size_t>(c)] = s;
        }
        if (step % 500 == 0 || op < 3) {
            ASSERT_EQ(table.Rows(), plain.size());
            for (std::size_t r = 0; r < plain.size() + 1; ++r)
                for (int c = -1; c <= cols; ++c) {
                    const bool inside = r < plain.size() && c >= 0 && c < cols;
                    ASSERT_EQ(table.Cell(r, c), inside ? plain[r][static_cast<std::size_t>(c)] : "")
                        << "step " << step << ", row " << r << ", column " << c;
                }
        }
    }
}

TEST(CellTable, ACellTakesTheTextOfAnotherCell)
{
    CellTable table;
    table.SetCols(3);
    table.SetRows(2);
    table.SetCell(0, 0, "first");
    table.SetCell(0, 1, "second");
    table.SetCell(1, 2, table.Cell(0, 1));  // a view into the table itself
    table.SetCell(0, 0, table.Cell(0, 1));
    EXPECT_EQ(table.Cell(1, 2), "second");
    EXPECT_EQ(table.Cell(0, 0), "second");
    EXPECT_EQ(table.Cell(0, 1), "second");
}

// Rows filled in order cost about their bytes; what is dropped or rewritten
// is given back.
TEST(CellTable, HoldsAboutItsBytesAndGivesBackWhatIsDropped)
{
    CellTable table;
    table.SetCols(6);
    constexpr std::size_t rows = 200000;
    const std::string cell = "1,25E-11";  // 8 bytes and its length
    for (std::size_t r = 0; r < rows; ++r) {
        table.SetRows(r + 1);
        for (int c = 0; c < 6; ++c)
            table.SetCell(r, c, cell);
    }
    const std::size_t texts = rows * 6 * (cell.size() + 1);
    EXPECT_LT(table.HeldBytes(), texts + rows * 24 + (2u << 20));

    // Every cell rewritten twice, longer and then shorter: the moved rows'
    // old places do not pile up.
    for (const std::string& s : {cell + cell, cell})
        for (std::size_t r = 0; r < rows; ++r)
            table.SetCell(r, 3, s);
    EXPECT_LT(table.HeldBytes(), 3 * texts + rows * 24 + (8u << 20));
    EXPECT_EQ(table.Cell(rows - 1, 3), cell);

    table.SetRows(1);
    EXPECT_LT(table.HeldBytes(), 4u << 20);
    EXPECT_EQ(table.Cell(0, 5), cell);
    table.SetRows(3);
    EXPECT_EQ(table.Cell(2, 0), "");  // rows added again are empty
}

}  // namespace
