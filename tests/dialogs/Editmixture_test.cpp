// The mixture editor: the three states of a new mixture, remembered materials,
// the sliders and gauges, opening an existing mixture, rules and their colours.
#include <functional>
#include <utility>

#include "EditorsFixture.h"

using namespace editors_test;

namespace {

// Runs the mixture editor in its two modes, adding a new mixture and editing an existing one, with
// materials A, B and C at picker rows 0, 1 and 2. Add and Edit set the mode, register the test
// body and then block in ShowModal while the body acts on the open window. Choose and AddConfirmed
// build on them to give a test a finished mixture. The form is one shared object that remembers
// its materials and settings between openings, so the order of openings within a test matters.
class EditMixtureTest : public EditorsFixture {
protected:
    TEditMixtureForm* f() { return EditMixtureForm; }

    void SetUp() override
    {
        EditorsFixture::SetUp();
        // Creation order fixes the picker rows: A is row 0, B row 1 and C row 2. The tests choose
        // materials by these numbers.
        a = NewMaterial("A", 7, 1);
        b = NewMaterial("B", 20, 2);
        c = NewMaterial("C", 4, 2);
    }

    // Opened for a new mixture, as the add command opens it.
    TModalResult Add(std::function<void()> body)
    {
        // Clearing the mixture makes this an addition; the body is registered before ShowModal
        // because that call blocks until the window closes.
        f()->SetMixture(nullptr);
        f()->modalAdd = true;
        WhenShown(std::move(body));
        return f()->ShowModal();
    }

    // Opens the editor on a mixture that already exists. With modalAdd off there is no Strono
    // button, so a body leaves by OK or the close box.
    TModalResult Edit(vorn::Mixture* m, std::function<void()> body)
    {
        f()->SetMixture(m);
        f()->modalAdd = false;
        WhenShown(std::move(body));
        return f()->ShowModal();
    }

    // Chooses the materials at rows first2 (material 2) and then first1 (material 1).
    void Choose(int row1, int row2)
    {
        // The row is set before each click, since the click opens the picker and needs its answer
        // ready.
        PickRow(row2);
        Testing::Click(*f()->Material2Button);
        PickRow(row1);
        Testing::Click(*f()->Material1Button);
    }

    // Adds a mixture and confirms it. The extra step runs after both materials are chosen, when
    // the mixture already exists, and before OK. Returns the last mixture in the list, or null
    // when the list is empty.
    vorn::Mixture* AddConfirmed(int row1 = 0, int row2 = 1, std::function<void()> extra = [] {})
    {
        Add([&] {
            Choose(row1, row2);
            extra();
            Testing::Click(*f()->OKButton);
        });
        return Mixtures().empty() ? nullptr : Mixtures().back();
    }

    // The text shown while no material is chosen, converted to code page 1250 so that it compares
    // byte for byte with what the control holds.
    std::string Placeholder() { return Cp1250("Není vybrán žádný materiál"); }

