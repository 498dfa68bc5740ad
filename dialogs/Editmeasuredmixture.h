/*
 * Declares a form whose public handlers are thin entries, one for each control, that pass a Curve
 * value to a few private helpers. The form borrows the mixture and reads it when shown, so the
 * mixture must outlive the time the window is open.
 */
#pragma once
// The small live editor of a measured mixture: its name, and the visibility and
// colour of its four curves. The measured values themselves cannot be changed.
#include "model/GraphContext.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"

namespace vorn {
class GraphLine;
class Mixture;
}  // namespace vorn

class TEditMeasuredMixtureForm : public TForm {
public:
    explicit TEditMeasuredMixtureForm(TComponent* owner = nullptr);

    TPanel* Panel1 = nullptr;
    TGroupBox* NameGroupBox = nullptr;
    TEdit* MixtureNameEdit = nullptr;
    TPanel* MaterialGraphsPanel = nullptr;
    TCheckBox* Epsilon1CheckBox = nullptr;
    TCheckBox* Epsilon2CheckBox = nullptr;
    TCheckBox* DeltaCheckBox = nullptr;
    TCheckBox* ColeColeCheckBox = nullptr;
    TShape* Epsilon1Shape = nullptr;
    TShape* Epsilon2Shape = nullptr;
    TShape* DeltaShape = nullptr;
    TShape* ColeColeShape = nullptr;
    TSpeedButton* ColorButton = nullptr;
    TBitBtn* OKButton = nullptr;
    TColorDialog* ColorDialog = nullptr;
    // E3 to E6, Tg and Delta are the pieces of the four formulas beside the check boxes; the code
    // changes none of them after construction.
    TLabel* E3Label = nullptr;
    TLabel* E3FLabel = nullptr;
    TLabel* E4Label = nullptr;
    TLabel* E4FLabel = nullptr;
    TLabel* TgLabel = nullptr;
    TLabel* DeltaLabel = nullptr;
    TLabel* TgFLabel = nullptr;
    TLabel* E5Label = nullptr;
    TLabel* E5FLabel = nullptr;
    TLabel* E6Label = nullptr;

    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void MixtureNameEditChange(TObject* Sender);
    void ColorButtonClick(TObject* Sender);
    void Epsilon1CheckBoxClick(TObject* Sender);
    void Epsilon2CheckBoxClick(TObject* Sender);
    void DeltaCheckBoxClick(TObject* Sender);
    void ColeColeCheckBoxClick(TObject* Sender);
    void Epsilon1ShapeMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Epsilon2ShapeMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void DeltaShapeMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ColeColeShapeMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // Written by the callers before they show the window; not owned.
    vorn::Mixture* mixture = nullptr;

private:
    // The values 0 to 3 also index the colour table in ColorButtonClick, so reordering them would
    // swap colours between curves.
    enum Curve { E1, E2, Delta, ColeCole };
    void CheckBoxClick(Curve curve);
    void ShapeMouseUp(Curve curve);
    TCheckBox* Box(Curve curve) const;
    TShape* Square(Curve curve) const;
    // Gives null without a mixture, so test the result before use.
    vorn::GraphLine* Line(Curve curve) const;
    // Needs a mixture; unlike Line it does not test for one.
    void SetCurveVisible(Curve curve, bool visible);

    GraphContext* context = nullptr;  // never set; RepaintGraphs ignores it
};

extern TEditMeasuredMixtureForm* EditMeasuredMixtureForm;
