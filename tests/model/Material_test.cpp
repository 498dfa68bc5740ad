/*
 * Exercises a material from wiring its four curves through recomputation, axis coupling and
 * description to drawing. AddMaterial supplies a material with curves on the fixture's shared axes
 * and canvas; Recompute then fills the e' and e'' curves, from which tg d and Cole-Cole take their
 * values, and visible curves widen the value axes. Because those ranges accumulate, a test that
 * checks them resets the axes before recomputing. The couplings are tested twice: directly on
 * given ranges, and through Recompute on computed data. Drawing is checked by the pen colours
 * recorded on the canvas.
 */
#include <cmath>
#include <locale>

#include "ModelFixture.h"
#include "toolkit/core/Cp1250.h"

using namespace vorn;

namespace {

// A numpunct with a decimal comma, to show that descriptions ignore the global locale.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Puts the comma locale in force for one scope. The destructor restores the earlier locale however
// the scope is left, so later tests do not inherit the comma.
class CommaLocale {
public:
    // std::locale::global returns the locale it replaces, so one expression both installs the new
    // locale and saves the old one. The locale owns the facet and deletes it with its last
    // reference, so there is no delete here.
    CommaLocale() : saved_(std::locale::global(std::locale(std::locale::classic(), new CommaPunct))) {}
    ~CommaLocale() { std::locale::global(saved_); }

private:
    std::locale saved_;
};

struct Range {
    double min, max;
};
// An inverted pair, min above max, stands for an axis that has no data yet.
const Range Unset{LargestValue, LowestValue};

using MaterialTest = ModelTest;

}  // namespace

// Checks the state straight after creation, before any recomputation: the axes, sweep and
// ownership of each curve, and the links between the curves.
TEST_F(MaterialTest, CreateLinesWiresTheFourCurves) {
    Material* m = AddMaterial("water", WaterParameters, 0.1, 1e15, 1000);
    EXPECT_EQ(m->count, 1000);
    ASSERT_NE(m->epsilon1Line, nullptr);
    ASSERT_NE(m->epsilon2Line, nullptr);
    ASSERT_NE(m->deltaLine, nullptr);
    ASSERT_NE(m->coleColeLine, nullptr);

    // The properties in which the curves differ; what they have in common is checked with fixed
    // values in the loop.
    struct Row {
        const char* name;
        GraphLine* line;
        Axis* x;
        Axis* y;
        ScaleType sweep;
        bool extra;
        bool owns;
    };
    // e' and e'' share the value axis axes[1], while tg d has axes[2] for itself. Cole-Cole has no
    // frequency axis: it plots e'' on axes[4] against e' on axes[3], and so has neither a sweep
    // nor values of its own.
    const Row rows[] = {
        {"e'", m->epsilon1Line, axes[0], axes[1], Logarithmic, true, true},
        {"e''", m->epsilon2Line, axes[0], axes[1], Logarithmic, true, true},
        {"tg d", m->deltaLine, axes[0], axes[2], Logarithmic, false, true},
        {"Cole-Cole", m->coleColeLine, axes[3], axes[4], NoSweep, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.line->canvas, &canvas);
        EXPECT_EQ(row.line->color, 0x0000FFu);
        EXPECT_TRUE(row.line->visible);
        EXPECT_TRUE(row.line->computed);
        EXPECT_FALSE(row.line->pointsOnly);
        EXPECT_EQ(row.line->xAxis, row.x);
        EXPECT_EQ(row.line->yAxis, row.y);
        EXPECT_EQ(row.line->sweep, row.sweep);
        EXPECT_EQ(row.line->hasExtraPoints, row.extra);
        EXPECT_EQ(row.line->ownsValues, row.owns);
        EXPECT_EQ(row.line->count, 0);  // no points before the first recomputation
        if (row.sweep == Logarithmic) {
            EXPECT_EQ(row.line->sweepMin, 0.1);
            EXPECT_EQ(row.line->sweepMax, 1e15);
        }
        if (row.extra) {
            EXPECT_EQ(row.line->lowX, 1e-100);
            EXPECT_EQ(row.line->highX, 1e+100);
        }
    }
    EXPECT_EQ(m->epsilon1Line->quantity, Epsilon1);
    EXPECT_EQ(m->epsilon2Line->quantity, Epsilon2);
    // The address is compared: the curves refer to the material's own parameters, not to a copy.
    EXPECT_EQ(m->epsilon1Line->parameters, &m->parameters);
    EXPECT_EQ(m->epsilon2Line->parameters, &m->parameters);
    // tg d and Cole-Cole must hang on this material's e' and e'' curves, since they derive their
    // points from them.
    EXPECT_EQ(m->deltaLine->epsilon1Line, m->epsilon1Line);
    EXPECT_EQ(m->deltaLine->epsilon2Line, m->epsilon2Line);
    EXPECT_EQ(m->coleColeLine->epsilon1Line, m->epsilon1Line);
    EXPECT_EQ(m->coleColeLine->epsilon2Line, m->epsilon2Line);
}

