#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>

#include "AppFixture.h"
#include "toolkit/core/Cp1250.h"
#include "toolkit/core/SysUtils.h"
#include "FileSizeLimit.h"
#include "TempDir.h"
#include "ParamPrint.h"
#include "Separator.h"

namespace {

namespace fs = std::filesystem;

using MenuCommands = AppTest;

// Binary mode keeps the CR LF ends intact for the comparisons. A file that cannot be opened gives
// an empty string rather than an error.
std::string ReadBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An existing file is truncated. The stream is a temporary, so it is flushed and closed at the end
// of the statement and the bytes can be read back on the next line.
void WriteBytes(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

// The values file as the format describes it, written independently of the model's writer,
// with the separator of the run's locale (the literal blocks below pin both down).
std::string Cell(double v)
{
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s.setf(std::ios::fixed);
    s.precision(6);
    s << v;
    std::string t = s.str();
    for (char& c : t)
        if (c == '.')
            c = CommaLocale() ? ',' : '.';
    return ";\"" + t + "\"";
}

// Null values or a count of 0 leave just the quoted header and the line end, which is how a curve
// without points appears in the file. The values 10 and 1000 under "f (Hz)" give "f
// (Hz)";"10.000000";"1000.000000" when the separator is a dot.
std::string Row(const char* header, const double* values, int count)
{
    std::string r = std::string("\"") + header + "\"";
    for (int i = 0; values && i < count; ++i)  // export:step is 1 in these tests
        r += Cell(values[i]);
    return r + "\r\n";
}

// The frequency row is taken from e1 alone, so the three lines passed in must share the same
// points. Each block is a title and four rows, with no blank line after it.
std::string Block(const std::string& title, const vorn::GraphLine* e1, const vorn::GraphLine* e2,
                  const vorn::GraphLine* delta)
{
    return "\"" + title + "\"\r\n" + Row("f (Hz)", e1->xValues, e1->count) + Row("e' (-)", e1->yValues, e1->count) +
           Row("e'' (-)", e2->yValues, e2->count) + Row("tg D (-)", delta->yValues, delta->count);
}

// --- the remove-all commands --------------------------------------------------------

struct RemoveCase {
    // The modal result given to the confirmation box.
    int answer;
    // Whether the objects are expected to go. Just mrYes removes; mrCancel must keep them although
    // the box offers no Cancel button.
    bool removed;
};

// GoogleTest finds this by argument-dependent lookup and prints the answer by name instead of
// dumping the bytes of the struct.
void PrintTo(const RemoveCase& c, std::ostream* os)
{
    *os << (c.answer == mrYes ? "mrYes" : c.answer == mrNo ? "mrNo" : c.answer == mrCancel ? "mrCancel" : "other")
        << (c.removed ? " removes" : " keeps");
}

class RemoveAll : public AppTest, public ::testing::WithParamInterface<RemoveCase> {};

// A and B are parts of the mixture S, so a yes can remove "free" alone and takes the list from
// three entries to two.
TEST_P(RemoveAll, MaterialsAskAndKeepTheUsedOnes)
{
    vorn::Material* a = AddMaterial("A");
    vorn::Material* b = AddMaterial("B");
    AddMaterial("free");
    AddMixture("S", a, b);
    // The list windows are opened before the command, so the later counts show that it refreshes
    // them. The switch to mixture mode has to come before EditMixture, which is not available
    // outside it.
    MainForm->EditMaterial->Click();
    MainForm->MixtureRelations->Click();
    MainForm->EditMixture->Click();
    ASSERT_EQ(ViewMaterialsForm->ListBox->Items().Count(), 3);

    // One answer is enough: it goes to the confirmation, and the notice that follows a yes offers
    // no choice to test.
    Testing::AnswerMessage(GetParam().answer);
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->RemoveAllMaterials));
    const auto& boxes = Testing::Messages();
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, Testing::MessageKind::Confirmation);
    EXPECT_EQ(boxes[0].buttons, mbYes | mbNo);
    EXPECT_EQ(boxes[0].text,
              Cp1250("Opravdu chcete odstranit všechny materiály, které nejsou součástí směsi?"));
    if (GetParam().removed) {
        ASSERT_EQ(boxes.size(), 2u);  // the notice, once
        EXPECT_EQ(boxes[1].kind, Testing::MessageKind::Notice);
        EXPECT_EQ(boxes[1].text, GetText("materials:not-all-removed"));
        ASSERT_EQ(MainForm->Materials().size(), 2u);
        // Compared as pointers: the two survivors must be the same objects in their old order,
        // since S still refers to them.
        EXPECT_EQ(MainForm->Materials()[0], a);
        EXPECT_EQ(MainForm->Materials()[1], b);
        // Refilled: two entries standing for the two that stayed.
        ASSERT_EQ(ViewMaterialsForm->ListBox->Items().Count(), 2);
        EXPECT_EQ(ViewMaterialsForm->ListBox->Items()[1], b->ListText());
    } else {
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(MainForm->Materials().size(), 3u);
        EXPECT_EQ(ViewMaterialsForm->ListBox->Items().Count(), 3);
    }
    // Holds for all three answers, as this command never touches mixtures.
    EXPECT_EQ(ViewMixturesForm->ListBox->Items().Count(), 1);
}

