/*
 * Builds a small tool window for one measured mixture and writes each edit straight into that
 * mixture, so there is nothing to apply or cancel. The four curves share one path: a per-control
 * handler names its Curve, and Box, Square, Line and SetCurveVisible turn that value into the
 * check box, the colour square, the graph line or the mixture's setter. The mixture pointer must
 * be set before the window is shown, because FormShow fills the controls from it. With no mixture
 * the handlers change nothing, and changes end in a repaint of the graphs.
 */
#include "dialogs/Editmeasuredmixture.h"

#include "app/Main.h"
#include "dialogs/ColorSquares.h"
#include "dialogs/Viewmixtures.h"
#include "model/Mixture.h"
#include "toolkit/core/Cp1250.h"

TEditMeasuredMixtureForm* EditMeasuredMixtureForm = nullptr;

namespace {

// Makes one piece of a formula. The parent's font is switched off first, so that the label keeps
// its own face and height. In the Symbol font the letter "e" appears as epsilon and "d" as delta,
// which is why plain letters are passed as captions.
TLabel* NewLabel(TWinControl* parent, int left, int top, const std::string& caption, bool symbol)
{
    auto* label = new TLabel(parent);
    label->SetParentFont(false);
    if (symbol) {
        label->Font().SetName("Symbol");
        label->Font().SetCharset(SYMBOL_CHARSET);
        label->Font().SetHeight(-17);
    } else {
        label->Font().SetHeight(-13);
    }
    label->SetCaption(caption);
    label->SetLeft(left);
    label->SetTop(top);
    return label;
}

TCheckBox* NewCheckBox(TWinControl* parent, int top, const std::string& caption)
{
    auto* box = new TCheckBox(parent);
    box->SetBounds(16, top, 57, 17);
    box->SetCaption(caption);
    return box;
}

}  // namespace

