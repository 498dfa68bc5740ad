#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "AppFixture.h"
#include "FailingAllocation.h"
#include "toolkit/core/Cp1250.h"

namespace {

using StartUp = AppTest;

TEST_F(StartUp, DefaultsWithoutSettingsFile)
{
    EXPECT_EQ(MainForm->Width(), 800);
    EXPECT_EQ(MainForm->Height(), 600);
    EXPECT_EQ(MainForm->Constraints().MinWidth(), 600);
    EXPECT_EQ(MainForm->Constraints().MinHeight(), 450);
    EXPECT_TRUE(Testing::OnScreen(*LegendForm));
    EXPECT_TRUE(Testing::StaysOnTop(*LegendForm));
    EXPECT_FALSE(Testing::HasCloseBox(*LegendForm));
    EXPECT_FALSE(CursorForm->Visible());
    EXPECT_DOUBLE_EQ(Axis(0).min, 1.0);
    EXPECT_DOUBLE_EQ(Axis(0).max, 1e14);

    EXPECT_TRUE(MainForm->DielectricQuantities->Checked());
    EXPECT_FALSE(MainForm->MixtureRelations->Checked());
    EXPECT_FALSE(MainForm->MixturesMenu->Enabled());
    EXPECT_TRUE(MainForm->FrequencyDependencies->Checked());
    EXPECT_FALSE(MainForm->ColeColeDiagram->Checked());
    EXPECT_FALSE(MainForm->ViewCursors->Checked());

    // Axes 0 to 2 belong to the frequency view, 3 and 4 to the Cole-Cole diagram. The two flags
    // are independent: axis 2 is shown but not active, while 3 and 4 are active before they are
    // ever shown.
    const bool active[5] = {true, true, false, true, true};
    const bool visible[5] = {true, true, true, false, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Axis(i).active, active[i]) << i;
        EXPECT_EQ(Axis(i).visible, visible[i]) << i;
    }
    EXPECT_EQ(Axis(0).name, "f [Hz]");
    EXPECT_EQ(Axis(1).name, std::string("|e\xA2, e\xB2| [-]"));
    // The accented marks are one byte each, as in the symbol font's encoding, so the name has 12
    // bytes. Stored as UTF-8 it would be longer and this count would fail.
    EXPECT_EQ(Axis(1).name.size(), 12u);
    EXPECT_EQ(Axis(2).name, "tg |d| [-]");
    EXPECT_EQ(Axis(3).name, "|e|' [-]");
    EXPECT_EQ(Axis(4).name, "|e|'' [-]");
    // The partner relation is not mutual: axis 2 points to axis 0, but axis 0 points to axis 1.
    // Code that follows a partner can't expect to come back to where it began.
    EXPECT_EQ(Axis(0).partner, &Axis(1));
    EXPECT_EQ(Axis(2).partner, &Axis(0));
    EXPECT_EQ(Axis(4).partner, &Axis(3));

    // The context reaches the windows that share it.
    EXPECT_EQ(SettingsForm->context, &MainForm->context);
    EXPECT_EQ(LegendForm->context, &MainForm->context);
    EXPECT_EQ(ViewMixturesForm->context, &MainForm->context);
    EXPECT_EQ(MainForm->context.axes[0], &Axis(0));
}

// Sets only the width and the two exponents. The settings hold powers of ten, not frequencies: -3
// gives a lower bound of 0.001 and 3 an upper bound of 1000.
class StartUpWithSettings : public AppTest {
    void Configure() override
    {
        Props["program:width"] = "720";
        Props["axis:default-min-exp"] = "-3";
        Props["axis:default-max-exp"] = "3";
    }
};

TEST_F(StartUpWithSettings, WidthAndFrequencyRangeFromTheSettings)
{
    EXPECT_EQ(MainForm->Width(), 720);
    EXPECT_DOUBLE_EQ(Axis(0).min, 0.001);
    EXPECT_DOUBLE_EQ(Axis(0).max, 1000);
}

// A window larger than the screen would cost gigabytes of pixels for nothing.
class StartUpWithHugeWindow : public AppTest {
    void Configure() override
    {
        Props["program:width"] = "30000";
        Props["program:height"] = "2147483647";
    }
};

TEST_F(StartUpWithHugeWindow, SizeKeptToTheScreen)
{
    // The work area itself has to lie within MaxWindowExtent, the limit that the bounds in
    // ExtremeSettingsPaint are built on.
    EXPECT_LE(ScreenWorkAreaWidth(), MaxWindowExtent);
    EXPECT_EQ(MainForm->Width(), ScreenWorkAreaWidth());
    EXPECT_EQ(MainForm->Height(), ScreenWorkAreaHeight());
    MainForm->Repaint();
}

