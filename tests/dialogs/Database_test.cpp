// The material database: the line format, the grid refilled on every load, and
// the results of OK, a double click and the close box.
#include <clocale>
#include <cmath>

#include "Separator.h"
#include "WindowsFixture.h"
#include "toolkit/core/Cp1250.h"

namespace {

// The number of values read before the parser stopped is in readable; the values after that are
// expected as 0 and the name as empty.
struct LineCase {
    const char* line;
    int readable;
    double values[5];
    const char* name;
};

// Blanks before a number are skipped, but after the fifth number exactly one character goes,
// whatever it is. So "1  lead" keeps its second blank, and in "1e0Glued" the exponent belongs to
// the number and the G is lost.
TEST(DatabaseLine, ParsesFiveNumbersADroppedCharacterAndTheName)
{
    const LineCase cases[] = {
        {"80 5 1e-11 0 1 Water", 5, {80, 5, 1e-11, 0, 1}, "Water"},
        {"7\t1\t5e-5\t0\t1\tEthanol", 5, {7, 1, 5e-5, 0, 1}, "Ethanol"},
        {"  7 1 5E-5 0.25 0.5 Two  words  ", 5, {7, 1, 5e-5, 0.25, 0.5}, "Two  words  "},
        {"7 1 5e-5 0 1  lead", 5, {7, 1, 5e-5, 0, 1}, " lead"},
        {"7 1 5e-5 0 1Xylene", 5, {7, 1, 5e-5, 0, 1}, "ylene"},        // the first letter is dropped
        {"7 1 5e-5 0 1Ethanol", 5, {7, 1, 5e-5, 0, 1}, "thanol"},      // an "E" without digits is no exponent
        {"7 1 5e-5 0 1e0Glued", 5, {7, 1, 5e-5, 0, 1}, "lued"},
        {"7 1 5e-5 0 1", 5, {7, 1, 5e-5, 0, 1}, ""},
        {"7 1 5e-5 0 1 ", 5, {7, 1, 5e-5, 0, 1}, ""},
        {"+7 -1 .5 5. 1 x", 5, {7, -1, 0.5, 5, 1}, "x"},
        {"7,5 1 5e-5 0 1 Comma", 1, {7, 0, 0, 0, 0}, ""},               // the comma ends the number
        {"7;1 5e-5 0 1 Semicolon", 1, {7, 0, 0, 0, 0}, ""},
        {"7 1 abc 0 1 Word", 2, {7, 1, 0, 0, 0}, ""},
        {"7 1 1e999 0 1 Huge", 2, {7, 1, 0, 0, 0}, ""},                 // beyond the double range
        {"7 1 1e-400 0 1 Tiny", 5, {7, 1, 0, 0, 1}, "Tiny"},            // below it: 0, as the stream reads it
        {"7 1 -1e-400 0 1 Tiny", 5, {7, 1, 0, 0, 1}, "Tiny"},
        {"7 1 nan 0 1 NotANumber", 2, {7, 1, 0, 0, 0}, ""},
        {"Water", 0, {0, 0, 0, 0, 0}, ""},
        {"", 0, {0, 0, 0, 0, 0}, ""},
    };
    for (const LineCase& c : cases) {
        // Adds the text of the line to a failure, since the cases share one loop.
        SCOPED_TRACE(c.line);
        const DatabaseRow row = ParseDatabaseLine(c.line);
        EXPECT_EQ(row.readable, c.readable);
        // 0 and -0 compare equal, so the case with -1e-400 passes with either sign.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(row.values[i], c.values[i]) << i;
        EXPECT_EQ(row.name, c.name);
    }
}

TEST(DatabaseLine, CellsLeaveUnreadableNumbersEmpty)
{
    const auto full = DatabaseRowCells(ParseDatabaseLine("7.5 1 5e-5 0 1 Water"));
    EXPECT_EQ(full, (std::vector<std::string>{"Water", Local({"7.5", "7,5"}), "1", "5E-5", "0", "1"}));
    const auto partial = DatabaseRowCells(ParseDatabaseLine("7,5 1 5e-5 0 1 Comma"));
    EXPECT_EQ(partial, (std::vector<std::string>{" ", "7", "", "", "", ""}));
}

class DatabaseTest : public WindowsFixture {
protected:
    // Three of these lines are data; lines starting with #, ; or % and the empty one are skipped.
    // The line ends are mixed, the blanks after Water belong to the name, and Pi has more digits
    // than a grid cell keeps.
    static const char* Database() { return "# materials\n7 1 5e-5 0 1 First\r\n\n;x\n%y\n80 5 1e-11 0.25 0.5 Water  \n"
                                           "3.14159265358979323846 2 1e-3 0 1 Pi\n"; }

