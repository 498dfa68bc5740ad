// The program's windows as a window manager sees them: the buttons and sizes
// their borders give, minimising, the activation after a modal window, keys
// into a list, and where windows open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Color.h"
#include "dialogs/Editmaterial.h"
#include "onscreen/Desktop.h"

namespace {
bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// The Motif hints' bits.
constexpr unsigned long Functions = 1, Decorations = 2;
constexpr unsigned long FuncResize = 2, FuncMove = 4, FuncMinimize = 8, FuncMaximize = 16, FuncClose = 32;
constexpr unsigned long DecorBorder = 2, DecorResizeHandle = 4, DecorTitle = 8, DecorMenu = 16, DecorMinimize = 32,
                        DecorMaximize = 64;
}  // namespace

class Windows : public Desktop {
protected:
    // A new material with the editor's defaults.
    void AddMaterial()
    {
        Testing::AnswerModal([](TForm&) { Testing::Click(*EditMaterialForm->OKButton); });
        ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMaterial));
    }

    // The window is active, for the program and for the window manager.
    bool IsActive(const TForm& f) const { return f.Active() && (!x.WindowManager() || x.ActiveWindow() == Id(f)); }

    // Keys typed by the user into the window that has the keyboard.
    static void Keys(const std::string& keys)
    {
        ASSERT_EQ(std::system(("xdotool key --clearmodifiers " + keys).c_str()), 0);
    }
};

// Each window asks for the buttons its border gives it: a tool-window border at
// most a close box and a size of its own; the main window all buttons and any
// size above its minimum.
TEST_F(Windows, BorderButtonsAndSizesAsTheBordersGiveThem)
{
    struct Expected {
        std::string what;
        unsigned long functions, decorations;
        bool fixed;
    };
    const Expected main{"main window", FuncMove | FuncResize | FuncMinimize | FuncMaximize | FuncClose,
                        DecorBorder | DecorTitle | DecorResizeHandle | DecorMenu | DecorMinimize | DecorMaximize,
                        false};
    const Expected noIcons{"", FuncMove, DecorBorder | DecorTitle, true};
    const Expected closeBox{"", FuncMove | FuncClose, DecorBorder | DecorTitle | DecorMenu, true};
    auto check = [&](unsigned long w, const Expected& e, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(WaitFor([&] { return Settled(w); }));
        const std::vector<unsigned long> hints = x.MotifHints(w);
        ASSERT_EQ(hints.size(), 3u);
        EXPECT_EQ(hints[0], Functions | Decorations);
        EXPECT_EQ(hints[1], e.functions);
        EXPECT_EQ(hints[2], e.decorations);
        // The client size settles only once the window manager has reported the frame.
        Box client;
        int minW = 0, minH = 0, maxW = 0, maxH = 0;
        EXPECT_TRUE(WaitFor([&] {
            client = x.Client(w);
            x.MinimumSize(w, minW, minH);
            x.MaximumSize(w, maxW, maxH);
            return !e.fixed || (minW == client.width && minH == client.height && maxW == minW && maxH == minH);
        })) << "size " << client.width << "x" << client.height << ", minimum " << minW << "x" << minH
            << ", maximum " << maxW << "x" << maxH;
        if (!e.fixed) {
            EXPECT_TRUE(maxW == 0 || maxW > minW);
        }
        const std::vector<std::string> types = x.AtomNames(w, "_NET_WM_WINDOW_TYPE");
        ASSERT_FALSE(types.empty());
        EXPECT_EQ(types[0], e.fixed ? "_NET_WM_WINDOW_TYPE_UTILITY" : "_NET_WM_WINDOW_TYPE_NORMAL");
        if (x.WindowManager()) {
            // What the window manager then offers.
            const std::vector<std::string> actions = x.AtomNames(w, "_NET_WM_ALLOWED_ACTIONS");
            EXPECT_EQ(Has(actions, "_NET_WM_ACTION_RESIZE"), !e.fixed);
            EXPECT_EQ(Has(actions, "_NET_WM_ACTION_MAXIMIZE_VERT"), !e.fixed);
        }
    };
    check(Id(*MainForm), main, "main window");
    check(Id(*LegendForm), noIcons, "legend");
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->ViewCursors));
    check(Id(*CursorForm), noIcons, "cursor window");
    ViewMaterialsForm->Show();
    check(Id(*ViewMaterialsForm), closeBox, "material list");
    Testing::AnswerModal([&](TForm& f) {
        check(Id(f), closeBox, "settings window");
        f.SetModalResult(mrCancel);
    });
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->ViewSettings));
    Testing::AnswerModal([&](TForm& f) {
        check(Id(f), closeBox, "material editor");
        f.SetModalResult(mrCancel);
    });
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMaterial));
    // The legend's paint sets its size (one line of 15 pixels): its only size follows.
    AddMaterial();
    ASSERT_TRUE(WaitFor([&] { return x.Client(Id(*LegendForm)).height == 16; }));
    check(Id(*LegendForm), noIcons, "legend with a material");
}

