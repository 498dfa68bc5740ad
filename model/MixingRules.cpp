#include "model/MixingRules.h"

#include <cmath>
#include <cstdint>

#include "config/Values.h"
#include "model/FrameLoop.h"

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

namespace {

// One rule's formula before the rounding; logarithmic: AlmostEqual(k, 0).
template <MixingRule rule>
inline double RuleValue(double e1, double e2, double v, double k, bool logarithmic) {
    if constexpr (rule == Lichtenecker) {
        if (logarithmic) return std::pow(10.0, WeightedSum(std::log10(e1), v, std::log10(e2)));
        return std::pow(WeightedSum(std::pow(e1, k), v, std::pow(e2, k)), 1.0 / k);
    } else if constexpr (rule == Maxwell) {
        const double denominator = e1 + 2.0 * e2;
        // The dilute form has no value there; the matrix alone is the limit of v -> 0.
        return denominator == 0.0 ? e2 : e2 + (3.0 * v * e2) * (e1 - e2) / denominator;
    } else {
        const double b = (e1 - 2.0 * e2) - (3.0 * v) * (e1 - e2);
        return (std::sqrt(b * b + 8.0 * e1 * e2) - b) * 0.25;
    }
}

inline double Rounded(double y) {
    if (!std::isfinite(y)) return std::nan("");
    // Past 1e298 the scaled value overflows; such a value keeps its digits.
    // Otherwise FloorToDecimals(y, 10), written out: 10^10 is exact, and the
    // power need not be worked out again for every point.
    if (std::isfinite(y * 1e10)) y = std::floor(y * 1e10) / 1e10;
    return y;
}

template <MixingRule rule>
void RuleValues(const double* e1, const double* e2, std::int32_t n, double v, double k, double* out) {
    const bool logarithmic = AlmostEqual(k, 0.0);
    for (std::int32_t i = 0; i < n; ++i) out[i] = Rounded(RuleValue<rule>(e1[i], e2[i], v, k, logarithmic));
}

}  // namespace

double MixValue(MixingRule rule, double e1, double e2, double v, double k) {
    switch (rule) {
    case Lichtenecker: return Rounded(RuleValue<Lichtenecker>(e1, e2, v, k, AlmostEqual(k, 0.0)));
    case Maxwell: return Rounded(RuleValue<Maxwell>(e1, e2, v, k, false));
    case Bottcher: return Rounded(RuleValue<Bottcher>(e1, e2, v, k, false));
    }
    return std::nan("");
}

void MixValues(MixingRule rule, const double* e1, const double* e2, std::int32_t n, double v, double k, double* out) {
    switch (rule) {
    case Lichtenecker: RuleValues<Lichtenecker>(e1, e2, n, v, k, out); return;
    case Maxwell: RuleValues<Maxwell>(e1, e2, n, v, k, out); return;
    case Bottcher: RuleValues<Bottcher>(e1, e2, n, v, k, out); return;
    }
    for (std::int32_t i = 0; i < n; ++i) out[i] = std::nan("");
}

}  // namespace vorn
