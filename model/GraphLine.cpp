#include "model/GraphLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "config/Values.h"
#include "model/FrameLoop.h"

namespace vorn {

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

bool SameMapping(const AxisMapping& a, const AxisMapping& b)
{
    return a.log == b.log && a.flat == b.flat && std::memcmp(&a.base, &b.base, sizeof a.base) == 0 &&
           std::memcmp(&a.factor, &b.factor, sizeof a.factor) == 0;
}

// The x pixels of the last line drawn in this paint. The curves of a paint
// share their frequencies, so a line whose x values and x mapping equal those,
// bit for bit, takes the pixels instead of one logarithm per point. Only within
// one paint: a new layout epoch starts afresh. The window thread is the only user.
struct XPixels {
    std::uint64_t epoch = 0;
    bool valid = false;
    AxisMapping mapping;
    double xmin = 0.0, xmax = 0.0;  // the x axis's data range the lanes were made for
    std::vector<double> x;
    // Per point what the polyline does: its pixel, or SkipLane left of the
    // range (or not finite), or StopLane past its end.
    std::vector<int> lane;
} lastX;

// Pixels are clamped to +-PixelLimit, so these codes are no pixel.
constexpr int SkipLane = std::numeric_limits<int>::min();
constexpr int StopLane = SkipLane + 1;
constexpr int FirstPixel = StopLane + 1;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The lanes of x[0 .. n-1] as runs: run(first, last, lane) for consecutive
// points that share their lane, in order.
//
// With xmin > 0 the lane is a monotonic function of a finite x (skip below the
// range, the pixel, stop past it), so within a run of finite rising x values
// two points with the same lane have it for every point between them: a
// sampled curve or a sorted measured file needs a logarithm per pixel column,
// not one per point. Runs are found by doubling steps, then halving them.
template <class Run>
void ForEachLaneRun(const AxisMapping& m, const double* x, std::size_t n, double xmin, double xmax, Run&& run)
{
    auto laneOf = [&](double v) {
        int px = 0;
        m.FactorPixel(v, px);
        return !std::isfinite(v) || v < xmin ? SkipLane : v > xmax ? StopLane : px;
    };
    if (!(xmin > 0.0)) {
        for (std::size_t i = 0; i < n; ++i)
            run(i, i, laneOf(x[i]));
        return;
    }
    std::size_t rising = 0;  // x[i .. rising] rise and are finite
    for (std::size_t i = 0; i < n;) {
        const int lane = laneOf(x[i]);
        if (rising < i)
            rising = i;
        std::size_t j = i;  // x[i .. j] are known to share the lane
        std::size_t step = 1;
        bool growing = true;
        while (step > 0) {
            const std::size_t k = std::min(j + step, n - 1);
            // Eight at a time without a branch each, then one by one.
            while (rising + 8 <= k) {
                bool up = true;
                for (std::size_t t = rising; t < rising + 8; ++t)
                    up &= (std::fabs(x[t + 1]) <= std::numeric_limits<double>::max()) & (x[t + 1] >= x[t]);
                if (!up)
                    break;
                rising += 8;
            }
            while (rising < k && std::isfinite(x[rising + 1]) && x[rising + 1] >= x[rising])
                ++rising;
            if (k > j && k <= rising && std::isfinite(x[i]) && laneOf(x[k]) == lane) {
                j = k;
                step = growing ? step * 2 : step / 2;
            } else {
                growing = false;
                step /= 2;
            }
        }
        run(i, j, lane);
        i = j + 1;
    }
}

// Above this many points a line's x values are not copied for the next line
// to compare with: the copy would cost more memory than working the lanes
// out again, which rising runs make cheap.
constexpr std::size_t KeptPoints = std::size_t{1} << 16;

// The x pixels of a line's points, worked out or taken from the last line.
const XPixels& XPixelsOf(const AxisMapping& m, const double* x, std::int32_t count, double xmin, double xmax)
{
    const std::size_t n = static_cast<std::size_t>(count);
    const std::uint64_t epoch = LayoutEpoch();
    if (lastX.valid && lastX.epoch == epoch && lastX.x.size() == n && SameMapping(lastX.mapping, m) &&
        SameBits(lastX.xmin, xmin) && SameBits(lastX.xmax, xmax) &&
        (n == 0 || std::memcmp(lastX.x.data(), x, n * sizeof(double)) == 0))
        return lastX;
    lastX.valid = n <= KeptPoints;
    lastX.epoch = epoch;
    lastX.mapping = m;
    lastX.xmin = xmin;
    lastX.xmax = xmax;
    if (lastX.valid)
        lastX.x.assign(x, x + n);
    else
        lastX.x.clear();
    lastX.lane.resize(n);
    int* const lanes = lastX.lane.data();
    ForEachLaneRun(m, x, n, xmin, xmax,
                   [lanes](std::size_t first, std::size_t last, int lane) { std::fill(lanes + first, lanes + last + 1, lane); });
    return lastX;
}

// The canvas positions of the line being drawn (kept for their capacity
// within one paint).
std::vector<TPoint> drawPath;

// The squares of a points-only line, each block once: the squares of one
// curve share its colour, so one that lands on a block already taken adds no
// pixel. Blocks are marked in a bit map over a window around the axes;
// corners outside it are simply all kept.
struct SquareBlocks {
    std::vector<TRect> squares;
    std::vector<std::uint64_t> bits;
    long long left = 0, top = 0, width = 0, height = 0;
    long long lastX = 0, lastY = 0;

