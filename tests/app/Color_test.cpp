#include "AppFixture.h"

namespace {

using Palette = AppTest;

TEST_F(Palette, BuiltInRowWithoutAColourFile)
{
    ASSERT_EQ(ColorForm->RowCount(), 1);
    // With a single row the turn wraps at once, so each call gives the same colours.
    for (int i = 0; i < 3; ++i) {
        const PaletteRow* row = ColorForm->NextColors();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ((*row)[0], 0x0000FFu);
        EXPECT_EQ((*row)[1], 0x00FF00u);
        EXPECT_EQ((*row)[2], 0xFF0000u);
    }
    EXPECT_FALSE(ColorForm->LoadColors(""));
    // The count stays 1 because the built-in row replaces the palette and is not appended to it.
    EXPECT_EQ(ColorForm->RowCount(), 1);
}

TEST_F(Palette, RoundRobinAndAClickOnTheThirdRow)
{
    ASSERT_TRUE(ColorForm->LoadColors(Data("colors3.txt")));
    ASSERT_EQ(ColorForm->RowCount(), 3);
    const PaletteRow* r0 = ColorForm->NextColors();
    const PaletteRow* r1 = ColorForm->NextColors();
    const PaletteRow* r2 = ColorForm->NextColors();
    // The fourth call wraps to the first row, which leaves the second row next; the click then has
    // to move the turn to the third.
    EXPECT_EQ(ColorForm->NextColors(), r0);
    EXPECT_EQ((*r1)[0], 10u + 256u * 20u + 65536u * 30u);
    EXPECT_NE(r1, r2);

    Testing::AnswerModal([](TForm& f) {
        const int s = 17;
        Testing::ClickAt(f, 60, 2 * s + 5);  // any x within the third row
    });
    EXPECT_EQ(ColorForm->ShowModal(), mrOk);
    EXPECT_EQ(ColorForm->NextColors(), r2);
    EXPECT_EQ(ColorForm->NextColors(), r0);
}

TEST_F(Palette, ClickBelowTheRowsPicksTheFirst)
{
    ASSERT_TRUE(ColorForm->LoadColors(Data("colors3.txt")));
    ColorForm->NextColors();
    // The earlier NextColors left index 1 as the next, so the 0 expected below comes from the
    // click. Its y is 91, and 91 / 17 = 5 lies past the three rows.
    TShiftState none = 0;
    ColorForm->FormMouseUp(ColorForm, mbLeft, none, 5, 3 * 17 + 40);
    EXPECT_EQ(ColorForm->NextIndex(), 0);
    ColorForm->FormMouseUp(ColorForm, mbRight, none, 5, -3);
    EXPECT_EQ(ColorForm->NextIndex(), 0);
}

TEST_F(Palette, SquaresOfFourRows)
{
    // The inner block closes the file, so its content is on disk before LoadColors reads it.
    const std::string path = ::testing::TempDir() + "colors4.txt";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs("255 0 0 0 255 0 0 0 255\n0 0 255 255 0 0 0 255 0\n1 1 1 2 2 2 3 3 3\n9 9 9 8 8 8 7 7 7\n", f);
        std::fclose(f);
    }
    ASSERT_TRUE(ColorForm->LoadColors(path));
    Testing::AnswerModal([](TForm& f) {
        f.Repaint();  // the paint sizes the window to the palette
        // Four squares of 16 with one pixel between them: 4 * 17 - 1 = 67.
        EXPECT_EQ(f.ClientWidth(), 67);
        EXPECT_EQ(f.ClientHeight(), 67);
        EXPECT_EQ(Testing::Pixel(f, 8, 8), 0x0000FFu);            // row 0, colour 0
        EXPECT_EQ(Testing::Pixel(f, 17 + 8, 8), 0x00FF00u);       // colour 1
        EXPECT_EQ(Testing::Pixel(f, 34 + 8, 8), 0xFF0000u);       // colour 2
        EXPECT_EQ(Testing::Pixel(f, 51 + 8, 8), 0x0000FFu);       // colour 0 again
        // The last pixel of the fourth square in row 1. The fourth square repeats colour 0, which
        // is blue in that row.
        EXPECT_EQ(Testing::Pixel(f, 51 + 15, 17 + 15), 0xFF0000u); // 16 x 16 squares
        EXPECT_EQ(Testing::Pixel(f, 16, 8), clBtnFace);           // one pixel between squares
        EXPECT_EQ(Testing::Pixel(f, 8, 16), clBtnFace);
        f.SetModalResult(mrCancel);
    });
    EXPECT_EQ(ColorForm->ShowModal(), mrCancel);
}

