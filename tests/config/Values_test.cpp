/*
 * Checks the value limits, the two marks, the tolerant comparison and the rounding down to
 * decimals. The table tests share one shape: a case struct, a PrintTo that names the case in a
 * failure, an empty fixture class, a TEST_P body and its list of cases. The limits are tested
 * apart, through copies taken during static initialisation, before main runs. Results are compared
 * exactly, so a case fails on a difference of a single bit.
 */
#include "config/Values.h"
#include "ParamPrint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Read by a static initialiser of this file, whose order against Values.cpp is
// unspecified: the limits must be set already.
const double largestAtStaticInit = LargestValue;
const double lowestAtStaticInit = LowestValue;

constexpr double Max = std::numeric_limits<double>::max();
const double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(ValueLimits, SetBeforeAnyStaticInitialiser)
{
    EXPECT_EQ(largestAtStaticInit, Max);
    EXPECT_EQ(lowestAtStaticInit, -Max);
    // Called after the first checks, so the copies above owe nothing to it; the checks below show
    // that it leaves the same limits.
    InitValueLimits();
    EXPECT_EQ(LargestValue, Max);
    EXPECT_EQ(LowestValue, -LargestValue);
}

struct MarkCase {
    const char* name;
    std::function<bool(double)> test;
    double x;
    bool expected;
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name << ' ' << Num(c.x); }

class ValueMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ValueMarks, MatchOnlyTheMarkOrNaN)
{
    EXPECT_EQ(GetParam().test(GetParam().x), GetParam().expected);
}

// Doubles near 1e200 lie about 1.7e184 apart, so adding 1e185 gives a different number. Together
// with the nextafter cases, this shows that the marks are matched without a tolerance.
INSTANTIATE_TEST_SUITE_P(
    Marks, ValueMarks,
    ::testing::Values(
        MarkCase{"SkipItself", IsSkipValue, SkipValue, true},
        MarkCase{"SkipNeighbour", IsSkipValue, -1e200 + 1e185, false},
        MarkCase{"SkipNextDouble", IsSkipValue, std::nextafter(SkipValue, 0.0), false},
        MarkCase{"SkipZero", IsSkipValue, 0.0, false},
        MarkCase{"SkipNoValue", IsSkipValue, NoValue, false},
        MarkCase{"SkipNaN", IsSkipValue, NaN, true},
        MarkCase{"NoItself", IsNoValue, -1e100, true},
        MarkCase{"NoSkipValue", IsNoValue, -1e200, false},
        MarkCase{"NoNextDouble", IsNoValue, std::nextafter(NoValue, 0.0), false},
        MarkCase{"NoLowest", IsNoValue, -Max, false},
        MarkCase{"NoNaN", IsNoValue, NaN, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct EqualCase {
    double a;
    double b;
    bool expected;
};

void PrintTo(const EqualCase& c, std::ostream* os)
{
    *os << Num(c.a) << (c.expected ? " ~ " : " !~ ") << Num(c.b);
}

class AlmostEqualTest : public ::testing::TestWithParam<EqualCase> {};

TEST_P(AlmostEqualTest, AbsoluteToleranceAndNaNMatches)
{
    EXPECT_EQ(AlmostEqual(GetParam().a, GetParam().b), GetParam().expected)
        << GetParam().a << " vs " << GetParam().b;
}

// The tolerance is 1e-10, inclusive and not relative: 7 and 7.00000000005 differ by 5e-11 and
// match, while 1e20 and 1e20 + 1e5 do not. Two infinities differ by NaN, yet must match.
INSTANTIATE_TEST_SUITE_P(
    Pairs, AlmostEqualTest,
    ::testing::Values(
        EqualCase{7.0, 7.00000000005, true}, EqualCase{7.0, 7.0000000002, false},
        EqualCase{1e-11, -1e-11, true}, EqualCase{0.0, 1e-10, true}, EqualCase{0.0, 2e-10, false},
        EqualCase{1e20, 1e20 + 1e5, false}, EqualCase{NaN, 1.0, true}, EqualCase{1.0, NaN, true},
        EqualCase{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), true}));

struct FloorCase {
    double x;
    int n;
    double expected;
};

void PrintTo(const FloorCase& c, std::ostream* os)
{
    *os << Num(c.x) << " to " << c.n << " -> " << Num(c.expected);
}

class FloorToDecimalsTest : public ::testing::TestWithParam<FloorCase> {};

TEST_P(FloorToDecimalsTest, RoundsTowardMinusInfinity)
{
    // The function changes its argument in place, and the parameter is const, so the test works on
    // a copy.
    double x = GetParam().x;
    FloorToDecimals(x, GetParam().n);
    EXPECT_EQ(x, GetParam().expected) << GetParam().x << " at " << GetParam().n;
}

// -0.123456 at 2 decimals becomes -12.3456, then -13, then -0.13. A negative count cuts before the
// point: 1234.5 at -2 gives 1200.
INSTANTIATE_TEST_SUITE_P(
    Values, FloorToDecimalsTest,
    ::testing::Values(
        FloorCase{0.129999, 2, 0.12}, FloorCase{-0.123456, 2, -0.13}, FloorCase{2.5, 0, 2.0},
        FloorCase{-2.5, 0, -3.0}, FloorCase{1.0, 10, 1.0}, FloorCase{0.3, 10, 0.3},
        FloorCase{-0.3, 10, -0.3}, FloorCase{0.12345678901234, 10, 0.123456789},
        FloorCase{-0.12345678901234, 10, -0.1234567891}, FloorCase{123.456, 1, 123.4},
        FloorCase{1234.5, -2, 1200.0},
        // The product would leave the double range; the value has nothing to cut.
        FloorCase{1e300, 10, 1e300}, FloorCase{-Max, 10, -Max}));

TEST(FloorToDecimals, NaNStaysNaN)
{
    double x = NaN;
    FloorToDecimals(x, 10);
    EXPECT_TRUE(std::isnan(x));
}

} // namespace
