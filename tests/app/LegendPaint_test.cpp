/*
 * Paints the legend onto a recording canvas and checks the recorded texts and lines, with no
 * window involved. The fixture builds the graph context itself: tests fill the two lists, call
 * Paint and then look at the operations, their positions, fonts and colours. Since a legend line
 * is made of many small pieces, the tests find the start of a line by x = 5 and tell lines apart
 * by y. The size PaintLegend returns is checked too, as it follows from the number of lines and
 * the widest text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Legend.h"
#include "config/Props.h"
#include "config/Texts.h"
#include "model/Axis.h"
#include "model/Material.h"
#include "model/Mixture.h"
#include "toolkit/core/RecordingCanvas.h"

namespace {

// A context with five axes, the lists and a recording canvas, as the main window has.
class LegendPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProps();
        LoadTexts("");
        for (int i = 0; i < 5; ++i)
            axes[i] = new vorn::Axis(&canvas, "axis");
        // The context holds the addresses of the fixture's lists, so entries added later are seen
        // without building it again.
        context = GraphContext{&canvas, axes, &materials, &mixtures};
    }
    void TearDown() override
    {
        // The fixture owns what the lists point to. Mixtures go before the materials their
        // compositions point to, and the axes go last.
        for (vorn::Mixture* m : mixtures)
            delete m;
        for (vorn::Material* m : materials)
            delete m;
        for (vorn::Axis*& a : axes)
            delete a;
    }

    vorn::Material* AddMaterial(const std::string& name, vorn::MaterialParameters p = {7, 1, 5e-5, 0, 1})
    {
        auto* m = new vorn::Material(&context);
        m->parameters = p;
        m->CreateLines(0.1, 1e15, 50);
        m->SetName(name);
        materials.push_back(m);
        return m;
    }
    vorn::Mixture* AddMixture(const std::string& name, vorn::Material* a, vorn::Material* b, double ratio,
                              double k = 0)
    {
        auto* x = new vorn::Mixture(0, nullptr, nullptr, nullptr, &context);
        x->composition = vorn::MixtureComposition{a, b, ratio, k};
        x->CreateLines();
        x->SetName(name);
        x->ruleShown[vorn::Lichtenecker] = true;
        mixtures.push_back(x);
        return x;
    }
    // Two measured points; the arrays pass to the mixture and are not freed here.
    vorn::Mixture* AddMeasured(const std::string& name)
    {
        auto* f = new double[2]{10, 100};
        auto* e1 = new double[2]{4, 3};
        auto* e2 = new double[2]{1, 0.5};
        auto* x = new vorn::Mixture(2, f, e1, e2, &context);
        x->CreateLines();
        x->SetName(name);
        mixtures.push_back(x);
        return x;
    }

    TPoint Paint(bool materialMode, bool frequencyView = true)
    {
        // Without this the operations of an earlier call would be counted again, as several tests
        // paint more than once.
        canvas.Clear();
        // The two mode flags and the two view flags are passed as opposites, so exactly one of
        // each pair is true.
        return PaintLegend(canvas, &context, materialMode, !materialMode, frequencyView, !frequencyView, 300, 8);
    }
    std::vector<CanvasOp> Texts() const { return canvas.OpsOf(CanvasOp::Text); }
    // Right end of the widest text, as the recording canvas measures.
    int RightEnd() const
    {
        int r = 0;
        for (const CanvasOp& op : Texts())
            r = std::max(r, op.from.x + canvas.charWidth * static_cast<int>(op.text.size()));
        return r;
    }

    RecordingCanvas canvas;
    vorn::Axis* axes[5] = {};
    MaterialList materials;
    MixtureList mixtures;
    GraphContext context;
};

TEST_F(LegendPaint, EmptyMaterialModeIs300By1)
{
    const TPoint size = Paint(true);
    EXPECT_EQ(size.x, 300);
    // The height in material mode is 15 for each line plus 1, so no lines leave 1. The width does
    // not fall below 300.
    EXPECT_EQ(size.y, 1);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(LegendPaint, MaterialLinePiecesAndLifts)
{
    AddMaterial("PVC");
    Paint(true);
    const std::vector<CanvasOp> t = Texts();
    struct Piece {
        const char* text;
        int y;
        const char* font;
    };
    // The first 13 pieces describe the material, and the last four are the markers of its visible
    // curves. The Symbol font turns the letters e, t, a, b and d into Greek ones, which is why the
    // text is split there. The y values are offsets from the line at 0: negative is lifted,
    // positive is lowered.
    const Piece expected[] = {
        {"PVC ( ", 0, "MS Sans Serif"}, {"e", -4, "Symbol"},      {"s", 3, "MS Sans Serif"},
        {": 7, ", 0, "MS Sans Serif"},   {"e", -4, "Symbol"},      {"\xA5", 3, "Symbol"},
        {": 1, ", 0, "MS Sans Serif"},   {"t", -4, "Symbol"},      {": 5E-5 s, ", 0, "MS Sans Serif"},
        {"a", -4, "Symbol"},             {": 0, ", 0, "MS Sans Serif"}, {"b", -4, "Symbol"},
        {": 1 )", 0, "MS Sans Serif"},   {" e\xA2", -3, "Symbol"}, {" e\xA2\xA2", -3, "Symbol"},
        {" tg ", 0, "MS Sans Serif"},    {"d", -3, "Symbol"},
    };
    ASSERT_EQ(t.size(), std::size(expected));
    int x = 5;
    for (std::size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].text, expected[i].text) << i;
        EXPECT_EQ(t[i].from.y, expected[i].y) << i;
        EXPECT_EQ(t[i].font.Name(), expected[i].font) << i;
        EXPECT_EQ(t[i].from.x, x) << i;  // each piece starts where the last ended
        x += canvas.charWidth * static_cast<int>(t[i].text.size());
    }
    // Index 13 is the first marker, after the 13 pieces of the description.
    EXPECT_EQ(t[13].font.Color(), materials[0]->epsilon1Line->color);
    EXPECT_EQ(t[13].font.Size(), 11);
    EXPECT_EQ(t[2].font.Size(), 8);
    EXPECT_EQ(t[5].font.Size(), 10);
}

TEST_F(LegendPaint, MarkersFollowTheVisibleCurvesAndTheView)
{
    vorn::Material* m = AddMaterial("A");
    m->epsilon1Line->color = 0x123456;
    m->deltaLine->color = 0x654321;
    // e' and e'' are off, tg d and the Cole-Cole curve are on.
    m->SetVisible(false, false, true, true);
    Paint(true);
    std::vector<CanvasOp> t = Texts();
    // 13 pieces of description plus the two of tg d. The visible Cole-Cole curve adds no marker in
    // the frequency view.
    ASSERT_EQ(t.size(), 15u);
    EXPECT_EQ(t[13].text, " tg ");  // on the base line even when it is the first marker
    EXPECT_EQ(t[13].from.y, 0);
    EXPECT_EQ(t[13].font.Color(), 0x654321u);
    EXPECT_EQ(t[14].from.y, -3);

    // Cole-Cole view: one marker at most, in the Cole-Cole curve's colour.
    m->coleColeLine->color = 0x00AA00;
    Paint(true, false);
    t = Texts();
    ASSERT_EQ(t.size(), 14u);
    EXPECT_EQ(t[13].text, " e\xA2\xA2");
    EXPECT_EQ(t[13].from.y, -3);
    EXPECT_EQ(t[13].font.Color(), 0x00AA00u);

    // Now the three frequency curves are on and the Cole-Cole curve is off, so the Cole-Cole view
    // has no marker left.
    m->SetVisible(true, true, true, false);
    Paint(true, false);
    EXPECT_EQ(Texts().size(), 13u);
}

TEST_F(LegendPaint, ThreeMaterialsStartAt0_15_30AndSizeTheWindow)
{
    AddMaterial("first");
    AddMaterial("a material with a rather long name that needs room");
    AddMaterial("third");
    const TPoint size = Paint(true);
    std::vector<int> starts;
    // The first piece of a line is the one at x = 5; later pieces start further right.
    for (const CanvasOp& op : Texts())
        if (op.from.x == 5)
            starts.push_back(op.from.y);
    EXPECT_EQ(starts, (std::vector<int>{0, 15, 30}));
    // 3 * 15 + 1 = 46.
    EXPECT_EQ(size.y, 46);
    // The widest line decides, with 10 pixels to spare on its right. The long name makes sure that
    // this exceeds 300.
    EXPECT_EQ(size.x, std::max(300, RightEnd() + 10));
    EXPECT_GT(size.x, 300);
}

TEST_F(LegendPaint, TwoMixturesOfTheSameMaterials)
{
    vorn::Material* a = AddMaterial("A");
    vorn::Material* b = AddMaterial("B");
    // In mixture mode a material is listed only when a mixture uses it, so this one must not
    // appear. A and B are used twice but listed once.
    AddMaterial("unused");
    vorn::Mixture* s1 = AddMixture("S1", a, b, 0.25);
    AddMixture("S2", b, a, 0.5);
    s1->SetLichteneckerColor(0x0000AA);
    const TPoint size = Paint(false);
    // Two material lines and two mixture lines: 15 * 4 + 10 = 70.
    EXPECT_EQ(size.y, 15 * (2 + 2) + 10);

    std::vector<std::string> lineStarts;
    std::vector<int> lineYs;
    for (const CanvasOp& op : Texts())
        if (op.from.x == 5) {
            lineStarts.push_back(op.text);
            lineYs.push_back(op.from.y);
        }
    EXPECT_EQ(lineStarts, (std::vector<std::string>{"A ( ", "B ( ", "S1 ( v", "S2 ( v"}));
    // Mixture lines start 9 below the end of the materials: 2 * 15 + 9 = 39, then 39 + 15 = 54.
    EXPECT_EQ(lineYs, (std::vector<int>{0, 15, 39, 54}));

    // S1 ( v1 : 25 %, A + v2 : 75 %, B ) Lichtenecker (k=0), the subscripts 3 lower.
    std::string s1Text;
    std::vector<CanvasOp> t = Texts();
    for (const CanvasOp& op : t)
        if (op.from.y == 39 || op.from.y == 42)
            s1Text += op.text;
    EXPECT_EQ(s1Text, "S1 ( v1 : 25 %, A + v2 : 75 %, B ) Lichtenecker (k=0)");
    for (const CanvasOp& op : t) {
        if (op.text == "1" || op.text == "2") {
            // The subscripts lie at 42 and 57, and both leave 12 when divided by 15.
            EXPECT_EQ(op.from.y % 15, 12);  // y + 3
            EXPECT_EQ(op.font.Size(), 4);
        }
        // The check of y leaves out S2, whose rule text has a colour of its own.
        if (op.text == " Lichtenecker (k=0)" && op.from.y == 39) {
            EXPECT_EQ(op.font.Color(), 0x0000AAu);
        }
    }

    // The separator: 21 below the last piece drawn before it, the d of B's markers at 12.
    std::vector<CanvasOp> lines = canvas.OpsOf(CanvasOp::Line);
    ASSERT_EQ(lines.size(), 3u);
    const TColor colors[3] = {0xC8D0D4, 0x808080, 0x404040};
    for (int j = 0; j < 3; ++j) {
        // The last material piece is at 15 - 3 = 12, so the separator starts at 12 + 21 = 33 and
        // fills three rows of pixels.
        EXPECT_EQ(lines[j].from.y, 33 + j);
        EXPECT_EQ(lines[j].to.y, 33 + j);
        EXPECT_EQ(lines[j].from.x, 0);
        EXPECT_EQ(lines[j].to.x, 300);
        EXPECT_EQ(lines[j].pen.Color(), colors[j]);
    }
}

TEST_F(LegendPaint, OnlyMeasuredMixtures)
{
    AddMeasured("M");
    const TPoint size = Paint(false);
    std::vector<CanvasOp> t = Texts();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].text, "M (" + GetText("legend:measured-values") + ")");
    // No material lines come first, so the text starts at 0 * 15 + 9.
    EXPECT_EQ(t[0].from, (TPoint{5, 9}));
    // Markers lifted by 4.
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[1].from.y, 5);
    EXPECT_EQ(t[3].text, " tg");
    EXPECT_EQ(t[3].from.y, 9);
    EXPECT_EQ(t[4].from.y, 5);
    std::vector<CanvasOp> lines = canvas.OpsOf(CanvasOp::Line);
    ASSERT_EQ(lines.size(), 3u);
    // Nothing is drawn before the separator, so its 21 counts from 0.
    EXPECT_EQ(lines[0].from.y, 21);
    EXPECT_EQ(lines[2].from.y, 23);
    // The same height rule as with computed mixtures: 15 * (0 + 1) + 10 = 25.
    EXPECT_EQ(size.y, 0 + 4 + 15 + 5 + 1);
}

TEST_F(LegendPaint, PercentagesAndASelfMixture)
{
    vorn::Material* a = AddMaterial("A");
    struct Case {
        double ratio;
        const char* first;
        const char* second;
    };
    // Each share is rounded by itself: 0.4 % becomes 0 and 99.6 % becomes 100, while 0.6 % becomes
    // 1 and 99.4 % becomes 99.
    for (const Case c : {Case{0.004, " : 0 %, A + v", " : 100 %, A )"}, Case{0.006, " : 1 %, A + v", " : 99 %, A )"},
                         Case{0.5, " : 50 %, A + v", " : 50 %, A )"}}) {
        for (vorn::Mixture* m : mixtures)
            delete m;
        // Clearing the list keeps the deleted mixture out of the next painting and out of
        // TearDown, which would delete it again.
        mixtures.clear();
        AddMixture("S", a, a, c.ratio);
        Paint(false);
        std::vector<std::string> texts;
        for (const CanvasOp& op : Texts())
            texts.push_back(op.text);
        // Both parts of the mixture are A, yet the material gets a single line.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "A ( "), 1);  // listed once
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.first), texts.end()) << c.ratio;
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.second), texts.end()) << c.ratio;
    }
}

}  // namespace