TEST_P(RemoveAll, MixturesAskAndRefreshBothListWindows)
{
    vorn::Material* a = AddMaterial("A");
    vorn::Material* b = AddMaterial("B");
    AddMixture("S", a, b);
    AddMeasured("X");
    MainForm->MixtureRelations->Click();
    MainForm->EditMaterial->Click();
    MainForm->EditMixture->Click();
    ASSERT_EQ(ViewMixturesForm->ListBox->Items().Count(), 2);
    // Selects the last entry, so that a selection exists when the list is emptied. The Edit click
    // further down checks that nothing stale is opened from it.
    ViewMixturesForm->ListBox->SetItemIndex(1);

    Testing::AnswerMessage(GetParam().answer);
    // Taken just before the click, so that a higher count afterwards can be put down to the
    // command redrawing the main window.
    const int paints = Testing::PaintCount(*MainForm);
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->RemoveAllMixtures));
    ASSERT_EQ(Testing::Messages().size(), 1u);
    EXPECT_EQ(Testing::LastMessage().kind, Testing::MessageKind::Confirmation);
    EXPECT_EQ(Testing::LastMessage().text, Cp1250("Opravdu chcete odstranit všechny směsi?"));
    if (GetParam().removed) {
        EXPECT_TRUE(MainForm->Mixtures().empty());
        EXPECT_EQ(ViewMixturesForm->ListBox->Items().Count(), 0);
        EXPECT_GT(Testing::PaintCount(*MainForm), paints);
        // A click on the list's Edit now finds nothing to edit (no modal window opens).
        Testing::Click(*ViewMixturesForm->EditButton);
        EXPECT_TRUE(Testing::ModalForms().empty());
    } else {
        EXPECT_EQ(MainForm->Mixtures().size(), 2u);
        EXPECT_EQ(ViewMixturesForm->ListBox->Items().Count(), 2);
    }
    // Removing mixtures leaves their materials in place, whatever the answer.
    EXPECT_EQ(MainForm->Materials().size(), 2u);
    EXPECT_EQ(ViewMaterialsForm->ListBox->Items().Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, RemoveAll,
                         ::testing::Values(RemoveCase{mrYes, true}, RemoveCase{mrNo, false},
                                           RemoveCase{mrCancel, false}));

// Shows that the order of the two commands matters. While S exists, removing materials brings a
// confirmation and a notice and keeps both; once the mixtures are gone, nothing holds A and B and
// they go without the notice.
TEST_F(MenuCommands, MixturesFirstThenMaterialsRemovesEverythingWithoutANotice)
{
    vorn::Material* a = AddMaterial("A");
    vorn::Material* b = AddMaterial("B");
    AddMixture("S", a, b);
    Testing::AnswerMessage(mrYes);
    MainForm->RemoveAllMaterials->Click();
    EXPECT_EQ(Testing::Messages().size(), 2u);
    EXPECT_EQ(MainForm->Materials().size(), 2u);

    // Drops the two boxes of the first attempt, so that the final count covers the later commands
    // alone.
    Testing::ClearMessages();
    MainForm->MixtureRelations->Click();
    Testing::AnswerMessage(mrYes);
    MainForm->RemoveAllMixtures->Click();
    Testing::AnswerMessage(mrYes);
    MainForm->RemoveAllMaterials->Click();
    EXPECT_TRUE(MainForm->Materials().empty());
    EXPECT_TRUE(MainForm->Mixtures().empty());
    EXPECT_EQ(Testing::Messages().size(), 2u);  // the two confirmations only
}

