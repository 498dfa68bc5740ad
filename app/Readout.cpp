#include "app/Readout.h"

#include <cmath>
#include <cstdint>

#include "config/Values.h"
#include "toolkit/core/SysUtils.h"

std::string TwoDecimalText(double v)
{
    if (!std::isfinite(v) || IsNoValue(v) || IsSkipValue(v))
        return "";
    const double scaled = 100.0 * v;
    // Beyond the 64-bit range the cut to two decimals is no cut at all.
    if (!(std::fabs(scaled) < 9.0e18))
        return FloatToStr(v);
    const auto cents = static_cast<std::int64_t>(scaled);
    return FloatToStr(static_cast<double>(cents) * 0.01);
}

std::string ReadoutText(double v)
{
    if (!std::isfinite(v) || IsNoValue(v) || IsSkipValue(v))
        return "";
    if (v >= 1000000.0)
        return FormatFloatC("%.2e", v);
    return TwoDecimalText(v);
}
