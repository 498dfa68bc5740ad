// The program's windows on a real X server, with and without a window manager,
// seen as the user sees them: stacking, outer sizes, colours, texts, input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/Cursor.h"
#include "app/Legend.h"
#include "app/Main.h"
#include "config/Props.h"
#include "config/Texts.h"
#include "dialogs/Database.h"
#include "dialogs/Editmaterial.h"
#include "dialogs/Editmixture.h"
#include "dialogs/Percentage.h"
#include "dialogs/Settings.h"
#include "dialogs/Viewmaterials.h"
#include "dialogs/Viewmixtures.h"
#include "onscreen/Desktop.h"
#include "onscreen/XScreen.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Forms.h"
#include "toolkit/Menus.h"
#include "toolkit/Testing.h"
#include "toolkit/core/Cp1250.h"

TEST_F(Desktop, LegendStartsAboveTheMainWindow)
{
    EXPECT_TRUE(WaitFor([&] { return x.Over(Id(*LegendForm), Id(*MainForm)); }));
}

TEST_F(Desktop, MainWindowOuterSizeAndMinimum)
{
    onscreen::Frame e = x.Extents(Id(*MainForm));
    EXPECT_TRUE(WaitFor([&] {
        Box o = x.Outer(Id(*MainForm));
        return o.width == 800 && o.height == 600;
    })) << x.Outer(Id(*MainForm));
    // The form's own size counts the frame too, so it has to agree with the outer box on the
    // screen.
    EXPECT_EQ(MainForm->Width(), 800);
    EXPECT_EQ(MainForm->Height(), 600);
    int w = 0, h = 0;
    // The hint given to the window manager is for the client area, so the frame is added to get
    // the outer minimum. With 4 pixels left and right a hint of 592 makes 600.
    x.MinimumSize(Id(*MainForm), w, h);
    EXPECT_EQ(w + e.left + e.right, 600);
    EXPECT_EQ(h + e.top + e.bottom, 450);
}

TEST_F(Desktop, CursorWindowKeepsItsPlaceOverOnOffCycles)
{
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->ViewCursors));
    ASSERT_TRUE(WaitFor([&] { return Settled(*CursorForm); }));
    onscreen::Frame e = x.Extents(Id(*CursorForm));
    // The outer height is fixed at 142 and the client gets the rest: 114 under a frame of 24 and
    // 4, the full 142 without a frame.
    ASSERT_TRUE(WaitFor([&] { return x.Client(Id(*CursorForm)).height == 142 - e.top - e.bottom; }))
        << x.Client(Id(*CursorForm));
    // Read only after the height has settled, as every later cycle is compared with this box.
    Box first = x.Outer(Id(*CursorForm));
    EXPECT_EQ(first.x, 91);
    EXPECT_EQ(first.y, 187);
    // A window that moved by its frame at each showing would be off by a little more every time;
    // repeating makes even one pixel count, as the comparison is exact.
    for (int cycle = 1; cycle <= 10; ++cycle) {
        ASSERT_TRUE(Testing::ClickMenu(*MainForm->ViewCursors));
        // The next click must not come before the window is really gone, or the wait after it
        // could be met by the old showing.
        ASSERT_TRUE(WaitFor([&] { return !x.Viewable(Id(*CursorForm)); }));
        ASSERT_TRUE(Testing::ClickMenu(*MainForm->ViewCursors));
        ASSERT_TRUE(WaitFor([&] { return Settled(*CursorForm) && x.Outer(Id(*CursorForm)) == first; }))
            << "cycle " << cycle << ": " << x.Outer(Id(*CursorForm)) << " instead of " << first;
    }
}

TEST_F(Desktop, CursorWindowClientAtItsFirstShowingInMixtureMode)
{
    // The mode is changed before the window has ever been shown, so its first layout already has
    // to use the mixture height of 175 instead of 142.
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->MixtureRelations));
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->ViewCursors));
    ASSERT_TRUE(WaitFor([&] { return Settled(*CursorForm); }));
    onscreen::Frame e = x.Extents(Id(*CursorForm));
    EXPECT_TRUE(WaitFor([&] { return x.Client(Id(*CursorForm)).height == 175 - e.top - e.bottom; }))
        << x.Client(Id(*CursorForm));
}

