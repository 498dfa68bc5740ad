/*
 * Builds the four curves of one dielectric, recomputes them and hands them on for drawing, listing
 * and export. CreateLines must run first, since until then the line pointers are null and the
 * other methods skip them. Data flows one way: the parameters feed the e' and e'' lines, the tg d
 * line divides those two, and the Cole-Cole line borrows their arrays. The axes belong to the
 * context, so the coupling after a recomputation acts on ranges that other curves may have widened
 * too.
 */
#include "model/Material.h"

#include <locale>
#include <sstream>

#include "config/Texts.h"
#include "model/Axis.h"
#include "model/Export.h"
#include "model/FrameLoop.h"
#include "model/Mixture.h"
#include "toolkit/core/SysUtils.h"

namespace vorn {

namespace {

constexpr TColor DefaultColor = 0x0000FF;  // red

// Index 0 is the frequency axis, 1 that of e' and e'', 2 that of tg d, 3 and 4 the x and y of the
// Cole-Cole view. The index is not checked; a missing context or axis array gives null.
Axis* ContextAxis(const GraphContext* context, int index) {
    return context != nullptr && context->axes != nullptr ? context->axes[index] : nullptr;
}

// Hidden or undefined axes take no part in the coupling.
bool Usable(const Axis* axis) { return axis != nullptr && axis->IsDefined() && axis->visible; }

}  // namespace

void CoupleAxisRanges(GraphContext* context, bool sameScale, bool enlargementTo0, bool archSameScale) {
    Axis* values = ContextAxis(context, 1);
    Axis* delta = ContextAxis(context, 2);
    Axis* coleX = ContextAxis(context, 3);
    Axis* coleY = ContextAxis(context, 4);
    if (sameScale && Usable(values) && Usable(delta)) {
        values->SetRange(delta->min, delta->max, true, true);
        // Reads the range of values after the call above has acted on it, so the two calls cannot
        // be swapped freely.
        delta->SetRange(values->min, values->max, true, true);
        values->ComputePitch();
        delta->ComputePitch();
    }
    if (enlargementTo0 && Usable(coleX)) {
        coleX->SetRange(0.0, coleX->max, true, false);
        coleX->ComputePitch();
    }
    // Runs after the step to 0 because it takes the span of e' as it then stands: a range of 5 to
    // 80 asks for 0 to 75 on e'', one of 0 to 80 asks for 0 to 80.
    if (archSameScale && Usable(coleX) && Usable(coleY)) coleY->SetRange(0.0, coleX->max - coleX->min, true, true);
}

Material::Material(GraphContext* context) : context(context) {}

// Dependent lines go first: Cole-Cole and tg d hold pointers to the e' and e'' lines, which must
// outlive them.
Material::~Material() {
    delete coleColeLine;
    coleColeLine = nullptr;
    delete deltaLine;
    deltaLine = nullptr;
    delete epsilon2Line;
    epsilon2Line = nullptr;
    delete epsilon1Line;
    epsilon1Line = nullptr;
}

void Material::CreateLines(double fMin, double fMax, int newCount) {
    // Created once; a second call replaces the curves instead of leaking them.
    delete coleColeLine;
    delete deltaLine;
    delete epsilon2Line;
    delete epsilon1Line;

    count = newCount;
    TCanvas* canvas = context != nullptr ? context->canvas : nullptr;

    auto makeEpsilon = [&](Quantity quantity) {
        auto* line = new MaterialEpsilonGraphLine(canvas, DefaultColor, true, false);
        line->quantity = quantity;
        // Points at the member, not a copy, so changed parameters take effect at the next
        // Recompute.
        line->parameters = &parameters;
        line->xAxis = ContextAxis(context, 0);
        line->yAxis = ContextAxis(context, 1);
        line->sweep = Logarithmic;
        line->sweepMin = fMin;
        line->sweepMax = fMax;
        line->hasExtraPoints = true;
        // Extra points far outside any real sweep, where the model is practically at its low and
        // high frequency limits.
        line->lowX = 1e-100;
        line->highX = 1e+100;
        return line;
    };
    epsilon1Line = makeEpsilon(Epsilon1);
    epsilon2Line = makeEpsilon(Epsilon2);

    deltaLine = new DeltaGraphLine(canvas, DefaultColor, true, false);
    deltaLine->epsilon1Line = epsilon1Line;
    deltaLine->epsilon2Line = epsilon2Line;
    deltaLine->xAxis = ContextAxis(context, 0);
    deltaLine->yAxis = ContextAxis(context, 2);
    deltaLine->sweep = Logarithmic;
    deltaLine->sweepMin = fMin;
    deltaLine->sweepMax = fMax;

    // Created as not owning its values, because its arrays are those of the e' and e'' lines.
    coleColeLine = new ColeColeGraphLine(canvas, DefaultColor, false, false);
    coleColeLine->epsilon1Line = epsilon1Line;
    coleColeLine->epsilon2Line = epsilon2Line;
    coleColeLine->xAxis = ContextAxis(context, 3);
    coleColeLine->yAxis = ContextAxis(context, 4);
}

// A given count is stored and stays in force for later calls that pass -1.
void Material::Recompute(bool sameScale, bool enlargementTo0, bool archSameScale, int newCount) {
    if (newCount != -1) count = newCount;
    // tg d divides at the same index and Cole-Cole takes over both arrays: e', e'' first.
    // The three frequency curves go in one pass when they share their sweep.
    const bool together = epsilon1Line != nullptr && epsilon2Line != nullptr && deltaLine != nullptr &&
                          ComputeMaterialCurves(*epsilon1Line, *epsilon2Line, *deltaLine, count);
    GraphLine* lines[] = {epsilon1Line, epsilon2Line, deltaLine, coleColeLine};
    // After a successful joint pass only Cole-Cole is left to compute; otherwise all four run in
    // array order, which keeps e' and e'' ahead of their dependents.
    for (GraphLine* line : lines)
        if (line != nullptr && !(together && line != coleColeLine)) line->Compute(count);
    // Comes last, as it needs the ranges the computations have just widened.
    CoupleAxisRanges(context, sameScale, enlargementTo0, archSameScale);
}

// Sets flags only; axis ranges follow at the next Recompute, where visible lines widen their y
// axis.
void Material::SetVisible(bool epsilon1, bool epsilon2, bool delta, bool coleCole) {
    if (epsilon1Line != nullptr) epsilon1Line->visible = epsilon1;
    if (epsilon2Line != nullptr) epsilon2Line->visible = epsilon2;
    if (deltaLine != nullptr) deltaLine->visible = delta;
    if (coleColeLine != nullptr) coleColeLine->visible = coleCole;
}

void Material::Draw() {
    GraphLine* lines[] = {epsilon1Line, epsilon2Line, deltaLine};
    for (GraphLine* line : lines)
        if (line != nullptr) line->Draw();
}

void Material::DrawColeCole() {
    if (coleColeLine != nullptr) coleColeLine->Draw();
}

// Compares addresses, so another material with equal parameters does not count as a use. Measured
// mixtures are skipped.
bool Material::IsUsedByMixture() const {
    if (context == nullptr || context->mixtures == nullptr) return false;
    for (const Mixture* mixture : *context->mixtures) {
        if (mixture == nullptr || mixture->measured) continue;
        const MixtureComposition* composition = mixture->GetComposition();
        if (composition != nullptr && (composition->material1 == this || composition->material2 == this))
            return true;
    }
    return false;
}

std::string Material::Description() const {
    // Always "." whatever the regional settings.
    std::ostringstream text;
    text.imbue(std::locale::classic());
    // Default stream precision gives six significant digits: 1234567 would appear as 1.23457e+06.
    text << name << " (e_s: " << parameters.es << ", e_opt: " << parameters.eopt << ", t: " << parameters.tau
         << ", a: " << parameters.alfa << ", B: " << parameters.beta << ")";
    return text.str();
}

std::string Material::ListText() const {
    std::string text = Description() + " ";
    if (epsilon1Line != nullptr && epsilon1Line->visible) text += "e' ";
    if (epsilon2Line != nullptr && epsilon2Line->visible) text += "e'' ";
    if (deltaLine != nullptr && deltaLine->visible) text += "tgD ";
    return text;
}

void Material::SetName(const std::string& newName) { name = newName; }

bool Material::ExportValues(std::FILE* file) const { return ExportValues(file, DecimalSeparator()); }

bool Material::ExportValues(std::FILE* file, char decimalSeparator) const {
    if (file == nullptr) return false;
    // The separator is passed for the block, while the numbers inside Description keep their ".".
    return WriteExportBlock(file, GetText("export:material") + ": " + Description(), epsilon1Line, epsilon2Line,
                            deltaLine, decimalSeparator);
}

}  // namespace vorn
