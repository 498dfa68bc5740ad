#pragma once
// The graph-line family: one curve on a pair of axes, its points, the shared
// compute frame (sweep, edge and extra points, widening of the y axis) and drawing.
#include <cstdint>
#include <functional>

#include "model/Axis.h"
#include "model/Types.h"
#include "toolkit/core/Canvas.h"

namespace vorn {

struct MaterialParameters;

// Where a point of a line lies; the same position of two lines pairs up.
enum class PointPosition : std::uint8_t { LowExtra, LeftEdge, Sweep, RightEdge, HighExtra };

class GraphLine {
public:
    // An empty line.
    GraphLine(TCanvas* canvas, TColor color, bool ownsValues, bool pointsOnly);
    // A line over given arrays (not owned, kept and drawn as points when measured).
    GraphLine(TCanvas* canvas, TColor color, std::int32_t count, double* xValues, double* yValues,
              bool measured);
    GraphLine(const GraphLine&) = delete;
    GraphLine& operator=(const GraphLine&) = delete;

    virtual ~GraphLine();
    virtual void Compute(std::int32_t count) = 0;
    virtual void Draw();

    // Reallocates both arrays when n differs from count (a negative n is 0). A
    // line over borrowed arrays is never reallocated.
    void Resize(std::int32_t n);
    // y of the first point at or beyond x (no interpolation), or NoValue.
    double ValueAt(double x, std::int32_t* index) const;
    // Canvas y of a value on the y axis, on the row of the drawn polyline.
    std::int32_t PixelY(double y) const;
    // y stored at a position; NaN where the line has no such point.
    double YAt(PointPosition pos, std::int32_t i) const;

    TCanvas* canvas = nullptr;
    TColor color = clBlack;
    bool visible = true;
    Axis* xAxis = nullptr;
    Axis* yAxis = nullptr;
    ScaleType sweep = NoSweep;
    double sweepMin = 0.0;
    double sweepMax = 0.0;
    std::int32_t count = 0;
    double lowX = 0.0, lowY = 0.0;
    double highX = 0.0, highY = 0.0;
    bool hasExtraPoints = false;
    double leftEdgeX = 0.0, leftEdgeY = 0.0;
    double rightEdgeX = 0.0, rightEdgeY = 0.0;
    bool hasEdgePoints = false;
    double* xValues = nullptr;
    double* yValues = nullptr;
    bool ownsValues = false;
    bool computed = true;
    bool pointsOnly = false;
    // Given x values: when set, a computation takes the x of sweep point i from
    // this line's xValues[i] (NaN past its count) instead of sweeping, e.g. the
    // tg d line of a measured mixture at the measured frequencies.
    const GraphLine* xSource = nullptr;

protected:
    // Value of a point from its position (i is the index of a sweep point) and its x.
    using ValueFunction = std::function<double(PointPosition pos, std::int32_t i, double x)>;
    // The frame shared by the sampled curves: resize, sweep with edge detection,
    // edge and extra points, then widens the y axis when visible. A value that
    // is not finite is stored as NaN and widens nothing. A line that is not
    // computed keeps its points and only widens.
    void ComputeFrame(std::int32_t count, const ValueFunction& value);

private:
    void FreeValues();
};

// Frees what the drawing keeps while a paint goes on (the pixels shared by the
// lines of one paint, the buffers of the largest line); the next paint starts
// afresh. Called at the end of every paint.
void ReleaseDrawScratch();

// first.Draw() and then second.Draw(), with the pixels of the x values found
// once when both are points-only lines over the same x values.
void DrawSquaresTogether(GraphLine& first, GraphLine& second);

// A line of e' or e''.
class EpsilonGraphLine : public GraphLine {
public:
    ~EpsilonGraphLine() override;

    Quantity quantity = Epsilon1;

protected:
    using GraphLine::GraphLine;
};

// e' or e'' of a material by the relaxation model.
class MaterialEpsilonGraphLine : public EpsilonGraphLine {
public:
    MaterialEpsilonGraphLine(TCanvas* canvas, TColor color, bool ownsValues, bool pointsOnly);
    ~MaterialEpsilonGraphLine() override;
    void Compute(std::int32_t count) override;

    const MaterialParameters* parameters = nullptr;
};

// The relaxation model at frequency f: e' (Epsilon1) or e'' (Epsilon2).
double RelaxationValue(const MaterialParameters& p, Quantity q, double f);

// tg d = e'' / e' of two linked lines, position by position.
class DeltaGraphLine : public GraphLine {
public:
    DeltaGraphLine(TCanvas* canvas, TColor color, bool ownsValues, bool pointsOnly);
    ~DeltaGraphLine() override;
    void Compute(std::int32_t count) override;

    EpsilonGraphLine* epsilon1Line = nullptr;
    EpsilonGraphLine* epsilon2Line = nullptr;
};

// e''(e'): borrows the y arrays of its e' and e'' lines.
class ColeColeGraphLine : public GraphLine {
public:
    ColeColeGraphLine(TCanvas* canvas, TColor color, bool ownsValues, bool pointsOnly);
    ~ColeColeGraphLine() override;
    void Compute(std::int32_t count) override;
    void ShareData();
    // The axis ranges from the finite values of the shared points: e' from
    // xmin to xmax, e'' from 0 to ymax (have: there was such a value).
    void SetDataRanges(double xmin, double xmax, bool haveX, double ymax, bool haveY);

    EpsilonGraphLine* epsilon1Line = nullptr;
    EpsilonGraphLine* epsilon2Line = nullptr;
};

}  // namespace vorn
