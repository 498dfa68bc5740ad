// Computations of the material's permittivity, the loss tangent and the Cole-Cole curve.
#include <algorithm>
#include <cmath>
#include <limits>

#include "config/Values.h"
#include "model/FrameLoop.h"
#include "model/GraphLine.h"
#include "model/Material.h"
#include "model/Mixture.h"
#include "model/MixtureEpsilonGraphLine.h"

namespace vorn {

namespace {

constexpr double Pi = 3.141592653589793;
constexpr double TwoPi = 6.283185307179586;
constexpr double InvTwoPi = 0.15915494309189535;
// Marks an undefined value throughout these computations.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The parameter terms that do not depend on the frequency.
struct Relaxation {
    // P and Q are the real and imaginary parts of i^(1 - alfa). For alfa = 0 they are 0 and 1 and
    // the exponent is 1.
    explicit Relaxation(const MaterialParameters& p)
        : eopt(p.eopt),
          alfa(p.alfa),
          beta(p.beta),
          delta(p.es - p.eopt),
          P(std::sin((0.5 * p.alfa) * Pi)),
          Q(std::cos((0.5 * p.alfa) * Pi)),
          w(TwoPi * p.tau),
          exponent(1 - p.alfa),
          halfBeta(-p.beta / 2)
    {
    }

    // (w f)^(1 - alfa); the power 1 is the base itself, which pow gives exactly.
    double Base(double f) const { return exponent == 1.0 ? w * f : std::pow(w * f, exponent); }

    // Evaluates eopt + delta / (1 + (i w f)^(1 - alfa))^beta in polar form, with e'' as the
    // negated imaginary part. A + iB is the bracket, r its squared modulus and theta its argument.
    // With alfa = 0, beta = 1 and w f = 1: A = B = 1, r = 2, theta = Pi/4, so e' = eopt + delta/2
    // and e'' = delta/2.
    double Value(Quantity q, double f) const
    {
        double W = Base(f);
        double A = 1 + W * P;
        double B = W * Q;
        double r = A * A + B * B;
        // atan(B / A) is the argument only while A > 0 (alfa < 0 can make A <= 0).
        double theta = A > 0 ? std::atan(B / A) : std::atan2(B, A);
        // Since r is the squared modulus, the power -beta/2 gives the modulus to the power -beta.
        double v = q == Epsilon1 ? eopt + delta * std::pow(r, halfBeta) * std::cos(beta * theta)
                                 : delta * std::pow(r, halfBeta) * std::sin(beta * theta);
        // Overflow ends up as NaN as well, so an infinite value never leaves here.
        return std::isfinite(v) ? v : NaN;
    }

    // e' and e'' at once: the same operations as Value, the shared ones done once.
    void Both(double f, double& e1, double& e2) const
    {
        // Must stay in step with Value, because a curve may be computed by either route; change
        // the formula in both.
        double W = Base(f);
        double A = 1 + W * P;
        double B = W * Q;
        double r = A * A + B * B;
        double theta = A > 0 ? std::atan(B / A) : std::atan2(B, A);
        // The same leading product as in Value, where multiplication also groups from the left.
        double m = delta * std::pow(r, halfBeta);
        double v1 = eopt + m * std::cos(beta * theta);
        double v2 = m * std::sin(beta * theta);
        e1 = std::isfinite(v1) ? v1 : NaN;
        e2 = std::isfinite(v2) ? v2 : NaN;
    }

