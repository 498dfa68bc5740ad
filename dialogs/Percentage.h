#pragma once
// The calculator of volume percentages from the mass percentages and densities of
// a two-component mixture; it can fill in a missing mass percentage or density.
#include <string>

#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"

// The texts of the six input fields.
struct PercentageInput {
    std::string m, m1, m2, V, ro1, ro2;
};

// What the computation writes. `filled` names the one field it completes:
// 1 m1 (case 1), 2 ro1 (case 2), 3 ro2 (case 3), 0 none (case 4).
struct PercentageResult {
    int filled = 0;
    double value = 0;   // the completed quantity, shown unrounded
    double v1 = 0;      // volume percentages, rounded to hundredths
    double v2 = 0;
};

// Reads the fields the chosen case needs (EConvertError on one that is not a
// number) and computes everything before anything is written. A division by
// zero, an invalid operation or an overflow raises EZeroDivide, EInvalidOp or
// EOverflow, so no result is ever infinite, NaN or a density of 0. Needs no window.
PercentageResult ComputePercentages(const PercentageInput& in);

// trunc(v * 100 * 100 + 0.5) * 0.01 in double: percent, two decimals, half up.
double RoundVolumePercent(double fraction);

class TPercentageForm : public TForm {
public:
    explicit TPercentageForm(TComponent* owner = nullptr);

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
    TLabel* Label17 = nullptr;
    TLabel* Label18 = nullptr;
    TLabel* Label19 = nullptr;
    TLabel* Label20 = nullptr;
    TLabel* Label21 = nullptr;
    TLabel* Label22 = nullptr;
    TLabel* Label23 = nullptr;
    TLabel* Label24 = nullptr;
    TLabel* Label25 = nullptr;
    TLabel* Label26 = nullptr;
    TLabel* Label27 = nullptr;
    TLabel* Volume1Label = nullptr;
    TLabel* Volume2Label = nullptr;
    TEdit* mEdit = nullptr;
    TEdit* m1Edit = nullptr;
    TEdit* m2Edit = nullptr;
    TEdit* VEdit = nullptr;
    TEdit* ro1Edit = nullptr;
    TEdit* ro2Edit = nullptr;
    TEdit* V1Edit = nullptr;
    TEdit* V2Edit = nullptr;
    TBevel* SeparatorBevel = nullptr;
    TButton* ComputeButton = nullptr;
    TButton* ClearButton = nullptr;

    void m1EditChange(TObject* Sender);
    void m2EditChange(TObject* Sender);
    void ComputeButtonClick(TObject* Sender);
    void ClearButtonClick(TObject* Sender);
};

extern TPercentageForm* PercentageForm;
