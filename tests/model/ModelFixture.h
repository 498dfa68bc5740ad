/*
 * Gives each test a fresh graph that draws on a recording canvas and can be filled with materials
 * and mixtures. SetUp points the context at the axis array and at both lists, so whatever the Add
 * methods push is visible through the context at once. Those methods set an object up, create its
 * lines and store it in a list, which leaves its deletion to TearDown. ResetValueAxes clears the
 * value bounds between computations, and ValueRange reads back the extremes of a line.
 */
#pragma once
// A drawing context with five laid-out axes, the two lists and the built-in
// settings and texts, as the main window provides them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/Props.h"
#include "config/Texts.h"
#include "config/Values.h"
#include "model/Axis.h"
#include "model/GraphContext.h"
#include "model/Material.h"
#include "model/Mixture.h"
#include "toolkit/core/RecordingCanvas.h"

// The order is es, eopt, tau, alfa, beta. The loss peak lies at 1 / (2 pi tau): about 3183 Hz here
// and about 1.6e10 Hz for water, both inside the frequency axis.
inline const vorn::MaterialParameters DebyeParameters{7.0, 1.0, 5e-5, 0.0, 1.0};  // the editor's defaults
inline const vorn::MaterialParameters WaterParameters{80.0, 5.0, 1e-11, 0.0, 1.0};

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProps();
        LoadTexts("");
        const char* names[AxisTotal] = {"f", "e", "tg", "e'", "e''"};
        const vorn::Orientation orientations[AxisTotal] = {vorn::Horizontal, vorn::Vertical, vorn::Vertical,
                                                           vorn::Horizontal, vorn::Vertical};
        for (int i = 0; i < AxisTotal; ++i) {
            axes[i] = new vorn::Axis(&canvas, names[i]);
            axes[i]->orientation = orientations[i];
            axes[i]->length = orientations[i] == vorn::Horizontal ? 700 : 500;
            axes[i]->originX = 35;
            axes[i]->originY = 535;
            axes[i]->visible = true;
        }
        axes[0]->scale = vorn::Logarithmic;
        axes[0]->SetRange(1.0, 1e14, false, false);
        context.canvas = &canvas;
        context.axes = axes;
        context.materials = &materials;
        context.mixtures = &mixtures;
    }

    // A composition holds plain pointers to materials, so deleting the mixtures first leaves none
    // of them with a dangling pointer.
    void TearDown() override {
        // Mixtures before materials, then the axes, as at shut-down.
        for (vorn::Mixture* mixture : mixtures) delete mixture;
        mixtures.clear();
        for (vorn::Material* material : materials) delete material;
        materials.clear();
        for (vorn::Axis*& axis : axes) {
            delete axis;
            axis = nullptr;
        }
    }

    // What the painting does before it recomputes: axes 1 to 4 unset.
    void ResetValueAxes() {
        // The range is inverted on purpose: any ordinary value is below the minimum and above the
        // maximum, so the first one sets both. Axis 0 keeps its fixed 1 to 1e14.
        for (int i = 1; i < AxisTotal; ++i) axes[i]->SetRange(LargestValue, LowestValue, true, true);
    }

    // The default sweep passes the frequency axis by a decade at each end. The returned pointer
    // stays owned by the list, so a test must not delete it.
    vorn::Material* AddMaterial(const std::string& name, const vorn::MaterialParameters& parameters,
                                double fMin = 0.1, double fMax = 1e15, int count = 50) {
        auto* material = new vorn::Material(&context);
        material->parameters = parameters;
        material->SetName(name);
        material->CreateLines(fMin, fMax, count);
        materials.push_back(material);
        return material;
    }

    // Zero points and null arrays make this a computed mixture, fed by its composition instead of
    // data.
    vorn::Mixture* AddMixture(const std::string& name, vorn::Material* m1, vorn::Material* m2, double ratio,
                              double k, bool lichtenecker, bool maxwell, bool bottcher) {
        auto* mixture = new vorn::Mixture(0, nullptr, nullptr, nullptr, &context);
        mixture->composition = vorn::MixtureComposition{m1, m2, ratio, k};
        mixture->CreateLines();
        mixture->ruleShown[vorn::Lichtenecker] = lichtenecker;
        mixture->ruleShown[vorn::Maxwell] = maxwell;
        mixture->ruleShown[vorn::Bottcher] = bottcher;
        mixture->SetName(name);
        mixtures.push_back(mixture);
        return mixture;
    }

    // The copy comes from new[], so its eventual owner must release it with delete[].
    static double* CopyArray(const std::vector<double>& values) {
        auto* array = new double[values.size()];
        std::copy(values.begin(), values.end(), array);
        return array;
    }

    // The point count is taken from f alone, so e1 and e2 must be at least as long.
    vorn::Mixture* AddMeasured(const std::string& name, const std::vector<double>& f, const std::vector<double>& e1,
                               const std::vector<double>& e2) {
        auto* mixture = new vorn::Mixture(static_cast<int>(f.size()), CopyArray(f), CopyArray(e1), CopyArray(e2),
                                          &context);
        mixture->CreateLines();
        mixture->SetName(name);
        mixtures.push_back(mixture);
        return mixture;
    }

    static constexpr int AxisTotal = 5;
    RecordingCanvas canvas;
    vorn::Axis* axes[AxisTotal] = {};
    MaterialList materials;
    MixtureList mixtures;
    GraphContext context;
};

// Smallest and largest of the finite values of a line's points.
inline std::pair<double, double> ValueRange(const vorn::GraphLine* line) {
    // An empty line without edge points returns this inverted pair. NaN is passed over because the
    // running bound is the first argument and a comparison with NaN is false.
    double lo = LargestValue, hi = LowestValue;
    for (int i = 0; i < line->count; ++i) {
        lo = std::min(lo, line->yValues[i]);
        hi = std::max(hi, line->yValues[i]);
    }
    if (line->hasEdgePoints) {
        lo = std::min({lo, line->leftEdgeY, line->rightEdgeY});
        hi = std::max({hi, line->leftEdgeY, line->rightEdgeY});
    }
    return {lo, hi};
}
