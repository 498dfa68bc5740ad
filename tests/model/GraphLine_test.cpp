/*
 * Exercises a graph line from filling its values to the pixels it draws. A TestLine passes a
 * replaceable value function to the compute frame, which fills the x and y arrays and widens the y
 * axis; Draw then maps the pairs through both axes onto a RecordingCanvas, whose recorded
 * operations the tests compare. The fixture sets up one logarithmic frequency axis and one value
 * axis with round scales, so expected pixels can be worked out by hand. The drawing tests write
 * the arrays directly and so do not depend on the computation.
 */
#include "model/GraphLine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "config/Props.h"
#include "config/Values.h"
#include "toolkit/core/RecordingCanvas.h"

using vorn::Axis;
using vorn::GraphLine;
using vorn::PointPosition;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A line whose value function the test chooses.
class TestLine : public GraphLine {
public:
    TestLine(TCanvas* c, bool owns = true, bool pointsOnly = false) : GraphLine(c, clRed, owns, pointsOnly) {}
    TestLine(TCanvas* c, std::int32_t n, double* x, double* y, bool measured)
        : GraphLine(c, clRed, n, x, y, measured)
    {
    }
    // The frame calls the function for the points it needs; a test changes the curve by assigning
    // to value, without a new subclass.
    void Compute(std::int32_t n) override { ComputeFrame(n, value); }

    // By default y equals x, so a test can read the expected y values and axis limits straight off
    // the frequencies.
    ValueFunction value = [](PointPosition, std::int32_t, double x) { return x; };
    std::vector<PointPosition> positions;  // filled by Recording()

    // Replaces the value function by one that still returns x but also logs the kind of each point
    // asked for. It captures this, so the line must stay at its address afterwards.
    void Record()
    {
        value = [this](PointPosition pos, std::int32_t, double x) {
            positions.push_back(pos);
            return x;
        };
    }
};

class GraphLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProps();
        freq.orientation = vorn::Horizontal;
        freq.scale = vorn::Logarithmic;
        freq.originX = 35;
        freq.originY = 415;
        // 700 pixels for the 14 decades from 1 to 1e14 make 50 pixels per decade, the factor the
        // expected x positions rest on.
        freq.length = 700;
        freq.visible = true;
        freq.SetRange(1, 1e14, false, false);
        // The value axis gets no range here and stays undefined until a test sets one or a visible
        // line widens it.
        value.orientation = vorn::Vertical;
        value.originX = 35;
        value.originY = 415;
        value.length = 330;
        value.visible = true;
    }

    // Declared before the axes because they hold its address: members are built in this order and
    // destroyed in reverse, so the canvas outlives them.
    RecordingCanvas canvas;
    Axis freq{&canvas, "f"};
    Axis value{&canvas, "e"};
};

// Turns n recorded segments into n + 1 points: the start of the first, then the end of each. It
// relies on every segment starting where the one before ended; the starts of later segments are
// not looked at.
std::vector<TPoint> PolylinePoints(const RecordingCanvas& c)
{
    std::vector<TPoint> out;
    auto lines = c.OpsOf(CanvasOp::Line);
    if (lines.empty())
        return out;
    out.push_back(lines[0].from);
    for (const CanvasOp& op : lines)
        out.push_back(op.to);
    return out;
}

}  // namespace

TEST_F(GraphLineTest, ConstructionOfBothKinds)
{
    TestLine empty(&canvas, true, false);
    EXPECT_TRUE(empty.visible);
    EXPECT_EQ(empty.count, 0);
    EXPECT_EQ(empty.sweep, vorn::NoSweep);
    EXPECT_TRUE(empty.ownsValues);
    EXPECT_TRUE(empty.computed);
    EXPECT_FALSE(empty.pointsOnly);
    EXPECT_FALSE(empty.hasEdgePoints);
    EXPECT_FALSE(empty.hasExtraPoints);
    EXPECT_EQ(empty.xAxis, nullptr);
    EXPECT_EQ(empty.xSource, nullptr);

    double x[2] = {1, 2}, y[2] = {3, 4};
    // The last argument decides three things at once: measured arrays are borrowed, are not
    // computed and are drawn as points only. The line keeps the caller's pointers, so x and y must
    // outlive it.
    TestLine measured(&canvas, 2, x, y, true);
    EXPECT_EQ(measured.count, 2);
    EXPECT_EQ(measured.xValues, x);
    EXPECT_FALSE(measured.ownsValues);
    EXPECT_FALSE(measured.computed);
    EXPECT_TRUE(measured.pointsOnly);

    TestLine none(&canvas, 0, nullptr, nullptr, false);
    EXPECT_TRUE(none.ownsValues);
    EXPECT_TRUE(none.computed);
    EXPECT_FALSE(none.pointsOnly);
}

