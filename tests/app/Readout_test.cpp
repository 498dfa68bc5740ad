/*
 * Checks how numbers become text for the cursor window, by running one table through
 * TwoDecimalText and ReadoutText under two LC_NUMERIC locales. The table is written with dots, and
 * WithSeparator adapts it to the separator in force.
 */
#include "app/Readout.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "config/Values.h"

namespace {

struct TextCase {
    double v;
    const char* twoDecimals;  // with "." as the separator
    const char* readout;
};

std::string WithSeparator(std::string s, char sep)
{
    for (char& c : s)
        if (c == '.')
            c = sep;
    return s;
}

// The regional separator is the one of LC_NUMERIC; run the table with both.
class ReadoutTexts : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // Copied into a string because the next setlocale call may overwrite the returned buffer.
        // TearDown restores it even when the test is skipped.
        saved_ = std::setlocale(LC_NUMERIC, nullptr);
        if (!std::setlocale(LC_NUMERIC, GetParam()))
            GTEST_SKIP() << "locale " << GetParam() << " not installed";
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    char Separator() const { return *std::localeconv()->decimal_point; }

private:
    std::string saved_;
};

TEST_P(ReadoutTexts, FormatsAsTheCursorWindowShows)
{
    // Decimals are cut, not rounded: -1.239 gives -1.23 and 0.009 gives 0. ReadoutText turns to an
    // exponent for 2.5e6 but not for 999999.999, and -1e300 keeps the TwoDecimalText form.
    const TextCase cases[] = {
        {3.14159, "3.14", "3.14"},
        {-1.239, "-1.23", "-1.23"},
        {2.5, "2.5", "2.5"},
        {7, "7", "7"},
        {0.009, "0", "0"},
        {999999.999, "999999.99", "999999.99"},
        {2.5e6, "2500000", "2.50e+06"},
        {1e9, "1000000000", "1.00e+09"},
        {1e300, "1E300", "1.00e+300"},
        {-1e300, "-1E300", "-1E300"},
    };
    const char sep = Separator();
    for (const TextCase& c : cases) {
        EXPECT_EQ(TwoDecimalText(c.v), WithSeparator(c.twoDecimals, sep)) << c.v;
        EXPECT_EQ(ReadoutText(c.v), WithSeparator(c.readout, sep)) << c.v;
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
