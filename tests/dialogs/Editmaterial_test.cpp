// The material editor: the new material made at showing, validation and focus,
// slider coupling, cancel paths, database picks and the colour squares.
#include <cmath>
#include <tuple>

#include "EditorsFixture.h"
#include "ParamPrint.h"
#include "Separator.h"

using namespace editors_test;

namespace {

class EditMaterialTest : public EditorsFixture {
protected:
    TEditMaterialForm* f() { return EditMaterialForm; }

    // The editor opened for a new material, as the add command opens it.
    TModalResult Add(std::function<void()> body)
    {
        // The editor gets no material: it makes one while it is being shown, so the body already
        // finds it in Materials(). These fields must be set before ShowModal.
        f()->material = nullptr;
        f()->isNew = true;
        f()->modalAdd = true;
        WhenShown(std::move(body));
        return f()->ShowModal();
    }

    // Opens the editor on an existing material. With modalAdd off there is no Storno button, and
    // what the fields accept goes straight into the material.
    TModalResult Edit(vorn::Material* m, std::function<void()> body)
    {
        f()->material = m;
        f()->isNew = false;
        f()->modalAdd = false;
        WhenShown(std::move(body));
        return f()->ShowModal();
    }

    // Adds a material by confirming the editor untouched, so it gets what the editor proposes: the
    // defaults at first, later the values last accepted. The new one is the last in the list; null
    // means that none was kept.
    vorn::Material* AddOne()
    {
        Add([this] { Testing::Click(*f()->OKButton); });
        return Materials().empty() ? nullptr : Materials().back();
    }