// A material made without CreateLines has null curve pointers, and its methods must cope with
// that.
TEST_F(MaterialTest, NewMaterialStartsEmpty) {
    Material m(&context);
    EXPECT_EQ(m.count, 0);
    EXPECT_EQ(m.name, "");
    EXPECT_EQ(m.parameters.es, 0.0);
    EXPECT_EQ(m.parameters.beta, 0.0);
    EXPECT_EQ(m.epsilon1Line, nullptr);
    EXPECT_EQ(m.coleColeLine, nullptr);
    EXPECT_EQ(m.context, &context);
    // Without curves everything is passed over.
    m.Recompute(true, true, true, 10);
    m.Draw();
    m.DrawColeCole();
    m.SetVisible(false, false, false, false);
    // The count is stored even though there was no curve to fill.
    EXPECT_EQ(m.count, 10);
    EXPECT_TRUE(canvas.ops.empty());
}

// A count of -1 keeps the present count, here 30 and later 12; a positive count replaces it for
// the material and its curves.
TEST_F(MaterialTest, RecomputeKeepsOrReplacesTheCount) {
    Material* m = AddMaterial("A", DebyeParameters, 0.1, 1e15, 30);
    m->Recompute(false, false, false, -1);
    EXPECT_EQ(m->count, 30);
    EXPECT_EQ(m->epsilon1Line->count, 30);
    m->Recompute(false, false, false, 12);
    EXPECT_EQ(m->count, 12);
    for (GraphLine* line : {static_cast<GraphLine*>(m->epsilon1Line), static_cast<GraphLine*>(m->epsilon2Line),
                            static_cast<GraphLine*>(m->deltaLine), static_cast<GraphLine*>(m->coleColeLine)})
        EXPECT_EQ(line->count, 12);
    // tg d and Cole-Cole read the e' and e'' values of this very computation.
    for (int i = 0; i < 12; ++i) {
        // The quotient is compared within a few units in the last place, the frequencies below
        // exactly.
        EXPECT_DOUBLE_EQ(m->deltaLine->yValues[i], m->epsilon2Line->yValues[i] / m->epsilon1Line->yValues[i]);
        EXPECT_EQ(m->deltaLine->xValues[i], m->epsilon1Line->xValues[i]);
    }
    // Pointers are compared, not values: the Cole-Cole curve borrows the e' array as its x values
    // and the e'' array as its y values.
    EXPECT_EQ(m->coleColeLine->xValues, m->epsilon1Line->yValues);
    EXPECT_EQ(m->coleColeLine->yValues, m->epsilon2Line->yValues);
}

// Visibility decides whether a curve widens its axis, not whether it is computed, because tg d and
// Cole-Cole need e' and e'' even when those are hidden.
TEST_F(MaterialTest, HiddenCurvesAreComputedButDoNotWiden) {
    Material* m = AddMaterial("A", DebyeParameters);
    m->SetVisible(false, true, true, false);
    ResetValueAxes();
    m->Recompute(false, false, false, -1);
    ASSERT_EQ(m->epsilon1Line->count, 50);
    EXPECT_NEAR(m->epsilon1Line->yValues[0], 7.0, 1e-6);  // computed although hidden
    // e' and e'' share axes[1], so a hidden e' that still widened it would push the maximum to
    // about 7. The visible tg d curve cannot disturb this check, as it lies on axes[2].
    const auto e2 = ValueRange(m->epsilon2Line);
    EXPECT_EQ(axes[1]->min, e2.first);
    EXPECT_EQ(axes[1]->max, e2.second);
    EXPECT_FALSE(axes[3]->IsDefined());  // the hidden Cole-Cole curve set no range
    EXPECT_FALSE(axes[4]->IsDefined());
}

