#include "app/Readout.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "Separator.h"
#include "config/Values.h"

namespace {

struct TextCase {
    double v;
    PointComma twoDecimals;
    PointComma readout;
};

// The regional separator is the one of LC_NUMERIC; run the table with both.
class ReadoutTexts : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        saved_ = std::setlocale(LC_NUMERIC, nullptr);
        if (!std::setlocale(LC_NUMERIC, GetParam()))
            GTEST_SKIP() << "locale " << GetParam() << " not installed";
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_P(ReadoutTexts, FormatsAsTheCursorWindowShows)
{
    const TextCase cases[] = {
        {3.14159, {"3.14", "3,14"}, {"3.14", "3,14"}},
        {-1.239, {"-1.23", "-1,23"}, {"-1.23", "-1,23"}},
        {2.5, {"2.5", "2,5"}, {"2.5", "2,5"}},
        {7, "7", "7"},
        {0.009, "0", "0"},
        {999999.999, {"999999.99", "999999,99"}, {"999999.99", "999999,99"}},
        {2.5e6, "2500000", {"2.50e+06", "2,50e+06"}},
        {1e9, "1000000000", {"1.00e+09", "1,00e+09"}},
        {1e300, "1E300", {"1.00e+300", "1,00e+300"}},
        {-1e300, "-1E300", "-1E300"},
    };
    ASSERT_EQ(CommaLocale(), std::string(GetParam()) != "C");
    for (const TextCase& c : cases) {
        EXPECT_EQ(TwoDecimalText(c.v), Local(c.twoDecimals)) << c.v;
        EXPECT_EQ(ReadoutText(c.v), Local(c.readout)) << c.v;
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, ReadoutTexts, ::testing::Values("C", "cs_CZ.UTF-8"));

TEST(Readout, UndefinedValuesGiveNoText)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {nan, inf, -inf, NoValue, SkipValue}) {
        EXPECT_EQ(TwoDecimalText(v), "");
        EXPECT_EQ(ReadoutText(v), "");
    }
}

}  // namespace
