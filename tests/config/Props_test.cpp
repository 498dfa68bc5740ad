/*
 * Pins the built-in settings table and what a load, a settings file and the typed getters make of
 * it. The tests share the global map Props: a load puts the defaults back and lays the file's
 * lines over them, and the getters look a key up there and convert its text. PropsTest resets the
 * map around its tests, while the two parameterised suites store a text under a key of their own
 * and read it straight back. LoadProps returns whether a file was read; on false the defaults are
 * in place all the same.
 */
#include "config/Props.h"

#include "TempFile.h"
#include "ParamPrint.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class PropsTest : public ::testing::Test {
protected:
    // A load leaves keys it does not know in Props, so without a reset a key such as my:own would
    // leak into the next test and upset the checks on the map's size.
    void SetUp() override { ResetProps(); }
    void TearDown() override { ResetProps(); }
};

TEST_F(PropsTest, DefaultsInTableOrder)
{
    const auto& defaults = DefaultProps();
    ASSERT_EQ(defaults.size(), 44u);
    // The set drops repeats, so 44 entries and 44 distinct keys together rule out a key that is
    // listed twice.
    std::set<std::string> keys;
    for (const auto& entry : defaults)
        keys.insert(entry.first);
    EXPECT_EQ(keys.size(), 44u);
    EXPECT_EQ(defaults.front(), (std::pair<std::string, std::string>{"program:lang", "cs"}));
    // Two positions inside the table are pinned besides both ends, so a row moved across one of
    // them shows up even though the count stays at 44.
    EXPECT_EQ(defaults[11], (std::pair<std::string, std::string>{"canvas:color-file", "vorn-colors.txt"}));
    EXPECT_EQ(defaults[38], (std::pair<std::string, std::string>{"material:default-tau", "5E-5"}));
    EXPECT_EQ(defaults.back(), (std::pair<std::string, std::string>{"colors:square-size", "17"}));
}

TEST_F(PropsTest, EveryDefaultByteForByte)
{
    // A second copy of the table, written out on purpose: a changed default, key or position in
    // DefaultProps() has to be changed here too before the test passes.
    const std::vector<std::pair<std::string, std::string>> table = {
            {"program:lang", "cs"},
            {"program:number-values", "1000"},
            {"export:step", "5"},
            {"program:min-width", "600"},
            {"program:min-height", "450"},
            {"program:width", "800"},
            {"program:height", "600"},
            {"canvas:background-color", "white"},
            {"axis:active-color", "black"},
            {"axis:inactive-color", "gray"},
            {"axis:grid-color", "gray"},
            {"canvas:color-file", "vorn-colors.txt"},
            {"font:greek", "Symbol"},
            {"axis:min-exp", "-1"},
            {"axis:max-exp", "15"},
            {"axis:default-min-exp", "0"},
            {"axis:default-max-exp", "14"},
            {"axis:select-tolerance", "25"},
            {"axis-ver:opt-pitch", "70"},
            {"axis-hor:opt-pitch", "70"},
            {"axis:arrow-height", "11"},
            {"axis:arrow-enlargement", "15"},
            {"axis:hor-name-offset", "-5"},
            {"axis:ver-name-offset", "-5"},
            {"axis-ver:top-trunc", "30"},
            {"axis:width", "1"},
            {"axis:hor-values-offset", "10"},
            {"axis:left-values-offset", "-30"},
            {"axis:right-values-offset", "5"},
            {"axis:values-height", "14"},
            {"axis:desc-height", "16"},
            {"axis:desc-greek-height", "12"},
            {"axis:grid-width", "1"},
            {"axis:x-gap", "35"},
            {"axis:top-gap", "50"},
            {"axis:bottom-gap", "35"},
            {"material:default-e-s", "7"},
            {"material:default-e-opt", "1"},
            {"material:default-tau", "5E-5"},
            {"material:default-alfa", "0"},
            {"material:default-beta", "1"},
            {"mixture:default-materials-ratio", "50"},
            {"mixture:default-k", "0"},
            {"colors:square-size", "17"},
    };
    EXPECT_EQ(DefaultProps(), table);
    // Starting from an empty map shows that the load itself enters the 44 defaults, although it
    // returns false for the empty path.
    Props.clear();
    EXPECT_FALSE(LoadProps(""));
    EXPECT_EQ(Props.size(), table.size());
    for (const auto& [key, value] : table)
        EXPECT_EQ(GetProp(key), value) << key;
}