TEST_F(GraphLineTest, ResizeKeepsValuesOnlyAtTheSameCount)
{
    TestLine line(&canvas);
    line.Resize(3);
    ASSERT_EQ(line.count, 3);
    line.yValues[1] = 42;
    double* old = line.yValues;
    // The same count must keep both the array and its contents, since a line without a sweep
    // recomputes from the x values it already has.
    line.Resize(3);
    EXPECT_EQ(line.yValues, old);
    EXPECT_EQ(line.yValues[1], 42);
    // A different count gives fresh zeroed arrays; nothing is carried over, so the 42 is gone.
    line.Resize(4);
    EXPECT_EQ(line.count, 4);
    EXPECT_EQ(line.yValues[1], 0);
    // A negative count is treated as zero, which also leaves the array pointers null.
    line.Resize(-5);
    EXPECT_EQ(line.count, 0);
    EXPECT_EQ(line.xValues, nullptr);

    // Borrowed arrays are never reallocated (nor freed).
    double x[2] = {1, 2}, y[2] = {3, 4};
    TestLine measured(&canvas, 2, x, y, true);
    measured.Resize(10);
    EXPECT_EQ(measured.count, 2);
    EXPECT_EQ(measured.xValues, x);
}

TEST_F(GraphLineTest, ValueAtRisingAndFalling)
{
    double rx[3] = {1, 2, 3}, fx[3] = {3, 2, 1}, y[3] = {10, 20, 30};
    TestLine rising(&canvas, 3, rx, y, true);
    TestLine falling(&canvas, 3, fx, y, true);
    struct Case {
        TestLine* line;
        double x;
        double value;
        int index;  // -1: untouched
    } cases[] = {
        {&rising, 0.5, 10, 0}, {&rising, 2, 20, 1},     {&rising, 2.5, 30, 2},
        {&rising, 4, NoValue, -1}, {&falling, 2.5, 20, 1}, {&falling, 3.5, 10, 0},
        {&falling, 0.5, NoValue, -1}, {&rising, NaN, NoValue, -1},
    };
    for (const Case& c : cases) {
        std::int32_t index = -1;
        EXPECT_EQ(c.line->ValueAt(c.x, &index), c.value) << c.x;
        EXPECT_EQ(index, c.index) << c.x;
        // The index is optional, and a null pointer must not change the value returned.
        EXPECT_EQ(c.line->ValueAt(c.x, nullptr), c.value);
    }
    TestLine empty(&canvas);
    EXPECT_EQ(empty.ValueAt(1, nullptr), NoValue);
}

