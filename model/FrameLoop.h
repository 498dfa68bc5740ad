#pragma once
// Internal to the model: the compute frame of the sampled curves
// (GraphLine::ComputeFrame) as a template, so that the curves' value functions
// are inlined into the loop over their 10000 points, and the one-pass
// computation of a material's or a mixing rule's e', e'' and tg d curves.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "config/Values.h"
#include "model/Axis.h"
#include "model/GraphLine.h"
#include "model/MixingRules.h"

namespace vorn {

// value(PointPosition, i, x) -> y. The frame itself is the one of GraphLine::ComputeFrame.
template <class Value>
void RunComputeFrame(GraphLine& line, std::int32_t n, Value&& value)
{
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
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
    line.Resize(n);
    n = line.count;  // a line over borrowed arrays keeps its own count
    double* const xs = line.xValues;
    double* const ys = line.yValues;
    if (!xs || !ys)
        n = 0;

    if (!line.computed) {
        // Measured values stay as read; they only widen the range.
        for (std::int32_t i = 0; i < n; ++i)
            widen(ys[i]);
    } else {
        const ScaleType sweep = line.sweep;
        const GraphLine* const source = line.xSource;
        double step = NaN;
        bool sweeping = !source && (sweep == Linear || sweep == Logarithmic);
        if (sweeping && n > 1) {
            if (sweep == Linear)
                step = (line.sweepMax - line.sweepMin) / (n - 1);
            else if (line.sweepMin > 0.0 && line.sweepMax > 0.0)
                step = std::pow(10.0, (std::log10(line.sweepMax) - std::log10(line.sweepMin)) / (n - 1));
        }
        if (sweeping && sweep == Logarithmic && !(line.sweepMin > 0.0))
            sweeping = false, step = NaN;  // no frequency to sweep from: the points are undefined

        // Edge detection: a point left of the drawn range, then one right of
        // it (a points-only line never has edge points).
        const bool detect = line.xAxis != nullptr && !line.pointsOnly;
        const double shownMin = detect ? line.xAxis->shownMin : 0.0;
        const double shownMax = detect ? line.xAxis->shownMax : 0.0;
        const bool edgesAllowed = !line.pointsOnly;
        bool below = false, edges = line.hasEdgePoints;
        const bool fromSource = source != nullptr;
        const bool fromSweep = !fromSource && (sweep == Linear || sweep == Logarithmic);
        const double* const sx = fromSource ? source->xValues : nullptr;
        const std::int32_t sn = fromSource ? source->count : 0;
        double x = sweeping ? line.sweepMin : NaN;
        for (std::int32_t i = 0; i < n; ++i) {
            if (fromSource)
                x = (sx && i < sn) ? sx[i] : NaN;
            else if (fromSweep) {
                if (sweeping && i > 0)
                    x = sweep == Linear ? x + step : x * step;
            } else
                x = xs[i];
            if (detect) {
                if (x < shownMin)
                    below = true;
                if (below && x > shownMax && edgesAllowed)
                    edges = true;
            }
            const double y = finite(value(PointPosition::Sweep, i, x));
            widen(y);
            xs[i] = x;
            ys[i] = y;
        }
        line.hasEdgePoints = edges;
        if (line.hasEdgePoints && line.xAxis) {
            line.leftEdgeX = line.xAxis->shownMin;
            line.leftEdgeY = finite(value(PointPosition::LeftEdge, -1, line.leftEdgeX));
            widen(line.leftEdgeY);
            line.rightEdgeX = line.xAxis->shownMax;
            line.rightEdgeY = finite(value(PointPosition::RightEdge, n, line.rightEdgeX));
            widen(line.rightEdgeY);
        }
        if (line.hasExtraPoints) {
            line.lowY = finite(value(PointPosition::LowExtra, -1, line.lowX));
            line.highY = finite(value(PointPosition::HighExtra, n, line.highX));
        }
    }
    // A line that widened nothing must not touch the axis: (LargestValue,
    // LowestValue) would read as a reset.
    if (line.visible && line.yAxis && widened)
        line.yAxis->SetRange(ymin, ymax, true, true);
}

}  // namespace vorn

