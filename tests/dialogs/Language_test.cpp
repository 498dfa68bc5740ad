// The language application: every target of every window takes the text of its
// key, untranslated keys fall back to Czech, and nothing reacts to the relabelling.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Color.h"
#include "app/Cursor.h"
#include "app/Legend.h"
#include "app/Main.h"
#include "config/Props.h"
#include "config/Texts.h"
#include "dialogs/Database.h"
#include "dialogs/Editmaterial.h"
#include "dialogs/Editmeasuredmixture.h"
#include "dialogs/Editmixture.h"
#include "dialogs/Percentage.h"
#include "dialogs/Settings.h"
#include "dialogs/Viewmaterials.h"
#include "dialogs/Viewmixtures.h"
#include "toolkit/Testing.h"
#include "toolkit/Vcl.h"
#include "toolkit/core/Cp1250.h"

namespace fs = std::filesystem;

namespace {

// Pairs a text key with a way to read the one place on screen that should show it. The reader is a
// function rather than a stored string, so the same row can be asked again after each language
// change. A key may stand in several rows: "edit-material:view-checkboxes" has four, one for each
// check box that shares the text.
struct Target {
    const char* key;
    std::function<std::string()> text;  // what the target shows now
};

// Every target in the order of the language application; menu sub-items are read
// through their own fields, so an index that hits the wrong item shows here.
const std::vector<Target>& Targets()
{
    // The table is built once and outlives the windows of a single test. That works because each
    // lambda follows the global form pointer only when it is called, so the rows hold no pointer
    // to a destroyed window. Call the readers only between CreateApplicationForms and
    // DestroyForms. Keys are compared letter by letter, so spellings such as "setting:axes-tab"
    // and "appereance" must agree with the built-in table.
    static const std::vector<Target> rows = {
        {"program:title", [] { return MainForm->Caption(); }},
        {"menu:program", [] { return MainForm->MainMenu->Caption(); }},
        {"menu:simulation", [] { return MainForm->SimulationMenu->Caption(); }},
        {"menu:view", [] { return MainForm->ViewMenu->Caption(); }},
        {"menu:materials", [] { return MainForm->MaterialsMenu->Caption(); }},
        {"menu:mixtures", [] { return MainForm->MixturesMenu->Caption(); }},
        {"menu:settings", [] { return MainForm->SettingsMenu->Caption(); }},
        {"menu:help", [] { return MainForm->HelpMenu->Caption(); }},
        {"menu-program:export-values", [] { return MainForm->ExportValues->Caption(); }},
        {"menu-program:quit", [] { return MainForm->Quit->Caption(); }},
        {"menu-simulation:vorn-quants", [] { return MainForm->DielectricQuantities->Caption(); }},
        {"menu-simulation:mix-rels", [] { return MainForm->MixtureRelations->Caption(); }},
        {"menu-view:freq-deps", [] { return MainForm->FrequencyDependencies->Caption(); }},
        {"menu-view:cole-diag", [] { return MainForm->ColeColeDiagram->Caption(); }},
        {"menu-materials:add", [] { return MainForm->AddMaterial->Caption(); }},
        {"menu-materials:edit", [] { return MainForm->EditMaterial->Caption(); }},
        {"menu-materials:remove-all", [] { return MainForm->RemoveAllMaterials->Caption(); }},
        {"menu-mixtures:add", [] { return MainForm->AddMixture->Caption(); }},
        {"menu-mixtures:edit", [] { return MainForm->EditMixture->Caption(); }},
        {"menu-mixtures:remove-all", [] { return MainForm->RemoveAllMixtures->Caption(); }},
        {"menu-mixtures:add-measured", [] { return MainForm->AddMeasuredMixture->Caption(); }},
        {"menu-settings:percentage-conversion", [] { return MainForm->PercentageComputation->Caption(); }},
        {"menu-settings:view-cursors", [] { return MainForm->ViewCursors->Caption(); }},
        {"menu-settings:settings", [] { return MainForm->ViewSettings->Caption(); }},
        {"menu-help:about", [] { return MainForm->About->Caption(); }},
        {"edit-material:title", [] { return EditMaterialForm->Caption(); }},
        {"edit-material:database-radiobutton", [] { return EditMaterialForm->DatabaseRadioButton->Caption(); }},
        {"edit-material:manual-radiobutton", [] { return EditMaterialForm->ManualRadioButton->Caption(); }},
        {"edit-material:name-label", [] { return EditMaterialForm->NameLabel->Caption(); }},
        {"edit-material:view-checkboxes", [] { return EditMaterialForm->Epsilon1CheckBox->Caption(); }},
        {"edit-material:view-checkboxes", [] { return EditMaterialForm->Epsilon2CheckBox->Caption(); }},
        {"edit-material:view-checkboxes", [] { return EditMaterialForm->DeltaCheckBox->Caption(); }},
        {"edit-material:view-checkboxes", [] { return EditMaterialForm->ColeColeCheckBox->Caption(); }},
        {"view-materials:title", [] { return ViewMaterialsForm->Caption(); }},
        {"view-materials:add-button", [] { return ViewMaterialsForm->AddButton->Caption(); }},
        {"view-materials:edit-button", [] { return ViewMaterialsForm->EditButton->Caption(); }},
        {"view-materials:remove-button", [] { return ViewMaterialsForm->RemoveButton->Caption(); }},
        {"edit-mixture:title", [] { return EditMixtureForm->Caption(); }},
        {"edit-mixture:name-groupbox", [] { return EditMixtureForm->NameGroupBox->Caption(); }},
        {"edit-mixture:material1-groupbox", [] { return EditMixtureForm->Material1GroupBox->Caption(); }},
        {"edit-mixture:material2-groupbox", [] { return EditMixtureForm->Material2GroupBox->Caption(); }},
        {"edit-mixture:mixture-groupbox", [] { return EditMixtureForm->MixtureGroupBox->Caption(); }},
        {"edit-mixture:view-groupbox", [] { return EditMixtureForm->ViewGroupBox->Caption(); }},
        {"edit-mixture:lichtenecker", [] { return EditMixtureForm->LichteneckerCheckBox->Caption(); }},
        {"edit-mixture:maxwell", [] { return EditMixtureForm->MaxwellCheckBox->Caption(); }},
        {"edit-mixture:bottcher", [] { return EditMixtureForm->BottcherCheckBox->Caption(); }},
        {"view-mixtures:title", [] { return ViewMixturesForm->Caption(); }},
        {"view-mixtures:add-button", [] { return ViewMixturesForm->AddButton->Caption(); }},
        {"view-mixtures:edit-button", [] { return ViewMixturesForm->EditButton->Caption(); }},
        {"view-mixtures:remove-button", [] { return ViewMixturesForm->RemoveButton->Caption(); }},
        {"measured-mixture:title", [] { return EditMeasuredMixtureForm->Caption(); }},
        {"measured-mixture:name-groupbox", [] { return EditMeasuredMixtureForm->NameGroupBox->Caption(); }},
        {"measured-mixture:view-checkboxes", [] { return EditMeasuredMixtureForm->Epsilon1CheckBox->Caption(); }},
        {"measured-mixture:view-checkboxes", [] { return EditMeasuredMixtureForm->Epsilon2CheckBox->Caption(); }},
        {"measured-mixture:view-checkboxes", [] { return EditMeasuredMixtureForm->DeltaCheckBox->Caption(); }},
        {"measured-mixture:view-checkboxes", [] { return EditMeasuredMixtureForm->ColeColeCheckBox->Caption(); }},
        {"settings:title", [] { return SettingsForm->Caption(); }},
        {"setting:axes-tab", [] { return SettingsForm->SettingsTabControl->Tabs().Strings(0); }},
        {"settings:freq-groupbox", [] { return SettingsForm->FreqGroupBox->Caption(); }},
        {"settings:range-x-label", [] { return SettingsForm->RangeXLabel->Caption(); }},
        {"settings:range-eps-label", [] { return SettingsForm->RangeEpsLabel->Caption(); }},
        {"settings:range-eps-radiobutton", [] { return SettingsForm->RangeEpsRadioButton->Caption(); }},
        {"settings:samescale-checkbox", [] { return SettingsForm->SameScale->Caption(); }},
        {"settings:cole-groupbox", [] { return SettingsForm->ColeGroupBox->Caption(); }},
        {"settings:enlargement-to-0-checkbox", [] { return SettingsForm->EnlargementTo0->Caption(); }},
        {"settings:enlargement-to-0-label", [] { return SettingsForm->EnlargementTo0Label->Caption(); }},
        {"settings:arch-samescale-checkbox", [] { return SettingsForm->ArchSameScale->Caption(); }},
        {"settings:interface-tab", [] { return SettingsForm->SettingsTabControl->Tabs().Strings(1); }},
        {"settings:appereance-groupbox", [] { return SettingsForm->AppereanceGroupBox->Caption(); }},
        {"settings:color-label", [] { return SettingsForm->ColorLabel->Caption(); }},
        {"settings:light-appereance-choice", [] { return SettingsForm->ColorComboBox->Items().Strings(0); }},
        {"settings:dark-appereance-choice", [] { return SettingsForm->ColorComboBox->Items().Strings(1); }},
        {"settings:density-label", [] { return SettingsForm->DensityLabel->Caption(); }},
        {"settings:low-density-choice", [] { return SettingsForm->DensityComboBox->Items().Strings(0); }},
        {"settings:medium-density-choice", [] { return SettingsForm->DensityComboBox->Items().Strings(1); }},
        {"settings:high-density-choice", [] { return SettingsForm->DensityComboBox->Items().Strings(2); }},
        {"settings:lang-groupbox", [] { return SettingsForm->LangGroupBox->Caption(); }},
        {"settings:tools-tab", [] { return SettingsForm->SettingsTabControl->Tabs().Strings(2); }},
        {"settings:number-label", [] { return SettingsForm->NumberLabel->Caption(); }},
        {"legend:title", [] { return LegendForm->Caption(); }},
        {"database:title", [] { return DatabaseForm->Caption(); }},
        {"database:open-button", [] { return DatabaseForm->OpenBitBtn->Caption(); }},
        {"database:name-label", [] { return DatabaseForm->NameLabel->Caption(); }},
        {"colors:title", [] { return ColorForm->Caption(); }},
        {"cursors:title", [] { return CursorForm->Caption(); }},
        {"percentage:title", [] { return PercentageForm->Caption(); }},
        {"percentage:compute-button", [] { return PercentageForm->ComputeButton->Caption(); }},
        {"percentage:clear-button", [] { return PercentageForm->ClearButton->Caption(); }},
        {"percentage:volume-label", [] { return PercentageForm->Volume1Label->Caption(); }},
        {"percentage:volume-label", [] { return PercentageForm->Volume2Label->Caption(); }},
    };
    return rows;
}

// Looks up the expected Czech text in the program's own table of defaults, so the tests hold no
// second copy of it. The search is linear and takes the first entry with the key.
std::string Czech(const std::string& key)
{
    for (const auto& [k, text] : DefaultTexts())
        if (k == key)
            return text;
    // A missing key is recorded as a failure without ending the test. The empty text returned next
    // lets the caller go on to the remaining rows.
    ADD_FAILURE() << "no built-in text for " << key;
    return {};
}

// The events of every target and of the settings window's inputs; each is
// replaced by a counter, so any handler the relabelling set off is seen.
std::vector<TNotifyEvent*> TargetEvents(bool withLanguageBox)
{
    // The vector holds the addresses of the event members themselves, so that the caller can
    // overwrite the handlers. The addresses are good only while the windows exist.
    std::vector<TNotifyEvent*> events;
    // The menu is walked by position, two levels deep: the top items and their direct sub-items.
    // Separators are included, and an item added to either level is picked up without a change
    // here. Items nested deeper would need another loop.
    for (int i = 0; i < MainForm->Menu->Count(); ++i) {
        TMenuItem* top = MainForm->Menu->Items(i);
        events.push_back(&top->OnClick);
        for (int j = 0; j < top->Count(); ++j)
            events.push_back(&top->Items(j)->OnClick);
    }
    // Controls with a click event whose caption is a target. They are listed by hand, so a new
    // button, check box or radio button among the targets has to be added here too, or a handler
    // it sets off would go uncounted.
    TControl* clicked[] = {
        EditMaterialForm->DatabaseRadioButton, EditMaterialForm->ManualRadioButton,
        EditMaterialForm->Epsilon1CheckBox, EditMaterialForm->Epsilon2CheckBox,
        EditMaterialForm->DeltaCheckBox, EditMaterialForm->ColeColeCheckBox,
        ViewMaterialsForm->AddButton, ViewMaterialsForm->EditButton, ViewMaterialsForm->RemoveButton,
        EditMixtureForm->LichteneckerCheckBox, EditMixtureForm->MaxwellCheckBox, EditMixtureForm->BottcherCheckBox,
        ViewMixturesForm->AddButton, ViewMixturesForm->EditButton, ViewMixturesForm->RemoveButton,
        EditMeasuredMixtureForm->Epsilon1CheckBox, EditMeasuredMixtureForm->Epsilon2CheckBox,
        EditMeasuredMixtureForm->DeltaCheckBox, EditMeasuredMixtureForm->ColeColeCheckBox,
        SettingsForm->RangeEpsRadioButton, SettingsForm->SameScale, SettingsForm->EnlargementTo0,
        SettingsForm->ArchSameScale, DatabaseForm->OpenBitBtn,
        PercentageForm->ComputeButton, PercentageForm->ClearButton,
    };
    for (TControl* c : clicked)
        events.push_back(&c->OnClick);
    // Tabs and combo boxes report a change of selection through OnChange, not OnClick. Replacing
    // the text of a tab or a list item could disturb the selection, which is why these events are
    // watched as well.
    events.push_back(&SettingsForm->SettingsTabControl->OnChange);
    events.push_back(&SettingsForm->ColorComboBox->OnChange);
    events.push_back(&SettingsForm->DensityComboBox->OnChange);
    // The language box is optional because one test changes the language through it. With its
    // handler replaced by a counter, choosing a row would no longer apply anything.
    if (withLanguageBox)
        events.push_back(&SettingsForm->LangComboBox->OnChange);
    // The spin edits are not targets themselves. They are watched because a relabelling that
    // refreshed the settings window's inputs would show up in their change events.
    events.push_back(&SettingsForm->F1SpinEdit->OnChange);
    events.push_back(&SettingsForm->F2SpinEdit->OnChange);
    events.push_back(&SettingsForm->NumValuesSpinEdit->OnChange);
    return events;
}

// Gives each test fresh windows, default properties and a directory of its own with two language
// files. A test applies a language and compares the targets through ExpectTexts or directly.
// HookEvents is called first where it matters that no handler runs.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Properties are global, so a language or colour set by an earlier test must be dropped
        // before the windows are made from them.
        ResetProps();
        // A known application title, so that a test can tell that translating "program:title"
        // leaves it alone.
        Application->SetTitle("vorn");
        // Has to be read before the change of directory below, since TearDown returns to it.
        previousDir_ = fs::current_path();
        // The test's name is part of the path, so tests of this class do not share files. Whatever
        // an interrupted run left under the same name is removed before the directory is made
        // again.
        dir_ = fs::temp_directory_path() / ("vorn-language-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Only the codes "keys" and "part" get a file. The tests rely on "cs" and "xx" having none
        // unless they write it themselves.
        for (const char* name : {"vorn-lang-keys.txt", "vorn-lang-part.txt"})
            fs::copy_file(fs::path(VORN_TEST_DATA) / "lang" / name, dir_ / name);
        // ApplyLanguage is given a code and no path, so the current directory decides which files
        // it finds. The files must be in place and the directory entered before the windows are
        // made.
        fs::current_path(dir_);

        // The windows as start-up makes them.
        CreateApplicationForms();
    }

