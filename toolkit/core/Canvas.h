#pragma once
// Drawing surface of the class library: pen, brush and font state plus the
// primitive operations. Qt-free, so the model can draw through it; the toolkit
// supplies the painter behind it, tests use RecordingCanvas.
#include <cstdint>
#include <string>

// Windows colour value: red in the low byte (0x00BBGGRR).
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
// System colours as the class library resolves them on screen.
constexpr TColor clBtnFace = 0xF0F0F0;
constexpr TColor clMenuBar = 0xF0F0F0;
constexpr TColor clWindow = 0xFFFFFF;

enum TPenStyle { psSolid, psDot };
enum TBrushStyle { bsSolid, bsClear };

struct TPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

class TPen {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor c) { color_ = c; }
    int Width() const { return width_; }
    void SetWidth(int w) { width_ = w; }
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle s) { style_ = s; }
    friend bool operator==(const TPen&, const TPen&) = default;

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
};

class TBrush {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor c) { color_ = c; }
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle s) { style_ = s; }
    friend bool operator==(const TBrush&, const TBrush&) = default;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

// Height is in pixels (negative: character height without internal leading),
// Size in points at 96 pixels per inch; each is derived from the other.
class TFont {
public:
    const std::string& Name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    int Height() const { return height_; }
    void SetHeight(int h) { height_ = h; }
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return color_; }
    void SetColor(TColor c) { color_ = c; }
    int Charset() const { return charset_; }
    void SetCharset(int c) { charset_ = c; }
    friend bool operator==(const TFont&, const TFont&) = default;

private:
    std::string name_ = "MS Sans Serif";
    int height_ = -11;  // 8 points
    TColor color_ = clBlack;
    int charset_ = 1;   // DEFAULT_CHARSET
};

class TCanvas {
public:
    virtual ~TCanvas() = default;

    TPen& Pen() { return pen_; }
    TBrush& Brush() { return brush_; }
    TFont& Font() { return font_; }
    const TPen& Pen() const { return pen_; }
    const TBrush& Brush() const { return brush_; }
    const TFont& Font() const { return font_; }

    TPoint PenPos() const { return penPos_; }
    void SetPenPos(TPoint p) { penPos_ = p; }

    void MoveTo(int x, int y) { penPos_ = {x, y}; }
    // Line from the pen position to (x, y), the end pixel not drawn; the pen moves there.
    virtual void LineTo(int x, int y) = 0;
    // Connected lines through the points, as MoveTo(first) then LineTo for each other.
    virtual void Polyline(const TPoint* points, int count);
    // Outline with the pen, filled with the brush; right and bottom edges excluded.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    // Rectangle for each, in order: many small squares in one call.
    virtual void Rectangles(const TRect* rects, int count);
    // Fills with the brush, no outline.
    virtual void FillRect(const TRect& r) = 0;
    // Text (Windows-1250 bytes) anchored at its top left; an opaque cell in the
    // brush colour when the brush is solid; the pen moves to the end of the text.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual int TextWidth(const std::string& text) = 0;
    virtual int TextHeight(const std::string& text) = 0;

protected:
    TPen pen_;
    TBrush brush_;
    TFont font_;
    TPoint penPos_;
};
