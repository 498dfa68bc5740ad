#pragma once
// The painter behind TCanvas, private to the toolkit. It needs no Qt header of
// its own so that tests can draw offscreen through ImageCanvas; the Qt helpers
// below take Qt types that their callers include.
#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/core/Canvas.h"

class QColor;
class QFont;
class QImage;
class QPainter;
class QString;

// Colour 0x00BBGGRR (red in the low byte) <-> Qt colour (opaque).
QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

// Font family on this system for a font name of the program: "MS Sans Serif"
// -> DejaVu Sans, "Symbol" and the Greek font -> a font with Greek letters.
QString MapFontFamily(const std::string& name);
// The Qt font of a TFont: family mapped, size in pixels from Height (negative:
// character height; positive: cell height), no anti-aliasing.
QFont ToQFont(const TFont& f);

// Windows-1250 bytes <-> screen text.
QString ToQString(const std::string& cp1250);
std::string FromQString(const QString& s);  // characters outside Windows-1250 -> "?"
// Bytes as the font shows them: Symbol mapping for Symbol fonts, else Windows-1250.
QString FontText(const TFont& f, const std::string& bytes);

// Draws with a QPainter that the owner begins and ends (a widget during its
// paint). Without a painter the drawing calls do nothing (the pen still moves);
// TextWidth and TextHeight always work.
class QtCanvas : public TCanvas {
public:
    QtCanvas();
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    // Attaches the canvas to a painter already begun; nullptr detaches.
    void SetPainter(QPainter* painter);
    QPainter* Painter() const { return painter_; }

    void LineTo(int x, int y) override;
    void Polyline(const TPoint* points, int count) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Rectangles(const TRect* rects, int count) override;
    void FillRect(const TRect& r) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;

protected:
    // The painter to draw with now; subclasses may begin one on demand.
    virtual QPainter* ActivePainter() { return painter_; }

private:
    struct PaintState;
    const PaintState& Fonts();
    void DrawText(QPainter& p, const PaintState& f, int x, int baseline, const QString& s);
    void ApplyPen(QPainter& p);
    void Segment(QPainter& p, TPoint a, TPoint b);
    void ThinLine(QPainter& p, TPoint a, TPoint b);
    QPainter* painter_ = nullptr;
    std::unique_ptr<PaintState> paint_;
};

// An offscreen canvas on its own image (32-bit RGB), for drawing without a
// window and for tests.
class ImageCanvas : public QtCanvas {
public:
    ImageCanvas(int width, int height, TColor background = clWhite);
    ~ImageCanvas() override;

    int Width() const;
    int Height() const;
    // Colour of one pixel (finishes the drawing so far); 0xFFFFFFFF outside the image.
    TColor Pixel(int x, int y);
    // The image's own value of the pixel, 0xAARRGGBB; 0 outside the image.
    std::uint32_t PixelArgb(int x, int y);
    // The image (finishes the drawing so far).
    const QImage& Image();

protected:
    QPainter* ActivePainter() override;

private:
    void Finish();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