// A form that sets its client size keeps it once the window manager has framed
// it, whether it sets its place before (percentage, settings) or after (lists).
TEST_F(Desktop, ClientSizeAsTheFormSetsIt)
{
    struct Row {
        TForm* form;
        int width, height;
    };
    for (Row r : {Row{ViewMaterialsForm, 512, 177}, Row{ViewMixturesForm, 512, 177}, Row{PercentageForm, 432, 195}}) {
        r.form->Show();
        EXPECT_TRUE(WaitFor([&] {
            Box c = x.Client(Id(*r.form));
            return Settled(*r.form) && c.width == r.width && c.height == r.height;
        })) << r.form->Caption() << ": " << x.Client(Id(*r.form));
    }
    Testing::AnswerModal([&](TForm& f) {
        EXPECT_TRUE(WaitFor([&] {
            Box c = x.Client(Id(f));
            return Settled(Id(f)) && c.width == 460 && c.height == 298;
        })) << "settings: " << x.Client(Id(f));
        f.SetModalResult(mrCancel);
    });
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->ViewSettings));
}

TEST_F(Desktop, SettingsWindowAboveTheStayOnTopWindows)
{
    auto stayOnTop = ShowStayOnTop();
    // Handed over before the click that opens the window. The handler runs while the window is up
    // and must set a modal result, which ends it.
    Testing::AnswerModal([&](TForm& f) {
        ExpectOnTop(Id(f), stayOnTop, "the settings window");
        f.SetModalResult(mrCancel);
    });
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->ViewSettings));
    ExpectAboveMain(stayOnTop, "the settings window");
}

TEST_F(Desktop, DatabaseWindowFromTheMaterialListAboveTheStayOnTopWindows)
{
    auto stayOnTop = ShowStayOnTop();
    Testing::AnswerModal([&](TForm& editor) {
        ExpectOnTop(Id(editor), stayOnTop, "the material editor");
        Testing::Click(*EditMaterialForm->DatabaseRadioButton);
        // Registered from inside the editor's handler, when the editor is already open, so that it
        // answers the database window that comes next.
        Testing::AnswerModal([&](TForm& database) {
            ExpectOnTop(Id(database), stayOnTop, "the database window");
            // The inner window must also cover the editor that opened it, not just the stay-on-top
            // windows.
            EXPECT_TRUE(WaitFor([&] { return x.Over(Id(database), Id(editor)); }));
            database.SetModalResult(mrCancel);
        });
        Testing::Click(*EditMaterialForm->DatabaseButton);
        // Reached after the inner window has been answered; the editor is closed last.
        editor.SetModalResult(mrCancel);
    });
    Testing::Click(*ViewMaterialsForm->AddButton);
    ExpectAboveMain(stayOnTop, "the database window");
}

TEST_F(Desktop, MixtureEditorFromTheMixtureListAboveTheStayOnTopWindows)
{
    // Puts the main window into mixture mode before the other windows are shown.
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->MixtureRelations));
    auto stayOnTop = ShowStayOnTop();
    Testing::AnswerModal([&](TForm& f) {
        ExpectOnTop(Id(f), stayOnTop, "the mixture editor");
        f.SetModalResult(mrCancel);
    });
    Testing::Click(*ViewMixturesForm->AddButton);
    ExpectAboveMain(stayOnTop, "the mixture editor");
}

TEST_F(Desktop, MessageBoxAboveTheStayOnTopWindows)
{
    auto stayOnTop = ShowStayOnTop();
    Testing::SetUnscripted(true);
    bool seen = false;
    // Queued beforehand, because ShowMessage comes back only when its box is closed; the callback
    // has to do the checking and the closing.
    Testing::Later([&] {
        ASSERT_TRUE(WaitFor([] { return Testing::ModalWindowId() != 0; }));
        ExpectOnTop(Testing::ModalWindowId(), stayOnTop, "the message box");
        // A failed ASSERT inside the callback leaves only the callback. The flag shows the test
        // body that the checks were reached.
        seen = true;
        Testing::PressKeyInOpenBox(vkEscape);
    });
    ShowMessage(Cp1250("Zpráva"));
    Testing::SetUnscripted(false);
    EXPECT_TRUE(seen);
    ExpectAboveMain(stayOnTop, "the message box");
}

