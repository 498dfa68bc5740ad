#include "model/Axis.h"

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Separator.h"
#include "config/Props.h"
#include "config/Values.h"
#include "toolkit/core/RecordingCanvas.h"
#include "toolkit/core/SysUtils.h"

using vorn::Axis;

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// GoogleTest builds a new fixture for each test, so the canvas starts empty, but Props outlives
// it. The reset in TearDown keeps a changed setting from reaching tests that do not use this
// fixture.
class AxisTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProps(); }
    void TearDown() override { ResetProps(); }

    RecordingCanvas canvas;
};

// An axis with a shown range set directly (no rounding), as the layout leaves it.
Axis MakeAxis(TCanvas* c, vorn::Orientation o, vorn::ScaleType s, int ox, int oy, int length,
              double lo, double hi)
{
    Axis a(c, "x");
    a.orientation = o;
    a.scale = s;
    a.originX = ox;
    a.originY = oy;
    a.length = length;
    a.visible = true;
    // With rounding off, the shown bounds are exactly lo and hi and the pitch is not computed.
    // Tests that need linear ticks therefore assign the pitch themselves.
    a.SetRange(lo, hi, false, false);
    return a;
}

}  // namespace

TEST_F(AxisTest, ConstructorLeavesAxisUnsetAndUnlinked)
{
    Axis a(&canvas, "|e|'");
    EXPECT_EQ(a.scale, vorn::Linear);
    EXPECT_EQ(a.canvas, &canvas);
    EXPECT_EQ(a.name, "|e|'");
    EXPECT_FALSE(a.active);
    EXPECT_FALSE(a.visible);
    EXPECT_EQ(a.partner, nullptr);
    EXPECT_EQ(a.length, 0);
    // The unset range is inverted, with min above max, so whatever value comes first can replace
    // both bounds.
    EXPECT_EQ(a.min, LargestValue);
    EXPECT_EQ(a.max, LowestValue);
    EXPECT_FALSE(a.IsDefined());
    // A length alone does not define the axis, and neither does a range alone: IsDefined needs
    // both, whichever is set first.
    a.length = 100;
    EXPECT_FALSE(a.IsDefined());
    a.SetRange(1, 2, true, true);
    EXPECT_TRUE(a.IsDefined());
    a.length = 0;
    EXPECT_FALSE(a.IsDefined());
}

// One row of the pitch table: the axis and its data range, then the pitch and shown bounds
// expected from them. The setting is text because Props stores text.
struct PitchCase {
    const char* what;
    vorn::Orientation orientation;
    vorn::ScaleType scale;
    int length;
    const char* opt;  // the opt-pitch setting of the orientation
    double min, max;
    double pitch, shownMin, shownMax;
};

TEST_F(AxisTest, ComputePitchTable)
{
    const PitchCase cases[] = {
        {"1.2..7.9 on 500 px", vorn::Vertical, vorn::Linear, 500, "70", 1.2, 7.9, 1, 1, 8},
        {"small range", vorn::Vertical, vorn::Linear, 500, "70", 0, 0.0345, 0.005, 0, 0.035},
        {"0.001..1000 on 700 px", vorn::Horizontal, vorn::Linear, 700, "70", 0.001, 1000, 100, 0, 1000},
        {"axis shorter than opt", vorn::Vertical, vorn::Linear, 60, "70", 0, 7, 5, 0, 10},
        {"opt 0", vorn::Vertical, vorn::Linear, 500, "0", 0, 7, 5, 0, 10},
        {"opt negative", vorn::Horizontal, vorn::Linear, 500, "-70", 0, 7, 5, 0, 10},
        {"constant range", vorn::Vertical, vorn::Linear, 500, "70", 2.5, 2.5, 1, 2, 3},
        {"not laid out", vorn::Vertical, vorn::Linear, 0, "70", 0, 7, 5, 0, 10},
        {"+-1e308 overflows the raw pitch", vorn::Vertical, vorn::Linear, 500, "70", -1e308, 1e308, 1,
         -1e308, 1e308},
        {"pitch would overflow", vorn::Vertical, vorn::Linear, 60, "70", 0, 1.79e308, 1, 0, 1.79e308},
        // A measured e'' of 1.2e308: rounded out to the pitch the bounds would be infinite.
        {"shownMax rounds past the double range", vorn::Vertical, vorn::Linear, 60, "70", 0, 1.2e308, 1e308, 0,
         1.2e308},
        {"shownMin rounds past the double range", vorn::Vertical, vorn::Linear, 60, "70", -1.2e308, 0, 1e308,
         -1.2e308, 0},
        {"log axis starting at 0", vorn::Horizontal, vorn::Logarithmic, 500, "70", 0, 50, 5, 1, 50},
        // n = 10: the mantissa of raw is max / 10, at and around the step thresholds.
        {"mantissa just below 3.5", vorn::Horizontal, vorn::Linear, 700, "70", 0, 34.9, 2, 0, 36},
        {"mantissa 3.5", vorn::Horizontal, vorn::Linear, 700, "70", 0, 35, 5, 0, 35},
        {"mantissa 3.6", vorn::Horizontal, vorn::Linear, 700, "70", 0, 36, 5, 0, 40},
        {"mantissa just below 7.5", vorn::Horizontal, vorn::Linear, 700, "70", 0, 74.9, 5, 0, 75},
        {"mantissa 7.5", vorn::Horizontal, vorn::Linear, 700, "70", 0, 75, 10, 0, 80},
        {"mantissa 7.6", vorn::Horizontal, vorn::Linear, 700, "70", 0, 76, 10, 0, 80},
        // raw = 2.9e-17, below 2^-52: the degenerate pitch 1; on one interval raw = 2.9e-16 is not.
        {"raw below 2^-52", vorn::Horizontal, vorn::Linear, 700, "70", 1e-17, 3e-16, 1, 0, 1},
        {"raw just above 2^-52", vorn::Horizontal, vorn::Linear, 60, "70", 1e-17, 3e-16, 2e-16, 0, 4e-16},
    };
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each orientation reads its own key, so only the one this row's axis uses is set. The
        // other may still hold an earlier row's value, which does not matter here.
        Props[c.orientation == vorn::Vertical ? "axis-ver:opt-pitch" : "axis-hor:opt-pitch"] = c.opt;
        Axis a(&canvas, "a");
        a.orientation = c.orientation;
        a.scale = c.scale;
        a.length = c.length;
        // Orientation, scale and length have to be in place before this call, because rounding
        // computes the pitch from them at once.
        a.SetRange(c.min, c.max, true, false);
        EXPECT_DOUBLE_EQ(a.pitch, c.pitch);
        EXPECT_DOUBLE_EQ(a.shownMin, c.shownMin);
        EXPECT_DOUBLE_EQ(a.shownMax, c.shownMax);
        EXPECT_TRUE(std::isfinite(a.pitch));
    }
}

