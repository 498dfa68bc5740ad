/*
 * Lets the user combine two materials into a mixture and set its ratio, k, mixing rules, colours
 * and visible curves, writing each change directly into the mixture. SetMixture comes first and
 * chooses between editing an existing mixture and starting a new one; FormShow then fills the
 * controls. A new mixture is created as soon as both materials are known, either in FormShow from
 * a remembered pair or in ChooseMaterial, and it joins the context's list at once. FormHide takes
 * it out and deletes it unless the window was closed with OK. Many handlers also run when code
 * sets a control, so the order of those calls matters.
 */
#include "dialogs/Editmixture.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/Color.h"
#include "app/Main.h"
#include "config/Props.h"
#include "dialogs/ColorSquares.h"
#include "dialogs/EditorParts.h"
#include "dialogs/ErrorLine.h"
#include "dialogs/Settings.h"
#include "dialogs/Viewmaterials.h"
#include "dialogs/Viewmixtures.h"
#include "model/Material.h"
#include "model/Mixture.h"
#include "toolkit/core/Cp1250.h"
#include "toolkit/core/SysUtils.h"

TEditMixtureForm* EditMixtureForm = nullptr;

namespace {

const char* const NoMaterialKey = "edit-mixture:no-material";
// A namespace-level string built at program start, so the form must not be constructed before that
// has happened.
const std::string NoMaterialDefault = Cp1250("Není vybrán žádný materiál");

// Falls back on the built-in text when the settings window does not exist yet or holds an empty
// text for the key.
std::string NoMaterialText()
{
    std::string t = SettingsForm ? SettingsForm->GetText(NoMaterialKey) : std::string();
    return t.empty() ? NoMaterialDefault : t;
}

// Turns a fraction into a slider position in hundredths, kept within the slider's range. Adding
// 0.5 before the cut rounds to the nearest step: 0.29 * 100 is slightly below 29 in binary, and
// the cast alone would give 28. The test is written as !(x >= Min) so that NaN also ends at the
// minimum and never reaches the cast.
int RoundedPosition(double v, const TTrackBar* bar)
{
    const double x = v * 100 + 0.5;
    if (!(x >= bar->Min()))
        return bar->Min();
    if (x > bar->Max())
        return bar->Max();
    return static_cast<int>(x);
}

// ----- the formula pictures, black on white

enum PieceKind { Plain, Greek, Sub, Sup };
struct Piece {
    std::string text;
    PieceKind kind;
};

// Draws the pieces one after another (or only measures them); returns the end x.
int DrawRun(TCanvas& c, int x, int y, const std::vector<Piece>& pieces, bool draw = true)
{
    // The font is set anew for each piece, because the canvas keeps the one used last.
    for (const Piece& p : pieces) {
        TFont& f = c.Font();
        f.SetColor(clBlack);
        switch (p.kind) {
        case Plain:
            f.SetName("MS Sans Serif");
            f.SetCharset(1);
            f.SetHeight(-11);
            if (draw)
                c.TextOut(x, y, p.text);
            break;
        case Greek:
            f.SetName("Symbol");
            f.SetCharset(2);
            f.SetHeight(-12);
            if (draw)
                c.TextOut(x, y - 1, p.text);
            break;
        case Sub:
        case Sup:
            f.SetName("MS Sans Serif");
            f.SetCharset(1);
            f.SetHeight(-8);
            // A subscript is lowered by 6 and a superscript raised by 3 against the run's y; at y
            // 6 they stand at 12 and 3.
            if (draw)
                c.TextOut(x, p.kind == Sub ? y + 6 : y - 3, p.text);
            break;
        }
        // The width must be taken while the piece's own font is still set. An index therefore
        // follows its letter, and a superscript after a subscript stands to its right, not above
        // it.
        x += c.TextWidth(p.text);
    }
    return x;
}

// Measuring goes through the same code as drawing, so the fonts, and with them the widths, cannot
// differ between the two.
int RunWidth(TCanvas& c, const std::vector<Piece>& pieces) { return DrawRun(c, 0, 0, pieces, false); }

void ClearPicture(TImage* image, int width, int height)
{
    image->Picture().SetSize(width, height, clWhite);
    TCanvas& c = image->Picture().Canvas();
    c.Brush().SetColor(clWhite);
    // With a clear brush, text is drawn without filling its background; otherwise one piece could
    // wipe out parts of a neighbour that it overlaps.
    c.Brush().SetStyle(bsClear);
}

// num over den, centred, starting at x; returns the end x.
int DrawFraction(TCanvas& c, int x, const std::vector<Piece>& num, const std::vector<Piece>& den)
{
    // Both runs are measured before anything is drawn, since the wider one sets the length of the
    // bar and the narrower one is centred on it. With widths 40 and 20, the numerator starts at x,
    // the denominator at x + 10, and x + 42 is returned.
    const int wn = RunWidth(c, num);
    const int wd = RunWidth(c, den);
    const int w = std::max(wn, wd);
    DrawRun(c, x + (w - wn) / 2, 3, num);
    c.Pen().SetColor(clBlack);
    c.Pen().SetWidth(1);
    c.MoveTo(x, 19);
    c.LineTo(x + w + 1, 19);
    DrawRun(c, x + (w - wd) / 2, 23, den);
    return x + w + 2;
}

// Draws e_S^k = v1·e1^k + v2·e2^k, where e stands for epsilon.
void DrawLichtenecker(TImage* image)
{
    ClearPicture(image, 110, 25);
    TCanvas& c = image->Picture().Canvas();
    DrawRun(c, 1, 6,
            {{"e", Greek}, {"S", Sub}, {"k", Sup}, {" = v", Plain}, {"1", Sub}, {Cp1250("·"), Plain}, {"e", Greek},
             {"1", Sub}, {"k", Sup}, {" + v", Plain}, {"2", Sub}, {Cp1250("·"), Plain}, {"e", Greek}, {"2", Sub},
             {"k", Sup}});
}

// Draws (e_S - e_2) / e_i = 3·v1·(e_1 - e_2) / (e_1 + 2·e_i), where i is ownIndex. Maxwell passes
// "2" and Böttcher "S"; the two formulas differ only in that index, which occurs in both
// denominators.
void DrawMixingFraction(TImage* image, const char* ownIndex)
{
    ClearPicture(image, 140, 40);
    TCanvas& c = image->Picture().Canvas();
    int x = DrawFraction(c, 1, {{"e", Greek}, {"S", Sub}, {" - ", Plain}, {"e", Greek}, {"2", Sub}},
                         {{"e", Greek}, {ownIndex, Sub}});
    x = DrawRun(c, x, 13, {{Cp1250(" = 3·v"), Plain}, {"1", Sub}, {Cp1250("·"), Plain}});
    const char* den = ownIndex[0] == 'S' ? "S" : "2";
    DrawFraction(c, x, {{"e", Greek}, {"1", Sub}, {" - ", Plain}, {"e", Greek}, {"2", Sub}},
                 {{"e", Greek}, {"1", Sub}, {" + 2", Plain}, {"e", Greek}, {den, Sub}});
}

// Draws an arrow pointing right on a button-coloured ground. The loop makes the head from six
// vertical strokes, each a pixel shorter at both ends than the one before: the first runs from y 3
// to 16, the last from 8 to 11. A thick line at y 9 is the shaft.
void DrawArrowGlyph(TBitmap& g)
{
    g.SetSize(18, 18, clBtnFace);
    TCanvas& c = g.Canvas();
    c.Pen().SetColor(clBlack);
    c.Pen().SetWidth(1);
    for (int i = 0; i < 6; ++i) {
        c.MoveTo(9 + i, 3 + i);
        c.LineTo(9 + i, 16 - i);
    }
    c.Pen().SetWidth(3);
    c.MoveTo(3, 9);
    c.LineTo(10, 9);
}

}  // namespace

