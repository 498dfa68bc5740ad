#pragma once
// e' or e'' of a mixture by one mixing rule; on a measured mixture it carries
// the measured values and only widens its axis.
#include "model/GraphLine.h"
#include "model/MixingRules.h"

namespace vorn {

struct MixtureComposition;

class MixtureEpsilonGraphLine : public EpsilonGraphLine {
public:
    // Empty line with its own arrays.
    MixtureEpsilonGraphLine(MixingRule rule, TCanvas* canvas, TColor color, bool ownsValues, bool pointsOnly);
    // Line over given arrays (borrowed when measured).
    MixtureEpsilonGraphLine(MixingRule rule, TCanvas* canvas, TColor color, std::int32_t count, double* xValues,
                            double* yValues, bool measured);
    ~MixtureEpsilonGraphLine() override;

    void Compute(std::int32_t count) override;

    const MixtureComposition* composition = nullptr;  // null on a measured mixture
    MixingRule rule = Lichtenecker;
};

}  // namespace vorn