    std::string Error() { return f()->MessageLabel->Caption(); }
    TWinControl* FocusOwner() { return f()->ActiveControl(); }
};

TEST_F(EditMaterialTest, FirstAddWithoutSettingsFileMakesTheDefaultMaterial)
{
    EXPECT_EQ(f()->context, &MainForm->context);
    vorn::Material* seen = nullptr;
    Add([&] {
        EXPECT_EQ(f()->EsEdit->Text(), "7");
        EXPECT_EQ(f()->EoptEdit->Text(), "1");
        EXPECT_EQ(f()->TauEdit->Text(), "5E-5");
        EXPECT_EQ(f()->AlfaEdit->Text(), "0");
        EXPECT_EQ(f()->BetaEdit->Text(), "1");
        // The e_s and e_opt sliders hold twice the value, so 7 stands at 14 and 1 at 2. The alfa
        // and beta sliders hold hundredths, so 1 stands at 100.
        EXPECT_EQ(f()->EsTrackBar->Position(), 14);
        EXPECT_EQ(f()->EoptTrackBar->Position(), 2);
        EXPECT_EQ(f()->TauTrackBar->Position(), 76);
        EXPECT_EQ(f()->AlfaTrackBar->Position(), 0);
        EXPECT_EQ(f()->BetaTrackBar->Position(), 100);
        EXPECT_EQ(f()->OKButton->Left(), 40);
        EXPECT_TRUE(f()->StornoButton->Visible());
        EXPECT_EQ(f()->StornoButton->Left(), 120);
        EXPECT_EQ(FocusOwner(), f()->MaterialNameEdit);
        // A failed ASSERT inside the body leaves only the lambda, not the test, which is why the
        // size is asserted again after the editor closes.
        ASSERT_EQ(Materials().size(), 1u);
        seen = Materials()[0];
        EXPECT_EQ(f()->material, seen);
        Testing::Click(*f()->OKButton);
    });
    ASSERT_EQ(Materials().size(), 1u);
    vorn::Material* m = Materials()[0];
    EXPECT_EQ(m, seen);
    EXPECT_EQ(m->name, "");
    EXPECT_EQ(m->parameters.es, 7);
    EXPECT_EQ(m->parameters.eopt, 1);
    EXPECT_EQ(m->parameters.tau, 5E-5);
    EXPECT_EQ(m->parameters.alfa, 0);
    EXPECT_EQ(m->parameters.beta, 1);
    EXPECT_EQ(m->count, 1000);
    EXPECT_DOUBLE_EQ(m->epsilon1Line->sweepMin, 0.1);
    EXPECT_DOUBLE_EQ(m->epsilon1Line->sweepMax, 1E15);
    // A palette row gives three colours for four curves: the Cole-Cole curve takes the first one
    // again, as it is not drawn with the others' colours in order.
    EXPECT_EQ(m->epsilon1Line->color, Row0[0]);
    EXPECT_EQ(m->epsilon2Line->color, Row0[1]);
    EXPECT_EQ(m->deltaLine->color, Row0[2]);
    EXPECT_EQ(m->coleColeLine->color, Row0[0]);
    EXPECT_TRUE(m->epsilon1Line->visible);
    EXPECT_FALSE(m->epsilon2Line->visible);
    EXPECT_FALSE(m->deltaLine->visible);
    EXPECT_TRUE(m->coleColeLine->visible);
    EXPECT_EQ(f()->Epsilon1Shape->Brush().Color(), Row0[0]);
    EXPECT_EQ(f()->DeltaShape->Brush().Color(), Row0[2]);
}

TEST_F(EditMaterialTest, SecondAddTakesTheFieldsCurvesAndNextPaletteRow)
{
    vorn::Material* first = AddOne();
    ASSERT_NE(first, nullptr);
    // The changes are made on an existing material and the window is left by its close box. They
    // must be stored all the same, because an edit is written when it is accepted and not at OK.
    Edit(first, [this] {
        Testing::ReplaceText(*f()->EsEdit, "12");
        Testing::Click(*f()->DeltaCheckBox);
        Testing::CloseBox(*f());
    });
    EXPECT_EQ(first->parameters.es, 12);
    EXPECT_TRUE(first->deltaLine->visible);
    // The new material starts from what the editor last held: e_s 12 and the delta curve shown.
    // The colours are not carried over but come from the next palette row.
    vorn::Material* second = AddOne();
    ASSERT_EQ(Materials().size(), 2u);
    EXPECT_EQ(second->parameters.es, 12);
    EXPECT_TRUE(second->deltaLine->visible);
    EXPECT_EQ(second->epsilon1Line->color, Row1[0]);
    EXPECT_EQ(second->name, "");
}

// The validation table, once with a decimal comma and once with a point.
struct ValidationCase {
    const char* name;
    int field;            // 0 e_s, 1 e_opt, 2 tau
    const char* before;   // typed into e_s first (accepted), or null
    PointComma typed;
    PointComma message;   // UTF-8; empty: accepted
    int focus;            // 0 e_s, 1 e_opt, 2 tau: where the focus goes; -1: it stays on the name
    double es, eopt, tau; // stored afterwards
};

// The locale is a plain const char*, which gtest would print as an address.
void PrintTo(const std::tuple<const char*, ValidationCase>& p, std::ostream* os)
{
    const auto& [locale, c] = p;
    *os << Quoted(locale) << ' ' << c.name << ' ' << Quoted(c.typed.point);
}

// The base is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base class.
class EditMaterialValidation : public EditMaterialTest,
                               public ::testing::WithParamInterface<std::tuple<const char*, ValidationCase>> {};

TEST_P(EditMaterialValidation, MessageFocusAndStoredValues)
{
    const auto& [locale, c] = GetParam();
    NumericLocale numeric(locale);
    ASSERT_TRUE(numeric.ok()) << locale;
    vorn::Material* m = AddOne();
    ASSERT_NE(m, nullptr);
    Edit(m, [&, c = c] {
        TEdit* fields[] = {f()->EsEdit, f()->EoptEdit, f()->TauEdit};
        if (c.before)
            Testing::ReplaceText(*f()->EsEdit, c.before);
        // The text changes while another field has the focus, as a slider changes it:
        // only a rejection that sends the focus to a field moves it.
        Testing::Focus(*f()->MaterialNameEdit);
        const bool comma = std::string(locale) != "C";
        fields[c.field]->SetText(comma ? c.typed.comma : c.typed.point);
        const std::string message = Cp1250(comma ? c.message.comma : c.message.point);
        EXPECT_EQ(Error(), message);
        EXPECT_EQ(FocusOwner(), c.focus < 0 ? f()->MaterialNameEdit : fields[c.focus]);
        EXPECT_EQ(m->parameters.es, c.es);
        EXPECT_EQ(m->parameters.eopt, c.eopt);
        EXPECT_EQ(m->parameters.tau, c.tau);
        if (!message.empty()) {
            // The next accepted value clears the line.
            const char* good[] = {"7", "1", "1E-6"};
            Testing::ReplaceText(*fields[c.field], good[c.field]);
            EXPECT_EQ(Error(), "");
            EXPECT_EQ(f()->MessageLabel->Color(), clBtnFace);
        }
        Testing::Click(*f()->OKButton);
    });
}

const ValidationCase validationCases[] = {
    {"EsBelowItsMinimum", 0, nullptr, {"0.005", "0,005"}, {"Musí platit e_s>=0.01", "Musí platit e_s>=0,01"}, 0, 7, 1, 5E-5},
    {"EsAtItsMaximum", 0, nullptr, "100000", "Musí platit e_s<100000", 0, 7, 1, 5E-5},
    {"EsAccepted", 0, nullptr, {"8.5", "8,5"}, "", -1, 8.5, 1, 5E-5},
    {"EsEmpty", 0, nullptr, "", "Špatně zadané číslo", 0, 7, 1, 5E-5},
    {"EsEqualToEopt", 0, nullptr, "1", "Musí platit e_s<>e_opt", 0, 7, 1, 5E-5},
    {"EsBelowEopt", 0, nullptr, {"0.5", "0,5"}, "Musí platit e_s>e_opt", -1, 7, 1, 5E-5},
    {"EoptEqualToEs", 1, nullptr, "7", "Musí platit e_s<>e_opt", -1, 7, 1, 5E-5},
    {"EoptAboveEs", 1, "3", "5", "Musí platit e_s>e_opt", -1, 3, 1, 5E-5},
    {"EoptBelowItsMinimum", 1, nullptr, "0", {"Musí platit e_opt>=0.01", "Musí platit e_opt>=0,01"}, 1, 7, 1, 5E-5},
    {"EoptAccepted", 1, nullptr, {"2.5", "2,5"}, "", -1, 7, 2.5, 5E-5},
    {"TauAboveOne", 2, nullptr, "2", "Musí platit tau<=1", 2, 7, 1, 5E-5},
    {"TauBelowItsMinimum", 2, nullptr, "1E-13", "Musí platit tau>=1E-12", 2, 7, 1, 5E-5},
    {"TauNotANumber", 2, nullptr, "abc", "Špatně zadané číslo. Zadejte např. 5e-5", 2, 7, 1, 5E-5},
    {"TauAccepted", 2, nullptr, "3E-7", "", -1, 7, 1, 3E-7},
};

// Each of the 14 cases runs with both separators, which makes 28 tests.
INSTANTIATE_TEST_SUITE_P(Table, EditMaterialValidation,
                         ::testing::Combine(::testing::Values("cs_CZ.utf8", "C"),
                                            ::testing::ValuesIn(validationCases)),
                         [](const auto& info) {
                             // Test names must be unique within the suite, so the locale is added
                             // as a suffix. It is compared as a string, because == on two char
                             // pointers would compare addresses.
                             return std::string(std::get<1>(info.param).name) +
                                    (std::string(std::get<0>(info.param)) == "C" ? "Point" : "Comma");
                         });

TEST_F(EditMaterialTest, RejectedEoptIsNotStoredThroughTheEsField)
{
    NumericLocale numeric("cs_CZ.utf8");
    vorn::Material* m = AddOne();
    Edit(m, [&] {
        // The refused 0 stays in the field while the material keeps e_opt 1. An e_s of 8 is valid
        // by itself, but the two are accepted as a pair, so it has to wait.
        Testing::ReplaceText(*f()->EoptEdit, "0");
        EXPECT_EQ(Error(), Cp1250("Musí platit e_opt>=0,01"));
        Testing::ReplaceText(*f()->EsEdit, "8");
        // The other field's message; the focus stays where the user typed.
        EXPECT_EQ(Error(), Cp1250("Musí platit e_opt>=0,01"));
        EXPECT_EQ(FocusOwner(), f()->EsEdit);
        EXPECT_EQ(m->parameters.es, 7);
        EXPECT_EQ(m->parameters.eopt, 1);
        Testing::ReplaceText(*f()->EoptEdit, "2");
        EXPECT_EQ(Error(), "");
        // The 8 typed earlier is stored now, together with the 2 that made the pair valid.
        EXPECT_EQ(m->parameters.es, 8);
        EXPECT_EQ(m->parameters.eopt, 2);
        Testing::Click(*f()->OKButton);
    });
}

TEST_F(EditMaterialTest, LeavingAFieldThatIsNotANumberKeepsTheFocus)
{
    vorn::Material* m = AddOne();
    Edit(m, [&] {
        // Text that is no number, the empty text included, pulls the focus back when the user
        // leaves the field. A valid text has to be typed before another field can be reached.
        Testing::ReplaceText(*f()->TauEdit, "abc");
        Testing::Focus(*f()->MaterialNameEdit);
        EXPECT_EQ(FocusOwner(), f()->TauEdit);
        Testing::ReplaceText(*f()->TauEdit, "1E-6");
        Testing::ReplaceText(*f()->EsEdit, "");
        Testing::Focus(*f()->EoptEdit);
        EXPECT_EQ(FocusOwner(), f()->EsEdit);
        // A number out of range does not hold the focus.
        Testing::ReplaceText(*f()->EsEdit, "0");
        Testing::Focus(*f()->EoptEdit);
        EXPECT_EQ(FocusOwner(), f()->EoptEdit);
        Testing::CloseBox(*f());
    });
    // The value that released the focus was stored, and closing with e_s out of range did not undo
    // it.
    EXPECT_EQ(m->parameters.tau, 1E-6);
}

TEST_F(EditMaterialTest, SliderMessagesMoveTheFocusOnlyWhereTheTableSays)
{
    vorn::Material* m = AddOne();
    Edit(m, [&] {
        // e_opt slider to 7 = e_s: the e_opt handler's equality message leaves the focus.
        Testing::Focus(*f()->EoptTrackBar);
        // The slider holds twice the value, so 14 means 7. In the second half 2 means 1, which
        // makes the same equality arise from the other side.
        Testing::Slide(*f()->EoptTrackBar, 14);
        EXPECT_EQ(Error(), Cp1250("Musí platit e_s<>e_opt"));
        EXPECT_EQ(FocusOwner(), f()->EoptTrackBar);
        // e_s slider to 1 = e_opt: the e_s handler's sends it to the field.
        Testing::ReplaceText(*f()->EoptEdit, "1");
        Testing::Focus(*f()->EsTrackBar);
        Testing::Slide(*f()->EsTrackBar, 2);
        EXPECT_EQ(FocusOwner(), f()->EsEdit);
        // Neither slider move reached the material, as both made e_s and e_opt equal.
        EXPECT_EQ(m->parameters.es, 7);
        EXPECT_EQ(m->parameters.eopt, 1);
        Testing::Click(*f()->OKButton);
    });
}

TEST_F(EditMaterialTest, SlidersAndFieldsAreCoupledOneWayAtATime)
{
    NumericLocale numeric("cs_CZ.utf8");
    vorn::Material* m = AddOne();
    Edit(m, [&] {
        Testing::Focus(*f()->TauTrackBar);
        Testing::Slide(*f()->TauTrackBar, 35);
        EXPECT_EQ(f()->TauEdit->Text(), "1E-9");
        EXPECT_DOUBLE_EQ(m->parameters.tau, 1E-9);
        // The slider writes the field and the field sets the slider. The position must come out of
        // that round unchanged, or the slider would jump under the user's hand.
        EXPECT_EQ(f()->TauTrackBar->Position(), 35);
        Testing::ReplaceText(*f()->TauEdit, "3E-7");
        EXPECT_EQ(f()->TauTrackBar->Position(), 54);
        // The slider has whole positions and 3E-7 lies between two of them or near one, so moving
        // it must not write its own value back over the typed one.
        EXPECT_EQ(m->parameters.tau, 3E-7);

        Testing::Focus(*f()->EsTrackBar);
        // Position 0 would mean 0, which e_s does not allow, so the field gets the minimum of 0.01
        // instead.
        Testing::Slide(*f()->EsTrackBar, 0);
        EXPECT_EQ(f()->EsEdit->Text(), "0,01");
        // An odd position gives a half: 21 / 2 = 10.5.
        Testing::Slide(*f()->EsTrackBar, 21);
        EXPECT_EQ(f()->EsEdit->Text(), "10,5");
        EXPECT_EQ(m->parameters.es, 10.5);
        // A typed value far above the slider's range puts it at its end.
        Testing::ReplaceText(*f()->EsEdit, "5000");
        EXPECT_EQ(f()->EsTrackBar->Position(), 200);

        Testing::Slide(*f()->AlfaTrackBar, 25);
        EXPECT_EQ(f()->AlfaEdit->Text(), "0,25");
        EXPECT_EQ(m->parameters.alfa, 0.25);
        Testing::Slide(*f()->BetaTrackBar, 1);
        EXPECT_EQ(f()->BetaEdit->Text(), "0,01");
        EXPECT_EQ(m->parameters.beta, 0.01);
        Testing::Click(*f()->OKButton);
    });
}

TEST_F(EditMaterialTest, OpeningAnExistingMaterialWritesNothingBack)
{
    NumericLocale numeric("cs_CZ.utf8");
    vorn::Material* m = AddOne();
    // The values are finer than the controls can show: alfa 0.123 appears as 0,12 at position 12,
    // and beta 0.456 at 46. If filling the controls ran the code that stores their values, 0.123
    // would turn into 0.12.
    m->parameters = vorn::MaterialParameters{80.25, 4.75, 2.5E-9, 0.123, 0.456};
    m->SetName("voda");
    m->epsilon2Line->visible = true;
    m->coleColeLine->visible = false;
    m->deltaLine->color = 0x123456;
    Edit(m, [&] {
        // OK stands at another place than when adding, where it shares the row with Storno.
        EXPECT_EQ(f()->OKButton->Left(), 80);
        EXPECT_FALSE(f()->StornoButton->Visible());
        EXPECT_EQ(f()->MaterialNameEdit->Text(), "voda");
        EXPECT_EQ(f()->EsEdit->Text(), "80,25");
        EXPECT_EQ(f()->AlfaEdit->Text(), "0,12");
        EXPECT_EQ(f()->AlfaTrackBar->Position(), 12);
        EXPECT_EQ(f()->BetaTrackBar->Position(), 46);
        EXPECT_TRUE(f()->Epsilon2CheckBox->Checked());
        EXPECT_FALSE(f()->ColeColeCheckBox->Checked());
        EXPECT_EQ(f()->DeltaShape->Brush().Color(), 0x123456u);
        // Esc does nothing without the Storno button.
        Testing::PressKey(*f(), vkEscape);
        EXPECT_TRUE(f()->Visible());
        Testing::CloseBox(*f());
    });
    // Compared exactly, since a value written back from a control would differ just in its later
    // digits.
    EXPECT_EQ(m->parameters.es, 80.25);
    EXPECT_EQ(m->parameters.eopt, 4.75);
    EXPECT_EQ(m->parameters.tau, 2.5E-9);
    EXPECT_EQ(m->parameters.alfa, 0.123);
    EXPECT_EQ(m->parameters.beta, 0.456);
    EXPECT_EQ(m->name, "voda");
    ASSERT_EQ(Materials().size(), 1u);
}

TEST_F(EditMaterialTest, AnythingButOkRemovesANewMaterialAndKeepsAnExistingOne)
{
    // The three ways out other than OK: the Storno button, Esc and the close box.
    const std::function<void()> closers[] = {
        [this] { Testing::Click(*f()->StornoButton); },
        [this] { Testing::PressKey(*f(), vkEscape); },
        [this] { Testing::CloseBox(*f()); },
    };
    for (const auto& close : closers) {
        EXPECT_NE(Add([&] {
                      // The material is in the list while the editor is open, so leaving without
                      // OK has to take it out again.
                      EXPECT_EQ(Materials().size(), 1u);
                      close();
                  }),
                  mrOk);
        EXPECT_TRUE(Materials().empty());
        // The form must drop its pointer too, because the material it pointed to is gone from the
        // list.
        EXPECT_EQ(f()->material, nullptr);
    }
    vorn::Material* m = AddOne();
    for (const auto& close : closers) {
        // Set by hand, as Edit would switch modalAdd off and hide the Storno button that the first
        // closer clicks.
        f()->material = m;
        f()->isNew = false;
        f()->modalAdd = true;  // even with Storno shown, an existing material stays
        WhenShown([&] {
            Testing::ReplaceText(*f()->MaterialNameEdit, "kept");
            close();
        });
        f()->ShowModal();
        ASSERT_EQ(Materials().size(), 1u);
        EXPECT_EQ(Materials()[0], m);
        // Storno does not take back what was typed: the name was stored as it changed.
        EXPECT_EQ(m->name, "kept");
    }
}

TEST_F(EditMaterialTest, ANewMaterialIsNeverBuiltFromRejectedText)
{
    vorn::Material* m = AddOne();
    Edit(m, [&] {
        // One text is a number out of range and the other is no number. Both are left in the
        // fields when the window closes, and neither reaches the material.
        Testing::ReplaceText(*f()->EsEdit, "0");
        Testing::ReplaceText(*f()->TauEdit, "abc");
        Testing::CloseBox(*f());
    });
    Add([&] {
        ASSERT_EQ(Materials().size(), 2u);
        vorn::Material* n = Materials()[1];
        // The new material takes the last accepted values, and the fields are filled again from
        // them, so the refused texts are gone.
        EXPECT_EQ(n->parameters.es, 7);
        EXPECT_EQ(n->parameters.tau, 5E-5);
        EXPECT_EQ(f()->EsEdit->Text(), "7");
        EXPECT_EQ(f()->TauEdit->Text(), "5E-5");
        Testing::Click(*f()->OKButton);
    });
}

class EditMaterialBadDefaults : public EditMaterialTest {
protected:
    // Four unusable settings: a text that is no number, a tau below its minimum of 1E-12, and two
    // exponents far outside the range of a double.
    void BeforeEditors() override
    {
        Props["material:default-e-s"] = "abc";
        Props["material:default-tau"] = "0";
        Props["axis:min-exp"] = "-100000";
        Props["axis:max-exp"] = "100000";
    }
};

TEST_F(EditMaterialBadDefaults, FirstAddFallsBackOnTheBuiltInValues)
{
    Add([&] {
        ASSERT_EQ(Materials().size(), 1u);
        vorn::Material* m = Materials()[0];
        EXPECT_EQ(m->parameters.es, 7);
        EXPECT_EQ(m->parameters.tau, 5E-5);
        EXPECT_EQ(f()->EsEdit->Text(), "7");
        EXPECT_EQ(f()->TauTrackBar->Position(), 76);
        // Powers of ten with the given exponents would come out as 0 and infinity. The exponents
        // are held at -300 and 300, which keeps both ends of the sweep finite and above 0.
        EXPECT_DOUBLE_EQ(m->epsilon1Line->sweepMin, 1E-300);
        EXPECT_DOUBLE_EQ(m->epsilon1Line->sweepMax, 1E300);
        Testing::Click(*f()->OKButton);
    });
    // Bad settings are replaced silently, without a message box.
    EXPECT_TRUE(Testing::Messages().empty());
}

class EditMaterialOwnDefaults : public EditMaterialTest {
protected:
    void BeforeEditors() override
    {
        Props["material:default-e-s"] = "12";
        Props["material:default-tau"] = "1E-6";
    }
};

// The settings replace the built-in values one by one: e_s and tau are given here, while e_opt has
// no setting and stays at 1.
TEST_F(EditMaterialOwnDefaults, FirstAddTakesTheSettings)
{
    Add([&] {
        EXPECT_EQ(f()->EsEdit->Text(), "12");
        EXPECT_EQ(f()->TauEdit->Text(), "1E-6");
        EXPECT_EQ(f()->EsTrackBar->Position(), 24);
        EXPECT_EQ(f()->TauTrackBar->Position(), 60);
        Testing::Click(*f()->OKButton);
    });
    ASSERT_EQ(Materials().size(), 1u);
    EXPECT_EQ(Materials()[0]->parameters.es, 12);
    EXPECT_EQ(Materials()[0]->parameters.eopt, 1);
    EXPECT_EQ(Materials()[0]->parameters.tau, 1E-6);
}

class EditMaterialDatabase : public EditMaterialTest {
protected:
    void BeforeEditors() override
    {
        WriteFile("database.txt",
                  "80 5 1e-9 0.123 1 water\n"
                  "1 5 1e-9 0.5 0.5 inverted\n"
                  "3 3 2e-6 0.25 0.75 equal\n"
                  "20 2 1e-7 0.29 0.29 slow\n"
                  "20 2 1e-7 0.57 1 fast\n");
    }