// The window starts in the other mode, where these three items refuse a click. No box and no
// window may appear, so the refusal comes before the handler does any work.
TEST_F(MenuCommands, MixtureCommandsOnlyInMixtureMode)
{
    for (TMenuItem* item : {MainForm->AddMixture, MainForm->EditMixture, MainForm->RemoveAllMixtures})
        EXPECT_FALSE(Testing::ClickMenu(*item));
    EXPECT_TRUE(Testing::Messages().empty());
    EXPECT_FALSE(ViewMixturesForm->Visible());
}

// --- windows shown by the menu ----------------------------------------------------------

TEST_F(MenuCommands, AddMaterialOpensTheEditorForANewMaterial)
{
    // Both flags start at the opposite of what is expected, so finding them true in the handler
    // proves that the command sets them.
    EditMaterialForm->isNew = false;
    EditMaterialForm->modalAdd = false;
    // The handler runs while the editor is open, which makes it the place to see that the material
    // already exists before OK is pressed.
    Testing::AnswerModal([](TForm& f) {
        EXPECT_EQ(&f, EditMaterialForm);
        EXPECT_TRUE(EditMaterialForm->isNew);
        EXPECT_TRUE(EditMaterialForm->modalAdd);
        EXPECT_EQ(MainForm->Materials().size(), 1u);  // created at once
        Testing::Click(*EditMaterialForm->OKButton);
    });
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMaterial));
    ASSERT_EQ(MainForm->Materials().size(), 1u);

    // Since the material is created on opening, Storno has to take it back: the count is 2 while
    // the editor is open and 1 again afterwards.
    Testing::AnswerModal([](TForm&) { Testing::Click(*EditMaterialForm->StornoButton); });
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMaterial));
    EXPECT_EQ(MainForm->Materials().size(), 1u);
    EXPECT_TRUE(Testing::Messages().empty());
}

TEST_F(MenuCommands, AddMixtureOpensTheEditorForANewMixture)
{
    vorn::Material* a = AddMaterial("A");
    vorn::Material* b = AddMaterial("B");
    EditMixtureForm->material1 = a;  // remembered from an earlier opening
    EditMixtureForm->material2 = b;
    MainForm->MixtureRelations->Click();
    Testing::AnswerModal([](TForm& f) {
        EXPECT_EQ(&f, EditMixtureForm);
        EXPECT_TRUE(EditMixtureForm->modalAdd);
        Testing::Click(*EditMixtureForm->OKButton);
    });
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMixture));
    ASSERT_EQ(MainForm->Mixtures().size(), 1u);
    EXPECT_EQ(MainForm->Mixtures()[0]->composition.material1, a);
    EXPECT_EQ(MainForm->Mixtures()[0]->composition.material2, b);

    // Ends the editor through its modal result rather than a button; the second mixture must not
    // stay in the list.
    Testing::AnswerModal(mrCancel);
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->AddMixture));
    EXPECT_EQ(MainForm->Mixtures().size(), 1u);
}

TEST_F(MenuCommands, ModelessWindowsAreShownAndBroughtToFront)
{
    vorn::Material* a = AddMaterial("A");
    // Leaves the window as if it had last been used for picking a material. The menu command has
    // to clear the pick and turn manage back on, which also puts the Add button on screen.
    ViewMaterialsForm->picked = a;
    ViewMaterialsForm->manage = false;
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->EditMaterial));
    EXPECT_TRUE(Testing::OnScreen(*ViewMaterialsForm));
    EXPECT_EQ(ViewMaterialsForm->picked, nullptr);
    EXPECT_TRUE(ViewMaterialsForm->manage);
    EXPECT_TRUE(Testing::OnScreen(*ViewMaterialsForm->AddButton));
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->EditMaterial));  // again while shown: no error
    EXPECT_TRUE(Testing::OnScreen(*ViewMaterialsForm));

    MainForm->MixtureRelations->Click();
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->EditMixture));
    EXPECT_TRUE(Testing::OnScreen(*ViewMixturesForm));

    // Clicked twice for the same reason as EditMaterial above: showing a window that is already
    // shown must not fail.
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->PercentageComputation));
    EXPECT_TRUE(Testing::OnScreen(*PercentageForm));
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->PercentageComputation));
    EXPECT_TRUE(Testing::OnScreen(*PercentageForm));
    EXPECT_TRUE(Testing::Messages().empty());
    EXPECT_TRUE(Testing::ModalForms().empty());
}

