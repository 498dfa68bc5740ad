// The material list window as manager and as picker: selection after Remove, Up
// and Down, the in-use refusal, Esc and Enter, stale entries and the shared window.
#include <vector>

#include "EditorsFixture.h"
#include "ParamPrint.h"

using namespace editors_test;

namespace {

class ViewMaterialsTest : public EditorsFixture {
protected:
    TViewMaterialsForm* f() { return ViewMaterialsForm; }

    void OpenManager()
    {
        // The mode must be set before Show, because the window serves both as manager and as
        // picker and a Pick may have come before.
        f()->picked = nullptr;
        f()->manage = true;
        f()->Show();
    }

    // Reads the program's own list, while Entries reads what the window displays. Comparing both
    // shows whether the window has kept up.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (vorn::Material* m : Materials())
            names.push_back(m->name);
        return names;
    }

    std::vector<std::string> Entries() { return f()->MaterialsListBox->Items().All(); }
    int Selected() { return f()->MaterialsListBox->ItemIndex(); }
};

// One click on one button, with the state before and after it. The rows are counted from 0.
struct ListCase {
    const char* name;
    int count;     // materials A, B, C ... in the list
    int select;    // row selected before, -1: none
    int action;    // 0 Remove, 1 Up, 2 Down
    const char* order;  // names afterwards, one letter each
    int selected;  // row selected afterwards
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ViewMaterialsActions : public ViewMaterialsTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ViewMaterialsActions, OrderAndSelection)
{
    const ListCase& c = GetParam();
    for (int i = 0; i < c.count; ++i)
        NewMaterial(std::string(1, static_cast<char>('A' + i)));
    OpenManager();
    // With -1 no row is touched, and the window opened as manager has none selected by itself.
    if (c.select >= 0)
        Testing::SelectRow(*f()->MaterialsListBox, c.select);
    // The order here must match the action numbers in ListCase, which index this array.
    TControl* buttons[] = {f()->RemoveButton, f()->UpButton, f()->DownButton};
    const int paints = Testing::PaintCount(*MainForm);
    Testing::Click(*buttons[c.action]);
    std::string order;
    for (const std::string& n : Names())
        order += n;
    EXPECT_EQ(order, c.order);
    // What changed the order is drawn in the new order at once.
    if (order != std::string("ABC").substr(0, static_cast<std::size_t>(c.count))) {
        EXPECT_GT(Testing::PaintCount(*MainForm), paints);
    }
    EXPECT_EQ(Selected(), c.selected);
    // The entries follow the list.
    ASSERT_EQ(Entries().size(), Materials().size());
    for (std::size_t i = 0; i < Materials().size(); ++i)
        EXPECT_EQ(Entries()[i], Materials()[i]->ListText());
}

