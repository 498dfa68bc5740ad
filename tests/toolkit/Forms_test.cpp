#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <new>
#include <stdexcept>

#include "toolkit/Testing.h"
#include "toolkit/Vcl.h"
#include "toolkit/core/Cp1250.h"

namespace {

// The title is set anew because message boxes show it as their caption. Destroying the forms after
// each test also sets the global pointers to null, so no test inherits a form or a main form.
struct FormsTest : ::testing::Test {
    void SetUp() override { Application->SetTitle("vorn"); }
    void TearDown() override { Application->DestroyForms(); }
};

// A dialog of the kind the editors are: an edit, OK and Storno.
class TDialogForm : public TForm {
public:
    explicit TDialogForm(TComponent* owner) : TForm(owner)
    {
        SetCaption("Dialog");
        SetBorderStyle(bsToolWindow);
        SetClientWidth(231);
        SetClientHeight(120);
        Edit = new TEdit(this);
        Edit->SetBounds(8, 8, 100, 21);
        Other = new TEdit(this);
        Other->SetBounds(8, 40, 100, 21);
        OKButton = new TBitBtn(this);
        OKButton->SetKind(bkOK);
        OKButton->SetBounds(40, 80, 75, 25);
        StornoButton = new TBitBtn(this);
        StornoButton->SetKind(bkCancel);
        StornoButton->SetCaption("Storno");
        StornoButton->SetBounds(120, 80, 75, 25);
        OnShow = [this](TObject*) { log.push_back("show"); };
        // The result is logged from inside OnHide, which shows whether it is already final at that
        // moment; a form shown without ShowModal logs 0.
        OnHide = [this](TObject*) { log.push_back("hide " + IntToStr(ModalResult())); };
    }
    TEdit* Edit = nullptr;
    TEdit* Other = nullptr;
    TBitBtn* OKButton = nullptr;
    TBitBtn* StornoButton = nullptr;
    std::vector<std::string> log;
};

// CreateForm fills these, and they stay valid until DestroyForms. Handlers and answers without
// captures reach the forms through them.
TDialogForm* DialogForm = nullptr;
TDialogForm* SecondDialog = nullptr;
TForm* MainWindow = nullptr;

// ---------------------------------------------------------------- modal forms (rule 4)

TEST_F(FormsTest, ShowModalReturnsTheResultAndOnHideStillSeesIt)
{
    Application->CreateForm(DialogForm);
    struct Case {
        TModalResult answer;
        TModalResult result;
    };
    // In the third case the answer sets nothing, and ShowModal must end with mrCancel as if the
    // close box had been used.
    for (Case c : {Case{mrOk, mrOk}, Case{mrCancel, mrCancel}, Case{mrNone, mrCancel}}) {
        DialogForm->log.clear();
        // The answer runs within ShowModal, after the form is shown. The result must be mrNone
        // there in the second and third round too, so ShowModal has to clear what the round before
        // left.
        Testing::AnswerModal([&](TForm& f) {
            EXPECT_TRUE(f.Visible());
            EXPECT_TRUE(Testing::OnScreen(f));
            EXPECT_EQ(f.ModalResult(), mrNone);
            f.SetModalResult(c.answer);  // mrNone: left to the close box
        });
        EXPECT_EQ(DialogForm->ShowModal(), c.result);
        EXPECT_FALSE(DialogForm->Visible());
        EXPECT_EQ(DialogForm->log, (std::vector<std::string>{"show", "hide " + IntToStr(c.result)}));
    }
    ASSERT_EQ(Testing::ModalForms().size(), 3u);
    EXPECT_EQ(Testing::ModalForms()[0], DialogForm);
}

// The button's mrOk is already in the form when OnClick runs, so the handler reads mrOk, and its
// own mrCancel is the value that ShowModal returns.
TEST_F(FormsTest, ButtonResultIsSetBeforeItsOnClickWhichMayOverwriteIt)
{
    Application->CreateForm(DialogForm);
    TModalResult seen = -1;
    DialogForm->OKButton->OnClick = [&](TObject*) {
        seen = DialogForm->ModalResult();
        DialogForm->SetModalResult(mrCancel);
    };
    Testing::AnswerModal([](TForm&) { Testing::Click(*DialogForm->OKButton); });
    EXPECT_EQ(DialogForm->ShowModal(), mrCancel);
    EXPECT_EQ(seen, mrOk);
}

// With the focus in an edit Enter goes to the OK button; with the focus on Storno it goes to
// Storno, although OK is still the default.
TEST_F(FormsTest, EnterClicksTheFocusedButtonOrTheDefaultOne)
{
    Application->CreateForm(DialogForm);
    Testing::AnswerModal([](TForm& f) {
        Testing::Focus(*DialogForm->Edit);
        Testing::PressKey(f, vkReturn);
    });
    EXPECT_EQ(DialogForm->ShowModal(), mrOk);
    Testing::AnswerModal([](TForm& f) {
        DialogForm->StornoButton->SetFocus();
        Testing::PressKey(f, vkReturn);
    });
    EXPECT_EQ(DialogForm->ShowModal(), mrCancel);
}

TEST_F(FormsTest, EscClicksOnlyAVisibleEnabledCancelButton)
{
    Application->CreateForm(DialogForm);
    int stornoClicks = 0;
    // The count shows that Esc acts through a click of the button, handler included, and does not
    // just set the result.
    DialogForm->StornoButton->OnClick = [&](TObject*) { ++stornoClicks; };
    Testing::AnswerModal([](TForm& f) {
        Testing::Focus(*DialogForm->Edit);
        Testing::PressKey(f, vkEscape);
    });
    EXPECT_EQ(DialogForm->ShowModal(), mrCancel);
    EXPECT_EQ(stornoClicks, 1);

    // With the button hidden Esc has nothing to click. The answer notes the untouched result and
    // then ends the form with mrOk, so that a cancel from Esc could not pass unnoticed.
    DialogForm->StornoButton->Hide();
    TModalResult afterEsc = -1;
    Testing::AnswerModal([&](TForm& f) {
        Testing::Focus(*DialogForm->Edit);
        Testing::PressKey(f, vkEscape);
        afterEsc = f.ModalResult();
        f.SetModalResult(mrOk);
    });
    EXPECT_EQ(DialogForm->ShowModal(), mrOk);
    EXPECT_EQ(afterEsc, mrNone);  // nothing happened: the window stayed open
    EXPECT_EQ(stornoClicks, 1);
}

TEST_F(FormsTest, CloseBoxAndCloseOfAModalFormGiveCancel)
{
    Application->CreateForm(DialogForm);
    Testing::AnswerModal([](TForm& f) { Testing::CloseBox(f); });
    EXPECT_EQ(DialogForm->ShowModal(), mrCancel);
    Testing::AnswerModal([](TForm& f) { f.Close(); });
    EXPECT_EQ(DialogForm->ShowModal(), mrCancel);
}

// The refusal comes before anything changes: the form stays visible and no modal run is recorded.
TEST_F(FormsTest, ShowingAVisibleFormModallyRaises)
{
    Application->CreateForm(DialogForm);
    DialogForm->Show();
    EXPECT_THROW(DialogForm->ShowModal(), EInvalidOperation);
    EXPECT_TRUE(DialogForm->Visible());
    EXPECT_TRUE(Testing::ModalForms().empty());
}

TEST_F(FormsTest, ModelessShowRunsOnShowOnlyWhenItBecomesVisible)
{
    // The first form created becomes the main form, so this order makes DialogForm a secondary one
    // whose close box only hides it.
    Application->CreateForm(MainWindow);
    Application->CreateForm(DialogForm);
    DialogForm->Show();
    DialogForm->Show();
    EXPECT_EQ(DialogForm->log, std::vector<std::string>{"show"});
    Testing::CloseBox(*DialogForm);  // modeless: hidden
    EXPECT_FALSE(DialogForm->Visible());
    // "hide 0" is the unset result, as closing a form that is not modal gives it none.
    EXPECT_EQ(DialogForm->log, (std::vector<std::string>{"show", "hide 0"}));
    EXPECT_FALSE(Application->Terminated());
    MainWindow->Show();
    // The same close box on the main form sets Terminated instead, although no loop is running
    // here.
    Testing::CloseBox(*MainWindow);  // the main form ends the message loop
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(FormsTest, NoCloseBoxMeansTheCloseBoxAndAltF4DoNothing)
{
    Application->CreateForm(DialogForm);
    // An empty set of border icons takes the close box away; the request to close is then ignored
    // and the form stays visible.
    DialogForm->SetBorderIcons(0);
    DialogForm->SetFormStyle(fsStayOnTop);
    DialogForm->Show();
    Testing::CloseBox(*DialogForm);
    EXPECT_TRUE(DialogForm->Visible());
    EXPECT_FALSE(Testing::HasCloseBox(*DialogForm));
    EXPECT_TRUE(Testing::StaysOnTop(*DialogForm));
    EXPECT_TRUE(Testing::IsToolWindow(*DialogForm));
}

// Client sizes exclude the menu and outer sizes include it. A client height of 200 therefore gives
// a larger Height, and a Height of 600 leaves less than 600 for the client area.
TEST_F(FormsTest, OuterAndClientSizeDifferByTheMenu)
{
    Application->CreateForm(DialogForm);
    auto* menu = new TMainMenu(DialogForm);
    menu->Add("&Program")->Add("Konec");
    DialogForm->SetClientWidth(300);
    DialogForm->SetClientHeight(200);
    EXPECT_EQ(DialogForm->ClientWidth(), 300);
    EXPECT_EQ(DialogForm->ClientHeight(), 200);
    EXPECT_GT(DialogForm->Height(), 200);
    DialogForm->SetWidth(800);
    DialogForm->SetHeight(600);
    DialogForm->Show();
    EXPECT_EQ(DialogForm->Width(), 800);
    EXPECT_EQ(DialogForm->Height(), 600);
    EXPECT_LT(DialogForm->ClientHeight(), 600);
    DialogForm->Constraints().SetMinWidth(600);
    DialogForm->Constraints().SetMinHeight(450);
    // The constraint beats the request: 100 asked with a minimum of 600 gives 600.
    DialogForm->SetWidth(100);
    EXPECT_EQ(DialogForm->Width(), 600);
}

// Whatever size a window is given, outer or client, it keeps an area and shows.
TEST_F(FormsTest, WindowGivenNoSizeStillShows)
{
    Application->CreateForm(DialogForm);
    DialogForm->Show();
    Testing::ProcessEvents();  // the frame is known from here on
    struct Case {
        std::function<void()> resize;
        const char* what;
    };
    const Case cases[] = {
        {[] { DialogForm->SetWidth(0), DialogForm->SetHeight(0); }, "0 x 0"},
        {[] { DialogForm->SetWidth(INT_MIN), DialogForm->SetHeight(INT_MIN); }, "lowest integers"},
        {[] { DialogForm->SetBounds(INT_MIN, INT_MIN, INT_MIN, INT_MIN); }, "lowest bounds"},
        {[] { DialogForm->SetClientWidth(0), DialogForm->SetClientHeight(0); }, "client 0 x 0"},
        {[] { DialogForm->SetClientWidth(INT_MIN), DialogForm->SetClientHeight(INT_MIN); }, "client lowest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogForm->SetWidth(300);
        DialogForm->SetHeight(200);
        c.resize();
        Testing::ProcessEvents();
        EXPECT_TRUE(Testing::OnScreen(*DialogForm));
        EXPECT_GE(DialogForm->ClientWidth(), 1);
        EXPECT_GE(DialogForm->ClientHeight(), 1);
        EXPECT_LE(DialogForm->Width(), 300);
        EXPECT_LE(DialogForm->Height(), 200);
    }
}

// ---------------------------------------------------------------- focus (rule 3)

TEST_F(FormsTest, ExitThatMovesTheFocusBackCancelsTheTargetsEnter)
{
    Application->CreateForm(DialogForm);
    DialogForm->Show();
    std::vector<std::string> log;
    DialogForm->Edit->OnEnter = [&](TObject*) { log.push_back("enter edit"); };
    DialogForm->Other->OnEnter = [&](TObject*) { log.push_back("enter other"); };
    DialogForm->Other->OnExit = [&](TObject*) { log.push_back("exit other"); };
    bool holdFocus = true;
    // Calls SetFocus while the focus is just leaving, as a handler does that rejects the text of
    // its edit.
    DialogForm->Edit->OnExit = [&](TObject*) {
        log.push_back("exit edit");
        if (holdFocus)
            DialogForm->Edit->SetFocus();
    };
    DialogForm->Edit->SetFocus();
    EXPECT_EQ(log, std::vector<std::string>{"enter edit"});
    log.clear();
    Testing::Focus(*DialogForm->Other);  // as a click or Tab
    // One exit and nothing else: Other never gets its OnEnter, and Edit gets no second one for a
    // focus that came straight back.
    EXPECT_EQ(log, std::vector<std::string>{"exit edit"});
    EXPECT_EQ(DialogForm->ActiveControl(), DialogForm->Edit);
    log.clear();
    // With the hold released the same move runs to its end, now by Tab, and the exit comes before
    // the enter.
    holdFocus = false;
    Testing::PressKey(*DialogForm, vkTab);
    EXPECT_EQ(log, (std::vector<std::string>{"exit edit", "enter other"}));
    EXPECT_EQ(DialogForm->ActiveControl(), DialogForm->Other);
}

TEST_F(FormsTest, SetFocusIsSynchronousAndRefusedWhereItCannotGo)
{
    Application->CreateForm(DialogForm);
    DialogForm->Show();
    // The panel is the edit's parent, so hiding the panel alone must be enough to make the edit
    // unable to take the focus.
    auto* panel = new TPanel(DialogForm);
    auto* inner = new TEdit(panel);
    std::vector<std::string> log;
    DialogForm->Edit->OnExit = [&](TObject*) { log.push_back("exit"); };
    inner->OnEnter = [&](TObject*) { log.push_back("enter"); };
    DialogForm->Edit->SetFocus();
    inner->SetFocus();
    // Both events are logged by the time SetFocus returns, with no event processing in between.
    EXPECT_EQ(log, (std::vector<std::string>{"exit", "enter"}));
    EXPECT_TRUE(inner->Focused());
    panel->Hide();
    EXPECT_FALSE(inner->CanFocus());
    EXPECT_THROW(inner->SetFocus(), EInvalidOperation);
    DialogForm->Other->SetEnabled(false);
    EXPECT_THROW(DialogForm->Other->SetFocus(), EInvalidOperation);
    // A control is also refused when its whole form is hidden, though the control itself is
    // visible and enabled.
    DialogForm->Hide();
    EXPECT_FALSE(DialogForm->Edit->CanFocus());
}

// Each form keeps its own active control. Neither a modal form that moves its own focus nor a
// message box may run the exit or enter handlers of the form behind it.
TEST_F(FormsTest, OpeningAnotherWindowRunsNoExit)
{
    Application->CreateForm(DialogForm);
    Application->CreateForm(SecondDialog);
    TDialogForm* second = SecondDialog;
    DialogForm->Show();
    int exits = 0, enters = 0;
    DialogForm->Edit->OnExit = [&](TObject*) { ++exits; };
    DialogForm->Edit->OnEnter = [&](TObject*) { ++enters; };
    DialogForm->Edit->SetFocus();
    // The SetFocus above has counted one enter, which is not part of what is checked.
    enters = 0;
    Testing::AnswerModal([&](TForm&) { second->Other->SetFocus(); });
    second->ShowModal();
    Testing::AnswerMessage(mrYes);
    Confirm("?");
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(DialogForm->ActiveControl(), DialogForm->Edit);
}

// ---------------------------------------------------------------- exceptions (rule 2)

TEST_F(FormsTest, GuardedHandlerShowsOneBoxAndTheProgramGoesOn)
{
    Application->CreateForm(DialogForm);
    DialogForm->Show();
    int state = 0;
    struct Case {
        std::function<void()> raise;
        std::string text;
    };
    const Case cases[] = {
        {[] { throw EConvertError("'x' is not a valid floating point value"); }, "'x' is not a valid floating point value"},
        {[] { throw std::out_of_range("vector::_M_range_check"); }, "vector::_M_range_check"},
        {[] { throw std::bad_alloc(); }, "Out of memory"},
        {[] { throw 42; }, "Unknown and unhandled exception"},
    };
    for (const Case& c : cases) {
        Testing::ClearMessages();
        DialogForm->Other->OnClick = nullptr;
        DialogForm->OKButton->OnClick = [&](TObject*) {
            ++state;
            c.raise();
            state += 100;
        };
        DialogForm->OKButton->SetModalResult(mrNone);
        Testing::Click(*DialogForm->OKButton);
        ASSERT_EQ(Testing::Messages().size(), 1u) << c.text;
        EXPECT_EQ(Testing::LastMessage().kind, Testing::MessageKind::Error);
        EXPECT_EQ(Testing::LastMessage().caption, "vorn");
        EXPECT_EQ(Testing::LastMessage().text, c.text);
    }
    EXPECT_EQ(state, 4);  // what the handlers changed before the throw stays
}

// The exception from OnChange passes through SetText into the click handler and ends it, so
// "after" is never logged. Only the click, the outermost handler, is guarded, which gives one box
// instead of two. The new text stays, as it was set before OnChange ran.
TEST_F(FormsTest, NestedHandlerExceptionAbortsTheOuterOne)
{
    Application->CreateForm(DialogForm);
    DialogForm->Show();
    DialogForm->Edit->OnChange = [](TObject*) { throw EInvalidOp("Invalid floating point operation"); };
    std::vector<std::string> log;
    DialogForm->OKButton->SetModalResult(mrNone);
    DialogForm->OKButton->OnClick = [&](TObject*) {
        log.push_back("before");
        DialogForm->Edit->SetText("new");  // the program's set: not guarded
        log.push_back("after");
    };
    Testing::Click(*DialogForm->OKButton);
    EXPECT_EQ(log, std::vector<std::string>{"before"});
    EXPECT_EQ(DialogForm->Edit->Text(), "new");
    EXPECT_EQ(Testing::MessageTexts(), std::vector<std::string>{"Invalid floating point operation"});
    // Called by the test directly, with no guarded handler around it, the setter lets the
    // exception reach the caller.
    EXPECT_THROW(DialogForm->Edit->SetText("other"), EInvalidOp);  // straight through the setter
}

TEST_F(FormsTest, ThrowingPaintShowsOneBoxAfterThePaint)
{
    Application->CreateForm(DialogForm);
    DialogForm->Show();
    std::vector<std::string> order;
    // While this is true the handler throws in the middle of painting, with a red brush in use on
    // the canvas.
    bool fail = true;
    DialogForm->OnPaint = [&](TObject*) {
        order.push_back("paint");
        TCanvas& c = DialogForm->Canvas();
        c.Brush().SetColor(clRed);
        c.FillRect({0, 0, 10, 10});
        if (fail)
            throw EZeroDivide("Floating point division by zero");
        c.Brush().SetColor(clBlue);
        c.FillRect({0, 0, 10, 10});
    };
    Testing::ProcessEvents();  // the paint of the showing
    Testing::ClearMessages();
    // Forgets the paint that came with showing the form, and the box it raised, so that what
    // follows belongs to Repaint alone.
    order.clear();
    DialogForm->Repaint();
    ASSERT_EQ(Testing::Messages().size(), 1u);
    EXPECT_EQ(Testing::LastMessage().text, "Floating point division by zero");
    EXPECT_EQ(order, std::vector<std::string>{"paint"});
    Testing::ProcessEvents();  // nothing queued behind it
    EXPECT_EQ(Testing::Messages().size(), 1u);
    fail = false;
    // The form is painted again for this pixel, now without the throw, and must come out blue and
    // raise no further box.
    EXPECT_EQ(Testing::Pixel(*DialogForm, 5, 5), clBlue);  // the painter was ended cleanly
    EXPECT_EQ(Testing::Messages().size(), 1u);
}

// ---------------------------------------------------------------- painting and mouse

TEST_F(FormsTest, RepaintPaintsBeforeItReturns)
{
    Application->CreateForm(DialogForm);
    DialogForm->Show();
    int paints = 0;
    DialogForm->OnPaint = [&](TObject*) { ++paints; };
    Testing::ProcessEvents();
    // Paints caused by showing the form are done by now and dropped; the one counted next must
    // come from Repaint before any events are processed.
    paints = 0;
    DialogForm->Repaint();
    EXPECT_EQ(paints, 1);
    EXPECT_GT(DialogForm->Canvas().TextHeight("Ag"), 0);
}

// A form laid out as the main window and the legend: a menu, a filled panel and
// a client-filling paint box, each painting the program's current colour.
class TScreenForm : public TForm {
public:
    // The form's own painting covers the left 100 pixels, and the panel with the box covers x from
    // 100 to 199. A pixel read from the form and one from the box thus come from two different
    // handlers.
    explicit TScreenForm(TComponent* owner) : TForm(owner)
    {
        SetClientWidth(200);
        SetClientHeight(120);
        Menu = new TMainMenu(this);
        Menu->Add("&Program");
        Panel = new TPanel(this);
        Panel->SetBounds(100, 0, 100, 120);
        Panel->SetColor(clWhite);
        Box = new TPaintBox(Panel);
        Box->SetAlign(alClient);
        OnPaint = [this](TObject*) { Fill(Canvas(), 100); };
        Box->OnPaint = [this](TObject*) { Fill(Box->Canvas(), 100); };
    }
    // Reads the colour at the time of painting, so changing the field alone leaves the screen as
    // it is until the next paint.
    void Fill(TCanvas& c, int w)
    {
        c.Brush().SetColor(colour);
        c.FillRect({0, 0, w, 120});
    }
    TColor colour = clBlue;
    TMainMenu* Menu = nullptr;
    TPanel* Panel = nullptr;
    TPaintBox* Box = nullptr;
};
TScreenForm* ScreenForm = nullptr;

// Repaint must reach the screen at once, nested paint box included, while Invalidate only asks for
// a paint that comes when events are processed. A new colour in each step keeps an old picture
// from passing as a new one.
TEST_F(FormsTest, RepaintAndInvalidateReachTheScreenOfTheWholeWindow)
{
    Application->CreateForm(ScreenForm);
    ScreenForm->Show();
    Testing::ProcessEvents();
    ASSERT_EQ(Testing::ShownPixel(*ScreenForm, 10, 10), clBlue);
    ASSERT_EQ(Testing::ShownPixel(*ScreenForm->Box, 10, 10), clBlue);
    ScreenForm->colour = clRed;
    ScreenForm->Repaint();  // on screen before it returns, the paint box inside the panel too
    EXPECT_EQ(Testing::ShownPixel(*ScreenForm, 10, 10), clRed);
    EXPECT_EQ(Testing::ShownPixel(*ScreenForm->Box, 10, 10), clRed);
    ScreenForm->colour = clLime;
    ScreenForm->Invalidate();
    Testing::ProcessEvents();
    EXPECT_EQ(Testing::ShownPixel(*ScreenForm, 10, 10), clLime);
    EXPECT_EQ(Testing::ShownPixel(*ScreenForm->Box, 10, 10), clLime);
}

TEST_F(FormsTest, RepaintFromOnResizeDoesNotRecurse)
{
    Application->CreateForm(ScreenForm);
    int depth = 0, deepest = 0, resizes = 0;
    std::vector<int> widths;
    ScreenForm->OnResize = [&](TObject*) {
        ++resizes;
        // Raised before and lowered after the two repaints, so a resize event that ran inside them
        // would make the deepest value 2.
        deepest = std::max(deepest, ++depth);
        widths.push_back(ScreenForm->ClientWidth());
        ScreenForm->Repaint();
        ScreenForm->Box->Repaint();
        --depth;
    };
    ScreenForm->Show();
    Testing::ProcessEvents();
    ScreenForm->SetClientWidth(300);
    Testing::ProcessEvents();
    EXPECT_EQ(deepest, 1);
    // The number of resize events is left open; only the last one has to see the final width.
    ASSERT_GE(resizes, 1);
    EXPECT_EQ(widths.back(), 300);  // the last run saw the final size
    EXPECT_EQ(Testing::ShownPixel(*ScreenForm, 10, 10), clBlue);
}

TEST_F(FormsTest, MouseEventsCarryClientCoordinates)
{
    Application->CreateForm(DialogForm);
    DialogForm->Show();
    std::vector<std::string> log;
    DialogForm->OnMouseMove = [&](TObject*, TShiftState s, int x, int y) {
        log.push_back("move " + IntToStr(x) + "," + IntToStr(y) + ((s & ssLeft) ? " left" : ""));
    };
    DialogForm->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState, int x, int y) {
        log.push_back("up " + IntToStr(b) + " " + IntToStr(x) + "," + IntToStr(y));
    };
    Testing::MouseMove(*DialogForm, 150, 60);
    Testing::ClickAt(*DialogForm, 200, 10, mbRight);
    // The right button is logged as 1. The click brings no move entry, as its place is given
    // directly.
    EXPECT_EQ(log, (std::vector<std::string>{"move 150,60", "up 1 200,10"}));
    // A label without handlers passes the mouse on to the form below it.
    auto* cross = new TLabel(DialogForm);
    cross->SetAutoSize(false);
    cross->SetBounds(140, 50, 21, 21);
    log.clear();
    Testing::MouseMove(*cross, 10, 10);
    // Point 10,10 of a label placed at 140,50 is 150,60 on the form, so the coordinates are
    // translated and not just passed on.
    EXPECT_EQ(log, std::vector<std::string>{"move 150,60"});
}

TEST_F(FormsTest, ShapeMouseUpReachesItsHandler)
{
    Application->CreateForm(DialogForm);
    DialogForm->Show();
    // The shape has a handler of its own, so it receives the click itself and is the sender.
    auto* s = new TShape(DialogForm);
    s->SetBounds(176, 16, 17, 17);
    int ups = 0;
    s->OnMouseUp = [&](TObject* sender, TMouseButton, TShiftState, int, int) {
        EXPECT_EQ(sender, s);
        ++ups;
    };
    Testing::ClickAt(*s, 3, 3, mbMiddle);
    EXPECT_EQ(ups, 1);
}

// ---------------------------------------------------------------- the application object (rule 5)

class TFirstForm;
// Declared ahead so that the global pointers can stand before the classes, whose constructors look
// at them.
class TSecondForm;
TFirstForm* FirstForm = nullptr;
TSecondForm* SecondForm = nullptr;
// Global because the OnDestroy handlers write to it when the forms are destroyed, which can be
// after the test body has ended.
std::vector<std::string> appLog;

class TFirstForm : public TForm {
public:
    explicit TFirstForm(TComponent* owner) : TForm(owner)
    {
        // Records whether the global already points to this form while its constructor is still
        // running; code in a constructor may rely on that.
        appLog.push_back(FirstForm == this ? "ctor sees global" : "ctor without global");
        OnCreate = [](TObject*) { appLog.push_back("first create"); };
        OnDestroy = [](TObject*) { appLog.push_back("first destroy"); };
    }
};

class TSecondForm : public TForm {
public:
    explicit TSecondForm(TComponent* owner) : TForm(owner)
    {
        // Only a wish at this point: inside OnCreate the form still reports itself as not visible,
        // and it is shown after that handler.
        SetVisible(true);  // shown from its creation on
        OnCreate = [this](TObject*) { appLog.push_back(Visible() ? "second create visible" : "second create"); };
        OnShow = [](TObject*) { appLog.push_back("second show"); };
        OnDestroy = [](TObject*) { appLog.push_back("second destroy"); };
    }
};

TEST_F(FormsTest, CreateFormAssignsTheGlobalFirstAndShowsDesignVisibleFormsAfterOnCreate)
{
    appLog.clear();
    Application->CreateForm(FirstForm);
    Application->CreateForm(SecondForm);
    EXPECT_EQ(Application->MainForm(), FirstForm);
    EXPECT_FALSE(FirstForm->Visible());
    EXPECT_TRUE(SecondForm->Visible());
    // "second create" without "visible" proves that OnCreate ran before the showing. The first
    // form has no show entry, as it was not set visible.
    EXPECT_EQ(appLog, (std::vector<std::string>{"ctor sees global", "first create", "second create", "second show"}));
    appLog.clear();
    Application->DestroyForms();
    // Forms go in the reverse order of their creation, so a later form can still use an earlier
    // one while it is destroyed.
    EXPECT_EQ(appLog, (std::vector<std::string>{"second destroy", "first destroy"}));
    EXPECT_EQ(FirstForm, nullptr);
    EXPECT_EQ(SecondForm, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
    appLog.clear();
    // The pointers are null and the list is empty by now, so a second call runs no handler; the
    // fixture's own call after the test relies on this.
    Application->DestroyForms();  // never twice
    EXPECT_TRUE(appLog.empty());
}

TEST_F(FormsTest, RunLoopsUntilTheMainFormClosesThenDestroysTheForms)
{
    appLog.clear();
    Application->CreateForm(FirstForm);
    Application->CreateForm(SecondForm);  // stays visible, does not keep the loop alive
    // Run shows the main form, and this handler queues the closing for the loop that starts
    // afterwards. Without it Run would not return.
    FirstForm->OnShow = [](TObject*) {
        appLog.push_back("main show");
        // The user closes the main window once the loop runs.
        Testing::Later([] { Testing::CloseBox(*FirstForm); });
    };
    Application->Run();
    EXPECT_EQ(appLog.front(), "ctor sees global");
    EXPECT_EQ(std::count(appLog.begin(), appLog.end(), "main show"), 1);
    // Run destroys the forms itself, so the two destroy entries are the last in the log before the
    // fixture's cleanup.
    EXPECT_EQ(appLog[appLog.size() - 2], "second destroy");
    EXPECT_EQ(appLog.back(), "first destroy");
    EXPECT_EQ(FirstForm, nullptr);
}

TEST_F(FormsTest, MessageBoxesUseTheTitleAndReportTheirAnswers)
{
    Application->SetTitle("vorn");
    // Boxes with a single button need no queued answer; those with a choice do, and the answer is
    // queued just before the call.
    ShowMessage("Autor");
    EXPECT_EQ(Testing::LastMessage().kind, Testing::MessageKind::Notice);
    EXPECT_EQ(Testing::LastMessage().caption, "vorn");
    Testing::AnswerMessage(mrNo);
    EXPECT_EQ(MessageDlg("Opravdu?", mtConfirmation, mbYes | mbNo, 0), mrNo);
    Testing::AnswerMessage(mrYes);
    EXPECT_TRUE(Confirm("Opravdu?"));
    EXPECT_EQ(Application->MessageBox(Cp1250("Tento materiál nelze odstarnit"), "vorn", MB_OK), IDOK);
    Testing::AnswerMessage(IDYES);
    EXPECT_EQ(Application->MessageBox("?", "vorn", MB_YESNO | MB_ICONQUESTION), IDYES);
    // Notices count as well: five calls give five records, and the box with only OK is the fourth,
    // index 3.
    EXPECT_EQ(Testing::Messages().size(), 5u);
    EXPECT_EQ(Testing::Messages()[3].text, Cp1250("Tento materiál nelze odstarnit"));
}

// A question without a queued answer must not hang the test or count as consent; it is reported
// once and taken as no.
TEST_F(FormsTest, AnUnansweredConfirmationIsAFailureAndAnswersNo)
{
    std::vector<std::string> failures;
    Testing::SetFailureReporter([&](const std::string& m) { failures.push_back(m); });
    bool yes = Confirm(Cp1250("Opravdu chcete odstranit všechny směsi?"));
    // Set back before the checks, since the collecting reporter refers to the local vector, and
    // later failures must fail the test again.
    Testing::SetFailureReporter([](const std::string& m) { ADD_FAILURE() << m; });
    EXPECT_FALSE(yes);
    ASSERT_EQ(failures.size(), 1u);
    // The question went in as Cp1250 but is searched for in the encoding of this file, so the
    // report has to convert it.
    EXPECT_NE(failures[0].find("všechny směsi"), std::string::npos);
}

}  // namespace

namespace {

// The real message loop and boxes, closed from the loop itself.
struct RealLoopTest : FormsTest {
    // The base fixture comes first here and last in TearDown, so the forms are destroyed with
    // scripting back on.
    void SetUp() override
    {
        FormsTest::SetUp();
        Testing::SetUnscripted(true);
    }
    void TearDown() override
    {
        Testing::SetUnscripted(false);
        FormsTest::TearDown();
    }
};

TEST_F(RealLoopTest, ModalLoopRunsUntilAResultIsSet)
{
    Application->CreateForm(SecondDialog);  // an always-visible window on top
    SecondDialog->SetFormStyle(fsStayOnTop);
    SecondDialog->Show();
    Application->CreateForm(DialogForm);
    // Both start with the opposite of what is expected, so a callback that never ran would fail
    // the checks.
    bool otherEnabled = true, ownEnabled = false;
    Testing::Later([&] {
        otherEnabled = Testing::ScreenEnabled(*SecondDialog->Edit);
        ownEnabled = Testing::ScreenEnabled(*DialogForm->Edit);
        Testing::Focus(*DialogForm->Edit);
        Testing::Type(*DialogForm->Edit, "7");
        // The click is queued separately and runs in a later turn of the loop, which must still be
        // going after the typing because no result is set yet.
        Testing::Later([] { Testing::Click(*DialogForm->OKButton); });
    });
    EXPECT_EQ(DialogForm->ShowModal(), mrOk);
    EXPECT_EQ(DialogForm->Edit->Text(), "7");
    EXPECT_FALSE(DialogForm->Visible());
    EXPECT_FALSE(otherEnabled);
    EXPECT_TRUE(ownEnabled);
    // The other window is disabled only for as long as the modal form is open.
    EXPECT_TRUE(Testing::ScreenEnabled(*SecondDialog->Edit));
}

TEST_F(RealLoopTest, ConfirmationAnswersNoOnEscape)
{
    std::string text;
    // Queued first, because Confirm does not return until the box is closed; the text has to be
    // read while the box is still there.
    Testing::Later([&] {
        text = Testing::OpenBoxText();
        Testing::PressKeyInOpenBox(vkEscape);
    });
    EXPECT_FALSE(Confirm(Cp1250("Opravdu odstranit vše?")));
    EXPECT_EQ(text, "Opravdu odstranit vše?");
}

TEST_F(RealLoopTest, ErrorOfAGuardedHandlerShowsARealBox)
{
    Application->CreateForm(DialogForm);
    DialogForm->Show();
    DialogForm->OKButton->SetModalResult(mrNone);
    DialogForm->OKButton->OnClick = [](TObject*) { throw Exception("boom"); };
    std::string shown;
    // The click below blocks in the error box, so the callback that reads and closes it is queued
    // before.
    Testing::Later([&] {
        shown = Testing::OpenBoxText() + "|" + Testing::OpenBoxCaption();
        Testing::PressKeyInOpenBox(vkReturn);
    });
    Testing::Click(*DialogForm->OKButton);
    // The text comes from the exception and the caption from the application title that the
    // fixture set.
    EXPECT_EQ(shown, "boom|vorn");
}

}  // namespace