    // Database mode, the ... button, row chosen and confirmed.
    void PickRow(int row)
    {
        // Has to come first, because the button that opens the database is disabled in manual
        // mode.
        Testing::Click(*f()->DatabaseRadioButton);
        // The answer for the database window must be waiting before the click, which opens that
        // window inside the editor.
        WhenShown([row] {
            Testing::SelectRow(*DatabaseForm->DatabaseStringGrid, row);
            Testing::Click(*DatabaseForm->OKBitBtn);
        });
        Testing::Click(*f()->DatabaseButton);
    }
};

TEST_F(EditMaterialDatabase, AGoodRowIsStoredAsTyped)
{
    NumericLocale numeric("cs_CZ.utf8");
    vorn::Material* m = AddOne();
    Edit(m, [&] {
        PickRow(0);
        EXPECT_EQ(f()->DatabaseEdit->Text(), "water");
        EXPECT_EQ(m->name, "water");
        EXPECT_EQ(m->parameters.es, 80);
        EXPECT_EQ(m->parameters.eopt, 5);
        EXPECT_EQ(m->parameters.tau, 1E-9);
        EXPECT_EQ(f()->AlfaTrackBar->Position(), 12);
        EXPECT_EQ(f()->AlfaEdit->Text(), "0,12");
        // The row holds 0.123, but a pick passes through the slider, which stands at 12, so 0.12
        // is stored. Opening an existing material leaves such a digit alone.
        EXPECT_EQ(m->parameters.alfa, 0.12);
        EXPECT_EQ(m->parameters.beta, 1);
        EXPECT_EQ(f()->EsTrackBar->Position(), 160);
        EXPECT_EQ(Error(), "");
        Testing::Click(*f()->OKButton);
    });
}

// 100 × 0.29 is 28.999… and 100 × 0.57 is 56.999… in binary: the sliders round,
// so alfa and beta come through as the row holds them.
TEST_F(EditMaterialDatabase, TheSlidersRoundTheRowsAlfaAndBeta)
{
    struct Case {
        int row;
        int alfaPosition;
        PointComma alfaText;
        double alfa;
        int betaPosition;
        PointComma betaText;
        double beta;
    };
    const Case cases[] = {
        {3, 29, {"0.29", "0,29"}, 0.29, 29, {"0.29", "0,29"}, 0.29},
        {4, 57, {"0.57", "0,57"}, 0.57, 100, "1", 1},
    };
    vorn::Material* m = AddOne();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Edit(m, [&] {
            PickRow(c.row);
            EXPECT_EQ(f()->AlfaTrackBar->Position(), c.alfaPosition);
            EXPECT_EQ(f()->AlfaEdit->Text(), Local(c.alfaText));
            EXPECT_EQ(f()->BetaTrackBar->Position(), c.betaPosition);
            EXPECT_EQ(f()->BetaEdit->Text(), Local(c.betaText));
            EXPECT_EQ(Error(), "");
            Testing::Click(*f()->OKButton);
        });
        EXPECT_EQ(m->parameters.alfa, c.alfa);
        EXPECT_EQ(m->parameters.beta, c.beta);
        // Opening the material again sets the sliders by the same rule.
        Edit(m, [&] {
            EXPECT_EQ(f()->AlfaTrackBar->Position(), c.alfaPosition);
            EXPECT_EQ(f()->BetaTrackBar->Position(), c.betaPosition);
            Testing::Click(*f()->OKButton);
        });
    }
}

