#pragma once
// The settings window: frequency range, axis couplings, appearance, language and
// the point count. Also home of the text table and the three graph options that
// have no settings key (their checked state is the setting).
#include <map>
#include <string>
#include <vector>

#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"
#include "config/Texts.h"

struct GraphContext;

// The language file of a code: "vorn-lang-" + code + ".txt"; empty (no file) for a
// code that holds "/", "\\" or a NUL byte, so a code never reaches another directory.
std::string LanguageFileName(const std::string& code);

class TSettingsForm : public TForm {
public:
    explicit TSettingsForm(TComponent* owner = nullptr);
    ~TSettingsForm() override;

    TTabControl* SettingsTabControl = nullptr;
    TPanel* AxesPanel = nullptr;
    TGroupBox* FreqGroupBox = nullptr;
    TGroupBox* ColeGroupBox = nullptr;
    TLabel* RangeXLabel = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TCSpinEdit* F1SpinEdit = nullptr;
    TLabel* Label4 = nullptr;
    TCSpinEdit* F2SpinEdit = nullptr;
    TCheckBox* SameScale = nullptr;        // unchecked at start
    TLabel* E3Label = nullptr;
    TLabel* E3FLabel = nullptr;
    TLabel* E4Label = nullptr;
    TLabel* DeltaLabel = nullptr;
    TLabel* RangeEpsLabel = nullptr;
    TLabel* Label6 = nullptr;
    TRadioButton* RangeEpsRadioButton = nullptr;
    TCheckBox* EnlargementTo0 = nullptr;   // unchecked at start
    TLabel* Label7 = nullptr;
    TLabel* EnlargementTo0Label = nullptr;
    TCheckBox* ArchSameScale = nullptr;    // checked at start
    TPanel* InterfacePanel = nullptr;
    TGroupBox* AppereanceGroupBox = nullptr;
    TComboBox* ColorComboBox = nullptr;
    TLabel* ColorLabel = nullptr;
    TLabel* DensityLabel = nullptr;
    TComboBox* DensityComboBox = nullptr;
    TGroupBox* LangGroupBox = nullptr;
    TPanel* ToolsPanel = nullptr;
    TLabel* NumberLabel = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TLabel* MessageLabel = nullptr;
    TCSpinEdit* NumValuesSpinEdit = nullptr;
    TComboBox* LangComboBox = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    TLabel* Label11 = nullptr;
    TLabel* Label12 = nullptr;
    TLabel* Label13 = nullptr;

    // Handlers.
    void FormShow(TObject* Sender);
    void SettingsTabControlChange(TObject* Sender);
    void F1SpinEditChange(TObject* Sender);
    void F2SpinEditChange(TObject* Sender);
    void SameScaleClick(TObject* Sender);
    void EnlargementTo0Click(TObject* Sender);
    void ArchSameScaleClick(TObject* Sender);
    void NumValuesSpinEditChange(TObject* Sender);
    void ColorComboBoxChange(TObject* Sender);
    void DensityComboBoxChange(TObject* Sender);
    void LangComboBoxChange(TObject* Sender);

    void ShowError(const std::string& text);
    void ClearError();

    // The one text table (config's TextTable); these forward to it.
    std::map<std::string, std::string>& texts = TextTable;
    bool LoadTexts(const std::string& fileName);
    std::string GetText(const std::string& key);

    // Records the code under "program:lang", loads its texts and relabels the windows.
    void ApplyLanguage(std::string code);

    // Set by the main window when it is first shown.
    void ShareContext(GraphContext* c) { context = c; }

    // The point count for a new material: the spin edit's value clamped into 10..10000,
    // so a rejected text left in the field never reaches a material.
    int PointCount();

    GraphContext* context = nullptr;
    std::vector<std::string> langCodes;

private:
    void FrequencyChange();
    void FillLanguageList();
    void SetTabPanel(int index);
    bool firstShow_ = true;  // the first showing takes the spin edits from the settings
};

extern TSettingsForm* SettingsForm;