TEST_F(GraphLineTest, PixelYMatchesThePolylineRow)
{
    value.SetRange(0, 10, false, false);
    TestLine line(&canvas);
    line.yAxis = &value;
    // The scale is 330 / 10 = 33 pixels per unit, and a row is 415 minus the pixels minus 1: y = 5
    // gives 415 - 165 - 1 = 249. Fractions are cut towards zero, so -0.01 stays on the base row
    // 414, where NaN lands too. Huge values are clamped to 1000000 pixels, which keeps the
    // conversion to int within range.
    const struct {
        double y;
        int row;
    } cases[] = {
        {5, 415 - 165 - 1}, {0, 414}, {10, 415 - 330 - 1}, {-0.01, 414}, {NaN, 414}, {1e300, 415 - 1000000 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(line.PixelY(c.y), c.row) << c.y;
    value.SetRange(3, 3, false, false);  // zero width: the base line
    EXPECT_EQ(line.PixelY(7), 414);
}

// ---- compute frame -------------------------------------------------------

TEST_F(GraphLineTest, LogarithmicSweepAccumulatesTheStep)
{
    TestLine line(&canvas);
    line.xAxis = &freq;
    line.yAxis = &value;
    line.sweep = vorn::Logarithmic;
    line.sweepMin = 0.1;
    line.sweepMax = 1e15;
    line.Compute(1000);
    ASSERT_EQ(line.count, 1000);
    // 1000 points have 999 steps between them, and on a logarithmic sweep the step is a factor.
    // The test uses the same expression so that the comparison below can be exact.
    double step = std::pow(10.0, (std::log10(1e15) - std::log10(0.1)) / 999);
    double x = 0.1;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(line.xValues[i], x) << i;  // bit for bit: x *= step
        x *= step;
    }
    // The rounding of 999 multiplications adds up, so the last point only comes near sweepMax.
    EXPECT_NEAR(line.xValues[999], 1e15, 1e15 * 1e-12);
    // The sweep runs past both ends of the axis, 1 and 1e14, so the line gets points exactly at
    // those ends.
    EXPECT_TRUE(line.hasEdgePoints);
    EXPECT_EQ(line.leftEdgeX, 1);
    EXPECT_EQ(line.rightEdgeX, 1e14);
}

TEST_F(GraphLineTest, LinearSweepAddsTheStep)
{
    // No axes are attached: the computation must work without them.
    TestLine line(&canvas);
    line.sweep = vorn::Linear;
    line.sweepMin = 0;
    line.sweepMax = 1;
    line.Compute(11);
    // The step is added repeatedly, as in the line itself; computing i * 0.1 would differ in the
    // last bits for some points and fail the exact comparison.
    double x = 0;
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(line.xValues[i], x);
        x += 0.1;
    }
}

TEST_F(GraphLineTest, CountsZeroOneAndNegative)
{
    value.SetRange(5, 6, true, true);
    const double min = value.min, max = value.max;
    for (int n : {0, -3}) {
        TestLine line(&canvas);
        line.xAxis = &freq;
        line.yAxis = &value;
        line.sweep = vorn::Logarithmic;
        line.sweepMin = 10;
        line.sweepMax = 1000;
        line.Compute(n);
        EXPECT_EQ(line.count, 0);
        EXPECT_EQ(value.min, min);  // no point: the range is left alone
        EXPECT_EQ(value.max, max);
    }
    TestLine one(&canvas);
    one.xAxis = &freq;
    one.yAxis = &value;
    one.sweep = vorn::Logarithmic;
    one.sweepMin = 10;
    one.sweepMax = 1000;
    // A single point leaves no interval to divide the sweep by and must sit at sweepMin. Its value
    // 10 moves the maximum from 6 to 10, while the minimum stays 5.
    one.Compute(1);
    ASSERT_EQ(one.count, 1);
    EXPECT_EQ(one.xValues[0], 10);
    EXPECT_EQ(value.min, 5);
    EXPECT_EQ(value.max, 10);
}