    // Copies of the parameters and terms derived from them; later parameter changes are not seen,
    // so each computation builds a new object.
    double eopt, alfa, beta, delta, P, Q, w, exponent, halfBeta;
};

}  // namespace

// Derives all terms anew for a single value; loops over many points keep one Relaxation instead.
double RelaxationValue(const MaterialParameters& p, Quantity q, double f)
{
    return Relaxation(p).Value(q, f);
}

// ---------------------------------------------------------------------------

MaterialEpsilonGraphLine::MaterialEpsilonGraphLine(TCanvas* canvas, TColor color, bool ownsValues,
                                                   bool pointsOnly)
    : EpsilonGraphLine(canvas, color, ownsValues, pointsOnly)
{
}

MaterialEpsilonGraphLine::~MaterialEpsilonGraphLine() = default;

void MaterialEpsilonGraphLine::Compute(std::int32_t n)
{
    // Without parameters the frame still runs, and each value it asks for is NaN.
    if (!parameters) {
        RunComputeFrame(*this, n, [](PointPosition, std::int32_t, double) { return NaN; });
        return;
    }
    const Relaxation model(*parameters);
    const Quantity q = quantity;
    RunComputeFrame(*this, n, [&](PointPosition, std::int32_t, double f) { return model.Value(q, f); });
}

bool ComputeMaterialCurves(MaterialEpsilonGraphLine& epsilon1, MaterialEpsilonGraphLine& epsilon2,
                           DeltaGraphLine& delta, std::int32_t n)
{
    // Compares the parameter pointers and not their contents: two curves with equal but separate
    // parameters are refused and must be computed singly.
    if (!epsilon1.parameters || epsilon1.parameters != epsilon2.parameters || epsilon1.quantity != Epsilon1 ||
        epsilon2.quantity != Epsilon2 || delta.epsilon1Line != &epsilon1 || delta.epsilon2Line != &epsilon2)
        return false;
    // The relaxation model once per point for both curves.
    const Relaxation model(*epsilon1.parameters);
    return RunCurveTriple(epsilon1, epsilon2, delta, n,
                          [&](PointPosition, std::int32_t, double f, double& e1, double& e2) { model.Both(f, e1, e2); });
}

// ---------------------------------------------------------------------------

DeltaGraphLine::DeltaGraphLine(TCanvas* canvas, TColor color, bool ownsValues, bool pointsOnly)
    : GraphLine(canvas, color, ownsValues, pointsOnly)
{
}

DeltaGraphLine::~DeltaGraphLine() = default;

// Needs the e' and e'' curves computed beforehand, as it just divides their stored values.
void DeltaGraphLine::Compute(std::int32_t n)
{
    // Sweep points read the arrays directly, as YAt reads them.
    const GraphLine* l1 = epsilon1Line;
    const GraphLine* l2 = epsilon2Line;
    const double* y1 = l1 ? l1->yValues : nullptr;
    const double* y2 = l2 ? l2->yValues : nullptr;
    const std::int32_t n1 = l1 ? l1->count : 0, n2 = l2 ? l2->count : 0;
    RunComputeFrame(*this, n, [&](PointPosition pos, std::int32_t i, double) {
        if (!l1 || !l2)
            return NaN;
        double e1, e2;
        if (pos == PointPosition::Sweep) {
            // With 100 points asked for and 80 in the source, indices 80 to 99 give NaN.
            e1 = (y1 && i >= 0 && i < n1) ? y1[i] : NaN;
            e2 = (y2 && i >= 0 && i < n2) ? y2[i] : NaN;
        } else {
            e1 = l1->YAt(pos, i);
            e2 = l2->YAt(pos, i);
        }
        // e' of 0 (only from measured values) has no loss tangent.
        if (!std::isfinite(e1) || !std::isfinite(e2) || e1 == 0.0)
            return NaN;
        // Reached with finite values and a nonzero e': e' = 4 and e'' = 1 give 0.25.
        return e2 / e1;
    });
}

// ---------------------------------------------------------------------------

ColeColeGraphLine::ColeColeGraphLine(TCanvas* canvas, TColor color, bool ownsValues, bool pointsOnly)
    : GraphLine(canvas, color, ownsValues, pointsOnly)
{
}

ColeColeGraphLine::~ColeColeGraphLine() = default;

// Borrows the arrays of the e' and e'' curves without copying. The pointers hold until a source
// reallocates or dies, so each computation calls this again.
void ColeColeGraphLine::ShareData()
{
    // Clearing everything keeps a curve with a missing source from pointing at arrays of an
    // earlier call.
    if (!epsilon1Line || !epsilon2Line) {
        count = 0;
        xValues = nullptr;
        yValues = nullptr;
        hasExtraPoints = false;
        hasEdgePoints = false;
        return;
    }
    // Both lines have the same count; the smaller one keeps every read in bounds.
    count = std::min(epsilon1Line->count, epsilon2Line->count);
    // The frequency drops out: each point has e' as its x and e'' at the same index as its y.
    xValues = epsilon1Line->yValues;
    yValues = epsilon2Line->yValues;
    hasExtraPoints = epsilon1Line->hasExtraPoints;
    // The extra points pair up the same way, from the y values stored in the two source curves.
    lowX = epsilon1Line->lowY;
    lowY = epsilon2Line->lowY;
    highX = epsilon1Line->highY;
    highY = epsilon2Line->highY;
    hasEdgePoints = false;
}

// The requested count is ignored, as the length comes from the source curves.
void ColeColeGraphLine::Compute(std::int32_t)
{
    ShareData();

    const MaterialParameters* params = nullptr;
    // The actual type of the e' curve decides where the parameters come from; a mixture uses those
    // of material 1. A measured mixture has no composition, so the pointer stays null and the data
    // are scanned below.
    if (auto* m = dynamic_cast<const MaterialEpsilonGraphLine*>(epsilon1Line))
        params = m->parameters;
    else if (auto* x = dynamic_cast<const MixtureEpsilonGraphLine*>(epsilon1Line))
        if (x->composition && x->composition->material1)
            params = &x->composition->material1->parameters;

    // Keeps a zero, negative or NaN tau out of the division.
    if (params && params->tau > 0.0) {
        // At this frequency w * f0 is 1, so ymax is half of delta: es = 10 and eopt = 2 give 8 * 1
        // / (1 + 1) = 4.
        double f0 = (1 / params->tau) * InvTwoPi;
        double w = TwoPi * params->tau;
        double delta = params->es - params->eopt;
        double ymax = delta * (w * f0) / (w * w * f0 * f0 + 1);
        // Falls through to the data when a bound is not finite, for example after 1 / tau has
        // overflowed.
        if (std::isfinite(ymax) && std::isfinite(highX) && std::isfinite(lowX)) {
            if (visible) {
                // highX takes the place of the minimum because e' of a relaxation falls from es
                // towards eopt as the frequency rises.
                if (xAxis)
                    xAxis->SetRange(highX, lowX, true, true);
                if (yAxis)
                    yAxis->SetRange(0, ymax, true, true);
            }
            // Also leaves for a hidden curve, which needs no ranges and so no scan.
            return;
        }
    }

    // From the data: a measured mixture, or bounds that the parameters cannot give.
    double ymax = LowestValue, xmin = LargestValue, xmax = LowestValue;
    bool haveY = false, haveX = false;
    for (std::int32_t i = 0; i < count; ++i) {
        // The two coordinates are tested separately, so a row with an undefined e'' still
        // contributes its e' to the x range.
        if (yValues && std::isfinite(yValues[i])) {
            if (yValues[i] > ymax)
                ymax = yValues[i];
            haveY = true;
        }
        if (xValues && std::isfinite(xValues[i])) {
            if (xValues[i] < xmin)
                xmin = xValues[i];
            if (xValues[i] > xmax)
                xmax = xValues[i];
            haveX = true;
        }
    }
    SetDataRanges(xmin, xmax, haveX, ymax, haveY);
}

// Shared by the scan above and by ComputeMeasuredCurves. The flags keep the starting bounds of an
// empty scan off the axes, and y needs no minimum because its range begins at 0.
void ColeColeGraphLine::SetDataRanges(double xmin, double xmax, bool haveX, double ymax, bool haveY)
{
    if (visible) {
        if (xAxis && haveX)
            xAxis->SetRange(xmin, xmax, true, true);
        if (yAxis && haveY)
            yAxis->SetRange(0, ymax, true, true);
    }
}

}  // namespace vorn