TEST_F(EditMaterialDatabase, ARejectedRowNeverLooksAccepted)
{
    vorn::Material* m = AddOne();
    Edit(m, [&] {
        // The pair 1 and 5 is refused as a whole, so e_s and e_opt stay at 7 and 1, while alfa and
        // beta of the same row are stored.
        PickRow(1);
        EXPECT_EQ(Error(), Cp1250("Musí platit e_s>e_opt"));
        EXPECT_EQ(m->parameters.es, 7);
        EXPECT_EQ(m->parameters.eopt, 1);
        EXPECT_EQ(m->parameters.alfa, 0.5);
        EXPECT_EQ(m->parameters.beta, 0.5);

        // e_s = e_opt: the pick runs to its end without an error box.
        PickRow(2);
        EXPECT_EQ(Error(), Cp1250("Musí platit e_s<>e_opt"));
        // The name and tau are taken although the pair is refused; the message line is what tells
        // the user that the row was not accepted in full.
        EXPECT_EQ(m->name, "equal");
        EXPECT_EQ(m->parameters.es, 7);
        EXPECT_EQ(m->parameters.tau, 2E-6);
        EXPECT_EQ(m->parameters.alfa, 0.25);
        EXPECT_EQ(m->parameters.beta, 0.75);
        Testing::Click(*f()->OKButton);
    });
    // Lists the text of each box, which says more in a failure than a count would.
    for (const auto& msg : Testing::Messages())
        ADD_FAILURE() << "unexpected box: " << msg.text;
}

