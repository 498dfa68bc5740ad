/*
 * Pins the built-in Czech texts and the way language files are laid over them. The tests share the
 * global TextTable, which is empty until the first load; each load first puts the built-in texts
 * back and then applies the file, while keys outside the built-in table stay. Texts are held as
 * Windows-1250 bytes: the expectations are written as UTF-8 and pass through Cp1250(), and a few
 * are spelled out in hex as a check that does not need that helper. ReadLanguageHeader is tested
 * apart from the table, since it takes just the code and name from a file's first line.
 */
#include "config/Texts.h"

#include "TempFile.h"
#include "ParamPrint.h"
#include "toolkit/core/Cp1250.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

const std::string CzechHelp = Cp1250("Ná&pověda");
// Pure ASCII, which has the same bytes in Windows-1250, so it needs no conversion.
const std::string CzechView = "&Zobrazit";

class TextsTest : public ::testing::Test {
protected:
    // Cleared, not loaded: a test sees an empty table until it calls LoadTexts itself, and keys
    // left by an earlier test cannot distort the size checks.
    void SetUp() override { TextTable.clear(); }
    void TearDown() override { TextTable.clear(); }

    static void ExpectAllDefaults()
    {
        for (const auto& [key, text] : DefaultTexts()) {
            // Checked first because at() throws on a missing key. The assertion ends just this
            // helper, not the calling test, and it needs a function that returns void.
            ASSERT_EQ(TextTable.count(key), 1u) << key;
            EXPECT_EQ(TextTable.at(key), text) << key;
        }
    }
};

TEST_F(TextsTest, BuiltInTableHas97UniqueKeysInOrder)
{
    const auto& texts = DefaultTexts();
    ASSERT_EQ(texts.size(), 97u);
    // The set drops repeats, so 97 here as well means that no key is listed twice.
    std::set<std::string> keys;
    for (const auto& entry : texts)
        keys.insert(entry.first);
    EXPECT_EQ(keys.size(), 97u);
    // The ends and two places inside the table are pinned, so a row that moved past one of them is
    // noticed even when the count is right.
    EXPECT_EQ(texts.front().first, "program:title");
    EXPECT_EQ(texts[7].first, "menu:help");
    EXPECT_EQ(texts[84].first, "about:author");
    EXPECT_EQ(texts.back().first, "export:mixture");
    // Language files depend on these spellings.
    for (const char* key : {"setting:axes-tab", "settings:appereance-groupbox",
                            "settings:light-appereance-choice", "settings:dark-appereance-choice",
                            "menu-simulation:vorn-quants"})
        EXPECT_EQ(keys.count(key), 1u) << key;
}