namespace vorn {

class MaterialEpsilonGraphLine;
class MixtureEpsilonGraphLine;
class DeltaGraphLine;
class ColeColeGraphLine;

// The e', e'' and tg d curves of one material, or of one mixing rule, in one
// pass over their common sweep: the same points, values, flags and axis
// widenings, in the same order, as computing the three one after another.
// False (and nothing done) when the curves do not share their sweep; the
// caller then computes them one by one.
bool ComputeMaterialCurves(MaterialEpsilonGraphLine& epsilon1, MaterialEpsilonGraphLine& epsilon2,
                           DeltaGraphLine& delta, std::int32_t count);
bool ComputeMixtureCurves(MixtureEpsilonGraphLine& epsilon1, MixtureEpsilonGraphLine& epsilon2, DeltaGraphLine& delta,
                          std::int32_t count);
// A measured mixture's e', e'' and tg d curves and its Cole-Cole ranges in one
// pass over the rows: the same values and axis widenings, in the same order,
// as computing the four one after another. False (and nothing done) when the
// curves are not linked as a measured mixture links them.
bool ComputeMeasuredCurves(MixtureEpsilonGraphLine& epsilon1, MixtureEpsilonGraphLine& epsilon2, DeltaGraphLine& delta,
                           ColeColeGraphLine& coleCole, std::int32_t count);
// MixValue of n pairs: out[i] = MixValue(rule, e1[i], e2[i], v, k).
void MixValues(MixingRule rule, const double* e1, const double* e2, std::int32_t n, double v, double k, double* out);

// The pass itself. both(pos, i, x, e1, e2) gives e' and e'' at a position.
template <class Both>
bool RunCurveTriple(GraphLine& l1, GraphLine& l2, GraphLine& ld, std::int32_t n, Both&& both)
{
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    auto sweeps = [&](const GraphLine& a, const GraphLine& b) {
        return a.sweep == b.sweep && same(a.sweepMin, b.sweepMin) && same(a.sweepMax, b.sweepMax) &&
               a.xAxis == b.xAxis && a.pointsOnly == b.pointsOnly && !a.xSource && !b.xSource;
    };
    const GraphLine* lines[3] = {&l1, &l2, &ld};
    for (const GraphLine* l : lines)
        if (!l->computed || !l->ownsValues || (l->sweep != Linear && l->sweep != Logarithmic))
            return false;
    if (&l1 == &l2 || &l1 == &ld || &l2 == &ld || !sweeps(l1, l2) || !sweeps(l1, ld))
        return false;
    Axis* const xAxis = l1.xAxis;
    if (xAxis && (xAxis == l1.yAxis || xAxis == l2.yAxis || xAxis == ld.yAxis))
        return false;  // a widening would move the sweep's frame under the next curve

    if (n < 0)
        n = 0;
    for (GraphLine* l : {&l1, &l2, &ld})
        l->Resize(n);
    if (l1.count != n || l2.count != n || ld.count != n)
        return false;
    if (n > 0 && (!l1.xValues || !l1.yValues || !l2.xValues || !l2.yValues || !ld.xValues || !ld.yValues))
        return false;

    // The values here are finite or NaN, and NaN compares false: a range
    // has been widened exactly when one of its ends has moved.
    const double unsetMin = LargestValue, unsetMax = LowestValue;
    struct Range {
        double min, max;
        void Widen(double y)
        {
            min = y < min ? y : min;
            max = y > max ? y : max;
        }
    } r1{unsetMin, unsetMax}, r2{unsetMin, unsetMax}, rd{unsetMin, unsetMax};
    auto widened = [&](const Range& r) { return r.min != unsetMin || r.max != unsetMax; };
    auto finite = [](double y) { return std::isfinite(y) ? y : NaN; };
    // tg d of two stored values, as DeltaGraphLine::Compute divides them.
    auto tangent = [](double e1, double e2) {
        if (!std::isfinite(e1) || !std::isfinite(e2) || e1 == 0.0)
            return NaN;
        return e2 / e1;
    };

    const ScaleType sweep = l1.sweep;
    double step = NaN;
    bool sweeping = true;
    if (n > 1) {
        if (sweep == Linear)
            step = (l1.sweepMax - l1.sweepMin) / (n - 1);
        else if (l1.sweepMin > 0.0 && l1.sweepMax > 0.0)
            step = std::pow(10.0, (std::log10(l1.sweepMax) - std::log10(l1.sweepMin)) / (n - 1));
    }
    if (sweep == Logarithmic && !(l1.sweepMin > 0.0))
        sweeping = false, step = NaN;

    const bool detect = xAxis != nullptr;
    const double shownMin = detect ? xAxis->shownMin : 0.0;
    const double shownMax = detect ? xAxis->shownMax : 0.0;
    const bool edgesAllowed = !l1.pointsOnly;
    bool below = false, beyond = false;
    double* const x1 = l1.xValues;
    double* const y1 = l1.yValues;
    double* const x2 = l2.xValues;
    double* const y2 = l2.yValues;
    double* const xd = ld.xValues;
    double* const yd = ld.yValues;
    double x = sweeping ? l1.sweepMin : NaN;
    for (std::int32_t i = 0; i < n; ++i) {
        if (sweeping && i > 0)
            x = sweep == Linear ? x + step : x * step;
        if (detect) {
            if (x < shownMin)
                below = true;
            if (below && x > shownMax && edgesAllowed)
                beyond = true;
        }
        double e1 = 0.0, e2 = 0.0;
        both(PointPosition::Sweep, i, x, e1, e2);
        e1 = finite(e1);
        e2 = finite(e2);
        // tangent() for values that are finite or NaN (a NaN divides to NaN).
        const double d = finite(e1 == 0.0 ? NaN : e2 / e1);
        r1.Widen(e1);
        r2.Widen(e2);
        rd.Widen(d);
        x1[i] = x;
        y1[i] = e1;
        x2[i] = x;
        y2[i] = e2;
        xd[i] = x;
        yd[i] = d;
    }
    if (beyond) {
        l1.hasEdgePoints = true;
        l2.hasEdgePoints = true;
        ld.hasEdgePoints = true;
    }
    // Edge and extra points of e' and e'', each by its own flags.
    auto ends = [&](GraphLine& l, Range& r, bool first) {
        double e1 = 0.0, e2 = 0.0;
        if (l.hasEdgePoints && xAxis) {
            l.leftEdgeX = xAxis->shownMin;
            both(PointPosition::LeftEdge, -1, l.leftEdgeX, e1, e2);
            l.leftEdgeY = finite(first ? e1 : e2);
            r.Widen(l.leftEdgeY);
            l.rightEdgeX = xAxis->shownMax;
            both(PointPosition::RightEdge, n, l.rightEdgeX, e1, e2);
            l.rightEdgeY = finite(first ? e1 : e2);
            r.Widen(l.rightEdgeY);
        }
        if (l.hasExtraPoints) {
            both(PointPosition::LowExtra, -1, l.lowX, e1, e2);
            l.lowY = finite(first ? e1 : e2);
            both(PointPosition::HighExtra, n, l.highX, e1, e2);
            l.highY = finite(first ? e1 : e2);
        }
    };
    ends(l1, r1, true);
    ends(l2, r2, false);
    if (ld.hasEdgePoints && xAxis) {
        ld.leftEdgeX = xAxis->shownMin;
        ld.leftEdgeY = finite(tangent(l1.leftEdgeY, l2.leftEdgeY));
        rd.Widen(ld.leftEdgeY);
        ld.rightEdgeX = xAxis->shownMax;
        ld.rightEdgeY = finite(tangent(l1.rightEdgeY, l2.rightEdgeY));
        rd.Widen(ld.rightEdgeY);
    }
    if (ld.hasExtraPoints) {
        ld.lowY = finite(tangent(l1.lowY, l2.lowY));
        ld.highY = finite(tangent(l1.highY, l2.highY));
    }
    if (l1.visible && l1.yAxis && widened(r1))
        l1.yAxis->SetRange(r1.min, r1.max, true, true);
    if (l2.visible && l2.yAxis && widened(r2))
        l2.yAxis->SetRange(r2.min, r2.max, true, true);
    if (ld.visible && ld.yAxis && widened(rd))
        ld.yAxis->SetRange(rd.min, rd.max, true, true);
    return true;
}

}  // namespace vorn