TEST_F(MenuCommands, SettingsWindowIsModal)
{
    Testing::AnswerModal([](TForm& f) {
        EXPECT_EQ(&f, SettingsForm);
        EXPECT_TRUE(Testing::OnScreen(*SettingsForm));
        f.SetModalResult(mrCancel);
    });
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->ViewSettings));
    ASSERT_EQ(Testing::ModalForms().size(), 1u);
    // ClickMenu returns only after the modal run has ended, so the window must already be hidden
    // here.
    EXPECT_FALSE(SettingsForm->Visible());
}

// --- About -------------------------------------------------------------------------

TEST_F(MenuCommands, AboutWithTheCzechTexts)
{
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->About));
    ASSERT_EQ(Testing::Messages().size(), 1u);
    EXPECT_EQ(Testing::LastMessage().kind, Testing::MessageKind::Notice);
    EXPECT_EQ(Testing::LastMessage().buttons, mbOK);
    // The literal is UTF-8 in this source, while the program holds its texts in Windows-1250, so
    // the expected text is converted before the comparison.
    EXPECT_EQ(Testing::LastMessage().text, Cp1250("Autor   \t\tBc. Orlaskov\n"
                                                  "Verze   \t\t1.0\n"
                                                  "Datum      \tMay 24 2010\n"
                                                  "WINE kompatibilní"));
}

TEST_F(MenuCommands, AboutKeepsTheFixedLinesInAnotherLanguage)
{
    TempDir dir;
    // A partial language file: the date label stays Czech.
    WriteBytes(dir / "vorn-lang-en.txt",
               "#en:English\nabout:author Author\t\nabout:version Version\t\nabout:wine-compatible WINE compatible\n");
    ASSERT_TRUE(LoadTexts((dir / "vorn-lang-en.txt").string()));
    MainForm->About->Click();
    // The tab between label and value belongs to the language text: "Author" with its trailing tab
    // is followed directly by the fixed name. A loader that trimmed the ends of values would break
    // this line.
    EXPECT_EQ(Testing::LastMessage().text, "Author\tBc. Orlaskov\n"
                                           "Version\t1.0\n"
                                           "Datum      \tMay 24 2010\n"
                                           "WINE compatible");
}

// --- cursors -------------------------------------------------------------------------

TEST_F(MenuCommands, CursorsOnAndOffInBothModes)
{
    AddMaterial("A", {10, 2, 1e-6, 0, 1});
    SetClient(765, 515);
    // A height that fits neither mode, so the check below shows that the command sets it: 142 here
    // and 175 in mixture mode.
    CursorForm->SetHeight(300);

    ASSERT_TRUE(Testing::ClickMenu(*MainForm->ViewCursors));
    EXPECT_TRUE(MainForm->ViewCursors->Checked());
    EXPECT_TRUE(Testing::OnScreen(*CursorForm));
    EXPECT_EQ(CursorForm->Height(), 142);

    Testing::MouseMove(*MainForm, 380, 200);
    EXPECT_TRUE(MainForm->VerCrossLabel1->Visible());  // the read-out placed the crosses
    EXPECT_FALSE(CursorForm->Eps1Edit->Text().empty());

    ASSERT_TRUE(Testing::ClickMenu(*MainForm->ViewCursors));
    EXPECT_FALSE(MainForm->ViewCursors->Checked());
    EXPECT_FALSE(CursorForm->Visible());
    // Switching off has to hide all three pairs of cross labels, not just the pair the mouse move
    // was seen to place.
    for (TLabel* l : {MainForm->VerCrossLabel1, MainForm->HorCrossLabel1, MainForm->VerCrossLabel2,
                      MainForm->HorCrossLabel2, MainForm->VerCrossLabel3, MainForm->HorCrossLabel3})
        EXPECT_FALSE(l->Visible());
    // Switched off, the mouse places nothing.
    Testing::MouseMove(*MainForm, 300, 200);
    EXPECT_FALSE(MainForm->VerCrossLabel1->Visible());

    MainForm->MixtureRelations->Click();
    CursorForm->SetHeight(300);
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->ViewCursors));
    EXPECT_TRUE(Testing::OnScreen(*CursorForm));
    EXPECT_EQ(CursorForm->Height(), 175);
    EXPECT_TRUE(Testing::Messages().empty());
}

