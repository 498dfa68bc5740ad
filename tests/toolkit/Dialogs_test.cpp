#include <gtest/gtest.h>

#include "toolkit/Testing.h"
#include "toolkit/Vcl.h"

namespace {

TEST(DialogsTest, OpenDialogKeepsTheFileNameBetweenUses)
{
    TForm form(nullptr);
    auto* d = new TOpenDialog(&form);
    d->SetFilter("CSV soubor (st\xF8" "edn\xEDk jako odd\xEClova\xE8) (*.csv)|*.csv|V\x9A" "echny soubory (*.*)|*.*");
    Testing::AnswerFile("/tmp/m\xC3\xA9ren\xC3\xAD.csv");  // native bytes, never converted
    ASSERT_TRUE(d->Execute());
    EXPECT_EQ(d->FileName(), "/tmp/m\xC3\xA9ren\xC3\xAD.csv");
    Testing::CancelFile();
    EXPECT_FALSE(d->Execute());
    EXPECT_EQ(d->FileName(), "/tmp/m\xC3\xA9ren\xC3\xAD.csv");
    ASSERT_EQ(Testing::FileDialogs().size(), 2u);
    EXPECT_FALSE(Testing::FileDialogs()[1].save);
    EXPECT_EQ(Testing::FileDialogs()[1].fileName, d->FileName());
    EXPECT_EQ(Testing::FileDialogs()[0].filter, d->Filter());
    auto* s = new TSaveDialog(&form);
    Testing::AnswerFile("out.csv");
    EXPECT_TRUE(s->Execute());
    EXPECT_TRUE(Testing::FileDialogs()[2].save);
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
    Testing::SetFailureReporter([](const std::string& m) { ADD_FAILURE() << m; });
    EXPECT_EQ(failures.size(), 4u);
}

}  // namespace
