/*
 * Keeps the value range of a graph axis, converts between values and pixels, and draws the axis
 * line, ticks, labels and name. SetRange comes first: it stores the data bounds, optionally rounds
 * them through ComputePitch, and derives span and offset, which PixelOf and ValueAtPixel then use.
 * On a logarithmic axis span and offset are base 10 logarithms. Draw paints the line and then the
 * scale, while DrawName is a separate call. Positions are computed in 64 bits and narrowed by C
 * just before they reach the canvas.
 */
#include "model/Axis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "config/Props.h"
#include "config/Values.h"
#include "toolkit/core/SysUtils.h"

namespace vorn {

namespace {

constexpr double DoubleEpsilon = 2.220446049250313e-16;  // 2^-52
// Bounds the loop in DrawLogarithmicScale. Positive doubles cover about 632 decades, from roughly
// 4.9e-324 to 1.8e308, so the cap does not cut off a real range.
constexpr int MaxDecades = 700;

bool PositiveFinite(double v) { return std::isfinite(v) && v > 0.0; }

// Canvas coordinate of a position computed in 64 bits from settings and layout,
// kept well inside int so the canvas can still add a text width to it.
constexpr long long CoordLimit = 1000000000;
int C(long long v) { return static_cast<int>(std::clamp(v, -CoordLimit, CoordLimit)); }

}  // namespace

// ---------------------------------------------------------------------------
// Guarded mapping

namespace {
// One counter for all axes, raised when SetRange empties a range. Comparing it with a remembered
// value tells whether that has happened since.
std::uint64_t layoutEpoch = 0;
}  // namespace

std::uint64_t LayoutEpoch() { return layoutEpoch; }

// Reuses the span and offset left by SetRange, so it is only as current as the last such call. The
// factor is pixels per unit, or per decade on a logarithmic axis: length 500 over a span of 2
// gives 250. A flat mapping skips the division, which would otherwise divide by a zero or
// non-finite width.
AxisMapping AxisMapping::FromOffsetSpan(const Axis& a)
{
    AxisMapping m;
    m.log = a.scale == Logarithmic;
    m.base = a.offset;
    m.width = a.span;
    m.length = a.length;
    bool bounds = !m.log || (PositiveFinite(a.shownMin) && PositiveFinite(a.shownMax));
    m.flat = !bounds || !std::isfinite(m.base) || !std::isfinite(m.width) || m.width == 0.0;
    if (!m.flat)
        m.factor = m.length / m.width;
    return m;
}

// Works from shownMin and shownMax directly and does not read span or offset, so it also fits
// bounds that were changed without SetRange.
AxisMapping AxisMapping::FromShownRange(const Axis& a)
{
    AxisMapping m;
    m.log = a.scale == Logarithmic;
    m.length = a.length;
    if (m.log) {
        if (!PositiveFinite(a.shownMin) || !PositiveFinite(a.shownMax))
            return m;  // flat
        m.base = std::log10(a.shownMin);
        m.width = std::log10(a.shownMax) - m.base;
    } else {
        m.base = a.shownMin;
        m.width = a.shownMax - a.shownMin;
    }
    m.flat = !std::isfinite(m.base) || !std::isfinite(m.width) || m.width == 0.0;
    if (!m.flat)
        m.factor = m.length / m.width;
    return m;
}

// ---------------------------------------------------------------------------
// SI prefixes and labels

const char* const SiPrefixes[17] = {"y", "z", "a", "f", "p", "n", "|m|", "m", "",
                                    "k", "M", "G", "T", "P", "E", "Z", "Y"};

// Finds the power of 1000 that leaves one to three digits before the decimal point. For 4700 the
// second loop steps to 1, giving 4.7; for 0.02 the first loop steps to -1, giving 20. The sign is
// ignored and zero gets group 0. The limits -8 and 8 keep g + 8 inside the 17 entries of
// SiPrefixes.
int SiGroup(double v)
{
    double a = std::fabs(v);
    if (a == 0.0)
        return 0;
    int g = 0;
    while (g > -8 && a / std::pow(10.0, 3 * g) < 1.0)
        --g;
    while (g < 8 && a / std::pow(10.0, 3 * g) >= 1000.0)
        ++g;
    return g;
}

std::string TickLabel(double v)
{
    // Group -2 picks the prefix "|m|", whose bars make DrawText switch to the font:greek font for
    // that letter. Labels must therefore be drawn and measured with DrawText and TextAdvance, not
    // with plain TextOut and TextWidth.
    int g = SiGroup(v);
    return FloatToStr(v / std::pow(10.0, 3 * g)) + SiPrefixes[g + 8];
}

// ---------------------------------------------------------------------------
// Ranges and mapping

Axis::Axis(TCanvas* canvas, const std::string& name)
    : canvas(canvas), name(name), min(LargestValue), max(LowestValue)
{
}

// The constructor's swapped extremes mark an empty range: any ordinary value is below min and
// above max, so the first extending call replaces both.
bool Axis::IsDefined() const
{
    return length != 0 && min != LargestValue && max != LowestValue;
}

// The pair LargestValue, LowestValue empties the range and leaves the shown bounds as they were.
// Otherwise extend only widens: a range of 2..8 extended by 5..12 becomes 2..12. Without extend
// the bounds are replaced unchecked.
void Axis::SetRange(double lo, double hi, bool round, bool extend)
{
    if (lo == LargestValue && hi == LowestValue) {
        min = LargestValue;
        max = LowestValue;
        ++layoutEpoch;  // a paint lays out its axes anew
        return;
    }
    if (extend) {
        // A non-finite bound would poison the range for every later curve.
        if (std::isfinite(lo) && !IsNoValue(lo) && lo < min)
            min = lo;
        if (std::isfinite(hi) && !IsNoValue(hi) && hi > max)
            max = hi;
    } else {
        min = lo;
        max = hi;
    }
    if (round) {
        ComputePitch();
    } else {
        shownMin = min;
        shownMax = max;
    }
    // Must follow the rounding, because span and offset come from the shown bounds, not from min
    // and max. Shown bounds of 10 and 1000 give offset 1 and span 2.
    if (scale == Logarithmic) {
        if (PositiveFinite(shownMin) && PositiveFinite(shownMax)) {
            span = std::log10(shownMax) - std::log10(shownMin);
            offset = std::log10(shownMin);
        } else {
            // No logarithm of a bound that is not positive: the mapping is flat.
            span = 0.0;
            offset = 0.0;
        }
    } else {
        span = shownMax - shownMin;
        offset = shownMin;
    }
}

// Chooses a tick step of 1, 2, 5 or 10 times a power of ten and rounds the shown bounds outward to
// multiples of it. For 3..97 on 400 pixels with a wished pitch of 50, n is 8 and raw is 11.75, so
// e is 1, m is 1.175 and the pitch is 10; the axis then shows 0..100.
void Axis::ComputePitch()
{
    int opt = GetPropInt(orientation == Vertical ? "axis-ver:opt-pitch" : "axis-hor:opt-pitch");
    int n = opt > 0 ? length / opt : 0;
    if (n < 1)
        n = 1;
    double raw = (max - min) / n;
    int e = 0;
    double m = 0.0;
    // An empty, reversed or overflowing range fails this test and keeps m at 0, which leads to a
    // pitch of 1. The check also keeps log10 away from zero and negative numbers.
    if (std::isfinite(raw) && raw >= DoubleEpsilon) {
        e = static_cast<int>(std::floor(std::log10(raw)));
        m = raw / std::pow(10.0, e);
    }
    double step = m < 1.5 ? 1.0 : m < 3.5 ? 2.0 : m < 7.5 ? 5.0 : 10.0;
    pitch = std::pow(10.0, e) * step;
    if (!std::isfinite(pitch) || pitch <= 0.0)
        pitch = 1.0;  // the degenerate branch: exponent 0, mantissa 0
    shownMin = std::floor(min / pitch) * pitch;
    if (!std::isfinite(shownMin))
        shownMin = min;  // rounding out past the double range
    // Rounding down often lands on zero, which has no logarithm: a minimum of 3 with pitch 10
    // gives 0 and is replaced by 1.
    if (scale == Logarithmic && shownMin == 0.0)
        shownMin = 1.0;
    shownMax = std::ceil(max / pitch) * pitch;
    if (!std::isfinite(shownMax))
        shownMax = max;
}

// The tolerance widens the hit area across the axis only, not past its ends. A vertical axis runs
// upwards from its origin, hence towards smaller y.
bool Axis::HitTest(int x, int y) const
{
    if (!IsDefined() || !visible)
        return false;
    long long tol = GetPropInt("axis:select-tolerance");
    long long ox = originX, oy = originY, len = length;
    if (orientation == Horizontal)
        return ox <= x && x <= ox + len && oy - tol <= y && y <= oy + tol;
    return ox - tol <= x && x <= ox + tol && oy - len <= y && y <= oy;
}

// Limits a horizontal pixel position to the axis, counted with the left gap included. With gap 40
// and length 500, 10 becomes 40 and 600 becomes 540.
int Axis::ClampPixel(int px) const
{
    long long gap = GetPropInt("axis:x-gap");
    if (px < gap)
        return static_cast<int>(gap);
    if (px > gap + length)
        return static_cast<int>(std::clamp<long long>(gap + length, INT32_MIN, INT32_MAX));
    return px;
}

// Takes a position that includes the left gap, unlike PixelOf, whose result is a distance from the
// axis origin. With gap 40, length 500, span 2 and offset 1 on a logarithmic axis, pixel 290 gives
// t = 0.5 and the value 100. A zero length or an overflowing power yields NoValue.
double Axis::ValueAtPixel(int px) const
{
    if (length == 0)
        return NoValue;
    double gap = GetPropInt("axis:x-gap");
    double t = (px - gap) / length;
    double v;
    if (scale == Linear)
        v = span * t + offset;
    else if (scale == Logarithmic)
        v = std::pow(10.0, span * t + offset);
    else
        return NoValue;
    return std::isfinite(v) ? v : NoValue;
}

int Axis::PixelOf(double v) const
{
    int px = 0;
    AxisMapping::FromOffsetSpan(*this).RatioPixel(v, px);
    return px;
}

// ---------------------------------------------------------------------------
// Drawing

void Axis::Draw()
{
    if (!IsDefined() || !visible || !canvas)
        return;
    DrawLine();
    DrawScale();
}

void Axis::DrawName()
{
    if (!IsDefined() || !visible || !canvas)
        return;
    DrawNameText();
}

namespace {
TColor AxisColor(bool active)
{
    return GetPropColor(active ? "axis:active-color" : "axis:inactive-color");
}

// The width Axis::DrawText would return for the text, measured without
// drawing it: the same segments in the same fonts, through TextWidth.
int TextAdvance(TCanvas& canvas, const std::string& text)
{
    long long width = 0;
    bool greek = false;
    std::size_t start = 0;
    while (true) {
        std::size_t bar = text.find('|', start);
        std::size_t end = bar == std::string::npos ? text.size() : bar;
        if (end > start) {
            const std::string segment = text.substr(start, end - start);
            TFont& font = canvas.Font();
            // The width depends on the selected font, so the segment's font is set for the
            // measurement and then put back, leaving the canvas as the caller had it.
            if (greek) {
                const std::string oldName = font.Name();
                const int oldSize = font.Size();
                font.SetName(GetPropCStr("font:greek"));
                font.SetSize(GetPropInt("axis:desc-greek-height"));
                width += canvas.TextWidth(segment);
                font.SetName(oldName);
                font.SetSize(oldSize);
            } else {
                width += canvas.TextWidth(segment);
            }
        }
        if (bar == std::string::npos)
            break;
        greek = !greek;
        start = bar + 1;
    }
    return C(width);
}
}  // namespace

void Axis::DrawLine()
{
    long long a = GetPropInt("axis:arrow-height");
    TPen& pen = canvas->Pen();
    pen.SetWidth(GetPropInt("axis:width"));
    pen.SetStyle(psSolid);
    pen.SetColor(AxisColor(active));
    // Arm length of the arrow head in both directions: an arrow height of 6 gives 4 pixels back
    // and 4 sideways.
    long long d = a / 2 + 1;
    long long ox = originX, oy = originY;
    if (orientation == Horizontal) {
        long long tx = ox + length, ty = oy;
        canvas->MoveTo(originX, originY);
        canvas->LineTo(C(tx), C(ty));
        canvas->LineTo(C(tx - d), C(ty - d));
        canvas->MoveTo(C(tx), C(ty));
        canvas->LineTo(C(tx - d), C(ty + d));
    } else {
        long long trunc = GetPropInt("axis-ver:top-trunc");
        // The vertical line runs past the axis length by the arrow height, but stops at the
        // truncation line so that the arrow stays visible when the axis is too tall.
        long long top = oy - length - a;
        if (top < trunc)
            top = trunc;
        canvas->MoveTo(originX, originY);
        canvas->LineTo(originX, C(top));
        canvas->LineTo(C(ox - d), C(top + d));
        canvas->MoveTo(originX, C(top));
        canvas->LineTo(C(ox + d), C(top + d));
    }
}

void Axis::DrawGridLine(long long x1, long long y1, long long x2, long long y2)
{
    TPen& pen = canvas->Pen();
    // The pen is restored afterwards because the tick mark drawn next relies on the solid style
    // and axis colour set earlier.
    TColor color = pen.Color();
    TPenStyle style = pen.Style();
    pen.SetColor(GetPropColor("axis:grid-color"));
    pen.SetStyle(psDot);
    canvas->MoveTo(C(x1), C(y1));
    canvas->LineTo(C(x2), C(y2));
    pen.SetStyle(style);
    pen.SetColor(color);
}

void Axis::DrawTick(long long x1, long long y1, long long x2, long long y2)
{
    canvas->MoveTo(C(x1), C(y1));
    canvas->LineTo(C(x2), C(y2));
}

void Axis::DrawTickLabel(double t, int p)
{
    std::string text = TickLabel(t);
    long long ox = originX, oy = originY;
    if (orientation == Vertical) {
        long long trunc = GetPropInt("axis-ver:top-trunc");
        // A label whose tick lies above the truncation line is left out, matching the skipped tick
        // mark.
        if (oy - p >= trunc)
            DrawText(text, C(ox + valuesOffset), C(oy - p - canvas->Font().Height() / 2));
    } else {
        // The bars in a prefix are not drawn, so the width must come from TextAdvance for the
        // label to be centred. A 30 pixel label at p = 200 starts 185 pixels from the origin.
        long long w = TextAdvance(*canvas, text);
        DrawText(text, C(ox + p - w / 2), C(oy + valuesOffset));
    }
}

void Axis::DrawScale()
{
    canvas->Pen().SetWidth(GetPropInt("axis:grid-width"));
    canvas->Font().SetHeight(GetPropInt("axis:values-height"));
    TColor color = AxisColor(active);
    canvas->Pen().SetColor(color);
    canvas->Font().SetColor(color);
    // Pen and font are prepared for the scale methods here, so those must not be called on their
    // own. A vertical logarithmic axis gets neither ticks nor labels.
    if (scale == Linear)
        DrawLinearScale();
    else if (scale == Logarithmic && orientation == Horizontal)
        DrawLogarithmicScale();
}

void Axis::DrawLinearScale()
{
    if (!std::isfinite(pitch) || pitch <= 0.0 || !std::isfinite(shownMin))
        return;
    // Ticks sit on multiples of the pitch even when the shown minimum does not: from 3 with pitch
    // 10 the first is 1, so the first tick is at 10.
    double first = std::ceil(shownMin / pitch);
    if (!std::isfinite(first))
        return;
    // A huge range, or a pitch lost in the rounding of a large first multiple,
    // would give endless or repeated ticks.
    const std::int64_t maxTicks = 2 * std::max<std::int64_t>(std::llabs(length), 1) + 3;
    long long ox = originX, oy = originY;
    double t = first * pitch;
    double previous = 0.0;
    bool havePrevious = false;
    // Each tick is recomputed from its multiple instead of adding the pitch repeatedly, which
    // would pile up rounding errors. A length of 400 allows at most 803 passes.
    for (std::int64_t k = 1; k <= maxTicks && std::isfinite(t) && t <= shownMax;
         t = (first + static_cast<double>(k)) * pitch, ++k) {
        // With a very large first multiple, adding 1 may not change the double, and the same tick
        // would be drawn again.
        if (havePrevious && t == previous)
            continue;
        previous = t;
        havePrevious = true;
        int p = PixelOf(t);
        if (t > shownMin) {  // no grid line and no tick mark at the origin
            long long trunc = GetPropInt("axis-ver:top-trunc");
            // Grid lines span the partner axis and are drawn only while this axis is active,
            // whereas tick marks do not depend on that. Vertical ticks above the truncation line
            // get neither.
            if (orientation == Vertical) {
                long long y = oy - p;
                if (y >= trunc) {
                    if (active && partner)
                        DrawGridLine(partner->originX + 4LL, y,
                                     static_cast<long long>(partner->originX) + partner->length, y);
                    DrawTick(ox - 2, y, ox + 3, y);
                }
            } else {
                if (active && partner) {
                    long long top = static_cast<long long>(partner->originY) - partner->length;
                    if (top < trunc)
                        top = trunc;
                    DrawGridLine(ox + p, partner->originY - 3LL, ox + p, top);
                }
                DrawTick(ox + p, oy - 2, ox + p, oy + 2);
            }
        }
        DrawTickLabel(t, p);
    }
}

void Axis::DrawLogarithmicScale()
{
    if (!(shownMin > 0.0) || !std::isfinite(shownMin) || !std::isfinite(shownMax))
        return;
    long long ox = originX, oy = originY;
    int decades = 0;
    // Steps by tens from the shown minimum, whatever it is: 1..1000 labels 1, 10, 100 and 1000,
    // while 2..300 labels 2, 20 and 200. The marks leave out both ends, so 1..1000 has them at 10
    // and 100 only.
    for (double t = shownMin; t <= shownMax && decades < MaxDecades; t *= 10.0, ++decades) {
        int p = PixelOf(t);
        if (t > shownMin) {
            if (active && partner)
                DrawGridLine(ox + p, oy - 3, ox + p, oy - partner->length);
            if (t < shownMax)
                DrawTick(ox + p, oy - 2, ox + p, oy + 2);
        }
        DrawTickLabel(t, p);
    }
}

void Axis::DrawNameText()
{
    canvas->Font().SetColor(AxisColor(active));
    // The height must be set before the name is measured, or the centring would use the width of
    // the previous font.
    canvas->Font().SetHeight(GetPropInt("axis:desc-height"));
    long long w = TextAdvance(*canvas, name);
    long long fh = canvas->Font().Height();
    long long ox = originX, oy = originY;
    long long x, y;
    if (orientation == Horizontal) {
        x = ox + length / 2 - w / 2;
        y = oy - fh + GetPropInt("axis:hor-name-offset");
    } else {
        long long trunc = GetPropInt("axis-ver:top-trunc");
        // A vertical axis has its name above the top end, held at the truncation line like the
        // arrow.
        long long top = oy - length - GetPropInt("axis:arrow-enlargement");
        if (top < trunc)
            top = trunc;
        x = ox - w / 2;
        y = top - fh + GetPropInt("axis:ver-name-offset");
    }
    DrawText(name, C(x), C(y));
}

// Draws text in which each bar switches between the current font and font:greek, and returns the
// horizontal advance. In "a|b|c" only b is in the second font. Pieces follow one another because
// TextOut leaves the pen at the end of what it drew. TextAdvance must split the text in the same
// way, or centred texts shift.
int Axis::DrawText(const std::string& text, int x, int y)
{
    std::string greekName = GetPropCStr("font:greek");
    int greekSize = GetPropInt("axis:desc-greek-height");
    canvas->MoveTo(x, y);
    bool greek = false;
    std::size_t start = 0;
    while (true) {
        std::size_t bar = text.find('|', start);
        std::size_t end = bar == std::string::npos ? text.size() : bar;
        // Empty pieces are skipped but their bars still count, so a text may begin or end with
        // one, as "|m|" does.
        if (end > start) {
            std::string segment = text.substr(start, end - start);
            TFont& font = canvas->Font();
            std::string oldName;
            int oldSize = 0;
            if (greek) {
                oldName = font.Name();
                oldSize = font.Size();
                font.SetName(greekName);
                font.SetSize(greekSize);
                TPoint p = canvas->PenPos();
                // The piece is raised by 3 pixels here and the pen lowered by 3 after it, so the
                // following text returns to the original line.
                canvas->MoveTo(p.x, C(p.y - 3LL));
            }
            TPoint p = canvas->PenPos();
            canvas->TextOut(p.x, p.y, segment);
            if (greek) {
                font.SetName(oldName);
                font.SetSize(oldSize);
                TPoint q = canvas->PenPos();
                canvas->MoveTo(q.x, C(q.y + 3LL));
            }
        }
        if (bar == std::string::npos)
            break;
        greek = !greek;
        start = bar + 1;
    }
    return C(static_cast<long long>(canvas->PenPos().x) - x);
}

}  // namespace vorn
