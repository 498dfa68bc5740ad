// Every window of the program, with its built-in Czech texts and realistic
// content, walked control by control: each text must fit the room its control
// leaves it in its own face, no two texts may run into each other, and each
// window's caption must fit the title bar beside the buttons the window has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Color.h"
#include "app/Cursor.h"
#include "app/Legend.h"
#include "app/Main.h"
#include "dialogs/Database.h"
#include "dialogs/Editmaterial.h"
#include "dialogs/Editmeasuredmixture.h"
#include "dialogs/Editmixture.h"
#include "dialogs/Percentage.h"
#include "dialogs/Settings.h"
#include "dialogs/Viewmaterials.h"
#include "dialogs/Viewmixtures.h"
#include "model/Material.h"
#include "model/Mixture.h"
#include "onscreen/Desktop.h"
#include "toolkit/Dialogs.h"
#include "toolkit/QtCanvas.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/core/Cp1250.h"

namespace {

// The font the window manager writes titles in: openbox's setting for the
// active window (the family, points and weight of its rc.xml).
struct TitleFont {
    std::string family = "sans";
    double points = 8;
    bool bold = true;
};

std::string Tag(const std::string& xml, const std::string& name, std::size_t from, std::size_t to)
{
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    std::size_t a = xml.find(open, from);
    if (a == std::string::npos || a > to)
        return {};
    a += open.size();
    std::size_t b = xml.find(close, a);
    return b == std::string::npos || b > to ? std::string() : xml.substr(a, b - a);
}

TitleFont OpenboxTitleFont()
{
    TitleFont f;
    std::vector<std::string> files;
    if (const char* home = std::getenv("XDG_CONFIG_HOME"))
        files.push_back(std::string(home) + "/openbox/rc.xml");
    if (const char* home = std::getenv("HOME"))
        files.push_back(std::string(home) + "/.config/openbox/rc.xml");
    files.push_back("/etc/xdg/openbox/rc.xml");
    for (const std::string& name : files) {
        std::ifstream in(name);
        if (!in)
            continue;
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string xml = ss.str();
        const std::size_t at = xml.find("<font place=\"ActiveWindow\">");
        if (at == std::string::npos)
            return f;
        const std::size_t end = xml.find("</font>", at);
        if (std::string v = Tag(xml, "name", at, end); !v.empty())
            f.family = v;
        if (std::string v = Tag(xml, "size", at, end); !v.empty())
            f.points = std::stod(v);
        if (std::string v = Tag(xml, "weight", at, end); !v.empty())
            f.bold = v == "bold" || v == "Bold";
        return f;
    }
    return f;
}

// The title bar buttons the window's border gives it: a tool window has at
// most a close box, another window its icon and close box with the system
// menu and a button for each of minimise and maximise.
int ButtonsOf(const TForm& f)
{
    const bool system = f.BorderIcons() & biSystemMenu;
    if (f.BorderStyle() == bsToolWindow || f.BorderStyle() == bsSizeToolWin)
        return system ? 1 : 0;
    return (system ? 2 : 0) + ((f.BorderIcons() & biMinimize) ? 1 : 0) + ((f.BorderIcons() & biMaximize) ? 1 : 0);
}

void Controls(TControl& c, std::vector<TControl*>& out)
{
    out.push_back(&c);
    if (auto* w = dynamic_cast<TWinControl*>(&c))
        for (int i = 0; i < w->ControlCount(); ++i)
            Controls(*w->Controls(i), out);
}

std::string Span(int a, int b) { return std::to_string(a) + ".." + std::to_string(b); }

}  // namespace

class TextFit : public Desktop {
protected:
    // Two materials and their mixture, as a user makes them in the first tour.
    void AddWaterInOil()
    {
        auto material = [&](const char* name, vorn::MaterialParameters p) {
            auto* m = new vorn::Material(&MainForm->context);
            m->parameters = p;
            m->CreateLines(0.1, 1e15, 200);
            m->SetName(Cp1250(name));
            MainForm->Materials().push_back(m);
            return m;
        };
        vorn::Material* water = material("Voda", {80, 5, 1e-11, 0, 1});
        vorn::Material* oil = material("Olej", {2.5, 2, 1e-6, 0.1, 1});
        auto* mixture = new vorn::Mixture(0, nullptr, nullptr, nullptr, &MainForm->context);
        mixture->composition = vorn::MixtureComposition{water, oil, 0.3, 0};
        mixture->CreateLines();
        mixture->SetName("Emulze");
        mixture->ruleShown[vorn::Lichtenecker] = true;
        MainForm->Mixtures().push_back(mixture);
        RepaintGraphs(&MainForm->context);
    }