// After Remove the selection keeps its row: with B gone from ABC, C moves up into row 1. If the
// last row went, it steps back to the new last one, and an emptied list gives -1. Up and Down
// carry the selection along with the material: B moved up gives BAC with row 0 selected. At either
// end nothing moves.
INSTANTIATE_TEST_SUITE_P(Table, ViewMaterialsActions,
                         ::testing::Values(ListCase{"RemoveMiddle", 3, 1, 0, "AC", 1},
                                           ListCase{"RemoveLast", 3, 2, 0, "AB", 1},
                                           ListCase{"RemoveOnly", 1, 0, 0, "", -1},
                                           ListCase{"RemoveNone", 3, -1, 0, "ABC", -1},
                                           ListCase{"UpFirst", 3, 0, 1, "ABC", 0},
                                           ListCase{"UpSecond", 3, 1, 1, "BAC", 0},
                                           ListCase{"UpNone", 3, -1, 1, "ABC", -1},
                                           ListCase{"DownLast", 3, 2, 2, "ABC", 2},
                                           ListCase{"DownFirst", 3, 0, 2, "BAC", 1},
                                           ListCase{"DownNone", 2, -1, 2, "AB", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewMaterialsTest, AMaterialOfAMixtureIsNotRemoved)
{
    vorn::Material* a = NewMaterial("A");
    vorn::Material* b = NewMaterial("B");
    NewMixture(a, b);
    // A measured mixture is in the list as well, so the search for uses has to cope with a mixture
    // that has no materials.
    NewMeasuredMixture("measured");
    OpenManager();
    Testing::SelectRow(*f()->MaterialsListBox, 0);
    Testing::Click(*f()->RemoveButton);
    EXPECT_EQ(Testing::LastMessage().text, Cp1250("Tento materiál nelze odstarnit, protože je součástí směsi."));
    EXPECT_EQ(Materials().size(), 2u);
    EXPECT_EQ(Selected(), 0);
    // Without the computed mixture only the measured one is left, which uses no materials.
    delete Mixtures().front();
    // The list holds plain pointers, so the deleted mixture must leave it before the next click
    // searches the mixtures again.
    Mixtures().erase(Mixtures().begin());
    Testing::ClearMessages();
    // Row 0 is still selected after the refusal, so the same click now removes A.
    Testing::Click(*f()->RemoveButton);
    EXPECT_TRUE(Testing::Messages().empty());
    EXPECT_EQ(Names(), std::vector<std::string>{"B"});
}

TEST_F(ViewMaterialsTest, EscapeRemovesInTheManagerOnly)
{
    vorn::Material* a = NewMaterial("A");
    NewMaterial("B");
    OpenManager();
    Testing::SelectRow(*f()->MaterialsListBox, 1);
    Testing::PressKey(*f(), vkEscape);
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    // The same window is used as picker next, so the manager is closed first; a Pick over an open
    // manager has its own test.
    f()->Hide();

    // The steps are handed over before Pick is called, because Pick returns only when the window
    // has been answered.
    WhenShown([this] {
        EXPECT_FALSE(f()->RemoveButton->Visible());
        EXPECT_FALSE(f()->AddButton->Visible());
        EXPECT_EQ(Selected(), 0);  // the preselection
        // In the picker Escape neither removes the selected material nor closes the window, so OK
        // is still needed to end it.
        Testing::PressKey(*f(), vkEscape);
        EXPECT_TRUE(f()->Visible());
        Testing::Click(*f()->OKButton);
    });
    EXPECT_EQ(f()->Pick(a), a);
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
}

TEST_F(ViewMaterialsTest, PickerHandsBackTheChoice)
{
    vorn::Material* a = NewMaterial("A");
    vorn::Material* b = NewMaterial("B");
    PickRow(1);
    EXPECT_EQ(f()->Pick(a), b);
    // The window must not hold on to the choice after handing it back, or a later showing could
    // meet an old pointer.
    EXPECT_EQ(f()->picked, nullptr);
    // OK with nothing selected: null.
    PickRow(-1);
    EXPECT_EQ(f()->Pick(nullptr), nullptr);
    // The close box hands back the preselection.
    WhenShown([this] {
        // Row 0 is A while the preselection is B, so getting B back shows that the close box drops
        // the new selection.
        Testing::SelectRow(*f()->MaterialsListBox, 0);
        Testing::CloseBox(*f());
    });
    EXPECT_EQ(f()->Pick(b), b);
    // A double click confirms in the picker.
    WhenShown([this] { Testing::DblClickRow(*f()->MaterialsListBox, 0); });
    EXPECT_EQ(f()->Pick(nullptr), a);
}

TEST_F(ViewMaterialsTest, AnOpenManagerMakesWayForThePicker)
{
    vorn::Material* a = NewMaterial("A");
    OpenManager();
    WhenShown([this] {
        EXPECT_FALSE(f()->EditButton->Visible());
        Testing::SelectRow(*f()->MaterialsListBox, 0);
        Testing::Click(*f()->OKButton);
    });
    EXPECT_EQ(f()->Pick(nullptr), a);
    EXPECT_TRUE(Testing::Messages().empty());
    // When the picker is done the manager is back on the screen, with its mode and the buttons
    // that the picker had hidden.
    EXPECT_TRUE(f()->Visible());
    EXPECT_TRUE(f()->manage);
    EXPECT_TRUE(f()->AddButton->Visible());
    EXPECT_TRUE(f()->DownButton->Visible());
}

TEST_F(ViewMaterialsTest, StaleEntriesAreLeftAlone)
{
    NewMaterial("A");
    NewMaterial("B");
    OpenManager();
    Testing::SelectRow(*f()->MaterialsListBox, 1);
    // Removed behind the window's back.
    for (vorn::Material* m : Materials())
        delete m;
    Materials().clear();
    // The program's list is not empty now, but the selected row 1 still stands for the deleted B.
    // The buttons must notice that B is gone and neither touch its memory nor act on C instead.
    NewMaterial("C");
    for (TControl* b : std::vector<TControl*>{f()->EditButton, f()->RemoveButton, f()->UpButton, f()->DownButton})
        Testing::Click(*b);
    EXPECT_EQ(Names(), std::vector<std::string>{"C"});
    EXPECT_TRUE(Testing::Messages().empty());
    EXPECT_TRUE(Testing::ModalForms().empty());
}

TEST_F(ViewMaterialsTest, AddSelectsTheNewMaterialOrNothing)
{
    NewMaterial("A");
    OpenManager();
    // With OK the new material goes to the end of the list and is selected, here in row 1.
    WhenShown([] { Testing::Click(*EditMaterialForm->OKButton); });
    Testing::Click(*f()->AddButton);
    EXPECT_EQ(Materials().size(), 2u);
    EXPECT_EQ(Selected(), 1);
    // A cancelled Add leaves two materials and clears the selection instead of going back to the
    // earlier row.
    WhenShown([] { Testing::Click(*EditMaterialForm->StornoButton); });
    Testing::Click(*f()->AddButton);
    EXPECT_EQ(Materials().size(), 2u);
    EXPECT_EQ(Entries().size(), 2u);
    EXPECT_EQ(Selected(), -1);
}

TEST_F(ViewMaterialsTest, EditReselectsAndRefreshesTheMixtureList)
{
    NewMaterial("A");
    vorn::Material* b = NewMaterial("B");
    NewMixture(Materials()[0], b, "mix");
    // The mixture window is open beside the manager, and its entry names the materials used, so
    // renaming B makes that entry out of date until it is refreshed.
    ViewMixturesForm->Show();
    OpenManager();
    WhenShown([] {
        EXPECT_FALSE(EditMaterialForm->StornoButton->Visible());
        EXPECT_EQ(EditMaterialForm->OKButton->Left(), 80);
        Testing::ReplaceText(*EditMaterialForm->MaterialNameEdit, "glass");
        Testing::Click(*EditMaterialForm->OKButton);
    });
    // In the manager a double click opens the editor, whereas in the picker it confirms the
    // choice.
    Testing::DblClickRow(*f()->MaterialsListBox, 1);
    EXPECT_EQ(b->name, "glass");
    EXPECT_EQ(Selected(), 1);
    ASSERT_EQ(ViewMixturesForm->MixturesListBox->Count(), 1);
    EXPECT_NE(ViewMixturesForm->MixturesListBox->Items()[0].find("glass"), std::string::npos);
}

TEST_F(ViewMaterialsTest, EnterClosesTheManager)
{
    NewMaterial("A");
    OpenManager();
    Testing::SelectRow(*f()->MaterialsListBox, 0);
    // Enter just closes the manager; the selected material stays in the list.
    Testing::PressKey(*f(), vkReturn);
    EXPECT_FALSE(f()->Visible());
    EXPECT_EQ(Materials().size(), 1u);
}

}  // namespace
