#include "dialogs/Settings.h"

#include <algorithm>
#include <cmath>

#include "app/Main.h"
#include "config/Props.h"
#include "dialogs/ErrorLine.h"
#include "model/Axis.h"
#include "toolkit/FileSearch.h"
#include "toolkit/core/Cp1250.h"

TSettingsForm* SettingsForm = nullptr;

namespace {

// Exponents beyond this give no finite, positive power of ten.
constexpr int ExponentLimit = 300;

// A fontHeight of 0 leaves the label with the font of its parent.
TLabel* NewLabel(TWinControl* parent, int left, int top, int width, int height, const std::string& caption,
                 int fontHeight = 0)
{
    auto* label = new TLabel(parent);
    if (fontHeight != 0) {
        label->SetParentFont(false);
        label->Font().SetHeight(fontHeight);
    }
    label->SetCaption(caption);
    label->SetBounds(left, top, width, height);
    return label;
}

// A letter of the Symbol font: "e" shows as epsilon, "d" as delta.
TLabel* NewSymbolLabel(TWinControl* parent, int left, int top, int width, int height, const std::string& caption)
{
    auto* label = new TLabel(parent);
    label->SetParentFont(false);
    label->Font().SetName("Symbol");
    label->Font().SetCharset(SYMBOL_CHARSET);
    label->Font().SetHeight(-17);
    label->SetCaption(caption);
    label->SetBounds(left, top, width, height);
    return label;
}

TCSpinEdit* NewSpinEdit(TWinControl* parent, int left, int top, int width, int height, int minValue, int maxValue,
                        int value)
{
    auto* spin = new TCSpinEdit(parent);
    spin->SetBounds(left, top, width, height);
    spin->SetMinValue(minValue);
    spin->SetMaxValue(maxValue);
    spin->SetText(IntToStr(value));
    return spin;
}

TPanel* NewPagePanel(TWinControl* parent)
{
    auto* panel = new TPanel(parent);
    panel->SetBounds(3, 24, 450, 235);
    panel->SetBevelOuter(bvNone);
    return panel;
}

}  // namespace

