#include "model/MixtureEpsilonGraphLine.h"

#include <cmath>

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

void MixtureEpsilonGraphLine::Compute(std::int32_t n) {
    // The materials' curves of the same quantity, computed just before with the same count.
    const GraphLine* line1 = nullptr;
    const GraphLine* line2 = nullptr;
    double v = 0.0;
    double k = 0.0;
    if (composition != nullptr) {
        const Material* m1 = composition->material1;
        const Material* m2 = composition->material2;
        if (m1 != nullptr) line1 = quantity == Epsilon1 ? m1->epsilon1Line : m1->epsilon2Line;
        if (m2 != nullptr) line2 = quantity == Epsilon1 ? m2->epsilon1Line : m2->epsilon2Line;
        v = composition->ratio;
        k = composition->k;
    }
    // A measured line (computed false) never calls the value function: it only widens.
    ComputeFrame(n, [&](PointPosition pos, std::int32_t i, double) {
        if (line1 == nullptr || line2 == nullptr) return std::nan("");
        return MixValue(rule, line1->YAt(pos, i), line2->YAt(pos, i), v, k);
    });
}

}  // namespace vorn