// The minimum size is limited separately from the size. A minimum beyond the screen would
// otherwise force the window back to the extent that the size limit has just prevented.
class StartUpWithHugeMinimum : public AppTest {
    void Configure() override
    {
        Props["program:min-width"] = "40000";
        Props["program:min-height"] = "2147483647";
    }
};

TEST_F(StartUpWithHugeMinimum, MinimumKeptToTheScreen)
{
    EXPECT_EQ(MainForm->Constraints().MinWidth(), ScreenWorkAreaWidth());
    EXPECT_EQ(MainForm->Constraints().MinHeight(), ScreenWorkAreaHeight());
}

// Sizes and minimums of 0 or below: the window still shows, never smaller than
// the smallest window whose title bar and menu can be grabbed.
struct SmallSizeCase {
    const char* width;
    const char* height;
    const char* minWidth;
    const char* minHeight;
};

void PrintTo(const SmallSizeCase& c, std::ostream* os)
{
    *os << c.width << "x" << c.height << " min " << c.minWidth << "x" << c.minHeight;
}

class StartUpWithSmallWindow : public AppTest, public ::testing::WithParamInterface<SmallSizeCase> {
    void Configure() override
    {
        Props["program:width"] = GetParam().width;
        Props["program:height"] = GetParam().height;
        Props["program:min-width"] = GetParam().minWidth;
        Props["program:min-height"] = GetParam().minHeight;
    }
};

TEST_P(StartUpWithSmallWindow, ShowsAtLeastTheSmallestWindow)
{
    // Once more now that the frame is known, as a later showing would.
    MainForm->FormShow(MainForm);
    Testing::ProcessEvents();
    EXPECT_TRUE(Testing::OnScreen(*MainForm));
    EXPECT_EQ(MainForm->Width(), MinWindowWidth);
    EXPECT_EQ(MainForm->Height(), MinWindowHeight);
    EXPECT_EQ(MainForm->Constraints().MinWidth(), MinWindowWidth);
    EXPECT_EQ(MainForm->Constraints().MinHeight(), MinWindowHeight);
    MainForm->Repaint();
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartUpWithSmallWindow,
                         ::testing::Values(SmallSizeCase{"0", "0", "0", "0"}, SmallSizeCase{"-1", "-1", "-1", "-1"},
                                           SmallSizeCase{"-2147483648", "-2147483648", "0", "0"},
                                           SmallSizeCase{"1", "1", "-2147483648", "-2147483648"},
                                           SmallSizeCase{"100", "20", "50", "10"}));

// The upper exponent doesn't fit a 32-bit integer, and both lie beyond what a double can express
// as a power of ten. They end at -300 and 300, which keeps the bounds finite and the lower one
// above zero, as a logarithmic axis needs.
class StartUpWithWildExponents : public AppTest {
    void Configure() override
    {
        Props["axis:default-min-exp"] = "-5000";
        Props["axis:default-max-exp"] = "99999999999";
        Props["program:number-values"] = "-7";
    }
};

TEST_F(StartUpWithWildExponents, FrequencyBoundsStayFiniteAndPaintingWorks)
{
    EXPECT_DOUBLE_EQ(Axis(0).min, 1e-300);
    EXPECT_DOUBLE_EQ(Axis(0).max, 1e300);
    vorn::Material* m = AddMaterial("M");
    SetClient(700, 500);
    EXPECT_EQ(m->epsilon1Line->count, 10);  // the point count is kept within 10 .. 10000
}

// The lower bound lies above the upper one, so anything that divides by the range or steps through
// it meets a negative span. The point count is far over its limit and ends at 10000.
class StartUpWithInvertedRange : public AppTest {
    void Configure() override
    {
        Props["axis:default-min-exp"] = "5";
        Props["axis:default-max-exp"] = "2";
        Props["program:number-values"] = "99999999";
    }
};

TEST_F(StartUpWithInvertedRange, PaintsWithoutFailing)
{
    // No range is expected here, since the test only asks that both views get through a paint
    // without a message and that the lines are still computed.
    vorn::Material* m = AddMaterial("M");
    SetClient(700, 500);
    MainForm->ColeColeDiagram->Click();
    EXPECT_EQ(m->epsilon1Line->count, 10000);
    EXPECT_TRUE(Testing::Messages().empty());
}

// --- painting ---------------------------------------------------------------------

class Painting : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The start-up minimum of 600 by 450 would stop SetClient from reaching the small client
        // areas used below, such as 40 by 60, so both limits are lifted first.
        MainForm->Constraints().SetMinWidth(0);
        MainForm->Constraints().SetMinHeight(0);
    }
    // Compares the lengths of all five axes in index order. The index is printed with a failure,
    // as the loop would otherwise hide which axis differs.
    void CheckLengths(const int (&expected)[5])
    {
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Axis(i).length, expected[i]) << "axis " << i;
    }
};