// Builds the file name for a language code, "cs" giving "vorn-lang-cs.txt". A code containing a
// slash, a backslash or a NUL gives an empty name, since it would name a path or cut the name
// short.
std::string LanguageFileName(const std::string& code)
{
    // The length 3 is needed because the set itself contains a NUL; without it the string would
    // end before that character.
    if (code.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        return std::string();
    return "vorn-lang-" + code + ".txt";
}

TSettingsForm::TSettingsForm(TComponent* owner) : TForm(owner)
{
    SetBorderStyle(bsToolWindow);
    SetBorderIcons(biSystemMenu);
    SetCaption(Cp1250("Nastavení"));
    SetLeft(385);
    SetTop(151);
    SetClientWidth(460);
    SetClientHeight(298);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);

    SettingsTabControl = new TTabControl(this);
    SettingsTabControl->SetBounds(2, 1, 455, 265);
    // The order of the tabs fixes the indices that SetTabPanel compares with: 0 axes, 1 interface,
    // 2 tools.
    SettingsTabControl->Tabs().Add("Osy");
    SettingsTabControl->Tabs().Add(Cp1250("Rozhraní"));
    SettingsTabControl->Tabs().Add(Cp1250("Nástroje"));
    SettingsTabControl->SetTabIndex(0);

    // The pages lie on top of each other; only the chosen one is visible, so the
    // keyboard never reaches a hidden page.
    InterfacePanel = NewPagePanel(SettingsTabControl);
    ToolsPanel = NewPagePanel(SettingsTabControl);
    AxesPanel = NewPagePanel(SettingsTabControl);

    FreqGroupBox = new TGroupBox(AxesPanel);
    FreqGroupBox->SetBounds(4, 0, 440, 145);
    FreqGroupBox->SetCaption(Cp1250("Závislosti na frekvenci"));
    ColeGroupBox = new TGroupBox(AxesPanel);
    ColeGroupBox->SetBounds(4, 152, 440, 81);
    ColeGroupBox->SetCaption(Cp1250("Kruhový diagram"));

    RangeXLabel = NewLabel(FreqGroupBox, 16, 32, 109, 13, Cp1250("Rozsah frekvenční osy"));
    Label12 = NewLabel(FreqGroupBox, 133, 32, 3, 13, ":");
    // The gaps in the caption make room for the min and max labels and the two exponent fields
    // laid over it, so these positions belong together.
    Label2 = NewLabel(FreqGroupBox, 144, 28, 290, 20,
                      "f     = 10            [Hz],   f     = 10            [Hz]", -16);
    Label3 = NewLabel(FreqGroupBox, 152, 40, 16, 13, "min");
    Label4 = NewLabel(FreqGroupBox, 304, 40, 19, 13, "max");
    // These limits and values hold until the first showing replaces them from the properties. The
    // fields contain exponents: 0 and 6 stand for 1 Hz and 1000000 Hz.
    F1SpinEdit = NewSpinEdit(FreqGroupBox, 203, 16, 41, 22, -2, 15, 0);
    F2SpinEdit = NewSpinEdit(FreqGroupBox, 355, 16, 41, 22, -2, 15, 6);

    RangeEpsLabel = NewLabel(FreqGroupBox, 16, 72, 55, 13, "Rozsah osy");
    Label6 = NewSymbolLabel(FreqGroupBox, 83, 67, 8, 21, "e");
    Label1 = NewLabel(FreqGroupBox, 92, 72, 2, 13, "'");
    Label13 = NewLabel(FreqGroupBox, 100, 72, 3, 13, ":");
    RangeEpsRadioButton = new TRadioButton(FreqGroupBox);
    RangeEpsRadioButton->SetBounds(128, 72, 81, 17);
    RangeEpsRadioButton->SetCaption("automaticky");
    RangeEpsRadioButton->SetChecked(true);
    RangeEpsRadioButton->SetEnabled(false);  // the value axis range is always automatic

    SameScale = new TCheckBox(FreqGroupBox);
    SameScale->SetBounds(16, 112, 113, 17);
    SameScale->SetCaption(Cp1250("Sjednotit měřítka os"));
    // The Greek letters need the Symbol font, so this caption is pieced together from four labels,
    // with blanks in the plain text where the second epsilon goes. Moving one means moving all of
    // them.
    E3Label = NewSymbolLabel(FreqGroupBox, 137, 107, 8, 21, "e");
    E3FLabel = NewLabel(FreqGroupBox, 145, 111, 50, 16, "',     '' ,  tg", -13);
    E4Label = NewSymbolLabel(FreqGroupBox, 157, 107, 8, 21, "e");
    DeltaLabel = NewSymbolLabel(FreqGroupBox, 197, 107, 9, 21, "d");

    MessageLabel = new TLabel(FreqGroupBox);
    MessageLabel->SetAutoSize(false);
    MessageLabel->SetBounds(210, 56, 180, 17);
    SetupErrorLine(MessageLabel);

    EnlargementTo0 = new TCheckBox(ColeGroupBox);
    EnlargementTo0->SetBounds(16, 24, 41, 17);
    EnlargementTo0->SetCaption("Osu");
    Label7 = NewSymbolLabel(ColeGroupBox, 60, 20, 8, 21, "e");
    Label11 = NewLabel(ColeGroupBox, 70, 24, 2, 13, "'");
    EnlargementTo0Label = NewLabel(ColeGroupBox, 78, 24, 75, 13, "protahovat do 0");
    ArchSameScale = new TCheckBox(ColeGroupBox);
    ArchSameScale->SetBounds(16, 48, 137, 17);
    ArchSameScale->SetCaption(Cp1250("Stejná měřítka na osách"));
    ArchSameScale->SetChecked(true);
    Label5 = NewSymbolLabel(ColeGroupBox, 162, 44, 8, 21, "e");
    Label9 = NewLabel(ColeGroupBox, 172, 50, 5, 13, "',");
    Label8 = NewSymbolLabel(ColeGroupBox, 186, 44, 8, 21, "e");
    Label10 = NewLabel(ColeGroupBox, 196, 50, 5, 13, "\"");

    AppereanceGroupBox = new TGroupBox(InterfacePanel);
    AppereanceGroupBox->SetBounds(8, 8, 433, 89);
    AppereanceGroupBox->SetCaption("Vzhled");
    ColorLabel = NewLabel(AppereanceGroupBox, 16, 24, 66, 13, Cp1250("Barva pozadí:"));
    ColorComboBox = new TComboBox(AppereanceGroupBox);
    ColorComboBox->SetBounds(152, 18, 97, 21);
    ColorComboBox->SetStyle(csDropDownList);
    // Index 0 is the light background and index 1 the dark one, both in FormShow and in
    // ColorComboBoxChange.
    ColorComboBox->Items().Add(Cp1250("světlá"));
    ColorComboBox->Items().Add(Cp1250("tmavá"));
    ColorComboBox->SetItemIndex(0);
    DensityLabel = NewLabel(AppereanceGroupBox, 16, 56, 93, 13, Cp1250("Hustota popisů osy:"));
    DensityComboBox = new TComboBox(AppereanceGroupBox);
    DensityComboBox->SetBounds(152, 50, 97, 21);
    DensityComboBox->SetStyle(csDropDownList);
    // Goes from low to high density; DensityComboBoxChange and FormShow translate these indices to
    // and from a pitch.
    DensityComboBox->Items().Add(Cp1250("nízká"));
    DensityComboBox->Items().Add(Cp1250("střední"));
    DensityComboBox->Items().Add(Cp1250("vysoká"));
    DensityComboBox->SetItemIndex(1);
    LangGroupBox = new TGroupBox(InterfacePanel);
    LangGroupBox->SetBounds(8, 104, 433, 49);
    LangGroupBox->SetCaption("Jazyk");
    LangComboBox = new TComboBox(LangGroupBox);
    LangComboBox->SetBounds(152, 16, 97, 21);
    LangComboBox->SetStyle(csDropDownList);

    NumberLabel = NewLabel(ToolsPanel, 8, 16, 231, 13, Cp1250("Počet počítaných hodnot pro křivku (10--10000):"));
    // The same limits, 10 and 10000, are written out in NumValuesSpinEditChange and PointCount, so
    // the three have to change together.
    NumValuesSpinEdit = NewSpinEdit(ToolsPanel, 278, 12, 67, 22, 10, 10000, 1000);

    BitBtn1 = new TBitBtn(this);
    BitBtn1->SetKind(bkOK);
    BitBtn1->SetBounds(192, 270, 75, 25);

    // Called directly because the tab control has no change handler yet.
    SetTabPanel(0);

    // Nothing may look a text up in an empty table before the first language is applied.
    if (TextTable.empty())
        ::LoadTexts("");

    // The handlers are attached last, so giving the controls their initial values above neither
    // writes a property nor repaints.
    OnShow = [this](TObject* s) { FormShow(s); };
    SettingsTabControl->OnChange = [this](TObject* s) { SettingsTabControlChange(s); };
    F1SpinEdit->OnChange = [this](TObject* s) { F1SpinEditChange(s); };
    F2SpinEdit->OnChange = [this](TObject* s) { F2SpinEditChange(s); };
    SameScale->OnClick = [this](TObject* s) { SameScaleClick(s); };
    EnlargementTo0->OnClick = [this](TObject* s) { EnlargementTo0Click(s); };
    ArchSameScale->OnClick = [this](TObject* s) { ArchSameScaleClick(s); };
    NumValuesSpinEdit->OnChange = [this](TObject* s) { NumValuesSpinEditChange(s); };
    ColorComboBox->OnChange = [this](TObject* s) { ColorComboBoxChange(s); };
    DensityComboBox->OnChange = [this](TObject* s) { DensityComboBoxChange(s); };
    LangComboBox->OnChange = [this](TObject* s) { LangComboBoxChange(s); };
}