TEditMixtureForm::TEditMixtureForm(TComponent* owner) : TForm(owner)
{
    SetCaption(Cp1250("Upravit směs"));
    SetBorderStyle(bsToolWindow);
    SetClientWidth(239);
    SetClientHeight(617);
    SetLeft(302);
    SetTop(37);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);

    Panel1 = new TPanel(this);
    Panel1->SetBounds(0, 0, 239, 561);
    Panel1->SetAlign(alTop);
    Panel1->SetBevelOuter(bvLowered);

    NameGroupBox = new TGroupBox(Panel1);
    NameGroupBox->SetBounds(8, 8, 225, 41);
    NameGroupBox->SetCaption(Cp1250("Směs"));
    // This group, the ratio slider, the rules and the curve boxes start disabled, because they
    // need a mixture to act on; EnableMixtureControls switches them together.
    NameGroupBox->SetEnabled(false);
    MixtureNameEdit = new TEdit(NameGroupBox);
    MixtureNameEdit->SetBounds(8, 12, 209, 21);
    MixtureNameEdit->OnChange = [this](TObject* s) { MixtureNameEditChange(s); };

    // Builds one material's group and hands the controls back through references to the form's own
    // pointers. The name field is read-only, so a material can be chosen only with the arrow
    // button.
    auto materialGroup = [this](int top, const std::string& caption, TGroupBox*& group, TEdit*& field,
                                TBitBtn*& button, int buttonTop, int buttonHeight, TCGauge*& gauge) {
        group = new TGroupBox(Panel1);
        group->SetBounds(8, top, 225, 81);
        group->SetCaption(caption);
        field = new TEdit(group);
        field->SetBounds(8, 24, 177, 21);
        field->SetReadOnly(true);
        field->Font().SetColor(clGray);
        field->SetText(NoMaterialDefault);
        button = new TBitBtn(group);
        button->SetBounds(192, buttonTop, 25, buttonHeight);
        DrawArrowGlyph(button->Glyph());
        gauge = new TCGauge(group);
        gauge->SetBounds(8, 56, 209, 17);
        gauge->SetMinValue(0);
        gauge->SetMaxValue(100);
        gauge->SetProgress(50);
    };
    materialGroup(56, Cp1250("Materiál 1 - dispergované částice"), Material1GroupBox, Material1NameEdit,
                  Material1Button, 22, 25, Material1Gauge);
    Material1Button->OnClick = [this](TObject* s) { Material1ButtonClick(s); };

    MixtureTrackBar = new TTrackBar(Panel1);
    MixtureTrackBar->SetBounds(8, 143, 225, 17);
    MixtureTrackBar->SetMax(100);
    MixtureTrackBar->SetPosition(50);
    MixtureTrackBar->SetLineSize(10);
    MixtureTrackBar->SetPageSize(1);
    MixtureTrackBar->SetFrequency(10);
    MixtureTrackBar->SetThumbLength(10);
    MixtureTrackBar->SetTickMarks(tmBottomRight);
    MixtureTrackBar->SetEnabled(false);
    MixtureTrackBar->OnChange = [this](TObject* s) { MixtureTrackBarChange(s); };

    materialGroup(168, Cp1250("Materiál 2 - matriční prostředí"), Material2GroupBox, Material2NameEdit,
                  Material2Button, 24, 23, Material2Gauge);
    Material2Button->OnClick = [this](TObject* s) { Material2ButtonClick(s); };

    MixtureGroupBox = new TGroupBox(Panel1);
    MixtureGroupBox->SetBounds(8, 256, 225, 233);
    MixtureGroupBox->SetCaption(Cp1250("Směsný vztah"));
    MixtureGroupBox->SetEnabled(false);

    ColorButton = new TSpeedButton(MixtureGroupBox);
    ColorButton->SetBounds(191, 15, 19, 19);
    ColorButton->SetCaption(">>");
    ColorButton->Font().SetHeight(-7);
    ColorButton->OnClick = [this](TObject* s) { ColorButtonClick(s); };

    auto ruleBox = [this](int top, int width, const std::string& caption) {
        auto* b = new TCheckBox(MixtureGroupBox);
        b->SetBounds(16, top, width, 17);
        b->SetCaption(caption);
        return b;
    };
    auto image = [this](int left, int top, int width, int height) {
        auto* i = new TImage(MixtureGroupBox);
        i->SetBounds(left, top, width, height);
        return i;
    };
    auto shape = [this](int top) {
        auto* s = new TShape(MixtureGroupBox);
        SetupColorSquare(s, 192, top, clSilver);
        return s;
    };

    LichteneckerCheckBox = ruleBox(24, 129, "Lichtenecker");
    LichteneckerCheckBox->OnClick = [this](TObject* s) { LichteneckerCheckBoxClick(s); };
    // The image has the same size as the picture drawn into it, 110 by 25 here and 140 by 40 for
    // the two fractions; change both together.
    LichteneckerImage = image(32, 40, 110, 25);
    DrawLichtenecker(LichteneckerImage);
    KEdit = new TEdit(MixtureGroupBox);
    KEdit->SetBounds(143, 42, 28, 21);
    KEdit->SetText("0");
    // The user cannot type here. The field shows the slider's value and passes it on through
    // KEditChange.
    KEdit->SetEnabled(false);
    KEdit->OnChange = [this](TObject* s) { KEditChange(s); };
    LichteneckerShape = shape(45);
    LichteneckerShape->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        LichteneckerShapeMouseUp(s, b, sh, x, y);
    };
    KLabel = MakeLabel(MixtureGroupBox, 33, 72, "k", false, -15);
    KTrackBar = new TTrackBar(MixtureGroupBox);
    KTrackBar->SetBounds(40, 72, 137, 25);
    KTrackBar->SetMax(100);
    KTrackBar->SetPosition(0);
    KTrackBar->SetLineSize(1);
    KTrackBar->SetPageSize(5);
    KTrackBar->SetFrequency(10);
    KTrackBar->SetThumbLength(10);
    KTrackBar->SetTickMarks(tmBottomRight);
    KTrackBar->OnChange = [this](TObject* s) { KTrackBarChange(s); };

    MaxwellCheckBox = ruleBox(96, 161, "Maxwell");
    MaxwellCheckBox->OnClick = [this](TObject* s) { MaxwellCheckBoxClick(s); };
    MaxwellImage = image(32, 112, 140, 40);
    DrawMixingFraction(MaxwellImage, "2");
    MaxwellShape = shape(124);
    MaxwellShape->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        MaxwellShapeMouseUp(s, b, sh, x, y);
    };

    BottcherCheckBox = ruleBox(160, 161, Cp1250("Böttcher"));
    BottcherCheckBox->OnClick = [this](TObject* s) { BottcherCheckBoxClick(s); };
    BottcherImage = image(32, 176, 140, 40);
    DrawMixingFraction(BottcherImage, "S");
    BottcherShape = shape(194);
    BottcherShape->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        BottcherShapeMouseUp(s, b, sh, x, y);
    };

    ViewGroupBox = new TGroupBox(Panel1);
    ViewGroupBox->SetBounds(8, 496, 225, 57);
    ViewGroupBox->SetCaption(Cp1250("Zobrazit křivky"));
    ViewGroupBox->SetEnabled(false);
    auto viewBox = [this](int left, bool checked) {
        auto* b = new TCheckBox(ViewGroupBox);
        b->SetBounds(left, 16, 17, 17);
        b->SetChecked(checked);
        return b;
    };
    // These start values also decide which curves of the first new mixture are visible, because
    // CreateMixture reads the boxes. Later mixtures take over whatever the boxes show by then.
    Epsilon1CheckBox = viewBox(24, true);
    Epsilon2CheckBox = viewBox(77, false);
    DeltaCheckBox = viewBox(131, false);
    ColeColeCheckBox = viewBox(184, true);
    Epsilon1CheckBox->OnClick = [this](TObject* s) { Epsilon1CheckBoxClick(s); };
    Epsilon2CheckBox->OnClick = [this](TObject* s) { Epsilon2CheckBoxClick(s); };
    DeltaCheckBox->OnClick = [this](TObject* s) { DeltaCheckBoxClick(s); };
    ColeColeCheckBox->OnClick = [this](TObject* s) { ColeColeCheckBoxClick(s); };
    E3Label = MakeLabel(ViewGroupBox, 8, 27, "e", true, -17);
    E3FLabel = MakeLabel(ViewGroupBox, 16, 31, "' = F(f)", false, -13);
    E4Label = MakeLabel(ViewGroupBox, 61, 27, "e", true, -17);
    E4FLabel = MakeLabel(ViewGroupBox, 69, 31, "'' = F(f)", false, -13);
    TgLabel = MakeLabel(ViewGroupBox, 112, 33, "tg", false, -13);
    DeltaLabel = MakeLabel(ViewGroupBox, 123, 28, "d", true, -17);
    TgFLabel = MakeLabel(ViewGroupBox, 130, 33, " = F(f)", false, -13);
    E5Label = MakeLabel(ViewGroupBox, 166, 28, "e", true, -17);
    E5FLabel = MakeLabel(ViewGroupBox, 174, 33, "'' = F(   ')", false, -13);
    E6Label = MakeLabel(ViewGroupBox, 206, 28, "e", true, -17);

    OKButton = new TBitBtn(this);
    OKButton->SetKind(bkOK);
    OKButton->SetBounds(40, 568, 75, 25);
    StornoButton = new TBitBtn(this);
    StornoButton->SetKind(bkCancel);
    StornoButton->SetCaption("Strono");
    StornoButton->SetBounds(128, 568, 75, 25);

    MessageLabel = new TLabel(this);
    MessageLabel->SetAutoSize(false);
    MessageLabel->SetBounds(0, 600, 239, 17);
    SetupErrorLine(MessageLabel);

    ColorDialog = new TColorDialog(this);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnHide = [this](TObject* s) { FormHide(s); };
}