    void Start(long long l, long long t, long long w, long long h)
    {
        squares.clear();
        left = l, top = t, width = w, height = h;
        const std::size_t words = static_cast<std::size_t>((w * h + 63) / 64);
        if (bits.size() < words)
            bits.resize(words, 0);
    }
    void Add(long long X, long long Y)
    {
        if (!squares.empty() && lastX == X && lastY == Y)
            return;  // most neighbours in a long file share their block
        lastX = X, lastY = Y;
        const long long bx = X - left, by = Y - top;
        if (bx >= 0 && bx < width && by >= 0 && by < height) {
            const std::size_t k = static_cast<std::size_t>(by * width + bx);
            std::uint64_t& word = bits[k >> 6];
            const std::uint64_t bit = std::uint64_t{1} << (k & 63);
            if (word & bit)
                return;
            word |= bit;
        }
        auto coord = [](long long v) {
            return static_cast<int>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
        };
        squares.push_back({coord(X), coord(Y - 2), coord(X + 2), coord(Y)});
    }
    // Clears the marks of the kept squares, so the map is empty for the next line.
    void Finish()
    {
        for (const TRect& r : squares) {
            const long long bx = r.Left - left, by = static_cast<long long>(r.Bottom) - top;
            if (bx >= 0 && bx < width && by >= 0 && by < height) {
                const std::size_t k = static_cast<std::size_t>(by * width + bx);
                bits[k >> 6] &= ~(std::uint64_t{1} << (k & 63));
            }
        }
    }
} drawSquares;

// IsSkipValue or IsNoValue: both marks lie far below -1e99.
inline bool IsMark(double y) { return y < -1e99 && (IsSkipValue(y) || IsNoValue(y)); }

// The second of two lines drawn together.
SquareBlocks drawSquaresToo;

void SetLinePen(const GraphLine& line)
{
    TPen& pen = line.canvas->Pen();
    pen.SetWidth(2);
    pen.SetStyle(psSolid);
    pen.SetColor(line.color);
}

// The squares of one points-only line on defined axes, from its first end
// point (made here) through its points to its last (made by Finish).
class SquarePass {
public:
    SquarePass(const GraphLine& line, SquareBlocks& blocks, const AxisMapping& mx, const AxisMapping& my,
               const int* lanes)
        : line(line),
          blocks(blocks),
          mx(mx),
          my(my),
          ox(line.xAxis->originX),
          oy(line.yAxis->originY),
          xmin(line.xAxis->min),
          xmax(line.xAxis->max),
          lanes(lanes),
          quickY(!my.flat && !my.log),
          quickX(!mx.flat && !mx.log)
    {
        const long long xLength = std::max(line.xAxis->length, 1), yLength = std::max(line.yAxis->length, 1);
        // Three axis lengths each way, at most 8192 pixels wide and high.
        blocks.Start(ox - std::min(xLength, 2730LL), oy - std::min(2 * yLength, 5460LL), std::min(3 * xLength, 8192LL),
                     std::min(3 * yLength, 8192LL));
        if (line.hasEdgePoints)
            Square(line.leftEdgeX, line.leftEdgeY, -1);
        else if (line.hasExtraPoints)
            Square(line.lowX, line.lowY, -1);
    }