// The built-in table as the program's users know it, written readably; stored as
// Windows-1250.
const std::vector<std::pair<std::string, std::string>> CzechTexts = {
        {"program:title", "Simulace dielektrických veličin"},
        {"menu:program", "&Program"},
        {"menu:simulation", "&Simulace"},
        {"menu:view", "&Zobrazit"},
        {"menu:materials", "&Materiály"},
        {"menu:mixtures", "&Směsi"},
        {"menu:settings", "&Nastavení"},
        {"menu:help", "Ná&pověda"},
        {"menu-program:export-values", "&Exportovat hodnoty..."},
        {"menu-program:quit", "&Ukončit"},
        {"menu-simulation:vorn-quants", "&Dielektrické veličiny"},
        {"menu-simulation:mix-rels", "&Směsné vztahy"},
        {"menu-view:freq-deps", "&e'=f(f), e''=f(f), tg d=f(f)"},
        {"menu-view:cole-diag", "e''=&F(e')"},
        {"menu-materials:add", "&Přidat..."},
        {"menu-materials:edit", "&Upravit..."},
        {"menu-materials:remove-all", "&Smazat všechny"},
        {"menu-mixtures:add", "&Přidat..."},
        {"menu-mixtures:edit", "&Upravit..."},
        {"menu-mixtures:remove-all", "&Smazat všechny"},
        {"menu-mixtures:add-measured", "Při&dat naměřené hodnoty..."},
        {"menu-settings:percentage-conversion", "&Přepočet m a V procent..."},
        {"menu-settings:view-cursors", "&Zobrazit kurzory"},
        {"menu-settings:settings", "&Nastavení..."},
        {"menu-help:about", "&O programu..."},
        {"edit-material:title", "Upravit materiál"},
        {"edit-material:database-radiobutton", "Vybrat materiál z databáze"},
        {"edit-material:manual-radiobutton", "Nastavit hodnoty manuálně"},
        {"edit-material:name-label", "Název"},
        {"edit-material:view-checkboxes", "Zobrazit"},
        {"view-materials:title", "Zobrazit materiály"},
        {"view-materials:add-button", "&Přidat"},
        {"view-materials:edit-button", "&Editovat"},
        {"view-materials:remove-button", "&Smazat"},
        {"materials:remove-all", "Opravdu chcete odstranit všechny materiály, které nejsou součástí směsi?"},
        {"materials:not-all-removed", "Některé materiály nebyly odstraněny, protože jsou součástí směsi"},
        {"edit-mixture:title", "Upravit směs"},
        {"edit-mixture:name-groupbox", "Směs"},
        {"edit-mixture:material1-groupbox", "Materiál 1 - dispergované částice"},
        {"edit-mixture:material2-groupbox", "Materiál 2 - matriční prostředí"},
        {"edit-mixture:mixture-groupbox", "Směsný vztah"},
        {"edit-mixture:view-groupbox", "Zobrazit křivky"},
        {"edit-mixture:lichtenecker", "Lichtenecker"},
        {"edit-mixture:maxwell", "Maxwell"},
        {"edit-mixture:bottcher", "Böttcher"},
        {"edit-mixture:no-material", "Není vybrán žádný materiál"},
        {"view-mixtures:title", "Zobrazit směsi"},
        {"view-mixtures:add-button", "&Přidat"},
        {"view-mixtures:edit-button", "&Editovat"},
        {"view-mixtures:remove-button", "&Smazat"},
        {"measured-mixture:title", "Naměřené hodnoty"},
        {"measured-mixture:name-groupbox", "Směs"},
        {"measured-mixture:view-checkboxes", "Zobrazit"},
        {"measured-mixture:legend", "z naměřených hodnot"},
        {"mixtures:remove-all", "Opravdu chcete odstranit všechny směsi?"},
        {"settings:title", "Nastavení"},
        {"setting:axes-tab", "Osy"},
        {"settings:freq-groupbox", "Závislosti na frekvenci"},
        {"settings:range-x-label", "Rozsah frekvenční osy:"},
        {"settings:range-eps-label", "Rozsah osy"},
        {"settings:range-eps-radiobutton", "automaticky"},
        {"settings:samescale-checkbox", "Sjednotit měřítka os"},
        {"settings:cole-groupbox", "Kruhový diagram"},
        {"settings:enlargement-to-0-checkbox", "Osu"},
        {"settings:enlargement-to-0-label", "protahovat do 0"},
        {"settings:arch-samescale-checkbox", "Stejná měřítka na osách"},
        {"settings:interface-tab", "Rozhraní"},
        {"settings:appereance-groupbox", "Vzhled"},
        {"settings:color-label", "Barva pozadí:"},
        {"settings:light-appereance-choice", "světlá"},
        {"settings:dark-appereance-choice", "tmavá"},
        {"settings:density-label", "Hustota popisů osy:"},
        {"settings:low-density-choice", "nízká"},
        {"settings:medium-density-choice", "střední"},
        {"settings:high-density-choice", "vysoká"},
        {"settings:lang-groupbox", "Jazyk"},
        {"settings:tools-tab", "Nástroje"},
        {"settings:number-label", "Počet počítaných hodnot pro křivku (10--10000):"},
        {"legend:title", "Legenda"},
        {"legend:measured-values", "naměřené hodnoty"},
        {"database:title", "Materiál z databáze"},
        {"database:open-button", "Otevřít..."},
        {"database:name-label", "Název"},
        {"database:wrong-format", "Chybný formát dat"},
        {"about:author", "Autor   \t\t"},
        {"about:version", "Verze   \t\t"},
        {"about:date", "Datum      \t"},
        {"about:wine-compatible", "WINE kompatibilní"},
        {"colors:title", "Barvy"},
        {"cursors:title", "Kurzory"},
        {"percentage:title", "Přepočet hmotnostních a objemových procent"},
        {"percentage:compute-button", "&Vypočítat"},
        {"percentage:clear-button", "Vy&mazat"},
        {"percentage:comment-label", "* je  nutné vyplnit alespoň čtyři pole"},
        {"percentage:volume-label", "objemový podíl"},
        {"export:material", "Materiál"},
        {"export:mixture", "Směs"},
};