// A minimise asked of the legend (its title bar's button, drawn by openbox
// whatever the hints say, presses after the window manager activated it)
// leaves the program on screen: openbox minimises the main window and all
// its windows with it, and they come back at once.
TEST_F(Windows, MinimisingTheLegendLeavesTheProgramShown)
{
    if (!x.WindowManager())
        GTEST_SKIP() << "without a window manager nothing minimises a window";
    const unsigned long main = Id(*MainForm), legend = Id(*LegendForm);
    const int mainChanges = x.StateChanges(main), legendChanges = x.StateChanges(legend);
    x.Activate(legend);
    ASSERT_TRUE(WaitFor([&] { return IsActive(*LegendForm); }));
    x.Minimize(legend);
    EXPECT_TRUE(WaitFor([&] {
        return x.StateChanges(main) >= mainChanges + 2 && x.StateChanges(legend) >= legendChanges + 2 &&
               !x.Iconic(main) && !x.Iconic(legend) && x.Viewable(main) && x.Viewable(legend) &&
               x.Over(legend, main);
    })) << "main window " << (x.Iconic(main) ? "minimised" : "shown") << ", legend "
        << (x.Iconic(legend) ? "minimised" : "shown") << ", state changes " << x.StateChanges(main) - mainChanges
        << " and " << x.StateChanges(legend) - legendChanges;
}

// The main window's own minimise hides the program; restoring it brings the
// legend back above it.
TEST_F(Windows, MinimisingTheMainWindowHidesTheProgramUntilItComesBack)
{
    if (!x.WindowManager())
        GTEST_SKIP() << "without a window manager nothing minimises a window";
    const unsigned long main = Id(*MainForm), legend = Id(*LegendForm);
    x.Activate(main);
    ASSERT_TRUE(WaitFor([&] { return IsActive(*MainForm); }));
    x.Minimize(main);
    ASSERT_TRUE(WaitFor([&] { return x.Iconic(main) && Testing::Minimized(*MainForm); }));
    Testing::ProcessEvents();
    EXPECT_TRUE(x.Iconic(main));
    EXPECT_TRUE(x.Iconic(legend));
    x.Activate(main);
    EXPECT_TRUE(WaitFor([&] {
        return !x.Iconic(main) && !x.Iconic(legend) && x.Viewable(legend) && x.Over(legend, main);
    }));
}

// The editor opened from the list hands the activation back to the list, so
// the next key goes there.
TEST_F(Windows, ListIsActiveAgainAfterTheEditorItOpened)
{
    ViewMaterialsForm->Show();
    ASSERT_TRUE(WaitFor([&] { return Settled(*ViewMaterialsForm) && IsActive(*ViewMaterialsForm); }));
    bool opened = false;
    Testing::AnswerModal([&](TForm& editor) {
        opened = WaitFor([&] { return Settled(editor) && IsActive(editor); });
        editor.SetModalResult(mrCancel);
    });
    Testing::Click(*ViewMaterialsForm->AddButton);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(WaitFor([&] { return IsActive(*ViewMaterialsForm); }))
        << "active: " << (MainForm->Active() ? "the main window" : "not the main window");
}

