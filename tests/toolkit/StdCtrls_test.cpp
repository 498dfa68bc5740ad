#include <gtest/gtest.h>

#include <algorithm>

#include "toolkit/Testing.h"
#include "toolkit/Vcl.h"
#include "toolkit/core/Cp1250.h"

namespace {

// Counts handler calls.
struct Spy {
    int calls = 0;
    // The returned closure holds a pointer to this Spy, so the Spy must stay in place for as long
    // as the handler can run.
    TNotifyEvent Fn()
    {
        return [this](TObject*) { ++calls; };
    }
};

// The suite names further down are aliases of this one class. GoogleTest takes the suite name from
// the macro argument, so the tests are reported per control but share the same setup.
struct ControlsTest : ::testing::Test {
    TForm* form = nullptr;
    void SetUp() override
    {
        // No owner is given, so nothing else deletes the form and TearDown has to.
        form = new TForm(nullptr);
        form->SetClientWidth(400);
        form->SetClientHeight(300);
        form->Show();
    }
    // A control is owned by the parent it was created with, so deleting the form also deletes the
    // controls a test made with new. Tests must not delete them again.
    void TearDown() override { delete form; }
};

// ---------------------------------------------------------------- edit

using EditTest = ControlsTest;

// A text equal to the current one is no change: "7" set twice gives one call, and emptying the
// field then gives the second.
TEST_F(EditTest, ProgramTextRunsOnChangeInsideTheSetterOnlyOnChange)
{
    auto* e = new TEdit(form);
    e->SetBounds(8, 8, 100, 21);
    std::vector<std::string> seen;
    // Reads the text from inside the handler, which proves that the new value is already stored
    // when the handler runs.
    e->OnChange = [&](TObject* s) { seen.push_back(static_cast<TEdit*>(s)->Text()); };
    e->SetText("7");
    ASSERT_EQ(seen, std::vector<std::string>{"7"});  // ran before the setter returned
    e->SetText("7");
    EXPECT_EQ(seen.size(), 1u);
    e->SetText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"7", ""}));
}

TEST_F(EditTest, UserTypingReachesTheSameHandler)
{
    auto* e = new TEdit(form);
    e->SetBounds(8, 8, 100, 21);
    Spy spy;
    e->OnChange = spy.Fn();
    // Two keys take the text from "" to "1" to "12", so the handler runs twice.
    Testing::Type(*e, "12");
    EXPECT_EQ(e->Text(), "12");
    EXPECT_EQ(spy.calls, 2);  // one per key
    // The replacement equals the present text, so the count stays at 2.
    Testing::ReplaceText(*e, "12");
    EXPECT_EQ(spy.calls, 2);
    // A replacement counts as one change however long it is: four characters, but the count only
    // goes from 2 to 3.
    Testing::ReplaceText(*e, "5E-5");
    EXPECT_EQ(e->Text(), "5E-5");
    EXPECT_EQ(spy.calls, 3);
    Testing::ReplaceText(*e, "");
    EXPECT_EQ(e->Text(), "");
    EXPECT_EQ(spy.calls, 4);
}

// The limit applies to user input alone. A program may store a longer text, and that text stays
// whole.
TEST_F(EditTest, MaxLengthLimitsTypingButNotTheProgram)
{
    auto* e = new TEdit(form);
    e->SetMaxLength(3);
    e->SetText("abcdef");
    EXPECT_EQ(e->Text(), "abcdef");
    // Replacing acts as the user, so "123456" is cut to the three characters allowed.
    Testing::ReplaceText(*e, "123456");
    EXPECT_EQ(e->Text(), "123");
    // The field is full with "123", so the further key is dropped.
    Testing::Type(*e, "9");
    EXPECT_EQ(e->Text(), "123");
}

TEST_F(EditTest, ReadOnlyEditTakesNoTyping)
{
    auto* e = new TEdit(form);
    e->SetReadOnly(true);
    // Set before the handler is connected, so that this change is not counted. It also shows that
    // read-only does not bind the program.
    e->SetText("x");
    Spy spy;
    e->OnChange = spy.Fn();
    Testing::Type(*e, "abc");
    EXPECT_EQ(e->Text(), "x");
    EXPECT_EQ(spy.calls, 0);
}