TEST_F(EditMaterialDatabase, DatabaseModeDisablesTheAttributesOnly)
{
    vorn::Material* m = AddOne();
    Edit(m, [&] {
        EXPECT_TRUE(f()->ManualRadioButton->Checked());
        EXPECT_TRUE(f()->MaterialAttributesPanel->Enabled());
        EXPECT_FALSE(f()->DatabaseButton->Enabled());
        Testing::Click(*f()->DatabaseRadioButton);
        EXPECT_FALSE(f()->MaterialAttributesPanel->Enabled());
        // The panel is what gets disabled, and the fields on it must become unusable with it. The
        // curve check boxes, tested below, must stay usable.
        EXPECT_FALSE(Testing::ScreenEnabled(*f()->EsEdit));
        EXPECT_TRUE(f()->DatabaseButton->Enabled());
        EXPECT_TRUE(f()->DatabaseEdit->Enabled());
        EXPECT_TRUE(Testing::ScreenEnabled(*f()->Epsilon2CheckBox));
        Testing::Click(*f()->ManualRadioButton);
        EXPECT_TRUE(f()->MaterialAttributesPanel->Enabled());
        EXPECT_FALSE(f()->DatabaseButton->Enabled());
        EXPECT_FALSE(f()->DatabaseEdit->Enabled());
        Testing::Click(*f()->OKButton);
    });
}

