#include "app/Color.h"

#include <algorithm>

#include "config/Props.h"

TColorForm* ColorForm = nullptr;

TColorForm::TColorForm(TComponent* owner) : TForm(owner)
{
    SetCaption("Barvy");
    SetBorderStyle(bsToolWindow);
    SetColor(clBtnFace);
    SetLeft(227);
    SetTop(204);
    SetClientWidth(4 * 17 - 1);
    SetClientHeight(17 - 1);
    OnPaint = [this](TObject* s) { FormPaint(s); };
    OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { FormMouseUp(s, b, sh, x, y); };
    OnDestroy = [this](TObject* s) { FormDestroy(s); };
    RowsScrollBar = new TScrollBar(this);
    RowsScrollBar->SetVisible(false);
    RowsScrollBar->OnChange = [this](TObject*) { Invalidate(); };
}

TColorForm::~TColorForm()
{
    ClearPalette();
    DestroyComponents();
}

int TColorForm::SquareSize()
{
    const int s = GetPropInt("colors:square-size");
    if (s < 1)
        return 17;
    return std::min(s, 256);
}

bool TColorForm::LoadColors(std::string fileName)
{
    ClearPalette();
    std::vector<PaletteRow> rows;
    if (!ReadPaletteFile(fileName, rows)) {
        AddDefaultColors();
        return false;
    }
    for (const PaletteRow& r : rows) {
        palette.push_back(new PaletteRow(r));
        nextIndex = 0;
    }
    return true;
}

void TColorForm::AddDefaultColors()
{
    auto* row = new PaletteRow;
    (*row)[0] = 0x0000FF;
    (*row)[1] = 0x00FF00;
    (*row)[2] = 0xFF0000;
    palette.push_back(row);
}

PaletteRow* TColorForm::NextColors()
{
    if (palette.empty())
        return nullptr;
    const int n = RowCount();
    // ClearPalette leaves nextIndex as it was, so it may lie past the end of a shorter new
    // palette; the turn then restarts at row 0.
    if (nextIndex < 0 || nextIndex >= n)
        nextIndex = 0;
    PaletteRow* row = palette[static_cast<std::size_t>(nextIndex)];
    nextIndex = (nextIndex + 1) % n;
    return row;
}

void TColorForm::ClearPalette()
{
    for (PaletteRow* r : palette)
        delete r;
    palette.clear();
}

void TColorForm::FormPaint(TObject*)
{
    const int s = SquareSize();
    const int n = RowCount();
    // The window keeps to the screen's height (its frame counted); the rows
    // that do not fit scroll. An empty palette keeps one row's height, so that
    // it can still be clicked.
    const int frame = std::max(0, Height() - ClientHeight());
    const int fitting = std::max(1, (std::min(ScreenWorkAreaHeight() - frame, MaxWindowExtent) + 1) / s);
    const int shownRows = std::min(std::max(n, 1), fitting);
    const bool scrolls = n > shownRows;
    const int height = shownRows * s - 1;
    const int width = 4 * s - 1 + (scrolls ? ScrollBarWidth : 0);
    if (ClientHeight() != height)
        SetClientHeight(height);
    if (ClientWidth() != width)
        SetClientWidth(width);
    if (Top() + Height() > ScreenWorkAreaTop() + ScreenWorkAreaHeight())
        SetTop(std::max(ScreenWorkAreaTop(), ScreenWorkAreaTop() + ScreenWorkAreaHeight() - Height()));
    RowsScrollBar->SetMax(scrolls ? n - shownRows : 0);
    RowsScrollBar->SetLargeChange(shownRows);
    RowsScrollBar->SetBounds(4 * s - 1, 0, ScrollBarWidth, height);
    RowsScrollBar->SetVisible(scrolls);
    const int top = RowsScrollBar->Position();
    TCanvas& c = Canvas();
    c.Brush().SetStyle(bsSolid);
    for (int r = top; r < std::min(n, top + shownRows); ++r) {
        const PaletteRow& row = *palette[static_cast<std::size_t>(r)];
        const int y = (r - top) * s;
        for (int i = 0; i < 4; ++i) {
            c.Brush().SetColor(row[i % 3]);
            c.Pen().SetColor(row[i % 3]);
            c.Rectangle(i * s, y, (i + 1) * s - 1, y + s - 1);
        }
    }
}

void TColorForm::FormMouseUp(TObject*, TMouseButton, TShiftState, int, int Y)
{
    int row = RowsScrollBar->Position() + Y / SquareSize();
    if (Y < 0 || row >= RowCount())
        row = 0;
    nextIndex = row;
    SetModalResult(mrOk);
}

void TColorForm::FormDestroy(TObject*)
{
    ClearPalette();
}
