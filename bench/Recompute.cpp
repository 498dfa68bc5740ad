// Recomputation of one material and of one computed mixture, as every paint
// does it, on axes laid out as in the main window of the paint benchmarks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/Scene.h"
#include "config/Props.h"
#include "config/Values.h"
#include "model/Axis.h"
#include "model/GraphContext.h"
#include "model/Material.h"
#include "model/Mixture.h"

namespace {

// The five axes of the main window at 800 x 600, frequency view, and their context.
struct Axes {
    // The gaps and exponents come from Props, so the properties have to be filled before an Axes
    // is made; bench/Main.cpp does that with ResetProps before it runs the benchmarks.
    Axes()
    {
        const int x = GetPropInt("axis:x-gap"), t = GetPropInt("axis:top-gap"), b = GetPropInt("axis:bottom-gap");
        const int W = bench::ClientWidth, H = bench::ClientHeight;
        struct Setup {
            vorn::Orientation orientation;
            vorn::ScaleType scale;
            int length, originX;
            bool visible;
        };
        // The last two axes are hidden and share the length W - 2 * x although one of them is
        // vertical, so the same span of values takes the same number of pixels on both. Axes 1 and
        // 2 stand at the left and right ends of axis 0.
        const Setup setups[5] = {
            {vorn::Horizontal, vorn::Logarithmic, W - 2 * x, x, true},
            {vorn::Vertical, vorn::Linear, H - (t + b), x, true},
            {vorn::Vertical, vorn::Linear, H - (t + b), W - x, true},
            {vorn::Horizontal, vorn::Linear, W - 2 * x, x, false},
            {vorn::Vertical, vorn::Linear, W - 2 * x, x, false},
        };
        for (int i = 0; i < 5; ++i) {
            axes[i] = std::make_unique<vorn::Axis>(nullptr, "");
            pointers[i] = axes[i].get();
            axes[i]->orientation = setups[i].orientation;
            axes[i]->scale = setups[i].scale;
            axes[i]->length = setups[i].length;
            axes[i]->originX = setups[i].originX;
            axes[i]->originY = H - b;
            axes[i]->visible = setups[i].visible;
            axes[i]->active = true;
        }
        // Axis 0 gets its range once, here; Reset leaves it alone because the frequencies shown do
        // not depend on the curves.
        axes[0]->SetRange(std::pow(10.0, GetPropInt("axis:default-min-exp")),
                          std::pow(10.0, GetPropInt("axis:default-max-exp")), false, false);
        // The context keeps addresses of members of this object, so an Axes has to stay where it
        // was made and must outlive each material and mixture built on its context.
        context.axes = pointers;
        context.materials = &materials;
        context.mixtures = &mixtures;
    }

    // As every paint does before the recomputation.
    void Reset()
    {
        // The lower end starts at the largest value and the upper end at the lowest, an inside-out
        // range that holds nothing yet. Without this, the range found in one iteration would carry
        // over into the next.
        for (int i = 1; i <= 4; ++i)
            axes[i]->SetRange(LargestValue, LowestValue, true, true);
    }

    std::unique_ptr<vorn::Axis> axes[5];
    vorn::Axis* pointers[5] = {};
    MaterialList materials;
    MixtureList mixtures;
    GraphContext context;
};

// The curves are laid out from axis:min-exp to axis:max-exp, not over the default-min-exp to
// default-max-exp stretch that axis 0 displays.
double SweepMin() { return std::pow(10.0, GetPropInt("axis:min-exp")); }
double SweepMax() { return std::pow(10.0, GetPropInt("axis:max-exp")); }

void BM_MaterialRecompute(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // Declared before the material, so it is destroyed after it; the material holds a pointer to
    // axes.context.
    Axes axes;
    vorn::Material material(&axes.context);
    // The same parameters as in BM_RelaxationFloor, so at 10000 points the two times can be set
    // side by side.
    material.parameters = {7, 1, 5e-5, 0, 1};  // the default material
    material.CreateLines(SweepMin(), SweepMax(), n);
    for (auto _ : state) {
        axes.Reset();
        // The n given here is the one CreateLines got, so the point count asked for matches the
        // lines made.
        material.Recompute(false, false, true, n);
        benchmark::DoNotOptimize(material.deltaLine->yValues);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MaterialRecompute)->Arg(1000)->Arg(10000);

void BM_MixtureRecompute(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Axes axes;
    vorn::Material a(&axes.context), b(&axes.context);
    a.parameters = bench::HeavyMaterial(0);
    b.parameters = bench::HeavyMaterial(1);
    a.CreateLines(SweepMin(), SweepMax(), n);
    b.CreateLines(SweepMin(), SweepMax(), n);
    vorn::Mixture mixture(0, nullptr, nullptr, nullptr, &axes.context);
    mixture.composition = vorn::MixtureComposition{&a, &b, bench::HeavyRatio, bench::HeavyK};
    mixture.CreateLines();
    for (bool& shown : mixture.ruleShown)
        shown = true;
    // Both materials are set up once before the loop; only the axis reset and the mixture's own
    // recomputation are timed.
    for (auto _ : state) {
        axes.Reset();
        mixture.Recompute(false, false, true, n);
        benchmark::DoNotOptimize(mixture.deltaLines[vorn::Bottcher]->yValues);
        benchmark::ClobberMemory();
    }
    // One item is one frequency with all rules together: 1000 points count as 1000 items.
    // BM_HeavyArithmeticFloor counts each rule separately, so the item rates of the two differ in
    // meaning.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MixtureRecompute)->Arg(1000)->Arg(10000);

}  // namespace