// Edge points are switched on only when the sweep goes beyond the axis at both ends. Ending
// exactly on the axis, going past just one end, or being a points-only line is not enough.
TEST_F(GraphLineTest, EdgeFlagIsStickyAndNeedsPointsOnBothSides)
{
    struct Case {
        const char* what;
        double sweepMin, sweepMax;
        bool pointsOnly;
        bool edge;
    } cases[] = {
        {"beyond both ends", 0.1, 1e15, false, true},
        {"exactly the axis", 1, 1e14, false, false},
        {"only below", 0.1, 1e10, false, false},
        {"only above", 10, 1e15, false, false},
        {"points only", 0.1, 1e15, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestLine line(&canvas, true, c.pointsOnly);
        line.xAxis = &freq;
        line.yAxis = &value;
        line.sweep = vorn::Logarithmic;
        line.sweepMin = c.sweepMin;
        line.sweepMax = c.sweepMax;
        line.Compute(100);
        EXPECT_EQ(line.hasEdgePoints, c.edge);
    }

    // Once set, the flag stays and the edge points follow the axis.
    TestLine line(&canvas);
    line.xAxis = &freq;
    line.yAxis = &value;
    line.sweep = vorn::Logarithmic;
    line.sweepMin = 0.1;
    line.sweepMax = 1e15;
    line.Compute(100);
    ASSERT_TRUE(line.hasEdgePoints);
    line.sweepMin = 10;
    line.sweepMax = 1000;
    // The new sweep, 10 to 1000, no longer passes the right end of the new axis, so it could not
    // set the flag itself. The flag remains from before, and the edge values are computed at 100
    // and 1e6.
    freq.SetRange(100, 1e6, false, false);
    line.Compute(100);
    EXPECT_TRUE(line.hasEdgePoints);
    EXPECT_EQ(line.leftEdgeX, 100);
    EXPECT_EQ(line.rightEdgeX, 1e6);
    EXPECT_EQ(line.rightEdgeY, 1e6);
}

TEST_F(GraphLineTest, EdgePointsWidenExtraPointsDoNot)
{
    TestLine line(&canvas);
    line.xAxis = &freq;
    line.yAxis = &value;
    line.sweep = vorn::Logarithmic;
    line.sweepMin = 10;
    line.sweepMax = 1e15;
    // This sweep starts at 10, inside the axis, so it would not set the flag; setting it by hand
    // brings both edge points into the computation.
    line.hasEdgePoints = true;  // set by an earlier computation
    line.hasExtraPoints = true;
    line.lowX = 1e-100;
    line.highX = 1e100;
    line.Record();
    line.Compute(5);
    // The extra points are evaluated like the others, but their values 1e-100 and 1e100 must not
    // reach the axis, or the curve would be squeezed flat.
    EXPECT_EQ(line.lowY, 1e-100);
    EXPECT_EQ(line.highY, 1e100);
    EXPECT_EQ(line.leftEdgeY, 1);
    EXPECT_EQ(value.min, 1);      // the left edge point
    EXPECT_NEAR(value.max, 1e15, 1e3);  // the last sweep point, not the high extra point
    // Five sweep points, two edge points and two extra points: one call of the value function for
    // each.
    EXPECT_EQ(line.positions.size(), 5u + 4u);
}

TEST_F(GraphLineTest, NonFiniteValuesAreNaNAndWidenNothing)
{
    value.SetRange(2, 3, true, true);
    TestLine line(&canvas);
    line.xAxis = &freq;
    line.yAxis = &value;
    line.sweep = vorn::Logarithmic;
    line.sweepMin = 10;
    line.sweepMax = 1000;
    // Infinity in the middle and NaN on both sides: not one value is usable, and the infinity must
    // be stored as NaN.
    line.value = [](PointPosition, std::int32_t i, double) { return i == 1 ? Inf : NaN; };
    line.Compute(3);
    EXPECT_TRUE(std::isnan(line.yValues[1]));
    EXPECT_EQ(value.min, 2);  // nothing widened: no SetRange, which would reset
    EXPECT_EQ(value.max, 3);

    // Now one finite value stands between two infinities. It alone widens the axis, from 3 to 7,
    // and the minimum does not follow -Inf.
    line.value = [](PointPosition, std::int32_t i, double) { return i == 1 ? 7.0 : -Inf; };
    line.Compute(3);
    EXPECT_EQ(value.min, 2);
    EXPECT_EQ(value.max, 7);
}

TEST_F(GraphLineTest, HiddenLineComputesButLeavesTheAxis)
{
    TestLine line(&canvas);
    line.xAxis = &freq;
    line.yAxis = &value;
    line.visible = false;
    line.sweep = vorn::Logarithmic;
    line.sweepMin = 10;
    line.sweepMax = 1000;
    line.Compute(3);
    // The values are there in spite of the line being hidden. Two multiplications by a factor of
    // about 10 lead from 10 to 1000, so the comparison leaves room for rounding.
    EXPECT_DOUBLE_EQ(line.yValues[2], 1000);
    EXPECT_FALSE(value.IsDefined());
}

TEST_F(GraphLineTest, MeasuredLineOnlyWidens)
{
    double x[3] = {100, 10, 1000}, y[3] = {4, NaN, 9};
    TestLine line(&canvas, 3, x, y, true);
    line.xAxis = &freq;
    line.yAxis = &value;
    // Recording shows that the value function is never called for measured data: positions has to
    // stay empty.
    line.Record();
    line.Compute(50);  // the count of a borrowed line stays
    EXPECT_EQ(line.count, 3);
    EXPECT_TRUE(line.positions.empty());
    EXPECT_EQ(x[0], 100);
    // The NaN among the y values is passed over, which leaves 4 and 9 as the limits.
    EXPECT_EQ(value.min, 4);
    EXPECT_EQ(value.max, 9);
}

TEST_F(GraphLineTest, GivenXValuesFromAnotherLine)
{
    double fx[4] = {1, 2, 3, 1000}, fy[4] = {1, 1, 1, 1};
    TestLine measured(&canvas, 4, fx, fy, true);
    TestLine line(&canvas);
    line.xAxis = &freq;
    line.yAxis = &value;
    line.sweep = vorn::Logarithmic;
    line.sweepMin = 1;
    line.sweepMax = 1000;
    // The source takes precedence over the sweep, which is set as well: the second x is the
    // source's 2, not the 5.6 that a sweep from 1 to 1000 in four steps would give.
    line.xSource = &measured;
    line.Compute(5);  // one more than the source has
    EXPECT_EQ(line.xValues[0], 1);
    EXPECT_EQ(line.xValues[1], 2);
    EXPECT_EQ(line.xValues[3], 1000);
    // The source has no fifth point, so that x becomes NaN and so does its y; nothing may be read
    // past the end of the source's array.
    EXPECT_TRUE(std::isnan(line.xValues[4]));
    EXPECT_TRUE(std::isnan(line.yValues[4]));
}

TEST_F(GraphLineTest, KeptXValuesWithoutSweep)
{
    TestLine line(&canvas);
    line.Resize(3);
    line.xValues[0] = 5;
    line.xValues[1] = 6;
    line.xValues[2] = 7;
    // Without a sweep or a source the stored x values are the input. The count must equal the one
    // given to Resize, because another count would replace them with zeros.
    line.Compute(3);
    EXPECT_EQ(line.yValues[2], 7);
}

// Logarithms of zero and of negative numbers, a NaN limit, a sweep without width and infinite
// limits all lead to useless steps. Whatever lands in the arrays, computing and drawing must
// finish and the value axis must stay finite.
TEST_F(GraphLineTest, DegenerateSweepsDoNotFail)
{
    struct Case {
        vorn::ScaleType sweep;
        double lo, hi;
    } cases[] = {
        {vorn::Logarithmic, 0, 1000}, {vorn::Logarithmic, -1, 1000}, {vorn::Logarithmic, 10, -5},
        {vorn::Logarithmic, NaN, 10}, {vorn::Linear, 5, 5},          {vorn::Linear, -Inf, Inf},
    };
    value.SetRange(1, 2, true, true);
    for (const Case& c : cases) {
        TestLine line(&canvas);
        line.xAxis = &freq;
        line.yAxis = &value;
        line.sweep = c.sweep;
        line.sweepMin = c.lo;
        line.sweepMax = c.hi;
        line.Compute(10);
        line.Draw();
        EXPECT_TRUE(std::isfinite(value.min));
        EXPECT_TRUE(std::isfinite(value.max));
    }
}

// ---- drawing ---------------------------------------------------------------

class GraphLineDrawTest : public GraphLineTest {
protected:
    void SetUp() override
    {
        // The base setup comes first, as it gives both axes their geometry. The range 0 to 10 on
        // 330 pixels then makes 33 pixels per unit.
        GraphLineTest::SetUp();
        value.SetRange(0, 10, false, false);
        line.xAxis = &freq;
        line.yAxis = &value;
    }
    // Canvas point of the polyline for a value pair.
    TPoint P(double f, double y) const
    {
        // For example, P(100, 3) is x = 35 + 2 * 50 + 1 = 136 and y = 415 - 99 - 1 = 315. The
        // casts cut fractions off, as the expected rows for PixelY do.
        return {35 + static_cast<int>(std::log10(f) * 50) + 1, 415 - static_cast<int>(y * 33) - 1};
    }
    // Fills the line's own arrays directly, so Draw sees exactly these pairs and no computation
    // changes them or the axes.
    void Points(std::vector<double> x, std::vector<double> y)
    {
        xs = std::move(x);
        ys = std::move(y);
        line.Resize(static_cast<int>(xs.size()));
        for (std::size_t i = 0; i < xs.size(); ++i) {
            line.xValues[i] = xs[i];
            line.yValues[i] = ys[i];
        }
    }

    TestLine line{&canvas};
    std::vector<double> xs, ys;
};

TEST_F(GraphLineDrawTest, PolylineStopsBeyondTheAxisWithoutEdgePoints)
{
    // The first point lies left of the axis and is left out. The one at 1e15 ends the polyline, so
    // the last point is not drawn although 10 is within range.
    Points({0.1, 1, 100, 1e14, 1e15, 10}, {1, 2, 3, 4, 5, 6});
    line.color = clBlue;
    line.Draw();
    EXPECT_EQ(PolylinePoints(canvas), (std::vector<TPoint>{P(1, 2), P(100, 3), P(1e14, 4)}));
    auto lines = canvas.OpsOf(CanvasOp::Line);
    EXPECT_EQ(lines[0].pen.Width(), 2);
    EXPECT_EQ(lines[0].pen.Color(), clBlue);
}

TEST_F(GraphLineDrawTest, TheDataRangeNotTheShownRangeBoundsThePoints)
{
    // Shown 1 .. 1e14, data 10 .. 1e13: points outside the data are not drawn.
    freq.min = 10;
    freq.max = 1e13;
    // The limits themselves count as inside: 10 and 1e13 are drawn, while 1 and 1e14 are left out
    // despite lying on the shown axis.
    Points({1, 10, 1e13, 1e14}, {1, 2, 3, 4});
    line.Draw();
    EXPECT_EQ(PolylinePoints(canvas), (std::vector<TPoint>{P(10, 2), P(1e13, 3)}));

    // The same on a linear axis: shown 0 .. 10, data 1 .. 9.
    canvas.Clear();
    Axis e1(&canvas, "e'");
    e1.originX = 35;
    e1.originY = 415;
    e1.length = 700;
    e1.SetRange(0, 10, false, false);
    e1.min = 1;
    e1.max = 9;
    line.xAxis = &e1;
    Points({0.5, 1, 9, 9.5}, {1, 2, 3, 4});
    line.Draw();
    EXPECT_EQ(PolylinePoints(canvas).size(), 2u);
}

TEST_F(GraphLineDrawTest, EdgePointsFrameTheSweep)
{
    // The left edge point takes the place of 0.1 and the right one that of 1e15; 1e16 comes after
    // the end and is dropped. Two inner points and two edges give the four expected.
    Points({0.1, 10, 1000, 1e15, 1e16}, {1, 2, 3, 4, 5});
    line.hasEdgePoints = true;
    line.leftEdgeX = 1;
    line.leftEdgeY = 1.5;
    line.rightEdgeX = 1e14;
    line.rightEdgeY = 4.5;
    line.hasExtraPoints = true;  // edge points take their place
    line.lowX = 1e-100;
    line.highX = 1e100;
    line.Draw();
    EXPECT_EQ(PolylinePoints(canvas),
              (std::vector<TPoint>{P(1, 1.5), P(10, 2), P(1000, 3), P(1e14, 4.5)}));
}

TEST_F(GraphLineDrawTest, ExtraPointsCloseTheArc)
{
    // A Cole-Cole style line on two linear axes.
    Axis e1(&canvas, "e'");
    e1.originX = 35;
    e1.originY = 415;
    e1.length = 700;
    e1.SetRange(0, 10, false, false);
    line.xAxis = &e1;
    // The x values fall, as they do along an arc. The low extra point is still put first and the
    // high one last, so low and high refer to the order along the line, not to the size of x.
    Points({6, 4, 2}, {1, 3, 1});
    line.hasExtraPoints = true;
    line.lowX = 7;
    line.lowY = 0;
    line.highX = 1;
    line.highY = 0;
    line.Draw();
    auto pts = PolylinePoints(canvas);
    ASSERT_EQ(pts.size(), 5u);
    // 700 pixels for 10 units make 70 per unit: x = 7 lies at 490 and x = 1 at 70. Both extra
    // points have y = 0 and so sit on the base row.
    EXPECT_EQ(pts.front(), (TPoint{35 + 490 + 1, 414}));
    EXPECT_EQ(pts.back(), (TPoint{35 + 70 + 1, 414}));
}

TEST_F(GraphLineDrawTest, SkippedAndUndefinedValuesJoinTheNeighbours)
{
    // Points without a usable value are left out without breaking the line: 1 is joined to 1e4 by
    // a single segment.
    Points({1, 10, 100, 1000, 1e4, 1e5}, {1, SkipValue, NoValue, NaN, 2, 3});
    line.Draw();
    EXPECT_EQ(PolylinePoints(canvas), (std::vector<TPoint>{P(1, 1), P(1e4, 2), P(1e5, 3)}));

    canvas.Clear();
    // An undefined x is skipped in the same way and must not end the line as an x beyond the axis
    // does.
    Points({1, NaN, 100}, {1, 2, 3});
    line.Draw();
    EXPECT_EQ(PolylinePoints(canvas), (std::vector<TPoint>{P(1, 1), P(100, 3)}));
}

TEST_F(GraphLineDrawTest, PointsOnlyDrawsSquaresAndSkipsOutliers)
{
    line.pointsOnly = true;
    // Unlike in a polyline, a point beyond the axis does not end the drawing: 1e15 and 0.5 are
    // skipped, and 100 is still drawn.
    Points({10, 1e15, 0.5, 100}, {1, 2, 3, 4});  // unsorted, as a measured file may be
    line.Draw();
    EXPECT_TRUE(canvas.OpsOf(CanvasOp::Line).empty());
    auto rects = canvas.OpsOf(CanvasOp::Rect);
    ASSERT_EQ(rects.size(), 2u);
    TPoint p = P(10, 1), q = P(100, 4);
    // A square is 2 by 2 pixels around the point P gives: P(10, 1) is (86, 381), so it runs from
    // (85, 380) to (87, 382).
    EXPECT_EQ(rects[0].from, (TPoint{p.x - 1, p.y + 1 - 2}));
    EXPECT_EQ(rects[0].to, (TPoint{p.x + 1, p.y + 1}));
    EXPECT_EQ(rects[1].from, (TPoint{q.x - 1, q.y - 1}));
}

// Squares that land on the same block are drawn once, in the order of their
// first point; a long rising file (whose pixel columns are found run by run)
// gives the same blocks as the same points in a scrambled order.
TEST_F(GraphLineDrawTest, PointsOnlyDrawsEachBlockOnce)
{
    line.pointsOnly = true;
    // 10.01 with 1.001 comes to 50.02 and 33.03 pixels, which are cut to the same 50 and 33 as the
    // first point. With the repeated pair and the point off the axis, two blocks remain.
    Points({10, 10.01, 100, 10, 1e15}, {1, 1.001, 4, 1, 2});
    line.Draw();
    auto rects = canvas.OpsOf(CanvasOp::Rect);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].from, (TPoint{P(10, 1).x - 1, P(10, 1).y + 1 - 2}));
    EXPECT_EQ(rects[1].from, (TPoint{P(100, 4).x - 1, P(100, 4).y + 1 - 2}));

    const int n = 200000;  // far more points than pixels
    std::vector<double> f(n), y(n);
    for (int i = 0; i < n; ++i) {
        // Runs over 17 decades, from 0.01 to 1e15, while the axis shows 1 to 1e14. The y values
        // stay between 1 and 9, within the value axis.
        f[i] = 0.01 * std::pow(10.0, 17.0 * i / (n - 1));  // from below the axis to past it
        y[i] = 5 + 4 * std::sin(i * 0.001);
    }
    f[n / 2] = NaN;                         // a hole in the run
    f[n / 3] = f[n / 3 - 1] / 2;            // a step back
    // Draws on a cleared canvas and collects the corner of each square; a corner that is already
    // in the set means a block was drawn twice. Being a set, the result can be compared regardless
    // of drawing order.
    auto blocks = [&]() {
        canvas.Clear();
        line.Draw();
        std::set<std::pair<int, int>> out;
        for (const CanvasOp& op : canvas.OpsOf(CanvasOp::Rect))
            EXPECT_TRUE(out.insert({op.from.x, op.from.y}).second) << "a block drawn twice";
        return out;
    };
    Points(f, y);
    const auto sorted = blocks();
    std::vector<std::size_t> order(n);
    for (int i = 0; i < n; ++i)
        order[i] = static_cast<std::size_t>(i);
    // A fixed seed repeats the same shuffle with a given standard library. One index order is
    // applied to both arrays, so each frequency keeps its value.
    std::mt19937 random(17);
    std::shuffle(order.begin(), order.end(), random);
    std::vector<double> f2(n), y2(n);
    for (int i = 0; i < n; ++i)
        f2[i] = f[order[i]], y2[i] = y[order[i]];
    Points(f2, y2);
    EXPECT_EQ(blocks(), sorted);
    // Makes sure the comparison above was not between two sets that are empty or nearly so.
    EXPECT_GT(sorted.size(), 500u);
}