// The child controls are destroyed here, while the form's own members still exist; the base
// destructor runs only after those are gone, and the handlers hold a pointer to this form.
TEditMixtureForm::~TEditMixtureForm() { DestroyComponents(); }

// ---------------------------------------------------------------- set-up

void TEditMixtureForm::SetMixture(vorn::Mixture* m)
{
    mixture = m;
    if (m) {
        // A mixture without a composition leaves both materials null.
        const vorn::MixtureComposition* c = m->GetComposition();
        material1 = c ? c->material1 : nullptr;
        material2 = c ? c->material2 : nullptr;
    } else if (!context || !ContainsMaterial(context, material1) || !ContainsMaterial(context, material2)) {
        // For a new mixture the materials of the last one are offered again, but only as a pair:
        // if either has left the context's list, both are dropped.
        material1 = nullptr;
        material2 = nullptr;
    }
    // Stays true after CreateMixture has made the mixture, which is how FormHide knows that it may
    // delete it.
    isNew = (m == nullptr);
}

// Clears the form's pointers and name fields for a material that must no longer be used. Both
// places are tested, since one material can be chosen for both. The mixture's composition is not
// touched here.
void TEditMixtureForm::ForgetMaterial(vorn::Material* m)
{
    if (!m)
        return;
    if (material1 == m) {
        material1 = nullptr;
        ShowMaterialField(Material1NameEdit, nullptr);
    }
    if (material2 == m) {
        material2 = nullptr;
        ShowMaterialField(Material2NameEdit, nullptr);
    }
}