    void TearDown() override
    {
        // The windows go first, while the directory and the properties they were made with are
        // still there.
        Application->DestroyForms();
        // The directory must be left before it is removed: some systems refuse to delete the
        // current directory, and others would leave the process in one that no longer exists. The
        // error_code form of remove_all keeps a failed clean-up from throwing out of TearDown.
        fs::current_path(previousDir_);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        ResetProps();
    }

    // Writes the bytes as given. Binary mode stops the line ends from being translated, and text
    // in code page 1250 must already be converted by the caller. A subdirectory in the name has to
    // exist, because opening a stream does not create it.
    void Write(const std::string& name, const std::string& content)
    {
        std::ofstream out(dir_ / name, std::ios::binary);
        out << content;
    }

    // Every target shows Czech except the keys named in `translated`.
    void ExpectTexts(const std::map<std::string, std::string>& translated)
    {
        int row = 0;
        for (const Target& t : Targets()) {
            // The position is counted because a key alone does not tell which control failed: rows
            // 30 to 33 all carry "edit-material:view-checkboxes". It advances outside the check
            // since gtest evaluates a streamed message only on failure.
            ++row;
            // Presence in the map decides, not the text. A key mapped to "" is therefore expected
            // to show nothing rather than to fall back to Czech.
            auto it = translated.find(t.key);
            EXPECT_EQ(t.text(), it != translated.end() ? it->second : Czech(t.key))
                << "row " << row << " (" << t.key << ")";
        }
    }

