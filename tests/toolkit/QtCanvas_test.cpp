#include "toolkit/QtCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "toolkit/core/Cp1250.h"
#include "toolkit/core/RecordingCanvas.h"
#include "toolkit/Testing.h"
#include "toolkit/Vcl.h"

namespace {

// What the recorded calls mean, pixel by pixel: one-pixel pens, lines without
// their end pixel, dotted as three on / three off, rectangles without their
// right and bottom edges.
class Raster {
public:
    Raster(int w, int h, TColor bg) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), bg) {}

    TColor At(int x, int y) const { return px_[static_cast<std::size_t>(y * w_ + x)]; }

    void Play(const std::vector<CanvasOp>& ops)
    {
        for (const CanvasOp& op : ops) {
            switch (op.kind) {
            case CanvasOp::Line:
                Line(op.from, op.to, op.pen);
                break;
            case CanvasOp::Rect: {
                const int l = op.from.x, t = op.from.y, r = op.to.x, b = op.to.y;
                if (op.brush.Style() == bsSolid)
                    Fill(l + 1, t + 1, r - 1, b - 1, op.brush.Color());
                Fill(l, t, r, t + 1, op.pen.Color());
                Fill(l, b - 1, r, b, op.pen.Color());
                Fill(l, t, l + 1, b, op.pen.Color());
                Fill(r - 1, t, r, b, op.pen.Color());
                break;
            }
            case CanvasOp::Fill:
                if (op.brush.Style() == bsSolid)
                    Fill(op.from.x, op.from.y, op.to.x, op.to.y, op.brush.Color());
                break;
            case CanvasOp::Text:
                break;
            }
        }
    }

private:
    void Set(int x, int y, TColor c)
    {
        if (x >= 0 && y >= 0 && x < w_ && y < h_)
            px_[static_cast<std::size_t>(y * w_ + x)] = c;
    }
    void Fill(int l, int t, int r, int b, TColor c)
    {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                Set(x, y, c);
    }
    void Line(TPoint a, TPoint b, const TPen& pen)
    {
        const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
        const int steps = std::max(dx, dy);
        for (int i = 0; i < steps; ++i) {
            // Nearest pixel to the ideal line; the test lines have no ties.
            const double t = static_cast<double>(i) / steps;
            const int x = a.x + static_cast<int>(std::lround(t * (b.x - a.x)));
            const int y = a.y + static_cast<int>(std::lround(t * (b.y - a.y)));
            if (pen.Style() == psSolid || i % 6 < 3)
                Set(x, y, pen.Color());
        }
    }
    int w_, h_;
    std::vector<TColor> px_;
};

void DrawScene(TCanvas& c)
{
    c.Brush().SetColor(clWhite);
    c.FillRect({0, 0, 40, 30});
    c.Pen().SetColor(clBlue);
    c.Brush().SetColor(clYellow);
    c.Rectangle(2, 2, 10, 8);
    c.Rectangle(12, 2, 13, 3);  // a single pixel
    c.Pen().SetColor(clRed);
    c.MoveTo(15, 3);
    c.LineTo(25, 3);
    c.LineTo(25, 12);
    c.LineTo(16, 21);       // 45 degrees
    c.MoveTo(2, 12);
    c.LineTo(11, 15);       // shallow
    c.Pen().SetColor(clGreen);
    c.Pen().SetStyle(psDot);
    c.MoveTo(1, 25);
    c.LineTo(38, 25);
    c.Pen().SetStyle(psSolid);
    const TPoint poly[] = {{28, 2}, {34, 2}, {34, 8}, {31, 9}};
    c.Pen().SetColor(clPurple);
    c.Polyline(poly, 4);
    c.Brush().SetColor(clAqua);
    c.FillRect({30, 14, 36, 18});
    c.Brush().SetStyle(bsClear);
    c.Pen().SetColor(clNavy);
    c.Rectangle(3, 17, 9, 22);
    c.FillRect({0, 0, 40, 30});  // a clear brush fills nothing
}

TEST(QtCanvasTest, PainterAgreesWithRecordingCanvas)
{
    RecordingCanvas rec;
    DrawScene(rec);
    ImageCanvas img(40, 30, clBlack);
    DrawScene(img);

    Raster want(40, 30, clBlack);
    want.Play(rec.ops);
    int wrong = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (img.Pixel(x, y) != want.At(x, y) && ++wrong <= 10)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << img.Pixel(x, y)
                              << " instead of " << want.At(x, y);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(img.PenPos(), rec.PenPos());
}

