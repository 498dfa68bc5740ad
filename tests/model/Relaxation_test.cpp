/*
 * Checks the relaxation formula and the curves built on it: permittivity over frequency, loss
 * tangent and the Cole-Cole plot. Expected values come from hand-worked points or from an
 * independent complex-number calculation. Graph supplies the axes and Curves wires four lines to
 * them, with the two permittivity lines feeding the other two, so they must be computed first.
 * Later tests replace those sources with mixture lines holding chosen numbers, then feed in
 * extreme parameters to see that the axis ranges stay finite.
 */
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "config/Props.h"
#include "config/Values.h"
#include "model/GraphLine.h"
#include "model/Material.h"
#include "model/Mixture.h"
#include "model/MixtureEpsilonGraphLine.h"
#include "toolkit/core/RecordingCanvas.h"

using vorn::Axis;
using vorn::MaterialParameters;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// At this frequency 2 pi f tau is 1, so for the Debye parameters e* = 1 + 6 / (1 + i) = 4 - 3i,
// which gives e' = 4 and e'' = 3.
const double DebyeF = 1 / (2 * 3.141592653589793 * 5e-5);  // 3183.0988618 Hz

// e' and e'' from the complex form e* = eopt + D / (1 + (i 2 pi f tau)^(1 - alfa))^beta, e* = e' - i e''.
std::complex<double> Complex(const MaterialParameters& p, double f)
{
    using C = std::complex<double>;
    C base = 1.0 + std::pow(C(0, 2 * 3.141592653589793 * f * p.tau), 1 - p.alfa);
    C e = p.eopt + (p.es - p.eopt) / std::pow(base, p.beta);
    // The sign is flipped so that the imaginary part of the result is e'' itself, positive for a
    // lossy material.
    return {e.real(), -e.imag()};
}

// The five axes of a graph, laid out as the main window does.
struct Graph {
    Graph()
    {
        ResetProps();
        for (Axis* a : {&freq, &value, &delta, &cole1, &cole2}) {
            a->length = 500;
            a->visible = true;
            a->orientation = vorn::Vertical;
        }
        freq.orientation = vorn::Horizontal;
        freq.scale = vorn::Logarithmic;
        freq.length = 700;
        freq.SetRange(1, 1e14, false, false);
        cole1.orientation = vorn::Horizontal;
    }
    // The canvas is declared before the axes because their initialisers take its address, and
    // members are built in declaration order.
    RecordingCanvas canvas;
    Axis freq{&canvas, "f"}, value{&canvas, "e"}, delta{&canvas, "tg"}, cole1{&canvas, "e'"},
        cole2{&canvas, "e''"};
};

// A material's four lines wired as a material wires them.
struct Curves {
    // The lines keep pointers to params, to each other and to the axes of g. A Curves object must
    // therefore not be copied, and g has to outlive it.
    Curves(Graph& g, const MaterialParameters& p, double fMin = 0.1, double fMax = 1e15)
        : params(p),
          e1(&g.canvas, clRed, true, false),
          e2(&g.canvas, clRed, true, false),
          tg(&g.canvas, clRed, true, false),
          cc(&g.canvas, clRed, false, false)
    {
        for (vorn::MaterialEpsilonGraphLine* l : {&e1, &e2}) {
            l->parameters = &params;
            l->xAxis = &g.freq;
            l->yAxis = &g.value;
            l->hasExtraPoints = true;
            // These two far-off frequencies stand in for zero and infinity, where e' tends to es
            // and eopt.
            l->lowX = 1e-100;
            l->highX = 1e100;
        }
        e2.quantity = vorn::Epsilon2;
        // The casts give the braced list a single element type, without which the loop could not
        // deduce one from three different line classes.
        for (vorn::GraphLine* l : {static_cast<vorn::GraphLine*>(&e1), static_cast<vorn::GraphLine*>(&e2),
                                   static_cast<vorn::GraphLine*>(&tg)}) {
            l->sweep = vorn::Logarithmic;
            l->sweepMin = fMin;
            l->sweepMax = fMax;
        }
        tg.xAxis = &g.freq;
        tg.yAxis = &g.delta;
        tg.epsilon1Line = &e1;
        tg.epsilon2Line = &e2;
        cc.xAxis = &g.cole1;
        cc.yAxis = &g.cole2;
        cc.epsilon1Line = &e1;
        cc.epsilon2Line = &e2;
    }
    void Compute(int n)
    {
        // The loss tangent and the Cole-Cole curve read the results of e1 and e2, so running them
        // earlier would use old or absent values.
        e1.Compute(n);
        e2.Compute(n);
        tg.Compute(n);
        cc.Compute(n);
    }
    MaterialParameters params;
    vorn::MaterialEpsilonGraphLine e1, e2;
    vorn::DeltaGraphLine tg;
    vorn::ColeColeGraphLine cc;
};