    // Shows the database window and runs the answer inside it.
    TModalResult ShowDatabase(const std::function<void(TDatabaseForm&)>& answer)
    {
        // The answer has to be set before ShowModal, which does not return until the window
        // closes. The reference to it stays valid for that time.
        Testing::AnswerModal([&answer](TForm&) { answer(*DatabaseForm); });
        return DatabaseForm->ShowModal();
    }

    // Collects the cells of the whole first column, so comparing the result checks the number of
    // rows as well as their order.
    static std::vector<std::string> Column0()
    {
        std::vector<std::string> names;
        for (int r = 0; r < DatabaseForm->DatabaseStringGrid->RowCount(); ++r)
            names.push_back(DatabaseForm->DatabaseStringGrid->Cells(0, r));
        return names;
    }
};

TEST(DatabaseFile, ReadsDataLinesInFileOrder)
{
    const std::string name = (std::filesystem::temp_directory_path() / "vorn-database-order.txt").string();
    {
        // Binary mode keeps the line ends as written; in text mode Windows would turn each LF into
        // CR LF.
        std::ofstream out(name, std::ios::binary);
        // CR LF and LF are mixed, and the last line has no line end but must still be read.
        out << "#c\r\n7 1 5e-5 0 1 A\r\n\r\n8 2 5e-5 0 1 B\n;z\n9 3 5e-5 0 1 C";
    }
    std::vector<DatabaseRow> rows;
    ASSERT_TRUE(ReadDatabaseFile(name, rows));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "A");  // no CR
    EXPECT_EQ(rows[1].name, "B");
    EXPECT_EQ(rows[2].name, "C");
    EXPECT_EQ(rows[2].values[1], 3);
    std::filesystem::remove(name);
    // The vector still holds the three rows of the first read. A failed read must empty it, so
    // that a caller cannot take old rows for new ones.
    EXPECT_FALSE(ReadDatabaseFile(name, rows));
    EXPECT_TRUE(rows.empty());
}

TEST_F(DatabaseTest, OkTakesTheSelectedRow)
{
    WriteFile("database.txt", Database());
    EXPECT_EQ(ShowDatabase([](TDatabaseForm& f) {
                  EXPECT_EQ(Column0(), (std::vector<std::string>{"First", "Water  ", "Pi"}));
                  EXPECT_EQ(f.DatabaseStringGrid->Cells(4, 1), Local({"0.25", "0,25"}));
                  Testing::SelectRow(*f.DatabaseStringGrid, 1);
                  Testing::Click(*f.OKBitBtn);
              }),
              mrOk);
    EXPECT_EQ(DatabaseForm->materialName, "Water  ");
    const vorn::MaterialParameters& p = DatabaseForm->parameters;
    EXPECT_EQ(p.es, 80);
    EXPECT_EQ(p.eopt, 5);
    EXPECT_EQ(p.tau, 1e-11);
    EXPECT_EQ(p.alfa, 0.25);
    EXPECT_EQ(p.beta, 0.5);
}

TEST_F(DatabaseTest, OkOnARowBelowTheDoubleRangeTakesZero)
{
    WriteFile("database.txt", "7 1 1e-400 0 1 Tiny\n");
    // No row is selected here: the window opens with the first row current, and OK takes it. A
    // number too small for a double counts as 0, not as a failed conversion, so there is no
    // message.
    EXPECT_EQ(ShowDatabase([](TDatabaseForm& f) { Testing::Click(*f.OKBitBtn); }), mrOk);
    EXPECT_EQ(DatabaseForm->materialName, "Tiny");
    EXPECT_EQ(DatabaseForm->parameters.tau, 0);
    EXPECT_EQ(DatabaseForm->parameters.beta, 1);
    EXPECT_TRUE(Testing::Messages().empty());
}

