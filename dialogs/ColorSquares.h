#pragma once
// The colour squares of the editors: a 17 x 17 square per curve showing its colour,
// the colour dialog behind a click on it, and the palette button's row.
#include <functional>

#include "toolkit/Dialogs.h"
#include "toolkit/StdCtrls.h"

// Sets up `square` as a colour square at (left, top): 17 x 17, black frame, brush `color`.
void SetupColorSquare(TShape* square, int left, int top, TColor color);
void SetSquareColor(TShape* square, TColor color);
TColor SquareColor(TShape* square);

// The protocol of a click on a square: `dialog` opens with the colour last chosen in
// it; when the user confirms, apply(colour) writes the colour into the curve(s) and
// makes them visible, the square shows the colour and `box` is ticked (its click
// handler runs when it was not). Returns whether a colour was confirmed; the caller
// repaints.
bool PickSquareColor(TColorDialog* dialog, TShape* square, TCheckBox* box,
                     const std::function<void(TColor)>& apply);

// The palette button: shows the palette window modally; when it closes with OK and
// the palette hands out a row (the clicked one), copies its three colours into
// `row` and returns true. Cancel or an empty palette: false, `row` untouched.
bool PickPaletteRow(TColor row[3]);
