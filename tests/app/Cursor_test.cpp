#include <clocale>
#include <string>

#include "AppFixture.h"
#include "Separator.h"
#include "app/Readout.h"

namespace {

// Frequency axis 1 Hz .. 1e14 Hz over 700 pixels from x = 35: 50 pixels a decade.
class CursorReadout : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        runLocale_ = std::setlocale(LC_NUMERIC, nullptr);
        MainForm->Constraints().SetMinWidth(0);
        SetClient(770, 515);
        ASSERT_EQ(Axis(0).length, 700);
    }
    void TearDown() override
    {
        std::setlocale(LC_NUMERIC, runLocale_.c_str());
        AppTest::TearDown();
    }
    void CursorsOn()
    {
        MainForm->ViewCursors->Click();
        ASSERT_TRUE(MainForm->ViewCursors->Checked());
    }
    void Move(int x, int y = 200) { Testing::MouseMove(*MainForm, x, y); }
    TLabel* Hor(int n) { return n == 1 ? MainForm->HorCrossLabel1 : n == 2 ? MainForm->HorCrossLabel2 : MainForm->HorCrossLabel3; }
    TLabel* Ver(int n) { return n == 1 ? MainForm->VerCrossLabel1 : n == 2 ? MainForm->VerCrossLabel2 : MainForm->VerCrossLabel3; }
    bool CrossShown(int n) { return Hor(n)->Visible() && Ver(n)->Visible(); }
    bool CrossHidden(int n) { return !Hor(n)->Visible() && !Ver(n)->Visible(); }
    // The cross centred on (x, y).
    void ExpectCrossAt(int n, int x, int y)
    {
        EXPECT_TRUE(CrossShown(n)) << n;
        EXPECT_EQ(Hor(n)->Left(), x - 10) << n;
        EXPECT_EQ(Hor(n)->Top(), y) << n;
        EXPECT_EQ(Ver(n)->Left(), x) << n;
        EXPECT_EQ(Ver(n)->Top(), y - 10) << n;
    }

private:
    std::string runLocale_;
};

TEST_F(CursorReadout, WindowAtStart)
{
    EXPECT_FALSE(CursorForm->Visible());
    EXPECT_EQ(CursorForm->ClientWidth(), 265);
    EXPECT_TRUE(CursorForm->LichteneckerSpeedButton->Down());
    EXPECT_FALSE(CursorForm->MaxwellSpeedButton->Down());
    EXPECT_TRUE(CursorForm->FreqEdit->ReadOnly());
    EXPECT_FALSE(Testing::HasCloseBox(*CursorForm));
    EXPECT_TRUE(Testing::StaysOnTop(*CursorForm));
}

TEST_F(CursorReadout, CursorsOffChangeNothing)
{
    AddMaterial("M");
    RepaintGraphs(nullptr);
    // A marker text: any readout would overwrite it.
    CursorForm->FreqEdit->SetText("keep");
    Move(300);
    EXPECT_EQ(CursorForm->FreqEdit->Text(), "keep");
    EXPECT_EQ(CursorForm->MaterialEdit->Text(), "");
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(CrossHidden(n));
}

TEST_F(CursorReadout, ReadsTheLastMaterialAtThePointer)
{
    AddMaterial("first", {20, 2, 1e-3, 0, 1});
    vorn::Material* m = AddMaterial("last", {7, 1, 1.6e-7, 0, 1});
    RepaintGraphs(nullptr);
    CursorsOn();
    EXPECT_TRUE(CursorForm->Visible());
    EXPECT_EQ(CursorForm->Height(), 142);

    const int x = 35 + 300;  // 1e6 Hz
    Move(x);
    EXPECT_EQ(CursorForm->FreqEdit->Text(), Local({"1.00e+06", "1,00e+06"}));
    EXPECT_EQ(CursorForm->MaterialEdit->Text(), m->ListText());
    struct Row {
        vorn::GraphLine* line;
        TEdit* edit;
        int cross;
    };
    for (const Row r : {Row{m->epsilon1Line, CursorForm->Eps1Edit, 1}, Row{m->epsilon2Line, CursorForm->Eps2Edit, 2},
                        Row{m->deltaLine, CursorForm->DeltaEdit, 3}}) {
        const double v = r.line->ValueAt(1e6, nullptr);
        EXPECT_EQ(r.edit->Text(), TwoDecimalText(v)) << r.cross;
        EXPECT_FALSE(r.edit->Text().empty());
        ExpectCrossAt(r.cross, x, r.line->PixelY(v));
    }
    // Near the relaxation (1 MHz) e' lies between e_opt and e_s.
    const double e1 = StrToFloat(CursorForm->Eps1Edit->Text());
    EXPECT_GT(e1, 1.5);
    EXPECT_LT(e1, 6.5);
    EXPECT_EQ(CursorForm->ColeEps1Edit->Text(), "");
}