TSettingsForm::~TSettingsForm()
{
    // The handlers must not run while the controls go away.
    DestroyComponents();
}

void TSettingsForm::FormShow(TObject* /*Sender*/)
{
    // Runs once only: on later showings the exponents and the number of values stay as the user
    // left them.
    if (firstShow_) {
        // A double reaches about 1.8e308, so exponents clamped to 300 on either side keep the
        // powers of ten finite and above zero. Limits given in reverse order are swapped below.
        int minExp = std::clamp(GetPropInt("axis:min-exp"), -ExponentLimit, ExponentLimit);
        int maxExp = std::clamp(GetPropInt("axis:max-exp"), -ExponentLimit, ExponentLimit);
        if (minExp > maxExp)
            std::swap(minExp, maxExp);
        F1SpinEdit->SetMinValue(minExp);
        F1SpinEdit->SetMaxValue(maxExp);
        F2SpinEdit->SetMinValue(minExp);
        F2SpinEdit->SetMaxValue(maxExp);
        // The limits are in place before the values. The handlers are attached by now, so the
        // first write may run FrequencyChange with one new and one old exponent; the second write
        // completes the pair.
        F1SpinEdit->SetValue(GetPropInt("axis:default-min-exp"));
        F2SpinEdit->SetValue(GetPropInt("axis:default-max-exp"));
        NumValuesSpinEdit->SetValue(GetPropInt("program:number-values"));
        firstShow_ = false;
    }

    // Any value other than "white" is shown as the dark choice.
    ColorComboBox->SetItemIndex(GetProp("canvas:background-color") == "white" ? 0 : 1);

    const int pitch = GetPropInt("axis-ver:opt-pitch");
    // Picks the nearest of the pitches 100, 70 and 40 that DensityComboBoxChange writes, so these
    // map back to 0, 1 and 2. A pitch of 86 still counts as low density, while 85 and 55, halfway
    // between two choices, count as medium.
    DensityComboBox->SetItemIndex(pitch >= 86 ? 0 : pitch <= 54 ? 2 : 1);

    FillLanguageList();
}

