#pragma once
// The material editor: name, the five relaxation parameters (each a field coupled
// to a slider), an optional pick from the database, the visibility and colours of
// the four curves. Works live on the edited material; always shown modally.
#include <string>

#include "toolkit/Controls.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Forms.h"
#include "model/Material.h"

struct GraphContext;

class TEditMaterialForm : public TForm {
public:
    explicit TEditMaterialForm(TComponent* owner = nullptr);
    ~TEditMaterialForm() override;

    TPanel* MaterialPanel = nullptr;
    TRadioButton* DatabaseRadioButton = nullptr;
    TRadioButton* ManualRadioButton = nullptr;
    TEdit* DatabaseEdit = nullptr;
    TBitBtn* DatabaseButton = nullptr;
    TPanel* MaterialAttributesPanel = nullptr;
    TLabel* NameLabel = nullptr;
    TEdit* MaterialNameEdit = nullptr;
    TLabel* EsLabel = nullptr;
    TLabel* EsSubLabel = nullptr;
    TLabel* EsUnitLabel = nullptr;
    TTrackBar* EsTrackBar = nullptr;
    TEdit* EsEdit = nullptr;
    TLabel* EoptLabel = nullptr;
    TLabel* EoptSubLabel = nullptr;
    TLabel* EoptUnitLabel = nullptr;
    TTrackBar* EoptTrackBar = nullptr;
    TEdit* EoptEdit = nullptr;
    TLabel* TauLabel = nullptr;
    TLabel* TauUnitLabel = nullptr;
    TTrackBar* TauTrackBar = nullptr;
    TEdit* TauEdit = nullptr;
    TLabel* AlfaLabel = nullptr;
    TLabel* AlfaUnitLabel = nullptr;
    TTrackBar* AlfaTrackBar = nullptr;
    TEdit* AlfaEdit = nullptr;
    TLabel* BetaLabel = nullptr;
    TLabel* BetaUnitLabel = nullptr;
    TTrackBar* BetaTrackBar = nullptr;
    TEdit* BetaEdit = nullptr;
    TPanel* MaterialGraphsPanel = nullptr;
    TCheckBox* Epsilon1CheckBox = nullptr;
    TCheckBox* Epsilon2CheckBox = nullptr;
    TCheckBox* DeltaCheckBox = nullptr;
    TCheckBox* ColeColeCheckBox = nullptr;
    TLabel* Epsilon1Label = nullptr;
    TLabel* Epsilon1FLabel = nullptr;
    TLabel* Epsilon2Label = nullptr;
    TLabel* Epsilon2FLabel = nullptr;
    TLabel* TgLabel = nullptr;
    TLabel* DeltaLabel = nullptr;
    TLabel* TgFLabel = nullptr;
    TLabel* ColeColeLabel = nullptr;
    TLabel* ColeColeFLabel = nullptr;
    TLabel* ColeColeXLabel = nullptr;
    TShape* Epsilon1Shape = nullptr;
    TShape* Epsilon2Shape = nullptr;
    TShape* DeltaShape = nullptr;
    TShape* ColeColeShape = nullptr;
    TSpeedButton* ColorButton = nullptr;
    TColorDialog* ColorDialog = nullptr;
    TBitBtn* OKButton = nullptr;
    TBitBtn* StornoButton = nullptr;
    TLabel* MessageLabel = nullptr;

    // Handlers.
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void EsEditChange(TObject* Sender);
    void EoptEditChange(TObject* Sender);
    void TauEditChange(TObject* Sender);
    void AlfaEditChange(TObject* Sender);
    void BetaEditChange(TObject* Sender);
    void EditExit(TObject* Sender);
    void EsEditEnter(TObject* Sender);
    void EoptEditEnter(TObject* Sender);
    void TauEditEnter(TObject* Sender);
    void EsTrackBarEnter(TObject* Sender);
    void EoptTrackBarEnter(TObject* Sender);
    void TauTrackBarEnter(TObject* Sender);
    void EsTrackBarChange(TObject* Sender);
    void EoptTrackBarChange(TObject* Sender);
    void TauTrackBarChange(TObject* Sender);
    void AlfaTrackBarChange(TObject* Sender);
    void BetaTrackBarChange(TObject* Sender);
    void MaterialNameEditChange(TObject* Sender);
    void DatabaseRadioButtonClick(TObject* Sender);
    void ManualRadioButtonClick(TObject* Sender);
    void DatabaseButtonClick(TObject* Sender);
    void Epsilon1CheckBoxClick(TObject* Sender);
    void Epsilon2CheckBoxClick(TObject* Sender);
    void DeltaCheckBoxClick(TObject* Sender);
    void ColeColeCheckBoxClick(TObject* Sender);
    void Epsilon1ShapeMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Epsilon2ShapeMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void DeltaShapeMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ColeColeShapeMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ColorButtonClick(TObject* Sender);

    void ShowError(const std::string& text);
    void ClearError();

    // Written by the callers before they show the window (and by the main window
    // when it is first shown, for the context).
    GraphContext* context = nullptr;
    bool isNew = true;
    vorn::Material* material = nullptr;  // null: FormShow creates one; not owned
    bool modalAdd = true;                // OK at left 40 with Storno, else OK at 80 alone
    bool ready = true;                   // the field handlers act only while set
    bool sliderActive = false;           // a slider of e_s, e_opt or tau took the focus last

private:
    // The window exists once per run: its first showing is the run's first.
    bool firstShow_ = true;
    void EsEoptChange(bool esField);
    // alfa and beta: a number within the field's range, no slider to follow.
    void ShapeParameterChange(TEdit* edit, bool (*valid)(double), const std::string& rangeText,
                              double vorn::MaterialParameters::*field);
    // e_s and e_opt: half the slider's position, at least the smallest permittivity.
    void PermittivitySliderChange(TTrackBar* bar, TEdit* edit);
    // Shows a rejection; the focus goes back to `focus` when given and it can take it.
    void Reject(const std::string& text, TEdit* focus);
    void Accepted();
    void Remember(const vorn::MaterialParameters& p);
    vorn::MaterialParameters NewMaterialParameters();
    // tau, alfa and beta from their fields, each only when the text passes the field's tests.
    void TakeTauAlfaBeta(vorn::MaterialParameters& p);
    void CurveBoxClick(TCheckBox* box, vorn::GraphLine* line);
    void ShapeMouseUp(TShape* square, TCheckBox* box, vorn::GraphLine* line);
    void RefreshList();

    // Per field the value last accepted (shown or stored): what a new material falls
    // back on for a field whose text would be rejected.
    vorn::MaterialParameters lastAccepted_{7.0, 1.0, 5E-5, 0.0, 1.0};
    bool picking_ = false;    // a database pick runs its six handlers
    bool pickError_ = false;  // ... and one of them showed a message
};

extern TEditMaterialForm* EditMaterialForm;

// Reports a material that is about to be deleted while the program runs (list
// Remove, remove-all, the editor's cancel), so that no window keeps a pointer to it.
void MaterialDeleted(vorn::Material* material);