const MaterialParameters Debye{7, 1, 5e-5, 0, 1};

}  // namespace

TEST(RelaxationTest, DebyePoint)
{
    EXPECT_NEAR(vorn::RelaxationValue(Debye, vorn::Epsilon1, DebyeF), 4, 1e-12);
    EXPECT_NEAR(vorn::RelaxationValue(Debye, vorn::Epsilon2, DebyeF), 3, 1e-12);
    MaterialParameters half = Debye;
    // With alfa 0.5 the base is 1 + sqrt(i) = 1.7071 + 0.7071i, whose squared modulus is 3.4142.
    // So e' = 1 + 6 * 1.7071 / 3.4142 = 4, unchanged, while e'' = 6 * 0.7071 / 3.4142 = 1.2426.
    // The looser tolerance below matches the four decimals written.
    half.alfa = 0.5;
    EXPECT_NEAR(vorn::RelaxationValue(half, vorn::Epsilon1, DebyeF), 4, 1e-12);
    EXPECT_NEAR(vorn::RelaxationValue(half, vorn::Epsilon2, DebyeF), 1.2426, 5e-5);
    // The limits at the extra points.
    EXPECT_NEAR(vorn::RelaxationValue(Debye, vorn::Epsilon1, 1e-100), 7, 1e-12);
    EXPECT_NEAR(vorn::RelaxationValue(Debye, vorn::Epsilon1, 1e100), 1, 1e-12);
    EXPECT_NEAR(vorn::RelaxationValue(Debye, vorn::Epsilon2, 1e100), 0, 1e-12);
}

TEST(RelaxationTest, AgreesWithTheComplexForm)
{
    // Negative alfa is included too: -0.5 raises the exponent to 1.5 and turns the power past 90
    // degrees.
    const double pairs[][2] = {{0, 1}, {0.5, 1}, {0.3, 0.7}, {0.9, 0.2}, {0, 0.5}, {0.75, 1}, {-0.5, 1}, {-0.5, 0.6}};
    // With tau 1e-6 the relaxation frequency is about 1.6e5 Hz, so these lie on both sides of it.
    // DebyeF is just one more sample here.
    const double freqs[] = {1, 100, DebyeF, 1e5, 1e9, 1e14};
    for (const auto& ab : pairs) {
        MaterialParameters p{80, 5, 1e-6, ab[0], ab[1]};
        for (double f : freqs) {
            std::complex<double> want = Complex(p, f);
            double e1 = vorn::RelaxationValue(p, vorn::Epsilon1, f);
            double e2 = vorn::RelaxationValue(p, vorn::Epsilon2, f);
            EXPECT_NEAR(e1, want.real(), 1e-12 * std::abs(want.real())) << ab[0] << " " << ab[1] << " " << f;
            // The tolerance is relative; the tiny floor keeps it above zero if the expected e''
            // vanishes.
            EXPECT_NEAR(e2, want.imag(), 1e-12 * std::max(std::abs(want.imag()), 1e-300))
                << ab[0] << " " << ab[1] << " " << f;
        }
    }
}