// Keeps langCodes and the combo box items in step, since LangComboBoxChange looks up the code by
// the item index. Czech is added first without needing a file, and index 0 stays selected when no
// file found carries the current code.
void TSettingsForm::FillLanguageList()
{
    int selected = 0;
    const std::string current = GetProp("program:lang");
    langCodes.clear();
    LangComboBox->Items().Clear();
    langCodes.push_back("cs");
    LangComboBox->Items().Add(Cp1250("čeština"));
    TSearchRec rec;
    // FindFirst and FindNext return 0 as long as they find a file, so the loop body does not run
    // when there is none.
    for (int found = FindFirst("vorn-lang-*.txt", rec); found == 0; found = FindNext(rec)) {
        const LanguageHeader header = ReadLanguageHeader(rec.Name);
        if (header.code == "cs")
            continue;  // the built-in Czech entry stays the only one with that code
        langCodes.push_back(header.code);
        const int index = LangComboBox->Items().Add(header.name);
        // When several files carry the current code, the last one found is selected.
        if (header.code == current)
            selected = index;
    }
    FindClose(rec);
    LangComboBox->SetItemIndex(selected);
}

// An index outside 0 to 2 would hide all three pages, which is why SettingsTabControlChange
// filters it out first.
void TSettingsForm::SetTabPanel(int index)
{
    AxesPanel->SetVisible(index == 0);
    InterfacePanel->SetVisible(index == 1);
    ToolsPanel->SetVisible(index == 2);
}

void TSettingsForm::SettingsTabControlChange(TObject* /*Sender*/)
{
    const int index = SettingsTabControl->TabIndex();
    if (index >= 0 && index <= 2)
        SetTabPanel(index);
}