    vorn::Material* a = nullptr;
    vorn::Material* b = nullptr;
    vorn::Material* c = nullptr;
};

TEST_F(EditMixtureTest, FirstOpeningShowsTheDefaults)
{
    EXPECT_EQ(f()->context, &MainForm->context);
    Add([&] {
        // The slider counts in percent: position 50 stands for a ratio of 0.5, and the two gauges
        // share out the 100.
        EXPECT_EQ(f()->MixtureTrackBar->Position(), 50);
        EXPECT_EQ(f()->KTrackBar->Position(), 0);
        EXPECT_EQ(f()->KEdit->Text(), "0");
        EXPECT_EQ(f()->Material1Gauge->Progress(), 50);
        EXPECT_EQ(f()->Material2Gauge->Progress(), 50);
        EXPECT_EQ(f()->Material1NameEdit->Text(), Placeholder());
        EXPECT_EQ(f()->Material1NameEdit->Font().Color(), clGray);
        // With no materials there is no mixture to act on, so the name, ratio and view groups stay
        // disabled until both are chosen.
        EXPECT_FALSE(f()->NameGroupBox->Enabled());
        EXPECT_FALSE(f()->MixtureTrackBar->Enabled());
        EXPECT_FALSE(f()->MixtureGroupBox->Enabled());
        EXPECT_FALSE(f()->ViewGroupBox->Enabled());
        // OK stands at 40 to leave room for Strono; when an existing mixture is edited, Strono is
        // hidden and OK moves to 80.
        EXPECT_EQ(f()->OKButton->Left(), 40);
        EXPECT_TRUE(f()->StornoButton->Visible());
        EXPECT_EQ(f()->StornoButton->Caption(), "Strono");
        EXPECT_EQ(f()->LichteneckerShape->Brush().Color(), clSilver);
        Testing::Click(*f()->StornoButton);
    });
    EXPECT_TRUE(Mixtures().empty());
}

class EditMixtureRatioSetting : public EditMixtureTest {
protected:
    // The setting goes in through the fixture's hook, so it is in place before the test body opens
    // the editor for the first time.
    void BeforeEditors() override { Props["mixture:default-materials-ratio"] = "150"; }
};

TEST_F(EditMixtureRatioSetting, ARatioAboveTheRangeClampsToTheEnd)
{
    Add([&] {
        // 150 is cut to the slider's end at 100, which leaves 100 - 100 = 0 for the second gauge.
        EXPECT_EQ(f()->MixtureTrackBar->Position(), 100);
        EXPECT_EQ(f()->Material1Gauge->Progress(), 100);
        EXPECT_EQ(f()->Material2Gauge->Progress(), 0);
        Testing::CloseBox(*f());
    });
}

class EditMixtureKSetting : public EditMixtureTest {
protected:
    void BeforeEditors() override { Props["mixture:default-k"] = "35"; }
};

TEST_F(EditMixtureKSetting, TheFirstOpeningTakesKFromTheSetting)
{
    // The edit box writes K with the locale's decimal sign, so the C locale is fixed here to get
    // 0.35 with a point.
    NumericLocale numeric("C");
    vorn::Mixture* m = AddConfirmed(0, 1, [&] {
        EXPECT_EQ(f()->KTrackBar->Position(), 35);
        EXPECT_EQ(f()->KEdit->Text(), "0.35");
    });
    ASSERT_NE(m, nullptr);
    EXPECT_DOUBLE_EQ(m->composition.k, 0.35);
}

TEST_F(EditMixtureTest, TheMixtureIsBornAtTheSecondChoiceAndStronoUndoesIt)
{
    Add([&] {
        PickRow(1);
        Testing::Click(*f()->Material2Button);
        // One material is not enough; the mixture comes into being only when the other is chosen
        // as well.
        EXPECT_TRUE(Mixtures().empty());
        EXPECT_EQ(f()->Material2NameEdit->Text(), b->ListText());
        EXPECT_EQ(f()->Material2NameEdit->Font().Color(), clBlack);
        EXPECT_FALSE(f()->NameGroupBox->Enabled());
        PickRow(0);
        Testing::Click(*f()->Material1Button);
        ASSERT_EQ(Mixtures().size(), 1u);
        vorn::Mixture* m = Mixtures()[0];
        EXPECT_EQ(f()->mixture, m);
        EXPECT_EQ(m->composition.material1, a);
        EXPECT_EQ(m->composition.material2, b);
        EXPECT_EQ(m->composition.ratio, 0.5);
        // A new mixture shows no rule, yet its lines already have their colours from the first
        // palette row: the first colour for Lichtenecker, the third for Bottcher.
        EXPECT_FALSE(m->ruleShown[vorn::Lichtenecker]);
        EXPECT_EQ(m->epsilon1Lines[vorn::Lichtenecker]->color, Row0[0]);
        EXPECT_EQ(m->epsilon1Lines[vorn::Bottcher]->color, Row0[2]);
        EXPECT_TRUE(f()->NameGroupBox->Enabled());
        EXPECT_TRUE(f()->ViewGroupBox->Enabled());
        EXPECT_EQ(f()->ActiveControl(), f()->MixtureNameEdit);
        // Choosing again exchanges, never creates a second one.
        PickRow(2);
        Testing::Click(*f()->Material2Button);
        EXPECT_EQ(Mixtures().size(), 1u);
        EXPECT_EQ(m->composition.material2, c);
        Testing::Click(*f()->StornoButton);
    });
    EXPECT_TRUE(Mixtures().empty());
    // Strono removes the mixture and also clears the remembered materials. If they stayed, the
    // next opening would create a mixture at once, as it does after a confirmed one.
    EXPECT_EQ(f()->mixture, nullptr);
    EXPECT_EQ(f()->material1, nullptr);
    EXPECT_EQ(f()->material2, nullptr);
    Add([&] {
        EXPECT_TRUE(Mixtures().empty());
        EXPECT_EQ(f()->Material1NameEdit->Text(), Placeholder());
        EXPECT_EQ(f()->Material2NameEdit->Text(), Placeholder());
        Testing::CloseBox(*f());
    });
}

TEST_F(EditMixtureTest, ASecondAddStartsFromThePreviousOne)
{
    // Under the Czech locale the same K of 0.35 is written with a comma.
    NumericLocale numeric("cs_CZ.utf8");
    vorn::Mixture* first = AddConfirmed(0, 1, [&] {
        Testing::Slide(*f()->MixtureTrackBar, 30);
        Testing::Click(*f()->LichteneckerCheckBox);
        Testing::Slide(*f()->KTrackBar, 35);
    });
    ASSERT_NE(first, nullptr);
    // Exact comparison holds because 30 / 100 rounds to the same double as the literal 0.3; 35 /
    // 100 and 0.35 agree in the same way.
    EXPECT_EQ(first->composition.ratio, 0.3);
    EXPECT_EQ(first->composition.k, 0.35);
    EXPECT_EQ(f()->KEdit->Text(), "0,35");
    EXPECT_TRUE(first->ruleShown[vorn::Lichtenecker]);
    // After OK the form keeps pointing at the confirmed mixture and its materials, and the next
    // addition starts from them.
    EXPECT_EQ(f()->isNew, true);
    EXPECT_EQ(f()->mixture, first);

    Add([&] {
        // Made the moment the window shows.
        ASSERT_EQ(Mixtures().size(), 2u);
        vorn::Mixture* m = Mixtures()[1];
        // Materials, ratio and K carry over from the first mixture, but the shown rules do not.
        EXPECT_EQ(m->composition.material1, a);
        EXPECT_EQ(m->composition.material2, b);
        EXPECT_EQ(m->composition.ratio, 0.3);
        EXPECT_EQ(m->composition.k, 0.35);
        for (bool shown : m->ruleShown)
            EXPECT_FALSE(shown);
        EXPECT_FALSE(f()->LichteneckerCheckBox->Checked());
        // Lichtenecker keeps the colour its still-checked box carried over.
        EXPECT_EQ(m->epsilon1Lines[vorn::Lichtenecker]->color, Row0[0]);
        // The first mixture used palette row 0, so the other two rules take their colours from row
        // 1.
        EXPECT_EQ(m->epsilon1Lines[vorn::Maxwell]->color, Row1[1]);
        EXPECT_EQ(m->epsilon1Lines[vorn::Bottcher]->color, Row1[2]);
        EXPECT_EQ(f()->Material1NameEdit->Text(), a->ListText());
        Testing::Click(*f()->StornoButton);
    });
    // Strono takes back only the mixture made by this opening; the earlier confirmed one stays.
    ASSERT_EQ(Mixtures().size(), 1u);
    EXPECT_EQ(Mixtures()[0], first);
}

TEST_F(EditMixtureTest, OpeningAnExistingMixtureWritesNothingBack)
{
    vorn::Mixture* m = AddConfirmed();
    ASSERT_NE(m, nullptr);
    // State the editor's controls do not show yet.
    m->composition.ratio = 0.47;
    // Written straight to the mixture, past the sliders and boxes. Filling the controls on opening
    // therefore has to move them, and a handler that wrote a stale control value back would show
    // up in the comparison.
    m->composition.k = 0.2;
    m->ruleShown[vorn::Maxwell] = true;
    m->SetMaxwellColor(0x112233);
    m->SetBottcherColor(0x445566);
    m->SetEpsilon2Visible(true);
    m->SetColeColeVisible(false);
    m->SetName("sample");
    // Everything the editor could overwrite: ratio and K, then for each of the three rules its
    // shown flag, its colour and the visibility of its four curves.
    struct Snapshot {
        double ratio, k;
        bool shown[3];
        TColor colors[3];
        bool visible[3][4];
    };
    auto snap = [m] {
        Snapshot s{m->composition.ratio, m->composition.k, {}, {}, {}};
        for (int r = 0; r < 3; ++r) {
            s.shown[r] = m->ruleShown[r];
            // The colour is sampled from the epsilon1 line alone, while visibility is taken from
            // all four curves.
            s.colors[r] = m->epsilon1Lines[r]->color;
            s.visible[r][0] = m->epsilon1Lines[r]->visible;
            s.visible[r][1] = m->epsilon2Lines[r]->visible;
            s.visible[r][2] = m->deltaLines[r]->visible;
            s.visible[r][3] = m->coleColeLines[r]->visible;
        }
        return s;
    };
    const Snapshot before = snap();
    Edit(m, [&] {
        EXPECT_EQ(f()->OKButton->Left(), 80);
        EXPECT_FALSE(f()->StornoButton->Visible());
        EXPECT_EQ(f()->MixtureTrackBar->Position(), 47);
        EXPECT_EQ(f()->KTrackBar->Position(), 20);
        EXPECT_TRUE(f()->MaxwellCheckBox->Checked());
        EXPECT_EQ(f()->MaxwellShape->Brush().Color(), 0x112233u);
        EXPECT_TRUE(f()->Epsilon2CheckBox->Checked());
        EXPECT_FALSE(f()->ColeColeCheckBox->Checked());
        EXPECT_EQ(f()->MixtureNameEdit->Text(), "sample");
        Testing::CloseBox(*f());
    });
    const Snapshot after = snap();
    // The tolerance forgives a last-digit difference from passing through percent, yet a slider
    // step of 0.01 would fail.
    EXPECT_NEAR(after.ratio, before.ratio, 1e-15);
    EXPECT_NEAR(after.k, before.k, 1e-15);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(after.shown[r], before.shown[r]) << r;
        EXPECT_EQ(after.colors[r], before.colors[r]) << r;
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(after.visible[r][q], before.visible[r][q]) << r << q;
    }
    EXPECT_EQ(Mixtures().size(), 1u);
}