TEST(RelaxationTest, MaterialCurvesAndLossTangentAtTheDebyePoint)
{
    Graph g;
    // The sweep starts exactly at the Debye point, so index 0 must give 4, 3 and their ratio 3 / 4
    // = 0.75.
    Curves c(g, Debye, DebyeF, DebyeF * 100);
    c.Compute(3);
    EXPECT_NEAR(c.e1.yValues[0], 4, 1e-12);
    EXPECT_NEAR(c.e2.yValues[0], 3, 1e-12);
    EXPECT_NEAR(c.tg.yValues[0], 0.75, 1e-12);
    EXPECT_EQ(c.tg.xValues[1], c.e1.xValues[1]);  // the same sweep
    EXPECT_FALSE(c.tg.hasExtraPoints);
    EXPECT_NEAR(c.e1.lowY, 7, 1e-12);
    EXPECT_NEAR(c.e1.highY, 1, 1e-12);
}

TEST(RelaxationTest, SweepBeyondTheAxisEvaluatesEdgePoints)
{
    Graph g;
    Curves c(g, Debye);
    c.Compute(1000);
    ASSERT_TRUE(c.e1.hasEdgePoints);
    EXPECT_EQ(c.e1.leftEdgeX, 1);
    EXPECT_EQ(c.e1.rightEdgeX, 1e14);
    EXPECT_DOUBLE_EQ(c.e1.leftEdgeY, vorn::RelaxationValue(Debye, vorn::Epsilon1, 1));
    // The value axis covers the sweep (e'' at 1e15 Hz is the smallest), not the
    // extra points (e'' about 1e-96 at 1e100 Hz).
    EXPECT_DOUBLE_EQ(g.value.min, c.e2.yValues[999]);
    EXPECT_DOUBLE_EQ(g.value.max, c.e1.yValues[0]);
    // At 1e15 Hz e'' is about 6 / 3.1e11 = 1.9e-11, just above this bound, whereas an extra point
    // leaking into the range would fall far below it.
    EXPECT_GT(g.value.min, 1e-12);

    Graph h;
    // This sweep ends exactly where the axis does, so nothing is cut off and no edge points are
    // needed.
    Curves inside(h, Debye, 1, 1e14);
    inside.Compute(1000);
    EXPECT_FALSE(inside.e1.hasEdgePoints);
}

TEST(RelaxationTest, ColeColeSharesTheArraysAndBoundsByTheParameters)
{
    Graph g;
    Curves c(g, Debye);
    c.Compute(200);
    EXPECT_EQ(c.cc.count, 200);
    // The curve plots e'' against e', so the y values of both sources become its coordinates. It
    // borrows them, hence ownsValues is false.
    EXPECT_EQ(c.cc.xValues, c.e1.yValues);
    EXPECT_EQ(c.cc.yValues, c.e2.yValues);
    EXPECT_FALSE(c.cc.ownsValues);
    EXPECT_TRUE(c.cc.hasExtraPoints);
    EXPECT_FALSE(c.cc.hasEdgePoints);
    // The low-frequency end carries the larger e', so lowX is about 7 and lies at the right of the
    // plot.
    EXPECT_EQ(c.cc.lowX, c.e1.lowY);
    EXPECT_EQ(c.cc.highY, c.e2.highY);
    EXPECT_EQ(g.cole2.min, 0);
    // The top of the Debye arc is (7 - 1) / 2 = 3, reached whether or not a sample falls exactly
    // on it.
    EXPECT_NEAR(g.cole2.max, 3, 1e-12);
    EXPECT_NEAR(g.cole1.min, 1, 1e-12);
    EXPECT_NEAR(g.cole1.max, 7, 1e-12);

    // Hidden, it still takes over the arrays but widens neither axis.
    g.cole1.SetRange(LargestValue, LowestValue, true, true);
    g.cole2.SetRange(LargestValue, LowestValue, true, true);
    // The point count also drops from 200 to 100, so a hidden curve that skipped its update would
    // be caught still reporting 200.
    c.cc.visible = false;
    c.Compute(100);
    EXPECT_EQ(c.cc.count, 100);
    EXPECT_EQ(c.cc.xValues, c.e1.yValues);
    EXPECT_EQ(g.cole1.min, LargestValue);
    EXPECT_EQ(g.cole1.max, LowestValue);
    EXPECT_EQ(g.cole2.min, LargestValue);
    EXPECT_EQ(g.cole2.max, LowestValue);
}

