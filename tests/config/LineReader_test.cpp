/*
 * Pins down how text files are cut into data lines and how a line is split into key and value. The
 * tests go from the lower layer up: line reading from files and streams, the first line on its
 * own, the white-space test, the splitting, and finally a whole file loaded into a map. Files are
 * written byte for byte through TempFile, because CR, NUL and high bytes are part of what is
 * checked.
 */
#include "config/LineReader.h"

#include "TempFile.h"
#include "ParamPrint.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// The file object has to outlive the read, so it is a named local. A failed open is recorded as a
// test failure, which keeps it apart from a file without data lines.
std::vector<std::string> DataLinesOf(const std::string& bytes)
{
    TempFile file(bytes);
    std::vector<std::string> lines;
    EXPECT_TRUE(ForEachDataLine(file.Path(), [&](const std::string& l) { lines.push_back(l); }));
    return lines;
}

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// Quoted makes the control bytes of a case visible in a failure message.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name << ' ' << Quoted(c.bytes); }

class LineDiscipline : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineDiscipline, HandsOverExactlyTheDataLines)
{
    EXPECT_EQ(DataLinesOf(GetParam().bytes), GetParam().lines);
}

// Long enough to show a reader with a small fixed buffer, which would hand over the line in
// pieces.
const std::string longLine(5000, 'k');

