/*
 * Checks how the legend window sizes and paints itself from the lists of materials and mixtures.
 * The tests fill the lists through the fixture, bring about a paint, and read the client size or
 * single pixels afterwards.
 */
#include "AppFixture.h"

namespace {

using LegendWindow = AppTest;

TEST_F(LegendWindow, ToolWindowOnTopSizedToItsContent)
{
    EXPECT_TRUE(Testing::IsToolWindow(*LegendForm));
    EXPECT_TRUE(Testing::StaysOnTop(*LegendForm));
    EXPECT_FALSE(Testing::HasCloseBox(*LegendForm));
    RepaintGraphs(nullptr);
    EXPECT_EQ(LegendForm->ClientWidth(), 300);
    EXPECT_EQ(LegendForm->ClientHeight(), 1);

    AddMaterial("A");
    AddMaterial("B");
    AddMaterial("C");
    RepaintGraphs(nullptr);
    // Three lines of 15 pixels and 1 pixel more: 3 * 15 + 1 = 46. The empty list above leaves just
    // that 1.
    EXPECT_EQ(LegendForm->ClientHeight(), 46);
    EXPECT_GE(LegendForm->ClientWidth(), 300);
    EXPECT_EQ(LegendForm->LegendPaintBox->Height(), 46);
}

TEST_F(LegendWindow, MixtureModeListsMaterialsSeparatorAndMixtures)
{
    vorn::Material* a = AddMaterial("A");
    vorn::Material* b = AddMaterial("B");
    AddMaterial("unused");
    AddMixture("S1", a, b);
    AddMixture("S2", b, a);
    MainForm->MixtureRelations->Click();
    // "unused" belongs to no mixture and gets no line: 2 * 15 for A and B, 4 + 5 around the
    // separator, 2 * 15 for S1 and S2, and 1 make 70.
    EXPECT_EQ(LegendForm->ClientHeight(), 70);
    // The separator's middle line, across the whole width.
    EXPECT_EQ(Testing::Pixel(*LegendForm->LegendPaintBox, 2, 34), 0x808080u);
    EXPECT_EQ(Testing::Pixel(*LegendForm->LegendPaintBox, LegendForm->ClientWidth() - 1, 34), 0x808080u);
}

TEST_F(LegendWindow, NothingBeforeTheContextIsShared)
{
    GraphContext* saved = LegendForm->context;
    LegendForm->context = nullptr;
    AddMaterial("A");
    const int width = LegendForm->ClientWidth();
    const int height = LegendForm->ClientHeight();
    LegendForm->Repaint();
    EXPECT_EQ(LegendForm->ClientWidth(), width);
    EXPECT_EQ(LegendForm->ClientHeight(), height);
    LegendForm->context = saved;
}

}  // namespace