    // Point i, with its pixel column when known (a lane).
    void Point(std::int32_t i, const int* lane)
    {
        // The common case in short: a linear y axis and a finite y that is no
        // mark, as in the polyline.
        const double y = line.yValues[i];
        if (!quickY || !(y >= -1e99 && y <= std::numeric_limits<double>::max())) {
            Square(line.xValues[i], y, i);
            return;
        }
        int px;
        if (lane) {
            px = *lane;
            if (px < FirstPixel)
                return;
        } else {
            const double x = line.xValues[i];
            if (!quickX || !std::isfinite(x)) {
                Square(x, y, i);
                return;
            }
            if (x < xmin || x > xmax)
                return;
            px = mx.FactorOf(x);
        }
        const long long X = ox + px, Y = oy - my.FactorOf(y);
        if (X != blocks.lastX || Y != blocks.lastY || blocks.squares.empty())
            blocks.Add(X, Y);
    }

    // The last end point, then the squares with the pen as it is.
    void Finish(TCanvas& canvas)
    {
        if (line.hasEdgePoints)
            Square(line.rightEdgeX, line.rightEdgeY, line.count);
        else if (line.hasExtraPoints)
            Square(line.highX, line.highY, line.count);
        canvas.Rectangles(blocks.squares.data(), static_cast<int>(blocks.squares.size()));
        blocks.Finish();
    }

private:
    void Square(double x, double y, std::int32_t i)
    {
        int px = 0, py = 0;
        if (lanes && i >= 0 && i < line.count) {
            px = lanes[i];
            if (px < FirstPixel)
                return;  // outside the x range
        } else {
            if (!std::isfinite(x) || x < xmin || x > xmax)
                return;
            mx.FactorPixel(x, px);
        }
        if (!std::isfinite(y) || IsMark(y))
            return;
        my.FactorPixel(y, py);
        blocks.Add(ox + px, oy - py);
    }

    const GraphLine& line;
    SquareBlocks& blocks;
    const AxisMapping mx, my;
    const long long ox, oy;
    const double xmin, xmax;
    const int* const lanes;  // the x pixels of every point, or null
    const bool quickY, quickX;
};

bool Drawable(const GraphLine& line)
{
    return line.visible && line.canvas && line.xAxis && line.yAxis && line.xAxis->IsDefined() &&
           line.yAxis->IsDefined();
}
}  // namespace

GraphLine::GraphLine(TCanvas* canvas, TColor color, bool ownsValues, bool pointsOnly)
    : canvas(canvas), color(color), ownsValues(ownsValues), pointsOnly(pointsOnly)
{
}

GraphLine::GraphLine(TCanvas* canvas, TColor color, std::int32_t count, double* xValues,
                     double* yValues, bool measured)
    : canvas(canvas),
      color(color),
      count(count < 0 ? 0 : count),
      xValues(xValues),
      yValues(yValues),
      ownsValues(!measured),
      computed(!measured),
      pointsOnly(measured)
{
}

GraphLine::~GraphLine() { FreeValues(); }

void GraphLine::FreeValues()
{
    if (!ownsValues)
        return;
    delete[] xValues;
    delete[] yValues;
    xValues = nullptr;
    yValues = nullptr;
}

void GraphLine::Resize(std::int32_t n)
{
    if (n < 0)
        n = 0;
    if (n == count || !ownsValues)
        return;  // borrowed arrays keep their length
    FreeValues();
    count = n;
    if (n > 0) {
        xValues = new double[n]();
        yValues = new double[n]();
    }
}

double GraphLine::ValueAt(double x, std::int32_t* index) const
{
    if (count <= 0 || !xValues || !yValues)
        return NoValue;
    bool rising = xValues[0] < xValues[count - 1];
    for (std::int32_t i = 0; i < count; ++i) {
        if (rising ? x <= xValues[i] : x >= xValues[i]) {
            if (index)
                *index = i;
            return yValues[i];
        }
    }
    return NoValue;
}

std::int32_t GraphLine::PixelY(double y) const
{
    if (!yAxis)
        return 0;
    int py = 0;
    AxisMapping::FromShownRange(*yAxis).FactorPixel(y, py);  // a non-finite y lies on the base line
    return static_cast<std::int32_t>(static_cast<long long>(yAxis->originY) - py - 1);
}