TEST_F(Painting, LayoutFromTheMargins)
{
    AddMaterial("M");
    // Switched off so that the Cole-Cole axes fill the client area like the others. When it is on,
    // both get one common length, which ArchSameScaleLengths covers.
    SettingsForm->ArchSameScale->SetChecked(false);
    SetClient(765, 515);
    ASSERT_EQ(MainForm->ClientWidth(), 765);
    ASSERT_EQ(MainForm->ClientHeight(), 515);
    // The margins take 70 pixels of the width and 85 of the height: 765 - 70 = 695 and 515 - 85 =
    // 430. The origin is 35 from the left and 480 = 515 - 35 from the top. Axis 2 stands at the
    // right end, at 35 + 695 = 730.
    CheckLengths({695, 430, 430, 695, 430});
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Axis(i).originX, i == 2 ? 730 : 35) << i;
        EXPECT_EQ(Axis(i).originY, 480) << i;
    }
}

TEST_F(Painting, ArchSameScaleLengths)
{
    ASSERT_TRUE(SettingsForm->ArchSameScale->Checked());
    struct Case {
        int w, h, cole;
    };
    // 771 by 435: L = 701, h = 350 = L / 2, not less: L stays odd.
    for (const Case c : {Case{765, 515, 695}, Case{1235, 300, 430}, Case{400, 800, 330}, Case{771, 435, 701}}) {
        SetClient(c.w, c.h);
        ASSERT_EQ(MainForm->ClientWidth(), c.w);
        ASSERT_EQ(MainForm->ClientHeight(), c.h);
        // Both axes get the full width L = w - 70 unless the height h = h(client) - 85 is less
        // than L / 2, when they get 2 * h. For 1235 by 300, L is 1165 and h is 215, so 582 > 215
        // gives 430. For 400 by 800, L = 330 has ample height and stays. The division is by
        // integers, so 701 / 2 = 350 counts as equal.
        EXPECT_EQ(Axis(3).length, c.cole) << c.w << "x" << c.h;
        EXPECT_EQ(Axis(4).length, c.cole) << c.w << "x" << c.h;
        EXPECT_EQ(Axis(0).length, c.w - 70);
        EXPECT_EQ(Axis(1).length, c.h - 85);
    }
}

TEST_F(Painting, ClientSmallerThanTheMarginsPaints)
{
    vorn::Material* m = AddMaterial("M");
    AddMixture("S", m, m);
    // The margins exceed the client area in both directions: 40 - 70 = -30 and 60 - 85 = -25. The
    // lengths go to zero or below, and each paint has to cope with that in both views and both
    // modes.
    SetClient(40, 60);
    MainForm->ColeColeDiagram->Click();
    MainForm->MixtureRelations->Click();
    MainForm->FrequencyDependencies->Click();
    EXPECT_LE(Axis(1).length, 0);
    EXPECT_TRUE(Testing::Messages().empty());
}

// Settings at the ends of the integer range: no overflow (the sanitizer build
// checks every step), and no axis longer than a window can show, so that no
// paint takes long.
TEST_F(Painting, ExtremeSettingsPaint)
{
    vorn::Material* m = AddMaterial("M");
    SetClient(700, 500);
    const char* keys[] = {"axis:x-gap",           "axis:top-gap",          "axis:bottom-gap",
                          "axis:desc-height",     "axis:values-height",    "axis:desc-greek-height",
                          "axis:arrow-height",    "axis:arrow-enlargement", "axis:hor-name-offset",
                          "axis:ver-name-offset", "axis-ver:top-trunc",    "axis:width",
                          "axis:grid-width",      "axis-ver:opt-pitch",    "axis-hor:opt-pitch"};
    // 15 keys with 3 values each, plus two combinations, make 47 sets. The combinations matter
    // because two margins are added: each may fit an integer alone while their sum does not.
    const std::vector<std::vector<std::pair<const char*, const char*>>> settings = [&] {
        std::vector<std::vector<std::pair<const char*, const char*>>> v;
        for (const char* key : keys)
            for (const char* value : {"2147483647", "-2147483648", "-2000000000"})
                v.push_back({{key, value}});
        v.push_back({{"axis:top-gap", "2147483647"}, {"axis:bottom-gap", "2147483647"}});
        v.push_back({{"axis:x-gap", "-2147483648"}, {"axis:top-gap", "-2147483648"}, {"axis:bottom-gap", "1"}});
        return v;
    }();
    for (const auto& set : settings) {
        // Settings go back to their defaults before each set, so that a failure belongs to the
        // keys named in the trace and not to values left from an earlier round.
        ResetProps();
        Props["canvas:color-file"] = "no-such-palette-file.txt";
        std::string shown;
        for (const auto& [key, value] : set) {
            Props[key] = value;
            shown += std::string(key) + "=" + value + " ";
        }
        SCOPED_TRACE(shown);
        // The order matters: a click on the view already shown doesn't repaint. Starting from the
        // frequency view, Cole-Cole first and frequency second makes both clicks a change, and
        // each round ends where the next one begins.
        for (TMenuItem* view : {MainForm->ColeColeDiagram, MainForm->FrequencyDependencies}) {
            view->Click();
            for (int i = 0; i < 5; ++i) {
                EXPECT_LE(std::abs(Axis(i).length), 4 * MaxWindowExtent) << i;
                EXPECT_LE(std::abs(Axis(i).originX), 2 * MaxWindowExtent) << i;
            }
        }
    }
    EXPECT_EQ(m->epsilon1Line->count, 1000);
    EXPECT_TRUE(Testing::Messages().empty());
}

