/*
 * Turns each drawing call into a CanvasOp appended to ops, where a test can read it back in order.
 * Op copies the pen, brush and font in force at that moment, so later changes to them leave
 * earlier records alone. Polyline and Rectangles are inherited and therefore show up as separate
 * Line and Rect records.
 */
#include "toolkit/core/RecordingCanvas.h"

#include <cstdlib>

CanvasOp RecordingCanvas::Op(CanvasOp::Kind kind) const
{
    CanvasOp op;
    op.kind = kind;
    op.pen = pen_;
    op.brush = brush_;
    op.font = font_;
    return op;
}

void RecordingCanvas::LineTo(int x, int y)
{
    CanvasOp op = Op(CanvasOp::Line);
    // Taken before penPos_ moves below, or the line would start at its own end.
    op.from = penPos_;
    op.to = {x, y};
    ops.push_back(op);
    penPos_ = {x, y};
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    CanvasOp op = Op(CanvasOp::Rect);
    op.from = {x1, y1};
    op.to = {x2, y2};
    ops.push_back(op);
}

void RecordingCanvas::FillRect(const TRect& r)
{
    CanvasOp op = Op(CanvasOp::Fill);
    op.from = {r.Left, r.Top};
    op.to = {r.Right, r.Bottom};
    ops.push_back(op);
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text)
{
    CanvasOp op = Op(CanvasOp::Text);
    op.from = {x, y};
    op.text = text;
    ops.push_back(op);
    // With charWidth 6, "abc" written at x = 10 leaves the pen at 28.
    penPos_ = {x + TextWidth(text), y};
}

int RecordingCanvas::TextWidth(const std::string& text)
{
    return charWidth * static_cast<int>(text.size());
}

int RecordingCanvas::TextHeight(const std::string&)
{
    // Font heights are usually negative, hence the absolute value.
    int h = std::abs(font_.Height());
    return h > 0 ? h : 1;
}

std::vector<CanvasOp> RecordingCanvas::OpsOf(CanvasOp::Kind kind) const
{
    std::vector<CanvasOp> out;
    for (const CanvasOp& op : ops)
        if (op.kind == kind)
            out.push_back(op);
    return out;
}

std::vector<std::string> RecordingCanvas::Texts() const
{
    std::vector<std::string> out;
    for (const CanvasOp& op : OpsOf(CanvasOp::Text))
        out.push_back(op.text);
    return out;
}