    // Replaces the handlers for the rest of the test, so the windows' own reactions are switched
    // off from here on. Make any choice that needs a real handler before the call. The counter
    // starts at 0 with each test's new fixture object.
    void HookEvents(bool withLanguageBox = true)
    {
        for (TNotifyEvent* e : TargetEvents(withLanguageBox))
            *e = [this](TObject*) { ++handlerRuns_; };
    }

    fs::path previousDir_;
    fs::path dir_;
    int handlerRuns_ = 0;
};

TEST_F(LanguageTest, EveryTargetTakesTheTextOfItsKey)
{
    // Guards the table itself: a row lost in editing would otherwise just make the test check
    // less. Adding a target means raising this number.
    ASSERT_EQ(Targets().size(), 90u);
    HookEvents();
    // A different value beforehand, so that the 204 expected below can only have been set by
    // applying the language.
    MainForm->Font().SetCharset(0);

    // The "keys" file gives each key its own name as text. A control wired to the wrong key then
    // shows a name that differs from its row, which real translations, where words may repeat,
    // might hide.
    SettingsForm->ApplyLanguage("keys");

    int row = 0;
    for (const Target& t : Targets())
        EXPECT_EQ(t.text(), t.key) << "row " << ++row;
    EXPECT_EQ(Props["program:lang"], "keys");
    EXPECT_EQ(MainForm->Font().Charset(), 204);
    EXPECT_EQ(handlerRuns_, 0);
    // The separators keep their place and text; the language list is not touched.
    EXPECT_EQ(MainForm->N2->Caption(), "-");
    // Separators take up positions among the sub-items, N2 at index 1 and N1 at index 3. A
    // relabelling that counts positions without stepping over them would overwrite a "-" and shift
    // the texts that follow.
    EXPECT_EQ(MainForm->N1->Caption(), "-");
    EXPECT_EQ(MainForm->MainMenu->Items(1), MainForm->N2);
    EXPECT_EQ(MainForm->MixturesMenu->Items(3), MainForm->N1);
    EXPECT_EQ(Application->Title(), "vorn");
}

