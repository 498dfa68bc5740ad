#include "dialogs/Editmaterial.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/Color.h"
#include "app/Main.h"
#include "config/Props.h"
#include "config/Values.h"
#include "dialogs/ColorSquares.h"
#include "dialogs/Database.h"
#include "dialogs/EditorParts.h"
#include "dialogs/Editmixture.h"
#include "dialogs/ErrorLine.h"
#include "dialogs/Settings.h"
#include "dialogs/Viewmaterials.h"
#include "model/GraphLine.h"
#include "toolkit/core/Cp1250.h"
#include "toolkit/core/SysUtils.h"

TEditMaterialForm* EditMaterialForm = nullptr;

namespace {

const std::string NotANumber = Cp1250("Špatně zadané číslo");
const std::string TauNotANumber = Cp1250("Špatně zadané číslo. Zadejte např. 5e-5");
const std::string MustHold = Cp1250("Musí platit ");

// e_s and e_opt share the first two limits, of which the lower is allowed and the upper is not.
// For tau both ends are allowed.
constexpr double EsMin = 0.01;
constexpr double EsMax = 100000;
constexpr double TauMin = 1E-12;
constexpr double TauMax = 1;

// When StrToFloat throws, the assignment is not reached and value keeps what it held before.
bool ReadNumber(const std::string& text, double& value)
{
    try {
        value = StrToFloat(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// A double that becomes a slider position: clamped into the slider's range first,
// then truncated (an undefined value gives the lowest position).
int SliderPosition(double v, const TTrackBar* bar)
{
    // The range tests stand before the cast because converting a double that does not fit into an
    // int is undefined.
    if (!(v >= bar->Min()))
        return bar->Min();
    if (v > bar->Max())
        return bar->Max();
    return static_cast<int>(v);
}

int TauPosition(double t, const TTrackBar* bar)
{
    // Zero, negative values and NaN have no usable logarithm and take the lowest position.
    if (!(t > 0))
        return bar->Min();
    // Ten positions make a decade, counted from 1e-12. For 5e-5 the logarithm is about -4.301, so
    // 10 * 7.699 = 76.99 is cut to position 76; a tau of 1 gives 120, the slider's maximum.
    return SliderPosition(10 * (std::log10(t) + 12), bar);
}

bool ValidSingle(double v) { return v >= EsMin && v < EsMax; }
bool ValidPair(double es, double eopt)
{
    // Taken together, the last two tests ask that es exceed eopt by more than the tolerance of
    // AlmostEqual. Two equal values fail, although es >= eopt holds for them.
    return ValidSingle(es) && ValidSingle(eopt) && !AlmostEqual(es, eopt) && es >= eopt;
}
bool ValidTau(double t) { return t >= TauMin && t <= TauMax; }
bool ValidAlfa(double a) { return a >= 0 && a < 1; }
bool ValidBeta(double b) { return b > 0 && b <= 1; }

}  // namespace

// Passes the pointer to the mixture editor and the material list, whichever of them exist, so they
// can let go of it. It has to run while the object is still alive, as FormHide does. Null is
// ignored.
void MaterialDeleted(vorn::Material* material)
{
    if (!material)
        return;
    if (EditMixtureForm)
        EditMixtureForm->ForgetMaterial(material);
    if (ViewMaterialsForm)
        ViewMaterialsForm->ForgetEntry(material);
}

TEditMaterialForm::TEditMaterialForm(TComponent* owner) : TForm(owner)
{
    SetCaption(Cp1250("Upravit materiál"));
    SetBorderStyle(bsToolWindow);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetPosition(poOwnerFormCenter);  // its design gives it no place of its own
    SetClientWidth(231);
    SetClientHeight(457);
    SetColor(clBtnFace);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);

    MaterialPanel = new TPanel(this);
    MaterialPanel->SetBounds(0, 0, 231, 401);
    MaterialPanel->SetBevelOuter(bvLowered);

    DatabaseRadioButton = new TRadioButton(MaterialPanel);
    DatabaseRadioButton->SetBounds(8, 8, 215, 17);
    DatabaseRadioButton->SetCaption(Cp1250("Vybrat materiál z databáze"));
    DatabaseRadioButton->OnClick = [this](TObject* s) { DatabaseRadioButtonClick(s); };

    DatabaseEdit = new TEdit(MaterialPanel);
    DatabaseEdit->SetBounds(24, 28, 173, 21);
    DatabaseEdit->SetReadOnly(true);
    DatabaseEdit->SetMaxLength(100);

    DatabaseButton = new TBitBtn(MaterialPanel);
    DatabaseButton->SetBounds(201, 28, 21, 21);
    DatabaseButton->SetCaption("...");
    DatabaseButton->OnClick = [this](TObject* s) { DatabaseButtonClick(s); };

    ManualRadioButton = new TRadioButton(MaterialPanel);
    ManualRadioButton->SetBounds(8, 56, 215, 17);
    ManualRadioButton->SetCaption(Cp1250("Nastavit hodnoty manuálně"));
    ManualRadioButton->SetChecked(true);
    ManualRadioButton->OnClick = [this](TObject* s) { ManualRadioButtonClick(s); };

    MaterialAttributesPanel = new TPanel(MaterialPanel);
    MaterialAttributesPanel->SetBounds(8, 76, 215, 184);

    NameLabel = MakeLabel(MaterialAttributesPanel, 8, 10, Cp1250("Název"));
    MaterialNameEdit = new TEdit(MaterialAttributesPanel);
    MaterialNameEdit->SetBounds(48, 6, 159, 21);
    MaterialNameEdit->OnChange = [this](TObject* s) { MaterialNameEditChange(s); };

    // One parameter row: symbol, unit, slider (89 wide) and field (41 wide).
    auto row = [this](int top, TTrackBar*& bar, TEdit*& edit, int max, int page, int freq) {
        bar = new TTrackBar(MaterialAttributesPanel);
        bar->SetBounds(72, top, 89, 25);
        bar->SetMax(max);
        bar->SetPageSize(page);
        bar->SetFrequency(freq);
        bar->SetThumbLength(10);
        edit = new TEdit(MaterialAttributesPanel);
        edit->SetBounds(166, top + 2, 41, 21);
        edit->OnExit = [this](TObject* s) { EditExit(s); };
    };
    row(34, EsTrackBar, EsEdit, 200, 1, 20);
    EsLabel = MakeLabel(MaterialAttributesPanel, 8, 36, "e", true, -17);
    EsSubLabel = MakeLabel(MaterialAttributesPanel, 16, 44, "S");
    EsUnitLabel = MakeLabel(MaterialAttributesPanel, 32, 40, "( - )");
    row(63, EoptTrackBar, EoptEdit, 200, 1, 20);
    EoptLabel = MakeLabel(MaterialAttributesPanel, 8, 65, "e", true, -17);
    EoptSubLabel = MakeLabel(MaterialAttributesPanel, 16, 73, "\xA5", true);
    EoptUnitLabel = MakeLabel(MaterialAttributesPanel, 32, 69, "( - )");
    row(92, TauTrackBar, TauEdit, 120, 5, 10);
    TauLabel = MakeLabel(MaterialAttributesPanel, 8, 94, "t", true, -17);
    TauUnitLabel = MakeLabel(MaterialAttributesPanel, 32, 98, "( s )");
    row(121, AlfaTrackBar, AlfaEdit, 99, 5, 10);
    AlfaLabel = MakeLabel(MaterialAttributesPanel, 8, 123, "a", true, -17);
    AlfaUnitLabel = MakeLabel(MaterialAttributesPanel, 32, 127, "( - )");
    row(150, BetaTrackBar, BetaEdit, 100, 5, 10);
    BetaLabel = MakeLabel(MaterialAttributesPanel, 8, 152, "b", true, -17);
    BetaUnitLabel = MakeLabel(MaterialAttributesPanel, 32, 156, "( - )");

    // alfa and beta are set with their sliders only.
    AlfaEdit->SetText("0");
    AlfaEdit->SetEnabled(false);
    AlfaEdit->SetReadOnly(true);
    BetaTrackBar->SetMin(1);
    BetaTrackBar->SetPosition(100);
    BetaEdit->SetText("1");
    BetaEdit->SetEnabled(false);
    BetaEdit->SetReadOnly(true);

    EsEdit->OnChange = [this](TObject* s) { EsEditChange(s); };
    EsEdit->OnEnter = [this](TObject* s) { EsEditEnter(s); };
    EoptEdit->OnChange = [this](TObject* s) { EoptEditChange(s); };
    EoptEdit->OnEnter = [this](TObject* s) { EoptEditEnter(s); };
    TauEdit->OnChange = [this](TObject* s) { TauEditChange(s); };
    TauEdit->OnEnter = [this](TObject* s) { TauEditEnter(s); };
    AlfaEdit->OnChange = [this](TObject* s) { AlfaEditChange(s); };
    BetaEdit->OnChange = [this](TObject* s) { BetaEditChange(s); };
    EsTrackBar->OnChange = [this](TObject* s) { EsTrackBarChange(s); };
    EsTrackBar->OnEnter = [this](TObject* s) { EsTrackBarEnter(s); };
    EoptTrackBar->OnChange = [this](TObject* s) { EoptTrackBarChange(s); };
    EoptTrackBar->OnEnter = [this](TObject* s) { EoptTrackBarEnter(s); };
    TauTrackBar->OnChange = [this](TObject* s) { TauTrackBarChange(s); };
    TauTrackBar->OnEnter = [this](TObject* s) { TauTrackBarEnter(s); };
    AlfaTrackBar->OnChange = [this](TObject* s) { AlfaTrackBarChange(s); };
    BetaTrackBar->OnChange = [this](TObject* s) { BetaTrackBarChange(s); };

    MaterialGraphsPanel = new TPanel(MaterialPanel);
    MaterialGraphsPanel->SetBounds(8, 266, 215, 128);

    auto box = [this](int top, const std::string& caption, bool checked) {
        auto* b = new TCheckBox(MaterialGraphsPanel);
        b->SetBounds(8, top, 65, 17);
        b->SetCaption(caption);
        b->SetChecked(checked);
        return b;
    };
    Epsilon1CheckBox = box(8, "Zobrazit ", true);
    Epsilon2CheckBox = box(32, "Zobrazit", false);
    DeltaCheckBox = box(56, "Zobrazit", false);
    ColeColeCheckBox = box(80, "Zobrazit", true);
    Epsilon1CheckBox->OnClick = [this](TObject* s) { Epsilon1CheckBoxClick(s); };
    Epsilon2CheckBox->OnClick = [this](TObject* s) { Epsilon2CheckBoxClick(s); };
    DeltaCheckBox->OnClick = [this](TObject* s) { DeltaCheckBoxClick(s); };
    ColeColeCheckBox->OnClick = [this](TObject* s) { ColeColeCheckBoxClick(s); };

    // The formulas e' = F(f), e'' = F(f), tg d = F(f), e'' = F(e').
    Epsilon1Label = MakeLabel(MaterialGraphsPanel, 80, 4, "e", true, -17);
    Epsilon1FLabel = MakeLabel(MaterialGraphsPanel, 88, 8, "' = F(f)", false, -13);
    Epsilon2Label = MakeLabel(MaterialGraphsPanel, 80, 28, "e", true, -17);
    Epsilon2FLabel = MakeLabel(MaterialGraphsPanel, 88, 32, "'' = F(f)", false, -13);
    TgLabel = MakeLabel(MaterialGraphsPanel, 80, 57, "tg", false, -13);
    DeltaLabel = MakeLabel(MaterialGraphsPanel, 93, 52, "d", true, -17);
    TgFLabel = MakeLabel(MaterialGraphsPanel, 101, 57, " = F(f)", false, -13);
    ColeColeLabel = MakeLabel(MaterialGraphsPanel, 80, 76, "e", true, -17);
    ColeColeFLabel = MakeLabel(MaterialGraphsPanel, 88, 80, "'' = F(   ')", false, -13);
    ColeColeXLabel = MakeLabel(MaterialGraphsPanel, 120, 76, "e", true, -17);

    Epsilon1Shape = new TShape(MaterialGraphsPanel);
    Epsilon2Shape = new TShape(MaterialGraphsPanel);
    DeltaShape = new TShape(MaterialGraphsPanel);
    ColeColeShape = new TShape(MaterialGraphsPanel);
    SetupColorSquare(Epsilon1Shape, 190, 8, clRed);
    SetupColorSquare(Epsilon2Shape, 190, 32, clRed);
    SetupColorSquare(DeltaShape, 190, 56, clRed);
    SetupColorSquare(ColeColeShape, 190, 80, clRed);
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

    ColorButton = new TSpeedButton(MaterialGraphsPanel);
    ColorButton->SetBounds(189, 103, 19, 19);
    ColorButton->SetCaption(">>");
    ColorButton->Font().SetHeight(-7);
    ColorButton->OnClick = [this](TObject* s) { ColorButtonClick(s); };

    ColorDialog = new TColorDialog(this);

    OKButton = new TBitBtn(this);
    OKButton->SetKind(bkOK);
    OKButton->SetBounds(40, 408, 75, 25);
    StornoButton = new TBitBtn(this);
    StornoButton->SetKind(bkCancel);
    StornoButton->SetCaption("Storno");
    StornoButton->SetBounds(120, 408, 75, 25);

    MessageLabel = new TLabel(this);
    MessageLabel->SetAutoSize(false);
    MessageLabel->SetBounds(0, 440, 231, 17);
    SetupErrorLine(MessageLabel);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnHide = [this](TObject* s) { FormHide(s); };

    // Manual mode at design.
    DatabaseEdit->SetEnabled(false);
    DatabaseButton->SetEnabled(false);
}

TEditMaterialForm::~TEditMaterialForm() { DestroyComponents(); }

// ---------------------------------------------------------------- showing

void TEditMaterialForm::FormShow(TObject* Sender)
{
    // Nothing the filling sets off may reach a material before ready is set again.
    ready = false;
    // The settings fill the fields only once. On later showings the fields still hold the texts of
    // the last time, and a new material starts from those.
    if (firstShow_) {
        EsEdit->SetText(GetPropCStr("material:default-e-s"));
        EoptEdit->SetText(GetPropCStr("material:default-e-opt"));
        TauEdit->SetText(GetPropCStr("material:default-tau"));
        AlfaEdit->SetText(GetPropCStr("material:default-alfa"));
        BetaEdit->SetText(GetPropCStr("material:default-beta"));
        firstShow_ = false;
        // Before any value was accepted, a field falls back on its setting when
        // that passes the field's tests, else on the built-in default.
        vorn::MaterialParameters p{7.0, 1.0, 5E-5, 0.0, 1.0};
        double es = 0, eopt = 0;
        // e_s and e_opt are taken as a pair or not at all, because each limits the other: a valid
        // e_s from the settings next to the default e_opt could break their order.
        if (ReadNumber(EsEdit->Text(), es) && ReadNumber(EoptEdit->Text(), eopt) && ValidPair(es, eopt)) {
            p.es = es;
            p.eopt = eopt;
        }
        TakeTauAlfaBeta(p);
        // From here on lastAccepted_ holds a valid value for each parameter; Remember keeps it so.
        lastAccepted_ = p;
    }
    // With the flag off, the SetPosition calls below do not write slider values back into the e_s,
    // e_opt and tau fields. An e_s of 7.3 puts its slider at 14, which would otherwise turn the
    // text into 7.
    sliderActive = false;
    // Each showing starts in manual mode, even when the form was last closed in database mode with
    // the attributes panel disabled.
    ManualRadioButtonClick(Sender);
    PlaceOKButtons(OKButton, StornoButton, modalAdd);
    DatabaseEdit->SetText("");

    if (!material && context && context->materials) {
        const int count = SettingsForm ? std::clamp(SettingsForm->PointCount(), 10, 10000) : 1000;
        // Taken from the texts now in the fields, so this must come before the block below
        // overwrites them.
        const vorn::MaterialParameters p = NewMaterialParameters();
        // Exponents far outside the double range would give 0 or infinite frequencies.
        const int minExp = std::clamp(GetPropInt("axis:min-exp"), -300, 300);
        const int maxExp = std::clamp(GetPropInt("axis:max-exp"), -300, 300);
        const double fMin = std::pow(10.0, minExp);
        const double fMax = std::pow(10.0, maxExp);
        // The unique_ptr frees the half-built material if one of the following steps throws.
        auto created = std::make_unique<vorn::Material>(context);
        created->parameters = p;
        created->CreateLines(fMin, fMax, count);
        // Three colours serve four curves, so the Cole-Cole curve repeats the first one. Without a
        // palette window or a row, the lines keep the colours they already have.
        if (const PaletteRow* row = ColorForm ? ColorForm->NextColors() : nullptr) {
            created->epsilon1Line->color = (*row)[0];
            created->epsilon2Line->color = (*row)[1];
            created->deltaLine->color = (*row)[2];
            created->coleColeLine->color = (*row)[0];
        }
        // The boxes still show the state of the last showing, which the new curves take over.
        created->SetVisible(Epsilon1CheckBox->Checked(), Epsilon2CheckBox->Checked(), DeltaCheckBox->Checked(),
                            ColeColeCheckBox->Checked());
        // The list gets the pointer before release gives up ownership, because push_back can throw
        // and the material would then leak.
        context->materials->push_back(created.get());
        material = created.release();
    }

    if (material) {
        const vorn::MaterialParameters p = material->parameters;
        MaterialNameEdit->SetText(material->name);
        EsEdit->SetText(FloatToStr(p.es));
        EsTrackBar->SetPosition(SliderPosition(2 * p.es, EsTrackBar));
        EoptEdit->SetText(FloatToStr(p.eopt));
        EoptTrackBar->SetPosition(SliderPosition(2 * p.eopt, EoptTrackBar));
        TauEdit->SetText(FloatToStr(p.tau));
        double t = 0;
        TauTrackBar->SetPosition(ReadNumber(TauEdit->Text(), t) ? TauPosition(t, TauTrackBar) : TauTrackBar->Min());
        AlfaEdit->SetText(FloatToStr(p.alfa));
        // Adding 0.5 turns the cast's truncation into rounding. An alfa of 0.29 times 100 is
        // slightly below 29 as a double and would be cut to 28; with the half added it gives 29.
        AlfaTrackBar->SetPosition(SliderPosition(100 * p.alfa + 0.5, AlfaTrackBar));
        BetaEdit->SetText(FloatToStr(p.beta));
        BetaTrackBar->SetPosition(SliderPosition(100 * p.beta + 0.5, BetaTrackBar));
        struct Row {
            TShape* square;
            TCheckBox* box;
            vorn::GraphLine* line;
        };
        const Row rows[] = {{Epsilon1Shape, Epsilon1CheckBox, material->epsilon1Line},
                            {Epsilon2Shape, Epsilon2CheckBox, material->epsilon2Line},
                            {DeltaShape, DeltaCheckBox, material->deltaLine},
                            {ColeColeShape, ColeColeCheckBox, material->coleColeLine}};
        for (const Row& r : rows) {
            if (!r.line)
                continue;
            SetSquareColor(r.square, r.line->color);
            // SetChecked can run the box's click handler, which does not look at ready. It is
            // harmless here, as the handler writes back the visibility just read from the same
            // line.
            r.box->SetChecked(r.line->visible);
        }
        // The shown material's values become the fallback for the next new material, as far as
        // they pass the tests.
        Remember(p);
    }

    ready = true;
    RefreshList();
    RepaintGraphs(context);
    if (MaterialNameEdit->CanFocus())
        MaterialNameEdit->SetFocus();
}

vorn::MaterialParameters TEditMaterialForm::NewMaterialParameters()
{
    // A field's text counts only when it passes the field's tests; otherwise the
    // value last accepted for that field is taken (the fields are rewritten after).
    vorn::MaterialParameters p = lastAccepted_;
    double es = 0, eopt = 0;
    const bool esRead = ReadNumber(EsEdit->Text(), es) && ValidSingle(es);
    const bool eoptRead = ReadNumber(EoptEdit->Text(), eopt) && ValidSingle(eopt);
    // Each field falls back by itself, and the resulting pair is tested again. With unreadable
    // text in e_s, a last accepted 7 and 3 in e_opt, the pair 7 and 3 is taken. With 9 in e_opt
    // the pair is out of order, so p keeps both last accepted values.
    if (!esRead)
        es = lastAccepted_.es;
    if (!eoptRead)
        eopt = lastAccepted_.eopt;
    if (ValidPair(es, eopt)) {
        p.es = es;
        p.eopt = eopt;
    }
    TakeTauAlfaBeta(p);
    return p;
}

// Overwrites only those parameters whose text is a valid number, so p must already hold the
// fallback values when it comes in.
void TEditMaterialForm::TakeTauAlfaBeta(vorn::MaterialParameters& p)
{
    double v = 0;
    if (ReadNumber(TauEdit->Text(), v) && ValidTau(v))
        p.tau = v;
    if (ReadNumber(AlfaEdit->Text(), v) && ValidAlfa(v))
        p.alfa = v;
    if (ReadNumber(BetaEdit->Text(), v) && ValidBeta(v))
        p.beta = v;
}

// Copies only what passes the field's test, so a material that carries values outside the editor's
// limits cannot spoil the fallback.
void TEditMaterialForm::Remember(const vorn::MaterialParameters& p)
{
    if (ValidPair(p.es, p.eopt)) {
        lastAccepted_.es = p.es;
        lastAccepted_.eopt = p.eopt;
    }
    if (ValidTau(p.tau))
        lastAccepted_.tau = p.tau;
    if (ValidAlfa(p.alfa))
        lastAccepted_.alfa = p.alfa;
    if (ValidBeta(p.beta))
        lastAccepted_.beta = p.beta;
}

void TEditMaterialForm::FormHide(TObject* /*Sender*/)
{
    // Any result other than OK discards a new material. Changes made to an existing one are not
    // taken back here, because they were written into it as they were entered.
    if (ModalResult() != mrOk && isNew && material) {
        if (context && context->materials)
            TakeOutOfList(*context->materials, material);
        // The order matters: the material leaves the list, the form's pointer is cleared, the
        // other windows are told, and only then is the object freed. The cleared pointer also
        // makes the next showing create a new material unless one is set before it.
        vorn::Material* gone = material;
        material = nullptr;
        MaterialDeleted(gone);
        delete gone;
    }
    RefreshList();
    RepaintGraphs(context);
}

void TEditMaterialForm::RefreshList()
{
    if (ViewMaterialsForm)
        ViewMaterialsForm->RefreshList();
}

// ---------------------------------------------------------------- error line

void TEditMaterialForm::ShowError(const std::string& text) { ShowErrorLine(MessageLabel, text); }

void TEditMaterialForm::ClearError() { ClearErrorLine(MessageLabel); }

void TEditMaterialForm::Reject(const std::string& text, TEdit* focus)
{
    ShowError(text);
    // After a database pick the field handlers run one after another. The flag keeps the message
    // of a refused value on screen: when tau is refused and alfa is accepted next, Accepted would
    // otherwise clear the text about tau.
    if (picking_)
        pickError_ = true;
    // A disabled field (alfa, beta, the panel in database mode) cannot take the focus.
    if (focus && focus->CanFocus())
        focus->SetFocus();
}

void TEditMaterialForm::Accepted()
{
    // The material already holds the new value here, so callers must store it before they call
    // Accepted.
    Remember(material->parameters);
    // A rejected database pick must not look accepted.
    if (!(picking_ && pickError_))
        ClearError();
    RefreshList();
    RepaintGraphs(context);
}

// ---------------------------------------------------------------- parameter fields

void TEditMaterialForm::EsEoptChange(bool esField)
{
    if (!material || !ready)
        return;
    TEdit* own = esField ? EsEdit : EoptEdit;
    double es = 0, eopt = 0;
    if (!ReadNumber(EsEdit->Text(), es) || !ReadNumber(EoptEdit->Text(), eopt)) {
        Reject(NotANumber, own);
        return;
    }
    // The range tests of both fields: the own field's take the focus back, the other
    // field's leave it, so a value the other field rejected is never stored here.
    auto inRange = [this](double v, const char* name, TEdit* focus) {
        // Both range tests are negated, so a NaN fails them and is rejected.
        if (!(v >= EsMin)) {
            Reject(MustHold + name + ">=" + FloatToStr(EsMin), focus);
            return false;
        }
        if (!(v < EsMax)) {
            Reject(MustHold + name + "<" + FloatToStr(EsMax), focus);
            return false;
        }
        return true;
    };
    if (esField) {
        if (!inRange(es, "e_s", EsEdit) || !inRange(eopt, "e_opt", nullptr))
            return;
    } else {
        if (!inRange(eopt, "e_opt", EoptEdit) || !inRange(es, "e_s", nullptr))
            return;
    }
    // Must come before the order test: two values of 5 would pass es >= eopt, although they have
    // to differ.
    if (AlmostEqual(es, eopt)) {
        Reject(MustHold + "e_s<>e_opt", esField ? EsEdit : nullptr);
        return;
    }
    // No field is given the focus, because changing either value can put the pair in order.
    if (!(es >= eopt)) {
        Reject(MustHold + "e_s>e_opt", nullptr);
        return;
    }
    // A typed value moves its slider, while a value that came from the slider must not move it
    // again. A typed 7.3 puts the slider at 14, but the material gets 7.3; the slider's change
    // handler returns early because sliderActive is false.
    if (!sliderActive) {
        TTrackBar* bar = esField ? EsTrackBar : EoptTrackBar;
        bar->SetPosition(SliderPosition(2 * (esField ? es : eopt), bar));
    }
    // Both values are stored, because the other field may hold one that was refused only on
    // account of this field. After an e_s of 5 was refused against an e_opt of 8, typing 3 into
    // e_opt stores 5 and 3.
    material->parameters.es = es;
    material->parameters.eopt = eopt;
    Accepted();
}

void TEditMaterialForm::EsEditChange(TObject* /*Sender*/) { EsEoptChange(true); }

void TEditMaterialForm::EoptEditChange(TObject* /*Sender*/) { EsEoptChange(false); }

void TEditMaterialForm::TauEditChange(TObject* /*Sender*/)
{
    if (!material || !ready)
        return;
    double t = 0;
    if (!ReadNumber(TauEdit->Text(), t)) {
        Reject(TauNotANumber, TauEdit);
        return;
    }
    // Negated like the other range tests, so a NaN ends here and never reaches the material.
    if (!(t >= TauMin)) {
        Reject(MustHold + "tau>=" + FloatToStr(TauMin), TauEdit);
        return;
    }
    if (!(t <= TauMax)) {
        Reject(MustHold + "tau<=" + FloatToStr(TauMax), TauEdit);
        return;
    }
    // The slider only shows the neighbourhood of a typed tau; the exact value is stored below.
    if (!sliderActive)
        TauTrackBar->SetPosition(TauPosition(t, TauTrackBar));
    material->parameters.tau = t;
    Accepted();
}

// Common path of alfa and beta: valid is the range test to use and field points to the member that
// receives the value. It moves no slider, because these texts come from the sliders or from code
// that sets the slider itself.
void TEditMaterialForm::ShapeParameterChange(TEdit* edit, bool (*valid)(double), const std::string& rangeText,
                                             double vorn::MaterialParameters::*field)
{
    if (!material || !ready)
        return;
    double v = 0;
    if (!ReadNumber(edit->Text(), v)) {
        Reject(NotANumber, nullptr);
        return;
    }
    if (!valid(v)) {
        Reject(rangeText, edit);
        return;
    }
    material->parameters.*field = v;
    Accepted();
}

void TEditMaterialForm::AlfaEditChange(TObject* /*Sender*/)
{
    ShapeParameterChange(AlfaEdit, ValidAlfa, Cp1250("alfa musí být v rozsahu <0;1)"),
                         &vorn::MaterialParameters::alfa);
}

void TEditMaterialForm::BetaEditChange(TObject* /*Sender*/)
{
    ShapeParameterChange(BetaEdit, ValidBeta, Cp1250("beta musí být v rozsahu (0;1>"),
                         &vorn::MaterialParameters::beta);
}

void TEditMaterialForm::EditExit(TObject* Sender)
{
    auto* edit = dynamic_cast<TEdit*>(Sender);
    if (!edit)
        return;
    double v = 0;
    // Holds the focus in a field whose text is not a number. A number out of range is not caught
    // here; the change handlers report that.
    if (!ReadNumber(edit->Text(), v) && edit->CanFocus())
        edit->SetFocus();
}

// The control entered last decides who leads: after entering a field, typing moves the slider, and
// after entering a slider, moving it writes the field. One flag serves e_s, e_opt and tau
// together; alfa and beta do not use it.
void TEditMaterialForm::EsEditEnter(TObject* /*Sender*/) { sliderActive = false; }
void TEditMaterialForm::EoptEditEnter(TObject* /*Sender*/) { sliderActive = false; }
void TEditMaterialForm::TauEditEnter(TObject* /*Sender*/) { sliderActive = false; }
void TEditMaterialForm::EsTrackBarEnter(TObject* /*Sender*/) { sliderActive = true; }
void TEditMaterialForm::EoptTrackBarEnter(TObject* /*Sender*/) { sliderActive = true; }
void TEditMaterialForm::TauTrackBarEnter(TObject* /*Sender*/) { sliderActive = true; }

// ---------------------------------------------------------------- sliders

void TEditMaterialForm::PermittivitySliderChange(TTrackBar* bar, TEdit* edit)
{
    // Without this test, a slider moved to follow a typed value would replace that text with its
    // own coarser value.
    if (!sliderActive)
        return;
    double v = 0.5 * bar->Position();
    // Position 0 would give 0, which is below the allowed minimum, so the lowest valid value is
    // written instead. Position 14 gives 7.
    if (v <= 0)
        v = EsMin;
    edit->SetText(FloatToStr(v));
}

void TEditMaterialForm::EsTrackBarChange(TObject* /*Sender*/) { PermittivitySliderChange(EsTrackBar, EsEdit); }

void TEditMaterialForm::EoptTrackBarChange(TObject* /*Sender*/) { PermittivitySliderChange(EoptTrackBar, EoptEdit); }

void TEditMaterialForm::TauTrackBarChange(TObject* /*Sender*/)
{
    if (!sliderActive)
        return;
    // The integer division makes the slider choose whole decades: positions 70 to 79 all give 7 -
    // 12 = -5 and so 1e-5. Values between the decades have to be typed.
    const int decade = TauTrackBar->Position() / 10 - 12;
    TauEdit->SetText(FloatToStr(std::pow(10.0, decade)));
}

void TEditMaterialForm::AlfaTrackBarChange(TObject* /*Sender*/)
{
    // There is no sliderActive test here, because the alfa field cannot be typed into; its text
    // follows the slider, also when code moves it. Position 37 gives 0.37.
    AlfaEdit->SetText(FloatToStr(0.01 * AlfaTrackBar->Position()));
}

void TEditMaterialForm::BetaTrackBarChange(TObject* /*Sender*/)
{
    BetaEdit->SetText(FloatToStr(0.01 * BetaTrackBar->Position()));
}

// ---------------------------------------------------------------- name, mode, database

void TEditMaterialForm::MaterialNameEditChange(TObject* /*Sender*/)
{
    if (!material || !ready)
        return;
    // Unlike the parameters, the name has no test, so an empty text is passed on as well.
    material->SetName(MaterialNameEdit->Text());
    RefreshList();
    RepaintGraphs(context);
}

void TEditMaterialForm::ManualRadioButtonClick(TObject* /*Sender*/)
{
    // Sets both buttons itself, because FormShow also calls this without a click having happened.
    ManualRadioButton->SetChecked(true);
    DatabaseRadioButton->SetChecked(false);
    DatabaseEdit->SetEnabled(false);
    DatabaseButton->SetEnabled(false);
    MaterialAttributesPanel->SetEnabled(true);
}

void TEditMaterialForm::DatabaseRadioButtonClick(TObject* /*Sender*/)
{
    DatabaseRadioButton->SetChecked(true);
    ManualRadioButton->SetChecked(false);
    DatabaseEdit->SetEnabled(true);
    DatabaseButton->SetEnabled(true);
    // The panel is closed to the user only. A database pick still writes into its fields and runs
    // their handlers.
    MaterialAttributesPanel->SetEnabled(false);
}

void TEditMaterialForm::DatabaseButtonClick(TObject* Sender)
{
    // The picked values are first written into all fields with ready off and checked afterwards.
    // Checked one by one, a new pair could fail against the old one: going from 7 and 4 to 3 and
    // 2, the new e_s of 3 would be refused against the old e_opt of 4.
    ready = false;
    {
        // ready comes back whatever the database window does, a failure included.
        struct Restore {
            bool& flag;
            ~Restore() { flag = true; }
        } restore{ready};
        if (DatabaseForm && DatabaseForm->ShowModal() == mrOk) {
            const std::string name = DatabaseForm->materialName;
            const vorn::MaterialParameters p = DatabaseForm->parameters;
            DatabaseEdit->SetText(name);
            MaterialNameEdit->SetText(name);
            EsEdit->SetText(FloatToStr(p.es));
            EoptEdit->SetText(FloatToStr(p.eopt));
            TauEdit->SetText(FloatToStr(p.tau));
            AlfaEdit->SetText(FloatToStr(p.alfa));
            // The alfa and beta field handlers do not move their sliders, so this is done here.
            AlfaTrackBar->SetPosition(SliderPosition(100 * p.alfa + 0.5, AlfaTrackBar));
            BetaEdit->SetText(FloatToStr(p.beta));
            BetaTrackBar->SetPosition(SliderPosition(100 * p.beta + 0.5, BetaTrackBar));
        }
    }
    // Clears picking_ on every way out of the function, an exception included. A flag left set
    // would let an old pick error keep later messages from being cleared.
    struct Picking {
        bool& flag;
        ~Picking() { flag = false; }
    } picking{picking_};
    picking_ = true;
    pickError_ = false;
    // These calls do the work that was held back while ready was false. Each parameter handler
    // stores only what passes its test, so a row with a tau of 2 is refused for tau alone. They
    // also run after a cancelled pick, on the texts already in the fields.
    MaterialNameEditChange(Sender);
    EsEditChange(Sender);
    EoptEditChange(Sender);
    TauEditChange(Sender);
    AlfaEditChange(Sender);
    BetaEditChange(Sender);
}

// ---------------------------------------------------------------- curves

void TEditMaterialForm::CurveBoxClick(TCheckBox* box, vorn::GraphLine* line)
{
    // ready is not tested here, so a box set from code writes its line too; code that sets a box
    // must mean the current material's curve.
    if (!material || !line)
        return;
    line->visible = box->Checked();
    RefreshList();
    RepaintGraphs(context);
}

void TEditMaterialForm::Epsilon1CheckBoxClick(TObject* /*Sender*/)
{
    // The line is looked up only when there is a material; the null passed otherwise makes
    // CurveBoxClick return at once. The other box and square handlers work the same way.
    CurveBoxClick(Epsilon1CheckBox, material ? material->epsilon1Line : nullptr);
}
void TEditMaterialForm::Epsilon2CheckBoxClick(TObject* /*Sender*/)
{
    CurveBoxClick(Epsilon2CheckBox, material ? material->epsilon2Line : nullptr);
}
void TEditMaterialForm::DeltaCheckBoxClick(TObject* /*Sender*/)
{
    CurveBoxClick(DeltaCheckBox, material ? material->deltaLine : nullptr);
}
void TEditMaterialForm::ColeColeCheckBoxClick(TObject* /*Sender*/)
{
    CurveBoxClick(ColeColeCheckBox, material ? material->coleColeLine : nullptr);
}

void TEditMaterialForm::ShapeMouseUp(TShape* square, TCheckBox* box, vorn::GraphLine* line)
{
    if (!material || !line)
        return;
    // The lambda makes the curve visible before the box is ticked, so CurveBoxClick, if the tick
    // sets it off, writes the same state again.
    if (PickSquareColor(ColorDialog, square, box, [line](TColor c) {
            line->color = c;
            line->visible = true;
        }))
        RepaintGraphs(context);
}

void TEditMaterialForm::Epsilon1ShapeMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    ShapeMouseUp(Epsilon1Shape, Epsilon1CheckBox, material ? material->epsilon1Line : nullptr);
}
void TEditMaterialForm::Epsilon2ShapeMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    ShapeMouseUp(Epsilon2Shape, Epsilon2CheckBox, material ? material->epsilon2Line : nullptr);
}
void TEditMaterialForm::DeltaShapeMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    ShapeMouseUp(DeltaShape, DeltaCheckBox, material ? material->deltaLine : nullptr);
}
void TEditMaterialForm::ColeColeShapeMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    ShapeMouseUp(ColeColeShape, ColeColeCheckBox, material ? material->coleColeLine : nullptr);
}

void TEditMaterialForm::ColorButtonClick(TObject* /*Sender*/)
{
    TColor row[3] = {0, 0, 0};
    // The palette opens even without a material; the chosen row is then dropped.
    if (!PickPaletteRow(row) || !material)
        return;
    // Only colours change here: a hidden curve stays hidden, whereas choosing a colour through its
    // own square also shows it. The Cole-Cole curve shares the first colour, as it does for a new
    // material.
    material->epsilon1Line->color = row[0];
    material->epsilon2Line->color = row[1];
    material->deltaLine->color = row[2];
    material->coleColeLine->color = row[0];
    SetSquareColor(Epsilon1Shape, row[0]);
    SetSquareColor(Epsilon2Shape, row[1]);
    SetSquareColor(DeltaShape, row[2]);
    SetSquareColor(ColeColeShape, row[0]);
    RepaintGraphs(context);
}
