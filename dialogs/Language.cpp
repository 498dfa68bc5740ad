// The language application: records the code, loads its texts and copies them
// into the titles, menus and controls of every window. Setting a caption, a tab
// text or a combo-box entry runs no handler, so nothing reacts to the relabelling.
#include <string>

#include "app/Color.h"
#include "app/Cursor.h"
#include "app/Legend.h"
#include "app/Main.h"
#include "config/Props.h"
#include "dialogs/Database.h"
#include "dialogs/Editmaterial.h"
#include "dialogs/Editmeasuredmixture.h"
#include "dialogs/Editmixture.h"
#include "dialogs/Percentage.h"
#include "dialogs/Settings.h"
#include "dialogs/Viewmaterials.h"
#include "dialogs/Viewmixtures.h"
#include "toolkit/Menus.h"
#include "toolkit/StdCtrls.h"

namespace {

// The character set the main window's font is given on every application; kept
// as a value only, the texts are always shown as Windows-1250.
constexpr int RussianCharset = 204;

// Sub-item by index; separators count.
void SetSubItem(TMenuItem* parent, int index, const std::string& text)
{
    parent->Items(index)->SetCaption(text);
}

// The tab's text changes in place; the chosen tab stays.
void SetTab(TTabControl* tabs, int index, const std::string& text)
{
    tabs->Tabs().SetStrings(index, text);
}

// The entry is replaced at its index and the choice is chosen again, which runs
// nothing, so an open settings window keeps showing what was chosen.
void SetComboItem(TComboBox* combo, int index, const std::string& text)
{
    const int chosen = combo->ItemIndex();
    combo->Items().SetStrings(index, text);
    combo->SetItemIndex(chosen);
}

}  // namespace