TEST_F(GraphLineDrawTest, NothingDrawnWhenHiddenOrUndefined)
{
    Points({1, 10}, {1, 2});
    // A colour that the line does not use: if it is still set at the end, Draw left before
    // touching the pen.
    canvas.Pen().SetColor(clGreen);
    line.visible = false;
    line.Draw();
    line.visible = true;
    // The largest value as minimum and the lowest as maximum form a range turned inside out, which
    // marks the axis as undefined.
    value.SetRange(LargestValue, LowestValue, true, true);
    line.Draw();
    EXPECT_TRUE(canvas.ops.empty());
    EXPECT_EQ(canvas.Pen().Color(), clGreen);
    line.yAxis = nullptr;
    line.Draw();
    EXPECT_TRUE(canvas.ops.empty());
}

TEST_F(GraphLineDrawTest, DegenerateAxesDrawOnTheBaseLine)
{
    value.SetRange(4, 4, false, false);  // zero width
    // With zero width there is no scale to divide by. Even values of 1e300 in both directions must
    // then land on the base row, 414.
    Points({1, 10, 100}, {4, 1e300, -1e300});
    line.Draw();
    for (const TPoint& p : PolylinePoints(canvas))
        EXPECT_EQ(p.y, 414);

    canvas.Clear();
    value.SetRange(0, 1e-300, false, false);  // a factor of 3.3e302: clamped pixels
    line.Draw();
    // A clamped point lies at 415 - 1000000 - 1, that is 1000001 rows from the origin, which is
    // the most allowed here.
    for (const TPoint& p : PolylinePoints(canvas))
        EXPECT_LE(std::abs(p.y - 415), 1000001);
}