TEST_F(CursorReadout, NumberTextsWithPointAndComma)
{
    AddMaterial("M");
    RepaintGraphs(nullptr);
    CursorsOn();
    struct Case {
        int x;
        const char* point;
        const char* comma;
    };
    const Case cases[] = {{35 + 299, "954992.58", "954992,58"},
                          {35 + 350, "1.00e+07", "1,00e+07"},
                          {35 + 25, "3.16", "3,16"},
                          {35, "1", "1"}};
    for (const char* locale : {"C", "cs_CZ.UTF-8"}) {
        ASSERT_NE(std::setlocale(LC_NUMERIC, locale), nullptr) << locale;
        for (const Case& c : cases) {
            Move(c.x);
            EXPECT_EQ(CursorForm->FreqEdit->Text(), *locale == 'C' ? c.point : c.comma) << locale << " " << c.x;
        }
    }
}

TEST_F(CursorReadout, OnlyTgDShown)
{
    vorn::Material* m = AddMaterial("M");
    // The flags stand for e', e'', tg d and the Cole-Cole curve, in this order.
    m->SetVisible(false, false, true, false);
    RepaintGraphs(nullptr);
    CursorsOn();
    Move(35 + 200);
    EXPECT_FALSE(CursorForm->FreqEdit->Text().empty());
    EXPECT_FALSE(CursorForm->DeltaEdit->Text().empty());
    EXPECT_EQ(CursorForm->Eps1Edit->Text(), "");
    EXPECT_EQ(CursorForm->Eps2Edit->Text(), "");
    EXPECT_TRUE(CrossHidden(1));
    EXPECT_TRUE(CrossHidden(2));
    EXPECT_TRUE(CrossShown(3));
}

TEST_F(CursorReadout, PointerOutsideTheAxisIsClamped)
{
    AddMaterial("M");
    RepaintGraphs(nullptr);
    CursorsOn();
    Move(3);
    EXPECT_EQ(CursorForm->FreqEdit->Text(), "1");
    EXPECT_EQ(Ver(1)->Left(), 35);
    Move(768);
    EXPECT_EQ(CursorForm->FreqEdit->Text(), Local({"1.00e+14", "1,00e+14"}));
    EXPECT_EQ(Ver(1)->Left(), 735);
}

TEST_F(CursorReadout, BeyondTheSweepNothingIsShown)
{
    AddMaterial("M", {7, 1, 5e-5, 0, 1}, 1, 1e10);
    RepaintGraphs(nullptr);
    CursorsOn();
    Move(35 + 100);  // 100 Hz: on the curve
    EXPECT_FALSE(CursorForm->Eps1Edit->Text().empty());
    EXPECT_TRUE(CrossShown(1));
    Move(35 + 650);  // 1e13 Hz: past the sweep's end
    EXPECT_EQ(CursorForm->FreqEdit->Text(), Local({"1.00e+13", "1,00e+13"}));
    EXPECT_EQ(CursorForm->Eps1Edit->Text(), "");
    EXPECT_EQ(CursorForm->DeltaEdit->Text(), "");
    EXPECT_TRUE(CrossHidden(1));
    EXPECT_TRUE(CrossHidden(3));
}

TEST_F(CursorReadout, ColeColeView)
{
    vorn::Material* m = AddMaterial("M");
    MainForm->ColeColeDiagram->Click();
    CursorsOn();
    Move(35 + 350);
    const double e1 = StrToFloat(CursorForm->ColeEps1Edit->Text());
    std::int32_t index = -1;
    // ValueAt also reports the index of a stored point, and -1 would mean none was found. The arc
    // holds no frequency of its own, so the readout takes it from the e' line at the same index.
    const double e2 = m->coleColeLine->ValueAt(Axis(3).ValueAtPixel(35 + 350), &index);
    ASSERT_GE(index, 0);
    // The edit holds two decimals only, hence the tolerance.
    EXPECT_NEAR(e1, Axis(3).ValueAtPixel(35 + 350), 0.01);
    EXPECT_EQ(CursorForm->ColeEps2Edit->Text(), TwoDecimalText(e2));
    EXPECT_EQ(CursorForm->ColeFreqEdit->Text(), TwoDecimalText(m->epsilon1Line->xValues[index]));
    EXPECT_EQ(CursorForm->FreqEdit->Text(), "");
    ExpectCrossAt(1, 35 + 350, m->coleColeLine->PixelY(e2));
    EXPECT_TRUE(CrossHidden(2));
    EXPECT_TRUE(CrossHidden(3));

    // Left of the arc's lowest e' (the axis starts at 0): no point, the cross stays where it was.
    const int left = Hor(1)->Left();
    // With the axis starting at 0, pixel 35 means e' = 0, while this material's e' does not fall
    // below 1.
    SettingsForm->EnlargementTo0->SetChecked(true);
    RepaintGraphs(nullptr);
    ASSERT_EQ(Axis(3).min, 0);
    Move(35);
    EXPECT_FALSE(CursorForm->ColeEps1Edit->Text().empty());
    EXPECT_EQ(CursorForm->ColeFreqEdit->Text(), "");
    EXPECT_EQ(Hor(1)->Left(), left);
    EXPECT_TRUE(CrossShown(1));

    // There is no repaint here: the movement alone has to notice that the curve is hidden.
    m->SetVisible(true, true, true, false);
    Move(300);
    EXPECT_TRUE(CrossHidden(1));
}

