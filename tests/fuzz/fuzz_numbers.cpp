// StrToFloat / FloatToStr: a value that converts back converts to the same text,
// with a point and with a comma as the regional separator.
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "toolkit/core/SysUtils.h"

static void RoundTrip(const std::string& text)
{
    double v = 0;
    try {
        v = StrToFloat(text);
    } catch (const EConvertError&) {
        return;
    }
    if (!std::isfinite(v))
        std::abort();
    const std::string shown = FloatToStr(v);
    double again = 0;
    try {
        again = StrToFloat(shown);
    } catch (const EConvertError&) {
        return;  // rounded to 15 digits beyond the double range
    }
    if (FloatToStr(again) != shown)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    static const bool hasComma = std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8") != nullptr;
    std::setlocale(LC_NUMERIC, "C");
    RoundTrip(text);
    if (hasComma) {
        std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8");
        RoundTrip(text);
    }
    return 0;
}