double GraphLine::YAt(PointPosition pos, std::int32_t i) const
{
    switch (pos) {
    case PointPosition::LowExtra:
        return lowY;
    case PointPosition::LeftEdge:
        return leftEdgeY;
    case PointPosition::Sweep:
        return (yValues && i >= 0 && i < count) ? yValues[i] : NaN;
    case PointPosition::RightEdge:
        return rightEdgeY;
    case PointPosition::HighExtra:
        return highY;
    }
    return NaN;
}

void GraphLine::ComputeFrame(std::int32_t n, const ValueFunction& value) { RunComputeFrame(*this, n, value); }

void GraphLine::Draw()
{
    if (!Drawable(*this))
        return;
    SetLinePen(*this);
    const AxisMapping mx = AxisMapping::FromShownRange(*xAxis);
    const AxisMapping my = AxisMapping::FromShownRange(*yAxis);
    const long long ox = xAxis->originX, oy = yAxis->originY;
    const double xmin = xAxis->min, xmax = xAxis->max;
    const double* const xs = xValues;
    const double* const ys = yValues;
    const std::int32_t n = count;
    auto coord = [](long long v) {
        return static_cast<int>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
    };
    // Only a logarithmic x axis makes the pixels worth keeping; the squares of
    // a large file take the runs of x pixels as they come.
    const bool logX = mx.log && !mx.flat && xs && ys && n > 0;
    const bool runsOnly = logX && pointsOnly && static_cast<std::size_t>(n) > KeptPoints;
    const XPixels* const known = logX && !runsOnly ? &XPixelsOf(mx, xs, n, xmin, xmax) : nullptr;

    if (pointsOnly) {
        // A square per point, nothing between them.
        SquarePass pass(*this, drawSquares, mx, my, known ? known->lane.data() : nullptr);
        if (runsOnly) {
            ForEachLaneRun(mx, xs, static_cast<std::size_t>(n), xmin, xmax,
                           [&](std::size_t first, std::size_t last, int lane) {
                               if (lane < FirstPixel)
                                   return;  // the whole run lies outside the x range
                               for (std::size_t i = first; i <= last; ++i)
                                   pass.Point(static_cast<std::int32_t>(i), &lane);
                           });
        } else {
            const int* const lanes = known ? known->lane.data() : nullptr;
            for (std::int32_t i = 0; xs && ys && i < n; ++i)
                pass.Point(i, lanes ? lanes + i : nullptr);
        }
        pass.Finish(*canvas);
        return;
    }

    // The polyline's canvas positions first, then the drawing: the loop over
    // the points stays free of calls. Most of 10000 points share their pixel
    // with the one before; a line of no length draws nothing, so such a point
    // is left out.
    std::vector<TPoint>& path = drawPath;
    path.resize(static_cast<std::size_t>(n > 0 ? n : 0) + 2);
    TPoint* const out = path.data();
    std::size_t m = 0;
    // Adds a point that lies within the x range; false past its end.
    auto add = [&](int px, double y) {
        if (!std::isfinite(y) || IsMark(y))
            return;
        int py = 0;
        my.FactorPixel(y, py);
        const long long X = ox + px, Y = oy - py;
        const TPoint to{coord(X + 1), coord(Y - 1)};
        if (m == 0 || !(out[m - 1] == to))
            out[m++] = to;
    };
    auto pixelX = [&](double x) {
        int px = 0;
        mx.FactorPixel(x, px);
        return px;
    };
    // The end points: skipped left of the x range, and past its end the
    // drawing stops (the right edge point lies at the end of the range).
    auto end = [&](double x, double y) {
        if (!std::isfinite(x) || x < xmin)
            return true;
        if (x > xmax)
            return false;
        add(pixelX(x), y);
        return true;
    };
    // Past the end, the left edge point leads straight to the right one; the
    // low extra point ends the drawing.
    bool going = true, toRight = true;
    if (hasEdgePoints)
        going = end(leftEdgeX, leftEdgeY);
    else if (hasExtraPoints)
        going = toRight = end(lowX, lowY);
    // The common case in short: a linear y axis, origins far from the ends of
    // int (so no canvas coordinate needs clamping) and a y value that is
    // finite and no mark: FactorPixel without its checks.
    const bool quick = !my.flat && !my.log && std::llabs(ox) < 1000000000LL && std::llabs(oy) < 1000000000LL;
    if (known && going) {
        // The same loop with the x tests of every point worked out once per paint.
        const int* const lanes = known->lane.data();
        for (std::int32_t i = 0; i < n; ++i) {
            const int px = lanes[i];
            if (px < FirstPixel) {
                if (px == SkipLane)
                    continue;
                toRight = hasEdgePoints;
                break;
            }
            const double y = ys[i];
            if (!quick || !(y >= -1e99 && y <= std::numeric_limits<double>::max())) {
                add(px, y);
                continue;
            }
            const TPoint to{static_cast<int>(ox + px + 1), static_cast<int>(oy - my.FactorOf(y) - 1)};
            if (m == 0 || !(out[m - 1] == to))
                out[m++] = to;
        }
        going = false;
    }
    for (std::int32_t i = 0; going && xs && ys && i < n; ++i) {
        const double x = xs[i];
        if (!std::isfinite(x) || x < xmin)
            continue;
        if (x > xmax) {
            // With edge points the right edge point comes next and last.
            toRight = hasEdgePoints;
            break;
        }
        const int px = pixelX(x);
        const double y = ys[i];
        if (!quick || !(y >= -1e99 && y <= std::numeric_limits<double>::max())) {
            add(px, y);
            continue;
        }
        const TPoint to{static_cast<int>(ox + px + 1), static_cast<int>(oy - my.FactorOf(y) - 1)};
        if (m == 0 || !(out[m - 1] == to))
            out[m++] = to;
    }
    if (toRight) {
        if (hasEdgePoints)
            end(rightEdgeX, rightEdgeY);
        else if (hasExtraPoints)
            end(highX, highY);
    }
    if (m == 0)
        return;
    if (m <= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        canvas->Polyline(out, static_cast<int>(m));
        return;
    }
    canvas->MoveTo(out[0].x, out[0].y);
    for (std::size_t k = 1; k < m; ++k)
        canvas->LineTo(out[k].x, out[k].y);
}