TEST_F(Palette, EmptyPaletteStaysClickable)
{
    const std::string path = ::testing::TempDir() + "colors-empty.txt";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs("# nothing\n\n", f);
        std::fclose(f);
    }
    // A file without data lines still counts as loaded, so the built-in row does not step in and
    // the palette has no rows.
    ASSERT_TRUE(ColorForm->LoadColors(path));
    EXPECT_EQ(ColorForm->RowCount(), 0);
    EXPECT_EQ(ColorForm->NextColors(), nullptr);
    Testing::AnswerModal([](TForm& f) {
        f.Repaint();
        // The height of one row is kept, 17 - 1 = 16, which leaves something to click.
        EXPECT_EQ(f.ClientHeight(), 16);
        EXPECT_EQ(f.ClientWidth(), 67);
        Testing::ClickAt(f, 10, 5);
    });
    EXPECT_EQ(ColorForm->ShowModal(), mrOk);
    EXPECT_EQ(ColorForm->NextColors(), nullptr);
}

TEST_F(Palette, SquareSizeIsKeptUsable)
{
    struct Case {
        const char* value;
        int size;
    };
    // Zero, negative and empty values give the default 17, and 1000 is cut to the upper limit 256.
    for (const Case c : {Case{"0", 17}, Case{"-5", 17}, Case{"", 17}, Case{"5", 5}, Case{"1000", 256}}) {
        Props["colors:square-size"] = c.value;
        EXPECT_EQ(TColorForm::SquareSize(), c.size) << c.value;
    }
    Props["colors:square-size"] = "0";
    TShiftState none = 0;
    ColorForm->FormMouseUp(ColorForm, mbLeft, none, 0, 20);  // no division by zero
    EXPECT_EQ(ColorForm->NextIndex(), 0);
}

// Squares of one pixel: a row is no pixel high, yet the window still shows.
TEST_F(Palette, SmallestSquaresStillShowTheWindow)
{
    Props["colors:square-size"] = "1";
    Testing::AnswerModal([](TForm& f) {
        f.Repaint();
        EXPECT_TRUE(Testing::OnScreen(f));
        EXPECT_EQ(f.ClientWidth(), 3);
        EXPECT_EQ(f.ClientHeight(), 1);
        f.SetModalResult(mrCancel);
    });
    EXPECT_EQ(ColorForm->ShowModal(), mrCancel);
}

// More rows than the largest window can show: the window stops at that height
// and paints only the rows within it.
// More rows than the screen's height holds: the window keeps to the screen,
// a scroll bar beside the squares brings the others, and a click picks the row
// shown under it.
TEST_F(Palette, RowsBeyondTheScreensHeightScroll)
{
    Props["colors:square-size"] = "256";
    ColorForm->ClearPalette();
    for (int i = 0; i < 100; ++i)
        ColorForm->AddDefaultColors();
    Testing::AnswerModal([](TForm& f) {
        f.Repaint();
        EXPECT_LE(f.Height(), ScreenWorkAreaHeight());
        EXPECT_GE(f.Top(), ScreenWorkAreaTop());
        EXPECT_LE(f.Top() + f.Height(), ScreenWorkAreaTop() + ScreenWorkAreaHeight());
        const int shown = (f.ClientHeight() + 1) / 256;
        ASSERT_GE(shown, 1);
        EXPECT_EQ(f.ClientHeight(), shown * 256 - 1);
        EXPECT_EQ(f.ClientWidth(), 4 * 256 - 1 + TColorForm::ScrollBarWidth);
        TScrollBar& bar = *ColorForm->RowsScrollBar;
        ASSERT_TRUE(Testing::OnScreen(bar));
        EXPECT_EQ(bar.Max(), 100 - shown);
        Testing::Slide(bar, bar.Max());
        EXPECT_EQ(Testing::Pixel(f, 8, f.ClientHeight() - 8), 0x0000FFu);
        Testing::ClickAt(f, 8, f.ClientHeight() - 8);  // the last row
    });
    EXPECT_EQ(ColorForm->ShowModal(), mrOk);
    EXPECT_EQ(ColorForm->NextIndex(), 99);
}

// Rows that fit show without a scroll bar.
TEST_F(Palette, RowsThatFitShowNoScrollBar)
{
    Testing::AnswerModal([](TForm& f) {
        f.Repaint();
        EXPECT_EQ(f.ClientWidth(), 4 * 17 - 1);
        EXPECT_FALSE(Testing::OnScreen(*ColorForm->RowsScrollBar));
        f.SetModalResult(mrCancel);
    });
    EXPECT_EQ(ColorForm->ShowModal(), mrCancel);
}

// No regular file: a folder reads as no file, and /dev/zero, which never ends, is not read.
TEST_F(Palette, FolderOrDeviceAsTheColourFileGivesTheBuiltInRow)
{
    for (const std::string& name : {::testing::TempDir(), std::string("/dev/zero")}) {
        EXPECT_FALSE(ColorForm->LoadColors(name)) << name;
        ASSERT_EQ(ColorForm->RowCount(), 1) << name;
        // Green as the second colour shows that this is the built-in row.
        EXPECT_EQ((*ColorForm->NextColors())[1], 0x00FF00u) << name;
    }
}

}  // namespace