// --- values export -----------------------------------------------------------------

class Export : public AppTest {
protected:
    // Ten points with a step of 1 keep the file short enough to compare in full and let Row copy
    // the arrays without skipping values.
    void Configure() override
    {
        Props["export:step"] = "1";
        Props["program:number-values"] = "10";
    }
};

// With no material and no mixture the command ends before it asks for a file name.
TEST_F(Export, NothingToExportShowsNoDialog)
{
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->ExportValues));
    EXPECT_TRUE(Testing::FileDialogs().empty());
    EXPECT_TRUE(Testing::Messages().empty());
}

// Cancelling counts as a normal end: one save dialog, no error box.
TEST_F(Export, CancelledDialogWritesNothing)
{
    AddMaterial("A");
    Testing::CancelFile();
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->ExportValues));
    ASSERT_EQ(Testing::FileDialogs().size(), 1u);
    EXPECT_TRUE(Testing::FileDialogs()[0].save);
    EXPECT_EQ(Testing::FileDialogs()[0].filter, Cp1250("CSV (středník jako oddělovač)|*.csv|All files|*.*"));
    EXPECT_TRUE(Testing::Messages().empty());
}

TEST_F(Export, EveryMaterialThenEveryMixtureWhateverTheMode)
{
    vorn::Material* a = AddMaterial("A", {10, 2, 1e-6, 0, 1});
    vorn::Material* b = AddMaterial("B", {4, 2, 1e-9, 0, 1});
    vorn::Mixture* s = AddMixture("S", a, b);
    vorn::Mixture* x = AddMeasured("X");
    s->ruleShown[vorn::Maxwell] = true;  // Bottcher never shown: its block holds headers only
    MainForm->MixtureRelations->Click();
    MainForm->DielectricQuantities->Click();  // materials recomputed last here, mixtures kept

    TempDir dir;
    const fs::path out = dir / "values";  // no extension is added
    WriteBytes(out, std::string(100000, 'x'));  // replaced without a question
    Testing::AnswerFile(out.string());
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->ExportValues));
    EXPECT_TRUE(Testing::Messages().empty());
    ASSERT_EQ(a->epsilon1Line->count, 10);

    const std::string mixture = Cp1250("Směs: ");
    std::string expected = Block(Cp1250("Materiál: ") + a->Description(), a->epsilon1Line, a->epsilon2Line, a->deltaLine) +
                           Block(Cp1250("Materiál: ") + b->Description(), b->epsilon1Line, b->epsilon2Line, b->deltaLine);
    const char* rules[3] = {" (Lichtenecker)", " (Maxwell)", " (Bottcher)"};
    for (int r = 0; r < 3; ++r)
        expected += Block(mixture + s->Description() + rules[r], s->epsilon1Lines[r], s->epsilon2Lines[r],
                          s->deltaLines[r]);
    // The measured mixture, written out by hand.
    expected += "\"" + mixture + x->Description() + " (Lichtenecker)\"\r\n" +
                Local({"\"f (Hz)\";\"10.000000\";\"1000.000000\";\"100000.000000\"\r\n"
                       "\"e' (-)\";\"5.000000\";\"4.000000\";\"3.000000\"\r\n"
                       "\"e'' (-)\";\"1.000000\";\"0.500000\";\"0.250000\"\r\n"
                       "\"tg D (-)\";\"0.200000\";\"0.125000\";\"0.083333\"\r\n",
                       "\"f (Hz)\";\"10,000000\";\"1000,000000\";\"100000,000000\"\r\n"
                       "\"e' (-)\";\"5,000000\";\"4,000000\";\"3,000000\"\r\n"
                       "\"e'' (-)\";\"1,000000\";\"0,500000\";\"0,250000\"\r\n"
                       "\"tg D (-)\";\"0,200000\";\"0,125000\";\"0,083333\"\r\n"});

    const std::string written = ReadBytes(out);
    EXPECT_EQ(written, expected);
    // The first block as the relaxation of A gives it, every one of the ten points.
    const std::string cells = Local(
        {"\"f (Hz)\";\"0.100000\";\"5.994843\";\"359.381366\";\"21544.346900\";\"1291549.665015\";\"77426368.268113\";"
         "\"4641588833.612774\";\"278255940220.712097\";\"16681005372000.562500\";\"999999999999998.250000\"\r\n"
         "\"e' (-)\";\"10.000000\";\"10.000000\";\"9.999959\";\"9.856044\";\"2.119664\";\"2.000034\";\"2.000000\";"
         "\"2.000000\";\"2.000000\";\"2.000000\"\r\n"
         "\"e'' (-)\";\"0.000005\";\"0.000301\";\"0.018064\";\"1.063450\";\"0.971077\";\"0.016444\";\"0.000274\";"
         "\"0.000005\";\"0.000000\";\"0.000000\"\r\n"
         "\"tg D (-)\";\"0.000001\";\"0.000030\";\"0.001806\";\"0.107898\";\"0.458128\";\"0.008222\";\"0.000137\";"
         "\"0.000002\";\"0.000000\";\"0.000000\"\r\n",
         "\"f (Hz)\";\"0,100000\";\"5,994843\";\"359,381366\";\"21544,346900\";\"1291549,665015\";\"77426368,268113\";"
         "\"4641588833,612774\";\"278255940220,712097\";\"16681005372000,562500\";\"999999999999998,250000\"\r\n"
         "\"e' (-)\";\"10,000000\";\"10,000000\";\"9,999959\";\"9,856044\";\"2,119664\";\"2,000034\";\"2,000000\";"
         "\"2,000000\";\"2,000000\";\"2,000000\"\r\n"
         "\"e'' (-)\";\"0,000005\";\"0,000301\";\"0,018064\";\"1,063450\";\"0,971077\";\"0,016444\";\"0,000274\";"
         "\"0,000005\";\"0,000000\";\"0,000000\"\r\n"
         "\"tg D (-)\";\"0,000001\";\"0,000030\";\"0,001806\";\"0,107898\";\"0,458128\";\"0,008222\";\"0,000137\";"
         "\"0,000002\";\"0,000000\";\"0,000000\"\r\n"});
    const std::string blockA = Cp1250("\"Materiál: A (e_s: 10, e_opt: 2, t: 1e-06, a: 0, B: 1)\"\r\n") + cells;
    EXPECT_EQ(written.substr(0, blockA.size()), blockA);
    EXPECT_EQ(written.find("\r\r"), std::string::npos);
    EXPECT_EQ(s->epsilon1Lines[vorn::Bottcher]->count, 0);
}