TEST_F(DatabaseTest, EnterTakesTheFirstRowAndADoubleClickItsRow)
{
    WriteFile("database.txt", Database());
    EXPECT_EQ(ShowDatabase([](TDatabaseForm& f) { Testing::PressKey(f, vkReturn); }), mrOk);
    EXPECT_EQ(DatabaseForm->materialName, "First");
    EXPECT_EQ(DatabaseForm->parameters.tau, 5e-5);

    EXPECT_EQ(ShowDatabase([](TDatabaseForm& f) { Testing::DblClickRow(*f.DatabaseStringGrid, 2); }), mrOk);
    EXPECT_EQ(DatabaseForm->materialName, "Pi");
    // Converted back from the grid: 15 significant digits.
    EXPECT_EQ(DatabaseForm->parameters.es, StrToFloat(FloatToStr(3.14159265358979323846)));
}

TEST_F(DatabaseTest, CloseBoxTakesNothing)
{
    WriteFile("database.txt", Database());
    // Leaves a picked material in the form, so that the checks for empty fields in the next
    // showing have something to clear.
    ShowDatabase([](TDatabaseForm& f) { Testing::DblClickRow(*f.DatabaseStringGrid, 0); });
    EXPECT_EQ(DatabaseForm->materialName, "First");
    // The next showing starts empty; the close box gives Cancel.
    EXPECT_EQ(ShowDatabase([](TDatabaseForm& f) {
                  EXPECT_EQ(f.materialName, "");
                  EXPECT_EQ(f.parameters.es, 0);
                  Testing::CloseBox(f);
              }),
              mrCancel);
    EXPECT_EQ(DatabaseForm->materialName, "");
    EXPECT_TRUE(Testing::Messages().empty());
}

// A closed window holds no rows: each showing reads its file anew, and the
// results stay.
TEST_F(DatabaseTest, ClosingTheWindowEmptiesItsGrid)
{
    WriteFile("database.txt", Database());
    for (bool byOk : {false, true}) {
        ShowDatabase([byOk](TDatabaseForm& f) {
            EXPECT_EQ(Column0(), (std::vector<std::string>{"First", "Water  ", "Pi"}));
            if (byOk)
                Testing::DblClickRow(*f.DatabaseStringGrid, 1);
            else
                Testing::CloseBox(f);
        });
        EXPECT_EQ(Column0(), std::vector<std::string>{""}) << byOk;
        EXPECT_EQ(DatabaseForm->DatabaseStringGrid->Cells(4, 0), "");
    }
    EXPECT_EQ(DatabaseForm->materialName, "Water  ");
    EXPECT_EQ(DatabaseForm->parameters.es, 80);
}

TEST_F(DatabaseTest, RowsThatDoNotConvertGiveTheMessage)
{
    // The source text is UTF-8, while the messages of the program are in code page 1250.
    const std::string wrong = Cp1250("Chybný formát dat");
    // No file: one empty row.
    EXPECT_EQ(ShowDatabase([](TDatabaseForm& f) {
                  EXPECT_EQ(f.DatabaseStringGrid->RowCount(), 1);
                  Testing::Click(*f.OKBitBtn);
              }),
              mrCancel);
    EXPECT_EQ(Testing::LastMessage().text, wrong);

    // The first line stops at abc with two numbers read, so the row is listed with a blank name
    // and empty cells from tau on. The good second row does not help, as OK acts on the current
    // row, the first.
    WriteFile("database.txt", "7 1 abc 0 1 Broken\n8 2 5e-5 0 1 Good\n");
    // Drops the message of the first showing, so that the count below covers the second alone.
    Testing::ClearMessages();
    EXPECT_EQ(ShowDatabase([](TDatabaseForm& f) {
                  EXPECT_EQ(f.DatabaseStringGrid->Cells(0, 0), " ");
                  EXPECT_EQ(f.DatabaseStringGrid->Cells(3, 0), "");
                  Testing::Click(*f.OKBitBtn);
              }),
              mrCancel);
    ASSERT_EQ(Testing::Messages().size(), 1u);
    EXPECT_EQ(Testing::LastMessage().text, wrong);
    EXPECT_EQ(DatabaseForm->materialName, "");
    EXPECT_EQ(DatabaseForm->parameters.es, 0);  // reset, although e_s converted
    EXPECT_EQ(DatabaseForm->parameters.eopt, 0);
}

