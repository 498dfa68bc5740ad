// The measured-mixture editor: live name, visibility, colour squares and the
// palette row; nothing is undone on closing.
#include "WindowsFixture.h"
#include "model/Mixture.h"

namespace {

// Drives the measured-mixture editor on one mixture of three frequency points that sits in the
// main window's list. SetUp hands that mixture to the form and opens the mixtures list, so a
// change made in the editor can be read back from the mixture, the list and the legend. Tests
// prepare state first, then pass their checks to ShowEditor, which runs them while the modal
// window is up.
class EditMeasuredMixtureTest : public WindowsFixture {
protected:
    void SetUp() override
    {
        WindowsFixture::SetUp();
        // Two palette rows of known colours.
        WriteFile("colors.txt", "255 0 0 0 255 0 0 0 255\n1 2 3 4 5 6 7 8 9\n");
        ColorForm->LoadColors("colors.txt");
        MainForm->MixtureRelations->Click();
        const int n = 3;
        auto* f = new double[n]{1e3, 1e4, 1e5};
        auto* e1 = new double[n]{10, 9, 8};
        auto* e2 = new double[n]{1, 2, 1};
        mixture = new vorn::Mixture(n, f, e1, e2, &MainForm->context);
        mixture->CreateLines();
        MainForm->Mixtures().push_back(mixture);
        form = EditMeasuredMixtureForm;
        form->mixture = mixture;
        ViewMixturesForm->Show();
        ViewMixturesForm->RefreshList();
    }

    // Shows the editor and runs the answer inside it; closes with OK unless the answer closed it.
    void ShowEditor(const std::function<void()>& answer)
    {
        // The answer has to be registered before ShowModal, which does not return until the window
        // closes. Holding the callback by reference works because it runs inside that call. The
        // visibility test avoids pressing OK on a window the callback has already closed.
        Testing::AnswerModal([this, &answer](TForm&) {
            answer();
            if (form->Visible())
                Testing::Click(*form->OKButton);
        });
        form->ShowModal();
    }

