/*
 * Builds a small two-menu form for each test and checks the toolkit's menus through it. Changes go
 * in through the menu items, while the Testing helpers click entries and report what is displayed,
 * so an item's stored state and its shown state are compared separately. The tests rely on the
 * order in which SetUp adds entries, because they look many of them up by index.
 */
#include <gtest/gtest.h>

#include "toolkit/Testing.h"
#include "toolkit/Vcl.h"
#include "toolkit/core/Cp1250.h"

namespace {

struct MenusTest : ::testing::Test {
    // Declared before menu because members initialise in declaration order and the menu's
    // constructor takes the form.
    TForm* form = new TForm(nullptr);
    TMainMenu* menu = new TMainMenu(form);
    TMenuItem* program = nullptr;
    TMenuItem* mixtures = nullptr;
    TMenuItem* quit = nullptr;
    TMenuItem* add = nullptr;
    TMenuItem* measured = nullptr;
    void SetUp() override
    {
        program = new TMenuItem(menu);
        program->SetCaption("&Program");
        program->Add("Exportovat hodnoty...");
        program->AddSeparator();
        quit = program->Add("&Konec");
        mixtures = menu->Add(Cp1250("&Směsi"));
        add = mixtures->Add(Cp1250("Přidat"));
        mixtures->Add("Upravit");
        mixtures->Add(Cp1250("Odstranit vše"));
        // A lone dash makes the same kind of entry as AddSeparator, and the tests check both
        // routes.
        mixtures->Add("-");
        measured = mixtures->Add(Cp1250("Přidat naměřené"));
        form->Show();
    }
    void TearDown() override { delete form; }
};

TEST_F(MenusTest, ItemsCountSeparatorsAndKeepTheirOrder)
{
    EXPECT_EQ(menu->Count(), 2);
    EXPECT_EQ(program->Count(), 3);
    EXPECT_TRUE(program->Items(1)->IsSeparator());
    EXPECT_EQ(program->Items(2), quit);
    EXPECT_EQ(mixtures->Items(4), measured);
    EXPECT_TRUE(mixtures->Items(3)->IsSeparator());
    // Five entries occupy indices 0 to 4, separator included, so 5 is the first index out of
    // range.
    EXPECT_THROW(mixtures->Items(5), EInvalidOperation);
    EXPECT_FALSE(Testing::ClickMenu(*program->Items(1)));
}

TEST_F(MenusTest, SeparatorsShowAsBareLines)
{
    for (TMenuItem* sep : {program->Items(1), mixtures->Items(3)}) {
        EXPECT_TRUE(Testing::ShowsSeparator(*sep));
        EXPECT_EQ(Testing::MenuText(*sep), "");  // a text would be drawn as a section title
        EXPECT_EQ(sep->Caption(), "-");
    }
    EXPECT_FALSE(Testing::ShowsSeparator(*measured));
    // The expected text is a plain literal although the caption went through Cp1250, so MenuText
    // reports in the source file's encoding, not the caption's.
    EXPECT_EQ(Testing::MenuText(*measured), "Přidat naměřené");
    // A caption set later turns an item into a separator and back.
    measured->SetCaption("-");
    EXPECT_TRUE(Testing::ShowsSeparator(*measured));
    EXPECT_EQ(Testing::MenuText(*measured), "");
    measured->SetCaption("&Konec");
    EXPECT_FALSE(Testing::ShowsSeparator(*measured));
    EXPECT_EQ(Testing::MenuText(*measured), "&Konec");
}

TEST_F(MenusTest, AnItemNeverChecksItself)
{
    quit->SetChecked(true);
    std::vector<bool> seen;
    // Records the state as the handler sees it. A toggle before the handler would give false,
    // true; one after it would give true, false.
    quit->OnClick = [&](TObject*) { seen.push_back(quit->Checked()); };
    EXPECT_TRUE(Testing::ClickMenu(*quit));
    EXPECT_TRUE(Testing::ClickMenu(*quit));
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    quit->SetChecked(false);
    EXPECT_TRUE(Testing::ClickMenu(*quit));
    EXPECT_FALSE(quit->Checked());
}

TEST_F(MenusTest, ADisabledTopLevelItemDisablesItsWholeMenu)
{
    int clicks = 0;
    add->OnClick = [&](TObject*) { ++clicks; };
    mixtures->SetEnabled(false);
    // add itself is still enabled here, so the refusal comes from its parent alone.
    EXPECT_FALSE(Testing::ClickMenu(*add));
    EXPECT_EQ(clicks, 0);
    mixtures->SetEnabled(true);
    EXPECT_TRUE(Testing::ClickMenu(*add));
    EXPECT_EQ(clicks, 1);
    add->SetEnabled(false);
    EXPECT_FALSE(Testing::ClickMenu(*add));
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenusTest, CaptionsChangeAndAMenuHandlerIsGuarded)
{
    mixtures->Items(0)->SetCaption("&Add");
    EXPECT_EQ(add->Caption(), "&Add");
    add->OnClick = [](TObject*) { throw Exception(Cp1250("Tento materiál nelze odstarnit")); };
    // The click still counts as delivered when the handler throws; the exception's text ends up
    // among the messages.
    EXPECT_TRUE(Testing::ClickMenu(*add));
    EXPECT_EQ(Testing::MessageTexts(), std::vector<std::string>{Cp1250("Tento materiál nelze odstarnit")});
    EXPECT_THROW(add->Click(), Exception);  // the program's own call is not guarded
}

TEST_F(MenusTest, TheMenuBarTakesRoomAboveTheClientArea)
{
    form->SetClientHeight(300);
    EXPECT_EQ(form->ClientHeight(), 300);
    EXPECT_GT(form->Height(), 300);
    // Starts at -1 so that a handler that never ran can't pass for a click at row 0.
    int y = -1;
    form->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int Y) { y = Y; };
    Testing::ClickAt(*form, 10, 0);
    EXPECT_EQ(y, 0);  // client coordinates start below the menu
}

}  // namespace
