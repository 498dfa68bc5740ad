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

enum class Scene { None, Default, Typical, Heavy, Measured };

// Creates the application and the twelve windows once.
void StartWindows();
void StopWindows();
// Replaces the lists' contents by the scene (no paint yet), in frequency view.
// The measured scene is one measured mixture of `rows` rows, mixture mode.
void SetScene(Scene scene, int rows = 0);
void SetColeCole(bool coleCole);

// Row i of n of the measured files: frequencies over 16 decades with the
// default material's values.
void MeasuredRow(int i, int n, double& f, double& e1, double& e2);
// Writes n rows of them with "." and ";"; false when the file cannot be written.
bool WriteMeasuredFile(const std::string& fileName, int n);

// Bytes of the point arrays that the current scene's curves own, and of the
// measured mixtures' arrays.
std::size_t ScenePointBytes();
// Resident set size of the process.
std::size_t ResidentBytes();
// The highest resident set size since the last reset (or the start).
std::size_t PeakResidentBytes();
void ResetPeakResident();

// One paint of the main window into an offscreen image of the client size.
void PaintOnce();
// The last painted image as a binary PPM file.
bool SaveLastImage(const std::string& fileName);

}  // namespace bench