void TSettingsForm::ApplyLanguage(std::string code)
{
    Props["program:lang"] = code;
    // Restores the Czech texts first; a code that could leave the working
    // directory names no file, so the Czech texts stay in force.
    LoadTexts(LanguageFileName(code));

    // The look-up rule of GetText: an absent key is entered with the empty text.
    auto t = [this](const char* key) -> const std::string& { return texts[key]; };

    // Every window exists while the program runs; a window not created (as in a
    // test that builds only some of them) is passed over.
    if (TMainForm* f = MainForm) {
        f->SetCaption(t("program:title"));
        f->Font().SetCharset(RussianCharset);
        f->MainMenu->SetCaption(t("menu:program"));
        f->SimulationMenu->SetCaption(t("menu:simulation"));
        f->ViewMenu->SetCaption(t("menu:view"));
        f->MaterialsMenu->SetCaption(t("menu:materials"));
        f->MixturesMenu->SetCaption(t("menu:mixtures"));
        f->SettingsMenu->SetCaption(t("menu:settings"));
        f->HelpMenu->SetCaption(t("menu:help"));
        SetSubItem(f->MainMenu, 0, t("menu-program:export-values"));
        SetSubItem(f->MainMenu, 2, t("menu-program:quit"));
        SetSubItem(f->SimulationMenu, 0, t("menu-simulation:vorn-quants"));
        SetSubItem(f->SimulationMenu, 1, t("menu-simulation:mix-rels"));
        SetSubItem(f->ViewMenu, 0, t("menu-view:freq-deps"));
        SetSubItem(f->ViewMenu, 1, t("menu-view:cole-diag"));
        SetSubItem(f->MaterialsMenu, 0, t("menu-materials:add"));
        SetSubItem(f->MaterialsMenu, 1, t("menu-materials:edit"));
        SetSubItem(f->MaterialsMenu, 2, t("menu-materials:remove-all"));
        SetSubItem(f->MixturesMenu, 0, t("menu-mixtures:add"));
        SetSubItem(f->MixturesMenu, 1, t("menu-mixtures:edit"));
        SetSubItem(f->MixturesMenu, 2, t("menu-mixtures:remove-all"));
        SetSubItem(f->MixturesMenu, 4, t("menu-mixtures:add-measured"));
        SetSubItem(f->SettingsMenu, 0, t("menu-settings:percentage-conversion"));
        SetSubItem(f->SettingsMenu, 1, t("menu-settings:view-cursors"));
        SetSubItem(f->SettingsMenu, 2, t("menu-settings:settings"));
        SetSubItem(f->HelpMenu, 0, t("menu-help:about"));
    }

    if (TEditMaterialForm* f = EditMaterialForm) {
        f->SetCaption(t("edit-material:title"));
        f->DatabaseRadioButton->SetCaption(t("edit-material:database-radiobutton"));
        f->ManualRadioButton->SetCaption(t("edit-material:manual-radiobutton"));
        f->NameLabel->SetCaption(t("edit-material:name-label"));
        f->Epsilon1CheckBox->SetCaption(t("edit-material:view-checkboxes"));
        f->Epsilon2CheckBox->SetCaption(t("edit-material:view-checkboxes"));
        f->DeltaCheckBox->SetCaption(t("edit-material:view-checkboxes"));
        f->ColeColeCheckBox->SetCaption(t("edit-material:view-checkboxes"));
    }

    if (TViewMaterialsForm* f = ViewMaterialsForm) {
        f->SetCaption(t("view-materials:title"));
        f->AddButton->SetCaption(t("view-materials:add-button"));
        f->EditButton->SetCaption(t("view-materials:edit-button"));
        f->RemoveButton->SetCaption(t("view-materials:remove-button"));
    }

    if (TEditMixtureForm* f = EditMixtureForm) {
        f->SetCaption(t("edit-mixture:title"));
        f->NameGroupBox->SetCaption(t("edit-mixture:name-groupbox"));
        f->Material1GroupBox->SetCaption(t("edit-mixture:material1-groupbox"));
        f->Material2GroupBox->SetCaption(t("edit-mixture:material2-groupbox"));
        f->MixtureGroupBox->SetCaption(t("edit-mixture:mixture-groupbox"));
        f->ViewGroupBox->SetCaption(t("edit-mixture:view-groupbox"));
        f->LichteneckerCheckBox->SetCaption(t("edit-mixture:lichtenecker"));
        f->MaxwellCheckBox->SetCaption(t("edit-mixture:maxwell"));
        f->BottcherCheckBox->SetCaption(t("edit-mixture:bottcher"));
    }

    if (TViewMixturesForm* f = ViewMixturesForm) {
        f->SetCaption(t("view-mixtures:title"));
        f->AddButton->SetCaption(t("view-mixtures:add-button"));
        f->EditButton->SetCaption(t("view-mixtures:edit-button"));
        f->RemoveButton->SetCaption(t("view-mixtures:remove-button"));
    }

    if (TEditMeasuredMixtureForm* f = EditMeasuredMixtureForm) {
        f->SetCaption(t("measured-mixture:title"));
        f->NameGroupBox->SetCaption(t("measured-mixture:name-groupbox"));
        f->Epsilon1CheckBox->SetCaption(t("measured-mixture:view-checkboxes"));
        f->Epsilon2CheckBox->SetCaption(t("measured-mixture:view-checkboxes"));
        f->DeltaCheckBox->SetCaption(t("measured-mixture:view-checkboxes"));
        f->ColeColeCheckBox->SetCaption(t("measured-mixture:view-checkboxes"));
    }

    // This window is the one that runs; its own targets always exist.
    SetCaption(t("settings:title"));
    SetTab(SettingsTabControl, 0, t("setting:axes-tab"));
    FreqGroupBox->SetCaption(t("settings:freq-groupbox"));
    RangeXLabel->SetCaption(t("settings:range-x-label"));
    RangeEpsLabel->SetCaption(t("settings:range-eps-label"));
    RangeEpsRadioButton->SetCaption(t("settings:range-eps-radiobutton"));
    SameScale->SetCaption(t("settings:samescale-checkbox"));
    ColeGroupBox->SetCaption(t("settings:cole-groupbox"));
    EnlargementTo0->SetCaption(t("settings:enlargement-to-0-checkbox"));
    EnlargementTo0Label->SetCaption(t("settings:enlargement-to-0-label"));
    ArchSameScale->SetCaption(t("settings:arch-samescale-checkbox"));
    SetTab(SettingsTabControl, 1, t("settings:interface-tab"));
    AppereanceGroupBox->SetCaption(t("settings:appereance-groupbox"));
    ColorLabel->SetCaption(t("settings:color-label"));
    SetComboItem(ColorComboBox, 0, t("settings:light-appereance-choice"));
    SetComboItem(ColorComboBox, 1, t("settings:dark-appereance-choice"));
    DensityLabel->SetCaption(t("settings:density-label"));
    SetComboItem(DensityComboBox, 0, t("settings:low-density-choice"));
    SetComboItem(DensityComboBox, 1, t("settings:medium-density-choice"));
    SetComboItem(DensityComboBox, 2, t("settings:high-density-choice"));
    LangGroupBox->SetCaption(t("settings:lang-groupbox"));
    SetTab(SettingsTabControl, 2, t("settings:tools-tab"));
    NumberLabel->SetCaption(t("settings:number-label"));

    if (TLegendForm* f = LegendForm)
        f->SetCaption(t("legend:title"));

    if (TDatabaseForm* f = DatabaseForm) {
        f->SetCaption(t("database:title"));
        f->OpenBitBtn->SetCaption(t("database:open-button"));
        f->NameLabel->SetCaption(t("database:name-label"));
    }

    if (TColorForm* f = ColorForm)
        f->SetCaption(t("colors:title"));

    if (TCursorForm* f = CursorForm)
        f->SetCaption(t("cursors:title"));

    if (TPercentageForm* f = PercentageForm) {
        f->SetCaption(t("percentage:title"));
        f->ComputeButton->SetCaption(t("percentage:compute-button"));
        f->ClearButton->SetCaption(t("percentage:clear-button"));
        f->Volume1Label->SetCaption(t("percentage:volume-label"));
        f->Volume2Label->SetCaption(t("percentage:volume-label"));
    }
}