TEST_F(PropsTest, WithoutSettingsFileEveryGetterGivesTheDefault)
{
    // Two built-in keys get wrong values and one foreign key is added, so that the checks below
    // can tell a replaced entry from one that was merely left alone.
    Props["axis:x-gap"] = "1";
    Props["program:lang"] = "en";
    Props["my:own"] = "kept";
    EXPECT_FALSE(LoadProps(TempFile::MissingPath()));
    EXPECT_FALSE(LoadProps(""));
    EXPECT_EQ(GetPropInt("axis:x-gap"), 35);
    EXPECT_EQ(GetProp("program:lang"), "cs");
    EXPECT_EQ(GetPropInt("axis:min-exp"), -1);
    EXPECT_EQ(GetPropInt("axis:hor-name-offset"), -5);
    EXPECT_EQ(GetPropInt("program:number-values"), 1000);
    EXPECT_STREQ(GetPropCStr("font:greek"), "Symbol");
    EXPECT_STREQ(GetPropCStr("material:default-tau"), "5E-5");
    EXPECT_EQ(GetPropColor("canvas:background-color"), 0xFFFFFFu);
    EXPECT_EQ(GetPropColor("axis:active-color"), 0x000000u);
    EXPECT_EQ(GetPropColor("axis:grid-color"), 0x808080u);
    EXPECT_EQ(GetProp("my:own"), "kept"); // defaults replace, they do not clear
}

TEST_F(PropsTest, EmptyOrCommentOnlyFileKeepsDefaults)
{
    TempFile empty("");
    // The three comment characters, a CR LF ending and an empty line in one file: none of them may
    // enter a key.
    TempFile comments("# settings\r\n% none\n; here\n\n");
    for (const TempFile* file : {&empty, &comments}) {
        // True although nothing was set: the result tells that the file could be read, not that it
        // held any settings.
        EXPECT_TRUE(LoadProps(file->Path()));
        // An exact size also shows that no comment line was stored as a key of its own.
        EXPECT_EQ(Props.size(), 44u);
        EXPECT_EQ(GetPropInt("axis:top-gap"), 50);
    }
}

TEST_F(PropsTest, SettingsFileOverridesByKeyValueLines)
{
    // Each line tries one rule of the format: leading blanks are dropped, the key ends at the
    // first space or tab, that single separator is removed, and the rest up to the line end is the
    // value as it stands.
    TempFile file(
        "# vorn settings\r\n"
        "axis:x-gap\t40\r\n"
        "axis:top-gap  60\r\n"
        "   axis:bottom-gap 20\r\n"
        "canvas:background-color  white\r\n"
        "axis:active-color white \r\n"
        "axis:grid-color 0x0000FF\r\n"
        "program:width 1024px\r\n"
        "program:height wide\r\n"
        "export:step 3\r\n"
        "export:step 7\r\n"
        "colors:square-size\r\n"
        "axis:widht 9\r\n"
        " # 1\r\n"
        "program:lang=en\r\n"
        "canvas:color-file my colours.txt\r\n");
    EXPECT_TRUE(LoadProps(file.Path()));
    EXPECT_EQ(GetPropInt("axis:x-gap"), 40);
    // Two blanks stood after the key and only one is the separator, so the other stays in the
    // value. The integer getter skips it and still reads 60.
    EXPECT_EQ(GetProp("axis:top-gap"), " 60");
    EXPECT_EQ(GetPropInt("axis:top-gap"), 60);
    EXPECT_EQ(GetPropInt("axis:bottom-gap"), 20);
    EXPECT_EQ(GetProp("canvas:background-color"), " white");
    // The kept blank makes the text " white", which is no known colour name, so the result is
    // black and not the white default. A trailing blank does the same to axis:active-color below.
    EXPECT_EQ(GetPropColor("canvas:background-color"), 0x000000u);
    EXPECT_EQ(GetPropColor("axis:active-color"), 0x000000u);
    EXPECT_EQ(GetPropColor("axis:grid-color"), 0x0000FFu);
    EXPECT_EQ(GetPropInt("program:width"), 1024);
    // A value without leading digits reads as 0; the default 600 does not come back.
    EXPECT_EQ(GetPropInt("program:height"), 0);
    // Of two lines with the same key the later one wins: 3 is stored first, then 7.
    EXPECT_EQ(GetPropInt("export:step"), 7);
    // A key without a value overrides the default 17 with an empty text, which reads as 0.
    EXPECT_EQ(GetProp("colors:square-size"), "");
    EXPECT_EQ(GetPropInt("colors:square-size"), 0);
    // Unknown keys are stored without complaint, so a misspelt one changes nothing: axis:width
    // keeps its default 1.
    EXPECT_EQ(GetProp("axis:widht"), "9");
    EXPECT_EQ(GetPropInt("axis:width"), 1);
    // A comment character counts only in the first column. In " # 1" a blank comes first, so the
    // line is data with the key "#".
    EXPECT_EQ(GetProp("#"), "1");
    // An equals sign does not separate. The whole text becomes a key with an empty value, and
    // program:lang stays at "cs".
    EXPECT_EQ(GetProp("program:lang=en"), "");
    EXPECT_EQ(GetProp("program:lang"), "cs");
    EXPECT_EQ(GetProp("canvas:color-file"), "my colours.txt");
}