// Black text names a material; grey marks the placeholder.
void TEditMixtureForm::ShowMaterialField(TEdit* field, vorn::Material* m)
{
    if (m) {
        field->Font().SetColor(clBlack);
        field->SetText(m->ListText());
    } else {
        field->Font().SetColor(clGray);
        field->SetText(NoMaterialText());
    }
}

// The ratio slider stands directly on the panel, so it needs its own call, while the other
// controls follow their group. The material groups are left out on purpose of use: without a
// mixture they are the way to get one.
void TEditMixtureForm::EnableMixtureControls(bool enabled)
{
    NameGroupBox->SetEnabled(enabled);
    MixtureTrackBar->SetEnabled(enabled);
    MixtureGroupBox->SetEnabled(enabled);
    ViewGroupBox->SetEnabled(enabled);
}

void TEditMixtureForm::RefreshAndRepaint()
{
    if (ViewMixturesForm)
        ViewMixturesForm->RefreshList();
    RepaintGraphs(context);
}

void TEditMixtureForm::ClearError() { ClearErrorLine(MessageLabel); }

// ---------------------------------------------------------------- showing and closing

void TEditMixtureForm::FormShow(TObject* /*Sender*/)
{
    // The defaults are read at the first showing only. Afterwards the sliders stay where the user
    // left them, and the next new mixture starts from there.
    if (firstShow_) {
        MixtureTrackBar->SetPosition(GetPropInt("mixture:default-materials-ratio"));
        KTrackBar->SetPosition(GetPropInt("mixture:default-k"));
        firstShow_ = false;
    }
    PlaceOKButtons(OKButton, StornoButton, modalAdd);

    if (mixture) {
        vorn::MixtureComposition& c = mixture->composition;
        MixtureNameEdit->SetText(mixture->name);
        ShowMaterialField(Material1NameEdit, material1);
        // The sliders work in hundredths, so a ratio of 0.35 becomes position 35; k is treated in
        // the same way below.
        MixtureTrackBar->SetPosition(RoundedPosition(c.ratio, MixtureTrackBar));
        ShowMaterialField(Material2NameEdit, material2);
        // A rule's square first: its box's click handler takes the square's colour.
        auto showRule = [this](TShape* shape, TCheckBox* box, vorn::MixingRule rule) {
            if (const vorn::GraphLine* l = mixture->epsilon1Lines[rule])
                SetSquareColor(shape, l->color);
            box->SetChecked(mixture->ruleShown[rule]);
        };
        showRule(LichteneckerShape, LichteneckerCheckBox, vorn::Lichtenecker);
        KTrackBar->SetPosition(RoundedPosition(c.k, KTrackBar));
        showRule(MaxwellShape, MaxwellCheckBox, vorn::Maxwell);
        showRule(BottcherShape, BottcherCheckBox, vorn::Bottcher);
        // The three rules' curves are kept alike; Lichtenecker's stand for them.
        if (const vorn::GraphLine* l = mixture->epsilon1Lines[vorn::Lichtenecker])
            Epsilon1CheckBox->SetChecked(l->visible);
        if (const vorn::GraphLine* l = mixture->epsilon2Lines[vorn::Lichtenecker])
            Epsilon2CheckBox->SetChecked(l->visible);
        if (const vorn::GraphLine* l = mixture->deltaLines[vorn::Lichtenecker])
            DeltaCheckBox->SetChecked(l->visible);
        if (const vorn::GraphLine* l = mixture->coleColeLines[vorn::Lichtenecker])
            ColeColeCheckBox->SetChecked(l->visible);
        EnableMixtureControls(true);
    } else if (material1 && material2) {
        // Both materials are remembered from an earlier mixture, so a new one is made without
        // asking for them again.
        CreateMixture(material1, material2);
        // The fields show the remembered materials, whatever an earlier opening left there.
        ShowMaterialField(Material1NameEdit, material1);
        ShowMaterialField(Material2NameEdit, material2);
    } else {
        // No mixture is set in this branch, so the handlers started by these calls have nothing to
        // write to.
        MixtureNameEdit->SetText("");
        ShowMaterialField(Material1NameEdit, material1);
        ShowMaterialField(Material2NameEdit, material2);
        LichteneckerCheckBox->SetChecked(false);
        SetSquareColor(LichteneckerShape, clSilver);
        MaxwellCheckBox->SetChecked(false);
        SetSquareColor(MaxwellShape, clSilver);
        BottcherCheckBox->SetChecked(false);
        SetSquareColor(BottcherShape, clSilver);
        EnableMixtureControls(false);
    }
    // Without a mixture the name group is disabled and the focus stays where it is.
    if (NameGroupBox->Enabled() && MixtureNameEdit->CanFocus())
        MixtureNameEdit->SetFocus();
    RefreshAndRepaint();
}

