// StrToFloat / FloatToStr, with a point and with a comma as the regional separator:
// a text that converts gives a finite value whose text converts back to the same
// text; and every finite double (the first eight input bytes) is shown as a text
// that reads back to it within the 15 digits shown.
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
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

static void ShowAndRead(double x)
{
    if (!std::isfinite(x))
        return;
    const std::string shown = FloatToStr(x);
    if (shown.find_first_of("INFAinfa") != std::string::npos)
        std::abort();  // a finite value is shown as digits
    double back = 0;
    try {
        back = StrToFloat(shown);
    } catch (const EConvertError&) {
        // Only the values next to the largest double round up beyond it.
        if (std::fabs(x) < 1.7976931348623e308)
            std::abort();
        return;
    }
    if (back != x && std::fabs(back - x) > 1e-14 * std::fabs(x))
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    double raw = 0;
    if (size >= sizeof raw)
        std::memcpy(&raw, data, sizeof raw);
    static const bool hasComma = std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8") != nullptr;
    std::setlocale(LC_NUMERIC, "C");
    RoundTrip(text);
    ShowAndRead(raw);
    if (hasComma) {
        std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8");
        RoundTrip(text);
        ShowAndRead(raw);
    }
    return 0;
}
