#pragma once
// A two-component mixture computed by up to three mixing rules, or a measured
// mixture carrying the e' and e'' values read from a file.
#include <cstdio>
#include <string>

#include "model/GraphContext.h"
#include "model/GraphLine.h"
#include "model/Material.h"
#include "model/MixingRules.h"
#include "model/MixtureEpsilonGraphLine.h"
#include "toolkit/core/Canvas.h"

namespace vorn {

struct MixtureComposition {
    Material* material1 = nullptr;  // dispersed particles, not owned
    Material* material2 = nullptr;  // matrix, not owned
    double ratio = 0.0;             // volume fraction of material 1, 0 .. 1
    double k = 0.0;                 // Lichtenecker exponent, 0 = logarithmic law
};

class Mixture {
public:
    // Computed mixture: count 0 and no arrays. Measured mixture: the row count and
    // three arrays allocated with new double[count]; the mixture owns and frees them.
    Mixture(int count, double* frequencies, double* epsilon1Values, double* epsilon2Values, GraphContext* context);
    virtual ~Mixture();
    Mixture(const Mixture&) = delete;
    Mixture& operator=(const Mixture&) = delete;

    MixtureComposition* GetComposition();  // null for a measured mixture
    const MixtureComposition* GetComposition() const;

    // Creates the curves; for a computed mixture after the composition is assigned.
    void CreateLines();
    // Recomputes both materials and the shown rules' curves (count -1 keeps Mixture::count;
    // a measured mixture keeps its row count), then couples the axes.
    void Recompute(bool sameScale, bool enlargementTo0, bool archSameScale, int count = -1);
    void Draw();
    void DrawColeCole();

    // All three rules' curves (a measured mixture: its one set); null-safe.
    void SetEpsilon1Visible(bool visible);
    void SetEpsilon2Visible(bool visible);
    void SetDeltaVisible(bool visible);
    void SetColeColeVisible(bool visible);
    void SetLichteneckerColor(TColor color);
    void SetMaxwellColor(TColor color);   // nothing on a measured mixture
    void SetBottcherColor(TColor color);  // nothing on a measured mixture

    std::string Description() const;
    std::string ListText() const;
    void SetName(const std::string& newName);

    // The mixture's blocks of the values file; false when file is null or writing failed.
    bool ExportValues(std::FILE* file) const;
    bool ExportValues(std::FILE* file, char decimalSeparator) const;
    // One rule's block; missing curves give rows with only their headers.
    bool ExportRuleValues(std::FILE* file, const std::string& ruleName, const GraphLine* epsilon1,
                          const GraphLine* epsilon2, const GraphLine* delta) const;
    bool ExportRuleValues(std::FILE* file, const std::string& ruleName, const GraphLine* epsilon1,
                          const GraphLine* epsilon2, const GraphLine* delta, char decimalSeparator) const;

    int count = 0;
    bool measured = false;
    double* frequencies = nullptr;
    double* epsilon1Values = nullptr;
    double* epsilon2Values = nullptr;
    std::string name;
    MixtureComposition composition;
    MixtureEpsilonGraphLine* epsilon1Lines[MixingRuleCount] = {nullptr, nullptr, nullptr};
    MixtureEpsilonGraphLine* epsilon2Lines[MixingRuleCount] = {nullptr, nullptr, nullptr};
    DeltaGraphLine* deltaLines[MixingRuleCount] = {nullptr, nullptr, nullptr};
    ColeColeGraphLine* coleColeLines[MixingRuleCount] = {nullptr, nullptr, nullptr};
    bool ruleShown[MixingRuleCount] = {false, false, false};
    GraphContext* context = nullptr;
};

// Default colours of the rule curves (red in the low byte).
constexpr TColor LichteneckerColor = 0xFF0080;
constexpr TColor MaxwellColor = 0x800080;
constexpr TColor BottcherColor = 0x8000FF;

}  // namespace vorn