TEST_F(Desktop, DisabledMenuAndEditDrawnInTheDisabledColour)
{
    const Rgb disabled = ToRgb(Testing::DisabledTextColor());
    Box mixtures, materials;
    // The comparison means something only if this menu is disabled and the one beside it is
    // enabled.
    ASSERT_FALSE(MainForm->MixturesMenu->Enabled());
    ASSERT_TRUE(Testing::MenuBarItemBounds(*MainForm->MixturesMenu, mixtures.x, mixtures.y, mixtures.width,
                                           mixtures.height));
    ASSERT_TRUE(Testing::MenuBarItemBounds(*MainForm->MaterialsMenu, materials.x, materials.y, materials.width,
                                           materials.height));
    EXPECT_TRUE(WaitFor([&] { return x.Ink(Id(*MainForm), mixtures) == disabled; }))
        << testing::PrintToString(x.Ink(Id(*MainForm), mixtures));
    // The counterpart: without it, text drawn in the disabled colour everywhere would pass.
    EXPECT_NE(x.Ink(Id(*MainForm), materials), disabled);

    Testing::AnswerModal([&](TForm& f) {
        ASSERT_TRUE(WaitFor([&] { return Settled(f); }));
        ASSERT_FALSE(EditMaterialForm->AlfaEdit->Enabled());
        // An empty field has no ink whose colour could be read.
        ASSERT_FALSE(EditMaterialForm->AlfaEdit->Text().empty());
        EXPECT_TRUE(WaitFor([&] { return x.Ink(Id(f), TextArea(*EditMaterialForm->AlfaEdit)) == disabled; }))
            << x.Ink(Id(f), TextArea(*EditMaterialForm->AlfaEdit)) << " instead of " << disabled;
        EXPECT_NE(x.Ink(Id(f), TextArea(*EditMaterialForm->EsEdit)), disabled);
        f.SetModalResult(mrCancel);
    });
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMaterial));
}

TEST_F(Desktop, AccentedLetterDiffersFromThePlainOneAtTheUiFont)
{
    TForm form(nullptr);
    form.SetClientWidth(60);
    form.SetClientHeight(30);
    form.Font().SetName("MS Sans Serif");
    form.Font().SetHeight(-11);
    auto* plain = new TLabel(&form);
    // Automatic size would fit each label to its letter. With both fixed at 12 x 16 the two pixel
    // blocks have equal length and the letters start at the same place in them.
    plain->SetAutoSize(false);
    plain->SetBounds(4, 4, 12, 16);
    plain->SetCaption("i");
    auto* accented = new TLabel(&form);
    accented->SetAutoSize(false);
    accented->SetBounds(24, 4, 12, 16);
    accented->SetCaption(Cp1250("í"));
    form.Show();
    ASSERT_TRUE(WaitFor([&] { return Settled(form); }));
    // Black ink in the first label shows that the form has been painted; before that, two blank
    // areas would be compared.
    ASSERT_TRUE(WaitFor([&] { return x.Ink(Id(form), Bounds(*plain)) == Rgb{0, 0, 0}; }));
    // If the accent were lost at this small size, both blocks would be the same.
    EXPECT_NE(x.Pixels(Id(form), Bounds(*plain)), x.Pixels(Id(form), Bounds(*accented)));
}

TEST_F(Desktop, CaptionShownExactlyAsSet)
{
    struct Case {
        std::string caption, shown;
    };
    // An empty caption shows no text (the title is blank, not the program's name).
    for (const Case& c : {Case{"Soubor [*]", "Soubor [*]"}, Case{"[*][*]", "[*][*]"}, Case{"", " "}}) {
        // The characters [*] have to arrive in the title as they are, once at the end of a text
        // and once doubled with nothing else.
        MainForm->SetCaption(c.caption);
        EXPECT_TRUE(WaitFor([&] { return x.Title(Id(*MainForm)) == c.shown; }))
            << "\"" << c.caption << "\" shows \"" << x.Title(Id(*MainForm)) << "\"";
    }
}

TEST_F(Desktop, WheelStepOnASliderChangesItsField)
{
    Testing::AnswerModal([&](TForm& f) {
        ASSERT_TRUE(WaitFor([&] { return Settled(f); }));
        // Taken before the wheel moves, since the test asks only for a change and not for a
        // certain value.
        const std::string before = EditMaterialForm->EsEdit->Text();
        Box s = Bounds(*EditMaterialForm->EsTrackBar);
        // Sends real pointer input through the X server instead of calling the control. Button 4
        // is a wheel step up in X, aimed at the slider's centre: x 20 and width 101 give 70.
        std::string cmd = "xdotool mousemove --window " + std::to_string(Id(f)) + " " +
                          std::to_string(s.x + s.width / 2) + " " + std::to_string(s.y + s.height / 2) + " click 4";
        // A missing or failing xdotool is reported here and not as a slider that does not react.
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        EXPECT_TRUE(WaitFor([&] { return EditMaterialForm->EsEdit->Text() != before; }));
        f.SetModalResult(mrCancel);
    });
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMaterial));
}