TEditMeasuredMixtureForm::TEditMeasuredMixtureForm(TComponent* owner) : TForm(owner)
{
    SetCaption(Cp1250("Naměřené hodnoty"));
    SetBorderStyle(bsToolWindow);
    SetLeft(320);
    SetTop(56);
    SetClientWidth(217);
    SetClientHeight(238);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);

    Panel1 = new TPanel(this);
    Panel1->SetBounds(0, 0, 217, 201);
    Panel1->SetBevelOuter(bvLowered);
    NameGroupBox = new TGroupBox(Panel1);
    NameGroupBox->SetBounds(8, 8, 201, 41);
    NameGroupBox->SetCaption(Cp1250("Směs"));
    MixtureNameEdit = new TEdit(NameGroupBox);
    MixtureNameEdit->SetBounds(8, 12, 185, 21);

    MaterialGraphsPanel = new TPanel(Panel1);
    MaterialGraphsPanel->SetBounds(8, 56, 201, 137);
    Epsilon1CheckBox = NewCheckBox(MaterialGraphsPanel, 16, "Zobrazit ");
    Epsilon2CheckBox = NewCheckBox(MaterialGraphsPanel, 40, "Zobrazit");
    DeltaCheckBox = NewCheckBox(MaterialGraphsPanel, 64, "Zobrazit");
    ColeColeCheckBox = NewCheckBox(MaterialGraphsPanel, 88, "Zobrazit");

    // Each formula is put together from neighbouring labels, because one label has one font. The
    // Greek letter stands a few pixels above its text to line up with it.
    E3Label = NewLabel(MaterialGraphsPanel, 88, 11, "e", true);
    E3FLabel = NewLabel(MaterialGraphsPanel, 96, 15, "' = F(f)", false);
    E4Label = NewLabel(MaterialGraphsPanel, 88, 35, "e", true);
    E4FLabel = NewLabel(MaterialGraphsPanel, 96, 39, "'' = F(f)", false);
    TgLabel = NewLabel(MaterialGraphsPanel, 88, 63, "tg", false);
    DeltaLabel = NewLabel(MaterialGraphsPanel, 99, 59, "d", true);
    TgFLabel = NewLabel(MaterialGraphsPanel, 106, 63, " = F(f)", false);
    E5Label = NewLabel(MaterialGraphsPanel, 88, 83, "e", true);
    // The spaces inside the brackets leave room for the epsilon of E6Label at left 128, so that
    // the two labels read as one formula.
    E5FLabel = NewLabel(MaterialGraphsPanel, 96, 87, "'' = F(   ')", false);
    E6Label = NewLabel(MaterialGraphsPanel, 128, 83, "e", true);

    Epsilon1Shape = new TShape(MaterialGraphsPanel);
    // White is only a start value; FormShow gives each square the colour of its line.
    SetupColorSquare(Epsilon1Shape, 176, 16, clWhite);
    Epsilon2Shape = new TShape(MaterialGraphsPanel);
    SetupColorSquare(Epsilon2Shape, 176, 40, clWhite);
    DeltaShape = new TShape(MaterialGraphsPanel);
    SetupColorSquare(DeltaShape, 176, 64, clWhite);
    ColeColeShape = new TShape(MaterialGraphsPanel);
    SetupColorSquare(ColeColeShape, 176, 88, clWhite);

    ColorButton = new TSpeedButton(MaterialGraphsPanel);
    ColorButton->SetBounds(175, 111, 19, 19);
    ColorButton->SetCaption(">>");
    ColorButton->SetParentFont(false);
    ColorButton->Font().SetHeight(-7);

    OKButton = new TBitBtn(this);
    OKButton->SetKind(bkOK);
    OKButton->SetBounds(72, 208, 75, 25);
    ColorDialog = new TColorDialog(this);

    // The handlers are connected after the controls have been built and given their start values,
    // so nothing set above can run them.
    OnShow = [this](TObject* s) { FormShow(s); };
    OnHide = [this](TObject* s) { FormHide(s); };
    MixtureNameEdit->OnChange = [this](TObject* s) { MixtureNameEditChange(s); };
    ColorButton->OnClick = [this](TObject* s) { ColorButtonClick(s); };
    Epsilon1CheckBox->OnClick = [this](TObject* s) { Epsilon1CheckBoxClick(s); };
    Epsilon2CheckBox->OnClick = [this](TObject* s) { Epsilon2CheckBoxClick(s); };
    DeltaCheckBox->OnClick = [this](TObject* s) { DeltaCheckBoxClick(s); };
    ColeColeCheckBox->OnClick = [this](TObject* s) { ColeColeCheckBoxClick(s); };
    Epsilon1Shape->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Epsilon1ShapeMouseUp(s, b, sh, x, y);
    };
    Epsilon2Shape->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        Epsilon2ShapeMouseUp(s, b, sh, x, y);
    };
    DeltaShape->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        DeltaShapeMouseUp(s, b, sh, x, y);
    };
    ColeColeShape->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        ColeColeShapeMouseUp(s, b, sh, x, y);
    };
}

// ColeCole leaves the switch and is answered by the last return, so every path returns a control.
// A further curve would need a case here, in Square, Line and SetCurveVisible, and a place in the
// curve loops and the colour table.
TCheckBox* TEditMeasuredMixtureForm::Box(Curve curve) const
{
    switch (curve) {
    case E1: return Epsilon1CheckBox;
    case E2: return Epsilon2CheckBox;
    case Delta: return DeltaCheckBox;
    case ColeCole: break;
    }
    return ColeColeCheckBox;
}

TShape* TEditMeasuredMixtureForm::Square(Curve curve) const
{
    switch (curve) {
    case E1: return Epsilon1Shape;
    case E2: return Epsilon2Shape;
    case Delta: return DeltaShape;
    case ColeCole: break;
    }
    return ColeColeShape;
}

// A measured mixture keeps its four curves in the Lichtenecker slot.
vorn::GraphLine* TEditMeasuredMixtureForm::Line(Curve curve) const
{
    // Null without a mixture; callers also test the result, since a slot may hold no line.
    if (!mixture)
        return nullptr;
    const int slot = vorn::Lichtenecker;
    switch (curve) {
    case E1: return mixture->epsilon1Lines[slot];
    case E2: return mixture->epsilon2Lines[slot];
    case Delta: return mixture->deltaLines[slot];
    case ColeCole: break;
    }
    return mixture->coleColeLines[slot];
}

// Uses the mixture without a test, so callers must have made sure that there is one.
void TEditMeasuredMixtureForm::SetCurveVisible(Curve curve, bool visible)
{
    switch (curve) {
    case E1: mixture->SetEpsilon1Visible(visible); break;
    case E2: mixture->SetEpsilon2Visible(visible); break;
    case Delta: mixture->SetDeltaVisible(visible); break;
    case ColeCole: mixture->SetColeColeVisible(visible); break;
    }
}