// Text() hands out one byte per character, ScreenText the same text as UTF-8. Both directions are
// checked, from the program to the screen and from the keyboard to the program.
TEST_F(EditTest, TextsCrossTheScreenAsWindows1250)
{
    auto* e = new TEdit(form);
    // "Špatně zadané číslo" in Windows-1250
    const std::string czech = "\x8Apatn\xEC zadan\xE9 \xE8\xEDslo";
    e->SetText(czech);
    EXPECT_EQ(Testing::ScreenText(*e), "Špatně zadané číslo");
    // Typing adds to what is there, so the field is emptied first.
    Testing::ReplaceText(*e, "");
    Testing::TypeUnicode(*e, "žluťoučký kůň");
    EXPECT_EQ(e->Text(), "\x9Elu\x9Dou\xE8k\xFD k\xF9\xF2");
    // A character Windows-1250 cannot hold becomes "?", on screen as well.
    Testing::ReplaceText(*e, "");
    Testing::TypeUnicode(*e, "a€b→");
    // The literal is split after \x80 because the letter b would otherwise be read as a further
    // hex digit. The euro sign has a place in the code page, the arrow has none.
    EXPECT_EQ(e->Text(), "a\x80" "b?");
    EXPECT_EQ(Testing::ScreenText(*e), "a€b?");
}

// ---------------------------------------------------------------- check box, radio button

using CheckTest = ControlsTest;