TEST_F(AxisTest, OptPitchIsReadAtEveryCall)
{
    Axis a(&canvas, "a");
    a.orientation = vorn::Vertical;
    a.length = 500;
    a.SetRange(0, 7, true, false);
    EXPECT_DOUBLE_EQ(a.pitch, 1);  // n = 7
    // Changing the setting does not touch the axis until ComputePitch runs. One interval then
    // gives a raw pitch of 7, which is below 7.5 and so becomes 5, and the maximum 7 rounds up to
    // 10.
    Props["axis-ver:opt-pitch"] = "500";
    a.ComputePitch();  // n = 1
    EXPECT_DOUBLE_EQ(a.pitch, 5);
    EXPECT_DOUBLE_EQ(a.shownMax, 10);
}

// The steps build on each other: each call starts from the range the one before it left, so they
// cannot be reordered or removed singly.
TEST_F(AxisTest, SetRangeResetExtendReplaceSequence)
{
    Axis a(&canvas, "a");
    a.orientation = vorn::Vertical;
    a.length = 500;

    a.SetRange(2, 5, true, true);  // extending an unset range stores it
    EXPECT_EQ(a.min, 2);
    EXPECT_EQ(a.max, 5);
    // 500 / 70 gives 7 intervals, so the raw pitch is 3 / 7 = 0.43 and its mantissa 4.3 rounds to
    // 5.
    EXPECT_DOUBLE_EQ(a.pitch, 0.5);
    EXPECT_DOUBLE_EQ(a.span, a.shownMax - a.shownMin);
    EXPECT_DOUBLE_EQ(a.offset, a.shownMin);

    // A range inside the present one changes nothing, since extending only ever widens.
    a.SetRange(3, 4, true, true);
    EXPECT_EQ(a.min, 2);
    EXPECT_EQ(a.max, 5);

    a.SetRange(NoValue, 9, true, true);  // NoValue keeps the old minimum
    EXPECT_EQ(a.min, 2);
    EXPECT_EQ(a.max, 9);

    a.SetRange(NaN, Inf, true, true);  // non-finite bounds are ignored when extending
    EXPECT_EQ(a.min, 2);
    EXPECT_EQ(a.max, 9);
    // The bounds are judged separately: the infinite minimum is dropped while the maximum still
    // grows from 9 to 10.
    a.SetRange(-Inf, 10, true, true);
    EXPECT_EQ(a.min, 2);
    EXPECT_EQ(a.max, 10);

    // The shown values are saved here because a reset clears min and max only. Shown bounds,
    // pitch, span and offset stay stale afterwards, so code must ask IsDefined before it relies on
    // them.
    const double shownMin = a.shownMin, shownMax = a.shownMax, pitch = a.pitch, span = a.span,
                 offset = a.offset;
    a.SetRange(LargestValue, LowestValue, false, false);  // reset
    EXPECT_EQ(a.min, LargestValue);
    EXPECT_EQ(a.max, LowestValue);
    EXPECT_FALSE(a.IsDefined());
    EXPECT_EQ(a.shownMin, shownMin);
    EXPECT_EQ(a.shownMax, shownMax);
    EXPECT_EQ(a.pitch, pitch);
    EXPECT_EQ(a.span, span);
    EXPECT_EQ(a.offset, offset);

    a.SetRange(NoValue, 3, false, false);  // replacing stores NoValue too
    EXPECT_EQ(a.min, NoValue);
    EXPECT_EQ(a.max, 3);
    EXPECT_EQ(a.shownMin, NoValue);  // not rounded: shown = data, pitch untouched
    EXPECT_EQ(a.pitch, pitch);
}