// The export does not create missing folders; the failure is reported and nothing appears on disk.
TEST_F(Export, FileThatCannotBeCreatedIsReported)
{
    AddMaterial("A");
    TempDir dir;
    const fs::path out = dir / "missing-folder" / "values.csv";
    Testing::AnswerFile(out.string());
    ASSERT_TRUE(Testing::ClickMenu(*MainForm->ExportValues));  // the guarded path of a real click
    ASSERT_EQ(Testing::Messages().size(), 1u);
    EXPECT_EQ(Testing::LastMessage().kind, Testing::MessageKind::Error);
    EXPECT_EQ(Testing::LastMessage().text, "Cannot create file \"" + out.string() + "\"");
    EXPECT_FALSE(fs::exists(out));
}

// A folder cannot be opened as a file, and its contents must survive the attempt.
TEST_F(Export, FolderChosenAsTheFileIsReportedAndKept)
{
    AddMaterial("A");
    TempDir dir;
    const fs::path out = dir / "folder";
    fs::create_directory(out);
    WriteBytes(out / "inside.csv", "old");
    Testing::AnswerFile(out.string());
    Testing::ClickMenu(*MainForm->ExportValues);
    EXPECT_EQ(Testing::LastMessage().text, "Cannot create file \"" + out.string() + "\"");
    EXPECT_EQ(ReadBytes(out / "inside.csv"), "old");
}

