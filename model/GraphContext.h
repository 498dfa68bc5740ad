#pragma once
// The drawing context shared by the main window, six other windows and every
// material and mixture: one exists, embedded in the main window.
#include <vector>

class TCanvas;

namespace vorn {
class Axis;
class Material;
class Mixture;
}  // namespace vorn

// Ordered, owning sequences (insertion order, changed only by the list windows).
using MaterialList = std::vector<vorn::Material*>;
using MixtureList = std::vector<vorn::Mixture*>;

struct GraphContext {
    TCanvas* canvas = nullptr;
    // First of five axis pointers: 0 frequency, 1 e' and e'', 2 tg d,
    // 3 Cole-Cole e', 4 Cole-Cole e''.
    vorn::Axis** axes = nullptr;
    MaterialList* materials = nullptr;
    MixtureList* mixtures = nullptr;
};