void TEditMixtureForm::FormHide(TObject* /*Sender*/)
{
    // Every result but mrOk discards a mixture made in this session. Changes to an existing
    // mixture stay, whatever the result.
    if (ModalResult() != mrOk && isNew && mixture) {
        if (context && context->mixtures) {
            TakeOutOfList(*context->mixtures, mixture);
        }
        // The order matters: the mixture leaves the context's list, the form and the list window
        // drop their pointers, and only then is it deleted. The refresh at the end therefore
        // cannot reach it through the form.
        vorn::Mixture* gone = mixture;
        mixture = nullptr;
        material1 = nullptr;
        material2 = nullptr;
        if (ViewMixturesForm)
            ViewMixturesForm->ForgetEntry(gone);
        delete gone;
    }
    RefreshAndRepaint();
}

void TEditMixtureForm::CreateMixture(vorn::Material* m1, vorn::Material* m2)
{
    if (!context || !context->mixtures || !m1 || !m2)
        return;
    // Cleared while mixture is still null, so MixtureNameEditChange returns early and the empty
    // text does not become the new mixture's name.
    MixtureNameEdit->SetText("");
    const double ratio = MixtureTrackBar->Position() * 0.01;
    double k = KTrackBar->Position() * 0.01;
    try {
        k = StrToFloat(KEdit->Text());
    } catch (const EConvertError&) {
        // KEdit only ever holds what the k slider wrote; keep the slider's value.
    }
    // Held by a unique_ptr until the list takes it over, while the form's member is only a
    // borrowed pointer.
    auto created = std::make_unique<vorn::Mixture>(0, nullptr, nullptr, nullptr, context);
    vorn::Mixture* mx = created.get();
    mixture = mx;
    mx->composition = vorn::MixtureComposition{m1, m2, ratio, k};
    // The lines must exist before the colours are set, and the squares below read them without a
    // null test.
    mx->CreateLines();
    if (const PaletteRow* row = ColorForm ? ColorForm->NextColors() : nullptr) {
        mx->SetLichteneckerColor((*row)[0]);
        mx->SetMaxwellColor((*row)[1]);
        mx->SetBottcherColor((*row)[2]);
    }
    // A box still checked from an earlier opening runs its click handler here and
    // gives the rule the colour its square shows.
    LichteneckerCheckBox->SetChecked(false);
    // Stored explicitly, because a box that was already unchecked does not run its handler. A new
    // mixture thus starts with all three rules hidden.
    mx->ruleShown[vorn::Lichtenecker] = LichteneckerCheckBox->Checked();
    MaxwellCheckBox->SetChecked(false);
    mx->ruleShown[vorn::Maxwell] = MaxwellCheckBox->Checked();
    BottcherCheckBox->SetChecked(false);
    mx->ruleShown[vorn::Bottcher] = BottcherCheckBox->Checked();
    mx->SetEpsilon1Visible(Epsilon1CheckBox->Checked());
    mx->SetEpsilon2Visible(Epsilon2CheckBox->Checked());
    mx->SetDeltaVisible(DeltaCheckBox->Checked());
    mx->SetColeColeVisible(ColeColeCheckBox->Checked());
    // The squares are read back from the lines, so they show what the mixture really holds after
    // the palette and the click handlers have had their turn.
    SetSquareColor(LichteneckerShape, mx->epsilon1Lines[vorn::Lichtenecker]->color);
    SetSquareColor(MaxwellShape, mx->epsilon1Lines[vorn::Maxwell]->color);
    SetSquareColor(BottcherShape, mx->epsilon1Lines[vorn::Bottcher]->color);
    // Ownership passes to the context's list here.
    context->mixtures->push_back(created.release());
    EnableMixtureControls(true);
}

