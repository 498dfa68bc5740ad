#pragma once
// The scenes of the paint benchmarks: the program's windows as start-up makes
// them, offscreen, with materials and mixtures put into the main window's lists.
#include <cstddef>
#include <string>

class QPainter;
class QtCanvas;

namespace vorn {
struct MaterialParameters;
}

namespace bench {

// The parameters of material i of the heavy scene (also used by the floors).
vorn::MaterialParameters HeavyMaterial(int i);
constexpr double HeavyRatio = 0.3;
constexpr double HeavyK = 0.5;
constexpr int HeavyMaterials = 20;
constexpr int HeavyMixtures = 10;
constexpr int HeavyPoints = 10000;
constexpr int ClientWidth = 800;
constexpr int ClientHeight = 600;

enum class Scene { None, Default, Typical, Heavy };

// Creates the application and the twelve windows once.
void StartWindows();
void StopWindows();
// Replaces the lists' contents by the scene (no paint yet), in frequency view.
void SetScene(Scene scene);
void SetColeCole(bool coleCole);

// Bytes of the point arrays that the current scene's curves own.
std::size_t ScenePointBytes();
// Resident set size of the process.
std::size_t ResidentBytes();

// One paint of the main window into an offscreen image of the client size.
void PaintOnce();
// The last painted image as a binary PPM file.
bool SaveLastImage(const std::string& fileName);

}  // namespace bench