TEST(QtCanvasTest, ColoursKeepRedInTheLowByte)
{
    ImageCanvas img(3, 1);
    const TColor colours[] = {clRed, clLime, clBlue};
    for (int i = 0; i < 3; ++i) {
        img.Brush().SetColor(colours[i]);
        img.FillRect({i, 0, i + 1, 1});
    }
    EXPECT_EQ(img.PixelArgb(0, 0), 0xFFFF0000u);
    EXPECT_EQ(img.PixelArgb(1, 0), 0xFF00FF00u);
    EXPECT_EQ(img.PixelArgb(2, 0), 0xFF0000FFu);
    EXPECT_EQ(img.Pixel(0, 0), clRed);
    EXPECT_EQ(img.Pixel(2, 0), clBlue);
    img.Brush().SetColor(0x00336699);
    img.FillRect({0, 0, 1, 1});
    EXPECT_EQ(img.PixelArgb(0, 0), 0xFF996633u);
}

// The pixels of the image that differ from the background.
std::set<std::pair<int, int>> Inked(ImageCanvas& img, TColor bg)
{
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.Pixel(x, y) != bg)
                out.insert({x, y});
    return out;
}

TEST(QtCanvasTest, TextOutAnchorsTopLeftAndMovesThePen)
{
    ImageCanvas img(80, 40, clWhite);
    img.Font().SetHeight(-16);
    img.Font().SetColor(clBlack);
    img.Brush().SetColor(clYellow);
    const int w = img.TextWidth("Ah");
    const int h = img.TextHeight("Ah");
    ASSERT_GT(w, 0);
    ASSERT_GE(h, 16);
    img.TextOut(10, 5, "Ah");
    EXPECT_EQ(img.PenPos(), (TPoint{10 + w, 5}));

    // Opaque cell exactly [10, 10+w) x [5, 5+h) in the brush colour, with black ink,
    // and nothing else but those two colours: no anti-aliasing.
    int ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool inCell = x >= 10 && x < 10 + w && y >= 5 && y < 5 + h;
            const TColor c = img.Pixel(x, y);
            if (!inCell)
                EXPECT_EQ(c, clWhite) << x << "," << y;
            else if (c == clBlack)
                ++ink;
            else
                EXPECT_EQ(c, clYellow) << x << "," << y;
        }
    EXPECT_GT(ink, 10);

    // A clear brush leaves the background.
    ImageCanvas clear(80, 40, clWhite);
    clear.Font().SetHeight(-16);
    clear.Brush().SetStyle(bsClear);
    clear.TextOut(10, 5, "Ah");
    for (auto [x, y] : Inked(clear, clWhite))
        EXPECT_EQ(clear.Pixel(x, y), clBlack);
    EXPECT_FALSE(Inked(clear, clWhite).empty());
}

TEST(QtCanvasTest, MetricsWorkWithoutPainterAndFollowTheFont)
{
    QtCanvas c;  // no painter: drawing does nothing, the pen still moves
    c.Font().SetHeight(-11);
    const int small = c.TextHeight("X");
    const int one = c.TextWidth("a");
    EXPECT_GT(small, 10);
    EXPECT_GT(c.TextWidth("aaaa"), 3 * one);
    EXPECT_EQ(c.TextWidth(""), 0);
    c.Font().SetSize(15);  // 20 pixels
    EXPECT_EQ(c.Font().Height(), -20);
    EXPECT_GT(c.TextHeight("X"), small);
    c.Font().SetHeight(24);  // positive: the whole cell
    EXPECT_NEAR(c.TextHeight("X"), 24, 2);
    c.Font().SetHeight(-100000);  // absurd heights from a settings file stay drawable
    EXPECT_GT(c.TextHeight("X"), 0);

    c.MoveTo(1, 2);
    c.LineTo(30, 40);
    c.Rectangle(0, 0, 5, 5);
    c.Font().SetHeight(-11);
    c.TextOut(3, 4, "ab");
    EXPECT_EQ(c.PenPos(), (TPoint{3 + c.TextWidth("ab"), 4}));
}