TEST_F(TextsTest, EveryBuiltInTextByteForByte)
{
    const auto& texts = DefaultTexts();
    // Has to stop the test on a mismatch, because the loop below indexes both tables with the same
    // i.
    ASSERT_EQ(texts.size(), CzechTexts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Compared by position, so a row in the wrong place fails even if its key and text are
        // right. The message counts rows from 1.
        EXPECT_EQ(texts[i].first, CzechTexts[i].first) << "row " << i + 1;
        EXPECT_EQ(texts[i].second, Cp1250(CzechTexts[i].second)) << CzechTexts[i].first;
    }
    // False means that no file was read; the built-in texts are entered nevertheless, as the size
    // and the look-ups below show.
    EXPECT_FALSE(LoadTexts(""));
    EXPECT_EQ(TextTable.size(), CzechTexts.size());
    for (const auto& [key, text] : CzechTexts)
        EXPECT_EQ(GetText(key), Cp1250(text)) << key;
}

TEST_F(TextsTest, MenuHelpIsTheNineWindows1250Bytes)
{
    ASSERT_FALSE(LoadTexts(""));
    const std::string text = GetText("menu:help");
    // Plain char may be signed, which would turn 0xE1 into a negative number; the copy makes the
    // bytes comparable with the hex list.
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    // The two accented letters are the single bytes 0xE1 and 0xEC. In UTF-8 each would take two,
    // and the text would be 11 bytes long instead of 9.
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0x4E, 0xE1, 0x26, 0x70, 0x6F, 0x76, 0xEC, 0x64, 0x61}));
}

struct PinnedText {
    const char* key;
    // Already in Windows-1250, written with hex escapes, so a mistake in Cp1250() cannot hide on
    // both sides of the comparison.
    std::string bytes;
};

void PrintTo(const PinnedText& c, std::ostream* os) { *os << c.key; }

class BuiltInBytes : public ::testing::TestWithParam<PinnedText> {};

TEST_P(BuiltInBytes, AreWindows1250)
{
    // This suite does not use the TextsTest fixture, so each case loads the built-in texts itself
    // and does not depend on what ran before.
    LoadTexts("");
    EXPECT_EQ(GetText(GetParam().key), GetParam().bytes);
}

// A hex escape takes in every hex digit that follows, so literals are split where the next letter
// is one: "\xFD" "ch" needs the split, "\xE8in" does not, because i is no hex digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, BuiltInBytes,
    ::testing::Values(
        PinnedText{"program:title", "Simulace dielektrick\xFD" "ch veli\xE8in"},
        PinnedText{"menu-materials:remove-all", "&Smazat v\x9A" "echny"},
        PinnedText{"edit-mixture:bottcher", "B\xF6ttcher"},
        PinnedText{"edit-mixture:no-material", "Nen\xED vybr\xE1n \x9E\xE1" "dn\xFD materi\xE1l"},
        PinnedText{"settings:number-label",
                   "Po\xE8" "et po\xE8\xEDtan\xFD" "ch hodnot pro k\xF8ivku (10--10000):"},
        PinnedText{"settings:density-label", "Hustota popis\xF9 osy:"},
        PinnedText{"percentage:comment-label", "* je  nutn\xE9 vyplnit alespo\xF2 \xE8ty\xF8i pole"},
        PinnedText{"menu-view:freq-deps", "&e'=f(f), e''=f(f), tg d=f(f)"},
        PinnedText{"export:mixture", "Sm\xECs"},
        PinnedText{"about:author", "Autor   \t\t"},
        PinnedText{"about:version", "Verze   \t\t"},
        PinnedText{"about:date", "Datum      \t"}));

TEST_F(TextsTest, AboutLabelsHaveTheirExactLengths)
{
    LoadTexts("");
    // The trailing blanks and tabs belong to the text: 5 letters, 3 blanks and 2 tabs make 10. The
    // date label has 6 blanks and 1 tab, hence 12. Trimming the table would break these lengths.
    EXPECT_EQ(GetText("about:author").size(), 10u);
    EXPECT_EQ(GetText("about:version").size(), 10u);
    EXPECT_EQ(GetText("about:date").size(), 12u);
}