TEST_F(PropsTest, LaterLoadStartsFromDefaultsAgain)
{
    TempFile file("axis:x-gap 40\n");
    ASSERT_TRUE(LoadProps(file.Path()));
    // A value set directly in the map is undone by the next load just like one that came from a
    // file.
    Props["program:lang"] = "de";
    EXPECT_FALSE(LoadProps(""));
    EXPECT_EQ(GetPropInt("axis:x-gap"), 35);
    EXPECT_EQ(GetProp("program:lang"), "cs");
}

TEST_F(PropsTest, AbsentKeysReadEmptyAndAreEntered)
{
    EXPECT_EQ(GetProp("no:such-key"), "");
    EXPECT_EQ(GetPropInt("no:such-int"), 0);
    EXPECT_EQ(GetPropColor("no:such-color"), 0x000000u);
    EXPECT_STREQ(GetPropCStr("no:such-cstr"), "");
    // count() and at() do not insert, so finding the keys here proves that the getters entered
    // them. Code that relies on the size of Props must allow for such look-ups.
    for (const char* key : {"no:such-key", "no:such-int", "no:such-color", "no:such-cstr"}) {
        ASSERT_EQ(Props.count(key), 1u) << key;
        EXPECT_EQ(Props.at(key), "") << key;
    }
}

TEST_F(PropsTest, CStrPointsAtTheStoredValue)
{
    Props["font:greek"] = "Standard Symbols PS";
    const char* p = GetPropCStr("font:greek");
    // The addresses are compared, not just the texts: the getter hands out the stored string's own
    // buffer. The pointer is therefore good only until that entry is changed or removed.
    EXPECT_EQ(p, Props.at("font:greek").c_str());
    EXPECT_STREQ(p, "Standard Symbols PS");
}

struct IntCase {
    const char* text;
    int value;
};

// gtest finds this overload through the namespace of IntCase. Without it a case would be printed
// as raw bytes, including a pointer that differs from run to run.
void PrintTo(const IntCase& c, std::ostream* os) { *os << Quoted(c.text) << " -> " << c.value; }

class PropInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(PropInt, ReadsLikeADecimalPrefix)
{
    Props["test:int"] = GetParam().text;
    EXPECT_EQ(GetPropInt("test:int"), GetParam().value) << '"' << GetParam().text << '"';
}