TEST_F(Export, ExistingFileThatCannotBeOpenedIsKept)
{
    // Permission bits do not stop root, so the export would succeed and the expected exception
    // would never come.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
    AddMaterial("A");
    TempDir dir;
    const fs::path out = dir / "read-only.csv";
    WriteBytes(out, "old");
    // Replaces the whole mode, leaving the owner's read bit alone, so the file can still be read
    // back for the last check.
    fs::permissions(out, fs::perms::owner_read);
    Testing::AnswerFile(out.string());
    EXPECT_THROW(MainForm->ExportValues->Click(), Exception);  // unguarded: it reaches the caller
    EXPECT_EQ(ReadBytes(out), "old");
}

// The folder does not exist, so the export fails and the error box shows the path. On disk the
// name is UTF-8, but the message has to carry it in Windows-1250 like the texts around it.
TEST_F(Export, FileNameIsShownInTheCodePageOfTheTexts)
{
    AddMaterial("A");
    TempDir dir;
    const fs::path out = dir / "chybějí" / "žluťoučký.csv";  // UTF-8
    Testing::AnswerFile(out.string());
    Testing::ClickMenu(*MainForm->ExportValues);
    const std::string text = Testing::LastMessage().text;
    EXPECT_NE(text.find(Cp1250("žluťoučký.csv")), std::string::npos) << text;  // Windows-1250
}

// Here the file can be created and the failure comes during writing, hence "Cannot write" instead
// of "Cannot create". A partial file must not be left behind.
TEST_F(Export, FileWrittenIncompletelyIsRemovedAndReported)
{
    AddMaterial("A");
    AddMaterial("B");
    MainForm->Repaint();  // a block of points, well past the limit
    TempDir dir;
    const fs::path out = dir / "values.csv";
    Testing::AnswerFile(out.string());
    {
        // The inner scope ends the limit right after the command, so that it does not affect what
        // the test does next.
        FileSizeLimit limit(300);
        Testing::ClickMenu(*MainForm->ExportValues);
    }
    ASSERT_EQ(Testing::Messages().size(), 1u);
    EXPECT_EQ(Testing::LastMessage().kind, Testing::MessageKind::Error);
    EXPECT_EQ(Testing::LastMessage().text, "Cannot write file \"" + out.string() + "\"");
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(Export, FailedWriteLeavesTheOldFileAsItWas)
{
    AddMaterial("A");
    AddMaterial("B");
    MainForm->Repaint();
    TempDir dir;
    const fs::path out = dir / "values.csv";
    // Longer than the limit and made of one letter, so truncating or partly overwriting the file
    // would be noticed.
    const std::string old(9500, 'o');
    WriteBytes(out, old);
    Testing::AnswerFile(out.string());
    {
        FileSizeLimit limit(300);
        Testing::ClickMenu(*MainForm->ExportValues);
    }
    EXPECT_EQ(Testing::LastMessage().text, "Cannot write file \"" + out.string() + "\"");
    EXPECT_EQ(ReadBytes(out), old);
    // Lists the whole folder, because a leftover temporary file beside the target would not show
    // in the target's own content.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"values.csv"});  // no temporary file left
}

// A device or FIFO is never written: a FIFO without a reader would block the window for ever.
TEST_F(Export, DeviceOrFifoChosenAsTheFileIsReportedAndKept)
{
    AddMaterial("A");
    MainForm->Repaint();
    TempDir dir;
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& p : {fs::path("/dev/full"), fifo}) {
        // /dev/full does not exist on every system; the FIFO was created above, so at least one
        // path is tested.
        if (!fs::exists(p))
            continue;
        Testing::AnswerFile(p.string());
        Testing::ClickMenu(*MainForm->ExportValues);
        // "Cannot create" shows that the path is refused before any write: /dev/full opens
        // normally and fails on writing, which would be reported as "Cannot write".
        EXPECT_EQ(Testing::LastMessage().text, "Cannot create file \"" + p.string() + "\"");
        // Neither path may have been replaced by an ordinary file, as renaming a finished
        // temporary file over it would do.
        EXPECT_FALSE(fs::is_regular_file(p));
    }
}

}  // namespace