TEST_F(LanguageTest, CodeWithoutFileBringsEveryTargetBackToCzech)
{
    for (const char* code : {"xx", "cs"}) {
        SCOPED_TRACE(code);
        // Starting from "keys" in each pass leaves no target in Czech, so a text that was not set
        // back cannot pass by chance.
        SettingsForm->ApplyLanguage("keys");
        // Comes after the first ApplyLanguage because that call sets the charset too. The second
        // call alone has to bring back 204.
        MainForm->Font().SetCharset(0);

        SettingsForm->ApplyLanguage(code);

        ExpectTexts({});
        // The requested code is stored even though no file was found for it.
        EXPECT_EQ(Props["program:lang"], code);
        EXPECT_EQ(MainForm->Font().Charset(), 204);
    }
}

TEST_F(LanguageTest, PartialFileLeavesUntranslatedKeysCzech)
{
    // The full "keys" translation comes first to show that languages do not pile up: a key absent
    // from "part" must show Czech, not the text left by "keys".
    SettingsForm->ApplyLanguage("keys");
    SettingsForm->ApplyLanguage("part");

    // "database:open-button" is given the empty text by its line.
    ExpectTexts({{"menu:view", "View"}, {"settings:medium-density-choice", "medium"}, {"database:open-button", ""}});
    // GetText is checked directly as well, so the fallback holds for a lookup and not just for
    // captions already assigned.
    EXPECT_EQ(SettingsForm->GetText("menu:help"), Czech("menu:help"));
}