TEST_F(Painting, NoMaterialsPaintsTheBackgroundOnly)
{
    SetClient(765, 515);
    EXPECT_FALSE(Axis(1).IsDefined());
    // Points on the axis lines of the 765 by 515 layout: the origin at 35,480, the frequency axis,
    // the left and right value axes, and a spot in the margin. The same points are read again once
    // a material exists, to show that they were well chosen.
    const int probes[][2] = {{35, 480}, {36, 480}, {100, 480}, {35, 300}, {730, 300}, {400, 479}, {10, 10}};
    for (const auto& p : probes)
        EXPECT_EQ(Testing::Pixel(*MainForm, p[0], p[1]), clWhite) << p[0] << "," << p[1];

    AddMaterial("M");
    MainForm->Repaint();
    int drawn = 0;
    for (const auto& p : probes)
        drawn += Testing::Pixel(*MainForm, p[0], p[1]) != clWhite;
    EXPECT_GT(drawn, 0);  // now the axes stand there
}

// Every paint starts the four value axes afresh: a range shrinks with the curves,
// and with nothing left to draw no axis keeps one.
TEST_F(Painting, EveryValueAxisTakesTheRangeOfTheCurvesOfThisPaint)
{
    SetClient(765, 515);
    struct Range {
        double min, max;
    };
    struct View {
        TMenuItem* item;
        int axes[2];
    };
    const View views[] = {{MainForm->FrequencyDependencies, {1, 2}}, {MainForm->ColeColeDiagram, {3, 4}}};
    // The ranges of axes 1 to 4, each read in the view that shows it.
    auto paintBothViews = [&] {
        Range r[5] = {};
        for (const View& v : views) {
            v.item->Click();
            MainForm->Repaint();
            for (int i : v.axes)
                r[i] = {Axis(i).min, Axis(i).max};
        }
        return std::vector<Range>(r + 1, r + 5);
    };
    vorn::Material* small = AddMaterial("small", {7, 1, 5e-5, 0, 1});
    small->SetVisible(true, true, true, true);
    const std::vector<Range> alone = paintBothViews();

    vorn::Material* big = AddMaterial("big", {80, 5, 1e-9, 0, 1});
    big->SetVisible(true, true, true, true);
    const std::vector<Range> both = paintBothViews();
    for (int i = 0; i < 4; ++i)
        ASSERT_GT(both[i].max, alone[i].max) << "axis " << i + 1 << " must grow with the big material";

    MainForm->Materials().pop_back();
    delete big;
    const std::vector<Range> again = paintBothViews();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(again[i].min, alone[i].min) << "axis " << i + 1;
        EXPECT_EQ(again[i].max, alone[i].max) << "axis " << i + 1;
    }

    MainForm->DeleteFreeMaterials();
    ASSERT_TRUE(MainForm->Materials().empty());
    for (const View& v : views) {
        v.item->Click();
        MainForm->Repaint();
        for (int i = 1; i <= 4; ++i)
            EXPECT_FALSE(Axis(i).IsDefined()) << "axis " << i;
    }
    EXPECT_TRUE(Testing::Messages().empty());
}

TEST_F(Painting, BackgroundFromTheSettingsAndAxisNamesOverTheCurves)
{
    // Colours hold red in the lowest byte, then green, then blue, so 0x00FFFF is red plus green.
    Props["canvas:background-color"] = "0x00FFFF";  // yellow
    AddMaterial("A");
    // A flat e' of 0.2 runs through the frequency axis's name.
    vorn::Material* flat = AddMaterial("flat", {0.2, 0.2, 5e-5, 0, 1});
    flat->epsilon1Line->color = clBlue;
    SetClient(765, 515);
    EXPECT_EQ(Testing::Pixel(*MainForm, 10, 10), 0x00FFFFu);
    EXPECT_EQ(Testing::Pixel(*MainForm, 700, 300), 0x00FFFFu);

    const int row = flat->epsilon1Line->PixelY(0.2);
    // Without this the scan below could miss the text altogether and prove nothing. The name's
    // line of text is 16 pixels high and ends 5 above the axis at 480, so the row must lie between
    // 459 and 475.
    ASSERT_GT(row, 480 - 16 - 5);  // within the name's line of text
    ASSERT_LT(row, 480 - 5);
    int curve = 0, ink = 0;
    for (int x = 300; x <= 470; ++x) {
        const TColor c = Testing::ShownPixel(*MainForm, x, row);
        curve += c == clBlue;
        // Ink means that all three channels are dark. The blue curve has a full blue channel and
        // the yellow ground full red and green, so neither is counted, and edge pixels of the
        // smoothed text that are too light are left out.
        ink += (c & 0xFF) < 0x60 && ((c >> 8) & 0xFF) < 0x60 && ((c >> 16) & 0xFF) < 0x60;
    }
    EXPECT_GT(curve, 0);
    EXPECT_GT(ink, 0);  // the black name is drawn after the curve
}