TEST_F(Desktop, FileDialogAtProcReturnsWhenCancelled)
{
    // A dialog that reads /proc/kmsg blocks the window thread for good: end the
    // program with a message instead of waiting for the test's time-out.
    std::atomic<bool> done{false};
    // Waits in steps of 100 ms, 600 at most, which makes a minute, and looks at the atomic flag in
    // between so that it ends soon after the dialog does.
    std::thread watchdog([&] {
        for (int i = 0; i < 600 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done) {
            std::fprintf(stderr, "the file dialog at /proc froze the window thread\n");
            // Ends the process at once without unwinding or destructors, since the blocked window
            // thread could not take part in an orderly exit.
            std::_Exit(1);
        }
    });
    Testing::SetUnscripted(true);
    TSaveDialog dialog(nullptr);
    dialog.SetInitialDir("/proc");
    bool offered = false;
    Testing::Later([&] {
        ASSERT_TRUE(WaitFor([] { return Testing::ModalWindowId() != 0; }));
        ASSERT_TRUE(Testing::TypeInOpenFileDialog("/proc/"));
        // Completions on offer show that the directory has really been read; a dialog that never
        // looked into it would not prove anything.
        offered = WaitFor([] { return Testing::OpenFileDialogCompletions() > 0; });
        Testing::CancelOpenFileDialog();
    });
    EXPECT_FALSE(dialog.Execute());
    // Has to be set before the join; otherwise the watchdog would run out its minute and end the
    // program.
    done = true;
    watchdog.join();
    Testing::SetUnscripted(false);
    EXPECT_TRUE(offered);
}

TEST_F(Desktop, SystemBoxesSpeakTheDesktopsLanguage)
{
    Testing::SetUnscripted(true);
    std::vector<std::string> buttons;
    Testing::Later([&] {
        ASSERT_TRUE(WaitFor([] { return Testing::ModalWindowId() != 0; }));
        // Copied out while the box is open, because its buttons are gone by the time the test
        // compares them.
        buttons = Testing::OpenBoxButtons();
        Testing::PressKeyInOpenBox(vkEscape);
    });
    Confirm(Cp1250("Smazat?"));
    Testing::SetUnscripted(false);
    // Both the words and their order count. The texts are Czech, so the test needs a desktop set
    // to that language.
    EXPECT_EQ(buttons, (std::vector<std::string>{"Ano", "Ne"}));
}

// The texts after the tabs of the About box start at one x.
TEST_F(Desktop, AboutBoxTabStopsLineUp)
{
    Testing::SetUnscripted(true);
    std::vector<int> starts;
    Testing::Later([&] {
        ASSERT_TRUE(WaitFor([&] { return Settled(Testing::ModalWindowId()); }));
        unsigned long box = Testing::ModalWindowId();
        Box text;
        ASSERT_TRUE(Testing::OpenBoxTextBounds(text.x, text.y, text.width, text.height));
        // Per line of text: where its last piece (after a gap of 8 pixels or more) starts.
        auto measure = [&] {
            // The measurement is repeated until it succeeds, so each try has to start without the
            // results of the last.
            starts.clear();
            // The corner of the text area is taken as background, and every pixel of another
            // colour counts as ink.
            const Rgb paper = x.Pixel(box, text.x, text.y);
            std::string px = x.Pixels(box, text);
            auto ink = [&](int cx, int cy) {
                // Three bytes per pixel, row after row: with a width of 200, column 5 of row 2
                // starts at 3 * 405 = 1215. The casts below keep bytes above 127 from turning
                // negative where char is signed.
                std::size_t i = 3 * static_cast<std::size_t>(cy * text.width + cx);
                return Rgb{static_cast<unsigned char>(px[i]), static_cast<unsigned char>(px[i + 1]),
                           static_cast<unsigned char>(px[i + 2])} != paper;
            };
            int row = 0;
            while (row < text.height && starts.size() < 3) {
                auto rowInk = [&](int r) {
                    for (int cx = 0; cx < text.width; ++cx)
                        if (ink(cx, r))
                            return true;
                    return false;
                };
                if (!rowInk(row)) {
                    ++row;
                    continue;
                }
                // The rows from the first with ink to the next blank one form a line of text; end
                // is the row after it.
                int end = row;
                while (end < text.height && rowInk(end))
                    ++end;
                int last = -1, gap = 0;
                bool seen = false;
                for (int cx = 0; cx < text.width; ++cx) {
                    bool any = false;
                    for (int r = row; r < end && !any; ++r)
                        any = ink(cx, r);
                    if (any) {
                        // The first ink of a line always counts as a start, and later only ink
                        // after at least 8 blank columns. With ink in columns 0 to 20 and 41 to 60
                        // the gap is 20, so last moves from 0 to 41; gaps between letters are too
                        // small.
                        if (!seen || gap >= 8)
                            last = cx;
                        seen = true;
                        gap = 0;
                    } else {
                        ++gap;
                    }
                }
                starts.push_back(last);
                row = end;
            }
            // Before the box has painted there are fewer than three lines, so WaitFor tries again.
            return starts.size() == 3;
        };
        EXPECT_TRUE(WaitFor(measure));  // once the box has painted
        Testing::PressKeyInOpenBox(vkEscape);
    });
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->About));
    Testing::SetUnscripted(false);
    // Fatal, because the lines below read three elements.
    ASSERT_EQ(starts.size(), 3u);
    // The glyphs' own side bearings differ by a pixel or two.
    EXPECT_NEAR(starts[1], starts[0], 3);
    EXPECT_NEAR(starts[2], starts[0], 3);
}