    // Lists what does not fit in the window as it is shown now.
    void Walk(TForm& form, const std::string& scene)
    {
        ASSERT_TRUE(WaitFor([&] { return Settled(form); })) << scene;
        std::vector<TControl*> all;
        Controls(form, all);
        std::vector<Testing::TextPlace> shown;
        for (TControl* c : all) {
            Testing::TextPlace p;
            if (!Testing::OnScreen(*c) || !Testing::TextPlacement(*c, p))
                continue;
            // A field scrolls its line: the user moves through a text longer than
            // it, and what lies past its ends is not drawn.
            const bool scrolls = dynamic_cast<TEdit*>(c) != nullptr;
            if (scrolls)
                std::erase_if(p.ink, [&](const auto& px) { return px.first < p.roomLeft || px.first >= p.roomRight; });
            shown.push_back(p);
            if (!scrolls && (p.inkLeft < p.roomLeft || p.inkRight > p.roomRight))
                found_.push_back(scene + ": \"" + p.text + "\" is drawn over x " + Span(p.inkLeft, p.inkRight) +
                                 ", its control leaves " + Span(p.roomLeft, p.roomRight));
            else if (p.inkTop < p.roomTop || p.inkBottom > p.roomBottom)
                found_.push_back(scene + ": \"" + p.text + "\" is drawn over y " + Span(p.inkTop, p.inkBottom) +
                                 ", its control leaves " + Span(p.roomTop, p.roomBottom));
        }
        // Two texts run into each other where their glyphs share a pixel.
        std::map<std::pair<int, int>, std::size_t> owner;
        std::set<std::pair<std::size_t, std::size_t>> met;
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (const auto& px : shown[i].ink) {
                auto [it, fresh] = owner.emplace(px, i);
                if (!fresh && it->second != i && met.insert({it->second, i}).second) {
                    const Testing::TextPlace &a = shown[it->second], &b = shown[i];
                    found_.push_back(scene + ": \"" + a.text + "\" (x " + Span(a.inkLeft, a.inkRight) +
                                     ") runs into \"" + b.text + "\" (x " + Span(b.inkLeft, b.inkRight) + ") at " +
                                     std::to_string(px.first) + ", " + std::to_string(px.second));
                }
            }
        WalkCaption(form, scene);
    }

    // The title bar as the window manager drew it, less the buttons the window
    // has: what is left for the title.
    void WalkCaption(TForm& form, const std::string& scene)
    {
        if (!x.WindowManager() || form.Caption().empty())
            return;
        onscreen::TitleBar bar;
        ASSERT_TRUE(WaitFor([&] { return x.TitleBarOf(Id(form), bar); })) << scene << ": no title bar";
        const int room = bar.width - bar.padLeft - bar.padRight - ButtonsOf(form) * (bar.buttonWidth + bar.gap);
        const std::string title = Cp1250ToUtf8(form.Caption());
        const int width = Testing::DesktopTextWidth(title, titleFont_.family, titleFont_.points, titleFont_.bold);
        if (width > room)
            found_.push_back(scene + ": caption \"" + title + "\" needs " + std::to_string(width) +
                             " px, the title bar leaves " + std::to_string(room));
    }

    // A modal window opened by the action, walked once it is up, then closed.
    void WalkModal(const std::string& scene, const std::function<void()>& open,
                   const std::function<void(TForm&)>& more = {})
    {
        bool seen = false;
        Testing::AnswerModal([&](TForm& f) {
            Walk(f, scene);
            if (more)
                more(f);
            seen = true;
            f.SetModalResult(mrCancel);
        });
        open();
        EXPECT_TRUE(seen) << scene;
    }

    std::vector<std::string> found_;
    TitleFont titleFont_ = OpenboxTitleFont();
};