// ---------------------------------------------------------------- materials

void TEditMixtureForm::ChooseMaterial(int which)
{
    // A reference to the member, so both the test and the assignment below act on the form's own
    // pointer.
    vorn::Material*& mine = which == 1 ? material1 : material2;
    TEdit* field = which == 1 ? Material1NameEdit : Material2NameEdit;
    vorn::Material* p = ViewMaterialsForm ? ViewMaterialsForm->Pick(mine) : nullptr;
    // Nothing handed back: the field keeps naming the remembered material.
    ShowMaterialField(field, p ? p : mine);
    if (p) {
        // Creates the mixture when this pick completes the pair. The test needs the old value of
        // mine, so it comes before the assignment. Example: with material 2 chosen and material 1
        // empty, picking material 1 creates the mixture; with material 2 also empty, the pick is
        // only remembered.
        if (!mixture && !mine) {
            if (which == 1 && material2)
                CreateMixture(p, material2);
            else if (which == 2 && material1)
                CreateMixture(material1, p);
        }
        mine = p;
        // An existing mixture gets the new material at once.
        if (mixture) {
            if (which == 1)
                mixture->composition.material1 = p;
            else
                mixture->composition.material2 = p;
        }
    }
    if (NameGroupBox->Enabled() && MixtureNameEdit->CanFocus())
        MixtureNameEdit->SetFocus();
    RefreshAndRepaint();
}