TEST_F(LanguageTest, FileForCzechCodeOverridesBuiltInTexts)
{
    // The literal is converted to code page 1250 before writing. The file gives a single key, so
    // the remaining targets must still come from the built-in texts.
    Write("vorn-lang-cs.txt", Cp1250("#cs:čeština\nmenu:view Pohled\n"));

    SettingsForm->ApplyLanguage("cs");

    ExpectTexts({{"menu:view", "Pohled"}});
}

TEST_F(LanguageTest, CodeThatCouldLeaveTheDirectoryLoadsNoFile)
{
    // Each of these would reach a file if the code were joined as it stands.
    const std::string translation = "#x:X\nmenu:view View\nsettings:title Settings\n";
    fs::create_directories(dir_ / "vorn-lang-sub");
    // Each file holds real translations. If one were loaded, "menu:view" and the settings title
    // would turn English and ExpectTexts would name the rows.
    Write("vorn-lang-sub/a.txt", translation);
    Write("vorn-lang-a\\b.txt", translation);
    Write("vorn-lang-en", translation);  // what a name cut at the NUL byte would open

    // The length 4 is needed for the last code: built from the bare literal, the string would end
    // at the NUL and become plain "en".
    for (const std::string& code : {std::string("sub/a"), std::string("a\\b"), std::string("en\0x", 4)}) {
        SCOPED_TRACE(code);
        // Puts foreign texts in the windows first, so that a refused code has to restore Czech
        // actively instead of just leaving things as they were.
        SettingsForm->ApplyLanguage("keys");

        SettingsForm->ApplyLanguage(code);

        ExpectTexts({});
        EXPECT_EQ(Props["program:lang"], code);
    }
}