TEST_F(Painting, GridOwnerAndTheClickOnAValueAxis)
{
    vorn::Material* m = AddMaterial("M");
    SetClient(765, 515);
    EXPECT_TRUE(Axis(1).active);
    EXPECT_FALSE(Axis(2).active);

    // Only tg d: the right axis takes the grid, the left keeps its flag.
    m->SetVisible(false, false, true, false);
    RepaintGraphs(nullptr);
    EXPECT_FALSE(Axis(1).IsDefined());
    EXPECT_TRUE(Axis(2).active);
    EXPECT_TRUE(Axis(1).active);

    m->SetVisible(true, true, true, true);
    RepaintGraphs(nullptr);
    EXPECT_TRUE(Axis(1).active);
    EXPECT_TRUE(Axis(2).active);

    Testing::ClickAt(*MainForm, 730, 300);  // on the tg d axis
    EXPECT_FALSE(Axis(1).active);
    EXPECT_TRUE(Axis(2).active);
    Testing::ClickAt(*MainForm, 36, 200);  // on the left value axis
    EXPECT_TRUE(Axis(1).active);
    EXPECT_FALSE(Axis(2).active);

    // A click that hits no axis must change neither the flags nor the picture, so the count is
    // taken just before it and compared for equality.
    const int paints = Testing::PaintCount(*MainForm);
    Testing::ClickAt(*MainForm, 400, 200);  // elsewhere
    EXPECT_TRUE(Axis(1).active);
    EXPECT_FALSE(Axis(2).active);
    EXPECT_EQ(Testing::PaintCount(*MainForm), paints);
}

TEST_F(Painting, ViewSwitchesRepaintOnlyOnChange)
{
    AddMaterial("M");
    SetClient(765, 515);
    // The frequency view is checked from start-up, so this first click changes nothing and must
    // not cost a paint.
    int paints = Testing::PaintCount(*MainForm);
    MainForm->FrequencyDependencies->Click();
    EXPECT_EQ(Testing::PaintCount(*MainForm), paints);

    MainForm->ColeColeDiagram->Click();
    EXPECT_GT(Testing::PaintCount(*MainForm), paints);
    EXPECT_TRUE(MainForm->ColeColeDiagram->Checked());
    EXPECT_FALSE(MainForm->FrequencyDependencies->Checked());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Axis(i).visible, i >= 3) << i;
    EXPECT_TRUE(Axis(3).IsDefined());

    paints = Testing::PaintCount(*MainForm);
    MainForm->ColeColeDiagram->Click();
    EXPECT_EQ(Testing::PaintCount(*MainForm), paints);

    MainForm->FrequencyDependencies->Click();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Axis(i).visible, i <= 2) << i;
}

TEST_F(Painting, SimulationSwitchesAlwaysRepaintAndSetTheCursorHeight)
{
    // 300 is neither of the two expected heights, so 142 and 175 can only come from the clicks.
    // Unlike the view switches, these act even when the mode is already chosen, as the second
    // click on MixtureRelations shows.
    CursorForm->SetHeight(300);
    int paints = Testing::PaintCount(*MainForm);
    MainForm->DielectricQuantities->Click();
    EXPECT_GT(Testing::PaintCount(*MainForm), paints);
    EXPECT_EQ(CursorForm->Height(), 142);
    EXPECT_FALSE(MainForm->MixturesMenu->Enabled());

    MainForm->MixtureRelations->Click();
    EXPECT_TRUE(MainForm->MixtureRelations->Checked());
    EXPECT_FALSE(MainForm->DielectricQuantities->Checked());
    EXPECT_TRUE(MainForm->MixturesMenu->Enabled());
    EXPECT_EQ(CursorForm->Height(), 175);
    paints = Testing::PaintCount(*MainForm);
    CursorForm->SetHeight(300);
    MainForm->MixtureRelations->Click();
    EXPECT_GT(Testing::PaintCount(*MainForm), paints);
    EXPECT_EQ(CursorForm->Height(), 175);
}