void TEditMixtureForm::Material1ButtonClick(TObject* /*Sender*/) { ChooseMaterial(1); }

void TEditMixtureForm::Material2ButtonClick(TObject* /*Sender*/) { ChooseMaterial(2); }

// ---------------------------------------------------------------- ratio and k

void TEditMixtureForm::MixtureTrackBarChange(TObject* /*Sender*/)
{
    const int position = MixtureTrackBar->Position();
    // The gauges show the two shares and follow the slider even without a mixture. Position 30
    // gives 30 and 70, and a ratio of 0.30, the share of material 1.
    Material1Gauge->SetProgress(position);
    Material2Gauge->SetProgress(MixtureTrackBar->Max() - position);
    if (!mixture)
        return;
    mixture->composition.ratio = position * 0.01;
    RefreshAndRepaint();
}

void TEditMixtureForm::KTrackBarChange(TObject* /*Sender*/)
{
    // Does not store k itself: the change of text runs KEditChange, which does. Position 35
    // becomes 0.35 in the field and then in the composition.
    KEdit->SetText(FloatToStr(KTrackBar->Position() * 0.01));
}

void TEditMixtureForm::KEditChange(TObject* /*Sender*/)
{
    double x = KTrackBar->Position() * 0.01;
    try {
        x = StrToFloat(KEdit->Text());
    } catch (const EConvertError&) {
        // Only the k slider writes KEdit; its value stands.
    }
    if (mixture)
        mixture->composition.k = x;
    ClearError();
    RefreshAndRepaint();
}

// ---------------------------------------------------------------- rules

void TEditMixtureForm::SetRuleColor(int rule, TColor color)
{
    if (!mixture)
        return;
    switch (rule) {
    case vorn::Lichtenecker:
        mixture->SetLichteneckerColor(color);
        break;
    case vorn::Maxwell:
        mixture->SetMaxwellColor(color);
        break;
    default:
        mixture->SetBottcherColor(color);
        break;
    }
}

