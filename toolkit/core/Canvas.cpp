#include "toolkit/core/Canvas.h"

#include <algorithm>
#include <climits>

namespace {
// Rounds a*b/c half away from zero, as the platform's MulDiv does; kept within
// -INT_MAX..INT_MAX, so that the result can be negated.
int MulDiv(int a, int b, int c)
{
    long long p = static_cast<long long>(a) * b;
    long long q = (p >= 0 ? p + c / 2 : p - c / 2) / c;
    return static_cast<int>(std::clamp<long long>(q, -INT_MAX, INT_MAX));
}
}

int TFont::Size() const { return -MulDiv(height_, 72, 96); }

void TFont::SetSize(int points) { height_ = -MulDiv(points, 96, 72); }

void TCanvas::Polyline(const TPoint* points, int count)
{
    if (count <= 0)
        return;
    MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
        LineTo(points[i].x, points[i].y);
}

void TCanvas::Rectangles(const TRect* rects, int count)
{
    for (int i = 0; i < count; ++i)
        Rectangle(rects[i].Left, rects[i].Top, rects[i].Right, rects[i].Bottom);
}