TEST_F(AxisTest, ExtendingAnUnsetRangeTakesTheFirstValueAsBoth)
{
    // These values catch wrong starting bounds. A maximum that started from the smallest positive
    // double instead of LowestValue would never take 0 or -1e308.
    for (double first : {0.0, -1e308, 1e308, 5e-324, -5e-324}) {
        Axis a(&canvas, "a");
        a.length = 100;
        a.SetRange(first, first, false, true);
        EXPECT_EQ(a.min, first);
        EXPECT_EQ(a.max, first);
        EXPECT_TRUE(a.IsDefined());
    }
}

TEST_F(AxisTest, LogarithmicSpanAndOffset)
{
    // On a logarithmic axis span and offset count decades: log10(1e14) - log10(1) = 14, and the
    // offset is log10(1) = 0. For a bound without a logarithm the span becomes 0, which PixelOf
    // answers with 0 instead of a NaN turned into a pixel.
    Axis a(&canvas, "f");
    a.scale = vorn::Logarithmic;
    a.length = 700;
    a.SetRange(1, 1e14, false, false);
    EXPECT_DOUBLE_EQ(a.span, 14);
    EXPECT_DOUBLE_EQ(a.offset, 0);
    a.SetRange(-1, 1e14, false, false);  // no logarithm of a negative bound
    EXPECT_EQ(a.span, 0);
    EXPECT_EQ(a.PixelOf(1e7), 0);
}

