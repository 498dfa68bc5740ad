#include "model/MixingRules.h"

#include <cmath>

#include "config/Values.h"

namespace vorn {

const char* MixingRuleName(MixingRule rule) {
    switch (rule) {
    case Lichtenecker: return "Lichtenecker";
    case Maxwell: return "Maxwell";
    case Bottcher: return "Bottcher";
    }
    return "";
}

namespace {

// v·a + (1 − v)·b, leaving out a term of weight exactly 0 so that an infinite
// partner of a weightless term (log10(0), 0^-k) gives no 0·inf.
double WeightedSum(double a, double v, double b) {
    double sum = 0.0;
    if (v != 0.0) sum += a * v;
    if (1.0 - v != 0.0) sum += (1.0 - v) * b;
    return sum;
}

}  // namespace

double MixValue(MixingRule rule, double e1, double e2, double v, double k) {
    double y = std::nan("");
    switch (rule) {
    case Lichtenecker:
        if (AlmostEqual(k, 0.0)) {
            y = std::pow(10.0, WeightedSum(std::log10(e1), v, std::log10(e2)));
        } else {
            y = std::pow(WeightedSum(std::pow(e1, k), v, std::pow(e2, k)), 1.0 / k);
        }
        break;
    case Maxwell: {
        const double denominator = e1 + 2.0 * e2;
        // The dilute form has no value there; the matrix alone is the limit of v -> 0.
        y = denominator == 0.0 ? e2 : e2 + (3.0 * v * e2) * (e1 - e2) / denominator;
        break;
    }
    case Bottcher: {
        const double b = (e1 - 2.0 * e2) - (3.0 * v) * (e1 - e2);
        y = (std::sqrt(b * b + 8.0 * e1 * e2) - b) * 0.25;
        break;
    }
    }
    if (!std::isfinite(y)) return std::nan("");
    // Past 1e298 the scaled value overflows; such a value keeps its digits.
    // Otherwise FloorToDecimals(y, 10), written out: 10^10 is exact, and the
    // power need not be worked out again for every point.
    if (std::isfinite(y * 1e10)) y = std::floor(y * 1e10) / 1e10;
    return y;
}

}  // namespace vorn
