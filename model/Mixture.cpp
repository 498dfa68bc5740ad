/*
 * Holds the curves of one mixture, up to three rule sets of e', e'', tg d and Cole-Cole, and
 * creates, computes, draws, colours and exports them. CreateLines ties each set together with
 * plain pointers: the tg d and Cole-Cole curves point at the e' and e'' curves of the same rule.
 * Recompute therefore brings both materials up to date first, then e' and e'', then the curves
 * derived from them, and couples the axes last. A measured mixture uses just the set at index
 * Lichtenecker and has no materials. A computed one needs its composition before CreateLines,
 * which copies the sweep from material 1.
 */
#include "model/Mixture.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "config/Texts.h"
#include "model/Axis.h"
#include "model/Export.h"
#include "model/FrameLoop.h"
#include "toolkit/core/SysUtils.h"

namespace vorn {

namespace {

// Indexed by MixingRule, so the order must stay that of the enum.
constexpr TColor RuleColors[MixingRuleCount] = {LichteneckerColor, MaxwellColor, BottcherColor};

// Null without a context or axis array, and the curves accept a null axis. The index is not
// checked against the array; CreateLines uses 0 for frequency, 1 for permittivity, 2 for tg d, 3
// and 4 for Cole-Cole x and y.
Axis* ContextAxis(const GraphContext* context, int index) {
    return context != nullptr && context->axes != nullptr ? context->axes[index] : nullptr;
}

// Integer percentage of the ratio, rounded half up; kept within int for any ratio.
int Percent(double ratio) {
    // The cast below drops the fraction, so the added half does the rounding: 0.125 gives 12.5 +
    // 0.5 = 13.
    const double p = 100.0 * ratio + 0.5;
    // Written as a negated comparison so that NaN lands here too, since comparing NaN yields
    // false. Casting NaN or a value outside int would be undefined behaviour.
    if (!(p > -1e9)) return std::isnan(p) ? 0 : -1000000000;
    if (p > 1e9) return 1000000000;
    return static_cast<int>(p);
}

// Takes the pointer by reference so that the array slot itself becomes null; deleting a null slot
// does nothing.
template <typename T>
void DeleteLine(T*& line) {
    delete line;
    line = nullptr;
}

}  // namespace

// A non-null frequencies pointer alone makes the mixture measured, whatever the count. No curve
// exists until CreateLines runs.
Mixture::Mixture(int count, double* frequencies, double* epsilon1Values, double* epsilon2Values,
                 GraphContext* context)
    : count(count),
      measured(frequencies != nullptr),
      frequencies(frequencies),
      epsilon1Values(epsilon1Values),
      epsilon2Values(epsilon2Values),
      context(context) {
    // A computed mixture starts with no rule shown, so Recompute and Draw pass over its rule
    // curves until a flag is set.
    if (measured) ruleShown[Lichtenecker] = true;
}

Mixture::~Mixture() {
    // Böttcher, Maxwell, then Lichtenecker; each set Cole-Cole first, since it borrows the e' and e'' arrays.
    for (int rule : {Bottcher, Maxwell, Lichtenecker}) {
        DeleteLine(coleColeLines[rule]);
        DeleteLine(deltaLines[rule]);
        DeleteLine(epsilon2Lines[rule]);
        DeleteLine(epsilon1Lines[rule]);
    }
    // Freed after the curves, because the measured e' and e'' curves point into these arrays. They
    // are null for a computed mixture, and delete[] accepts that.
    delete[] frequencies;
    frequencies = nullptr;
    delete[] epsilon1Values;
    epsilon1Values = nullptr;
    delete[] epsilon2Values;
    epsilon2Values = nullptr;
}

// Hands out the address of the member, so curves holding it see later changes to ratio, k or the
// materials without being wired again.
MixtureComposition* Mixture::GetComposition() { return measured ? nullptr : &composition; }

const MixtureComposition* Mixture::GetComposition() const { return measured ? nullptr : &composition; }

// Works in passes: all e' curves, all e'' curves, then tg d and Cole-Cole, which store pointers to
// the first two. New curves start with the default colours and visibility, so settings made on the
// old ones must be applied again.
void Mixture::CreateLines() {
    // Created once; a second call replaces the curves instead of leaking them.
    for (int rule : {Bottcher, Maxwell, Lichtenecker}) {
        DeleteLine(coleColeLines[rule]);
        DeleteLine(deltaLines[rule]);
        DeleteLine(epsilon2Lines[rule]);
        DeleteLine(epsilon1Lines[rule]);
    }
    TCanvas* canvas = context != nullptr ? context->canvas : nullptr;
    Axis* frequencyAxis = ContextAxis(context, 0);
    const int rules = measured ? 1 : MixingRuleCount;
    // A measured mixture may have no rows; without this test frequencies[count - 1] would read in
    // front of the array.
    const bool haveRows = measured && count > 0;
    const double firstFrequency = haveRows ? frequencies[0] : 0.0;
    const double lastFrequency = haveRows ? frequencies[count - 1] : 0.0;

    // Sweep and extra points of a computed mixture come from material 1's curves.
    const Material* material1 = measured ? nullptr : composition.material1;
    const GraphLine* source1 = material1 != nullptr ? material1->epsilon1Line : nullptr;
    const GraphLine* source2 = material1 != nullptr ? material1->epsilon2Line : nullptr;

    auto makeEpsilon = [&](int rule, Quantity quantity, const GraphLine* source) {
        const auto r = static_cast<MixingRule>(rule);
        MixtureEpsilonGraphLine* line = nullptr;
        if (measured) {
            // The e' and e'' curves share the one frequencies array as their x values.
            line = new MixtureEpsilonGraphLine(r, canvas, RuleColors[rule], count, frequencies,
                                               quantity == Epsilon1 ? epsilon1Values : epsilon2Values, true);
            // The bounds are the frequencies of the first and last row, with no search for the
            // extremes, so they span the data only if the rows are in frequency order.
            line->sweep = NoSweep;
            line->sweepMin = firstFrequency;
            line->sweepMax = lastFrequency;
            line->hasExtraPoints = false;
        } else {
            line = new MixtureEpsilonGraphLine(r, canvas, RuleColors[rule], true, false);
            line->composition = GetComposition();
            if (source != nullptr) {
                // The rule values are mixed by point index, so these curves need material 1's
                // sweep; otherwise a value would be plotted at another frequency than the one it
                // was computed for. The settings are copied once and do not follow later changes
                // of the source curve.
                line->sweep = source->sweep;
                line->sweepMin = source->sweepMin;
                line->sweepMax = source->sweepMax;
                line->lowX = source->lowX;
                line->highX = source->highX;
                line->hasExtraPoints = true;
            }
        }
        line->quantity = quantity;
        line->xAxis = frequencyAxis;
        line->yAxis = ContextAxis(context, 1);
        return line;
    };

    for (int rule = 0; rule < rules; ++rule) epsilon1Lines[rule] = makeEpsilon(rule, Epsilon1, source1);
    for (int rule = 0; rule < rules; ++rule) epsilon2Lines[rule] = makeEpsilon(rule, Epsilon2, source2);
    for (int rule = 0; rule < rules; ++rule) {
        // Owns its arrays even on a measured mixture, because the ratio is computed and not read
        // from the file.
        auto* line = new DeltaGraphLine(canvas, RuleColors[rule], true, measured);
        line->epsilon1Line = epsilon1Lines[rule];
        line->epsilon2Line = epsilon2Lines[rule];
        line->xAxis = frequencyAxis;
        line->yAxis = ContextAxis(context, 2);
        line->sweep = Logarithmic;
        if (measured) {
            line->sweepMin = firstFrequency;
            line->sweepMax = lastFrequency;
            // Plotted at the measured frequencies, not at invented log-spaced ones.
            line->xSource = epsilon1Lines[rule];
        } else if (source2 != nullptr) {
            line->sweepMin = source2->sweepMin;
            line->sweepMax = source2->sweepMax;
        }
        deltaLines[rule] = line;
    }
    for (int rule = 0; rule < rules; ++rule) {
        // Owns no arrays: ShareData points it at the y values of the e' and e'' curves.
        auto* line = new ColeColeGraphLine(canvas, RuleColors[rule], false, measured);
        line->epsilon1Line = epsilon1Lines[rule];
        line->epsilon2Line = epsilon2Lines[rule];
        line->xAxis = ContextAxis(context, 3);
        line->yAxis = ContextAxis(context, 4);
        coleColeLines[rule] = line;
    }
}

void Mixture::Recompute(bool sameScale, bool enlargementTo0, bool archSameScale, int newCount) {
    if (!measured) {
        // The count is stored, so later calls with -1 reuse it.
        if (newCount != -1) count = newCount;
        // The rule curves combine both materials' values index by index.
        if (composition.material1 != nullptr)
            composition.material1->Recompute(sameScale, enlargementTo0, archSameScale, count);
        if (composition.material2 != nullptr)
            composition.material2->Recompute(sameScale, enlargementTo0, archSameScale, count);
    }
    for (int rule = 0; rule < MixingRuleCount; ++rule) {
        // A hidden rule keeps the values of its last computation; after showing it, call Recompute
        // before drawing.
        if (!ruleShown[rule]) continue;
        // The rule's three frequency curves go in one pass when they share their sweep.
        const bool together = epsilon1Lines[rule] != nullptr && epsilon2Lines[rule] != nullptr &&
                              deltaLines[rule] != nullptr &&
                              ComputeMixtureCurves(*epsilon1Lines[rule], *epsilon2Lines[rule], *deltaLines[rule], count);
        // A measured mixture's four curves go in one pass over its rows.
        if (!together && measured && epsilon1Lines[rule] != nullptr && epsilon2Lines[rule] != nullptr &&
            deltaLines[rule] != nullptr && coleColeLines[rule] != nullptr &&
            ComputeMeasuredCurves(*epsilon1Lines[rule], *epsilon2Lines[rule], *deltaLines[rule],
                                  *coleColeLines[rule], count))
            continue;
        // The order matters: tg d and Cole-Cole read what the first two have just computed.
        GraphLine* lines[] = {epsilon1Lines[rule], epsilon2Lines[rule], deltaLines[rule], coleColeLines[rule]};
        // After a shared pass just the Cole-Cole curve is left; if no pass took the curves, all
        // four compute one by one.
        for (GraphLine* line : lines)
            if (line != nullptr && !(together && line != coleColeLines[rule])) line->Compute(count);
    }
    // Comes last because the computations above may still widen the axes being coupled.
    CoupleAxisRanges(context, sameScale, enlargementTo0, archSameScale);
}

void Mixture::Draw() {
    if (!measured) {
        if (composition.material1 != nullptr) composition.material1->Draw();
        if (composition.material2 != nullptr) composition.material2->Draw();
    }
    // The rule curves follow the materials, so they are painted over them.
    for (int rule = 0; rule < MixingRuleCount; ++rule) {
        if (!ruleShown[rule]) continue;
        if (epsilon1Lines[rule] != nullptr && epsilon2Lines[rule] != nullptr)
            DrawSquaresTogether(*epsilon1Lines[rule], *epsilon2Lines[rule]);
        else
            for (GraphLine* line : {epsilon1Lines[rule], epsilon2Lines[rule]})
                if (line != nullptr) line->Draw();
        if (deltaLines[rule] != nullptr) deltaLines[rule]->Draw();
    }
}

void Mixture::DrawColeCole() {
    if (!measured) {
        if (composition.material1 != nullptr) composition.material1->DrawColeCole();
        if (composition.material2 != nullptr) composition.material2->DrawColeCole();
    }
    for (int rule = 0; rule < MixingRuleCount; ++rule)
        if (ruleShown[rule] && coleColeLines[rule] != nullptr) coleColeLines[rule]->Draw();
}

// Reaches rules that are not shown as well, so the flag is already right when such a rule appears
// later.
void Mixture::SetEpsilon1Visible(bool visible) {
    for (GraphLine* line : epsilon1Lines)
        if (line != nullptr) line->visible = visible;
}

void Mixture::SetEpsilon2Visible(bool visible) {
    for (GraphLine* line : epsilon2Lines)
        if (line != nullptr) line->visible = visible;
}

void Mixture::SetDeltaVisible(bool visible) {
    for (GraphLine* line : deltaLines)
        if (line != nullptr) line->visible = visible;
}

// A hidden Cole-Cole curve is still computed but does not widen its axes, so a change here reaches
// the ranges at the next Recompute.
void Mixture::SetColeColeVisible(bool visible) {
    for (GraphLine* line : coleColeLines)
        if (line != nullptr) line->visible = visible;
}

namespace {

void SetRuleColor(Mixture& mixture, int rule, TColor color) {
    GraphLine* lines[] = {mixture.epsilon1Lines[rule], mixture.epsilon2Lines[rule], mixture.deltaLines[rule],
                          mixture.coleColeLines[rule]};
    for (GraphLine* line : lines)
        if (line != nullptr) line->color = color;
}

}  // namespace

// Needs no test for a measured mixture, whose single set sits at this index and is recoloured
// here.
void Mixture::SetLichteneckerColor(TColor color) { SetRuleColor(*this, Lichtenecker, color); }

void Mixture::SetMaxwellColor(TColor color) {
    if (!measured) SetRuleColor(*this, Maxwell, color);
}

void Mixture::SetBottcherColor(TColor color) {
    if (!measured) SetRuleColor(*this, Bottcher, color);
}

std::string Mixture::Description() const {
    if (measured) return name + " (" + GetText("legend:measured-values") + ")";
    const int p = Percent(composition.ratio);
    std::ostringstream text;
    // The classic locale keeps digit grouping and decimal commas of the global locale out of the
    // text.
    text.imbue(std::locale::classic());
    // The second share is taken from the rounded first one so that both add up to 100: a ratio of
    // 0.125 gives 13 and 87, while rounding 0.875 by itself would give 88.
    text << name << " v1 : " << p << " %, " << (composition.material1 ? composition.material1->name : "")
         << " + v2 : " << 100LL - p << " %, " << (composition.material2 ? composition.material2->name : "");
    return text.str();
}

std::string Mixture::ListText() const {
    if (measured) return Description();
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << Description() << ":";
    // A rule that is not shown leaves a single space in its place. The stream's default precision
    // prints k with six significant digits, so 0.3333333 appears as 0.333333.
    if (ruleShown[Lichtenecker])
        text << " Lichtenecker (k=" << composition.k << ")";
    else
        text << " ";
    text << (ruleShown[Maxwell] ? " Maxwell" : " ");
    text << (ruleShown[Bottcher] ? " Bottcher" : " ");
    return text.str();
}

void Mixture::SetName(const std::string& newName) { name = newName; }

bool Mixture::ExportValues(std::FILE* file) const { return ExportValues(file, DecimalSeparator()); }

bool Mixture::ExportValues(std::FILE* file, char decimalSeparator) const {
    if (file == nullptr) return false;
    // A measured mixture has only the Lichtenecker set; every block of a computed one is written.
    const int rules = measured ? 1 : MixingRuleCount;
    bool written = true;
    // The write stands left of &&, so the remaining blocks are still attempted after one fails,
    // and a single failure makes the result false.
    for (int rule = 0; rule < rules; ++rule)
        written = ExportRuleValues(file, MixingRuleName(static_cast<MixingRule>(rule)), epsilon1Lines[rule],
                                   epsilon2Lines[rule], deltaLines[rule], decimalSeparator) &&
                  written;
    return written;
}

bool Mixture::ExportRuleValues(std::FILE* file, const std::string& ruleName, const GraphLine* epsilon1,
                               const GraphLine* epsilon2, const GraphLine* delta) const {
    return ExportRuleValues(file, ruleName, epsilon1, epsilon2, delta, DecimalSeparator());
}

bool Mixture::ExportRuleValues(std::FILE* file, const std::string& ruleName, const GraphLine* epsilon1,
                               const GraphLine* epsilon2, const GraphLine* delta, char decimalSeparator) const {
    if (file == nullptr) return false;
    return WriteExportBlock(file, GetText("export:mixture") + ": " + Description() + " (" + ruleName + ")", epsilon1,
                            epsilon2, delta, decimalSeparator);
}

}  // namespace vorn
