/*
 * Checks the file and colour dialogs in two ways. Mostly an answer is queued first and Execute
 * consumes it without a user, leaving a record of the call that the test reads back. One test
 * switches the scripting off and drives the real dialog from a callback that runs while Execute is
 * waiting.
 */
#include <gtest/gtest.h>

#include "toolkit/Testing.h"
#include "toolkit/Vcl.h"
#include "toolkit/core/Cp1250.h"

namespace {

TEST(DialogsTest, OpenDialogKeepsTheFileNameBetweenUses)
{
    TForm form(nullptr);
    auto* d = new TOpenDialog(&form);
    d->SetFilter(Cp1250("CSV soubor (středník jako oddělovač) (*.csv)|*.csv|Všechny soubory (*.*)|*.*"));
    Testing::AnswerFile("/tmp/mérení.csv");  // native bytes, never converted
    ASSERT_TRUE(d->Execute());
    EXPECT_EQ(d->FileName(), "/tmp/mérení.csv");
    // A cancelled run must leave the earlier name in place, and that name is also what the second
    // dialog was opened with.
    Testing::CancelFile();
    EXPECT_FALSE(d->Execute());
    EXPECT_EQ(d->FileName(), "/tmp/mérení.csv");
    ASSERT_EQ(Testing::FileDialogs().size(), 2u);
    EXPECT_FALSE(Testing::FileDialogs()[1].save);
    EXPECT_EQ(Testing::FileDialogs()[1].fileName, d->FileName());
    EXPECT_EQ(Testing::FileDialogs()[0].filter, d->Filter());
    auto* s = new TSaveDialog(&form);
    Testing::AnswerFile("out.csv");
    EXPECT_TRUE(s->Execute());
    EXPECT_TRUE(Testing::FileDialogs()[2].save);
}

// The real dialog: each filter text is shown as given, whether or not it names
// its pattern itself, and the pattern still applies.
TEST(DialogsTest, FileDialogShowsEachFilterTextAsGiven)
{
    struct Case {
        std::string filter;
        std::vector<std::string> shown;
        std::string chosen;  // FilterIndex 2 chose the second entry
    };
    const Case cases[] = {
        {Cp1250("CSV soubor (středník jako oddělovač) (*.csv)|*.csv|Všechny soubory (*.*)|*.*"),
         {"CSV soubor (středník jako oddělovač) (*.csv)", "Všechny soubory (*.*)"},
         "Všechny soubory (*.*)"},
        {Cp1250("CSV (středník jako oddělovač)|*.csv|All files|*.*"),
         {"CSV (středník jako oddělovač)", "All files"}, "All files"},
        {"Texty|*.txt;*.csv|Data|*.dat", {"Texty", "Data"}, "Data"},
    };
    // From here Execute opens the real dialog, so the switch has to be set back at the end or
    // later tests would wait for a user.
    Testing::SetUnscripted(true);
    for (const Case& c : cases) {
        TOpenDialog d(nullptr);
        d.SetFilter(c.filter);
        d.SetFilterIndex(2);
        d.SetInitialDir("/tmp");
        std::vector<std::string> shown;
        std::string chosen;
        // Queued before Execute, which returns only once the dialog is closed; the callback reads
        // the filters first because cancelling takes them away.
        Testing::Later([&] {
            shown = Testing::OpenFileDialogFilters();
            chosen = Testing::OpenFileDialogFilter();
            Testing::CancelOpenFileDialog();
        });
        EXPECT_FALSE(d.Execute());
        EXPECT_EQ(shown, c.shown) << c.filter;
        EXPECT_EQ(chosen, c.chosen) << c.filter;
    }
    Testing::SetUnscripted(false);
}

TEST(DialogsTest, ColourDialogStartsFromTheLastChoice)
{
    TColorDialog d(nullptr);
    EXPECT_EQ(d.Color(), clBlack);
    Testing::AnswerColor(0x00FF00);
    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(d.Color(), 0x00FF00u);
    Testing::CancelColor();
    EXPECT_FALSE(d.Execute());
    EXPECT_EQ(d.Color(), 0x00FF00u);
    EXPECT_EQ(Testing::ColorDialogCount(), 2);
}

// Four faults are provoked, one failure each: a colour dialog, a file dialog and a modal form
// without an answer, then a message answer that nobody used, which Verify reports.
TEST(DialogsTest, MissingAndUnusedAnswersAreReported)
{
    std::vector<std::string> failures;
    Testing::SetFailureReporter([&](const std::string& m) { failures.push_back(m); });
    TColorDialog d(nullptr);
    EXPECT_FALSE(d.Execute());
    TOpenDialog o(nullptr);
    EXPECT_FALSE(o.Execute());
    TForm f(nullptr);
    EXPECT_EQ(f.ShowModal(), mrCancel);
    Testing::AnswerMessage(mrYes);
    Testing::Verify();
    // The usual reporter returns before the count is checked, since the collecting one refers to
    // the local vector.
    Testing::SetFailureReporter([](const std::string& m) { ADD_FAILURE() << m; });
    EXPECT_EQ(failures.size(), 4u);
}

}  // namespace
