#pragma once
// A dielectric described by the five relaxation parameters, with its four curves.
#include <cstdio>
#include <string>

#include "model/GraphContext.h"
#include "model/GraphLine.h"
#include "toolkit/core/Canvas.h"

namespace vorn {

struct MaterialParameters {
    double es = 0.0;    // static permittivity
    double eopt = 0.0;  // optical permittivity
    double tau = 0.0;   // relaxation time, s
    double alfa = 0.0;  // distribution exponent
    double beta = 0.0;  // asymmetry exponent
};

class Material {
public:
    explicit Material(GraphContext* context);
    virtual ~Material();
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    // Stores count and creates the four curves sampling fMin .. fMax Hz logarithmically.
    void CreateLines(double fMin, double fMax, int count);
    // Recomputes the four curves (count -1 keeps Material::count), then couples the axes.
    void Recompute(bool sameScale, bool enlargementTo0, bool archSameScale, int count = -1);
    void SetVisible(bool epsilon1, bool epsilon2, bool delta, bool coleCole);
    void Draw();          // e', e'', tg d: the frequency view
    void DrawColeCole();  // the Cole-Cole view
    // A computed mixture of the context's list uses this material.
    bool IsUsedByMixture() const;
    std::string Description() const;  // "name (e_s: 80, e_opt: 5, t: 1e-11, a: 0, B: 1)"
    std::string ListText() const;     // description, " ", then "e' ", "e'' ", "tgD " of the visible curves
    void SetName(const std::string& newName);

    // The material's block of the values file; false when file is null or writing failed.
    bool ExportValues(std::FILE* file) const;
    // The same with a given decimal separator (the one above uses the regional one).
    bool ExportValues(std::FILE* file, char decimalSeparator) const;

    int count = 0;
    std::string name;
    MaterialParameters parameters;
    MaterialEpsilonGraphLine* epsilon1Line = nullptr;
    MaterialEpsilonGraphLine* epsilon2Line = nullptr;
    DeltaGraphLine* deltaLine = nullptr;
    ColeColeGraphLine* coleColeLine = nullptr;
    GraphContext* context = nullptr;
};

// The three axis couplings after a recomputation, on the ranges accumulated so far
// (shared by materials and mixtures). Null context or axes: nothing happens.
void CoupleAxisRanges(GraphContext* context, bool sameScale, bool enlargementTo0, bool archSameScale);

}  // namespace vorn