TEST_F(Painting, MixtureModeLeavesUnusedMaterialsAlone)
{
    vorn::Material* a = AddMaterial("A", {10, 2, 1e-6, 0, 1});
    vorn::Material* b = AddMaterial("B", {4, 2, 1e-9, 0, 1});
    vorn::Material* unused = AddMaterial("unused", {1000, 500, 1e-3, 0, 1});
    AddMixture("S", a, b);
    SetClient(765, 515);  // material mode: all three recomputed
    EXPECT_GT(Axis(1).max, 900);

    // Changed between two paints, so that the point count tells when a material was last computed:
    // 50 for those recomputed in mixture mode, 1000 for the one that was left out.
    Props["program:number-values"] = "50";
    MainForm->MixtureRelations->Click();
    EXPECT_EQ(a->epsilon1Line->count, 50);
    EXPECT_EQ(b->epsilon1Line->count, 50);
    EXPECT_EQ(unused->epsilon1Line->count, 1000);  // from the last paint in material mode
    EXPECT_LT(Axis(1).max, 100);                    // and its curves took no part in the ranges
}

TEST_F(Painting, RepaintGraphsPaintsBothWindows)
{
    const int main = Testing::PaintCount(*MainForm);
    const int legend = Testing::PaintCount(*LegendForm->LegendPaintBox);
    RepaintGraphs(nullptr);
    EXPECT_GT(Testing::PaintCount(*MainForm), main);
    EXPECT_GT(Testing::PaintCount(*LegendForm->LegendPaintBox), legend);
}

// --- lists -------------------------------------------------------------------------

using Lists = AppTest;

TEST_F(Lists, DeleteFreeMaterialsKeepsTheUsedOnesWithOneNotice)
{
    vorn::Material* m1 = AddMaterial("M1");
    vorn::Material* m2 = AddMaterial("M2");
    AddMaterial("M3");
    vorn::Material* m4 = AddMaterial("M4");
    AddMixture("S", m2, m4);
    (void)m1;
    MainForm->DeleteFreeMaterials();
    // M2 and M4 are used by the mixture and stay in their old order, while M1 and M3 go. Two
    // materials are kept, yet a single notice covers both.
    ASSERT_EQ(MainForm->Materials().size(), 2u);
    EXPECT_EQ(MainForm->Materials()[0], m2);
    EXPECT_EQ(MainForm->Materials()[1], m4);
    ASSERT_EQ(Testing::Messages().size(), 1u);
    EXPECT_EQ(Testing::LastMessage().kind, Testing::MessageKind::Notice);
    EXPECT_EQ(Testing::LastMessage().text, GetText("materials:not-all-removed"));
}

TEST_F(Lists, DeleteFreeMaterialsWithoutUsedOnes)
{
    AddMaterial("M1");
    AddMaterial("M2");
    AddMeasured("X");  // measured mixtures use no material
    MainForm->DeleteFreeMaterials();
    EXPECT_TRUE(MainForm->Materials().empty());
    // The second call finds the list already empty, which is no reason for a notice.
    MainForm->DeleteFreeMaterials();
    EXPECT_TRUE(Testing::Messages().empty());
}

TEST_F(Lists, ShutDownWithMixturesShowsNoNotice)
{
    vorn::Material* a = AddMaterial("A");
    vorn::Material* b = AddMaterial("B");
    AddMixture("S1", a, b);
    AddMixture("S2", b, a);
    AddMeasured("X");
    Application->DestroyForms();
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_TRUE(Testing::Messages().empty());
}

// Objects that note when they go, and what a mixture still finds alive then.
struct ShutDownLog {
    std::vector<std::string> gone;
    std::vector<const vorn::Material*> goneMaterials;  // compared by address only, never read
    bool materialsAliveForEveryMixture = true;
};

class NotedMaterial : public vorn::Material {
public:
    NotedMaterial(GraphContext* c, ShutDownLog& log) : vorn::Material(c), log_(log) {}
    ~NotedMaterial() override
    {
        // Runs before the base class destructor, so name can still be read here.
        log_.gone.push_back(name);
        log_.goneMaterials.push_back(this);
    }

private:
    ShutDownLog& log_;
};

class NotedMixture : public vorn::Mixture {
public:
    // Starts as an empty mixture without values; the test sets composition before the mixture is
    // put on the list.
    NotedMixture(GraphContext* c, ShutDownLog& log) : vorn::Mixture(0, nullptr, nullptr, nullptr, c), log_(log) {}
    ~NotedMixture() override
    {
        // A mixture deleted after one of its materials would hold a dangling pointer. The search
        // finds that case without reading through the pointer.
        for (const vorn::Material* m : {composition.material1, composition.material2})
            if (std::find(log_.goneMaterials.begin(), log_.goneMaterials.end(), m) != log_.goneMaterials.end())
                log_.materialsAliveForEveryMixture = false;
        log_.gone.push_back(name);
    }

private:
    ShutDownLog& log_;
};

