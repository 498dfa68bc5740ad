/*
 * Builds the window of read-only fields, labels and three rule buttons that shows the values under
 * the mouse. It computes no values itself: TMainForm::FormMouseMove fills the edits and asks the
 * buttons which one is down. A click on a button only hides the crosses in the main window, so the
 * new rule takes effect with the next mouse move there.
 */
#include "app/Cursor.h"

#include "app/Main.h"
#include "toolkit/core/Cp1250.h"

TCursorForm* CursorForm = nullptr;

namespace {

TLabel* MakeLabel(TWinControl* parent, const char* caption, int left, int top, const char* font, int height)
{
    auto* l = new TLabel(parent);
    l->SetCaption(caption);
    l->SetLeft(left);
    l->SetTop(top);
    // The label leaves the form's font, because Greek letters of height -20 stand beside plain
    // text of height -16.
    l->SetParentFont(false);
    l->Font().SetName(font);
    l->Font().SetHeight(height);
    // Neighbouring labels lie close together or overlap, such as the letter at left 13 and its
    // prime at 24, so their backgrounds must not cover each other.
    l->SetTransparent(true);
    return l;
}

TEdit* MakeEdit(TWinControl* parent, int left, int top, int width, int tabOrder)
{
    auto* e = new TEdit(parent);
    e->SetBounds(left, top, width, 21);
    // The fields are output only; the program still sets their text through SetText.
    e->SetReadOnly(true);
    e->SetColor(clMenuBar);
    e->SetTabOrder(tabOrder);
    return e;
}

}  // namespace

TCursorForm::TCursorForm(TComponent* owner) : TForm(owner)
{
    SetCaption("Hodnoty");
    SetBorderStyle(bsToolWindow);
    SetBorderIcons(0);
    SetFormStyle(fsStayOnTop);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);
    SetLeft(91);
    SetTop(187);
    SetClientWidth(265);
    SetClientHeight(148);

    MaterialEdit = MakeEdit(this, 0, 0, 265, 6);
    FreqEdit = MakeEdit(this, 32, 24, 65, 0);
    Eps1Edit = MakeEdit(this, 32, 48, 65, 1);
    Eps2Edit = MakeEdit(this, 32, 72, 65, 2);
    DeltaEdit = MakeEdit(this, 32, 96, 65, 3);
    ColeEps1Edit = MakeEdit(this, 168, 24, 65, 4);
    ColeEps2Edit = MakeEdit(this, 168, 48, 65, 5);
    ColeFreqEdit = MakeEdit(this, 168, 72, 65, 7);
    SplitPanel = new TPanel(this);
    SplitPanel->SetBounds(136, 24, 3, 92);
    SplitPanel->SetTabOrder(8);

    auto speed = [this](const std::string& caption, int left) {
        auto* b = new TSpeedButton(this);
        b->SetBounds(left, 125, 81, 22);
        // One shared group index joins the three buttons into a single choice, so pressing one
        // releases the others.
        b->SetGroupIndex(1);
        b->SetFlat(true);
        b->SetCaption(caption);
        return b;
    };
    LichteneckerSpeedButton = speed("&Lichtenecker", 12);
    MaxwellSpeedButton = speed("Maxwell", 93);
    BottcherSpeedButton = speed(Cp1250("Böttcher"), 173);
    // One rule is chosen from the start, because the read-out of a mixture needs a button that is
    // down and whose rule is shown.
    LichteneckerSpeedButton->SetDown(true);
    LichteneckerSpeedButton->OnClick = [this](TObject* s) { LichteneckerSpeedButtonClick(s); };
    MaxwellSpeedButton->OnClick = [this](TObject* s) { MaxwellSpeedButtonClick(s); };
    BottcherSpeedButton->OnClick = [this](TObject* s) { BottcherSpeedButtonClick(s); };

    const char* sans = "MS Sans Serif";
    // In the Symbol font the letters e and d appear as epsilon and delta, so these captions are
    // plain Latin letters.
    const char* greek = "Symbol";
    Label4 = MakeLabel(this, "f", 18, 24, sans, -16);
    E3Label = MakeLabel(this, "e", 13, 43, greek, -20);
    Label3 = MakeLabel(this, "'", 24, 48, sans, -16);
    Label1 = MakeLabel(this, "e", 11, 67, greek, -20);
    Label2 = MakeLabel(this, "''", 22, 72, sans, -16);
    TgLabel = MakeLabel(this, "tg", 4, 96, sans, -16);
    DeltaLabel = MakeLabel(this, "d", 19, 93, greek, -20);
    Label5 = MakeLabel(this, "e", 149, 19, greek, -20);
    Label6 = MakeLabel(this, "'", 160, 24, sans, -16);
    Label8 = MakeLabel(this, "e", 147, 43, greek, -20);
    Label7 = MakeLabel(this, "''", 158, 48, sans, -16);
    Label9 = MakeLabel(this, "f", 154, 72, sans, -16);
    Label12 = MakeLabel(this, "( Hz )", 100, 27, sans, -13);
    E1UnitLabel = MakeLabel(this, "( - )", 100, 51, sans, -13);
    Label10 = MakeLabel(this, "( - )", 100, 74, sans, -13);
    Label11 = MakeLabel(this, "( - )", 100, 97, sans, -13);
    Label14 = MakeLabel(this, "( - )", 236, 26, sans, -13);
    Label15 = MakeLabel(this, "( - )", 236, 50, sans, -13);
    Label13 = MakeLabel(this, "( Hz )", 236, 75, sans, -13);
}

TCursorForm::~TCursorForm()
{
    DestroyComponents();
}

void TCursorForm::HideCrosses()
{
    // The crosses belong to the main window, so there is nothing to hide until it exists.
    if (!MainForm)
        return;
    // They still mark points on the curves of the rule chosen before; FormMouseMove shows them
    // again where the new rule has values.
    for (TLabel* l : {MainForm->HorCrossLabel1, MainForm->VerCrossLabel1, MainForm->HorCrossLabel2,
                      MainForm->VerCrossLabel2, MainForm->HorCrossLabel3, MainForm->VerCrossLabel3})
        l->SetVisible(false);
}

void TCursorForm::LichteneckerSpeedButtonClick(TObject*)
{
    HideCrosses();
}

void TCursorForm::MaxwellSpeedButtonClick(TObject*)
{
    HideCrosses();
}

void TCursorForm::BottcherSpeedButtonClick(TObject*)
{
    HideCrosses();
}