TEST_F(EditMixtureTest, UncheckedLichteneckerDisablesTheKSlider)
{
    vorn::Mixture* m = AddConfirmed(0, 1, [&] {
        // The slider is enabled in a new mixture although the Lichtenecker box is still unchecked.
        // The first click checks the box and keeps it enabled; the second unchecks the box and
        // disables it.
        EXPECT_TRUE(f()->KTrackBar->Enabled());
        Testing::Click(*f()->LichteneckerCheckBox);
        EXPECT_TRUE(f()->KTrackBar->Enabled());
        Testing::Click(*f()->LichteneckerCheckBox);
        EXPECT_FALSE(f()->KTrackBar->Enabled());
        EXPECT_FALSE(f()->KLabel->Enabled());
    });
    Edit(m, [&] {
        // Reopening derives the state from the mixture, whose Lichtenecker rule is now hidden, so
        // the slider starts disabled.
        EXPECT_FALSE(f()->KTrackBar->Enabled());
        Testing::CloseBox(*f());
    });
}

TEST_F(EditMixtureTest, ExchangingMaterialOneOfAnExistingMixture)
{
    vorn::Mixture* m = AddConfirmed();
    Edit(m, [&] {
        PickRow(2);
        Testing::Click(*f()->Material1Button);
        // The exchange reaches the mixture at once, before OK is pressed.
        EXPECT_EQ(m->composition.material1, c);
        EXPECT_EQ(f()->material1, c);
        EXPECT_EQ(f()->Material1NameEdit->Text(), c->ListText());
        // A picker that hands back nothing keeps the choice and its text.
        PickRow(-1);
        Testing::Click(*f()->Material1Button);
        EXPECT_EQ(m->composition.material1, c);
        EXPECT_EQ(f()->Material1NameEdit->Text(), c->ListText());
        Testing::Click(*f()->OKButton);
    });
    EXPECT_EQ(m->composition.material1, c);
}