void TSettingsForm::FrequencyChange()
{
    if (!context || !context->axes)
        return;
    vorn::Axis* axis = context->axes[0];
    if (!axis || !axis->IsDefined())
        return;
    const int f1 = F1SpinEdit->Value();
    const int f2 = F2SpinEdit->Value();
    // Compared without std::abs, which has no value for INT_MIN.
    if (f1 < -ExponentLimit || f1 > ExponentLimit || f2 < -ExponentLimit || f2 > ExponentLimit)
        return;  // no finite, positive power of ten
    if (f1 >= f2) {
        ShowError(Cp1250("musí platit f_min < f_max"));
        return;
    }
    ClearError();
    axis->SetRange(std::pow(10.0, F1SpinEdit->Value()), std::pow(10.0, F2SpinEdit->Value()), false, false);
    RepaintGraphs(context);
}

void TSettingsForm::F1SpinEditChange(TObject* /*Sender*/) { FrequencyChange(); }
void TSettingsForm::F2SpinEditChange(TObject* /*Sender*/) { FrequencyChange(); }

// The three check box handlers store nothing: the box itself holds the choice, and only a repaint
// is requested.
void TSettingsForm::SameScaleClick(TObject* /*Sender*/) { RepaintGraphs(context); }
void TSettingsForm::EnlargementTo0Click(TObject* /*Sender*/) { RepaintGraphs(context); }
void TSettingsForm::ArchSameScaleClick(TObject* /*Sender*/) { RepaintGraphs(context); }

void TSettingsForm::NumValuesSpinEditChange(TObject* /*Sender*/)
{
    const int n = NumValuesSpinEdit->Value();
    // Typing 1500 passes through 1, which is ignored, and then 15 and 150, which are each applied.
    // An ignored count leaves the property at its last accepted value.
    if (n < 10 || n > 10000)
        return;  // typing digit by digit passes through such counts
    Props["program:number-values"] = IntToStr(n);
    RepaintGraphs(context);
}

void TSettingsForm::ColorComboBoxChange(TObject* /*Sender*/)
{
    // Background and active colour change as a pair, so that the active colour contrasts with its
    // background. With no item selected both stay as they are.
    switch (ColorComboBox->ItemIndex()) {
    case 0:
        Props["canvas:background-color"] = "white";
        Props["axis:active-color"] = "black";
        break;
    case 1:
        Props["canvas:background-color"] = "black";
        Props["axis:active-color"] = "white";
        break;
    default:
        break;
    }
    RepaintGraphs(context);
}

void TSettingsForm::DensityComboBoxChange(TObject* /*Sender*/)
{
    // A larger pitch means fewer labels, so the low density has the largest number. It stays null
    // when no item is selected, and the properties are then left alone.
    const char* pitch = nullptr;
    switch (DensityComboBox->ItemIndex()) {
    case 0: pitch = "100"; break;
    case 1: pitch = "70"; break;
    case 2: pitch = "40"; break;
    default: break;
    }
    if (pitch) {
        // Both axes get the same pitch; FormShow reads back only the vertical one.
        Props["axis-ver:opt-pitch"] = pitch;
        Props["axis-hor:opt-pitch"] = pitch;
    }
    RepaintGraphs(context);
}

void TSettingsForm::LangComboBoxChange(TObject* /*Sender*/)
{
    // With no selection the index is -1, which the cast below turns into a huge number, so at()
    // rejects it as well.
    const int index = LangComboBox->ItemIndex();
    // An index outside the list raises std::out_of_range, shown by the application.
    const std::string code = langCodes.at(static_cast<std::size_t>(index));
    ApplyLanguage(code);
}

void TSettingsForm::ShowError(const std::string& text) { ShowErrorLine(MessageLabel, text); }
void TSettingsForm::ClearError() { ClearErrorLine(MessageLabel); }

// The leading :: reaches the global function; without it this method would call itself.
bool TSettingsForm::LoadTexts(const std::string& fileName) { return ::LoadTexts(fileName); }
std::string TSettingsForm::GetText(const std::string& key) { return ::GetText(key); }

// Clamps what the field holds at the moment, as it may be half typed: 5 gives 10 and 20000 gives
// 10000. The property may differ meanwhile, because it keeps the last accepted count.
int TSettingsForm::PointCount()
{
    return std::clamp(NumValuesSpinEdit->Value(), 10, 10000);
}