void DrawSquaresTogether(GraphLine& first, GraphLine& second)
{
    // Only large points-only lines over the very same x values on a
    // logarithmic x axis: their runs of x pixels are found once for both.
    const bool together = &first != &second && Drawable(first) && Drawable(second) && first.pointsOnly &&
                          second.pointsOnly && first.xAxis == second.xAxis && first.xValues == second.xValues &&
                          first.count == second.count && first.xValues && first.yValues && second.yValues &&
                          static_cast<std::size_t>(first.count) > KeptPoints;
    const AxisMapping mx = together ? AxisMapping::FromShownRange(*first.xAxis) : AxisMapping{};
    if (!together || !mx.log || mx.flat) {
        first.Draw();
        second.Draw();
        return;
    }
    SquarePass one(first, drawSquares, mx, AxisMapping::FromShownRange(*first.yAxis), nullptr);
    SquarePass two(second, drawSquaresToo, mx, AxisMapping::FromShownRange(*second.yAxis), nullptr);
    ForEachLaneRun(mx, first.xValues, static_cast<std::size_t>(first.count), first.xAxis->min, first.xAxis->max,
                   [&](std::size_t from, std::size_t to, int lane) {
                       if (lane < FirstPixel)
                           return;  // the whole run lies outside the x range
                       for (std::size_t i = from; i <= to; ++i)
                           one.Point(static_cast<std::int32_t>(i), &lane);
                       for (std::size_t i = from; i <= to; ++i)
                           two.Point(static_cast<std::int32_t>(i), &lane);
                   });
    SetLinePen(first);
    one.Finish(*first.canvas);
    SetLinePen(second);
    two.Finish(*second.canvas);
}

void ReleaseDrawScratch()
{
    // Buffers of a usual paint are kept for their capacity; those of a large
    // measured mixture would add a third to its memory.
    constexpr std::size_t large = std::size_t{1} << 16;
    lastX.valid = false;
    if (lastX.lane.capacity() > large)
        lastX = XPixels{};
    if (drawPath.capacity() > large)
        std::vector<TPoint>().swap(drawPath);
    if (drawSquares.squares.capacity() > large || drawSquares.bits.capacity() > large)
        drawSquares = SquareBlocks{};
    if (drawSquaresToo.squares.capacity() > large || drawSquaresToo.bits.capacity() > large)
        drawSquaresToo = SquareBlocks{};
}

EpsilonGraphLine::~EpsilonGraphLine() = default;

}  // namespace vorn