// The rule is optional white space, one optional sign, then digits up to the first other
// character: "12.7" gives 12 and "0x10" gives 0. Values outside int stop at its limits, so
// 2147483648 gives INT_MAX. The literal "\xA0" "5" is split because the 5 would otherwise join the
// hex escape.
INSTANTIATE_TEST_SUITE_P(
    Values, PropInt,
    ::testing::Values(
        IntCase{"40", 40}, IntCase{"+7", 7}, IntCase{"-30", -30}, IntCase{"007", 7},
        IntCase{"-0012", -12}, IntCase{"0x10", 0}, IntCase{"12.7", 12}, IntCase{"1e3", 1},
        IntCase{"5E-5", 5}, IntCase{"abc", 0}, IntCase{"", 0}, IntCase{"-", 0}, IntCase{"+", 0},
        IntCase{"- 5", 0}, IntCase{"+-5", 0}, IntCase{" \t\v\f\r\n42", 42}, IntCase{"\xA0" "5", 0},
        IntCase{"1024px", 1024}, IntCase{"2147483647", INT_MAX}, IntCase{"2147483648", INT_MAX},
        IntCase{"-2147483648", INT_MIN}, IntCase{"-2147483649", INT_MIN},
        IntCase{"99999999999999999999999999", INT_MAX},
        IntCase{"-99999999999999999999999999", INT_MIN}));

struct ColorCase {
    const char* text;
    std::uint32_t color;
};

void PrintTo(const ColorCase& c, std::ostream* os)
{
    // The width 06 is a minimum: a 32-bit value may take 8 digits, so "0x", the digits and the
    // final zero need up to 11 bytes.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%06X", static_cast<unsigned>(c.color));
    *os << Quoted(c.text) << " -> " << hex;
}

class PropColor : public ::testing::TestWithParam<ColorCase> {};

TEST_P(PropColor, NamesOrHexElseBlack)
{
    Props["test:color"] = GetParam().text;
    EXPECT_EQ(GetPropColor("test:color"), GetParam().color) << '"' << GetParam().text << '"';
}

// Red sits in the low byte, so "red" is 0x0000FF and "blue" 0xFF0000. Names must match exactly, in
// case and without blanks. Hex needs its 0x or 0X at the very start and is read up to the first
// other character, so "0x12g4" gives 0x12.
INSTANTIATE_TEST_SUITE_P(
    Values, PropColor,
    ::testing::Values(
        ColorCase{"white", 0xFFFFFF}, ColorCase{"black", 0x000000}, ColorCase{"red", 0x0000FF},
        ColorCase{"green", 0x008000}, ColorCase{"blue", 0xFF0000}, ColorCase{"gray", 0x808080},
        ColorCase{"White", 0}, ColorCase{"grey", 0}, ColorCase{" white", 0}, ColorCase{"white ", 0},
        ColorCase{"white\t", 0}, ColorCase{"", 0}, ColorCase{"0", 0},
        ColorCase{"0x0000FF", 0x0000FF}, ColorCase{"0XFF0000", 0xFF0000}, ColorCase{"0xc0c0C0", 0xC0C0C0},
        ColorCase{"0x", 0}, ColorCase{"0X", 0}, ColorCase{"0xg1", 0}, ColorCase{"0x12g4", 0x12},
        ColorCase{"0x ff", 0}, ColorCase{"x0FF", 0}, ColorCase{"00xFF", 0},
        // The high byte would pick a system colour: only the low 24 bits count.
        ColorCase{"0x1FF0000", 0xFF0000}, ColorCase{"0x80000005", 0x000005},
        ColorCase{"0xFFFFFFFFFFFF", 0xFFFFFF}));

TEST_F(PropsTest, ByteOrderMarkIsSkippedAndAFolderIsNotReadable)
{
    TempFile marked("\xEF\xBB\xBF" "axis:x-gap 40\r\naxis:top-gap 60\r\n");
    EXPECT_TRUE(LoadProps(marked.Path()));
    EXPECT_EQ(GetPropInt("axis:x-gap"), 40);
    // Had the mark not been skipped, it would have become part of the first key, and axis:x-gap
    // would have kept its default.
    EXPECT_EQ(Props.count("\xEF\xBB\xBF" "axis:x-gap"), 0u);
    EXPECT_FALSE(LoadProps(::testing::TempDir()));
    // The failed load of the folder still put the defaults back, so the 40 from the marked file is
    // gone.
    EXPECT_EQ(GetPropInt("axis:x-gap"), 35);
}

} // namespace
