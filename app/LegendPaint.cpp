// The legend's drawing, on any canvas, so that it can be checked without a window.
#include <cmath>
#include <string>
#include <vector>

#include "app/Legend.h"
#include "config/Texts.h"
#include "model/Material.h"
#include "model/Mixture.h"
#include "toolkit/core/SysUtils.h"

namespace {

const char* const TextFont = "MS Sans Serif";
const char* const GreekFont = "Symbol";

void SetFont(TCanvas& c, const char* name, int size)
{
    c.Font().SetName(name);
    c.Font().SetSize(size);
}

// A piece at the pen position moved by dy; the pen ends at its right end.
void Piece(TCanvas& c, const char* font, int size, int dy, const std::string& text)
{
    SetFont(c, font, size);
    // The pen's y moves with each piece, so dy counts from the piece before and not from the start
    // of the line.
    const TPoint p = c.PenPos();
    c.TextOut(p.x, p.y + dy, text);
}

// A piece at the pen's x and a given y.
void PieceAt(TCanvas& c, const char* font, int size, int y, const std::string& text)
{
    SetFont(c, font, size);
    c.TextOut(c.PenPos().x, y, text);
}

// Rounds a share to whole per cent by adding a half and cutting off: 0.128 gives 13.3 and so 13.
int Percent(double ratio)
{
    const double p = 100.0 * ratio + 0.5;
    // The negated test also catches NaN, for which both comparisons are false; casting NaN or a
    // value beyond int would be undefined.
    if (!(p > -1e9 && p < 1e9))
        return 0;
    return static_cast<int>(p);
}

}  // namespace

void DrawLegendMaterialLine(TCanvas& c, const vorn::Material* m)
{
    if (!m)
        return;
    const vorn::MaterialParameters& p = m->parameters;
    c.Font().SetColor(clBlack);
    // The shifts of each group add up to zero, so the line ends at the height where it began: -4,
    // 7, -3 for a letter with an index, -4, 4 for one without.
    Piece(c, TextFont, 8, 0, m->name + " ( ");
    Piece(c, GreekFont, 11, -4, "e");
    Piece(c, TextFont, 8, 7, "s");
    Piece(c, TextFont, 8, -3, ": " + FloatToStr(p.es) + ", ");
    Piece(c, GreekFont, 11, -4, "e");
    // Byte A5 is the infinity sign in the Symbol font, here the index of the optical value.
    Piece(c, GreekFont, 10, 7, "\xA5");
    Piece(c, TextFont, 8, -3, ": " + FloatToStr(p.eopt) + ", ");
    Piece(c, GreekFont, 11, -4, "t");
    Piece(c, TextFont, 8, 4, ": " + FloatToStr(p.tau) + " s, ");
    Piece(c, GreekFont, 11, -4, "a");
    Piece(c, TextFont, 8, 4, ": " + FloatToStr(p.alfa) + ", ");
    Piece(c, GreekFont, 11, -4, "b");
    Piece(c, TextFont, 8, 4, ": " + FloatToStr(p.beta) + " )");
}

// Markers of one set of curves; lift 3 for a material, 4 for a measured mixture.
static void DrawMarkers(TCanvas& c, const vorn::GraphLine* e1, const vorn::GraphLine* e2,
                        const vorn::GraphLine* delta, const vorn::GraphLine* cole, bool frequencyView,
                        bool coleView, int lift)
{
    SetFont(c, GreekFont, 11);
    if (frequencyView) {
        // k is the lift still to be made. The first visible marker takes it and sets it to 0, so
        // the later one does not climb again.
        int k = lift;
        if (e1 && e1->visible) {
            c.Font().SetColor(e1->color);
            Piece(c, GreekFont, 11, -k, " e\xA2");
            k = 0;
        }
        if (e2 && e2->visible) {
            c.Font().SetColor(e2->color);
            Piece(c, GreekFont, 11, -k, " e\xA2\xA2");
            k = 0;
        }
        if (delta && delta->visible) {
            c.Font().SetColor(delta->color);
            // The text "tg" goes back to the line's own height: by lift if a marker before it was
            // raised, by 0 if none was. With lift 3 and three visible curves the shifts are -3, 0,
            // 3, -3.
            Piece(c, TextFont, 8, lift - k, lift == 3 ? " tg " : " tg");
            Piece(c, GreekFont, 11, -lift, "d");
        }
    } else if (coleView) {
        if (cole && cole->visible) {
            c.Font().SetColor(cole->color);
            Piece(c, GreekFont, 11, -lift, " e\xA2\xA2");
        }
    }
    // Callers go on with the plain text font; PaintLegend reads its size for the place of the
    // separator.
    SetFont(c, TextFont, 8);
}