TEST(QtCanvasTest, SymbolFontShowsGreek)
{
    // "a" in the Symbol font is an alpha, not the "a" of the face it is drawn with.
    auto draw = [](const std::string& face, int charset) {
        ImageCanvas img(30, 30, clWhite);
        img.Font().SetName(face);
        img.Font().SetCharset(charset);
        img.Font().SetHeight(-20);
        img.Brush().SetStyle(bsClear);
        img.TextOut(2, 2, "a");
        return Inked(img, clWhite);
    };
    // The face the Symbol font is shown in, by its own name.
    TForm form(nullptr);
    auto* label = new TLabel(&form);
    label->Font().SetName("Symbol");
    const std::string face = Testing::ScreenFontFamily(*label);
    const auto alpha = draw("Symbol", 1);
    const auto latin = draw(face, 1);
    EXPECT_FALSE(alpha.empty());
    EXPECT_NE(alpha, latin);
    EXPECT_EQ(draw(face, 2), alpha);  // SYMBOL_CHARSET

    SetGreekFontSource([face] { return face; });
    EXPECT_EQ(draw(face, 1), alpha);  // the Greek font of the settings
    SetGreekFontSource(nullptr);

    // Windows-1250 letters of an ordinary font are drawn, not dropped.
    ImageCanvas img(40, 30, clWhite);
    img.Font().SetHeight(-16);
    EXPECT_GT(img.TextWidth(Cp1250("ř")), 0);             // r with caron
    EXPECT_EQ(img.TextWidth(Cp1250("č")), img.TextWidth(Cp1250("č")));
}

TEST(QtCanvasTest, WidePensAndFarCoordinates)
{
    ImageCanvas img(20, 20, clWhite);
    img.Pen().SetWidth(2);
    img.Pen().SetStyle(psDot);  // wide pens draw solid
    img.MoveTo(2, 10);
    img.LineTo(18, 10);
    int rows = 0;
    for (int y = 0; y < 20; ++y)
        rows += img.Pixel(10, y) == clBlack;
    EXPECT_EQ(rows, 2);
    for (int x = 4; x < 16; ++x)
        EXPECT_TRUE(img.Pixel(x, 10) == clBlack || img.Pixel(x, 9) == clBlack) << x;

    // Lines from far outside still cross the image where they should.
    ImageCanvas far(20, 20, clWhite);
    far.MoveTo(-2000000000, 5);
    far.LineTo(2000000000, 5);
    far.MoveTo(7, -2147483647 - 1);
    far.LineTo(7, 2147483647);
    const TPoint poly[] = {{-2000000000, 15}, {2000000000, 15}};
    far.Polyline(poly, 2);
    far.Brush().SetColor(clRed);
    far.Rectangle(-2000000000, -2000000000, 2000000000, 2);
    far.FillRect({-2000000000, 18, 2000000000, 2000000000});
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(far.Pixel(x, 5), clBlack) << x;
        EXPECT_EQ(far.Pixel(x, 15), clBlack) << x;
        EXPECT_EQ(far.Pixel(x, 18), clRed) << x;
        EXPECT_EQ(far.Pixel(x, 0), clRed) << x;
        EXPECT_EQ(far.Pixel(x, 1), clBlack) << x;  // the bottom edge of the outline
    }
    EXPECT_EQ(far.Pixel(7, 10), clBlack);
    EXPECT_EQ(far.Pixel(3, 10), clWhite);
    EXPECT_EQ(far.PenPos(), (TPoint{2000000000, 15}));
}

// Rectangles draws exactly what Rectangle draws for each, in order: the 2 x 2
// squares of measured curves with a 2-pixel pen (taken as a stamp), other
// sizes and pens, squares cut by the image's edges, and drawing in between.
TEST(QtCanvasTest, RectanglesDrawWhatRectangleDraws)
{
    const std::vector<TRect> squares = {{5, 5, 7, 7},   {6, 5, 8, 7},  {-1, 3, 1, 5}, {18, 18, 20, 20},
                                        {19, 10, 21, 12}, {10, -1, 12, 1}, {3, 12, 9, 16}, {12, 12, 14, 14}};
    auto scene = [&](TCanvas& c, bool many) {
        for (int width : {2, 1}) {
            c.Pen().SetWidth(width);
            c.Pen().SetColor(width == 2 ? clRed : clNavy);
            c.Brush().SetColor(clYellow);
            if (many)
                c.Rectangles(squares.data(), static_cast<int>(squares.size()));
            else
                for (const TRect& r : squares)
                    c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
            c.Pen().SetColor(clGreen);
            c.MoveTo(0, 6);
            c.LineTo(20, 6);  // over the squares drawn before
        }
    };
    ImageCanvas one(20, 20, clWhite), many(20, 20, clWhite);
    scene(one, false);
    scene(many, true);
    int wrong = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (many.Pixel(x, y) != one.Pixel(x, y) && ++wrong <= 10)
                ADD_FAILURE() << "pixel " << x << "," << y;
    EXPECT_EQ(wrong, 0);
    int red = 0;  // what the 2-pixel squares left uncovered
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            red += one.Pixel(x, y) == clRed;
    EXPECT_GT(red, 10);
}

}  // namespace