TEST(RelaxationTest, ColeColeOfAMeasuredMixtureUsesTheData)
{
    Graph g;
    // Both lines share f, and all three arrays live on the stack, so the lines may only borrow
    // them.
    double f[3] = {1, 10, 100}, e1[3] = {5, 4, NaN}, e2[3] = {0.5, 2, 1};
    vorn::MixtureEpsilonGraphLine m1(vorn::Lichtenecker, &g.canvas, clRed, 3, f, e1, true);
    vorn::MixtureEpsilonGraphLine m2(vorn::Lichtenecker, &g.canvas, clRed, 3, f, e2, true);
    vorn::ColeColeGraphLine cc(&g.canvas, clRed, false, true);
    cc.xAxis = &g.cole1;
    cc.yAxis = &g.cole2;
    cc.epsilon1Line = &m1;
    cc.epsilon2Line = &m2;
    cc.Compute(3);
    // The NaN is ignored, leaving 4 to 5. The e'' axis starts at 0 although the smallest measured
    // value is 0.5.
    EXPECT_EQ(g.cole1.min, 4);
    EXPECT_EQ(g.cole1.max, 5);
    EXPECT_EQ(g.cole2.min, 0);
    EXPECT_EQ(g.cole2.max, 2);
}

TEST(RelaxationTest, ColeColeOfAComputedMixtureUsesMaterialOne)
{
    Graph g;
    vorn::Material glass(nullptr);
    glass.parameters = {9, 3, 1e-6, 0.2, 0.8};
    vorn::MixtureComposition comp;
    comp.material1 = &glass;
    comp.material2 = &glass;
    comp.ratio = 0.5;
    vorn::MixtureEpsilonGraphLine m1(vorn::Maxwell, &g.canvas, clRed, true, false);
    vorn::MixtureEpsilonGraphLine m2(vorn::Maxwell, &g.canvas, clRed, true, false);
    // Only the e' line receives the composition and the extra points; the Cole-Cole curve finds
    // both through it.
    m1.composition = &comp;
    m1.Resize(2);
    m2.Resize(2);
    // The values are set by hand to disagree with the material, which shows where each bound comes
    // from.
    m1.yValues[0] = 8;
    m1.yValues[1] = 4;
    m2.yValues[0] = 1;
    m2.yValues[1] = 10;  // the data would say 10
    m1.hasExtraPoints = true;
    m1.lowY = 8.5;
    m1.highY = 3.5;
    vorn::ColeColeGraphLine cc(&g.canvas, clRed, false, false);
    cc.xAxis = &g.cole1;
    cc.yAxis = &g.cole2;
    cc.epsilon1Line = &m1;
    cc.epsilon2Line = &m2;
    cc.Compute(2);
    // The height is (9 - 3) / 2 = 3 from the material. The width comes from the extra points, 3.5
    // to 8.5, not from the data's 4 to 8.
    EXPECT_NEAR(g.cole2.max, 3, 1e-12);
    EXPECT_EQ(g.cole1.min, 3.5);
    EXPECT_EQ(g.cole1.max, 8.5);
}