TEST_F(EditMixtureTest, AConfirmedRuleColourShowsTheRuleOnce)
{
    vorn::Mixture* m = AddConfirmed();
    Edit(m, [&] {
        ASSERT_FALSE(f()->MaxwellCheckBox->Checked());
        // The answer is set first because the click on the square opens the colour dialog.
        // Confirming it must also show the rule, which was hidden until now.
        Testing::AnswerColor(0x0000AA);
        Testing::Click(*f()->MaxwellShape);
        EXPECT_TRUE(m->ruleShown[vorn::Maxwell]);
        EXPECT_TRUE(f()->MaxwellCheckBox->Checked());
        // The casts give the braced list a single element type, which the loop needs to deduce its
        // variable.
        for (auto* line : {static_cast<vorn::GraphLine*>(m->epsilon1Lines[vorn::Maxwell]),
                           static_cast<vorn::GraphLine*>(m->epsilon2Lines[vorn::Maxwell]),
                           static_cast<vorn::GraphLine*>(m->deltaLines[vorn::Maxwell]),
                           static_cast<vorn::GraphLine*>(m->coleColeLines[vorn::Maxwell])})
            EXPECT_EQ(line->color, 0x0000AAu);
        const std::string text = m->ListText();
        const auto first = text.find("Maxwell");
        ASSERT_NE(first, std::string::npos);
        // The second search starts one character past the first hit, so it finds a repeated rule
        // name if showing the rule had listed it twice.
        EXPECT_EQ(text.find("Maxwell", first + 1), std::string::npos);
        Testing::Click(*f()->OKButton);
    });
}

