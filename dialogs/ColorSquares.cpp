/*
 * Keeps each square's colour in its brush, so setup, change and read-back all go through the
 * shape, while the two pick functions hand out a colour only after the user has confirmed a
 * dialog.
 */
#include "dialogs/ColorSquares.h"

#include "app/Color.h"

void SetupColorSquare(TShape* square, int left, int top, TColor color)
{
    square->SetBounds(left, top, 17, 17);
    square->SetShape(stRectangle);
    square->Pen().SetColor(clBlack);
    SetSquareColor(square, color);
}

void SetSquareColor(TShape* square, TColor color)
{
    square->Brush().SetColor(color);
    square->Repaint();
}

TColor SquareColor(TShape* square) { return square->Brush().Color(); }

bool PickSquareColor(TColorDialog* dialog, TShape* square, TCheckBox* box,
                     const std::function<void(TColor)>& apply)
{
    if (!dialog->Execute())
        return false;
    const TColor color = dialog->Color();
    // apply comes before the box is ticked, so a click handler set off by SetChecked already finds
    // the new colour and visibility.
    apply(color);
    SetSquareColor(square, color);
    box->SetChecked(true);
    return true;
}

bool PickPaletteRow(TColor row[3])
{
    if (!ColorForm || ColorForm->ShowModal() != mrOk)
        return false;
    const PaletteRow* next = ColorForm->NextColors();
    if (!next)
        return false;
    for (int i = 0; i < 3; ++i)
        row[i] = (*next)[i];
    return true;
}
