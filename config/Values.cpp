#include "Values.h"

#include <cmath>
#include <limits>

// Constant-initialised, so a static initialiser of another file never sees them unset.
constinit double LargestValue = std::numeric_limits<double>::max();
constinit double LowestValue = -std::numeric_limits<double>::max();

void InitValueLimits() noexcept
{
    LargestValue = std::numeric_limits<double>::max();
    LowestValue = -LargestValue;
}

namespace {

constexpr double MarkTolerance = std::numeric_limits<double>::epsilon();

// Written as "not greater" so that a NaN difference counts as a match.
bool WithinTolerance(double difference, double tolerance) noexcept
{
    return !(std::fabs(difference) > tolerance);
}

// Runs InitValueLimits among the static initialisers, as the program expects.
[[maybe_unused]] const bool valueLimitsSet = (InitValueLimits(), true);

} // namespace

bool IsSkipValue(double x) noexcept
{
    return WithinTolerance(x - SkipValue, MarkTolerance);
}

bool IsNoValue(double x) noexcept
{
    return WithinTolerance(x - NoValue, MarkTolerance);
}

bool AlmostEqual(double a, double b) noexcept
{
    return WithinTolerance(a - b, EqualityTolerance);
}

void FloorToDecimals(double& x, int n) noexcept
{
    const double p = std::pow(10.0, n);
    const double scaled = x * p;            // rounded to a double before the floor
    const double result = std::floor(scaled) / p;
    // A product beyond the double range has no decimals left to cut: keep x
    // rather than turning a finite value into an infinity or a NaN.
    if (std::isfinite(x) && !std::isfinite(result))
        return;
    x = result;
}