// Below the header's lines the grid's lines keep one distance to them, and the
// grid has no frame of its own.
TEST_F(Desktop, DatabaseGridUnderItsHeader)
{
    // Written into the test's own directory before the editor is opened. Three rows make sure
    // there is a second row to measure in.
    std::FILE* f = std::fopen("database.txt", "w");
    ASSERT_TRUE(f);
    std::fputs("7 1 5e-5 0 1 PVC\n3 2 1e-6 0 1 Teflon\n4 2 1e-3 0 1 Sklo\n", f);
    std::fclose(f);
    Testing::AnswerModal([&](TForm& editor) {
        Testing::Click(*EditMaterialForm->DatabaseRadioButton);
        Testing::AnswerModal([&](TForm& database) {
            ASSERT_TRUE(WaitFor([&] { return Settled(database); }));
            Box header = Bounds(*DatabaseForm->HeaderImage), grid = Bounds(*DatabaseForm->DatabaseStringGrid);
            std::vector<int> headerLines, gridLines;
            // With a grid at y 50 and rows of 20 pixels this is y 76, inside the second row and
            // clear of the line between the rows.
            const int rowY = grid.y + DatabaseForm->DatabaseStringGrid->DefaultRowHeight() + 6;  // the second row
            ASSERT_TRUE(WaitFor([&] {
                headerLines.clear();
                gridLines.clear();
                for (int cx = header.x; cx < header.x + 460; ++cx)
                    if (x.Pixel(Id(database), cx, header.y + 2) == Rgb{0xC0, 0xC0, 0xC0})
                        headerLines.push_back(cx);
                // A point 20 pixels from the left edge gives the background that the rest of the
                // row is compared with.
                const Rgb cell = x.Pixel(Id(database), grid.x + 20, rowY);
                for (int cx = grid.x; cx < grid.x + 460; ++cx)
                    if (x.Pixel(Id(database), cx, rowY) != cell)
                        gridLines.push_back(cx);
                // The header is searched for one exact colour and must give six lines. In the grid
                // any differing pixel counts, so more than six are allowed and only the first six
                // are compared.
                return headerLines.size() == 6 && gridLines.size() >= 6;
            }));
            for (std::size_t i = 0; i < headerLines.size(); ++i)
                EXPECT_EQ(gridLines[i] - headerLines[i], gridLines[0] - headerLines[0]) << "line " << i;
            // The grid's lines may stand at most one pixel to the right of the header's; the loop
            // above has made sure that this distance is the same for all six.
            EXPECT_LE(gridLines[0] - headerLines[0], 1);
            // The leftmost pixel has the cell's own colour, which it would not have under a frame.
            EXPECT_EQ(x.Pixel(Id(database), grid.x, rowY), x.Pixel(Id(database), grid.x + 20, rowY)) << "a frame";
            database.SetModalResult(mrCancel);
        });
        Testing::Click(*EditMaterialForm->DatabaseButton);
        editor.SetModalResult(mrCancel);
    });
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMaterial));
}