TEST_F(EditMixtureTest, TheCurveBoxesActOnAllThreeRules)
{
    vorn::Mixture* m = AddConfirmed();
    Edit(m, [&] {
        // Each box is paired with a function that fetches its curve for a given rule, so one loop
        // can check all twelve lines.
        const std::pair<TCheckBox*, std::function<vorn::GraphLine*(int)>> boxes[] = {
            {f()->Epsilon1CheckBox, [m](int r) { return m->epsilon1Lines[r]; }},
            {f()->Epsilon2CheckBox, [m](int r) { return m->epsilon2Lines[r]; }},
            {f()->DeltaCheckBox, [m](int r) { return m->deltaLines[r]; }},
            {f()->ColeColeCheckBox, [m](int r) { return m->coleColeLines[r]; }},
        };
        for (const auto& [box, line] : boxes) {
            SCOPED_TRACE(box->Name());
            // Two clicks cover both states and bring the box back to where it began.
            for (int click = 0; click < 2; ++click) {
                Testing::Click(*box);
                for (int r = 0; r < 3; ++r)
                    EXPECT_EQ(line(r)->visible, box->Checked()) << r;
            }
        }
        Testing::Click(*f()->OKButton);
    });
}

TEST_F(EditMixtureTest, ARemovedRememberedMaterialIsNotAdoptedLater)
{
    vorn::Mixture* m = AddConfirmed();
    ASSERT_NE(m, nullptr);
    // The confirmed addition left A remembered in the form, which is the pointer this test is
    // about.
    EXPECT_EQ(f()->material1, a);
    // The mixture and then material A go through the list windows.
    ViewMixturesForm->Show();
    // The mixture uses A, so it is removed before the material.
    Testing::SelectRow(*ViewMixturesForm->MixturesListBox, 0);
    Testing::Click(*ViewMixturesForm->RemoveButton);
    // With nothing to pick and the manage flag on, the window opens as the material manager, with
    // its Remove button, rather than as a picker.
    ViewMaterialsForm->picked = nullptr;
    ViewMaterialsForm->manage = true;
    ViewMaterialsForm->Show();
    Testing::SelectRow(*ViewMaterialsForm->MaterialsListBox, 0);
    Testing::Click(*ViewMaterialsForm->RemoveButton);
    ASSERT_EQ(Materials().size(), 2u);
    // Removing A must clear the editor's pointer at once. A pointer kept by address could later
    // match a new material placed in the same memory.
    EXPECT_EQ(f()->material1, nullptr);
    // A new material may well take the old one's place in memory.
    NewMaterial("D");
    Add([&] {
        // B is still in the list, but without a first material no mixture may be created on
        // opening.
        EXPECT_TRUE(Mixtures().empty());
        EXPECT_EQ(f()->Material1NameEdit->Text(), Placeholder());
        Testing::CloseBox(*f());
    });
}

