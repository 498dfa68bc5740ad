/*
 * Fills the permittivity curves of a mixture. A computed curve mixes the two materials' values at
 * the same point index, either alone through Compute or as a whole rule through
 * ComputeMixtureCurves. Measured rows go through ComputeMeasuredCurves, which finds the axis
 * ranges and forms e''/e' in one loop. Both shared passes first check that the curves belong
 * together and return false if not; Mixture::Recompute then computes the curves singly. The
 * materials must already have been computed with the same count.
 */
#include "model/MixtureEpsilonGraphLine.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "model/FrameLoop.h"
#include "model/Material.h"
#include "model/Mixture.h"

namespace vorn {

MixtureEpsilonGraphLine::MixtureEpsilonGraphLine(MixingRule rule, TCanvas* canvas, TColor color, bool ownsValues,
                                                 bool pointsOnly)
    : EpsilonGraphLine(canvas, color, ownsValues, pointsOnly), rule(rule) {}

MixtureEpsilonGraphLine::MixtureEpsilonGraphLine(MixingRule rule, TCanvas* canvas, TColor color, std::int32_t count,
                                                 double* xValues, double* yValues, bool measured)
    : EpsilonGraphLine(canvas, color, count, xValues, yValues, measured), rule(rule) {}

MixtureEpsilonGraphLine::~MixtureEpsilonGraphLine() = default;

// The callback ignores the frequency it is given, since the mixture depends on it only through the
// materials' values at the same index.
void MixtureEpsilonGraphLine::Compute(std::int32_t n) {
    // The materials' curves of the same quantity, computed just before with the same count.
    const GraphLine* line1 = nullptr;
    const GraphLine* line2 = nullptr;
    double v = 0.0;
    double k = 0.0;
    // Without a composition, or with a material or its curve missing, a line pointer stays null
    // and the callback answers NaN.
    if (composition != nullptr) {
        const Material* m1 = composition->material1;
        const Material* m2 = composition->material2;
        if (m1 != nullptr) line1 = quantity == Epsilon1 ? m1->epsilon1Line : m1->epsilon2Line;
        if (m2 != nullptr) line2 = quantity == Epsilon1 ? m2->epsilon1Line : m2->epsilon2Line;
        v = composition->ratio;
        k = composition->k;
    }
    // A measured line (computed false) never calls the value function: it only widens.
    // Sweep points read the materials' arrays directly, as YAt reads them.
    const double* y1 = line1 != nullptr ? line1->yValues : nullptr;
    const double* y2 = line2 != nullptr ? line2->yValues : nullptr;
    const std::int32_t n1 = line1 != nullptr ? line1->count : 0, n2 = line2 != nullptr ? line2->count : 0;
    const double NaN = std::nan("");
    RunComputeFrame(*this, n, [&](PointPosition pos, std::int32_t i, double) {
        if (line1 == nullptr || line2 == nullptr) return NaN;
        if (pos != PointPosition::Sweep) return MixValue(rule, line1->YAt(pos, i), line2->YAt(pos, i), v, k);
        // An index beyond the shorter material's array is mixed as NaN instead of being read.
        return MixValue(rule, (y1 != nullptr && i >= 0 && i < n1) ? y1[i] : NaN,
                        (y2 != nullptr && i >= 0 && i < n2) ? y2[i] : NaN, v, k);
    });
}

bool ComputeMixtureCurves(MixtureEpsilonGraphLine& epsilon1, MixtureEpsilonGraphLine& epsilon2, DeltaGraphLine& delta,
                          std::int32_t n) {
    const MixtureComposition* composition = epsilon1.composition;
    // Comparing the composition pointers ensures that both curves use the same materials, ratio
    // and k. Nothing has been changed when this returns false, so the caller can start afresh.
    if (composition == nullptr || composition != epsilon2.composition || epsilon1.rule != epsilon2.rule ||
        epsilon1.quantity != Epsilon1 || epsilon2.quantity != Epsilon2 || delta.epsilon1Line != &epsilon1 ||
        delta.epsilon2Line != &epsilon2)
        return false;
    const Material* m1 = composition->material1;
    const Material* m2 = composition->material2;
    if (m1 == nullptr || m2 == nullptr) return false;
    const GraphLine* a1 = m1->epsilon1Line;  // e' of material 1 and 2
    const GraphLine* b1 = m2->epsilon1Line;
    const GraphLine* a2 = m1->epsilon2Line;  // e''
    const GraphLine* b2 = m2->epsilon2Line;
    if (a1 == nullptr || b1 == nullptr || a2 == nullptr || b2 == nullptr) return false;
    const MixingRule rule = epsilon1.rule;
    const double v = composition->ratio;
    const double k = composition->k;
    // The sweep points' values first, rule by rule in one loop each (the
    // materials' values at the same index, as YAt reads them).
    const std::int32_t points = n > 0 ? n : 0;
    // MixValues gets bare pointers and a length, so all four arrays must hold at least that many
    // values. With n = 200 and a material of 150 points this pass declines, and Compute then mixes
    // NaN for indices 150 to 199.
    const bool whole = a1->yValues != nullptr && b1->yValues != nullptr && a2->yValues != nullptr &&
                       b2->yValues != nullptr && a1->count >= points && b1->count >= points &&
                       a2->count >= points && b2->count >= points;
    if (!whole) return false;
    // One pair of buffers serves every mixture and is overwritten by each call, so calls must not
    // overlap and no pointer into them may be kept.
    static std::vector<double> values1, values2;  // kept for their capacity
    values1.resize(static_cast<std::size_t>(points));
    values2.resize(static_cast<std::size_t>(points));
    MixValues(rule, a1->yValues, b1->yValues, points, v, k, values1.data());
    MixValues(rule, a2->yValues, b2->yValues, points, v, k, values2.data());
    // Taken after the resizing, which may move the buffers.
    const double* const s1 = values1.data();
    const double* const s2 = values2.data();
    // A false from here is passed on too, and the caller then computes the three curves one by
    // one.
    return RunCurveTriple(epsilon1, epsilon2, delta, n,
                          [&](PointPosition pos, std::int32_t i, double, double& e1, double& e2) {
                              if (pos == PointPosition::Sweep) {
                                  e1 = s1[i];
                                  e2 = s2[i];
                              } else {
                                  e1 = MixValue(rule, a1->YAt(pos, i), b1->YAt(pos, i), v, k);
                                  e2 = MixValue(rule, a2->YAt(pos, i), b2->YAt(pos, i), v, k);
                              }
                          });
}

// Does the work of four separate Compute calls on a measured mixture. The long condition admits
// just the wiring that CreateLines sets up for measured rows; other arrangements get false and are
// left to the single computations.
bool ComputeMeasuredCurves(MixtureEpsilonGraphLine& epsilon1, MixtureEpsilonGraphLine& epsilon2, DeltaGraphLine& delta,
                           ColeColeGraphLine& coleCole, std::int32_t n) {
    // The measured values only widen; tg d takes the rows' frequencies and
    // their ratio, with no edge or extra points; the Cole-Cole curve has no
    // parameters to bound it (no composition) and its ranges are those of e' and e''.
    if (epsilon1.computed || epsilon2.computed || epsilon1.composition != nullptr || !delta.computed ||
        !delta.ownsValues || delta.xSource != &epsilon1 || delta.epsilon1Line != &epsilon1 ||
        delta.epsilon2Line != &epsilon2 || (delta.xAxis != nullptr && !delta.pointsOnly) || delta.hasEdgePoints ||
        delta.hasExtraPoints || coleCole.epsilon1Line != &epsilon1 || coleCole.epsilon2Line != &epsilon2 ||
        &epsilon1 == &epsilon2)
        return false;
    // Sizes the curve's own arrays before they are checked and filled; a negative n counts as 0.
    // The length is then read back from the curve, and both measured curves must match it exactly.
    delta.Resize(n < 0 ? 0 : n);
    const std::int32_t points = delta.count;
    if (points <= 0 || epsilon1.count != points || epsilon2.count != points || !epsilon1.xValues ||
        !epsilon1.yValues || !epsilon2.xValues || !epsilon2.yValues || !delta.xValues || !delta.yValues)
        return false;

    const double NaN = std::nan("");
    // Without a branch per row: what is not finite widens nothing.
    auto finite = [](double y) { return std::fabs(y) <= std::numeric_limits<double>::max(); };
    // Starts inverted, so the first finite value replaces both bounds; the flag tells whether
    // there was one.
    struct Range {
        double min = LargestValue, max = LowestValue;
        bool widened = false;
        // A value that is not finite leaves both bounds as they were: 3, NaN, 5 gives 3 to 5.
        [[gnu::always_inline]] void Widen(double y, bool finite) {
            min = finite && y < min ? y : min;
            max = finite && y > max ? y : max;
            widened |= finite;
        }
    } r1, r2, rd;
    const double* const f = epsilon1.xValues;
    const double* const y1 = epsilon1.yValues;
    const double* const y2 = epsilon2.yValues;
    double* const xd = delta.xValues;
    double* const yd = delta.yValues;
    for (std::int32_t i = 0; i < points; ++i) {
        const double e1 = y1[i], e2 = y2[i];
        const bool finite1 = finite(e1), finite2 = finite(e2);
        r1.Widen(e1, finite1);
        r2.Widen(e2, finite2);
        // e' of 0 has no loss tangent; what is not finite is stored as NaN.
        const double ratio = e2 / e1;
        const bool defined = finite1 && finite2 && e1 != 0.0 && finite(ratio);
        const double d = defined ? ratio : NaN;
        rd.Widen(d, defined);
        xd[i] = f[i];
        yd[i] = d;
    }
    // Skipping curves without a finite value keeps the inverted starting bounds away from the
    // axis.
    for (auto [line, range] : {std::pair<GraphLine*, Range*>{&epsilon1, &r1}, {&epsilon2, &r2}, {&delta, &rd}})
        if (line->visible && line->yAxis && range->widened) line->yAxis->SetRange(range->min, range->max, true, true);
    // The loop has already found the ranges, so the Cole-Cole curve needs no pass of its own. It
    // takes its x range from e' and just the maximum of e'', because its y axis starts at 0.
    coleCole.ShareData();
    coleCole.SetDataRanges(r1.min, r1.max, r1.widened, r2.max, r2.widened);
    return true;
}

}  // namespace vorn
