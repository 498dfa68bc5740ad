/*
 * Exercises mixtures of both kinds: those computed from two materials by three mixing rules, and
 * those holding measured rows. A computed mixture first recomputes its materials, then combines
 * their e' and e'' for each shown rule, derives tg d and Cole-Cole from the results, and couples
 * the axes. A measured mixture keeps its data in the curves of the first rule and has none for the
 * others. Ownership is tested by deleting mixtures while their materials live on. The last two
 * tests build a second scene on separate axes, compute it curve by curve, and demand bitwise equal
 * results.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <memory>

#include "ModelFixture.h"
#include "model/MixtureEpsilonGraphLine.h"
#include "toolkit/core/Cp1250.h"

using namespace vorn;

namespace {

// Gives the global locale a decimal comma; text that followed it would show k=0,5 instead of
// k=0.5.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

using MixtureTest = ModelTest;

// Lists a rule's curves in the order in which they depend on each other: e', e'', tg d, Cole-Cole.
// Callers rely on it when they compute the curves in turn or take the first three as the frequency
// curves. For a rule without curves the entries are null.
std::vector<GraphLine*> RuleLines(Mixture* m, int rule) {
    return {m->epsilon1Lines[rule], m->epsilon2Lines[rule], m->deltaLines[rule], m->coleColeLines[rule]};
}

}  // namespace

// Checks the curves before any computation. They exist for all three rules although none is shown,
// so a rule can be switched on later without creating anything.
TEST_F(MixtureTest, CreateLinesOfAComputedMixture) {
    Material* m1 = AddMaterial("glass", DebyeParameters, 0.1, 1e15, 20);
    // The two materials have different sweeps, so limits taken from material 2 would be noticed.
    Material* m2 = AddMaterial("paraffin", WaterParameters, 1, 1e9, 20);
    // Material 1's e'' sweep differs from its e' sweep to show which one the tg d curves take.
    m1->epsilon2Line->sweepMin = 0.5;
    m1->epsilon2Line->lowX = 1e-90;
    Mixture* mx = AddMixture("sample", m1, m2, 0.3, 0, false, false, false);

    EXPECT_FALSE(mx->measured);
    EXPECT_EQ(mx->count, 0);
    // The address of the composition is what the curves receive, so they refer to the mixture's
    // own ratio and materials.
    EXPECT_EQ(mx->GetComposition(), &mx->composition);
    const TColor colors[] = {0xFF0080, 0x800080, 0x8000FF};
    for (int rule = 0; rule < MixingRuleCount; ++rule) {
        SCOPED_TRACE(rule);
        for (Quantity q : {Epsilon1, Epsilon2}) {
            MixtureEpsilonGraphLine* line = q == Epsilon1 ? mx->epsilon1Lines[rule] : mx->epsilon2Lines[rule];
            // e' curves take their limits from material 1's e' curve and e'' curves from its e''
            // curve.
            const GraphLine* source = q == Epsilon1 ? static_cast<GraphLine*>(m1->epsilon1Line) : m1->epsilon2Line;
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->rule, rule);
            EXPECT_EQ(line->quantity, q);
            EXPECT_EQ(line->composition, mx->GetComposition());
            EXPECT_EQ(line->xAxis, axes[0]);
            EXPECT_EQ(line->yAxis, axes[1]);
            EXPECT_EQ(line->sweep, Logarithmic);
            EXPECT_EQ(line->sweepMin, source->sweepMin);
            EXPECT_EQ(line->sweepMax, source->sweepMax);
            EXPECT_TRUE(line->hasExtraPoints);
            EXPECT_EQ(line->lowX, source->lowX);
            EXPECT_EQ(line->highX, source->highX);
            EXPECT_TRUE(line->ownsValues);
            EXPECT_TRUE(line->computed);
            EXPECT_FALSE(line->pointsOnly);
            EXPECT_EQ(line->count, 0);
        }
        DeltaGraphLine* delta = mx->deltaLines[rule];
        ASSERT_NE(delta, nullptr);
        EXPECT_EQ(delta->epsilon1Line, mx->epsilon1Lines[rule]);
        EXPECT_EQ(delta->epsilon2Line, mx->epsilon2Lines[rule]);
        EXPECT_EQ(delta->yAxis, axes[2]);
        EXPECT_EQ(delta->sweep, Logarithmic);
        // The 0.5 comes from material 1's e'' curve; its e' curve still starts at 0.1.
        EXPECT_EQ(delta->sweepMin, 0.5);
        EXPECT_EQ(delta->sweepMax, 1e15);
        EXPECT_FALSE(delta->hasExtraPoints);
        EXPECT_TRUE(delta->ownsValues);
        ColeColeGraphLine* cole = mx->coleColeLines[rule];
        ASSERT_NE(cole, nullptr);
        EXPECT_EQ(cole->epsilon1Line, mx->epsilon1Lines[rule]);
        EXPECT_EQ(cole->epsilon2Line, mx->epsilon2Lines[rule]);
        EXPECT_EQ(cole->xAxis, axes[3]);
        EXPECT_EQ(cole->yAxis, axes[4]);
        // The Cole-Cole curve borrows the arrays of its e' and e'' curves and must not free them.
        EXPECT_FALSE(cole->ownsValues);
        for (GraphLine* line : RuleLines(mx, rule)) {
            EXPECT_EQ(line->color, colors[rule]);
            EXPECT_TRUE(line->visible);
            EXPECT_EQ(line->canvas, &canvas);
        }
    }
}

TEST_F(MixtureTest, OnlyShownRulesAreComputed) {
    Material* m1 = AddMaterial("a", DebyeParameters, 0.1, 1e15, 20);
    Material* m2 = AddMaterial("b", WaterParameters, 0.1, 1e15, 20);
    // The last three flags show Lichtenecker, Maxwell and Bottcher in that order, so just Maxwell
    // is on.
    Mixture* mx = AddMixture("ab", m1, m2, 0.3, 0, false, true, false);
    mx->Recompute(false, false, false, 40);
    EXPECT_EQ(mx->count, 40);
    EXPECT_EQ(m1->count, 40);  // the mixture's count is handed to both materials
    EXPECT_EQ(m2->epsilon1Line->count, 40);
    // Hidden rules stay at count 0, their state since creation.
    for (int rule = 0; rule < MixingRuleCount; ++rule)
        for (GraphLine* line : RuleLines(mx, rule)) EXPECT_EQ(line->count, rule == Maxwell ? 40 : 0);

    // A rule that is hidden again keeps the values of its last computation.
    const double before = mx->epsilon1Lines[Maxwell]->yValues[7];
    mx->ruleShown[Maxwell] = false;
    // With the ratio changed from 0.3 to 0.9, a recomputation would give other values, so an
    // unchanged value proves that the hidden rule was skipped.
    mx->composition.ratio = 0.9;
    mx->Recompute(false, false, false, -1);
    EXPECT_EQ(mx->count, 40);
    EXPECT_EQ(mx->epsilon1Lines[Maxwell]->yValues[7], before);
    EXPECT_EQ(mx->epsilon1Lines[Lichtenecker]->count, 0);
}

// Compares each rule's curves with MixValue applied to the materials' values at the same index,
// including the points at the axis ends and the extra points.
TEST_F(MixtureTest, RuleCurvesCombineTheMaterialsPositionByPosition) {
    Material* m1 = AddMaterial("a", DebyeParameters, 0.1, 1e15, 25);
    Material* m2 = AddMaterial("b", WaterParameters, 0.1, 1e15, 25);
    // The materials' own Cole-Cole arcs are hidden, so only the mixture's arcs can set the range
    // of axes[4] checked at the end.
    m1->SetVisible(true, true, true, false);
    m2->SetVisible(true, true, true, false);
    Mixture* mx = AddMixture("ab", m1, m2, 0.3, 0.5, true, true, true);
    ResetValueAxes();
    mx->Recompute(false, false, false, 25);
    for (int rule = 0; rule < MixingRuleCount; ++rule) {
        SCOPED_TRACE(rule);
        for (Quantity q : {Epsilon1, Epsilon2}) {
            const GraphLine* line = q == Epsilon1 ? mx->epsilon1Lines[rule] : mx->epsilon2Lines[rule];
            const GraphLine* a = q == Epsilon1 ? static_cast<GraphLine*>(m1->epsilon1Line) : m1->epsilon2Line;
            const GraphLine* b = q == Epsilon1 ? static_cast<GraphLine*>(m2->epsilon1Line) : m2->epsilon2Line;
            // The expected value comes from the same function on the same inputs, which is why the
            // comparisons below can be exact.
            auto mix = [&](double e1, double e2) { return MixValue(static_cast<MixingRule>(rule), e1, e2, 0.3, 0.5); };
            ASSERT_EQ(line->count, 25);
            for (int i = 0; i < 25; ++i) {
                EXPECT_EQ(line->xValues[i], a->xValues[i]);
                EXPECT_EQ(line->yValues[i], mix(a->yValues[i], b->yValues[i]));
            }
            // The sweep runs past both ends of the 1 .. 1e14 axis: edge points exist.
            ASSERT_TRUE(line->hasEdgePoints);
            // The values at the axis ends are mixed from the materials' own end values, not
            // interpolated from the mixed points.
            EXPECT_EQ(line->leftEdgeY, mix(a->leftEdgeY, b->leftEdgeY));
            EXPECT_EQ(line->rightEdgeY, mix(a->rightEdgeY, b->rightEdgeY));
            EXPECT_EQ(line->lowY, mix(a->lowY, b->lowY));
            EXPECT_EQ(line->highY, mix(a->highY, b->highY));
        }
        const DeltaGraphLine* d = mx->deltaLines[rule];
        // tg d is the quotient of the mixed values, not a mixture of the materials' tg d.
        for (int i = 0; i < 25; ++i)
            EXPECT_DOUBLE_EQ(d->yValues[i], mx->epsilon2Lines[rule]->yValues[i] / mx->epsilon1Lines[rule]->yValues[i]);
    }
    // The mixture's Cole-Cole arcs take the height (e_s - e_opt)/2 of material 1.
    EXPECT_EQ(axes[4]->min, 0.0);
    // (7 - 1)/2 gives 3; an arc of material 2 would have reached 37.5.
    EXPECT_NEAR(axes[4]->max, 3.0, 1e-9);
}

TEST_F(MixtureTest, DescriptionAndListText) {
    // The locale is restored by hand at the end. The checks in between are all EXPECT, which do
    // not leave the test when they fail.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    Material* glass = AddMaterial("glass", DebyeParameters);
    Material* paraffin = AddMaterial("paraffin", WaterParameters);
    struct Row {
        double ratio, k;
        bool l, m, b;
        const char* description;
        const char* rules;
    };
    // The first share is rounded, so 0.296 gives 30 and 0.294 gives 29. The two shares add up to
    // 100: 0.005 becomes 1 and 99, although 99.5 rounded up by itself would give 100. In the rule
    // list a hidden rule leaves its separating blank behind, hence the three blanks when none is
    // shown, and k appears only together with Lichtenecker.
    const Row rows[] = {
        {0.3, 0, false, false, false, "sample v1 : 30 %, glass + v2 : 70 %, paraffin", ":   "},
        {0.296, 0, false, true, false, "sample v1 : 30 %, glass + v2 : 70 %, paraffin", ":  Maxwell "},
        {0.294, 0.5, true, true, true, "sample v1 : 29 %, glass + v2 : 71 %, paraffin",
         ": Lichtenecker (k=0.5) Maxwell Bottcher"},
        {0.005, 0, true, false, false, "sample v1 : 1 %, glass + v2 : 99 %, paraffin", ": Lichtenecker (k=0)  "},
        {0, 1e-5, true, false, true, "sample v1 : 0 %, glass + v2 : 100 %, paraffin",
         ": Lichtenecker (k=1e-05)  Bottcher"},
        {1, 0.333333333, false, false, true, "sample v1 : 100 %, glass + v2 : 0 %, paraffin", ":   Bottcher"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ratio);
        Mixture* mx = AddMixture("sample", glass, paraffin, row.ratio, row.k, row.l, row.m, row.b);
        EXPECT_EQ(mx->Description(), row.description);
        EXPECT_EQ(mx->ListText(), std::string(row.description) + row.rules);
    }
    std::locale::global(saved);
}

// Follows measured data through creation, recomputation, the setters and the texts. The
// frequencies are not evenly spaced on a logarithmic scale, so generated positions would differ
// from the given ones.
TEST_F(MixtureTest, MeasuredMixture) {
    const std::vector<double> f = {1, 2, 3, 1000}, e1 = {4, 3, 2, 1.5}, e2 = {1, 0.6, 0.25, 0.03};
    Mixture* mx = AddMeasured("meas", f, e1, e2);
    EXPECT_TRUE(mx->measured);
    EXPECT_EQ(mx->count, 4);
    // A null composition is how callers tell that there are no materials to look at.
    EXPECT_EQ(mx->GetComposition(), nullptr);
    // The measured data use the Lichtenecker place, which therefore counts as shown; no mixing
    // takes place.
    EXPECT_TRUE(mx->ruleShown[Lichtenecker]);
    EXPECT_FALSE(mx->ruleShown[Maxwell]);
    EXPECT_FALSE(mx->ruleShown[Bottcher]);
    for (int rule : {Maxwell, Bottcher})
        for (GraphLine* line : RuleLines(mx, rule)) EXPECT_EQ(line, nullptr);

    MixtureEpsilonGraphLine* l1 = mx->epsilon1Lines[Lichtenecker];
    MixtureEpsilonGraphLine* l2 = mx->epsilon2Lines[Lichtenecker];
    ASSERT_NE(l1, nullptr);
    ASSERT_NE(l2, nullptr);
    for (MixtureEpsilonGraphLine* line : {l1, l2}) {
        EXPECT_EQ(line->composition, nullptr);
        EXPECT_EQ(line->count, 4);
        EXPECT_EQ(line->xValues, mx->frequencies);  // borrowed, not copied
        EXPECT_FALSE(line->ownsValues);
        EXPECT_FALSE(line->computed);
        EXPECT_TRUE(line->pointsOnly);
        EXPECT_FALSE(line->hasExtraPoints);
        EXPECT_EQ(line->sweep, NoSweep);
        // The limits come from the data, whose frequencies run from 1 to 1000.
        EXPECT_EQ(line->sweepMin, 1);
        EXPECT_EQ(line->sweepMax, 1000);
    }
    // The curves point at the mixture's arrays, so the mixture must outlive any use of them.
    EXPECT_EQ(l1->yValues, mx->epsilon1Values);
    EXPECT_EQ(l2->yValues, mx->epsilon2Values);
    EXPECT_TRUE(mx->deltaLines[Lichtenecker]->pointsOnly);
    EXPECT_TRUE(mx->coleColeLines[Lichtenecker]->pointsOnly);

    ResetValueAxes();
    // The requested 500 has no effect, because the number of points is fixed by the rows.
    mx->Recompute(false, false, false, 500);
    EXPECT_EQ(mx->count, 4);  // the row count stays
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mx->frequencies[i], f[i]);
        EXPECT_EQ(mx->epsilon1Values[i], e1[i]);
        EXPECT_EQ(mx->epsilon2Values[i], e2[i]);
        // tg d lies at the measured frequencies, also when they are not log-spaced.
        EXPECT_EQ(mx->deltaLines[Lichtenecker]->xValues[i], f[i]);
        EXPECT_EQ(mx->deltaLines[Lichtenecker]->yValues[i], e2[i] / e1[i]);
    }
    // Both curves share this axis: the minimum 0.03 comes from e'' and the maximum 4 from e'.
    EXPECT_EQ(axes[1]->min, 0.03);
    EXPECT_EQ(axes[1]->max, 4);
    // Cole-Cole from the data: e' 1.5 .. 4, e'' 0 .. 1.
    EXPECT_EQ(axes[3]->min, 1.5);
    EXPECT_EQ(axes[3]->max, 4);
    // The arc axis starts at 0, not at the smallest e'' of 0.03.
    EXPECT_EQ(axes[4]->min, 0);
    EXPECT_EQ(axes[4]->max, 1);

    // The setters of the missing rules change nothing and do not fail.
    mx->SetMaxwellColor(0x123456);
    mx->SetBottcherColor(0x123456);
    mx->SetLichteneckerColor(0x00AA00);
    for (GraphLine* line : RuleLines(mx, Lichtenecker)) EXPECT_EQ(line->color, 0x00AA00u);
    mx->SetEpsilon1Visible(false);
    mx->SetEpsilon2Visible(false);
    mx->SetDeltaVisible(false);
    mx->SetColeColeVisible(false);
    for (GraphLine* line : RuleLines(mx, Lichtenecker)) EXPECT_FALSE(line->visible);

    EXPECT_EQ(mx->Description(), Cp1250("meas (naměřené hodnoty)"));
    // The list text adds no rule names here, although Lichtenecker is marked as shown.
    EXPECT_EQ(mx->ListText(), mx->Description());
}

TEST_F(MixtureTest, SettersReachAllThreeRules) {
    Material* m1 = AddMaterial("a", DebyeParameters);
    // Both components may be the same material.
    Mixture* mx = AddMixture("ab", m1, m1, 0.5, 0, true, true, true);
    mx->SetLichteneckerColor(1);
    mx->SetMaxwellColor(2);
    mx->SetBottcherColor(3);
    mx->SetEpsilon2Visible(false);
    mx->SetColeColeVisible(false);
    for (int rule = 0; rule < MixingRuleCount; ++rule) {
        // Rule numbers start at 0 and follow the order of the colour calls above, so rule 0 has
        // colour 1.
        for (GraphLine* line : RuleLines(mx, rule)) EXPECT_EQ(line->color, TColor(rule + 1));
        // e' and tg d were not touched and must remain visible: each visibility setter changes one
        // kind of curve, for all rules.
        EXPECT_TRUE(mx->epsilon1Lines[rule]->visible);
        EXPECT_FALSE(mx->epsilon2Lines[rule]->visible);
        EXPECT_TRUE(mx->deltaLines[rule]->visible);
        EXPECT_FALSE(mx->coleColeLines[rule]->visible);
    }
}

TEST_F(MixtureTest, DrawDrawsMaterialsThenShownRules) {
    Material* m1 = AddMaterial("a", DebyeParameters, 0.1, 1e15, 10);
    Material* m2 = AddMaterial("b", WaterParameters, 0.1, 1e15, 10);
    // Material 1 shows e' and its arc, material 2 tg d and its arc, so each material contributes
    // one colour to either drawing.
    m1->SetVisible(true, false, false, true);
    m2->SetVisible(false, false, true, true);
    m1->epsilon1Line->color = 0x11;
    m1->coleColeLine->color = 0x12;
    m2->deltaLine->color = 0x21;
    m2->coleColeLine->color = 0x22;
    Mixture* mx = AddMixture("ab", m1, m2, 0.5, 0, false, true, true);
    mx->SetMaxwellColor(0x31);
    mx->SetBottcherColor(0x41);
    // With e'' and tg d off, each shown rule has just e' left among its frequency curves.
    mx->SetEpsilon2Visible(false);
    mx->SetDeltaVisible(false);
    ResetValueAxes();
    mx->Recompute(false, false, false, 10);

    // Returns the colours in drawing order with repeats in a row collapsed, then clears the canvas
    // so that the next call sees only new operations.
    auto drawnColors = [&] {
        std::vector<TColor> colors;
        for (const CanvasOp& op : canvas.ops)
            if (colors.empty() || colors.back() != op.pen.Color()) colors.push_back(op.pen.Color());
        canvas.Clear();
        return colors;
    };
    mx->Draw();
    // The materials come first, then the rules in rule order. Lichtenecker is hidden and its
    // colour is absent.
    EXPECT_EQ(drawnColors(), (std::vector<TColor>{0x11, 0x21, 0x31, 0x41}));
    mx->DrawColeCole();
    EXPECT_EQ(drawnColors(), (std::vector<TColor>{0x12, 0x22, 0x31, 0x41}));
}

// A mixture with no rows and null arrays is a computed one; here its composition names no
// materials either. Every step must still run, giving NaN points instead of failing.
TEST_F(MixtureTest, MixtureWithoutMaterialsComputesNothingDefined) {
    Mixture mx(0, nullptr, nullptr, nullptr, &context);
    // The mixture is built without AddMixture, so its curves have to be created explicitly.
    mx.CreateLines();
    for (bool& shown : mx.ruleShown) shown = true;
    ResetValueAxes();
    mx.Recompute(true, true, true, 10);
    mx.Draw();
    mx.DrawColeCole();
    ASSERT_EQ(mx.epsilon1Lines[Maxwell]->count, 10);
    EXPECT_TRUE(std::isnan(mx.epsilon1Lines[Maxwell]->yValues[3]));
    // NaN points must leave the ranges undefined, and the couplings, all asked for, must then do
    // nothing.
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(axes[i]->IsDefined());
    // Missing materials leave their names empty; the ratio of 0 gives the shares 0 and 100.
    EXPECT_EQ(mx.Description(), " v1 : 0 %,  + v2 : 100 %, ");
}

TEST_F(MixtureTest, DeletingMixturesLeavesMaterialsIntact) {
    Material* m1 = AddMaterial("a", DebyeParameters, 0.1, 1e15, 10);
    Material* m2 = AddMaterial("b", WaterParameters, 0.1, 1e15, 10);
    GraphLine* m1Lines[] = {m1->epsilon1Line, m1->epsilon2Line, m1->deltaLine, m1->coleColeLine};
    // Created directly so that the test itself decides when it is deleted.
    auto* computed = new Mixture(0, nullptr, nullptr, nullptr, &context);
    computed->composition = MixtureComposition{m1, m2, 0.4, 0};
    computed->CreateLines();
    for (bool& shown : computed->ruleShown) shown = true;
    computed->Recompute(false, false, false, 10);
    // CopyArray makes separate arrays that pass to the mixture, which frees them.
    Mixture* measured = new Mixture(2, CopyArray({1, 10}), CopyArray({4, 3}), CopyArray({1, 0.5}), &context);
    measured->CreateLines();
    measured->Recompute(false, false, false, -1);
    delete measured;  // its arrays are freed once, by the mixture
    delete computed;  // borrowed Cole-Cole arrays are not freed twice
    // The materials' curves are borrowed by the mixture, so its deletion must leave these pointers
    // alone.
    EXPECT_EQ(m1->epsilon1Line, m1Lines[0]);
    EXPECT_EQ(m1->coleColeLine, m1Lines[3]);
    // Recomputing with a new count makes the materials use their curves again, which would fail if
    // deleting the mixture had taken them along.
    m1->Recompute(false, false, false, 12);
    m2->Recompute(false, false, false, 12);
    EXPECT_EQ(m1->coleColeLine->count, 12);
    EXPECT_EQ(m2->epsilon2Line->count, 12);
}

TEST_F(MixtureTest, MixtureAppliesTheCouplingsItself) {
    // A measured mixture recomputes no material, so the couplings come from the mixture.
    Mixture* mx = AddMeasured("meas", {1, 10, 100}, {6, 5, 2}, {1, 2, 0.5});
    ResetValueAxes();
    // The data give e' 2..6 and an e'' axis of 0..2. Enlargement comes first and makes e' 0..6, so
    // the arch coupling then widens e'' to 6; in the other order it would reach only 4.
    mx->Recompute(false, true, true, -1);
    EXPECT_EQ(axes[3]->min, 0);
    EXPECT_EQ(axes[3]->max, 6);
    EXPECT_EQ(axes[4]->min, 0);
    EXPECT_EQ(axes[4]->max, 6);  // widened to the width 0 .. 6 of the e' range
}

namespace {

// Compares the stored bits, so two identical NaNs count as equal while 0 and -0 differ. With ==
// both cases would come out the other way.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameLine(const GraphLine* a, const GraphLine* b, const char* what) {
    SCOPED_TRACE(what);
    // Must hold before the loop, which reads both curves up to the count of the first. A failing
    // ASSERT leaves this helper only, and the calling test goes on.
    ASSERT_EQ(a->count, b->count);
    for (int i = 0; i < a->count; ++i) {
        ASSERT_TRUE(SameBits(a->xValues[i], b->xValues[i])) << i;
        ASSERT_TRUE(SameBits(a->yValues[i], b->yValues[i])) << i;
    }
    EXPECT_EQ(a->hasEdgePoints, b->hasEdgePoints);
    // The end points are compared even when hasEdgePoints is false, so values left from an earlier
    // computation must agree too.
    const double ends[][2] = {{a->leftEdgeX, b->leftEdgeX}, {a->leftEdgeY, b->leftEdgeY},
                              {a->rightEdgeX, b->rightEdgeX}, {a->rightEdgeY, b->rightEdgeY},
                              {a->lowX, b->lowX},           {a->lowY, b->lowY},
                              {a->highX, b->highX},         {a->highY, b->highY}};
    for (const auto& end : ends) EXPECT_TRUE(SameBits(end[0], end[1])) << end[0] << " " << end[1];
}

// Leaves out axis 0, whose range the tests do not let the curves set. Besides min and max, the
// shown range and the scale values have to match.
void ExpectSameRanges(Axis* const* a, Axis* const* b, int total) {
    for (int i = 1; i < total; ++i) {
        SCOPED_TRACE(i);
        const double fields[][2] = {{a[i]->min, b[i]->min},           {a[i]->max, b[i]->max},
                                    {a[i]->shownMin, b[i]->shownMin}, {a[i]->shownMax, b[i]->shownMax},
                                    {a[i]->pitch, b[i]->pitch},       {a[i]->span, b[i]->span},
                                    {a[i]->offset, b[i]->offset}};
        for (const auto& f : fields) EXPECT_TRUE(SameBits(f[0], f[1])) << f[0] << " " << f[1];
    }
}

}  // namespace

// A material's or a rule's frequency curves may be worked out together; the
// result must be, bit for bit, that of computing the curves one after another.
TEST_F(MixtureTest, CurvesComputedTogetherEqualCurveByCurve) {
    // A nonzero a and a B other than 1 give a curve that is not a plain Debye one.
    const MaterialParameters skewed{12.5, 2.25, 3e-7, 0.35, 0.6};
    Material* m1 = AddMaterial("a", skewed, 0.1, 1e15, 300);
    Material* m2 = AddMaterial("b", WaterParameters, 0.1, 1e15, 300);
    // A hidden curve is included because it must still be computed without widening its axis.
    m1->SetVisible(false, true, true, true);
    Mixture* mx = AddMixture("s", m1, m2, 0.3, 0.5, true, true, true);
    mx->SetDeltaVisible(false);

    // The same scene on axes of its own, each curve computed alone.
    std::vector<std::unique_ptr<Axis>> own;
    Axis* ownAxes[AxisTotal] = {};
    for (int i = 0; i < AxisTotal; ++i) {
        // Copying the fixture's axes gives the same layout with independent ranges. The vector
        // owns the copies, and ownAxes only points to them.
        own.push_back(std::make_unique<Axis>(*axes[i]));
        ownAxes[i] = own.back().get();
    }
    MaterialList ownMaterials;
    MixtureList ownMixtures;
    GraphContext ownContext{&canvas, ownAxes, &ownMaterials, &ownMixtures};
    // Declared after the context, axes and lists, so the materials are destroyed before anything
    // they refer to.
    Material o1(&ownContext), o2(&ownContext);
    o1.parameters = skewed;
    o2.parameters = WaterParameters;
    o1.CreateLines(0.1, 1e15, 300);
    o2.CreateLines(0.1, 1e15, 300);
    o1.SetVisible(false, true, true, true);
    Mixture ox(0, nullptr, nullptr, nullptr, &ownContext);
    ox.composition = MixtureComposition{&o1, &o2, 0.3, 0.5};
    ox.CreateLines();
    for (bool& shown : ox.ruleShown) shown = true;
    ox.SetDeltaVisible(false);

    auto lines = [](Material& m) {
        return std::vector<GraphLine*>{m.epsilon1Line, m.epsilon2Line, m.deltaLine, m.coleColeLine};
    };
    // A second paint on a narrower frequency axis evaluates the sticky edge points anew.
    for (double top : {1e14, 1e9}) {
        SCOPED_TRACE(top);
        axes[0]->SetRange(1, top, false, false);
        ownAxes[0]->SetRange(1, top, false, false);
        // Both sets of value axes are emptied for each pass; otherwise the ranges of the wider
        // frequency axis would remain in the second one.
        ResetValueAxes();
        for (int i = 1; i < AxisTotal; ++i) ownAxes[i]->SetRange(LargestValue, LowestValue, true, true);

        mx->Recompute(true, true, true, 300);
        // Repeats by hand the order of Mixture::Recompute: each material followed by its coupling,
        // then the rules, then a last coupling. Both materials must be ready before a rule reads
        // them, and since couplings change the accumulated ranges, their places in the sequence
        // matter as well.
        for (Material* m : {&o1, &o2}) {
            for (GraphLine* line : lines(*m)) line->Compute(300);
            CoupleAxisRanges(&ownContext, true, true, true);
        }
        for (int rule = 0; rule < MixingRuleCount; ++rule)
            for (GraphLine* line : RuleLines(&ox, rule)) line->Compute(300);
        CoupleAxisRanges(&ownContext, true, true, true);

        for (int k = 0; k < 4; ++k) {
            ExpectSameLine(lines(*m1)[k], lines(o1)[k], "material 1");
            ExpectSameLine(lines(*m2)[k], lines(o2)[k], "material 2");
            for (int rule = 0; rule < MixingRuleCount; ++rule)
                ExpectSameLine(RuleLines(mx, rule)[k], RuleLines(&ox, rule)[k], MixingRuleName(MixingRule(rule)));
        }
        // Makes sure that there were real edge points to compare: the sweep 0.1..1e15 runs past
        // both ends of the axis.
        EXPECT_TRUE(m1->epsilon1Line->hasEdgePoints);
        ExpectSameRanges(axes, ownAxes, AxisTotal);
    }
}

// A measured mixture's curves are computed in one pass over the rows, and its
// e' and e'' squares drawn from one walk over the frequencies; the values,
// ranges and squares must be those of each curve computed and drawn alone,
// whichever curves are shown, also with holes in a long file.
TEST_F(MixtureTest, MeasuredCurvesTogetherEqualCurveByCurve) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double Infinity = std::numeric_limits<double>::infinity();
    const int n = 70000;  // long enough for the squares to go by runs of x pixels
    std::vector<double> f(n), e1(n), e2(n);
    for (int i = 0; i < n; ++i) {
        // The exponent runs from 0 to 17, so the frequencies go from 0.01 to 1e15, evenly on a
        // logarithmic scale.
        f[i] = 0.01 * std::pow(10.0, 17.0 * i / (n - 1));  // from below the axis to past it
        // Away from the holes e' stays within 1..5 and e'' within 0.2..1.8, so tg d is finite and
        // positive there.
        e1[i] = 3 + 2 * std::cos(i * 0.0003);
        e2[i] = 1 + 0.8 * std::sin(i * 0.0002);
    }
    // The holes differ in kind: a missing frequency, one that steps back to half of its
    // predecessor, an e' of 0 that tg d divides by, and NaN or infinite values in either column.
    f[n / 2] = NaN;
    f[n / 3] = f[n / 3 - 1] / 2;
    e1[30000] = 0;
    e1[30001] = NaN;
    e1[30002] = Infinity;
    e2[30003] = NaN;
    e2[30004] = -Infinity;
    Mixture* mx = AddMeasured("m", f, e1, e2);

    std::vector<std::unique_ptr<Axis>> own;
    Axis* ownAxes[AxisTotal] = {};
    for (int i = 0; i < AxisTotal; ++i) {
        own.push_back(std::make_unique<Axis>(*axes[i]));
        ownAxes[i] = own.back().get();
    }
    // The second scene draws on a canvas of its own, so the two recordings can be compared
    // operation by operation.
    RecordingCanvas ownCanvas;
    MaterialList ownMaterials;
    MixtureList ownMixtures;
    GraphContext ownContext{&ownCanvas, ownAxes, &ownMaterials, &ownMixtures};
    // Each mixture gets its own copies of the columns, because each frees its arrays.
    Mixture ox(n, CopyArray(f), CopyArray(e1), CopyArray(e2), &ownContext);
    ox.CreateLines();

    struct Shown {
        bool e1, e2, delta, coleCole;
    };
    // The combinations cover everything shown, e' or e'' shown without the other, and tg d with
    // both hidden, since a shared pass must skip exactly the hidden curves.
    for (const Shown& shown : {Shown{true, true, true, true}, Shown{false, true, true, false},
                               Shown{true, false, false, true}, Shown{false, false, true, true}}) {
        SCOPED_TRACE(testing::Message() << shown.e1 << shown.e2 << shown.delta << shown.coleCole);
        for (Mixture* m : {mx, &ox}) {
            m->SetEpsilon1Visible(shown.e1);
            m->SetEpsilon2Visible(shown.e2);
            m->SetDeltaVisible(shown.delta);
            m->SetColeColeVisible(shown.coleCole);
        }
        ResetValueAxes();
        for (int i = 1; i < AxisTotal; ++i) ownAxes[i]->SetRange(LargestValue, LowestValue, true, true);
        mx->Recompute(false, false, true, -1);
        // Computes the curves one by one, e' and e'' before the two that are derived from them.
        for (GraphLine* line : RuleLines(&ox, Lichtenecker)) line->Compute(n);
        CoupleAxisRanges(&ownContext, false, false, true);
        for (int k = 0; k < 4; ++k)
            ExpectSameLine(RuleLines(mx, Lichtenecker)[k], RuleLines(&ox, Lichtenecker)[k], "curve");
        ExpectSameRanges(axes, ownAxes, AxisTotal);

        canvas.Clear();
        ownCanvas.Clear();
        mx->Draw();
        // Stops before the fourth curve, because Draw covers the frequency curves and leaves
        // Cole-Cole to DrawColeCole.
        for (int k = 0; k < 3; ++k) RuleLines(&ox, Lichtenecker)[k]->Draw();
        // Equal sizes are required first, as the loop uses one index for both recordings.
        ASSERT_EQ(canvas.ops.size(), ownCanvas.ops.size());
        // A lower limit on the number of operations keeps the comparison from passing on nearly
        // empty drawings.
        EXPECT_GT(canvas.ops.size(), shown.e1 || shown.e2 || shown.delta ? 500u : 0u);
        for (std::size_t i = 0; i < canvas.ops.size(); ++i) {
            const CanvasOp& a = canvas.ops[i];
            const CanvasOp& b = ownCanvas.ops[i];
            // Operations must match in kind, position and pen, and also in order, so squares drawn
            // from a shared walk have to be recorded curve after curve.
            ASSERT_TRUE(a.kind == b.kind && a.from == b.from && a.to == b.to && a.pen.Color() == b.pen.Color() &&
                        a.pen.Width() == b.pen.Width())
                << "square " << i;
        }
    }
}