TEST_F(TextsTest, EmptyUntilTheFirstLoad)
{
    EXPECT_EQ(GetText("menu:help"), "");
    // The one entry is the looked-up key itself, stored with an empty text.
    EXPECT_EQ(TextTable.size(), 1u); // a look-up does not bring the built-in texts
}

TEST_F(TextsTest, EveryLoadRevertsToCzechFirst)
{
    // The first file translates two menus and the second just one, so the second load shows what
    // becomes of a text that only the first one had.
    TempFile both("#en:English\nmenu:view View\nmenu:help Help\n");
    TempFile viewOnly("#en:English\r\nmenu:view &View\r\n");

    EXPECT_TRUE(LoadTexts(both.Path()));
    EXPECT_EQ(GetText("menu:help"), "Help");
    EXPECT_TRUE(LoadTexts(viewOnly.Path()));
    EXPECT_EQ(GetText("menu:view"), "&View");
    // Back to Czech and not still "Help": translations do not pile up from one language file to
    // the next.
    EXPECT_EQ(GetText("menu:help"), CzechHelp);

    // A path that cannot be opened also drops the previous translation, so after a failed load the
    // table is Czech, not whatever was shown before.
    EXPECT_FALSE(LoadTexts(TempFile::MissingPath()));
    ExpectAllDefaults();
    EXPECT_TRUE(LoadTexts(both.Path()));
    EXPECT_FALSE(LoadTexts(""));
    ExpectAllDefaults();
}

TEST_F(TextsTest, OtherKeysSurviveLaterLoads)
{
    TempFile extra("#xx:Extra\nmy:own-key Mine\nmenu:view V\n");
    TempFile other("#yy:Other\nmenu:help H\n");
    // The look-up itself creates this entry, before any load has happened.
    EXPECT_EQ(GetText("looked:up"), "");
    ASSERT_EQ(TextTable.count("looked:up"), 1u);

    EXPECT_TRUE(LoadTexts(extra.Path()));
    EXPECT_TRUE(LoadTexts(other.Path()));
    EXPECT_FALSE(LoadTexts(""));
    // The 97 built-in keys plus my:own-key and looked:up. Loads replace built-in entries and do
    // not clear the table.
    EXPECT_EQ(TextTable.size(), 99u);
    EXPECT_EQ(TextTable.at("my:own-key"), "Mine");
    EXPECT_EQ(TextTable.at("looked:up"), "");
    // The first file had set this to "V"; as a built-in key it is reset, unlike the two foreign
    // ones.
    EXPECT_EQ(GetText("menu:view"), CzechView);
}

TEST_F(TextsTest, LanguageFileLinesSplitLikeSettings)
{
    // The whole file goes through Cp1250(), so the accented letter in the legend line is written
    // as one byte, as in a real Windows-1250 file.
    TempFile file(Cp1250(
        "#en:English\r\n"
        "menu:program &Program  \t\r\n"
        "menu:view\tView\r\n"
        "menu:help  Help\r\n"
        "   menu:settings Settings\r\n"
        "menu:materials\r\n"
        "menu:mixtures \r\n"
        "menu:simulation=Simulation\r\n"
        ";menu:quit Quit\r\n"
        " #x y\r\n"
        "legend:title Legénde\r\n"
        "export:step 1\r\n"
        "export:step 2\r\n"));
    EXPECT_TRUE(LoadTexts(file.Path()));
    // Blanks and tabs at the end stay in the text; just the line ending is removed.
    EXPECT_EQ(GetText("menu:program"), "&Program  \t");
    EXPECT_EQ(GetText("menu:view"), "View");
    // The first of the two blanks separates key and text, the second belongs to the text.
    EXPECT_EQ(GetText("menu:help"), " Help");
    EXPECT_EQ(GetText("menu:settings"), "Settings");
    // A key alone sets an empty text and does not fall back to the Czech one. A key followed by a
    // single blank, as for menu:mixtures, gives the same.
    EXPECT_EQ(GetText("menu:materials"), "");
    EXPECT_EQ(GetText("menu:mixtures"), "");
    // Without a blank or tab the whole line is the key, so menu:simulation itself keeps its Czech
    // text.
    EXPECT_EQ(GetText("menu:simulation=Simulation"), "");
    EXPECT_EQ(GetText("menu:simulation"), "&Simulace");
    // The blank before "#" makes this a data line, since a comment has to start in the first
    // column.
    EXPECT_EQ(GetText("#x"), "y");
    EXPECT_EQ(GetText("legend:title"), Cp1250("Legénde")); // bytes reach the table unchanged
    EXPECT_EQ(GetText("export:step"), "2");
    // The header and the comment store nothing.
    EXPECT_EQ(TextTable.count("#en:English"), 0u);
    // Also looks for the header without its first character, in case that character was cut off
    // and the rest stored.
    EXPECT_EQ(TextTable.count("en:English"), 0u);
    EXPECT_EQ(TextTable.count(";menu:quit"), 0u);
    // The three extra keys are "menu:simulation=Simulation", "#x" and "export:step", the last one
    // counted once although it is set twice.
    EXPECT_EQ(TextTable.size(), 97u + 3u);
}