TEST_F(CheckTest, CheckedRunsOnClickOnlyOnChange)
{
    auto* c = new TCheckBox(form);
    c->SetBounds(8, 8, 100, 17);
    std::vector<bool> seen;
    // Records the state as the handler sees it, so the vector shows both how often it ran and that
    // Checked() was already up to date.
    c->OnClick = [&](TObject*) { seen.push_back(c->Checked()); };
    // A new box is unchecked, so setting false changes nothing and runs nothing.
    c->SetChecked(false);
    EXPECT_TRUE(seen.empty());
    c->SetChecked(true);
    c->SetChecked(true);
    EXPECT_EQ(seen, std::vector<bool>{true});
    // The user's click flips true to false and reaches the same handler as the setter does.
    Testing::Click(*c);
    EXPECT_FALSE(c->Checked());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// The parent control forms the group: a and b share p1 and exclude each other, while the button on
// p2 is independent.
TEST_F(CheckTest, RadioButtonsAreExclusiveInTheirParent)
{
    auto* p1 = new TPanel(form);
    p1->SetBounds(0, 0, 200, 100);
    auto* p2 = new TPanel(form);
    p2->SetBounds(0, 100, 200, 100);
    auto* a = new TRadioButton(p1);
    a->SetBounds(8, 8, 100, 17);
    auto* b = new TRadioButton(p1);
    b->SetBounds(8, 40, 100, 17);
    auto* other = new TRadioButton(p2);
    other->SetBounds(8, 8, 100, 17);
    Spy sa, sb;
    a->OnClick = sa.Fn();
    b->OnClick = sb.Fn();
    // Checked first, so that the later changes on p1 would reveal any effect across panels.
    other->SetChecked(true);
    a->SetChecked(true);
    EXPECT_EQ(sa.calls, 1);
    b->SetChecked(true);
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(other->Checked());  // another parent
    EXPECT_EQ(sa.calls, 1);         // cleared without its handler
    EXPECT_EQ(sb.calls, 1);
    // Checking a button that is already checked is no change, so its count stays at 1.
    b->SetChecked(true);
    EXPECT_EQ(sb.calls, 1);
    // The click moves the check back from b to a and runs a's handler for the second time.
    Testing::Click(*a);
    EXPECT_TRUE(a->Checked());
    EXPECT_FALSE(b->Checked());
    EXPECT_EQ(sa.calls, 2);
    Testing::Click(*a);  // already checked: no change
    EXPECT_TRUE(a->Checked());
    EXPECT_EQ(sa.calls, 2);
}

// ---------------------------------------------------------------- track bar

using TrackBarTest = ControlsTest;

TEST_F(TrackBarTest, PositionIsClampedBeforeTheComparison)
{
    auto* t = new TTrackBar(form);
    t->SetBounds(8, 8, 200, 25);
    t->SetMax(200);
    // Set before the handler is connected, so the counts below start at zero.
    t->SetPosition(100);
    Spy spy;
    t->OnChange = spy.Fn();
    // The calls field is the running total after the row, not the calls of that row alone.
    struct Case {
        int set, position, calls;
    };
    // Clamping to 0..200 comes before the comparison with the old position. 500 becomes 200 and
    // differs from 150, which makes call 2; 300 also becomes 200, equals the position and makes no
    // call. In the same way -7 becomes 0 and makes call 3, and the 0 after it is no change.
    const Case cases[] = {{150, 150, 1}, {150, 150, 1}, {500, 200, 2}, {300, 200, 2}, {-7, 0, 3}, {0, 0, 3}};
    for (const Case& c : cases) {
        t->SetPosition(c.set);
        EXPECT_EQ(t->Position(), c.position) << c.set;
        EXPECT_EQ(spy.calls, c.calls) << c.set;
    }
    // The user's slide from 0 to 35 is reported like a change by the program.
    Testing::Slide(*t, 35);
    EXPECT_EQ(t->Position(), 35);
    EXPECT_EQ(spy.calls, 4);
}

TEST_F(TrackBarTest, NarrowingTheRangeClampsSilently)
{
    auto* t = new TTrackBar(form);
    t->SetMax(100);
    t->SetPosition(80);
    Spy spy;
    t->OnChange = spy.Fn();
    // The new limit pushes the position from 80 down to 50. This counts as an adjustment, not as a
    // change to report, so the handler stays quiet.
    t->SetMax(50);
    EXPECT_EQ(t->Position(), 50);
    EXPECT_EQ(spy.calls, 0);
}

// ---------------------------------------------------------------- spin edit

using SpinEditTest = ControlsTest;

TEST_F(SpinEditTest, ValueClampsUnlessTheLimitsAreEqual)
{
    auto* s = new TCSpinEdit(form);
    s->SetMinValue(10);
    s->SetMaxValue(10000);
    Spy spy;
    s->OnChange = spy.Fn();
    // 5 lies below the minimum and is stored as 10. The text changes, so the handler runs once.
    s->SetValue(5);
    EXPECT_EQ(s->Text(), "10");
    EXPECT_EQ(spy.calls, 1);
    // The text is 10 already, so the count does not move.
    s->SetValue(10);
    EXPECT_EQ(spy.calls, 1);
    s->SetValue(20000);
    EXPECT_EQ(s->Text(), "10000");
    // Equal limits, here 0 and 0, switch clamping off, which is why -42 survives below.
    s->SetMinValue(0);
    s->SetMaxValue(0);
    s->SetValue(-42);
    EXPECT_EQ(s->Value(), -42);
}

// Value() converts the text at the time of reading. A valid number comes back as typed, even
// outside the limits; text that is no number is replaced by the minimum, so this getter can change
// the control and run OnChange.
TEST_F(SpinEditTest, ReadingValueConvertsWithoutClampingAndRepairsBadText)
{
    auto* s = new TCSpinEdit(form);
    s->SetMinValue(10);
    s->SetMaxValue(10000);
    std::vector<std::string> seen;
    s->OnChange = [&](TObject*) { seen.push_back(s->Text()); };
    Testing::ReplaceText(*s, "5");
    EXPECT_EQ(s->Value(), 5);  // not clamped
    Testing::ReplaceText(*s, "abc");
    // Forgets the changes made by the two replacements, so that what is recorded next comes from
    // the getter alone.
    seen.clear();
    EXPECT_EQ(s->Value(), 10);
    EXPECT_EQ(s->Text(), "10");
    EXPECT_EQ(seen, std::vector<std::string>{"10"});  // the replacement runs OnChange
    // Empty text is no number either and gives the minimum as well.
    s->SetText("");
    EXPECT_EQ(s->Value(), 10);
}

TEST_F(SpinEditTest, ButtonsStepAndClamp)
{
    auto* s = new TCSpinEdit(form);
    s->SetMinValue(-2);
    s->SetMaxValue(15);
    s->SetValue(14);
    Spy spy;
    s->OnChange = spy.Fn();
    // One step takes 14 to the maximum of 15.
    Testing::SpinButton(*s, +1);
    EXPECT_EQ(s->Value(), 15);
    // The step to 16 is clamped back to 15. Nothing changes, so the handler is not run and the
    // count stays at 1.
    Testing::SpinButton(*s, +1);
    EXPECT_EQ(s->Value(), 15);
    EXPECT_EQ(spy.calls, 1);
    Testing::SpinButton(*s, -1);
    EXPECT_EQ(s->Value(), 14);
    EXPECT_EQ(spy.calls, 2);
}

// ---------------------------------------------------------------- combo box, tab control, list box, grid

using ListsTest = ControlsTest;

TEST_F(ListsTest, ComboChoiceByProgramRunsNothingAndReplacedTextKeepsTheChoice)
{
    auto* c = new TComboBox(form);
    c->SetBounds(8, 8, 97, 21);
    // The literals in the source are UTF-8. Cp1250 turns them into the single-byte form that the
    // controls keep.
    c->Items().Add(Cp1250("nízká"));
    c->Items().Add(Cp1250("střední"));
    c->Items().Add(Cp1250("vysoká"));
    Spy spy;
    c->OnChange = spy.Fn();
    c->SetItemIndex(1);
    EXPECT_EQ(spy.calls, 0);
    EXPECT_EQ(c->Text(), Cp1250("střední"));
    // Replacing the text of the chosen row, as a change of language does, must leave the choice
    // alone and update the text shown.
    c->Items().SetStrings(1, "medium");
    EXPECT_EQ(c->ItemIndex(), 1);
    EXPECT_EQ(c->Text(), "medium");
    EXPECT_EQ(Testing::ScreenText(*c), "medium");
    EXPECT_EQ(spy.calls, 0);
    // The user's choice does run the handler, unlike SetItemIndex above.
    Testing::Choose(*c, 2);
    EXPECT_EQ(c->ItemIndex(), 2);
    EXPECT_EQ(spy.calls, 1);
    // With no rows left the choice falls back to -1 and the text is empty.
    c->Items().Clear();
    EXPECT_EQ(c->ItemIndex(), -1);
    EXPECT_EQ(c->Text(), "");
}

TEST_F(ListsTest, TabChoiceByProgramRunsNothingAndTextsChangeInPlace)
{
    auto* t = new TTabControl(form);
    t->SetBounds(2, 1, 390, 265);
    t->Tabs().Add("Osy");
    t->Tabs().Add(Cp1250("Rozhraní"));
    t->Tabs().Add(Cp1250("Nástroje"));
    std::vector<int> seen;
    t->OnChange = [&](TObject*) { seen.push_back(t->TabIndex()); };
    // Adding tabs to an empty control selects the first one, with no call needed.
    EXPECT_EQ(t->TabIndex(), 0);
    t->SetTabIndex(2);
    EXPECT_TRUE(seen.empty());
    // Only the caption changes. The tab stays chosen and the handler still has not run.
    t->Tabs().SetStrings(2, "Tools");
    EXPECT_EQ(t->TabIndex(), 2);
    // For a tab control ScreenText gives the captions joined by line breaks.
    EXPECT_EQ(Testing::ScreenText(*t), "Osy\nRozhraní\nTools");
    Testing::ChooseTab(*t, 1);
    EXPECT_EQ(seen, std::vector<int>{1});
}

TEST_F(ListsTest, ListBoxSelectionAndClicks)
{
    auto* l = new TListBox(form);
    l->SetBounds(0, 0, 300, 177);
    for (const char* s : {"A", "B", "C"})
        l->Items().Add(s);
    Spy click, dbl;
    l->OnClick = click.Fn();
    l->OnDblClick = dbl.Fn();
    // Filling a list selects nothing, unlike the tab control, which starts at its first entry.
    EXPECT_EQ(l->ItemIndex(), -1);
    // A selection made by the program does not count as a click.
    l->SetItemIndex(2);
    EXPECT_EQ(l->ItemIndex(), 2);
    EXPECT_EQ(click.calls, 0);
    Testing::SelectRow(*l, 1);
    EXPECT_EQ(l->ItemIndex(), 1);
    EXPECT_EQ(click.calls, 1);
    // The double click also moves the selection, here from row 1 to row 0, before the result is
    // read.
    Testing::DblClickRow(*l, 0);
    EXPECT_EQ(l->ItemIndex(), 0);
    EXPECT_EQ(dbl.calls, 1);
    // The index -1 is valid here and clears the selection.
    l->SetItemIndex(-1);
    EXPECT_EQ(l->ItemIndex(), -1);
    l->Items().Clear();
    EXPECT_EQ(l->ItemIndex(), -1);
    EXPECT_EQ(l->Count(), 0);
}

// A caret key selects the row the caret lands on, also when the caret does not
// move (a fresh list, the first or the last row), as the user's selection.
TEST_F(ListsTest, CaretKeysSelectTheRowUnderTheCaret)
{
    struct Case {
        int rows;
        int selected;  // before the key (-1: none)
        int key;
        int expected;
    };
    for (const Case& c : {Case{1, -1, vkDown, 0}, Case{1, -1, vkUp, 0}, Case{1, -1, vkHome, 0},
                          Case{1, -1, vkEnd, 0}, Case{1, -1, vkNext, 0}, Case{1, -1, vkPrior, 0},
                          Case{3, -1, vkEnd, 2}, Case{3, -1, vkHome, 0}, Case{3, 0, vkDown, 1},
                          Case{3, 2, vkDown, 2}, Case{3, 0, vkUp, 0}, Case{3, 1, vkUp, 0}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, row " << c.selected << ", key " << c.key);
        auto* l = new TListBox(form);
        l->SetBounds(0, 0, 300, 177);
        for (int i = 0; i < c.rows; ++i)
            l->Items().Add("Row " + IntToStr(i));
        l->SetItemIndex(c.selected);
        Spy click;
        l->OnClick = click.Fn();
        Testing::Focus(*l);
        Testing::PressKey(*l, c.key);
        EXPECT_EQ(l->ItemIndex(), c.expected);
        EXPECT_EQ(click.calls, 1);
        delete l;
    }
    auto* empty = new TListBox(form);
    Spy click;
    empty->OnClick = click.Fn();
    Testing::Focus(*empty);
    Testing::PressKey(*empty, vkDown);
    EXPECT_EQ(empty->ItemIndex(), -1);
    EXPECT_EQ(click.calls, 0);
}

TEST_F(ListsTest, StringGridHoldsCellsAndSelectsWholeRows)
{
    auto* g = new TStringGrid(form);
    g->SetBounds(1, 24, 380, 233);
    g->SetColCount(6);
    g->SetRowCount(1);
    g->SetDefaultColWidth(75);
    EXPECT_EQ(g->Row(), 0);
    // Growing the grid makes room first. Cells written outside the present size are dropped, as
    // the write to column 9, row 9 shows.
    g->SetRowCount(3);
    for (int r = 0; r < 3; ++r)
        g->SetCells(0, r, "M" + IntToStr(r));
    g->SetCells(9, 9, "outside");  // ignored
    EXPECT_EQ(g->Cells(0, 2), "M2");
    // Reading outside the grid gives an empty text instead of an error.
    EXPECT_EQ(g->Cells(9, 9), "");
    Spy dbl;
    g->OnDblClick = dbl.Fn();
    Testing::SelectRow(*g, 2);
    // Selection() reports the same row that the user picked, as a range.
    EXPECT_EQ(g->Selection().Top, 2);
    Testing::DblClickRow(*g, 1);
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(dbl.calls, 1);
    // Row 1 is current when the grid shrinks to a single row, so the current row moves to 0, the
    // last one left, and the cells of the removed rows read as empty.
    g->SetRowCount(1);
    EXPECT_EQ(g->Row(), 0);
    EXPECT_EQ(g->Cells(0, 1), "");
}

// Rows and texts set by the program reach the screen, the keys and the mouse at
// once, also a million of them, and show in the grid's font.
TEST_F(ListsTest, StringGridRowsJustSetTakeKeysClicksAndPaints)
{
    auto* g = new TStringGrid(form);
    g->SetBounds(1, 24, 380, 233);
    g->SetColCount(2);
    g->SetRowCount(1);
    g->SetDefaultColWidth(75);
    Testing::ProcessEvents();
    Testing::Focus(*g);
    g->SetRowCount(4);
    g->SetCells(1, 3, "MM");
    for (int i = 0; i < 3; ++i)
        Testing::PressKey(*g, vkDown);
    EXPECT_EQ(g->Row(), 3);
    const int rowY = g->DefaultRowHeight() * 3 + g->DefaultRowHeight() / 2;
    const TColor cell = Testing::Pixel(*g, 140, rowY);
    int ink = 0;
    for (int x = 77; x < 110; ++x)
        ink += Testing::Pixel(*g, x, rowY) != cell;
    EXPECT_GT(ink, 2) << "no text in row 3";

    g->SetRowCount(1000000);
    g->SetCells(0, 999999, "last");
    Testing::PressKey(*g, vkEnd, ssCtrl);
    EXPECT_EQ(g->Row(), 999999);
    g->SetRowCount(3);
    g->SetCells(0, 2, "x");
    Testing::ClickAt(*g, 20, g->DefaultRowHeight() * 2 + 3);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Cells(0, 2), "x");
}

// ---------------------------------------------------------------- buttons

using ButtonTest = ControlsTest;

TEST_F(ButtonTest, BitBtnKindsGiveCaptionResultAndRole)
{
    auto* ok = new TBitBtn(form);
    ok->SetKind(bkOK);
    auto* cancel = new TBitBtn(form);
    cancel->SetKind(bkCancel);
    // Comes after SetKind, which brings a caption of its own; the later call wins, while the
    // result and the role of the kind remain.
    cancel->SetCaption("Storno");
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_EQ(ok->ModalResult(), mrOk);
    EXPECT_TRUE(ok->Default());
    EXPECT_EQ(cancel->ModalResult(), mrCancel);
    EXPECT_TRUE(cancel->Cancel());
    EXPECT_EQ(Testing::ScreenText(*cancel), "Storno");
}

TEST_F(ButtonTest, SpeedButtonsOfAGroupAreExclusiveAndTakeNoFocus)
{
    auto* e = new TEdit(form);
    Spy exits;
    e->OnExit = exits.Fn();
    TSpeedButton* b[3];
    for (int i = 0; i < 3; ++i) {
        b[i] = new TSpeedButton(form);
        // The left edges are 12, 93 and 174, so the 81 wide buttons touch without overlapping.
        b[i]->SetBounds(12 + 81 * i, 125, 81, 22);
        // A shared group index other than zero ties the buttons together.
        b[i]->SetGroupIndex(1);
    }
    b[0]->SetDown(true);
    Spy click;
    b[1]->OnClick = click.Fn();
    // The edit gets the focus first. If a click on a speed button took it away, the exit counter
    // would show it.
    e->SetFocus();
    Testing::Click(*b[1]);
    EXPECT_EQ(click.calls, 1);
    EXPECT_TRUE(b[1]->Down());
    EXPECT_FALSE(b[0]->Down());
    Testing::Click(*b[1]);  // stays down: one of the group is always down
    EXPECT_TRUE(b[1]->Down());
    // The second click leaves the button down, yet still runs OnClick.
    EXPECT_EQ(click.calls, 2);
    EXPECT_EQ(exits.calls, 0);
    EXPECT_EQ(form->ActiveControl(), e);
}

// ---------------------------------------------------------------- labels, shapes, gauges, panels

using LookTest = ControlsTest;

TEST_F(LookTest, SymbolFontShowsGreekAndOtherFontsTheCodePage)
{
    auto* greek = new TLabel(form);
    greek->Font().SetName("Symbol");
    greek->SetCaption(std::string("e") + "\xA2" + "abdmrt" + "\xB2\xA5");
    EXPECT_EQ(Testing::ScreenText(*greek), "ε′αβδμρτ″∞");
    auto* plain = new TLabel(form);
    plain->SetCaption("\xE8\xED" "slo");
    EXPECT_EQ(Testing::ScreenText(*plain), "číslo");
    const std::string family = Testing::ScreenFontFamily(*plain);
    const std::vector<std::string> sans = {"MS Sans Serif", "Nimbus Sans", "Liberation Sans", "Arial", "DejaVu Sans Condensed",
                                           "DejaVu Sans"};
    EXPECT_NE(std::find(sans.begin(), sans.end(), family), sans.end()) << family;
    plain->Font().SetName("Symbol");  // a later font change is taken over
    EXPECT_EQ(Testing::ScreenText(*plain), Cp1250ToUtf8("") + SymbolToUtf8("\xE8\xED" "slo"));
}

// Children keep the coordinates of the layout: the frame's top line runs
// through the caption's middle, and the inside is the group's colour.
TEST_F(LookTest, GroupBoxFrameRunsThroughItsCaption)
{
    auto* group = new TGroupBox(form);
    group->SetBounds(10, 10, 120, 80);
    group->SetCaption("Osy");
    // The frame's top line is expected at half the height of the caption, measured with the form's
    // font.
    const int half = form->Canvas().TextHeight("Osy") / 2;
    // Makes sure the font has a real height, or the pixel checks below would prove little.
    ASSERT_GT(half, 2);
    // The group starts at 10, 10, so this point lies outside it and gives the plain colour of the
    // form.
    const TColor face = Testing::Pixel(*form, 5, 5);
    EXPECT_EQ(Testing::Pixel(*group, 100, half), 0x808080u);  // the top line, right of the caption
    EXPECT_EQ(Testing::Pixel(*group, 0, 40), 0x808080u);
    EXPECT_EQ(Testing::Pixel(*group, 60, 16), face);  // where the first row of controls sits
    EXPECT_EQ(Testing::Pixel(*group, 60, 50), face);
    EXPECT_EQ(Testing::ScreenText(*group), "Osy");
}

TEST_F(LookTest, ColoursKeepRedInTheLowByte)
{
    auto* s = new TShape(form);
    s->SetBounds(10, 10, 17, 17);
    // Colours are stored as blue, green, red from the high byte down, so 0x0000FF is pure red and
    // 0xFF0000 pure blue.
    s->Brush().SetColor(0x0000FF);
    EXPECT_EQ(Testing::Pixel(*s, 8, 8), 0x0000FFu);
    s->Brush().SetColor(0xFF0000);  // taken over behind the program's back
    EXPECT_EQ(Testing::Pixel(*s, 8, 8), 0xFF0000u);
    EXPECT_EQ(Testing::Pixel(*s, 0, 0), clBlack);  // the pen outline
    // A coloured label one pixel high serves as a line: row 50 is black, and two rows below it the
    // form shows again.
    auto* cross = new TLabel(form);
    cross->SetAutoSize(false);
    cross->SetBounds(50, 50, 21, 1);
    cross->SetColor(clBlack);
    EXPECT_EQ(Testing::Pixel(*form, 60, 50), clBlack);
    EXPECT_EQ(Testing::Pixel(*form, 60, 52), clBtnFace);
}

TEST_F(LookTest, ErrorLineColoursAndText)
{
    auto* m = new TLabel(form);
    m->SetAutoSize(false);
    m->SetBounds(0, 100, 231, 17);
    m->SetAlignment(taCenter);
    m->SetLayout(tlCenter);
    // 255 is 0x0000FF, which is red.
    m->SetColor(255);
    m->Font().SetColor(0xFFFFFF);
    m->SetCaption(Cp1250("Musí platit e_s>e_opt"));
    EXPECT_EQ(Testing::ScreenText(*m), "Musí platit e_s>e_opt");
    // A corner point is taken because the centred text could cover the middle.
    EXPECT_EQ(Testing::Pixel(*m, 2, 2), 255u);
    // Empty text and the form's colour make the line invisible again. The point checked is about
    // the middle of the 231 by 17 label.
    m->SetCaption("");
    m->SetColor(clBtnFace);
    EXPECT_EQ(Testing::Pixel(*m, 115, 8), clBtnFace);
}

TEST_F(LookTest, GaugeShowsTheCentredPercentage)
{
    auto* g = new TCGauge(form);
    g->SetBounds(8, 56, 209, 17);
    g->SetProgress(50);
    EXPECT_EQ(g->PercentDone(), 50);
    EXPECT_EQ(Testing::ScreenText(*g), "50%");
    // 150 lies beyond the maximum of 100 and is clamped.
    g->SetProgress(150);
    EXPECT_EQ(g->Progress(), 100);
    g->SetMaxValue(0);
    EXPECT_EQ(g->PercentDone(), 0);  // an empty range shows 0, never divides by zero
}

TEST_F(LookTest, DisabledGroupBoxDisablesItsControls)
{
    auto* g = new TGroupBox(form);
    g->SetBounds(8, 8, 225, 41);
    // The group is the parent, so the edit is disabled through it and not through a flag of its
    // own.
    auto* e = new TEdit(g);
    e->SetBounds(8, 12, 209, 21);
    g->SetEnabled(false);
    // Enabled() tells the control's own flag, which the group does not touch. CanFocus() looks at
    // the parents too and therefore says no.
    EXPECT_TRUE(e->Enabled());
    EXPECT_FALSE(e->CanFocus());
    EXPECT_FALSE(Testing::ScreenEnabled(*e));
    EXPECT_THROW(e->SetFocus(), EInvalidOperation);
    g->SetEnabled(true);
    EXPECT_TRUE(e->CanFocus());
    EXPECT_NO_THROW(e->SetFocus());
}

TEST_F(LookTest, AlignClientFillsAndFollowsTheParent)
{
    auto* top = new TPanel(form);
    top->SetBounds(0, 0, 50, 40);
    // The top panel keeps its height of 40 and has its width stretched from 50 to the 400 of the
    // form.
    top->SetAlign(alTop);
    auto* box = new TPaintBox(form);
    box->SetAlign(alClient);
    EXPECT_EQ(top->Width(), 400);
    EXPECT_EQ(box->Top(), 40);
    // The client area left below the panel is 300 - 40 = 260 high.
    EXPECT_EQ(box->Height(), 260);
    form->SetClientWidth(300);
    form->SetClientHeight(100);
    // Lets pending resize events arrive before the new layout is read.
    Testing::ProcessEvents();
    EXPECT_EQ(box->Width(), 300);
    // The panel still takes 40 of the 100, which leaves 60.
    EXPECT_EQ(box->Height(), 60);
}

TEST_F(LookTest, PaintBoxPaintsWithItsColourAndFont)
{
    auto* box = new TPaintBox(form);
    box->SetBounds(0, 0, 100, 50);
    box->SetColor(clWhite);
    box->Font().SetSize(8);
    int paints = 0;
    box->OnPaint = [&](TObject*) {
        ++paints;
        TCanvas& c = box->Canvas();
        // The canvas carries the font and colour of the box when the handler starts, so a handler
        // need not set them up.
        EXPECT_EQ(c.Font().Size(), 8);
        EXPECT_EQ(c.Brush().Color(), clWhite);
        c.Pen().SetColor(clRed);
        c.MoveTo(0, 10);
        c.LineTo(50, 10);
    };
    EXPECT_EQ(Testing::Pixel(*box, 20, 10), clRed);
    EXPECT_EQ(Testing::Pixel(*box, 50, 10), clWhite);  // the end pixel is not drawn
    EXPECT_GT(paints, 0);
    EXPECT_GT(box->Canvas().TextWidth("abc"), 0);  // also outside a paint
}

TEST_F(LookTest, GlyphsAndPicturesAreTakenOver)
{
    auto* img = new TImage(form);
    img->SetBounds(0, 0, 30, 20);
    img->Canvas().Brush().SetColor(clBlue);
    img->Canvas().FillRect({0, 0, 30, 20});
    EXPECT_EQ(Testing::Pixel(*img, 5, 5), clBlue);
    auto* b = new TBitBtn(form);
    b->Glyph().SetSize(18, 18);
    b->Glyph().Canvas().Pen().SetColor(clRed);
    b->Glyph().Canvas().MoveTo(0, 0);
    // The diagonal runs through equal coordinates, so the point 3, 3 lies on it.
    b->Glyph().Canvas().LineTo(18, 18);
    EXPECT_EQ(b->Glyph().Pixel(3, 3), clRed);
    // Checks that a button with a glyph can be painted at all; the colour does not matter here.
    EXPECT_NO_THROW(Testing::Pixel(*b, 1, 1));
}

TEST(TStringsTest, IndexOutsideTheListRaises)
{
    // Overrides nothing, so the list is tested without any control behind it.
    struct Plain : TStrings {};
    Plain s;
    s.Add("a");
    // With one item the index 0 is the only valid one.
    EXPECT_THROW(s.Strings(1), Exception);
    EXPECT_THROW(s.SetStrings(-1, "x"), Exception);
    EXPECT_THROW(s.Delete(3), Exception);
    // Inserting at the front moves "a" from index 0 to 1.
    s.Insert(0, "b");
    EXPECT_EQ(s.IndexOf("a"), 1);
    EXPECT_EQ(s.IndexOf("zz"), -1);
}

}  // namespace