// The three couplings on given data ranges: which axes take part and what they become.
TEST_F(MaterialTest, CouplingsActOnUsableAxesOnly) {
    struct Row {
        const char* name;
        bool sameScale, enlargementTo0, archSameScale;
        // Entry i - 1 belongs to axes[i]; the frequency axis 0 takes no part in the couplings.
        Range before[4];  // axes 1 to 4
        int hidden;       // index of an axis that is not visible, or 0
        Range after[4];
    };
    // sameScale takes the union of two ranges: 1..7 and 0.5..9 give 0.5..9 on both axes.
    // archSameScale compares widths: e' 5..80 is 75 wide, so e'' 0..37.5 grows to 0..75, but 0..90
    // stays. With enlargementTo0 as well, e' becomes 0..80 first and e'' then gets 80 instead of
    // 75. An axis that is hidden or has no range blocks its coupling and keeps its values.
    const Row rows[] = {
        {"nothing asked", false, false, false, {{1, 7}, {0, 0.75}, {4.8, 80}, {0, 37.5}}, 0,
         {{1, 7}, {0, 0.75}, {4.8, 80}, {0, 37.5}}},
        {"sameScale joins e' and tg d", true, false, false, {{1, 7}, {0.5, 9}, Unset, Unset}, 0,
         {{0.5, 9}, {0.5, 9}, Unset, Unset}},
        {"sameScale without tg d range", true, false, false, {{1, 7}, Unset, Unset, Unset}, 0,
         {{1, 7}, Unset, Unset, Unset}},
        {"sameScale with tg d axis hidden", true, false, false, {{1, 7}, {0, 0.75}, Unset, Unset}, 2,
         {{1, 7}, {0, 0.75}, Unset, Unset}},
        {"enlargementTo0", false, true, false, {Unset, Unset, {4.8, 80}, {0, 37.5}}, 0,
         {Unset, Unset, {0, 80}, {0, 37.5}}},
        // A dilute Maxwell mixture can bring e' below 0: the axis then starts at 0 all the same.
        {"enlargementTo0 cuts a negative e'", false, true, false, {Unset, Unset, {-24, 5}, {0, 37.5}}, 0,
         {Unset, Unset, {0, 5}, {0, 37.5}}},
        {"enlargementTo0 with e' axis hidden", false, true, false, {Unset, Unset, {4.8, 80}, Unset}, 3,
         {Unset, Unset, {4.8, 80}, Unset}},
        {"archSameScale widens e''", false, false, true, {Unset, Unset, {5, 80}, {0, 37.5}}, 0,
         {Unset, Unset, {5, 80}, {0, 75}}},
        {"archSameScale keeps a wider e''", false, false, true, {Unset, Unset, {5, 80}, {0, 90}}, 0,
         {Unset, Unset, {5, 80}, {0, 90}}},
        {"archSameScale without e'' range", false, false, true, {Unset, Unset, {5, 80}, Unset}, 0,
         {Unset, Unset, {5, 80}, Unset}},
        {"archSameScale with e'' axis hidden", false, false, true, {Unset, Unset, {5, 80}, {0, 37.5}}, 4,
         {Unset, Unset, {5, 80}, {0, 37.5}}},
        {"enlargement before arch", false, true, true, {Unset, Unset, {5, 80}, {0, 37.5}}, 0,
         {Unset, Unset, {0, 80}, {0, 80}}},
        {"all three", true, true, true, {{1, 7}, {0, 0.75}, {4.8, 80}, {1, 2}}, 0,
         {{0, 7}, {0, 7}, {0, 80}, {0, 80}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int i = 1; i <= 4; ++i) {
            axes[i]->visible = i != row.hidden;
            // The rows share the same axes, so each starts from the inverted pair; otherwise the
            // ranges of the previous row would carry over. Axes with an Unset entry stay like
            // this.
            axes[i]->SetRange(LargestValue, LowestValue, true, true);
            if (row.before[i - 1].min != LargestValue)
                axes[i]->SetRange(row.before[i - 1].min, row.before[i - 1].max, true, false);
        }
        CoupleAxisRanges(&context, row.sameScale, row.enlargementTo0, row.archSameScale);
        for (int i = 1; i <= 4; ++i) {
            SCOPED_TRACE(i);
            // For Unset entries this also proves that a coupling did not invent a range for an
            // axis without data.
            EXPECT_EQ(axes[i]->min, row.after[i - 1].min);
            EXPECT_EQ(axes[i]->max, row.after[i - 1].max);
        }
    }
    // A context without axes is left alone.
    GraphContext empty;
    // Nothing is asserted here: the calls need only return, for a context without axes and for a
    // null one.
    CoupleAxisRanges(&empty, true, true, true);
    CoupleAxisRanges(nullptr, true, true, true);
}

// An axis of length 0 is treated like a hidden one, even though it is visible and has a range.
TEST_F(MaterialTest, CouplingOfAnAxisThatIsNotLaidOut) {
    axes[1]->SetRange(1, 7, true, false);
    axes[2]->SetRange(0, 0.75, true, false);
    axes[2]->length = 0;
    CoupleAxisRanges(&context, true, false, false);
    // One bound of each axis is enough: a coupling would have joined both to 0..7, moving this
    // minimum to 0 and the other axis's maximum to 7.
    EXPECT_EQ(axes[1]->min, 1);
    EXPECT_EQ(axes[2]->max, 0.75);
}

// Runs sameScale on computed curves, first with tg d visible and then hidden. In the second pass
// axes[2] has no range, so there is nothing to join.
TEST_F(MaterialTest, SameScaleAfterRecompute) {
    Material* m = AddMaterial("A", DebyeParameters);
    for (bool deltaVisible : {true, false}) {
        SCOPED_TRACE(deltaVisible);
        m->SetVisible(true, true, deltaVisible, true);
        ResetValueAxes();
        m->Recompute(true, false, false, -1);
        const auto e1 = ValueRange(m->epsilon1Line);
        const auto e2 = ValueRange(m->epsilon2Line);
        const auto d = ValueRange(m->deltaLine);
        // e' and e'' lie on the same axis, so their union is the starting range even without a
        // coupling.
        double lo = std::min(e1.first, e2.first), hi = std::max(e1.second, e2.second);
        if (deltaVisible) {
            lo = std::min(lo, d.first);
            hi = std::max(hi, d.second);
            EXPECT_EQ(axes[2]->min, lo);
            EXPECT_EQ(axes[2]->max, hi);
        } else {
            // The coupling must not pass the e' range on to an axis that has none.
            EXPECT_FALSE(axes[2]->IsDefined());
        }
        EXPECT_EQ(axes[1]->min, lo);
        EXPECT_EQ(axes[1]->max, hi);
    }
}

TEST_F(MaterialTest, CouplingsAccumulateOverMaterialsInListOrder) {
    // Water first (Cole-Cole e' 5..80, arc 37.5 high), then the Debye material (1..7).
    Material* water = AddMaterial("water", WaterParameters);
    // The order matters: each Recompute couples the ranges gathered so far, so a later material
    // works on the union with the earlier ones.
    Material* debye = AddMaterial("debye", DebyeParameters);
    ResetValueAxes();
    water->Recompute(false, false, true, -1);
    // Water alone has an e' width of 80 - 5 = 75, which exceeds its arc height of 37.5.
    EXPECT_NEAR(axes[4]->max, 75.0, 1e-6);
    debye->Recompute(false, false, true, -1);
    // The second material's coupling sees the accumulated e' range 1 .. 80.
    EXPECT_NEAR(axes[3]->min, 1.0, 1e-6);
    EXPECT_NEAR(axes[3]->max, 80.0, 1e-6);
    EXPECT_EQ(axes[4]->min, 0.0);
    // The width is now 80 - 1 = 79, so the earlier 75 has been widened once more.
    EXPECT_EQ(axes[4]->max, axes[3]->max - axes[3]->min);

    // Without this reset the 79 from the arch coupling would remain on axes[4] and hide the 37.5
    // expected below.
    ResetValueAxes();
    water->Recompute(false, true, false, -1);
    debye->Recompute(false, true, false, -1);
    EXPECT_EQ(axes[3]->min, 0.0);
    EXPECT_NEAR(axes[3]->max, 80.0, 1e-6);
    EXPECT_NEAR(axes[4]->max, 37.5, 1e-6);  // no arch coupling asked
}

TEST_F(MaterialTest, DescriptionUsesSixDigitsAndAPoint) {
    CommaLocale comma;  // the streams must not follow the global locale
    struct Row {
        std::string name;
        MaterialParameters p;
        std::string text;
    };
    // Six significant digits turn 123.4567 into 123.457, and 2e6 needs seven, so it becomes 2e+06
    // while 999999 still fits. Small values change to exponent form below 0.0001, as 5e-05 shows.
    // An empty name leaves the blank before the bracket.
    const Row rows[] = {
        {"water", {80, 5, 1e-11, 0, 1}, "water (e_s: 80, e_opt: 5, t: 1e-11, a: 0, B: 1)"},
        {"x", {7, 1, 2.5e-9, 0.25, 0.5}, "x (e_s: 7, e_opt: 1, t: 2.5e-09, a: 0.25, B: 0.5)"},
        {"y", {7.5, 1.25, 0.0001, 0, 1}, "y (e_s: 7.5, e_opt: 1.25, t: 0.0001, a: 0, B: 1)"},
        {"z", {123.4567, 2, 5e-5, 0.1, 0.9}, "z (e_s: 123.457, e_opt: 2, t: 5e-05, a: 0.1, B: 0.9)"},
        {"big", {2e6, 999999, 1, 0, 1}, "big (e_s: 2e+06, e_opt: 999999, t: 1, a: 0, B: 1)"},
        {"", {7, 1, 5e-5, 0, 1}, " (e_s: 7, e_opt: 1, t: 5e-05, a: 0, B: 1)"},
        {Cp1250("Sklo čisté"), {7, 1, 5e-5, 0, 1}, Cp1250("Sklo čisté (e_s: 7, e_opt: 1, t: 5e-05, a: 0, B: 1)")},
    };
    for (const Row& row : rows) {
        // No curves are created, since the text needs only the name and the parameters.
        Material m(&context);
        m.SetName(row.name);
        m.parameters = row.p;
        EXPECT_EQ(m.Description(), row.text);
    }
}

TEST_F(MaterialTest, ListTextNamesTheVisibleFrequencyCurves) {
    Material* m = AddMaterial("A", DebyeParameters);
    const std::string d = m->Description();
    struct Row {
        bool e1, e2, delta, coleCole;
        std::string suffix;
    };
    // The names keep a fixed order whatever is shown, and a trailing blank remains even when no
    // name is listed.
    const Row rows[] = {
        {true, true, true, true, " e' e'' tgD "},
        {false, false, true, false, " tgD "},
        {true, false, false, true, " e' "},
        {false, true, false, false, " e'' "},
        {false, false, false, true, " "},  // the Cole-Cole curve is never named
    };
    for (const Row& row : rows) {
        m->SetVisible(row.e1, row.e2, row.delta, row.coleCole);
        EXPECT_EQ(m->epsilon1Line->visible, row.e1);
        EXPECT_EQ(m->coleColeLine->visible, row.coleCole);
        EXPECT_EQ(m->ListText(), d + row.suffix);
    }
}

// A measured mixture has no composition and so refers to no material, which is why adding one
// changes nothing.
TEST_F(MaterialTest, IsUsedByMixtureLooksAtComputedMixturesOnly) {
    Material* a = AddMaterial("a", DebyeParameters);
    Material* b = AddMaterial("b", WaterParameters);
    Material* c = AddMaterial("c", WaterParameters);
    EXPECT_FALSE(a->IsUsedByMixture());
    AddMeasured("m", {1, 10}, {4, 3}, {1, 0.5});
    EXPECT_FALSE(a->IsUsedByMixture());
    AddMixture("ab", a, b, 0.5, 0, true, false, false);
    EXPECT_TRUE(a->IsUsedByMixture());
    EXPECT_TRUE(b->IsUsedByMixture());
    // b and c have equal parameters, yet only b counts as used: the material itself matters, not
    // its values.
    EXPECT_FALSE(c->IsUsedByMixture());

    // Without a context there is no list of mixtures to search, and the answer is false.
    Material orphan(nullptr);
    EXPECT_FALSE(orphan.IsUsedByMixture());
}

TEST_F(MaterialTest, DrawDrawsTheFrequencyCurvesThenColeCole) {
    Material* m = AddMaterial("A", DebyeParameters, 0.1, 1e15, 20);
    // New curves all have the same colour, so each gets its own here to be recognised on the
    // canvas.
    m->epsilon1Line->color = 0x000001;
    m->epsilon2Line->color = 0x000002;
    m->deltaLine->color = 0x000003;
    m->coleColeLine->color = 0x000004;
    ResetValueAxes();
    m->Recompute(false, false, false, -1);
    m->Draw();
    std::vector<TColor> colors;
    // Runs of equal colour collapse to one entry. The result 1, 2, 3 therefore proves the order,
    // that no curve is mixed into another, and that Draw leaves Cole-Cole out.
    for (const CanvasOp& op : canvas.ops)
        if (colors.empty() || colors.back() != op.pen.Color()) colors.push_back(op.pen.Color());
    EXPECT_EQ(colors, (std::vector<TColor>{1, 2, 3}));
    canvas.Clear();
    m->DrawColeCole();
    // The loop below would pass on an empty recording, so there must be at least one operation.
    ASSERT_FALSE(canvas.ops.empty());
    for (const CanvasOp& op : canvas.ops) EXPECT_EQ(op.pen.Color(), 4u);
}