TEST_F(TextFit, EveryTextFitsItsControl)
{
    AddWaterInOil();
    Walk(*MainForm, "main window");
    Walk(*LegendForm, "legend");

    // The object line of the cursor window reads the mixture drawn last.
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->MixtureRelations));
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->ViewCursors));
    ASSERT_TRUE(WaitFor([&] { return Settled(*CursorForm); }));
    Testing::MouseMove(*MainForm, MainForm->ClientWidth() / 2, MainForm->ClientHeight() / 2);
    ASSERT_FALSE(CursorForm->MaterialEdit->Text().empty());
    Walk(*CursorForm, "cursor window, mixture mode");
    Walk(*LegendForm, "legend, mixture mode");

    ASSERT_TRUE(Testing::ClickMenu(*MainForm->EditMixture));
    Walk(*ViewMixturesForm, "mixture list");
    WalkModal("mixture editor", [&] { ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMixture)); });
    std::FILE* csv = std::fopen("measured.csv", "w");
    ASSERT_TRUE(csv);
    std::fputs("10;5;1\n1000;4;0.5\n100000;3;0.25\n", csv);
    std::fclose(csv);
    Testing::AnswerFile("measured.csv");
    WalkModal("measured-mixture editor", [&] { ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMeasuredMixture)); });

    ASSERT_TRUE(Testing::ClickMenu(*MainForm->DielectricQuantities));
    Walk(*CursorForm, "cursor window, material mode");
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->EditMaterial));
    Walk(*ViewMaterialsForm, "material list");

    std::FILE* db = std::fopen("database.txt", "w");
    ASSERT_TRUE(db);
    std::fputs("7 1 5e-5 0 1 PVC\n3 2 1e-6 0 1 Teflon\n", db);
    std::fclose(db);
    WalkModal("material editor", [&] { ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMaterial)); },
              [&](TForm&) {
                  Testing::Click(*EditMaterialForm->DatabaseRadioButton);
                  WalkModal("database window", [&] { Testing::Click(*EditMaterialForm->DatabaseButton); });
              });
    WalkModal("palette", [&] { ColorForm->ShowModal(); });
    WalkModal("settings window", [&] { ASSERT_TRUE(Testing::ClickMenu(*MainForm->ViewSettings)); },
              [&](TForm& f) {
                  for (int page = 1; page < SettingsForm->SettingsTabControl->Tabs().Count(); ++page) {
                      Testing::ChooseTab(*SettingsForm->SettingsTabControl, page);
                      Walk(f, "settings window, page " + std::to_string(page + 1));
                  }
              });
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->PercentageComputation));
    Walk(*PercentageForm, "percentage window");

    std::string list;
    for (const std::string& f : found_)
        list += "\n  " + f;
    EXPECT_TRUE(found_.empty()) << found_.size() << " texts do not fit:" << list;
}

// The legend writes the subscripts of v1 and v2 at 4 points: the dialog face
// has no such size, so they come out at 8 points, legible and told apart.
TEST_F(TextFit, LegendSubscriptsAreToldApart)
{
    AddWaterInOil();
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->MixtureRelations));
    ASSERT_TRUE(WaitFor([&] { return Settled(*LegendForm); }));
    // Where the legend puts them: after the mixture's name and " ( v", and
    // after the first material's part, on the line below the two materials.
    ImageCanvas measure(10, 10);
    auto width = [&](int points, const std::string& text) {
        measure.Font().SetName("MS Sans Serif");
        measure.Font().SetSize(points);
        return measure.TextWidth(text);
    };
    const int line = 15 * 2 + 9;
    const int x1 = 5 + width(8, "Emulze ( v");
    const int x2 = x1 + width(4, "1") + width(8, " : 30 %, Voda + v");
    const Box one{x1, line + 3, width(4, "1"), 13}, two{x2, line + 3, width(4, "2"), 13};
    const Rgb black{0, 0, 0};
    ASSERT_TRUE(WaitFor([&] { return x.Ink(Id(*LegendForm), one) == black && x.Ink(Id(*LegendForm), two) == black; }))
        << x.Ink(Id(*LegendForm), one) << " " << x.Ink(Id(*LegendForm), two);
    auto inked = [&](const Box& b) {
        const std::string px = x.Pixels(Id(*LegendForm), b);
        int n = 0;
        for (std::size_t i = 0; i + 2 < px.size(); i += 3)
            n += px[i] == 0 && px[i + 1] == 0 && px[i + 2] == 0;
        return n;
    };
    EXPECT_GE(inked(one), 5) << "a tick mark, no digit";
    EXPECT_GE(inked(two), 5) << "a tick mark, no digit";
    EXPECT_NE(x.Pixels(Id(*LegendForm), one), x.Pixels(Id(*LegendForm), two));
}