void TEditMeasuredMixtureForm::FormShow(TObject* /*Sender*/)
{
    if (!mixture)
        return;
    {
        // The window is not on screen yet: its handlers' repaints make one.
        RepaintFold fold;
        // Setting the text or a box can run that control's handler, which then writes back the
        // value just read from the mixture, so filling the window changes nothing in it.
        MixtureNameEdit->SetText(mixture->name);
        for (Curve curve : {E1, E2, Delta, ColeCole}) {
            if (vorn::GraphLine* line = Line(curve)) {
                SetSquareColor(Square(curve), line->color);
                Box(curve)->SetChecked(line->visible);
            }
        }
    }
    // Focus is moved only after the block above has closed and ended the fold, and only if the
    // field can take it.
    if (MixtureNameEdit->CanFocus())
        MixtureNameEdit->SetFocus();
}

void TEditMeasuredMixtureForm::FormHide(TObject* /*Sender*/) { RepaintGraphs(context); }

// Runs on each change of the text, so the mixture is renamed while the user types. The list is
// refreshed as well, if its window exists.
void TEditMeasuredMixtureForm::MixtureNameEditChange(TObject* /*Sender*/)
{
    if (!mixture)
        return;
    mixture->SetName(MixtureNameEdit->Text());
    if (ViewMixturesForm)
        ViewMixturesForm->RefreshList();
    RepaintGraphs(context);
}

// The box has already changed when this runs, so its state is the wanted visibility.
void TEditMeasuredMixtureForm::CheckBoxClick(Curve curve)
{
    if (!mixture)
        return;
    SetCurveVisible(curve, Box(curve)->Checked());
    RepaintGraphs(context);
}

void TEditMeasuredMixtureForm::ShapeMouseUp(Curve curve)
{
    if (!mixture)
        return;
    vorn::GraphLine* line = Line(curve);
    if (!line)
        return;
    // The callback stores the picked colour and also makes the curve visible, so a colour chosen
    // for a hidden curve can be seen at once. A false result means no repaint.
    if (PickSquareColor(ColorDialog, Square(curve), Box(curve), [this, curve, line](TColor color) {
            line->color = color;
            SetCurveVisible(curve, true);
        }))
        RepaintGraphs(context);
}

void TEditMeasuredMixtureForm::ColorButtonClick(TObject* /*Sender*/)
{
    TColor row[3] = {clBlack, clBlack, clBlack};
    // The palette is asked first and the mixture tested after it; if either fails, lines and
    // squares keep their colours.
    if (!PickPaletteRow(row) || !mixture)
        return;
    // Indexed by Curve, so the order must match the enum. A palette row has three colours for four
    // curves, and Cole-Cole reuses the first: red, green, blue gives E1 red, E2 green, Delta blue
    // and ColeCole red.
    const TColor colors[4] = {row[0], row[1], row[2], row[0]};
    for (Curve curve : {E1, E2, Delta, ColeCole}) {
        if (vorn::GraphLine* line = Line(curve)) {
            line->color = colors[curve];
            SetSquareColor(Square(curve), colors[curve]);
        }
    }
    RepaintGraphs(context);
}

void TEditMeasuredMixtureForm::Epsilon1CheckBoxClick(TObject* /*Sender*/) { CheckBoxClick(E1); }
void TEditMeasuredMixtureForm::Epsilon2CheckBoxClick(TObject* /*Sender*/) { CheckBoxClick(E2); }
void TEditMeasuredMixtureForm::DeltaCheckBoxClick(TObject* /*Sender*/) { CheckBoxClick(Delta); }
void TEditMeasuredMixtureForm::ColeColeCheckBoxClick(TObject* /*Sender*/) { CheckBoxClick(ColeCole); }

// The mouse arguments are ignored here and in the three handlers below; only the square that was
// clicked matters.
void TEditMeasuredMixtureForm::Epsilon1ShapeMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    ShapeMouseUp(E1);
}
void TEditMeasuredMixtureForm::Epsilon2ShapeMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    ShapeMouseUp(E2);
}
void TEditMeasuredMixtureForm::DeltaShapeMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    ShapeMouseUp(Delta);
}
void TEditMeasuredMixtureForm::ColeColeShapeMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    ShapeMouseUp(ColeCole);
}