TEST_F(CursorReadout, MixtureModeReadsTheRuleOfTheButtonDown)
{
    vorn::Material* a = AddMaterial("A", {10, 2, 1e-6, 0, 1});
    vorn::Material* b = AddMaterial("B", {4, 2, 1e-9, 0, 1});
    // AddMixture shows the Lichtenecker rule only, which is also the button that is down at the
    // start.
    vorn::Mixture* x = AddMixture("S", a, b, 0.4);
    MainForm->MixtureRelations->Click();
    CursorsOn();
    EXPECT_EQ(CursorForm->Height(), 175);
    Move(35 + 300);
    EXPECT_EQ(CursorForm->MaterialEdit->Text(), x->ListText());
    const double v = x->epsilon1Lines[vorn::Lichtenecker]->ValueAt(1e6, nullptr);
    EXPECT_EQ(CursorForm->Eps1Edit->Text(), TwoDecimalText(v));
    EXPECT_TRUE(CrossShown(1));

    // A rule button hides the six labels until the next movement.
    Testing::Click(*CursorForm->MaxwellSpeedButton);
    ASSERT_TRUE(CursorForm->MaxwellSpeedButton->Down());
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(CrossHidden(n));

    // Maxwell not shown: the frequency only, the crosses keep their state.
    Hor(2)->SetVisible(true);
    Move(35 + 200);
    EXPECT_FALSE(CursorForm->FreqEdit->Text().empty());
    EXPECT_EQ(CursorForm->Eps1Edit->Text(), "");
    EXPECT_EQ(CursorForm->Eps2Edit->Text(), "");
    EXPECT_EQ(CursorForm->DeltaEdit->Text(), "");
    EXPECT_TRUE(Hor(2)->Visible());
    EXPECT_TRUE(CrossHidden(1));

    MainForm->ColeColeDiagram->Click();
    Move(35 + 200);
    EXPECT_EQ(CursorForm->ColeEps2Edit->Text(), "0");
    EXPECT_EQ(CursorForm->ColeFreqEdit->Text(), "");
}

TEST_F(CursorReadout, EveryRuleButtonHidesTheCrosses)
{
    vorn::Material* a = AddMaterial("A", {10, 2, 1e-6, 0, 1});
    vorn::Material* b = AddMaterial("B", {4, 2, 1e-9, 0, 1});
    vorn::Mixture* x = AddMixture("S", a, b, 0.4);
    // With each rule shown, a movement finds a curve whichever button is down.
    for (bool& shown : x->ruleShown)
        shown = true;
    MainForm->MixtureRelations->Click();
    CursorsOn();
    // Lichtenecker is down at the start and therefore comes last, so each click really changes the
    // rule.
    for (TSpeedButton* button : {CursorForm->MaxwellSpeedButton, CursorForm->BottcherSpeedButton,
                                 CursorForm->LichteneckerSpeedButton}) {
        SCOPED_TRACE(button->Caption());
        Move(35 + 300);
        for (int n = 1; n <= 3; ++n)
            ASSERT_TRUE(CrossShown(n)) << n;
        Testing::Click(*button);
        EXPECT_TRUE(button->Down());
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(CrossHidden(n)) << n;
    }
}

TEST_F(CursorReadout, LastMixtureMeasuredReadsNothing)
{
    vorn::Material* a = AddMaterial("A");
    AddMixture("S", a, a);
    MainForm->MixtureRelations->Click();
    CursorsOn();
    Move(35 + 300);
    // These are the texts at 1e6 Hz. The later movement goes to 100 Hz, so unchanged texts prove
    // that nothing was read.
    const std::string freq = CursorForm->FreqEdit->Text();
    const std::string name = CursorForm->MaterialEdit->Text();
    ASSERT_FALSE(freq.empty());
    AddMeasured("X");
    RepaintGraphs(nullptr);
    Move(35 + 100);
    EXPECT_EQ(CursorForm->FreqEdit->Text(), freq);
    EXPECT_EQ(CursorForm->MaterialEdit->Text(), name);
}

TEST_F(CursorReadout, SwitchingTheCursorsOff)
{
    AddMaterial("M");
    RepaintGraphs(nullptr);
    CursorsOn();
    Move(35 + 300);
    EXPECT_TRUE(CrossShown(1));
    MainForm->ViewCursors->Click();
    EXPECT_FALSE(CursorForm->Visible());
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(CrossHidden(n));
    // The mode changes while the cursor form is hidden, so the form has to take its mixture height
    // when it is shown again.
    MainForm->MixtureRelations->Click();
    MainForm->ViewCursors->Click();
    EXPECT_TRUE(CursorForm->Visible());
    EXPECT_EQ(CursorForm->Height(), 175);
}

}  // namespace
