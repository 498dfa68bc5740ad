#pragma once
// The mixture editor: material 1 and material 2 picked from the material list, the
// volume ratio, the three mixing rules with their colours and the exponent k, the
// name and the drawn quantities. Works live; always shown modally.
#include <string>

#include "toolkit/Controls.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Forms.h"

struct GraphContext;
namespace vorn {
class Material;
class Mixture;
}  // namespace vorn

class TEditMixtureForm : public TForm {
public:
    explicit TEditMixtureForm(TComponent* owner = nullptr);
    ~TEditMixtureForm() override;

    TPanel* Panel1 = nullptr;
    TGroupBox* NameGroupBox = nullptr;
    TEdit* MixtureNameEdit = nullptr;
    TGroupBox* Material1GroupBox = nullptr;
    TEdit* Material1NameEdit = nullptr;
    TBitBtn* Material1Button = nullptr;
    TCGauge* Material1Gauge = nullptr;
    TTrackBar* MixtureTrackBar = nullptr;
    TGroupBox* Material2GroupBox = nullptr;
    TEdit* Material2NameEdit = nullptr;
    TBitBtn* Material2Button = nullptr;
    TCGauge* Material2Gauge = nullptr;
    TGroupBox* MixtureGroupBox = nullptr;
    TSpeedButton* ColorButton = nullptr;
    TCheckBox* LichteneckerCheckBox = nullptr;
    TImage* LichteneckerImage = nullptr;
    TEdit* KEdit = nullptr;
    TShape* LichteneckerShape = nullptr;
    TLabel* KLabel = nullptr;
    TTrackBar* KTrackBar = nullptr;
    TCheckBox* MaxwellCheckBox = nullptr;
    TImage* MaxwellImage = nullptr;
    TShape* MaxwellShape = nullptr;
    TCheckBox* BottcherCheckBox = nullptr;
    TImage* BottcherImage = nullptr;
    TShape* BottcherShape = nullptr;
    TGroupBox* ViewGroupBox = nullptr;
    TCheckBox* Epsilon1CheckBox = nullptr;
    TCheckBox* Epsilon2CheckBox = nullptr;
    TCheckBox* DeltaCheckBox = nullptr;
    TCheckBox* ColeColeCheckBox = nullptr;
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
    TBitBtn* OKButton = nullptr;
    TBitBtn* StornoButton = nullptr;
    TLabel* MessageLabel = nullptr;
    TColorDialog* ColorDialog = nullptr;

    // Called before every showing: the mixture to edit, or null for a new one.
    void SetMixture(vorn::Mixture* m);
    // Creates, colours and appends the new mixture of the two materials.
    void CreateMixture(vorn::Material* m1, vorn::Material* m2);
    void ClearError();
    // A material is about to be deleted while the program runs: forget it.
    void ForgetMaterial(vorn::Material* m);

    // Handlers.
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void MixtureNameEditChange(TObject* Sender);
    void Material1ButtonClick(TObject* Sender);
    void Material2ButtonClick(TObject* Sender);
    void MixtureTrackBarChange(TObject* Sender);
    void KTrackBarChange(TObject* Sender);
    void KEditChange(TObject* Sender);
    void LichteneckerCheckBoxClick(TObject* Sender);
    void MaxwellCheckBoxClick(TObject* Sender);
    void BottcherCheckBoxClick(TObject* Sender);
    void LichteneckerShapeMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void MaxwellShapeMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BottcherShapeMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ColorButtonClick(TObject* Sender);
    void Epsilon1CheckBoxClick(TObject* Sender);
    void Epsilon2CheckBoxClick(TObject* Sender);
    void DeltaCheckBoxClick(TObject* Sender);
    void ColeColeCheckBoxClick(TObject* Sender);

    GraphContext* context = nullptr;
    bool isNew = true;
    vorn::Mixture* mixture = nullptr;      // not owned (MixtureList owns it)
    vorn::Material* material1 = nullptr;   // remembered between openings; not owned
    vorn::Material* material2 = nullptr;
    bool modalAdd = true;                  // OK and Strono, or OK alone

private:
    // The window exists once per run: its first showing is the run's first.
    bool firstShow_ = true;
    void ChooseMaterial(int which);
    void ShowMaterialField(TEdit* field, vorn::Material* m);
    void EnableMixtureControls(bool enabled);
    void RuleBoxClick(TCheckBox* box, TShape* shape, int rule);
    void RuleShapeMouseUp(TShape* shape, TCheckBox* box, int rule);
    void SetRuleColor(int rule, TColor color);
    void RefreshAndRepaint();
};

extern TEditMixtureForm* EditMixtureForm;
