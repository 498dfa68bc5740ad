#pragma once
// The cursor window: the values read off the curves at the mouse position, and
// in the mixture mode the choice of the mixing rule that is read.
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"

class TCursorForm : public TForm {
public:
    explicit TCursorForm(TComponent* owner = nullptr);
    ~TCursorForm() override;

    TEdit* MaterialEdit = nullptr;
    TEdit* FreqEdit = nullptr;
    TEdit* Eps1Edit = nullptr;
    TEdit* Eps2Edit = nullptr;
    TEdit* DeltaEdit = nullptr;
    TEdit* ColeEps1Edit = nullptr;
    TEdit* ColeEps2Edit = nullptr;
    TEdit* ColeFreqEdit = nullptr;
    TPanel* SplitPanel = nullptr;
    TSpeedButton* LichteneckerSpeedButton = nullptr;  // down at start
    TSpeedButton* MaxwellSpeedButton = nullptr;
    TSpeedButton* BottcherSpeedButton = nullptr;

    // Row and unit labels.
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    TLabel* Label11 = nullptr;
    TLabel* Label12 = nullptr;
    TLabel* Label13 = nullptr;
    TLabel* Label14 = nullptr;
    TLabel* Label15 = nullptr;
    TLabel* E3Label = nullptr;
    TLabel* TgLabel = nullptr;
    TLabel* DeltaLabel = nullptr;
    TLabel* E1UnitLabel = nullptr;

    void LichteneckerSpeedButtonClick(TObject* Sender);
    void MaxwellSpeedButtonClick(TObject* Sender);
    void BottcherSpeedButtonClick(TObject* Sender);

private:
    void HideCrosses();
};

extern TCursorForm* CursorForm;