TEST(RelaxationTest, LossTangentOfZeroPermittivityIsUndefined)
{
    Graph g;
    double f[3] = {1, 10, 100}, e1[3] = {2, 0, 4}, e2[3] = {1, 1, 1};
    vorn::MixtureEpsilonGraphLine m1(vorn::Lichtenecker, &g.canvas, clRed, 3, f, e1, true);
    vorn::MixtureEpsilonGraphLine m2(vorn::Lichtenecker, &g.canvas, clRed, 3, f, e2, true);
    vorn::DeltaGraphLine tg(&g.canvas, clRed, true, true);
    tg.xAxis = &g.freq;
    tg.yAxis = &g.delta;
    tg.epsilon1Line = &m1;
    tg.epsilon2Line = &m2;
    tg.sweep = vorn::Logarithmic;
    tg.sweepMin = 1;
    tg.sweepMax = 100;
    tg.xSource = &m1;  // at the measured frequencies
    tg.Compute(3);
    EXPECT_EQ(tg.yValues[0], 0.5);
    // Dividing 1 by 0 would give infinity and ruin the axis range; NaN marks the point as
    // undefined, and the range stays at 0.25 to 0.5.
    EXPECT_TRUE(std::isnan(tg.yValues[1]));
    EXPECT_EQ(tg.yValues[2], 0.25);
    EXPECT_EQ(tg.xValues[1], 10);
    EXPECT_EQ(g.delta.min, 0.25);
    EXPECT_EQ(g.delta.max, 0.5);
    tg.Draw();
    // Each measured point is drawn as a rectangle, and the undefined one is left out.
    EXPECT_EQ(g.canvas.OpsOf(CanvasOp::Rect).size(), 2u);
}

TEST(RelaxationTest, DegenerateParametersNeverReachAnAxisRange)
{
    // The cases include zero and negative tau, equal and swapped limits, and exponents at or past
    // their usual ends. Alfa 1 makes the power 1 at each frequency, so e' is flat at 4. Tau 1e300
    // overflows once multiplied by a high frequency, and 1e308 minus -1e308 overflows by itself.
    const MaterialParameters cases[] = {
        {7, 1, 0, 0, 1},       {7, 7, 5e-5, 0, 1},    {1, 7, 5e-5, 0, 1},    {7, 1, 5e-5, 0.99, 1},
        {7, 1, 5e-5, 1, 1},    {7, 1, 5e-5, 1.5, 1},  {7, 1, 5e-5, -0.5, 1}, {7, 1, 5e-5, 0, 0},
        {7, 1, 5e-5, 0, -4},   {7, 1, 0, 1.5, -4},    {7, 1, -1e-3, 0.5, 1}, {7, 1, 1e300, 0, 1},
        {1e308, -1e308, 1, 0, 1}, {NaN, 1, 5e-5, 0, 1},
    };
    for (const MaterialParameters& p : cases) {
        SCOPED_TRACE(::testing::Message() << p.es << " " << p.eopt << " " << p.tau << " " << p.alfa << " "
                                          << p.beta);
        // A new graph for each case keeps one case's axis bounds from hiding the next one's.
        Graph g;
        Curves c(g, p);
        ASSERT_NO_THROW(c.Compute(100));
        // The second pass meets the axis ranges and arrays left by the first.
        ASSERT_NO_THROW(c.Compute(100));
        for (Axis* a : {&g.value, &g.delta, &g.cole1, &g.cole2}) {
            // Still inverted means no usable value reached this axis, which is allowed.
            if (a->min == LargestValue && a->max == LowestValue)
                continue;  // left alone
            EXPECT_TRUE(std::isfinite(a->min)) << a->name;
            EXPECT_TRUE(std::isfinite(a->max)) << a->name;
            EXPECT_TRUE(std::isfinite(a->shownMin)) << a->name;
            EXPECT_TRUE(std::isfinite(a->pitch)) << a->name;
        }
        // Drawing only has to finish without throwing, even on axes that were never given a range.
        c.e1.Draw();
        c.e2.Draw();
        c.tg.Draw();
        c.cc.Draw();
        for (Axis* a : {&g.freq, &g.value, &g.delta, &g.cole1, &g.cole2})
            a->Draw();
    }
}