TEST_F(DatabaseTest, OpenReplacesTheGridAndEveryShowingReadsTheDatabaseAgain)
{
    WriteFile("database.txt", Database());
    WriteFile("short.txt", "1.5 1 1e-6 0 1 Only\n");
    WriteFile("empty.txt", "# nothing\n");
    const std::string shortPath = (dir_ / "short.txt").string();
    const std::string longPath = (dir_ / "database.txt").string();
    ShowDatabase([&](TDatabaseForm& f) {
        // The file answer must be waiting before the click, because the click runs the file
        // dialog.
        Testing::AnswerFile(shortPath);
        Testing::Click(*f.OpenBitBtn);
        EXPECT_EQ(f.FileEdit->Text(), shortPath);
        EXPECT_EQ(Column0(), std::vector<std::string>{"Only"});
        Testing::AnswerFile(longPath);
        Testing::Click(*f.OpenBitBtn);
        EXPECT_EQ(Column0(), (std::vector<std::string>{"First", "Water  ", "Pi"}));
        // Row 2 does not exist in the one-row file loaded next, so the selection has to go back to
        // 0.
        Testing::SelectRow(*f.DatabaseStringGrid, 2);
        Testing::AnswerFile(shortPath);
        Testing::Click(*f.OpenBitBtn);
        EXPECT_EQ(f.DatabaseStringGrid->Row(), 0);  // the first row after every load
        Testing::CancelFile();
        Testing::Click(*f.OpenBitBtn);  // cancelled: nothing changes
        EXPECT_EQ(Column0(), std::vector<std::string>{"Only"});
        Testing::Click(*f.OKBitBtn);
    });
    EXPECT_EQ(DatabaseForm->materialName, "Only");
    EXPECT_EQ(DatabaseForm->parameters.es, 1.5);

    ShowDatabase([&](TDatabaseForm& f) {
        // The path of the last opened file stays in the edit box, although the grid is filled from
        // database.txt again.
        EXPECT_EQ(f.FileEdit->Text(), shortPath);
        EXPECT_EQ(Column0(), (std::vector<std::string>{"First", "Water  ", "Pi"}));
        // A file without data lines behaves like a missing one: one empty row, and OK on it ends
        // in the message.
        Testing::AnswerFile((dir_ / "empty.txt").string());
        Testing::Click(*f.OpenBitBtn);
        EXPECT_EQ(Column0(), std::vector<std::string>{""});
        Testing::Click(*f.OKBitBtn);
    });
    EXPECT_EQ(Testing::LastMessage().text, Cp1250("Chybný formát dat"));
}

TEST_F(DatabaseTest, TheGridShowsTheRegionalSeparator)
{
    // Copied into a string, because the next setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // The locale may be missing, or present with another separator. Both cases put the old locale
    // back before skipping, as the setting holds for the whole process.
    if (!std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8") || DecimalSeparator() != ',') {
        std::setlocale(LC_NUMERIC, previous.c_str());
        GTEST_SKIP() << "no cs_CZ.UTF-8 locale";
    }
    // The file format uses the point in every region, while the grid shows 7.5 as "7,5". OK must
    // convert that text back with the same separator to give 7.5 again.
    WriteFile("database.txt", "7.5 1 5e-5 0.25 1 Point\n7,5 1 5e-5 0 1 Comma\n");
    ShowDatabase([](TDatabaseForm& f) {
        EXPECT_EQ(f.DatabaseStringGrid->Cells(1, 0), "7,5");
        EXPECT_EQ(f.DatabaseStringGrid->Cells(4, 0), "0,25");
        EXPECT_EQ(f.DatabaseStringGrid->Cells(1, 1), "7");  // the comma ended the number
        Testing::Click(*f.OKBitBtn);
    });
    EXPECT_EQ(DatabaseForm->parameters.es, 7.5);
    EXPECT_EQ(DatabaseForm->parameters.alfa, 0.25);
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(DatabaseFile, ByteOrderMarkIsSkippedAndAFolderIsNotReadable)
{
    const std::string name = (std::filesystem::temp_directory_path() / "vorn-database-bom.txt").string();
    {
        std::ofstream out(name, std::ios::binary);
        // The literal is split after the mark because a hex escape takes as many hex digits as
        // follow: \xBF7 would be read as one escape.
        out << "\xEF\xBB\xBF" "7 1 5e-5 0 1 A\r\n";
    }
    std::vector<DatabaseRow> rows;
    ASSERT_TRUE(ReadDatabaseFile(name, rows));
    ASSERT_EQ(rows.size(), 1u);
    // If the mark stayed in the line, the first number would not be read and the count would be 0.
    EXPECT_EQ(rows[0].readable, 5);
    EXPECT_EQ(rows[0].name, "A");
    std::filesystem::remove(name);
    // The folder exists, so a check for existence alone would not be enough to refuse it.
    EXPECT_FALSE(ReadDatabaseFile(std::filesystem::temp_directory_path().string(), rows));
}

}  // namespace