    vorn::Mixture* mixture = nullptr;
    TEditMeasuredMixtureForm* form = nullptr;
};

TEST_F(EditMeasuredMixtureTest, ShowingTakesTheMixtureAndTheNameIsLive)
{
    mixture->epsilon1Lines[0]->color = 0x123456;
    // Delta is hidden and epsilon2 shown, so the boxes have to differ from each other and one
    // shared default cannot satisfy both checks.
    mixture->SetDeltaVisible(false);
    mixture->SetEpsilon2Visible(true);
    ShowEditor([this] {
        EXPECT_EQ(form->MixtureNameEdit->Text(), "");
        EXPECT_EQ(form->ActiveControl(), form->MixtureNameEdit);
        EXPECT_EQ(form->Epsilon1Shape->Brush().Color(), 0x123456u);
        EXPECT_TRUE(form->Epsilon2CheckBox->Checked());
        EXPECT_FALSE(form->DeltaCheckBox->Checked());
        const int legendPaints = Testing::PaintCount(*LegendForm->LegendPaintBox);
        Testing::Type(*form->MixtureNameEdit, "Wet sand");
        EXPECT_EQ(mixture->name, "Wet sand");
        ASSERT_EQ(ViewMixturesForm->ListBox->Items().Count(), 1);
        EXPECT_EQ(ViewMixturesForm->ListBox->Items()[0], mixture->ListText());
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test: the list row begins with the name.
        EXPECT_EQ(ViewMixturesForm->ListBox->Items()[0].rfind("Wet sand", 0), 0u);
        EXPECT_GT(Testing::PaintCount(*LegendForm->LegendPaintBox), legendPaints);
        Testing::CloseBox(*form);  // keeps every change
    });
    EXPECT_EQ(mixture->name, "Wet sand");
}

// Coming up sets the name and all four boxes, each of whose handlers asks for
// a repaint; the window is not on screen yet, so the main window paints once.
TEST_F(EditMeasuredMixtureTest, ComingUpRepaintsTheMainWindowOnce)
{
    // The box is checked before the curve is hidden, so the two disagree when the editor comes up
    // and its handler really runs.
    form->DeltaCheckBox->SetChecked(true);
    mixture->SetName("sand");
    mixture->SetDeltaVisible(false);
    const int before = Testing::PaintCount(*MainForm);
    // Stays -1 if the callback never runs, which makes the final check fail instead of passing
    // unnoticed.
    int during = -1;
    ShowEditor([&] {
        // Taken before anything is clicked, so it counts only the paints caused by opening.
        during = Testing::PaintCount(*MainForm) - before;
        EXPECT_EQ(form->MixtureNameEdit->Text(), "sand");
        EXPECT_TRUE(form->Epsilon1CheckBox->Checked());
        EXPECT_FALSE(form->DeltaCheckBox->Checked());
        const int paints = Testing::PaintCount(*MainForm);
        Testing::Click(*form->Epsilon2CheckBox);  // on screen: each change paints at once
        EXPECT_FALSE(mixture->epsilon2Lines[0]->visible);
        EXPECT_EQ(Testing::PaintCount(*MainForm), paints + 1);
    });
    EXPECT_EQ(during, 1);
}

TEST_F(EditMeasuredMixtureTest, CheckBoxesSetTheVisibility)
{
    ShowEditor([this] {
        // A measured mixture is read through index 0 of each line array, unlike a computed one
        // with a line per rule.
        const std::pair<TCheckBox*, vorn::GraphLine*> rows[] = {
            {form->Epsilon1CheckBox, mixture->epsilon1Lines[0]},
            {form->Epsilon2CheckBox, mixture->epsilon2Lines[0]},
            {form->DeltaCheckBox, mixture->deltaLines[0]},
            {form->ColeColeCheckBox, mixture->coleColeLines[0]},
        };
        for (const auto& [box, line] : rows) {
            // The starting state is read rather than assumed; the click must then invert it.
            const bool was = box->Checked();
            EXPECT_EQ(line->visible, was);
            Testing::Click(*box);
            EXPECT_EQ(line->visible, !was);
        }
    });
}

TEST_F(EditMeasuredMixtureTest, AConfirmedColourShowsAHiddenCurve)
{
    mixture->SetDeltaVisible(false);
    ShowEditor([this] {
        ASSERT_FALSE(form->DeltaCheckBox->Checked());
        // Dialog answers are set before the click that opens the dialog. The cancelled round must
        // leave the curve hidden, so that only the confirmed one can show it.
        Testing::CancelColor();
        Testing::MouseUp(*form->DeltaShape, 5, 5, mbRight);
        EXPECT_FALSE(mixture->deltaLines[0]->visible);
        Testing::AnswerColor(clRed);
        Testing::MouseUp(*form->DeltaShape, 5, 5, mbRight);
        EXPECT_EQ(mixture->deltaLines[0]->color, clRed);
        EXPECT_TRUE(mixture->deltaLines[0]->visible);
        EXPECT_TRUE(form->DeltaCheckBox->Checked());
        EXPECT_EQ(form->DeltaShape->Brush().Color(), clRed);
        // Reads the painted square as well as the brush, which proves it was redrawn with the new
        // colour.
        EXPECT_EQ(Testing::Pixel(*form->DeltaShape, 8, 8), clRed);
    });
    // One dialog was cancelled and one confirmed; both count.
    EXPECT_EQ(Testing::ColorDialogCount(), 2);
}

TEST_F(EditMeasuredMixtureTest, PaletteButtonColoursAllFourCurves)
{
    ShowEditor([this] {
        Testing::AnswerModal(mrCancel);
        Testing::Click(*form->ColorButton);
        // A cancelled palette does not use up its row, so the next opening still offers row 0.
        EXPECT_EQ(ColorForm->NextIndex(), 0);
        const bool visible = mixture->deltaLines[0]->visible;
        Testing::AnswerModal(mrOk);  // the row handed out next: the first
        Testing::Click(*form->ColorButton);
        // TColor keeps red in the lowest byte, so the file's triple 255 0 0 becomes 0x0000FF and 0
        // 0 255 becomes 0xFF0000.
        const TColor red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000;
        EXPECT_EQ(mixture->epsilon1Lines[0]->color, red);
        EXPECT_EQ(mixture->epsilon2Lines[0]->color, green);
        EXPECT_EQ(mixture->deltaLines[0]->color, blue);
        // A row holds three colours for four curves, so the Cole-Cole curve takes the first one
        // again.
        EXPECT_EQ(mixture->coleColeLines[0]->color, red);
        EXPECT_EQ(form->ColeColeShape->Brush().Color(), red);
        EXPECT_EQ(form->Epsilon2Shape->Brush().Color(), green);
        // Unlike a colour confirmed on a single square, the palette leaves visibility as it was.
        EXPECT_EQ(mixture->deltaLines[0]->visible, visible);
    });
}

TEST_F(EditMeasuredMixtureTest, WithoutAMixtureNothingHappens)
{
    form->mixture = nullptr;
    // Set after the mixture is detached, so this text has no mixture to rename; the fixture's own
    // mixture must still be unnamed at the end.
    form->MixtureNameEdit->SetText("kept");
    ShowEditor([this] {
        EXPECT_EQ(form->MixtureNameEdit->Text(), "kept");
        Testing::Click(*form->Epsilon1CheckBox);
        Testing::MouseUp(*form->Epsilon1Shape, 5, 5);
    });
    EXPECT_EQ(mixture->name, "");
    EXPECT_EQ(Testing::ColorDialogCount(), 0);
}

}  // namespace