TEST_F(EditMaterialTest, ThePaletteButtonColoursTheFourCurvesWithTheClickedRow)
{
    AddOne();
    vorn::Material* m = AddOne();  // coloured from the second row
    // The palette has gone round by now, so the next row in turn would be the second. The test
    // clicks the first, which tells the clicked row from the next one.
    AddOne();                      // the first again; the second would come next
    ASSERT_EQ(m->epsilon1Line->color, Row1[0]);
    // Kept for comparison: colouring from the palette must leave the visibility of the curves as
    // it was.
    const bool e2Shown = m->epsilon2Line->visible;
    Edit(m, [&] {
        // Half a square down from the top edge lies inside the first row of squares.
        WhenShown([] { Testing::ClickAt(*ColorForm, 2, ColorForm->SquareSize() / 2); });  // the first row
        Testing::Click(*f()->ColorButton);
        EXPECT_EQ(f()->Epsilon1Shape->Brush().Color(), Row0[0]);
        EXPECT_EQ(f()->Epsilon2Shape->Brush().Color(), Row0[1]);
        EXPECT_EQ(f()->DeltaShape->Brush().Color(), Row0[2]);
        EXPECT_EQ(f()->ColeColeShape->Brush().Color(), Row0[0]);
        EXPECT_EQ(f()->Epsilon2CheckBox->Checked(), e2Shown);
        Testing::Click(*f()->OKButton);
    });
    EXPECT_EQ(m->epsilon1Line->color, Row0[0]);
    EXPECT_EQ(m->epsilon2Line->color, Row0[1]);
    EXPECT_EQ(m->deltaLine->color, Row0[2]);
    EXPECT_EQ(m->coleColeLine->color, Row0[0]);
    EXPECT_EQ(m->epsilon2Line->visible, e2Shown);
}