TEST_F(Lists, ShutDownDeletesTheMixturesWhileTheirMaterialsLive)
{
    ShutDownLog log;
    auto material = [&](const std::string& name) {
        auto* m = new NotedMaterial(&MainForm->context, log);
        m->parameters = {7, 1, 5e-5, 0, 1};
        m->CreateLines(0.1, 1e15, 200);
        m->SetName(name);
        // The list takes over the object, and shutting down deletes it. The test therefore never
        // deletes a material or mixture itself.
        MainForm->Materials().push_back(m);
        return m;
    };
    auto mixture = [&](const std::string& name, vorn::Material* a, vorn::Material* b) {
        auto* x = new NotedMixture(&MainForm->context, log);
        x->composition = vorn::MixtureComposition{a, b, 0.3, 0};
        x->CreateLines();
        x->SetName(name);
        MainForm->Mixtures().push_back(x);
    };
    vorn::Material* a = material("A");
    vorn::Material* b = material("B");
    material("free");
    mixture("S1", a, b);
    mixture("S2", b, a);
    Application->DestroyForms();
    EXPECT_TRUE(log.materialsAliveForEveryMixture);
    // Three materials and two mixtures make 5. The mixtures must fill the first two places, in
    // list order; the order of the materials after them is left open.
    ASSERT_EQ(log.gone.size(), 5u);  // every object goes
    EXPECT_EQ(log.gone[0], "S1");
    EXPECT_EQ(log.gone[1], "S2");
    EXPECT_TRUE(Testing::Messages().empty());
}

TEST_F(Lists, ContainsMaterial)
{
    // Built on the same context but never put on the list. Membership is decided by the list, not
    // by the context a material was given.
    vorn::Material foreign(&MainForm->context);
    EXPECT_FALSE(ContainsMaterial(&MainForm->context, &foreign));
    vorn::Material* a = AddMaterial("A");
    EXPECT_TRUE(ContainsMaterial(&MainForm->context, a));
    EXPECT_FALSE(ContainsMaterial(&MainForm->context, &foreign));
    EXPECT_FALSE(ContainsMaterial(nullptr, a));
}

// --- measured values import --------------------------------------------------------

class MeasuredImport : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The menu item for measured mixtures works in mixture mode only, so without this switch
        // the clicks in these tests would do nothing.
        MainForm->MixtureRelations->Click();
    }
};

TEST_F(MeasuredImport, AppendsAMeasuredMixtureAndOpensTheEditor)
{
    ASSERT_TRUE(ColorForm->LoadColors(Data("colors3.txt")));
    // The palette hands out its rows in a circle. With three rows, the calls give row 0, row 1
    // (copied as the expected one), row 2 and row 0, so the import gets row 1 again.
    ColorForm->NextColors();  // the next row handed out is row 1
    const PaletteRow expected = *ColorForm->NextColors();
    ColorForm->NextColors();
    ColorForm->NextColors();  // back at row 1

    vorn::Mixture* before = AddMeasured("before");
    vorn::Mixture* seen = nullptr;
    Testing::AnswerFile(Data("measured.csv"));
    Testing::AnswerModal([&seen](TForm& f) {
        EXPECT_EQ(&f, EditMeasuredMixtureForm);
        // Noted while the editor is open, which proves that it was given the new mixture before it
        // was shown, not afterwards.
        seen = EditMeasuredMixtureForm->mixture;
        f.SetModalResult(mrOk);
    });
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMeasuredMixture));
    ASSERT_EQ(MainForm->Mixtures().size(), 2u);
    EXPECT_EQ(MainForm->Mixtures()[0], before);
    vorn::Mixture* x = MainForm->Mixtures()[1];  // appended at the end
    EXPECT_EQ(seen, x);
    EXPECT_TRUE(x->measured);
    EXPECT_EQ(x->name, "");
    ASSERT_EQ(x->count, 4);
    const double f[4] = {100, 1000, 10000, 100000};
    const double e1[4] = {4.5, 4.25, 3.5, 3};
    const double e2[4] = {0.5, 0.75, 1.25, 0.125};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(x->frequencies[i], f[i]);
        EXPECT_DOUBLE_EQ(x->epsilon1Values[i], e1[i]);
        EXPECT_DOUBLE_EQ(x->epsilon2Values[i], e2[i]);
    }
    EXPECT_EQ(x->epsilon1Lines[0]->color, expected[0]);
    EXPECT_EQ(x->epsilon2Lines[0]->color, expected[1]);
    EXPECT_EQ(x->deltaLines[0]->color, expected[2]);
    // The Cole-Cole line has no colour of its own in the row and repeats that of the first line.
    EXPECT_EQ(x->coleColeLines[0]->color, expected[0]);
    EXPECT_EQ(Testing::FileDialogs().back().filter,
              Cp1250("CSV soubor (středník jako oddělovač) (*.csv)|*.csv|Všechny soubory (*.*)|*.*"));

    // The legend lists both: separator, then a line each.
    EXPECT_EQ(LegendForm->ClientHeight(), 4 + 2 * 15 + 5 + 1);
}

