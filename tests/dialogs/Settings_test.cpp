// The settings window: the first showing's order, the frequency range and its
// message, the count field, the appearance tables and the language list.
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <utility>

#include "WindowsFixture.h"
#include "config/Values.h"
#include "model/Axis.h"
#include "toolkit/core/Cp1250.h"
#include "ParamPrint.h"

namespace {

// Shows the settings window modally, runs body inside it and closes it with OK.
void ShowSettings(const std::function<void()>& body = [] {})
{
    // The answer is queued before ShowModal, which returns only after the window has closed.
    // Capturing body by reference is enough, because this function does not return before the
    // showing ends.
    Testing::AnswerModal([&body](TForm&) {
        body();
        Testing::Click(*SettingsForm->BitBtn1);
    });
    EXPECT_EQ(SettingsForm->ShowModal(), mrOk);
}

// Counts the runs of a control's change handler, keeping the handler.
void CountRuns(TNotifyEvent& event, int& runs)
{
    // The wrapper keeps a copy of the handler, so the window's own reaction still runs after this
    // function has returned. The counter is held by reference and must live as long as the control
    // can still change. It goes up before the handler runs, so a change made inside the handler
    // counts as a further run.
    TNotifyEvent original = event;
    event = [original, &runs](TObject* s) {
        ++runs;
        original(s);
    };
}

class SettingsTest : public WindowsFixture {
protected:
    // Hands out the main window's own axis, not a copy: a test sees what the handlers did to it,
    // and SetRange on it changes the program's state.
    vorn::Axis* FrequencyAxis() { return MainForm->Axis(0); }
};

TEST_F(SettingsTest, FirstShowingTakesTheDefaults)
{
    TSettingsForm* f = SettingsForm;
    EXPECT_FALSE(f->SameScale->Checked());
    EXPECT_FALSE(f->EnlargementTo0->Checked());
    EXPECT_TRUE(f->ArchSameScale->Checked());
    EXPECT_EQ(f->NumValuesSpinEdit->Value(), 1000);  // before the first showing
    EXPECT_EQ(f->context, &MainForm->context);
    // The counters go in after the windows are made and before the first showing, so they see just
    // the changes that the showing makes.
    int f1Runs = 0, f2Runs = 0;
    CountRuns(f->F1SpinEdit->OnChange, f1Runs);
    CountRuns(f->F2SpinEdit->OnChange, f2Runs);

    ShowSettings([f] {
        EXPECT_TRUE(f->AxesPanel->Visible());
        EXPECT_FALSE(f->InterfacePanel->Visible());
        EXPECT_FALSE(f->ToolsPanel->Visible());
    });

    EXPECT_EQ(f->F1SpinEdit->Text(), "0");
    EXPECT_EQ(f->F2SpinEdit->Text(), "14");
    for (TCSpinEdit* spin : {f->F1SpinEdit, f->F2SpinEdit}) {
        // Both fields get the same limits, one step beyond the defaults 0 and 14, so either end
        // can still be moved outwards.
        EXPECT_EQ(spin->MinValue(), -1);
        EXPECT_EQ(spin->MaxValue(), 15);
    }
    EXPECT_EQ(f1Runs, 0);
    EXPECT_EQ(f2Runs, 1);  // 6 -> 14
    // The axis holds powers of ten and the fields hold exponents: 0 gives 10^0 = 1 and 14 gives
    // 1e14.
    EXPECT_EQ(FrequencyAxis()->min, 1.0);
    EXPECT_EQ(FrequencyAxis()->max, 1e14);
    EXPECT_EQ(f->NumValuesSpinEdit->Text(), "1000");
    EXPECT_EQ(f->ColorComboBox->Text(), Cp1250("světlá"));
    EXPECT_EQ(f->DensityComboBox->Text(), Cp1250("střední"));
    // The scratch directory holds no language files here, so the list has just the built-in Czech
    // entry.
    ASSERT_EQ(f->LangComboBox->Items().Count(), 1);
    EXPECT_EQ(f->LangComboBox->Text(), Cp1250("čeština"));
    EXPECT_EQ(f->langCodes, std::vector<std::string>{"cs"});
    EXPECT_EQ(f->MessageLabel->Caption(), "");
}

TEST_F(SettingsTest, EqualExponentsShowTheMessageAndKeepTheAxis)
{
    TSettingsForm* f = SettingsForm;
    ShowSettings([this, f] {
        // Read once the window is up, so whatever the first showing does to the axis is not taken
        // for an effect of the typing below.
        const double lo = FrequencyAxis()->min, hi = FrequencyAxis()->max;
        const int paints = Testing::PaintCount(*MainForm);
        // F2 shows 14, so typing 14 here makes both exponents equal, which is refused just as a
        // reversed pair would be: the message asks for a strict f_min < f_max.
        Testing::ReplaceText(*f->F1SpinEdit, "14");
        EXPECT_EQ(f->MessageLabel->Caption(), Cp1250("musí platit f_min < f_max"));
        EXPECT_EQ(f->MessageLabel->Color(), clRed);
        EXPECT_EQ(f->MessageLabel->Font().Color(), clWhite);
        EXPECT_EQ(FrequencyAxis()->min, lo);
        EXPECT_EQ(FrequencyAxis()->max, hi);
        // A refused range does not even repaint the main window.
        EXPECT_EQ(Testing::PaintCount(*MainForm), paints);
        EXPECT_EQ(f->ActiveControl(), f->F1SpinEdit);  // the focus stays

        // Moving F2 to 15 makes the pair valid again. Its handler reads both fields, so the 14
        // refused earlier now takes effect too and the axis becomes 1e14..1e15.
        Testing::SpinButton(*f->F2SpinEdit, +1);  // 15
        EXPECT_EQ(f->MessageLabel->Caption(), "");
        EXPECT_EQ(f->MessageLabel->Color(), clBtnFace);
        EXPECT_EQ(FrequencyAxis()->min, 1e14);
        EXPECT_EQ(FrequencyAxis()->max, 1e15);
        EXPECT_GT(Testing::PaintCount(*MainForm), paints);
    });
    // The range lives in the axis alone.
    EXPECT_EQ(GetProp("axis:default-min-exp"), "0");
}

TEST_F(SettingsTest, FrequencyHandlersWaitForTheContextAndARange)
{
    TSettingsForm* f = SettingsForm;
    // Without a context the handler leaves before it compares the exponents. Otherwise typing 14
    // against the 14 in F2 would bring up the message.
    f->context = nullptr;
    const double lo = FrequencyAxis()->min, hi = FrequencyAxis()->max;
    ShowSettings([f] { Testing::ReplaceText(*f->F1SpinEdit, "14"); });
    EXPECT_EQ(f->MessageLabel->Caption(), "");
    EXPECT_EQ(FrequencyAxis()->min, lo);
    EXPECT_EQ(FrequencyAxis()->max, hi);

    // With the context, but a frequency axis that holds no range: ignored as well.
    f->context = &MainForm->context;
    // A minimum above the maximum is how the axis says that it holds no range. The exponents 3 and
    // 2 typed below are in the wrong order, so an empty message shows that the handlers stop
    // before comparing them.
    FrequencyAxis()->SetRange(LargestValue, LowestValue, false, false);
    ShowSettings([f] {
        Testing::ReplaceText(*f->F1SpinEdit, "3");
        Testing::ReplaceText(*f->F2SpinEdit, "2");
    });
    EXPECT_EQ(f->MessageLabel->Caption(), "");
    EXPECT_EQ(FrequencyAxis()->min, LargestValue);
    EXPECT_EQ(FrequencyAxis()->max, LowestValue);
}

TEST_F(SettingsTest, SpinEditsTakeTheSettingsAtTheFirstShowingOnly)
{
    TSettingsForm* f = SettingsForm;
    // The typed 3 differs from the default 0, so the next showing would give itself away if it
    // loaded the settings again.
    ShowSettings([f] { Testing::ReplaceText(*f->F1SpinEdit, "3"); });
    // Both settings change between the showings. The second showing must show neither 77 nor 9,
    // and the axis must keep the range 1e3..1e14.
    Props["program:number-values"] = "77";
    Props["axis:default-max-exp"] = "9";
    ShowSettings();
    EXPECT_EQ(f->F1SpinEdit->Text(), "3");
    EXPECT_EQ(f->F2SpinEdit->Text(), "14");
    EXPECT_EQ(f->NumValuesSpinEdit->Text(), "1000");
    EXPECT_EQ(FrequencyAxis()->min, 1e3);
    EXPECT_EQ(FrequencyAxis()->max, 1e14);
}

// The two texts go into the settings as they stand; min and max are the limits expected on F1 and
// F2 once those texts have been read and corrected.
struct LimitCase {
    const char* minExp;
    const char* maxExp;
    int min;
    int max;
};

// GoogleTest finds this overload by the argument's type and prints the two texts instead of the
// raw bytes of the struct.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << Quoted(c.minExp) << ".." << Quoted(c.maxExp); }

class SettingsLimitsTest : public SettingsTest, public ::testing::WithParamInterface<LimitCase> {
    void BeforeWindows() override
    {
        // The limits have to be stored before the windows are made, so they are set in this hook,
        // which SetUp calls after ResetProps and before CreateApplicationForms.
        Props["axis:min-exp"] = GetParam().minExp;
        Props["axis:max-exp"] = GetParam().maxExp;
        Props["axis:default-min-exp"] = "0";
        Props["axis:default-max-exp"] = "5";
    }
};

// Limits stay where a power of ten is finite and positive, with Min <= Max; an
// exponent typed beyond them is read unclamped but changes nothing.
TEST_P(SettingsLimitsTest, ExponentsStayWithinThePowerRange)
{
    TSettingsForm* f = SettingsForm;
    ShowSettings([this, f] {
        EXPECT_EQ(f->F1SpinEdit->MinValue(), GetParam().min);
        EXPECT_EQ(f->F2SpinEdit->MaxValue(), GetParam().max);
        const double lo = FrequencyAxis()->min, hi = FrequencyAxis()->max;
        // 400 lies above the upper limit in all the cases, and 1e400 would overflow a double to
        // infinity. Value still returns 400, so the handler itself has to refuse it.
        Testing::ReplaceText(*f->F2SpinEdit, "400");
        EXPECT_EQ(f->F2SpinEdit->Value(), 400);
        // -2000 and 400 are in the right order, so there is no message, yet the range must not
        // reach the axis: 1e-2000 would become 0.
        Testing::ReplaceText(*f->F1SpinEdit, "-2000");
        EXPECT_EQ(f->MessageLabel->Caption(), "");
        EXPECT_EQ(FrequencyAxis()->min, lo);
        EXPECT_EQ(FrequencyAxis()->max, hi);
        EXPECT_TRUE(std::isfinite(FrequencyAxis()->min));
    });
}

// The second case is cut to -300..300, within what a double can hold. The third has its limits
// swapped: 10 and 2 come out as 2..10.
INSTANTIATE_TEST_SUITE_P(Limits, SettingsLimitsTest,
                         ::testing::Values(LimitCase{"-1", "15", -1, 15}, LimitCase{"-1000", "1000", -300, 300},
                                           LimitCase{"10", "2", 2, 10}));

// Equal limits leave a value unclamped, down to the lowest integer: it is
// refused like any exponent beyond the guard, also when typed.
class SettingsEqualLimitsTest : public SettingsTest {
    void BeforeWindows() override
    {
        Props["axis:min-exp"] = "5";
        Props["axis:max-exp"] = "5";
        Props["axis:default-min-exp"] = "-2147483648";
    }
};

TEST_F(SettingsEqualLimitsTest, LowestIntegerIsRefusedLikeAnyExponentBeyondTheGuard)
{
    TSettingsForm* f = SettingsForm;
    const double lo = FrequencyAxis()->min;  // start-up keeps it at 1e-300
    ShowSettings([this, f, lo] {
        EXPECT_EQ(f->F1SpinEdit->Value(), INT_MIN);
        EXPECT_EQ(f->F2SpinEdit->Value(), 14);
        EXPECT_EQ(FrequencyAxis()->min, lo);
        EXPECT_EQ(FrequencyAxis()->max, 1e14);
        Testing::ReplaceText(*f->F1SpinEdit, "3");
        EXPECT_EQ(FrequencyAxis()->min, 1e3);
        Testing::ReplaceText(*f->F2SpinEdit, "-2147483648");
        Testing::ReplaceText(*f->F1SpinEdit, "-2147483648");
        EXPECT_EQ(f->MessageLabel->Caption(), "");
        EXPECT_EQ(FrequencyAxis()->min, 1e3);
        EXPECT_EQ(FrequencyAxis()->max, 1e14);
    });
}

TEST_F(SettingsTest, CountFieldStoresOnlyCountsInRange)
{
    // typed goes into the field; shown is its text afterwards, stored the setting, and pointCount
    // what PointCount returns, which stays within 10..10000 even when the text does not.
    struct Step {
        const char* typed;
        const char* shown;
        const char* stored;
        int pointCount;
        bool repaints;
    };
    // The steps build on each other, so their order matters. "5" is too small: the setting stays
    // 1000 while PointCount gives 10. "abc" is no number, so the field itself turns to 10 and that
    // is stored. "20000" then leaves this 10 in the setting, although PointCount gives 10000.
    const Step steps[] = {
        {"5", "5", "1000", 10, false},          {"50", "50", "50", 50, true},
        {"abc", "10", "10", 10, true},          {"20000", "20000", "10", 10000, false},
        {"-5", "-5", "10", 10, false},          {"10000", "10000", "10000", 10000, true},
    };
    TSettingsForm* f = SettingsForm;
    ShowSettings([&] {
        Testing::ChooseTab(*f->SettingsTabControl, 2);
        for (const Step& s : steps) {
            SCOPED_TRACE(s.typed);
            const int paints = MainForm->paintCount;
            Testing::ReplaceText(*f->NumValuesSpinEdit, s.typed);
            EXPECT_EQ(MainForm->paintCount > paints, s.repaints);
            EXPECT_EQ(f->NumValuesSpinEdit->Text(), s.shown);
            EXPECT_EQ(GetProp("program:number-values"), s.stored);
            EXPECT_EQ(f->PointCount(), s.pointCount);
        }
    });
}

// What the window relies on of its spin edits.
TEST_F(SettingsTest, SpinEditReadsUnclampedAndSetsClamped)
{
    TCSpinEdit* spin = SettingsForm->NumValuesSpinEdit;
    int runs = 0;
    CountRuns(spin->OnChange, runs);
    spin->SetText("123456");
    EXPECT_EQ(spin->Value(), 123456);
    // Unlike SetText, SetValue applies the limits: 5 becomes the lower limit 10.
    spin->SetValue(5);
    EXPECT_EQ(spin->Text(), "10");
    spin->SetMinValue(20);  // a plain field: the text stays
    EXPECT_EQ(spin->Text(), "10");
    const int before = runs;
    spin->SetText("x");  // the handler's reading replaces it by MinValue
    EXPECT_EQ(spin->Text(), "20");
    // Setting "x" runs the handler once. Reading Value there rewrites the text to "20", which runs
    // the handler again inside the first run, hence two runs.
    EXPECT_EQ(runs, before + 2);
    EXPECT_EQ(spin->Value(), 20);
    EXPECT_EQ(GetProp("program:number-values"), "20");
    // Equal limits switch the clamping off, so 99 stays although both limits are 7.
    spin->SetMinValue(7);
    spin->SetMaxValue(7);
    spin->SetValue(99);  // equal limits: no clamping
    EXPECT_EQ(spin->Text(), "99");
}

TEST_F(SettingsTest, AppearanceChoicesWriteTheirKeys)
{
    TSettingsForm* f = SettingsForm;
    const char* pitches[] = {"100", "70", "40"};
    for (int i = 0; i < 3; ++i) {
        // One choice in the list writes both axis keys, so the vertical and horizontal densities
        // stay alike.
        ShowSettings([&] {
            const int paints = MainForm->paintCount;
            Testing::Choose(*f->DensityComboBox, i);
            EXPECT_GT(MainForm->paintCount, paints);
        });
        EXPECT_EQ(GetProp("axis-ver:opt-pitch"), pitches[i]);
        EXPECT_EQ(GetProp("axis-hor:opt-pitch"), pitches[i]);
        // Clearing the selection forces the next showing to find the item from the stored pitch;
        // otherwise the old choice would still be there and the check would prove nothing.
        f->DensityComboBox->SetItemIndex(-1);
        ShowSettings();
        EXPECT_EQ(f->DensityComboBox->ItemIndex(), i);
    }
    const std::pair<const char*, const char*> colors[] = {{"white", "black"}, {"black", "white"}};
    // Black is chosen before white, so the second round has to turn both keys back. The active
    // axis colour is the opposite of the background.
    for (int i : {1, 0}) {
        const int paints = Testing::PaintCount(*MainForm);
        ShowSettings([&] { Testing::Choose(*f->ColorComboBox, i); });
        EXPECT_EQ(GetProp("canvas:background-color"), colors[i].first);
        EXPECT_EQ(GetProp("axis:active-color"), colors[i].second);
        EXPECT_GT(Testing::PaintCount(*MainForm), paints);
    }
}

TEST_F(SettingsTest, ShowingPresentsTheStoredAppearance)
{
    TSettingsForm* f = SettingsForm;
    // The borders lie halfway between the pitches that the items write: 85 between 100 and 70, and
    // 55 between 70 and 40. Both halfway values belong to the middle item. Text that is no number
    // ends up with the smallest pitches, at item 2.
    const std::pair<const char*, int> pitches[] = {{"100", 0}, {"86", 0}, {"85", 1}, {"70", 1},
                                                   {"55", 1},  {"54", 2}, {"40", 2}, {"abc", 2}};
    for (const auto& [pitch, item] : pitches) {
        Props["axis-ver:opt-pitch"] = pitch;
        Props["axis-hor:opt-pitch"] = "100";  // only the vertical key is read
        ShowSettings();
        EXPECT_EQ(f->DensityComboBox->ItemIndex(), item) << pitch;
    }
    // The comparison is exact and case-sensitive: "white" gives item 0, while "White" and "gray"
    // count as dark.
    const std::pair<const char*, int> backgrounds[] = {{"white", 0}, {"White", 1}, {"gray", 1}, {"black", 1}};
    for (const auto& [background, item] : backgrounds) {
        Props["canvas:background-color"] = background;
        ShowSettings();
        EXPECT_EQ(f->ColorComboBox->ItemIndex(), item) << background;
    }
}

TEST_F(SettingsTest, ChecksAndTabs)
{
    TSettingsForm* f = SettingsForm;
    ShowSettings([f] {
        for (TCheckBox* box : {f->SameScale, f->EnlargementTo0, f->ArchSameScale}) {
            // The boxes do not start alike (ArchSameScale is on, the others off), so the check is
            // for a flip and not for a fixed state.
            const bool was = box->Checked();
            const int paints = Testing::PaintCount(*MainForm);
            Testing::Click(*box);
            EXPECT_NE(box->Checked(), was);
            EXPECT_GT(Testing::PaintCount(*MainForm), paints);
        }
        const std::vector<TPanel*> panels = {f->AxesPanel, f->InterfacePanel, f->ToolsPanel};
        // Tab 0 is showing at first, so starting with 1 makes each step a real switch, and ending
        // with 0 covers the way back.
        for (int tab : {1, 2, 0}) {
            Testing::ChooseTab(*f->SettingsTabControl, tab);
            for (int p = 0; p < 3; ++p)
                EXPECT_EQ(panels[static_cast<std::size_t>(p)]->Visible(), p == tab);
        }
    });
    // The controls keep their state for the next showing.
    EXPECT_TRUE(f->SameScale->Checked());
    EXPECT_FALSE(f->ArchSameScale->Checked());
}

TEST(LanguageFileName, UnsafeCodesNameNoFile)
{
    EXPECT_EQ(LanguageFileName("en"), "vorn-lang-en.txt");
    // An empty code is not refused; it simply leaves nothing between the dash and the extension.
    EXPECT_EQ(LanguageFileName(""), "vorn-lang-.txt");
    EXPECT_EQ(LanguageFileName("../x"), "");
    EXPECT_EQ(LanguageFileName("a\\b"), "");
    // The length is given because a plain literal would end at the zero character and test just
    // "en". With it, the string has four characters and a zero in the middle, which is refused
    // like the path separators above.
    EXPECT_EQ(LanguageFileName(std::string("en\0x", 4)), "");
}

class LanguageListTest : public SettingsTest {
protected:
    void BeforeWindows() override
    {
        WriteFile("vorn-lang-en.txt", "#en:English\nmenu:view View\n");
        // The code comes from the header line and not from the file name: this file is a second
        // "en", not "en2".
        WriteFile("vorn-lang-en2.txt", "#en:English two\n");
        // A file for "cs" adds no entry, because the built-in Czech already stands first.
        WriteFile("vorn-lang-cs.txt", "#cs:Czech file\n");
        // The carriage returns must not end up in the language name or in the translated text.
        WriteFile("vorn-lang-de.txt", "#de:Deutsch\r\nmenu:view Ansicht\r\n");
        // The first character of the header may be another mark than '#', and just the first colon
        // separates code and name, so the name is "Fran:cais".
        WriteFile("vorn-lang-fr.txt", ";fr:Fran:cais\n");
        // Without a colon the rest of the line is the code and the name stays empty.
        WriteFile("vorn-lang-nocolon.txt", "%abc\n");
        // The prefix is matched with its case, so this file is not listed; nor is the directory
        // below, although its name fits.
        WriteFile("VORN-LANG-it.txt", "#it:Italiano\n");
        std::filesystem::create_directory("vorn-lang-xx.txt");
        // A code that climbs out of the file name: "vorn-lang-x/../evil.txt" exists.
        std::filesystem::create_directory("vorn-lang-x");
        WriteFile("vorn-lang-unsafe.txt", "#x/../evil:Unsafe\n");
        WriteFile("evil.txt", "menu:view Evil\n");
    }