TEST_F(EditMaterialTest, AConfirmedSquareColourShowsTheCurve)
{
    vorn::Material* m = AddOne();
    Edit(m, [&] {
        // The curve has to be hidden at the start, or the checks below could not show that
        // choosing a colour turns it on.
        ASSERT_FALSE(f()->Epsilon2CheckBox->Checked());
        Testing::AnswerColor(0x00AA00);
        Testing::Click(*f()->Epsilon2Shape);
        EXPECT_EQ(m->epsilon2Line->color, 0x00AA00u);
        EXPECT_TRUE(m->epsilon2Line->visible);
        EXPECT_TRUE(f()->Epsilon2CheckBox->Checked());
        EXPECT_EQ(f()->Epsilon2Shape->Brush().Color(), 0x00AA00u);
        // The list of materials must follow at once, while the editor is still open.
        EXPECT_NE(ViewMaterialsForm->MaterialsListBox->Items()[0].find("e'' "), std::string::npos);
        // A dismissed dialog changes nothing.
        Testing::CancelColor();
        Testing::Click(*f()->DeltaShape);
        EXPECT_FALSE(m->deltaLine->visible);
        Testing::Click(*f()->OKButton);
    });
}

TEST_F(EditMaterialTest, AnErrorStaysUntilAValueIsAccepted)
{
    vorn::Material* m = AddOne();
    Edit(m, [&] {
        Testing::ReplaceText(*f()->TauEdit, "2");
        EXPECT_EQ(f()->MessageLabel->Color(), clRed);
        EXPECT_EQ(f()->MessageLabel->Font().Color(), clWhite);
        // Changing the name succeeds, but it says nothing about the refused tau, so the error has
        // to stay.
        Testing::ReplaceText(*f()->MaterialNameEdit, "x");
        Testing::CloseBox(*f());
    });
    Edit(m, [&] {
        // The message outlives the window: closing and opening the editor again does not clear it.
        EXPECT_EQ(Error(), Cp1250("Musí platit tau<=1"));
        // The upper limit for tau is inclusive, so 1 is accepted and clears the line.
        Testing::ReplaceText(*f()->TauEdit, "1");
        EXPECT_EQ(Error(), "");
        Testing::CloseBox(*f());
    });
}

}  // namespace