TEST_F(MeasuredImport, PaintsBeforeTheEditorOpensAndWhenItGoes)
{
    // A second import: the editor's check boxes are already on, so showing it paints nothing itself.
    Testing::AnswerFile(Data("measured.csv"));
    Testing::AnswerModal(mrOk);
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMeasuredMixture));

    // Three readings bracket the editor: before the click, while it is open, and after it has
    // closed. Each must be higher than the one before, so the new curve is visible behind the
    // editor and its changes are shown at the end.
    const int paintsBefore = MainForm->paintCount;
    int paintsAtOpen = 0;
    Testing::AnswerFile(Data("measured.csv"));
    Testing::AnswerModal([&paintsAtOpen](TForm& f) {
        paintsAtOpen = MainForm->paintCount;
        f.SetModalResult(mrOk);
    });
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMeasuredMixture));
    EXPECT_GT(paintsAtOpen, paintsBefore);
    EXPECT_GT(MainForm->paintCount, paintsAtOpen);
    ASSERT_EQ(MainForm->Mixtures().size(), 2u);
    EXPECT_EQ(EditMeasuredMixtureForm->mixture, MainForm->Mixtures()[1]);
}

TEST_F(MeasuredImport, NothingHappensWithoutReadableLinesOrWhenCancelled)
{
    // Three ways to end with no data: a file without a readable line, a missing file and a
    // cancelled dialog. The item is enabled, so each click counts as done, but no mixture is added
    // and neither a message nor the editor appears.
    Testing::AnswerFile(Data("unreadable.csv"));
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMeasuredMixture));
    Testing::AnswerFile(Data("no-such-file.csv"));
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMeasuredMixture));
    Testing::CancelFile();
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMeasuredMixture));
    EXPECT_TRUE(MainForm->Mixtures().empty());
    EXPECT_TRUE(Testing::Messages().empty());
    EXPECT_TRUE(Testing::ModalForms().empty());
}

// Memory runs out while the rows are read: the box says so as the original
// platform does, nothing is added and the program goes on.
TEST_F(MeasuredImport, OutOfMemoryIsReportedAndAddsNothing)
{
    const std::string path = ::testing::TempDir() + "vorn-measured-many.csv";
    {
        std::ofstream out(path);
        for (int i = 0; i < 20000; ++i)
            out << i << ";1;2\n";
    }
    Testing::AnswerFile(path);
    {
        FailingAllocations failing(64 * 1024);  // the rows' arrays soon need more
        ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMeasuredMixture));
    }
    ASSERT_EQ(Testing::Messages().size(), 1u);
    EXPECT_EQ(Testing::LastMessage().kind, Testing::MessageKind::Error);
    EXPECT_EQ(Testing::LastMessage().text, "Out of memory");
    EXPECT_TRUE(MainForm->Mixtures().empty());
    EXPECT_TRUE(Testing::ModalForms().empty());

    Testing::AnswerFile(path);
    Testing::AnswerModal(mrOk);
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMeasuredMixture));
    ASSERT_EQ(MainForm->Mixtures().size(), 1u);
    EXPECT_EQ(MainForm->Mixtures()[0]->count, 20000);
    std::remove(path.c_str());
}

TEST_F(MeasuredImport, OnlyInMixtureMode)
{
    MainForm->DielectricQuantities->Click();
    EXPECT_FALSE(Testing::ClickMenu(*MainForm->AddMeasuredMixture));
}

TEST_F(MeasuredImport, ReadMeasuredValuesHandsOverNewArrays)
{
    double* f = nullptr;
    double* e1 = nullptr;
    double* e2 = nullptr;
    ASSERT_EQ(MainForm->ReadMeasuredValues(Data("measured.csv"), f, e1, e2), 4);
    EXPECT_DOUBLE_EQ(f[3], 100000);
    EXPECT_DOUBLE_EQ(e2[3], 0.125);
    // The arrays belong to the caller and come from new[], so they need delete[].
    delete[] f;
    delete[] e1;
    delete[] e2;
    // The pointers go in still holding the deleted addresses. The null below therefore shows that
    // the method resets f itself when it finds no rows.
    EXPECT_EQ(MainForm->ReadMeasuredValues(Data("unreadable.csv"), f, e1, e2), 0);
    EXPECT_EQ(f, nullptr);
}

}  // namespace