// The s suffix on BytesUnchanged matters: it keeps the NUL and the z after it, where a plain
// literal would end at the NUL. The name of a case becomes part of the test name, so it has to be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Files, LineDiscipline,
    ::testing::Values(
        LineCase{"Lf", "a 1\nb 2\n", {"a 1", "b 2"}},
        LineCase{"CrLf", "a 1\r\nb 2\r\n", {"a 1", "b 2"}},
        LineCase{"OnlyOneCrDropped", "x\r\r\n", {"x\r"}},
        LineCase{"InnerCrIsOrdinary", "a\rb\n\rc\r\n", {"a\rb", "\rc"}},
        LineCase{"LastLineWithoutLf", "a\nb", {"a", "b"}},
        LineCase{"CrAtEndWithoutLfKept", "a\nb\r", {"a", "b\r"}},
        LineCase{"EmptyLinesSkipped", "\n\r\n\na\n\n", {"a"}},
        LineCase{"CommentsInFirstColumn", "#c\n%c\n;c\na\n", {"a"}},
        LineCase{"BlankBeforeHashIsData", " #x\n\t;y\n", {" #x", "\t;y"}},
        LineCase{"BlankLineIsData", " \n\t\r\n", {" ", "\t"}},
        LineCase{"BytesUnchanged", "k \xE1\xE8\x9A\x00z\n"s, {"k \xE1\xE8\x9A\x00z"s}},
        LineCase{"LongLine", longLine + "\r\nend", {longLine, "end"}},
        LineCase{"EmptyFile", "", {}},
        LineCase{"CommentsOnly", "# a\n;b\r\n%", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineReader, UnopenableFileReturnsFalseWithoutLines)
{
    int calls = 0;
    const auto count = [&](const std::string&) { ++calls; };
    EXPECT_FALSE(ForEachDataLine(std::string(), count));
    EXPECT_FALSE(ForEachDataLine(TempFile::MissingPath(), count));
    EXPECT_EQ(calls, 0);
}

TEST(LineReader, StreamOverloadFollowsTheSameRules)
{
    std::istringstream in("#h\r\nk v\r\n\nlast");
    std::vector<std::string> lines;
    ForEachDataLine(in, [&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(lines, (std::vector<std::string>{"k v", "last"}));
}

TEST(LineReader, FirstLineWhateverItHolds)
{
    // The old text shows that the output is overwritten even on failure. An empty file and a
    // missing one both leave an empty string, so only the return value tells them apart.
    std::string line = "stale";
    {
        TempFile file("#en:English\r\nk v\n");
        EXPECT_TRUE(ReadFirstLine(file.Path(), line));
        EXPECT_EQ(line, "#en:English");
    }
    {
        TempFile empty("");
        EXPECT_TRUE(ReadFirstLine(empty.Path(), line));
        EXPECT_EQ(line, "");
    }
    line = "stale";
    EXPECT_FALSE(ReadFirstLine(TempFile::MissingPath(), line));
    EXPECT_EQ(line, "");
}

// Goes through all 256 byte values in ascending order, so the result also proves that no high
// byte, such as the no-break space 0xA0, counts as white.
TEST(WhiteByte, ExactlyTheSixClassicBytes)
{
    std::string white;
    for (int b = 0; b < 256; ++b)
        if (IsWhiteByte(static_cast<char>(b)))
            white += static_cast<char>(b);
    EXPECT_EQ(white, "\t\n\v\f\r ");
}

struct SplitCase {
    const char* name;
    std::string line;
    std::string key;
    std::string value;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name << ' ' << Quoted(c.line); }

class KeyValueSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(KeyValueSplit, DropsOneSeparatorAndKeepsTheRest)
{
    const KeyValue kv = SplitKeyValue(GetParam().line);
    EXPECT_EQ(kv.key, GetParam().key);
    EXPECT_EQ(kv.value, GetParam().value);
}

// White space before the key is skipped, then exactly one white byte is dropped after it: two
// blanks before 40 leave the value " 40". A line without a separator is all key, with an empty
// value.
INSTANTIATE_TEST_SUITE_P(
    Lines, KeyValueSplit,
    ::testing::Values(
        SplitCase{"Blank", "axis:x-gap 40", "axis:x-gap", "40"},
        SplitCase{"Tab", "axis:x-gap\t40", "axis:x-gap", "40"},
        SplitCase{"TwoBlanks", "axis:x-gap  40", "axis:x-gap", " 40"},
        SplitCase{"TabThenBlank", "k\t v", "k", " v"},
        SplitCase{"LeadingWhiteSkipped", " \t\v\fk v", "k", "v"},
        SplitCase{"TrailingKept", "k a b \t", "k", "a b \t"},
        SplitCase{"EqualsIsPartOfKey", "key=value", "key=value", ""},
        SplitCase{"KeyAlone", "k", "k", ""},
        SplitCase{"KeyAndSeparatorOnly", "k ", "k", ""},
        SplitCase{"CrSeparates", "k\rv", "k", "v"},
        SplitCase{"VtSeparates", "k\vv", "k", "v"},
        SplitCase{"NoBreakSpaceIsNotWhite", "k\xA0v", "k\xA0v", ""},
        SplitCase{"HighBytesKept", "k \xE8\xE1", "k", "\xE8\xE1"},
        SplitCase{"HashAsKey", " # comment", "#", "comment"},
        SplitCase{"WhiteOnly", " \t ", "", ""},
        SplitCase{"Empty", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The load merges into the table: b is replaced, "kept" stays, and a ends as 3 because its second
// line overwrites the first. The line with c alone still makes an entry, with an empty value.
TEST(KeyValueFile, LastOccurrenceWinsAndOtherKeysStay)
{
    TempFile file("# header\r\na 1\r\nb 2\r\na 3\r\n  c\r\n");
    std::map<std::string, std::string> table{{"kept", "x"}, {"b", "old"}};
    EXPECT_TRUE(LoadKeyValueFile(file.Path(), table));
    const std::map<std::string, std::string> expected{
        {"kept", "x"}, {"a", "3"}, {"b", "2"}, {"c", ""}};
    EXPECT_EQ(table, expected);
}

TEST(KeyValueFile, UnopenableLeavesTableAlone)
{
    std::map<std::string, std::string> table{{"a", "1"}};
    EXPECT_FALSE(LoadKeyValueFile("", table));
    EXPECT_FALSE(LoadKeyValueFile(TempFile::MissingPath(), table));
    EXPECT_EQ(table.size(), 1u);
}

} // namespace
