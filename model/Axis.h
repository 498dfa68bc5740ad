#pragma once
// One axis of a graph: ranges, tick pitch, value <-> pixel mapping and drawing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "model/Types.h"
#include "toolkit/core/Canvas.h"

namespace vorn {

class Axis;

// Clamps to +-PixelLimit and truncates toward zero; NaN gives 0. The one guard
// before every float-to-int conversion of a pixel.
inline constexpr double PixelLimit = 1000000.0;
inline int TruncatePixel(double p)
{
    if (std::isnan(p))
        return 0;
    p = std::clamp(p, -PixelLimit, PixelLimit);
    return static_cast<int>(p);  // truncation toward zero
}

// Guarded value -> pixel conversion shared by every mapping of a value onto an
// axis. Callers keep their own formula: Ratio gives ((u - base) / width) * length,
// Factor gives (u - base) * (length / width), u being v or log10(v) on a
// logarithmic scale. A zero or non-finite width, and on a logarithmic scale a
// bound that is not positive and finite, make the mapping flat: every value lies
// on the base line. A pixel is clamped to +-PixelLimit before truncation toward zero.
// Inline: every point of every curve passes through it.
struct AxisMapping {
    static constexpr double PixelLimit = vorn::PixelLimit;

    bool log = false;
    bool flat = true;
    double base = 0.0;
    double width = 0.0;
    double length = 0.0;
    double factor = 0.0;  // length / width, set when not flat

    // From the stored offset and span (Axis::PixelOf).
    static AxisMapping FromOffsetSpan(const Axis& a);
    // From shownMin and shownMax, computed anew (GraphLine::Draw, GraphLine::PixelY).
    static AxisMapping FromShownRange(const Axis& a);

    // The formulas alone, for u = v or log10(v) of a finite v on a mapping that
    // is not flat (the callers' loops check that once for many points).
    int RatioOf(double u) const { return TruncatePixel((u - base) / width * length); }
    int FactorOf(double u) const { return TruncatePixel((u - base) * factor); }

    // False when v is not finite (the caller skips the point). A value that is
    // not positive on a logarithmic scale lies on the base line.
    bool RatioPixel(double v, int& px) const
    {
        if (!std::isfinite(v))
            return false;
        px = OnBaseLine(v) ? 0 : RatioOf(log ? std::log10(v) : v);
        return true;
    }
    bool FactorPixel(double v, int& px) const
    {
        if (!std::isfinite(v))
            return false;
        px = OnBaseLine(v) ? 0 : FactorOf(log ? std::log10(v) : v);
        return true;
    }

private:
    bool OnBaseLine(double v) const { return flat || (log && v <= 0.0); }
};

// Counts the axis range resets that begin each paint's layout: whatever a paint
// works out for reuse within it is keyed to this, so nothing outlives the paint.
std::uint64_t LayoutEpoch();

// SI prefixes by group g + 8, g = -8 .. 8; micro is drawn in the Greek font.
extern const char* const SiPrefixes[17];

// The prefix group of a value: 1 <= |v| / 10^(3g) < 1000, within -8 .. 8; 0 for 0.
int SiGroup(double v);

// Text of a tick value: 15 significant digits of v / 10^(3g) and the SI prefix.
std::string TickLabel(double v);

class Axis {
public:
    Axis(TCanvas* canvas, const std::string& name);

    bool IsDefined() const;
    void SetRange(double lo, double hi, bool round, bool extend);
    void ComputePitch();
    bool HitTest(int x, int y) const;
    int ClampPixel(int px) const;
    double ValueAtPixel(int px) const;
    int PixelOf(double v) const;

    void Draw();
    void DrawName();
    void DrawLine();
    void DrawScale();
    void DrawNameText();
    // Draws text with its "|"-delimited Greek segments; returns the width drawn.
    int DrawText(const std::string& text, int x, int y);

    Orientation orientation = Horizontal;
    ScaleType scale = Linear;
    TCanvas* canvas = nullptr;
    std::string name;
    std::int32_t valuesOffset = 0;
    bool active = false;
    bool visible = false;
    Axis* partner = nullptr;
    std::int32_t length = 0;
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    double min;  // data range; (LargestValue, LowestValue) means unset
    double max;
    double shownMin = 0.0;
    double shownMax = 0.0;
    double pitch = 0.0;
    double span = 0.0;
    double offset = 0.0;

private:
    void DrawGridLine(long long x1, long long y1, long long x2, long long y2);
    void DrawTick(long long x1, long long y1, long long x2, long long y2);
    void DrawLinearScale();
    void DrawLogarithmicScale();
    void DrawTickLabel(double t, int p);
};

}  // namespace vorn
