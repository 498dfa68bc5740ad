#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "model/MixingRules.h"

using namespace vorn;

namespace {

// The floor to ten decimals that every mixture value gets.
double Floor10(double y) { return std::floor(y * 1e10) / 1e10; }

// Böttcher's implicit law (e - e2)/e = 3v(e1 - e2)/(e1 + 2e), solved by bisection
// on its positive root.
double BottcherByBisection(double e1, double e2, double v) {
    auto f = [&](double e) { return (e - e2) * (e1 + 2 * e) - 3 * v * (e1 - e2) * e; };
    double lo = 1e-12, hi = 2 * std::max(e1, e2) + 1;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if ((f(lo) < 0) == (f(mid) < 0))
            lo = mid;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

}  // namespace

TEST(MixingRuleTest, ValuesOfTheSevenAndOneMixture) {
    struct Row {
        MixingRule rule;
        double k;
        double y;
    };
    const Row rows[] = {
        {Lichtenecker, 0, 2.645751311},  // sqrt(7) rounded down
        {Lichtenecker, 1, 4},
        {Lichtenecker, 0.5, 3.3228756555},
        {Maxwell, 0, 2},
        {Bottcher, 0, 3.1213203435},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(MixingRuleName(row.rule));
        EXPECT_EQ(MixValue(row.rule, 7, 1, 0.5, row.k), row.y);
    }
}

// Each rule at a few rows against a formulation of its own law.
TEST(MixingRuleTest, RulesAgreeWithTheirLaws) {
    struct Row {
        double e1, e2, v, k;
    };
    const Row rows[] = {
        {7, 1, 0.3, 0}, {80, 5, 0.1, 0}, {2.5, 12, 0.75, 0},   {80, 2, 0.4, 1},    {3, 40, 0.2, -1},
        {7, 1, 0.3, 1.0 / 3}, {0.004, 0.0001, 0.5, 0.5}, {1e4, 3, 0.9, 0.25},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.e1 << " " << r.e2 << " v=" << r.v << " k=" << r.k);
        double lichtenecker = 0;
        if (r.k == 0)
            lichtenecker = std::pow(r.e1, r.v) * std::pow(r.e2, 1 - r.v);  // geometric mean
        else if (r.k == 1)
            lichtenecker = r.v * r.e1 + (1 - r.v) * r.e2;
        else if (r.k == -1)
            lichtenecker = 1 / (r.v / r.e1 + (1 - r.v) / r.e2);
        else if (r.k == 0.5)
            lichtenecker = std::pow(r.v * std::sqrt(r.e1) + (1 - r.v) * std::sqrt(r.e2), 2);
        else if (r.k == 0.25)
            lichtenecker = std::pow(r.v * std::sqrt(std::sqrt(r.e1)) + (1 - r.v) * std::sqrt(std::sqrt(r.e2)), 4);
        else
            lichtenecker = std::pow(r.v * std::cbrt(r.e1) + (1 - r.v) * std::cbrt(r.e2), 3);
        const double maxwell = r.e2 * (1 + 3 * r.v * (r.e1 - r.e2) / (r.e1 + 2 * r.e2));
        const double bottcher = BottcherByBisection(r.e1, r.e2, r.v);

        const double tolerance = 1e-10 + 1e-13 * std::max(r.e1, r.e2);
        const double values[] = {MixValue(Lichtenecker, r.e1, r.e2, r.v, r.k),
                                 MixValue(Maxwell, r.e1, r.e2, r.v, r.k), MixValue(Bottcher, r.e1, r.e2, r.v, r.k)};
        const double expected[] = {lichtenecker, maxwell, bottcher};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(MixingRuleName(static_cast<MixingRule>(i)));
            EXPECT_NEAR(values[i], expected[i], tolerance);
            EXPECT_LE(values[i], expected[i] + 1e-12 * expected[i]);  // rounded down, never up
            const double scaled = values[i] * 1e10;  // nothing beyond ten decimals
            EXPECT_NEAR(scaled, std::round(scaled), 1e-3 * std::max(1.0, std::abs(scaled) * 1e-10));
        }
    }
}

TEST(MixingRuleTest, LimitsOfTheVolumeFraction) {
    const double e1 = 7, e2 = 1;
    for (double k : {0.0, 1.0, 0.5, -2.0}) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(MixValue(Lichtenecker, e1, e2, 0, k), e2, 1e-10);
        EXPECT_NEAR(MixValue(Lichtenecker, e1, e2, 1, k), e1, 1e-10);
    }
    EXPECT_EQ(MixValue(Maxwell, e1, e2, 0, 0), e2);
    EXPECT_EQ(MixValue(Bottcher, e1, e2, 0, 0), e2);
    EXPECT_EQ(MixValue(Bottcher, e1, e2, 1, 0), e1);
    // The dilute form at full volume: e2(4e1 - e2)/(e1 + 2e2).
    EXPECT_EQ(MixValue(Maxwell, e1, e2, 1, 0), 3);
}

TEST(MixingRuleTest, ExponentThresholdOfTheLogarithmicLaw) {
    const double logLaw = MixValue(Lichtenecker, 7, 1, 0.5, 0);
    EXPECT_EQ(MixValue(Lichtenecker, 7, 1, 0.5, 5e-11), logLaw);
    EXPECT_EQ(MixValue(Lichtenecker, 7, 1, 0.5, -1e-10), logLaw);
    // Just past the tolerance the power form is used, with its own rounding.
    const double k = 1e-9;
    const double power = Floor10(std::pow(0.5 * std::pow(7.0, k) + 0.5 * std::pow(1.0, k), 1.0 / k));
    EXPECT_EQ(MixValue(Lichtenecker, 7, 1, 0.5, k), power);
    EXPECT_NE(power, logLaw);
}

TEST(MixingRuleTest, DegenerateInputsGiveTheLimitOrNaN) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A weightless zero gives no 0 * log10(0).
    EXPECT_EQ(MixValue(Lichtenecker, 5, 0, 1, 0), 5);
    EXPECT_EQ(MixValue(Lichtenecker, 0, 5, 0, 0), 5);
    EXPECT_EQ(MixValue(Lichtenecker, 5, 0, 1, -1), 5);
    EXPECT_EQ(MixValue(Lichtenecker, 0, 4, 0.5, 0), 0);  // a real zero still pulls to 0
    // Maxwell's denominator of 0 gives the matrix.
    EXPECT_EQ(MixValue(Maxwell, -2, 1, 0.5, 0), 1);
    // Undefined results are NaN, whatever the sign of the operation gave.
    EXPECT_TRUE(std::isnan(MixValue(Lichtenecker, -3, 1, 0.5, 0)));
    EXPECT_TRUE(std::isnan(MixValue(Bottcher, -7, 1, 0.5, 0)));
    EXPECT_TRUE(std::isnan(MixValue(Maxwell, nan, 1, 0.5, 0)));
    EXPECT_FALSE(std::signbit(MixValue(Lichtenecker, -3, 1, 0.5, 0)));
    // Values past 1e298 keep their digits instead of overflowing in the rounding.
    EXPECT_EQ(MixValue(Lichtenecker, 1e300, 1e300, 0.5, 1), 1e300);
    // Negative values round away from zero in the tenth decimal.
    EXPECT_EQ(MixValue(Lichtenecker, -0.123456789012345, 1, 1, 1), -0.1234567891);
}