TPoint PaintLegend(TCanvas& c, GraphContext* context, bool materialMode, bool mixtureMode, bool frequencyView,
                   bool coleView, int paintWidth, int paintHeight)
{
    // The canvas belongs to the caller, so its font name and size are kept here and put back at
    // the end.
    const std::string fontName = c.Font().Name();
    const int fontSize = c.Font().Size();
    int width = 300;
    int height = 0;

    c.MoveTo(0, 0);
    c.Pen().SetColor(clWhite);
    c.Brush().SetColor(clWhite);
    c.Brush().SetStyle(bsSolid);
    c.Rectangle(0, 0, paintWidth, paintHeight);
    c.Font().SetColor(clBlack);
    // Text drawn with a clear brush has no background, so raised and lowered pieces do not wipe
    // out their neighbours.
    c.Brush().SetStyle(bsClear);
    SetFont(c, TextFont, 8);
    // The line distance: size 8 gives 15 pixels, so lines start at 0, 15, 30.
    const int pitch = c.Font().Size() + 7;

    auto materialLine = [&](const vorn::Material* m, int i) {
        c.MoveTo(5, pitch * i);
        DrawLegendMaterialLine(c, m);
        DrawMarkers(c, m->epsilon1Line, m->epsilon2Line, m->deltaLine, m->coleColeLine, frequencyView, coleView,
                    3);
        // The widest line decides, with 10 pixels to spare; 300 is the least width.
        if (c.PenPos().x + 10 > width)
            width = c.PenPos().x + 10;
    };

    if (materialMode) {
        const MaterialList& list = *context->materials;
        for (std::size_t i = 0; i < list.size(); ++i)
            materialLine(list[i], static_cast<int>(i));
        height += pitch * static_cast<int>(list.size());
    } else if (mixtureMode && context->mixtures) {
        const MixtureList& mixtures = *context->mixtures;
        // A material used by several mixtures gets one line, in the order of first use. Pointers
        // are compared, so two materials with the same name stay apart.
        std::vector<const vorn::Material*> distinct;
        auto contains = [&distinct](const vorn::Material* m) {
            for (const vorn::Material* d : distinct)
                if (d == m)
                    return true;
            return false;
        };
        for (const vorn::Mixture* x : mixtures) {
            const vorn::MixtureComposition* comp = x->GetComposition();
            // A mixture without a composition has no materials to list; it still gets its own line
            // below.
            if (!comp)
                continue;
            if (comp->material1 && !contains(comp->material1))
                distinct.push_back(comp->material1);
            if (comp->material2 && !contains(comp->material2) && comp->material2 != comp->material1)
                distinct.push_back(comp->material2);
        }
        for (std::size_t i = 0; i < distinct.size(); ++i)
            materialLine(distinct[i], static_cast<int>(i));
        const int nm = static_cast<int>(distinct.size());
        height += pitch * nm + 4;
        // Must be taken before the mixture lines move the pen. With two materials and markers
        // lifted by 3 the pen is at 12, so the separator starts at 12 + 8 + 13 = 33, above the
        // first mixture line at 39.
        const int s = c.PenPos().y + c.Font().Size() + 13;

        for (std::size_t k = 0; k < mixtures.size(); ++k) {
            const vorn::Mixture* x = mixtures[k];
            const int y = pitch * nm + pitch * static_cast<int>(k) + 9;
            c.Font().SetColor(clBlack);
            const vorn::MixtureComposition* comp = x->GetComposition();
            if (x->measured || !comp) {
                SetFont(c, TextFont, 8);
                c.TextOut(5, y, x->name + " (" + GetText("legend:measured-values") + ")");
                // A measured mixture keeps its curves in slot 0, the one AddMeasuredMixtureClick
                // colours.
                DrawMarkers(c, x->epsilon1Lines[0], x->epsilon2Lines[0], x->deltaLines[0], x->coleColeLines[0],
                            frequencyView, coleView, 4);
            } else {
                const int p = Percent(comp->ratio);
                const std::string name1 = comp->material1 ? comp->material1->name : std::string();
                const std::string name2 = comp->material2 ? comp->material2->name : std::string();
                SetFont(c, TextFont, 8);
                c.TextOut(5, y, x->name + " ( v");
                PieceAt(c, TextFont, 4, y + 3, "1");
                PieceAt(c, TextFont, 8, y, " : " + IntToStr(p) + " %, " + name1 + " + v");
                PieceAt(c, TextFont, 4, y + 3, "2");
                // Taken as the rest to 100 instead of being rounded itself, so the two shares
                // shown add up to 100.
                PieceAt(c, TextFont, 8, y, " : " + IntToStr(100 - p) + " %, " + name2 + " )");
                static const char* const ruleText[3] = {nullptr, " Maxwell", " Bottcher"};
                for (int r = 0; r < vorn::MixingRuleCount; ++r) {
                    if (!x->ruleShown[r])
                        continue;
                    // The rule's name takes the colour of its first curve; without that curve the
                    // colour set before stays.
                    if (x->epsilon1Lines[r])
                        c.Font().SetColor(x->epsilon1Lines[r]->color);
                    // Slot 0 of ruleText is null and must not become a string; rule 0 builds its
                    // text with k instead.
                    const std::string text =
                        r == 0 ? " Lichtenecker (k=" + FloatToStr(comp->k) + ")" : std::string(ruleText[r]);
                    PieceAt(c, TextFont, 8, y, text);
                }
            }
            if (c.PenPos().x + 10 > width)
                width = c.PenPos().x + 10;
        }
        // Two materials and one mixture give 30 + 4 + 15 + 5 = 54, returned as 55.
        height += pitch * static_cast<int>(mixtures.size()) + 5;

        const TColor separator[3] = {0xC8D0D4, 0x808080, 0x404040};
        for (int j = 0; j < 3; ++j) {
            c.Pen().SetColor(separator[j]);
            c.MoveTo(0, s + j);
            c.LineTo(paintWidth, s + j);
        }
    }

    c.Font().SetName(fontName);
    c.Font().SetSize(fontSize);
    return TPoint{width, height + 1};
}