    std::vector<std::pair<std::string, std::string>> Entries()
    {
        std::vector<std::pair<std::string, std::string>> entries;
        const TSettingsForm* f = SettingsForm;
        // The codes and the combo box items are parallel lists joined by index. If their sizes
        // differed, the pairs built below would be wrong.
        EXPECT_EQ(f->langCodes.size(), static_cast<std::size_t>(f->LangComboBox->Items().Count()));
        for (std::size_t i = 0; i < f->langCodes.size(); ++i)
            entries.emplace_back(f->langCodes[i], f->LangComboBox->Items()[static_cast<int>(i)]);
        return entries;
    }

    // Looks for the code and name together, since a code alone may occur twice, as "en" does.
    // Returns -1 when there is no such entry.
    int IndexOf(const std::string& code, const std::string& name)
    {
        const auto entries = Entries();
        const auto it = std::find(entries.begin(), entries.end(), std::make_pair(code, name));
        return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
    }
};

TEST_F(LanguageListTest, ListsTheLanguageFilesByTheirHeaders)
{
    Props["program:lang"] = "en";
    ShowSettings();
    auto entries = Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0], std::make_pair(std::string("cs"), Cp1250("čeština")));
    // The order in which a directory is read is not fixed, so the file entries are compared as a
    // multiset. Czech alone has a sure place, at 0.
    const std::multiset<std::pair<std::string, std::string>> rest(entries.begin() + 1, entries.end());
    const std::multiset<std::pair<std::string, std::string>> expected = {
        {"en", "English"}, {"en", "English two"}, {"de", "Deutsch"}, {"fr", "Fran:cais"}, {"abc", ""},
        {"x/../evil", "Unsafe"}};
    EXPECT_EQ(rest, expected);
    // The last entry with the current code is chosen.
    const int chosen = SettingsForm->LangComboBox->ItemIndex();
    ASSERT_GE(chosen, 1);
    EXPECT_EQ(SettingsForm->langCodes[static_cast<std::size_t>(chosen)], "en");
    // Two entries have the code "en" and either may come last, so the test looks for a later "en"
    // instead of expecting a fixed row.
    for (std::size_t i = static_cast<std::size_t>(chosen) + 1; i < entries.size(); ++i)
        EXPECT_NE(entries[i].first, "en");

    // A stored code that is not in the list falls back to item 0, Czech.
    Props["program:lang"] = "zz";
    ShowSettings();
    EXPECT_EQ(SettingsForm->LangComboBox->ItemIndex(), 0);
    Props["program:lang"] = "de";
    ShowSettings();
    EXPECT_EQ(SettingsForm->LangComboBox->ItemIndex(), IndexOf("de", "Deutsch"));

    // A file made while the program runs is listed from the next showing on.
    WriteFile("vorn-lang-pl.txt", "#pl:Polski\n");
    ShowSettings();
    // Row 0 is Czech, so a listed file must come after it; -1 would mean that it was not found.
    EXPECT_GT(IndexOf("pl", "Polski"), 0);
}

TEST_F(LanguageListTest, ChoosingALanguageAppliesIt)
{
    ShowSettings([this] {
        Testing::Choose(*SettingsForm->LangComboBox, IndexOf("de", "Deutsch"));
        EXPECT_EQ(GetProp("program:lang"), "de");
        EXPECT_EQ(GetText("menu:view"), "Ansicht");
        // The code is stored as chosen, but LanguageFileName gives no name for it. The text
        // therefore falls back to Czech instead of becoming "Evil" from the file that the path
        // would lead to.
        Testing::Choose(*SettingsForm->LangComboBox, IndexOf("x/../evil", "Unsafe"));
        EXPECT_EQ(GetProp("program:lang"), "x/../evil");
        EXPECT_EQ(GetText("menu:view"), "&Zobrazit");  // no file: Czech
        Testing::Choose(*SettingsForm->LangComboBox, 0);
        EXPECT_EQ(GetProp("program:lang"), "cs");
        EXPECT_EQ(GetText("menu:view"), "&Zobrazit");
    });
}

}  // namespace
