#pragma once
// A canvas that keeps its draw calls as data, for tests of drawing code.
#include <string>
#include <vector>

#include "toolkit/core/Canvas.h"

struct CanvasOp {
    enum Kind { Line, Rect, Fill, Text };
    Kind kind = Line;
    TPoint from;  // Line: pen position before; Rect/Fill: top left; Text: anchor
    TPoint to;    // Line: end; Rect/Fill: bottom right (exclusive)
    std::string text;
    TPen pen;
    TBrush brush;
    TFont font;
};

class RecordingCanvas : public TCanvas {
public:
    // Text metrics are fixed so tests can compute layouts: every byte is
    // charWidth pixels wide, a line is |font height| pixels high (at least 1).
    int charWidth = 6;

    std::vector<CanvasOp> ops;

    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void FillRect(const TRect& r) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;

    // The ops of one kind, in order.
    std::vector<CanvasOp> OpsOf(CanvasOp::Kind kind) const;
    std::vector<std::string> Texts() const;
    void Clear() { ops.clear(); }

private:
    CanvasOp Op(CanvasOp::Kind kind) const;
};
