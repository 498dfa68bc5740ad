#include "config/Texts.h"

#include "TempFile.h"
#include "ParamPrint.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

const std::string CzechHelp = "N\xE1&pov\xEC" "da";
const std::string CzechView = "&Zobrazit";

class TextsTest : public ::testing::Test {
protected:
    void SetUp() override { TextTable.clear(); }
    void TearDown() override { TextTable.clear(); }

    static void ExpectAllDefaults()
    {
        for (const auto& [key, text] : DefaultTexts()) {
            ASSERT_EQ(TextTable.count(key), 1u) << key;
            EXPECT_EQ(TextTable.at(key), text) << key;
        }
    }
};

TEST_F(TextsTest, BuiltInTableHas97UniqueKeysInOrder)
{
    const auto& texts = DefaultTexts();
    ASSERT_EQ(texts.size(), 97u);
    std::set<std::string> keys;
    for (const auto& entry : texts)
        keys.insert(entry.first);
    EXPECT_EQ(keys.size(), 97u);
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

TEST_F(TextsTest, MenuHelpIsTheNineWindows1250Bytes)
{
    ASSERT_FALSE(LoadTexts(""));
    const std::string text = GetText("menu:help");
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0x4E, 0xE1, 0x26, 0x70, 0x6F, 0x76, 0xEC, 0x64, 0x61}));
}

struct PinnedText {
    const char* key;
    std::string bytes;
};

void PrintTo(const PinnedText& c, std::ostream* os) { *os << c.key; }

class BuiltInBytes : public ::testing::TestWithParam<PinnedText> {};

TEST_P(BuiltInBytes, AreWindows1250)
{
    LoadTexts("");
    EXPECT_EQ(GetText(GetParam().key), GetParam().bytes);
}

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
    EXPECT_EQ(GetText("about:author").size(), 10u);
    EXPECT_EQ(GetText("about:version").size(), 10u);
    EXPECT_EQ(GetText("about:date").size(), 12u);
}

TEST_F(TextsTest, EmptyUntilTheFirstLoad)
{
    EXPECT_TRUE(TextTable.empty());
    EXPECT_EQ(GetText("menu:help"), "");
}

TEST_F(TextsTest, EveryLoadRevertsToCzechFirst)
{
    TempFile both("#en:English\nmenu:view View\nmenu:help Help\n");
    TempFile viewOnly("#en:English\r\nmenu:view &View\r\n");

    EXPECT_TRUE(LoadTexts(both.Path()));
    EXPECT_EQ(GetText("menu:help"), "Help");
    EXPECT_TRUE(LoadTexts(viewOnly.Path()));
    EXPECT_EQ(GetText("menu:view"), "&View");
    EXPECT_EQ(GetText("menu:help"), CzechHelp);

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
    EXPECT_EQ(GetText("looked:up"), "");
    ASSERT_EQ(TextTable.count("looked:up"), 1u);

    EXPECT_TRUE(LoadTexts(extra.Path()));
    EXPECT_TRUE(LoadTexts(other.Path()));
    EXPECT_FALSE(LoadTexts(""));
    EXPECT_EQ(TextTable.size(), 99u);
    EXPECT_EQ(TextTable.at("my:own-key"), "Mine");
    EXPECT_EQ(TextTable.at("looked:up"), "");
    EXPECT_EQ(GetText("menu:view"), CzechView);
}

TEST_F(TextsTest, LanguageFileLinesSplitLikeSettings)
{
    TempFile file(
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
        "legend:title Leg\xE9nde\r\n"
        "export:step 1\r\n"
        "export:step 2\r\n");
    EXPECT_TRUE(LoadTexts(file.Path()));
    EXPECT_EQ(GetText("menu:program"), "&Program  \t");
    EXPECT_EQ(GetText("menu:view"), "View");
    EXPECT_EQ(GetText("menu:help"), " Help");
    EXPECT_EQ(GetText("menu:settings"), "Settings");
    EXPECT_EQ(GetText("menu:materials"), "");
    EXPECT_EQ(GetText("menu:mixtures"), "");
    EXPECT_EQ(GetText("menu:simulation=Simulation"), "");
    EXPECT_EQ(GetText("menu:simulation"), "&Simulace");
    EXPECT_EQ(GetText("#x"), "y");
    EXPECT_EQ(GetText("legend:title"), "Leg\xE9nde"); // bytes reach the table unchanged
    EXPECT_EQ(GetText("export:step"), "2");
    // The header and the comment store nothing.
    EXPECT_EQ(TextTable.count("#en:English"), 0u);
    EXPECT_EQ(TextTable.count("en:English"), 0u);
    EXPECT_EQ(TextTable.count(";menu:quit"), 0u);
    EXPECT_EQ(TextTable.size(), 97u + 3u);
}

struct HeaderCase {
    const char* name;
    std::string bytes;
    std::string code;
    std::string display;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name << ' ' << Quoted(c.bytes); }

class LanguageHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(LanguageHeaderTest, CodeUpToFirstColonNameAfter)
{
    TempFile file(GetParam().bytes);
    const LanguageHeader header = ReadLanguageHeader(file.Path());
    EXPECT_EQ(header.code, GetParam().code);
    EXPECT_EQ(header.name, GetParam().display);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LanguageHeaderTest,
    ::testing::Values(
        HeaderCase{"Plain", "#en:English\nmenu:view View\n", "en", "English"},
        HeaderCase{"CrLf", "%de:Deutsch\r\n", "de", "Deutsch"},
        HeaderCase{"FurtherColons", ";fr:Fran\xE7" "ais: standard\n", "fr", "Fran\xE7" "ais: standard"},
        HeaderCase{"AnyFirstCharacter", "Xsk:Sloven\xE8ina", "sk", "Sloven\xE8ina"},
        HeaderCase{"NoColon", "#en English\n", "en English", ""},
        HeaderCase{"EmptyName", "#pl:\n", "pl", ""},
        HeaderCase{"FirstLineOnly", "#\nxx:Name\n", "", ""},
        HeaderCase{"EmptyFile", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageHeader, UnopenableFileGivesEmptyCodeAndName)
{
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
    EXPECT_EQ(ReadLanguageHeader(header.Path()).code, "en");
    EXPECT_FALSE(LoadTexts(::testing::TempDir()));
    EXPECT_EQ(GetText("menu:view"), CzechView);
}

} // namespace