TEST_F(GraphLineDrawTest, EveryDrawMapsItsOwnFrequencies)
{
    // Curves of one paint share their frequencies; what one drawing worked out
    // must not stand in for a line whose x values or axis differ.
    Points({1, 10, 100}, {1, 2, 3});
    line.Draw();
    line.xValues[1] = 1000;  // same count, same array, changed in place
    canvas.Clear();
    line.Draw();
    EXPECT_EQ(PolylinePoints(canvas), (std::vector<TPoint>{P(1, 1), P(1000, 2), P(100, 3)}));

    TestLine other(&canvas);
    other.xAxis = &freq;
    other.yAxis = &value;
    // Same count and same axis as the first line, but different frequencies: columns kept from the
    // earlier drawing would put these points in the wrong place.
    other.Resize(3);
    const double x[] = {10, 1e4, 1e6};
    for (int i = 0; i < 3; ++i) {
        other.xValues[i] = x[i];
        other.yValues[i] = i + 1;
    }
    canvas.Clear();
    other.Draw();
    EXPECT_EQ(PolylinePoints(canvas), (std::vector<TPoint>{P(10, 1), P(1e4, 2), P(1e6, 3)}));

    // Half the length halves the scale to 25 pixels per decade, so 10, 1e4 and 1e6 move to 25, 100
    // and 150. The rows do not change.
    freq.length = 350;  // the same values on a shorter axis
    canvas.Clear();
    other.Draw();
    const std::vector<TPoint> shorter = {
        {35 + 25 + 1, P(10, 1).y}, {35 + 100 + 1, P(1e4, 2).y}, {35 + 150 + 1, P(1e6, 3).y}};
    EXPECT_EQ(PolylinePoints(canvas), shorter);
}