TEST_F(LanguageTest, OpenSettingsWindowKeepsItsChoicesAndRunsNoHandler)
{
    SettingsForm->ApplyLanguage("cs");
    bool ran = false;
    // The answer has to be registered before ShowModal, which does not return until the window
    // closes. The flag set inside shows afterwards that the body really ran.
    Testing::AnswerModal([&](TForm& form) {
        ran = true;
        TSettingsForm& s = *SettingsForm;
        // These choices run the real handlers, since the events are hooked only further down. They
        // give the window a state that the language change must leave alone.
        Testing::ChooseTab(*s.SettingsTabControl, 1);
        Testing::Choose(*s.ColorComboBox, 1);
        Testing::Choose(*s.DensityComboBox, 2);
        // The user picks the language from the list the window built.
        const auto found = std::find(s.langCodes.begin(), s.langCodes.end(), "keys");
        ASSERT_NE(found, s.langCodes.end());
        const int lang = static_cast<int>(found - s.langCodes.begin());
        // The state is recorded after the choices above and before the language change, so the
        // comparisons below see only what the relabelling did.
        const std::vector<std::string> langItems = s.LangComboBox->Items().All();
        const bool checks[] = {s.SameScale->Checked(), s.EnlargementTo0->Checked(), s.ArchSameScale->Checked()};
        const std::string props = GetProp("canvas:background-color") + "|" + GetProp("axis-ver:opt-pitch");
        HookEvents(false);  // the language box's own handler applies the language

        Testing::Choose(*s.LangComboBox, lang);

        EXPECT_EQ(Props["program:lang"], "keys");
        EXPECT_EQ(handlerRuns_, 0);
        // Exchanging the strings of a tab or a list can reset its selection, so the indexes are
        // compared as well as the texts.
        EXPECT_EQ(s.SettingsTabControl->TabIndex(), 1);
        EXPECT_EQ(s.ColorComboBox->ItemIndex(), 1);
        EXPECT_EQ(s.DensityComboBox->ItemIndex(), 2);
        EXPECT_EQ(s.LangComboBox->ItemIndex(), lang);
        EXPECT_EQ(s.LangComboBox->Items().All(), langItems);
        EXPECT_EQ(s.SameScale->Checked(), checks[0]);
        EXPECT_EQ(s.EnlargementTo0->Checked(), checks[1]);
        EXPECT_EQ(s.ArchSameScale->Checked(), checks[2]);
        EXPECT_EQ(GetProp("canvas:background-color") + "|" + GetProp("axis-ver:opt-pitch"), props);
        // Shown at once, while the window is open.
        EXPECT_EQ(s.Caption(), "settings:title");
        EXPECT_EQ(s.SettingsTabControl->Tabs().Strings(1), "settings:interface-tab");
        // The selected row is 1 for the colour and 2 for the density, so the closed boxes must
        // show the new text of just those rows. ScreenText then checks what is displayed, not only
        // what is stored.
        EXPECT_EQ(s.ColorComboBox->Text(), "settings:dark-appereance-choice");
        EXPECT_EQ(s.DensityComboBox->Text(), "settings:high-density-choice");
        EXPECT_EQ(Testing::ScreenText(*s.ColorComboBox), "settings:dark-appereance-choice");
        EXPECT_EQ(Testing::ScreenText(*s.NumberLabel), "settings:number-label");
        // Closes the window, which lets the ShowModal call below return.
        form.SetModalResult(mrCancel);
    });

    SettingsForm->ShowModal();

    EXPECT_TRUE(ran);
}

}  // namespace