struct HeaderCase {
    // Used as the test name as well, so it must be unique and consist of letters and digits.
    const char* name;
    std::string bytes;
    std::string code;
    std::string display;
};

// Quoted() is applied to the bytes because they hold line ends and non-ASCII letters.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name << ' ' << Quoted(c.bytes); }

class LanguageHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

// The first character of the line is dropped whatever it is; the code runs from there to the first
// colon and the name is all that follows. "%de:Deutsch" thus gives "de" and "Deutsch".
TEST_P(LanguageHeaderTest, CodeUpToFirstColonNameAfter)
{
    TempFile file(GetParam().bytes);
    const LanguageHeader header = ReadLanguageHeader(file.Path());
    EXPECT_EQ(header.code, GetParam().code);
    EXPECT_EQ(header.name, GetParam().display);
}

// Further colons stay in the name, and without a colon the rest of the line is the code and the
// name is empty. In FirstLineOnly the first line is a bare "#", so both parts are empty and the
// second line is not consulted.
INSTANTIATE_TEST_SUITE_P(
    Files, LanguageHeaderTest,
    ::testing::Values(
        HeaderCase{"Plain", "#en:English\nmenu:view View\n", "en", "English"},
        HeaderCase{"CrLf", "%de:Deutsch\r\n", "de", "Deutsch"},
        HeaderCase{"FurtherColons", Cp1250(";fr:Français: standard\n"), "fr", Cp1250("Français: standard")},
        HeaderCase{"AnyFirstCharacter", Cp1250("Xsk:Slovenčina"), "sk", Cp1250("Slovenčina")},
        HeaderCase{"NoColon", "#en English\n", "en English", ""},
        HeaderCase{"EmptyName", "#pl:\n", "pl", ""},
        HeaderCase{"FirstLineOnly", "#\nxx:Name\n", "", ""},
        HeaderCase{"EmptyFile", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageHeader, UnopenableFileGivesEmptyCodeAndName)
{
    // The result carries no error flag: a file that cannot be opened gives the same two empty
    // strings as an empty one.
    const LanguageHeader header = ReadLanguageHeader(TempFile::MissingPath());
    EXPECT_EQ(header.code, "");
    EXPECT_EQ(header.name, "");
}

TEST_F(TextsTest, ByteOrderMarkIsSkippedAndAFolderIsNotReadable)
{
    TempFile marked("\xEF\xBB\xBF" "menu:view &View\n");
    EXPECT_TRUE(LoadTexts(marked.Path()));
    EXPECT_EQ(GetText("menu:view"), "&View");
    TempFile header("\xEF\xBB\xBF#en:English\n");
    // The first character of the line is dropped as the comment sign. If the mark were still
    // there, one of its bytes would go instead and the code would come out wrong.
    EXPECT_EQ(ReadLanguageHeader(header.Path()).code, "en");
    EXPECT_FALSE(LoadTexts(::testing::TempDir()));
    // Trying to load a folder counts as a failed load, which undoes the "&View" set by the marked
    // file.
    EXPECT_EQ(GetText("menu:view"), CzechView);
}

} // namespace