// The arrow key selects the only entry of a fresh list, so Alt+E edits it.
TEST_F(Windows, DownThenAltEEditsTheOnlyEntryOfAFreshList)
{
    AddMaterial();
    ViewMaterialsForm->Show();
    ASSERT_TRUE(WaitFor([&] { return Settled(*ViewMaterialsForm) && IsActive(*ViewMaterialsForm); }));
    ASSERT_EQ(ViewMaterialsForm->ListBox->Count(), 1);
    ASSERT_EQ(ViewMaterialsForm->ListBox->ItemIndex(), -1);
    Testing::Focus(*ViewMaterialsForm->ListBox);
    bool edited = false;
    Testing::AnswerModal([&](TForm& editor) {
        edited = &editor == EditMaterialForm;
        editor.SetModalResult(mrCancel);
    });
    Keys("Down alt+e");
    EXPECT_TRUE(WaitFor([&] { return edited; }));
    EXPECT_EQ(ViewMaterialsForm->ListBox->ItemIndex(), 0);
    if (!edited)
        Testing::Reset();  // the answer was never used
}

// The material editor has no place of its own: it opens centred over the
// window it was opened from, at one place every time.
TEST_F(Windows, MaterialEditorOpensCentredOverTheMainWindow)
{
    const Box main = x.Outer(Id(*MainForm));
    auto centred = [&](const Box& b) {
        return std::abs(b.x + b.width / 2 - (main.x + main.width / 2)) <= 1 &&
               std::abs(b.y + b.height / 2 - (main.y + main.height / 2)) <= 1;
    };
    std::vector<Box> seen;
    for (int i = 0; i < 2; ++i) {
        Testing::AnswerModal([&](TForm& editor) {
            Box b;
            EXPECT_TRUE(WaitFor([&] {
                b = x.Outer(Id(editor));
                return Settled(editor) && centred(b);
            })) << "opening " << i + 1 << ": " << b.width << "x" << b.height << "+" << b.x << "+" << b.y
                << " over " << main.width << "x" << main.height << "+" << main.x << "+" << main.y;
            seen.push_back(b);
            editor.SetModalResult(mrCancel);
        });
        ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMaterial));
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]);
}

// A palette of 5 000 rows keeps its window on the screen.
TEST_F(Windows, PaletteOfManyRowsFitsTheScreen)
{
    {
        std::FILE* f = std::fopen("colors.txt", "w");
        ASSERT_TRUE(f);
        for (int i = 0; i < 5000; ++i)
            std::fprintf(f, "%d 0 0 0 %d 0 0 0 %d\n", i % 256, i % 256, i % 256);
        std::fclose(f);
    }
    ASSERT_TRUE(ColorForm->LoadColors("colors.txt"));
    const Box screen = x.Root();
    Box outer;
    Testing::AnswerModal([&](TForm& palette) {
        EXPECT_TRUE(WaitFor([&] {
            outer = x.Outer(Id(palette));
            return Settled(palette) && outer.y >= 0 && outer.y + outer.height <= screen.height && outer.x >= 0 &&
                   outer.x + outer.width <= screen.width;
        })) << outer.width << "x" << outer.height << "+" << outer.x << "+" << outer.y;
        palette.SetModalResult(mrCancel);
    });
    EXPECT_EQ(ColorForm->ShowModal(), mrCancel);
}

// The main window takes the outer size the settings give it, also at its
// minimum; a size and minimum of 0 or below give the smallest window whose
// title bar and menu can be grabbed, and it shows.
struct StartSize {
    const char* size;
    const char* minimum;
    int width, height;  // outer
};

void PrintTo(const StartSize& c, std::ostream* os) { *os << c.size << " min " << c.minimum; }

class StartUpSize : public Desktop, public ::testing::WithParamInterface<StartSize> {
    void Configure() override
    {
        Props["program:width"] = Props["program:height"] = GetParam().size;
        Props["program:min-width"] = Props["program:min-height"] = GetParam().minimum;
    }
};

TEST_P(StartUpSize, MainWindowShowsAtItsOuterSize)
{
    const unsigned long main = Id(*MainForm);
    const Box expected{0, 0, GetParam().width, GetParam().height};
    Box outer;
    EXPECT_TRUE(WaitFor([&] {
        outer = x.Outer(main);
        return x.Viewable(main) && outer.width == expected.width && outer.height == expected.height;
    })) << (x.Viewable(main) ? "shown at " : "not shown, ") << outer;
    EXPECT_EQ(MainForm->Width(), expected.width);
    EXPECT_EQ(MainForm->Height(), expected.height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StartUpSize,
                         ::testing::Values(StartSize{"0", "0", MinWindowWidth, MinWindowHeight},
                                           StartSize{"-2147483648", "0", MinWindowWidth, MinWindowHeight},
                                           StartSize{"500", "500", 500, 500}));