TEST_F(AxisTest, HitTestBoundsAreInclusive)
{
    // The sensitive band reaches 25 px to both sides of the line. The vertical axis is hit for x
    // from 10 to 60 and y from 415 - 330 = 85 to 415, the horizontal one for x from 35 to 765 and
    // y from 390 to 440. The rows lie on these limits or one pixel outside them.
    Axis v = MakeAxis(&canvas, vorn::Vertical, vorn::Linear, 35, 415, 330, 0, 8);
    Axis h = MakeAxis(&canvas, vorn::Horizontal, vorn::Linear, 35, 415, 730, 0, 8);
    struct Case {
        Axis* axis;
        int x, y;
        bool hit;
    } cases[] = {
        {&v, 60, 85, true},   {&v, 61, 85, false},  {&v, 35, 416, false}, {&v, 10, 415, true},
        {&v, 35, 84, false},  {&h, 35, 390, true},  {&h, 765, 440, true}, {&h, 766, 415, false},
        {&h, 34, 415, false}, {&h, 400, 441, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.axis->HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;

    // The point (35, 300) lies on the line itself, so visibility alone decides the answer.
    v.visible = false;
    EXPECT_FALSE(v.HitTest(35, 300));
    // An inverted pair clears the range although the extend flag is set, and an undefined axis
    // cannot be hit.
    h.SetRange(LargestValue, LowestValue, true, true);
    EXPECT_FALSE(h.HitTest(400, 415));
}

TEST_F(AxisTest, ClampPixelToHorizontalExtent)
{
    Axis h = MakeAxis(&canvas, vorn::Horizontal, vorn::Linear, 35, 415, 730, 0, 8);
    const int cases[][2] = {{10, 35}, {35, 35}, {400, 400}, {765, 765}, {800, 765}, {-5000, 35}};
    for (const auto& c : cases)
        EXPECT_EQ(h.ClampPixel(c[0]), c[1]) << c[0];
    // The limits come from the setting and not from originX, which is still 35: the left end moves
    // to 50 and the right end to 50 + 730 = 780.
    Props["axis:x-gap"] = "50";
    EXPECT_EQ(h.ClampPixel(10), 50);
    EXPECT_EQ(h.ClampPixel(800), 780);
}

TEST_F(AxisTest, PixelOfTruncatesTowardZeroAndClamps)
{
    // The scale is 10 px per unit, so -0.15 lies at -1.5 px and becomes -1, where rounding down
    // would give -2. Finite values far outside stop at a million pixels, because converting a
    // double beyond the int range is undefined. NaN and infinity give 0, not the clamp limit.
    Axis a = MakeAxis(&canvas, vorn::Vertical, vorn::Linear, 35, 415, 100, 0, 10);
    struct Case {
        double v;
        int px;
    } cases[] = {
        {3.33, 33}, {-0.05, 0}, {-0.15, -1}, {10, 100}, {0, 0}, {9.999, 99},
        {1e300, 1000000}, {-1e300, -1000000}, {NaN, 0}, {Inf, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(a.PixelOf(c.v), c.px) << c.v;
}

TEST_F(AxisTest, PixelOfDegenerateSpansStayOnTheBaseLine)
{
    // Equal bounds make the span 0, and a division by it would give no usable pixel, so even a
    // value far outside the range lands on the base line.
    Axis flat = MakeAxis(&canvas, vorn::Vertical, vorn::Linear, 0, 0, 100, 4, 4);
    EXPECT_EQ(flat.PixelOf(4), 0);
    EXPECT_EQ(flat.PixelOf(1e9), 0);

    // Both bounds are finite, but their difference of 3.4e308 is beyond the double range, so the
    // span itself has to be checked.
    Axis huge = MakeAxis(&canvas, vorn::Vertical, vorn::Linear, 0, 0, 100, -1.7e308, 1.7e308);
    EXPECT_FALSE(std::isfinite(huge.span));
    EXPECT_EQ(huge.PixelOf(0), 0);

    Axis log = MakeAxis(&canvas, vorn::Horizontal, vorn::Logarithmic, 35, 415, 700, 1, 1e14);
    // 1e7 lies 7 of 14 decades along, which is half of 700 px. Zero and negative values have no
    // logarithm and stay at the origin.
    EXPECT_EQ(log.PixelOf(1e7), 350);
    EXPECT_EQ(log.PixelOf(1e14), 700);
    EXPECT_EQ(log.PixelOf(0), 0);
    EXPECT_EQ(log.PixelOf(-3), 0);
}

// ValueAtPixel takes a canvas position that includes the origin, while PixelOf returns an offset
// from it; hence the 35 added in these calls. It does not clamp: 10 px before the origin reads as
// -1.
TEST_F(AxisTest, ValueAtPixel)
{
    Axis log = MakeAxis(&canvas, vorn::Horizontal, vorn::Logarithmic, 35, 415, 700, 1, 1e14);
    EXPECT_NEAR(log.ValueAtPixel(35 + 350), 1e7, 1e-6);
    EXPECT_NEAR(log.ValueAtPixel(35), 1, 1e-15);

    Axis lin = MakeAxis(&canvas, vorn::Horizontal, vorn::Linear, 35, 415, 100, 0, 10);
    EXPECT_DOUBLE_EQ(lin.ValueAtPixel(35 + 50), 5);
    EXPECT_DOUBLE_EQ(lin.ValueAtPixel(35 - 10), -1);

    // Ranges that do not start at 10^0 or 0: the low end counts.
    Axis high = MakeAxis(&canvas, vorn::Horizontal, vorn::Logarithmic, 35, 415, 700, 1e2, 1e10);
    // The range spans 8 decades from 10^2, so the middle is 2 + 8 / 2 = 6 decades, or 1e6. Leaving
    // out the offset would give 1e4.
    EXPECT_NEAR(high.ValueAtPixel(35 + 350), 1e6, 1e-3);
    EXPECT_NEAR(high.ValueAtPixel(35), 1e2, 1e-10);
    Axis shifted = MakeAxis(&canvas, vorn::Horizontal, vorn::Linear, 35, 415, 100, 2, 12);
    EXPECT_DOUBLE_EQ(shifted.ValueAtPixel(35 + 50), 7);
    EXPECT_DOUBLE_EQ(shifted.ValueAtPixel(35), 2);

    // A scale that is neither linear nor logarithmic has no conversion, and the answer is NoValue
    // instead of a number that looks real.
    lin.scale = static_cast<vorn::ScaleType>(0);
    EXPECT_EQ(lin.ValueAtPixel(50), NoValue);
    Axis unlaid(&canvas, "u");
    EXPECT_EQ(unlaid.ValueAtPixel(50), NoValue);  // length 0 divides nothing
}

// The group is the decimal logarithm of the absolute value divided by 3 and rounded down, held
// between -8 and 8. For 2e-6 that is -5.7 / 3 = -1.9, so -2; 1e27 would be group 9 and is held at
// 8. Zero and NaN have no logarithm and count as group 0.
TEST(SiGroupTest, Table)
{
    const struct {
        double v;
        int g;
    } cases[] = {
        {0, 0},       {999.9, 0},  {1000, 1},    {-0.001, -1}, {1e30, 8}, {1e27, 8},  {1e-30, -8},
        {2e-6, -2},   {0.25, -1},  {1, 0},       {-1500, 1},   {1e14, 4}, {NaN, 0},   {Inf, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vorn::SiGroup(c.v), c.g) << c.v;
}

TEST(TickLabelTest, Table)
{
    const struct {
        double v;
        std::string text;
    } cases[] = {
        {0, "0"},
        {1500, Local({"1.5k", "1,5k"})},
        {2e-6, "2|m|"},
        {0.25, "250m"},
        {3 * 0.1, "300m"},  // 0.30000000000000004: 15 digits hide the rounding
        {1e14, "100T"},
        {1e27, "1000Y"},
        {-0.5, "-500m"},
        {1, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vorn::TickLabel(c.v), c.text) << c.v;
}

TEST(TickLabelTest, RegionalDecimalComma)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because the next setlocale call may overwrite the string behind the
    // pointer.
    std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "cs_CZ.utf8"))
        GTEST_SKIP() << "no Czech locale";
    // EXPECT rather than ASSERT, so that a failure still reaches the line that restores the
    // locale, which applies to the whole process.
    EXPECT_EQ(vorn::TickLabel(1500), "1,5k");
    EXPECT_EQ(vorn::TickLabel(0.0015), "1,5m");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(AxisTest, DrawTextGreekSegments)
{
    Axis a(&canvas, "n");
    canvas.Font().SetName("Arial");
    canvas.Font().SetHeight(-16);  // 12 points, so the size round-trips
    // Three characters of 6 px make the returned width 18; the bars take no room. The Greek
    // segment is drawn 3 px higher, at 47, and the pen ends at 10 + 18 = 28 back on the base line,
    // ready for text that follows.
    EXPECT_EQ(a.DrawText("a|b|c", 10, 50), 18);
    auto texts = canvas.OpsOf(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "a");
    EXPECT_EQ(texts[0].from, (TPoint{10, 50}));
    EXPECT_EQ(texts[0].font.Name(), "Arial");
    EXPECT_EQ(texts[1].text, "b");
    EXPECT_EQ(texts[1].from, (TPoint{16, 47}));
    EXPECT_EQ(texts[1].font.Name(), "Symbol");
    EXPECT_EQ(texts[1].font.Size(), 12);
    EXPECT_EQ(texts[2].text, "c");
    EXPECT_EQ(texts[2].from, (TPoint{22, 50}));
    EXPECT_EQ(texts[2].font.Name(), "Arial");
    EXPECT_EQ(canvas.Font().Name(), "Arial");
    EXPECT_EQ(canvas.PenPos(), (TPoint{28, 50}));
}

// Each bar switches between the normal and the Greek font, even when nothing stands between two
// bars. In "||x" the first two segments are empty, so x is normal again; in "tg|d" the Greek part
// is not closed and runs to the end.
TEST_F(AxisTest, DrawTextAlternationCountsEmptySegments)
{
    Axis a(&canvas, "n");
    Props["font:greek"] = "Greek";
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, bool>> segments;  // text, greek
        int width;
    } cases[] = {
        {"||x", {{"x", false}}, 6},
        {"|e|'", {{"e", true}, {"'", false}}, 12},
        {"2|m|", {{"2", false}, {"m", true}}, 12},
        {"|", {}, 0},
        {"", {}, 0},
        {"tg|d", {{"tg", false}, {"d", true}}, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        canvas.Clear();
        canvas.Font().SetName("Arial");
        EXPECT_EQ(a.DrawText(c.text, 100, 20), c.width);
        auto texts = canvas.OpsOf(CanvasOp::Text);
        ASSERT_EQ(texts.size(), c.segments.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.segments[i].first);
            EXPECT_EQ(texts[i].font.Name(), c.segments[i].second ? "Greek" : "Arial");
            EXPECT_EQ(texts[i].from.y, c.segments[i].second ? 17 : 20);
        }
        EXPECT_EQ(canvas.PenPos().y, 20);  // back on the base line
    }
}

namespace {

// Grid lines are dotted, while arrow and ticks are solid, so the style tells them apart. Drawing
// order is kept: the first three solid lines are the arrow, and ticks start at index 3.
std::vector<CanvasOp> Lines(const RecordingCanvas& c, TPenStyle style)
{
    std::vector<CanvasOp> out;
    for (const CanvasOp& op : c.OpsOf(CanvasOp::Line))
        if (op.pen.Style() == style)
            out.push_back(op);
    return out;
}

// Drawn labels, without the measuring calls above the canvas.
std::vector<CanvasOp> Labels(const RecordingCanvas& c)
{
    // Text is measured by drawing it at y = -100, where a Greek segment lands at -103. A real
    // label at one of these heights would be dropped as well, so tests must not place one there.
    std::vector<CanvasOp> out;
    for (const CanvasOp& op : c.OpsOf(CanvasOp::Text))
        if (op.from.y != -100 && op.from.y != -103)
            out.push_back(op);
    return out;
}

}  // namespace

TEST_F(AxisTest, DrawVerticalLinearAxis)
{
    Axis h = MakeAxis(&canvas, vorn::Horizontal, vorn::Logarithmic, 35, 415, 730, 1, 1e14);
    Axis v(&canvas, "|e|'");
    v.orientation = vorn::Vertical;
    v.originX = 35;
    v.originY = 415;
    v.length = 330;
    v.valuesOffset = -20;
    v.visible = true;
    v.active = true;
    v.partner = &h;
    v.SetRange(0, 8, false, false);
    // Set after SetRange, which was told not to round and so leaves the pitch alone.
    v.pitch = 1;

    v.Draw();
    auto solid = Lines(canvas, psSolid);
    // Arrow: line to the tip 11 px above the length, two legs of 6 px.
    ASSERT_GE(solid.size(), 3u);
    EXPECT_EQ(solid[0].from, (TPoint{35, 415}));
    EXPECT_EQ(solid[0].to, (TPoint{35, 74}));
    EXPECT_EQ(solid[1].to, (TPoint{29, 80}));
    EXPECT_EQ(solid[2].from, (TPoint{35, 74}));
    EXPECT_EQ(solid[2].to, (TPoint{41, 80}));
    EXPECT_EQ(solid[0].pen.Color(), GetPropColor("axis:active-color"));

    // Ticks and grid lines at 1 .. 8, none at the origin.
    std::vector<CanvasOp> ticks(solid.begin() + 3, solid.end());
    auto grid = Lines(canvas, psDot);
    ASSERT_EQ(ticks.size(), 8u);
    ASSERT_EQ(grid.size(), 8u);
    for (int t = 1; t <= 8; ++t) {
        // One unit is 41.25 px, and the offset is truncated before it is subtracted: for t = 1 the
        // line is at 415 - 41 = 374, whereas truncating 373.75 would give 373.
        int y = 415 - static_cast<int>(t * 330.0 / 8);
        EXPECT_EQ(ticks[t - 1].from, (TPoint{33, y}));
        EXPECT_EQ(ticks[t - 1].to, (TPoint{38, y}));
        // The grid line starts one pixel past the tick, so the two do not overlap, and ends at the
        // far end of the partner axis, 35 + 730 = 765.
        EXPECT_EQ(grid[t - 1].from, (TPoint{39, y}));
        EXPECT_EQ(grid[t - 1].to, (TPoint{765, y}));
        EXPECT_EQ(grid[t - 1].pen.Color(), GetPropColor("axis:grid-color"));
    }
    auto labels = Labels(canvas);
    ASSERT_EQ(labels.size(), 9u);
    EXPECT_EQ(labels[0].text, "0");
    // The label stands at originX plus valuesOffset, 35 - 20 = 15, and half the font height of 14
    // above its value. The origin has a label although it has no tick.
    EXPECT_EQ(labels[0].from, (TPoint{15, 415 - 7}));
    EXPECT_EQ(labels[8].text, "8");
    EXPECT_EQ(labels[8].from, (TPoint{15, 85 - 7}));
    EXPECT_EQ(labels[8].font.Height(), 14);

    // Inactive: no grid lines, inactive colour.
    canvas.Clear();
    v.active = false;
    v.Draw();
    EXPECT_TRUE(Lines(canvas, psDot).empty());
    EXPECT_EQ(canvas.OpsOf(CanvasOp::Line)[0].pen.Color(), GetPropColor("axis:inactive-color"));

    // The top limit cuts the arrow, the tick, grid line and label of 8.
    canvas.Clear();
    v.active = true;
    // The value 8 lies at y = 85, above the limit of 100, and is left out; 7 lies at 415 - 288 =
    // 127 and stays. The arrow is shortened to the limit but keeps its three lines.
    Props["axis-ver:top-trunc"] = "100";
    v.Draw();
    EXPECT_EQ(canvas.OpsOf(CanvasOp::Line)[0].to, (TPoint{35, 100}));
    EXPECT_EQ(Lines(canvas, psDot).size(), 7u);
    EXPECT_EQ(Lines(canvas, psSolid).size(), 3u + 7u);
    EXPECT_EQ(Labels(canvas).size(), 8u);
    EXPECT_EQ(Labels(canvas).back().text, "7");
}

TEST_F(AxisTest, DrawHorizontalLinearAxisFromNegativeOrigin)
{
    Axis v = MakeAxis(&canvas, vorn::Vertical, vorn::Linear, 35, 415, 330, 0, 8);
    Axis h(&canvas, "x");
    h.orientation = vorn::Horizontal;
    h.originX = 35;
    h.originY = 415;
    h.length = 500;
    h.valuesOffset = 5;
    h.visible = true;
    h.active = true;
    h.partner = &v;
    h.min = -0.5;
    h.max = 2;
    h.shownMin = -0.5;
    h.shownMax = 2;
    h.pitch = 0.5;
    h.span = 2.5;
    h.offset = -0.5;

    h.Draw();
    auto labels = Labels(canvas);
    const std::vector<std::string> expected = {"-500m", "0", "500m", "1", Local({"1.5", "1,5"}), "2"};
    ASSERT_EQ(labels.size(), expected.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].text, expected[i]);
        int p = static_cast<int>(i * 0.5 / 2.5 * 500);
        int w = 6 * static_cast<int>(expected[i].size());
        EXPECT_EQ(labels[i].from, (TPoint{35 + p - w / 2, 420}));
    }
    auto solid = Lines(canvas, psSolid);
    ASSERT_EQ(solid.size(), 3u + 5u);  // arrow, then ticks at 0 .. 2 but not at the origin
    EXPECT_EQ(solid[0].to, (TPoint{535, 415}));
    EXPECT_EQ(solid[1].to, (TPoint{529, 409}));
    EXPECT_EQ(solid[2].to, (TPoint{529, 421}));
    EXPECT_EQ(solid[3].from, (TPoint{135, 413}));
    EXPECT_EQ(solid[3].to, (TPoint{135, 417}));
    auto grid = Lines(canvas, psDot);
    ASSERT_EQ(grid.size(), 5u);
    EXPECT_EQ(grid[0].from, (TPoint{135, 412}));
    EXPECT_EQ(grid[0].to, (TPoint{135, 85}));

    // A partner reaching above the top limit: the grid lines stop at the limit.
    canvas.Clear();
    v.length = 400;
    h.Draw();
    grid = Lines(canvas, psDot);
    ASSERT_EQ(grid.size(), 5u);
    for (const CanvasOp& line : grid)
        EXPECT_EQ(line.to.y, 30);
}

TEST_F(AxisTest, DrawLogarithmicFrequencyAxis)
{
    Axis v = MakeAxis(&canvas, vorn::Vertical, vorn::Linear, 35, 415, 330, 0, 8);
    // Ticks come one per decade, 700 / 14 = 50 px apart, so no pitch is assigned here. Both ends
    // are labelled, but neither gets a tick.
    Axis f = MakeAxis(&canvas, vorn::Horizontal, vorn::Logarithmic, 35, 415, 700, 1, 1e14);
    f.valuesOffset = 5;
    f.partner = &v;
    f.active = true;
    f.Draw();

    std::vector<std::string> texts;
    for (const CanvasOp& op : Labels(canvas))
        texts.push_back(op.text);
    const std::vector<std::string> expected = {"1",    "10",    "100",  "1k",   "10k",
                                               "100k", "1M",    "10M",  "100M", "1G",
                                               "10G",  "100G",  "1T",   "10T",  "100T"};
    EXPECT_EQ(texts, expected);
    auto ticks = Lines(canvas, psSolid);
    ASSERT_EQ(ticks.size(), 3u + 13u);  // arrow, ticks at 10 .. 1e13
    EXPECT_EQ(ticks[3].from, (TPoint{85, 413}));
    EXPECT_EQ(ticks.back().from, (TPoint{35 + 650, 413}));
    auto grid = Lines(canvas, psDot);
    ASSERT_EQ(grid.size(), 14u);  // 10 .. 1e14, the last without a tick
    EXPECT_EQ(grid.back().from, (TPoint{735, 412}));
    EXPECT_EQ(grid.back().to, (TPoint{735, 85}));

    // The grid of a logarithmic axis knows no top limit.
    canvas.Clear();
    Props["axis-ver:top-trunc"] = "100";
    f.Draw();
    grid = Lines(canvas, psDot);
    ASSERT_EQ(grid.size(), 14u);
    EXPECT_EQ(grid.front().to, (TPoint{85, 85}));
    // Put back to its default, so that the limit of 100 does not shorten the arrow of the vertical
    // axis drawn next.
    Props["axis-ver:top-trunc"] = "30";

    // A vertical logarithmic axis draws only its line.
    canvas.Clear();
    f.orientation = vorn::Vertical;
    f.Draw();
    EXPECT_TRUE(canvas.OpsOf(CanvasOp::Text).empty());
    EXPECT_EQ(canvas.OpsOf(CanvasOp::Line).size(), 3u);
}

TEST_F(AxisTest, DrawNeedsDefinedVisibleAxisAndGridNeedsPartner)
{
    Axis a = MakeAxis(&canvas, vorn::Vertical, vorn::Linear, 35, 415, 330, 0, 8);
    a.visible = false;
    a.Draw();
    a.DrawName();
    EXPECT_TRUE(canvas.ops.empty());
    a.visible = true;
    a.length = 0;
    a.Draw();
    EXPECT_TRUE(canvas.ops.empty());
    a.length = 330;
    a.active = true;  // no partner: no grid, no fault
    // MakeAxis computes no pitch, and the labels expected below need a positive one.
    a.pitch = 1;
    a.Draw();
    EXPECT_TRUE(Lines(canvas, psDot).empty());
    EXPECT_FALSE(Labels(canvas).empty());
}

// Each row would keep a plain loop from ending, or let it run far too long. At 1e20 neighbouring
// doubles are 16384 apart, so adding 1 changes nothing; a pitch of 1e-3 over 1e6 would mean a
// billion ticks. The limit for linear axes follows the length, two labels per pixel and three
// more: 2 * 100 + 3 = 203. The counts are upper bounds, not exact numbers.
TEST_F(AxisTest, TickLoopsAlwaysEnd)
{
    struct Case {
        const char* what;
        vorn::ScaleType scale;
        double shownMin, shownMax, pitch;
        std::size_t maxLabels;
    } cases[] = {
        {"zero pitch", vorn::Linear, 0, 10, 0, 0},
        {"negative pitch", vorn::Linear, 0, 10, -1, 0},
        {"NaN pitch", vorn::Linear, 0, 10, NaN, 0},
        {"pitch lost in a large first multiple", vorn::Linear, 1e20, 1e20 + 1e6, 1, 1},
        {"tiny pitch on a wide range", vorn::Linear, 0, 1e6, 1e-3, 2 * 100 + 3},
        {"infinite maximum", vorn::Linear, 0, Inf, 1e300, 2 * 100 + 3},
        {"log from 0", vorn::Logarithmic, 0, 1e14, 1, 0},
        {"log to infinity", vorn::Logarithmic, 1, Inf, 1, 0},
        {"log over 600 decades", vorn::Logarithmic, 1e-300, 1e300, 1, 2 * 601},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.Clear();
        Axis a = MakeAxis(&canvas, vorn::Horizontal, c.scale, 35, 415, 100, 1, 2);
        // The valid data range 1..2 keeps the axis defined, so Draw does not return early. The
        // shown bounds and pitch are then overwritten directly, so that the tick loops meet them
        // as they stand.
        a.shownMin = c.shownMin;
        a.shownMax = c.shownMax;
        a.pitch = c.pitch;
        a.Draw();
        EXPECT_LE(Labels(canvas).size(), c.maxLabels);
    }
}

TEST_F(AxisTest, DrawNameCentred)
{
    Axis h = MakeAxis(&canvas, vorn::Horizontal, vorn::Logarithmic, 35, 415, 700, 1, 1e14);
    h.name = "f [Hz]";
    h.DrawName();
    auto labels = Labels(canvas);
    ASSERT_EQ(labels.size(), 1u);
    // The name is 36 px wide and centred on the 700 px axis, so it starts at 350 - 18 past the
    // origin. It sits above the line by its font height of 16 and a gap of 5.
    EXPECT_EQ(labels[0].from, (TPoint{35 + 350 - 18, 415 - 16 - 5}));
    EXPECT_EQ(labels[0].font.Height(), 16);
    EXPECT_EQ(labels[0].font.Color(), GetPropColor("axis:inactive-color"));

    // An odd text width: the halves are truncated one by one (350 - 12, not 675 / 2).
    canvas.Clear();
    canvas.charWidth = 5;
    h.name = "f[Hz]";
    h.DrawName();
    ASSERT_EQ(Labels(canvas).size(), 1u);
    EXPECT_EQ(Labels(canvas)[0].from.x, 35 + 350 - 12);
    // The positions expected below count on 6 px per character again.
    canvas.charWidth = 6;

    canvas.Clear();
    Axis v = MakeAxis(&canvas, vorn::Vertical, vorn::Linear, 35, 415, 330, 0, 8);
    v.name = "|e|'";
    v.active = true;
    v.DrawName();
    labels = Labels(canvas);
    ASSERT_EQ(labels.size(), 2u);
    // top = 415 - 330 - 15 = 70; x = 35 - 6, y = 70 - 16 - 5, the Greek e 3 px higher.
    EXPECT_EQ(labels[0].from, (TPoint{29, 46}));
    EXPECT_EQ(labels[0].font.Name(), "Symbol");
    EXPECT_EQ(labels[1].from, (TPoint{35, 49}));

    canvas.Clear();
    Props["axis-ver:top-trunc"] = "200";
    v.DrawName();
    // The limit of 200 takes the place of the computed top of 70, so the name moves down with the
    // shortened axis; the last 3 is the Greek lift.
    EXPECT_EQ(Labels(canvas)[0].from.y, 200 - 16 - 5 - 3);
}

TEST_F(AxisTest, HugeSettingsDoNotOverflow)
{
    Props["axis:arrow-height"] = "2147483647";
    Props["axis:arrow-enlargement"] = "-2147483648";
    // This also takes the top limit out of play; at its default of 30 it would cut the arrow
    // before the tip got anywhere near the clamp.
    Props["axis-ver:top-trunc"] = "-2147483648";
    Axis v = MakeAxis(&canvas, vorn::Vertical, vorn::Linear, 35, 415, 330, 0, 8);
    v.pitch = 1;
    // Added to originX in int, this would wrap round to a large negative position. The labels are
    // expected at the clamp of 1000000000 instead.
    v.valuesOffset = 2147483647;
    v.Draw();
    v.DrawName();
    // Positions beyond int are clamped, not wrapped round.
    auto lines = canvas.OpsOf(CanvasOp::Line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].to, (TPoint{35, -1000000000}));  // the arrow tip far above
    auto labels = Labels(canvas);
    ASSERT_EQ(labels.size(), 10u);  // nine tick labels and the name
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(labels[i].from.x, 1000000000) << labels[i].text;
    EXPECT_EQ(labels.back().from.y, 1000000000);  // the name far below
}
