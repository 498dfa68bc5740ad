#pragma once
// The colour palette: rows of three curve colours read from the colour file,
// handed out in turn; its window shows the rows as squares, a click picks the
// row handed out next.
#include <string>
#include <vector>

#include "toolkit/Forms.h"
#include "toolkit/core/Canvas.h"

// Colour 0: e' (and Cole-Cole) of a material or measured mixture, the Lichtenecker
// curves of a computed mixture; 1: e'' / Maxwell; 2: tg d / Bottcher.
struct PaletteRow {
    TColor colors[3] = {0, 0, 0};
    TColor& operator[](int i) { return colors[i]; }
    const TColor& operator[](int i) const { return colors[i]; }
};

// One data line of the colour file: nine integers (red, green, blue of three
// colours), each followed by exactly one dropped character; the low eight bits of
// each count. An integer that cannot be read, and all after it, count as 0.
PaletteRow ParsePaletteLine(const std::string& line);
// The rows of a colour file by the shared line discipline; false when the name is
// empty or the file cannot be opened.
bool ReadPaletteFile(const std::string& fileName, std::vector<PaletteRow>& rows);

class TColorForm : public TForm {
public:
    explicit TColorForm(TComponent* owner = nullptr);
    ~TColorForm() override;

    // Replaces the palette by the file's rows, or by the built-in row when the file
    // cannot be read (then false).
    bool LoadColors(std::string fileName);
    void AddDefaultColors();
    // The next row in turn; null when the palette is empty. The row lives until the
    // palette is cleared: copy its colours at once.
    PaletteRow* NextColors();
    void ClearPalette();

    void FormPaint(TObject* Sender);
    void FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void FormDestroy(TObject* Sender);

    // Rows that do not fit into the screen's height scroll.
    TScrollBar* RowsScrollBar = nullptr;

    int RowCount() const { return static_cast<int>(palette.size()); }
    int NextIndex() const { return nextIndex; }
    // "colors:square-size" kept within 1..256 (17 below 1).
    static int SquareSize();
    static constexpr int ScrollBarWidth = 17;

private:
    std::vector<PaletteRow*> palette;
    int nextIndex = 0;
};

extern TColorForm* ColorForm;
