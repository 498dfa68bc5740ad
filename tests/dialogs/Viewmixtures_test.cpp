// The mixture list window: selection after Remove, Up and Down, Edit by kind,
// Esc removing and Enter closing, Add with and without OK, stale entries.
#include <vector>

#include "EditorsFixture.h"
#include "ParamPrint.h"

using namespace editors_test;

namespace {

class ViewMixturesTest : public EditorsFixture {
protected:
    TViewMixturesForm* f() { return ViewMixturesForm; }

    void SetUp() override
    {
        // The base class makes the windows and resets the settings, so it must run before the
        // materials are made.
        EditorsFixture::SetUp();
        a = NewMaterial("A");
        b = NewMaterial("B");
    }

    // Joins the names from the program's own list; with names of one letter the result can be
    // compared with a short text such as "QPR".
    std::string Order()
    {
        std::string order;
        for (vorn::Mixture* m : Mixtures())
            order += m->name;
        return order;
    }

    int Selected() { return f()->MixturesListBox->ItemIndex(); }

    vorn::Material* a = nullptr;
    vorn::Material* b = nullptr;
};

// The mixtures are named P, Q, R and so on, so order reads as one letter for each mixture. A
// select of -1 leaves the list without a selection.
struct ListCase {
    const char* name;
    int count;
    int select;
    int action;  // 0 Remove, 1 Up, 2 Down
    const char* order;
    int selected;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ViewMixturesActions : public ViewMixturesTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ViewMixturesActions, OrderAndSelection)
{
    const ListCase& c = GetParam();
    for (int i = 0; i < c.count; ++i) {
        const std::string name(1, static_cast<char>('P' + i));
        // Computed and measured mixtures share the list.
        if (i == 1)
            NewMeasuredMixture(name);
        else
            NewMixture(a, b, name);
    }
    f()->Show();
    if (c.select >= 0)
        Testing::SelectRow(*f()->MixturesListBox, c.select);
    // Indexed by the action number of the case, so the buttons must stay in the order Remove, Up,
    // Down.
    TControl* buttons[] = {f()->RemoveButton, f()->UpButton, f()->DownButton};
    Testing::Click(*buttons[c.action]);
    EXPECT_EQ(Order(), c.order);
    EXPECT_EQ(Selected(), c.selected);
    // Stops the test if the counts differ, since the loop below uses the indexes of one list in
    // the other.
    ASSERT_EQ(f()->MixturesListBox->Count(), static_cast<int>(Mixtures().size()));
    for (std::size_t i = 0; i < Mixtures().size(); ++i)
        EXPECT_EQ(f()->MixturesListBox->Items()[static_cast<int>(i)], Mixtures()[i]->ListText());
}

// Row 1 is the measured mixture Q, so RemoveMiddle takes it out and UpSecond moves it past the
// computed P, giving QPR with row 0 selected. A removed last row hands the selection to the one
// before it, and removing the only one gives -1.
INSTANTIATE_TEST_SUITE_P(Table, ViewMixturesActions,
                         ::testing::Values(ListCase{"RemoveMiddle", 3, 1, 0, "PR", 1},
                                           ListCase{"RemoveLast", 3, 2, 0, "PQ", 1},
                                           ListCase{"RemoveOnly", 1, 0, 0, "", -1},
                                           ListCase{"RemoveNone", 2, -1, 0, "PQ", -1},
                                           ListCase{"UpFirst", 3, 0, 1, "PQR", 0},
                                           ListCase{"UpSecond", 3, 1, 1, "QPR", 0},
                                           ListCase{"DownLast", 3, 2, 2, "PQR", 2},
                                           ListCase{"DownFirst", 3, 0, 2, "QPR", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewMixturesTest, EditOpensTheEditorOfTheMixturesKind)
{
    NewMixture(a, b, "computed");
    NewMeasuredMixture("measured");
    f()->Show();
    WhenShown([] { Testing::CloseBox(*EditMeasuredMixtureForm); });
    Testing::SelectRow(*f()->MixturesListBox, 1);
    Testing::Click(*f()->EditButton);
    // ModalForms keeps the windows in the order they were opened, even after they close: one now,
    // and two after the double click further down.
    ASSERT_EQ(Testing::ModalForms().size(), 1u);
    EXPECT_EQ(Testing::ModalForms()[0], EditMeasuredMixtureForm);
    EXPECT_EQ(Selected(), 1);

    WhenShown([] {
        EXPECT_FALSE(EditMixtureForm->StornoButton->Visible());
        // Editing an existing mixture has no cancel button, and the typed name counts even when
        // the window is left by its close box.
        Testing::ReplaceText(*EditMixtureForm->MixtureNameEdit, "renamed");
        Testing::CloseBox(*EditMixtureForm);
    });
    Testing::DblClickRow(*f()->MixturesListBox, 0);
    ASSERT_EQ(Testing::ModalForms().size(), 2u);
    EXPECT_EQ(Testing::ModalForms()[1], EditMixtureForm);
    EXPECT_EQ(Mixtures()[0]->name, "renamed");
    EXPECT_EQ(Selected(), 0);
    // The list entry must show the new name without the window being opened again.
    EXPECT_EQ(f()->MixturesListBox->Items()[0], Mixtures()[0]->ListText());
}

TEST_F(ViewMixturesTest, EscapeRemovesAndEnterCloses)
{
    NewMixture(a, b, "P");
    NewMixture(a, b, "Q");
    f()->Show();
    Testing::SelectRow(*f()->MixturesListBox, 0);
    // Escape acts as Remove here: P goes, Q moves up into row 0 and takes the selection. Enter
    // then closes the window and leaves Q alone.
    Testing::PressKey(*f(), vkEscape);
    EXPECT_EQ(Order(), "Q");
    EXPECT_EQ(Selected(), 0);
    Testing::PressKey(*f(), vkReturn);
    EXPECT_FALSE(f()->Visible());
    EXPECT_EQ(Order(), "Q");
}

TEST_F(ViewMixturesTest, AddSelectsTheNewMixtureAndRepaintsEvenWhenCancelled)
{
    NewMixture(a, b, "P");
    f()->Show();
    // Each row is set up before the button is clicked, because the click opens the picker and
    // waits for its answer. Row 1 is B and row 0 is A.
    auto choose = [] {
        PickRow(1);
        Testing::Click(*EditMixtureForm->Material2Button);
        PickRow(0);
        Testing::Click(*EditMixtureForm->Material1Button);
    };
    WhenShown([&] {
        choose();
        Testing::Click(*EditMixtureForm->OKButton);
    });
    Testing::Click(*f()->AddButton);
    EXPECT_EQ(Mixtures().size(), 2u);
    EXPECT_EQ(Selected(), 1);

    // Cancelled, the window still repaints the graphs once the editor is gone: one
    // paint more than the editor makes by itself, opened and cancelled alike.
    auto cancel = [] { Testing::Click(*EditMixtureForm->StornoButton); };
    // This first cancelled Add is not counted. It leaves the editor as a cancelled showing does,
    // so both measured runs below start from the same state.
    WhenShown(cancel);
    Testing::Click(*f()->AddButton);
    int paints = MainForm->paintCount;
    // Opens the editor directly, prepared for adding but without the list window, to learn how
    // many paints belong to the editor alone.
    EditMixtureForm->SetMixture(nullptr);
    EditMixtureForm->modalAdd = true;
    WhenShown(cancel);
    EditMixtureForm->ShowModal();
    const int editorPaints = MainForm->paintCount - paints;
    paints = MainForm->paintCount;
    WhenShown(cancel);
    Testing::Click(*f()->AddButton);
    // The exact difference matters: one paint more comes from the list window after the editor has
    // closed, even though nothing was added.
    EXPECT_EQ(MainForm->paintCount - paints, editorPaints + 1);
    EXPECT_EQ(Mixtures().size(), 2u);
    EXPECT_EQ(f()->MixturesListBox->Count(), 2);
    EXPECT_EQ(Selected(), -1);
}

TEST_F(ViewMixturesTest, StaleEntriesAreLeftAlone)
{
    NewMixture(a, b, "P");
    NewMixture(a, b, "Q");
    f()->Show();
    Testing::SelectRow(*f()->MixturesListBox, 1);
    // The mixtures vanish without the window being told, so its row 1 still stands for the deleted
    // Q when the buttons are clicked.
    for (vorn::Mixture* m : Mixtures())
        delete m;
    Mixtures().clear();
    for (TControl* button : std::vector<TControl*>{f()->EditButton, f()->RemoveButton, f()->UpButton})
        Testing::Click(*button);
    EXPECT_TRUE(Mixtures().empty());
    EXPECT_TRUE(Testing::Messages().empty());
    EXPECT_TRUE(Testing::ModalForms().empty());
    // A refresh builds the entries from the program's list again, so the two old rows disappear.
    f()->RefreshList();
    EXPECT_EQ(f()->MixturesListBox->Count(), 0);
}

}  // namespace