// Takes the colour from the square as well as the state from the box, on checking and unchecking
// alike. Code that sets a box must therefore have the right colour in the square first, or correct
// the square afterwards.
void TEditMixtureForm::RuleBoxClick(TCheckBox* box, TShape* shape, int rule)
{
    if (mixture) {
        SetRuleColor(rule, SquareColor(shape));
        mixture->ruleShown[rule] = box->Checked();
    }
    RefreshAndRepaint();
}

void TEditMixtureForm::LichteneckerCheckBoxClick(TObject* /*Sender*/)
{
    // The exponent k belongs to Lichtenecker's rule alone, so its slider and label can be used
    // only while that rule is shown.
    KLabel->SetEnabled(LichteneckerCheckBox->Checked());
    KTrackBar->SetEnabled(LichteneckerCheckBox->Checked());
    RuleBoxClick(LichteneckerCheckBox, LichteneckerShape, vorn::Lichtenecker);
}

void TEditMixtureForm::MaxwellCheckBoxClick(TObject* /*Sender*/)
{
    RuleBoxClick(MaxwellCheckBox, MaxwellShape, vorn::Maxwell);
}

void TEditMixtureForm::BottcherCheckBoxClick(TObject* /*Sender*/)
{
    RuleBoxClick(BottcherCheckBox, BottcherShape, vorn::Bottcher);
}

void TEditMixtureForm::RuleShapeMouseUp(TShape* shape, TCheckBox* box, int rule)
{
    if (!mixture)
        return;
    // Picking a colour also shows the rule. The mixture was tested above, because the callback
    // uses it without a further test.
    if (PickSquareColor(ColorDialog, shape, box, [this, rule](TColor c) {
            SetRuleColor(rule, c);
            mixture->ruleShown[rule] = true;
        }))
        RepaintGraphs(context);
}

void TEditMixtureForm::LichteneckerShapeMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    RuleShapeMouseUp(LichteneckerShape, LichteneckerCheckBox, vorn::Lichtenecker);
}

void TEditMixtureForm::MaxwellShapeMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    RuleShapeMouseUp(MaxwellShape, MaxwellCheckBox, vorn::Maxwell);
}

void TEditMixtureForm::BottcherShapeMouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    RuleShapeMouseUp(BottcherShape, BottcherCheckBox, vorn::Bottcher);
}

void TEditMixtureForm::ColorButtonClick(TObject* /*Sender*/)
{
    TColor row[3] = {0, 0, 0};
    // If no row is picked, or there is no mixture to colour, nothing changes. Otherwise each rule
    // gets one colour of the row, in the order Lichtenecker, Maxwell, Böttcher.
    if (!PickPaletteRow(row) || !mixture)
        return;
    mixture->SetLichteneckerColor(row[0]);
    mixture->SetMaxwellColor(row[1]);
    mixture->SetBottcherColor(row[2]);
    SetSquareColor(LichteneckerShape, row[0]);
    SetSquareColor(MaxwellShape, row[1]);
    SetSquareColor(BottcherShape, row[2]);
    RepaintGraphs(context);
}

// ---------------------------------------------------------------- name and drawn quantities

void TEditMixtureForm::MixtureNameEditChange(TObject* /*Sender*/)
{
    if (!mixture)
        return;
    mixture->SetName(MixtureNameEdit->Text());
    RefreshAndRepaint();
}

// This box and the three below choose a quantity, not a rule: the mixture is told once for the
// quantity, while ruleShown is left as it is. Only the graphs are repainted; the list is not
// refreshed.
void TEditMixtureForm::Epsilon1CheckBoxClick(TObject* /*Sender*/)
{
    if (!mixture)
        return;
    mixture->SetEpsilon1Visible(Epsilon1CheckBox->Checked());
    RepaintGraphs(context);
}

void TEditMixtureForm::Epsilon2CheckBoxClick(TObject* /*Sender*/)
{
    if (!mixture)
        return;
    mixture->SetEpsilon2Visible(Epsilon2CheckBox->Checked());
    RepaintGraphs(context);
}

void TEditMixtureForm::DeltaCheckBoxClick(TObject* /*Sender*/)
{
    if (!mixture)
        return;
    mixture->SetDeltaVisible(DeltaCheckBox->Checked());
    RepaintGraphs(context);
}

void TEditMixtureForm::ColeColeCheckBoxClick(TObject* /*Sender*/)
{
    if (!mixture)
        return;
    mixture->SetColeColeVisible(ColeColeCheckBox->Checked());
    RepaintGraphs(context);
}
