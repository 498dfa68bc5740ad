#include "model/GraphLine.h"

#include <cmath>
#include <limits>

#include "config/Values.h"

namespace vorn {

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
}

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

void GraphLine::ComputeFrame(std::int32_t n, const ValueFunction& value)
{
    double ymin = LargestValue;
    double ymax = LowestValue;
    bool widened = false;
    auto widen = [&](double y) {
        if (!std::isfinite(y))
            return;
        if (y < ymin)
            ymin = y;
        if (y > ymax)
            ymax = y;
        widened = true;
    };
    auto finite = [](double y) { return std::isfinite(y) ? y : NaN; };

    if (n < 0)
        n = 0;
    Resize(n);
    n = count;  // a line over borrowed arrays keeps its own count
    if (!xValues || !yValues)
        n = 0;

    if (!computed) {
        // Measured values stay as read; they only widen the range.
        for (std::int32_t i = 0; i < n && yValues; ++i)
            widen(yValues[i]);
    } else {
        double step = NaN;
        bool sweeping = !xSource && (sweep == Linear || sweep == Logarithmic);
        if (sweeping && n > 1) {
            if (sweep == Linear)
                step = (sweepMax - sweepMin) / (n - 1);
            else if (sweepMin > 0.0 && sweepMax > 0.0)
                step = std::pow(10.0, (std::log10(sweepMax) - std::log10(sweepMin)) / (n - 1));
        }
        if (sweeping && sweep == Logarithmic && !(sweepMin > 0.0))
            sweeping = false, step = NaN;  // no frequency to sweep from: the points are undefined

        bool below = false;
        double x = sweepMin;
        for (std::int32_t i = 0; i < n; ++i) {
            if (xSource) {
                x = (xSource->xValues && i < xSource->count) ? xSource->xValues[i] : NaN;
            } else if (sweep == Linear || sweep == Logarithmic) {
                if (!sweeping)
                    x = NaN;
                else if (i > 0)
                    x = sweep == Linear ? x + step : x * step;
            } else {
                x = xValues[i];
            }
            if (xAxis) {
                if (x < xAxis->shownMin)
                    below = true;
                if (below && x > xAxis->shownMax && !pointsOnly)
                    hasEdgePoints = true;
            }
            double y = finite(value(PointPosition::Sweep, i, x));
            widen(y);
            xValues[i] = x;
            yValues[i] = y;
        }
        if (hasEdgePoints && xAxis) {
            leftEdgeX = xAxis->shownMin;
            leftEdgeY = finite(value(PointPosition::LeftEdge, -1, leftEdgeX));
            widen(leftEdgeY);
            rightEdgeX = xAxis->shownMax;
            rightEdgeY = finite(value(PointPosition::RightEdge, n, rightEdgeX));
            widen(rightEdgeY);
        }
        if (hasExtraPoints) {
            lowY = finite(value(PointPosition::LowExtra, -1, lowX));
            highY = finite(value(PointPosition::HighExtra, n, highX));
        }
    }
    // A line that widened nothing must not touch the axis: (LargestValue,
    // LowestValue) would read as a reset.
    if (visible && yAxis && widened)
        yAxis->SetRange(ymin, ymax, true, true);
}

void GraphLine::Draw()
{
    if (!visible || !canvas || !xAxis || !yAxis || !xAxis->IsDefined() || !yAxis->IsDefined())
        return;
    TPen& pen = canvas->Pen();
    pen.SetWidth(2);
    pen.SetStyle(psSolid);
    pen.SetColor(color);
    const AxisMapping mx = AxisMapping::FromShownRange(*xAxis);
    const AxisMapping my = AxisMapping::FromShownRange(*yAxis);
    const long long ox = xAxis->originX, oy = yAxis->originY;
    auto coord = [](long long v) {
        return static_cast<int>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
    };
    bool started = false;
    for (std::int32_t i = -1; i <= count; ++i) {
        double x, y;
        if (i == -1) {
            if (hasEdgePoints)
                x = leftEdgeX, y = leftEdgeY;
            else if (hasExtraPoints)
                x = lowX, y = lowY;
            else
                continue;
        } else if (i == count) {
            if (hasEdgePoints)
                x = rightEdgeX, y = rightEdgeY;
            else if (hasExtraPoints)
                x = highX, y = highY;
            else
                continue;
        } else {
            if (!xValues || !yValues)
                continue;
            x = xValues[i];
            y = yValues[i];
        }
        if (!std::isfinite(x))
            continue;
        if (x < xAxis->min)
            continue;
        if (x > xAxis->max) {
            // Measured points need not be sorted: one beyond the range loses no others.
            if (pointsOnly)
                continue;
            if (hasEdgePoints && i != count) {
                i = count - 1;  // the right edge point comes next and last
                continue;
            }
            break;
        }
        if (!std::isfinite(y) || IsSkipValue(y) || IsNoValue(y))
            continue;
        int px = 0, py = 0;
        mx.FactorPixel(x, px);
        my.FactorPixel(y, py);
        long long X = ox + px, Y = oy - py;
        if (pointsOnly) {
            canvas->Rectangle(coord(X), coord(Y - 2), coord(X + 2), coord(Y));
        } else if (!started) {
            canvas->MoveTo(coord(X + 1), coord(Y - 1));
            started = true;
        } else {
            canvas->LineTo(coord(X + 1), coord(Y - 1));
        }
    }
}

EpsilonGraphLine::~EpsilonGraphLine() = default;

}  // namespace vorn
