// The README's database example reads as the README says it does.
#include "dialogs/Database.h"
#include "Readme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Readme, DatabaseExampleGivesTwoNamedMaterials)
{
    std::vector<DatabaseRow> rows;
    ASSERT_TRUE(ReadDatabaseFile(ReadmeBlockFile("# e_s e_opt tau alfa beta name", "readme-database.txt"), rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Voda");
    EXPECT_EQ(rows[0].readable, 5);
    EXPECT_DOUBLE_EQ(rows[0].values[2], 1e-11);
    EXPECT_EQ(rows[1].name, "Olej");
    EXPECT_DOUBLE_EQ(rows[1].values[0], 2.5);

    // The README's warning: a decimal comma leaves the rest of the row unreadable.
    const DatabaseRow comma = ParseDatabaseLine("2,5 2 1e-6 0.1 1 Olej");
    EXPECT_LT(comma.readable, 5);
    EXPECT_EQ(comma.name, "");
}

}  // namespace