TEST_F(EditMixtureTest, ThePickerBorrowsAnOpenManager)
{
    // The manager is opened before the editor, so the picker has to take over a window that is
    // already on screen and give it back afterwards.
    ViewMaterialsForm->picked = nullptr;
    ViewMaterialsForm->manage = true;
    ViewMaterialsForm->Show();
    Add([&] {
        PickRow(2);
        Testing::Click(*f()->Material1Button);
        EXPECT_EQ(f()->material1, c);
        // The manager is back, with its buttons, but takes no input while this window is modal.
        EXPECT_TRUE(ViewMaterialsForm->Visible());
        EXPECT_TRUE(ViewMaterialsForm->RemoveButton->Visible());
        // Asks whether the button can take input on screen, which the modal editor prevents even
        // though the button itself is visible.
        EXPECT_FALSE(Testing::ScreenEnabled(*ViewMaterialsForm->RemoveButton));
        Testing::CloseBox(*f());
    });
    EXPECT_TRUE(Testing::Messages().empty());
    EXPECT_TRUE(ViewMaterialsForm->Visible());
    // Once the editor has closed, the manager takes input again.
    EXPECT_TRUE(Testing::ScreenEnabled(*ViewMaterialsForm->RemoveButton));
}

TEST_F(EditMixtureTest, RemoveAllMaterialsMakesTheEditorForgetThem)
{
    vorn::Mixture* m = AddConfirmed(0, 1);
    ASSERT_NE(m, nullptr);
    // Taken out of the list before it is deleted, so the list never holds a dangling pointer; the
    // materials it used can then go.
    Mixtures().clear();
    delete m;
    // The answer to the confirmation question must be waiting before the command runs.
    Testing::AnswerMessage(mrYes);
    MainForm->RemoveAllMaterialsClick(nullptr);
    ASSERT_TRUE(Materials().empty());
    EXPECT_EQ(f()->material1, nullptr);
    EXPECT_EQ(f()->material2, nullptr);
    // The form is not open here, yet its text must already have gone back to the placeholder.
    EXPECT_EQ(f()->Material1NameEdit->Text(), Placeholder());
    // Two new materials could fill both remembered places. If the editor still held the old
    // pointers, the next opening might create a mixture from them.
    NewMaterial("D");
    NewMaterial("E");
    Add([&] {
        EXPECT_TRUE(Mixtures().empty());
        Testing::CloseBox(*f());
    });
}

TEST_F(EditMixtureTest, ThePaletteButtonRecoloursTheRulesWithTheClickedRow)
{
    vorn::Mixture* m = AddConfirmed();
    ASSERT_NE(m, nullptr);
    // The mixture took row 0 when it was created, so a second row must exist for the palette's own
    // next choice to differ from the row clicked.
    ASSERT_EQ(ColorForm->RowCount(), 2);
    // Black overwrites two of the row 0 colours, so finding them again proves that the button
    // recoloured the lines.
    m->SetLichteneckerColor(clBlack);
    m->SetBottcherColor(clBlack);
    Edit(m, [&] {
        // The palette would hand out its second row next; the user clicks the first.
        WhenShown([] { Testing::ClickAt(*ColorForm, 2, ColorForm->SquareSize() / 2); });
        Testing::Click(*f()->ColorButton);
        // Recolouring from the palette does not show a hidden rule, unlike confirming a colour on
        // the rule's own square.
        EXPECT_FALSE(f()->LichteneckerCheckBox->Checked());
        Testing::Click(*f()->OKButton);
    });
    EXPECT_EQ(m->epsilon1Lines[vorn::Lichtenecker]->color, Row0[0]);
    EXPECT_EQ(m->coleColeLines[vorn::Maxwell]->color, Row0[1]);
    EXPECT_EQ(m->epsilon1Lines[vorn::Bottcher]->color, Row0[2]);
    EXPECT_EQ(f()->BottcherShape->Brush().Color(), Row0[2]);
}

}  // namespace
