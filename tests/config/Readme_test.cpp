// The README documents every setting and shows a settings and a language file;
// they must follow the built-in tables, or a user copies keys that do nothing
// and defaults that are not.
#include "config/LineReader.h"
#include "config/Props.h"
#include "config/Texts.h"
#include "Readme.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Trim(const std::string& s)
{
    // Blanks and backquotes go from both ends only. For " `program:lang` " b is 2 and e is 13,
    // which leaves the 12 characters of the key. A cell with nothing else in it has no b and gives
    // an empty string.
    const auto b = s.find_first_not_of(" `");
    const auto e = s.find_last_not_of(" `");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The rows of the table headed "| key | default | what it changes |": key and default.
std::vector<std::pair<std::string, std::string>> SettingsTable()
{
    const std::vector<std::string> lines = ReadmeLines();
    std::vector<std::pair<std::string, std::string>> rows;
    // If the heading is not found, i ends at lines.size(), the loop below does not run and the
    // result is empty, which the caller reports.
    std::size_t i = 0;
    while (i < lines.size() && lines[i].rfind("| key | default |", 0) != 0)
        ++i;
    // The step of 2 passes the heading and the separator row under it. The table ends at the first
    // line that does not begin with a bar.
    for (i += 2; i < lines.size() && lines[i].rfind("|", 0) == 0; ++i) {
        std::vector<std::string> cells;
        // The leading bar is cut off first, or the split would yield an empty cell before the key.
        std::stringstream row(lines[i].substr(1));
        for (std::string cell; std::getline(row, cell, '|');)
            cells.push_back(Trim(cell));
        // Just the first two cells are used, so a bar inside the description does no harm, whereas
        // one inside a key or default would shift the columns.
        if (cells.size() >= 2)
            rows.emplace_back(cells[0], cells[1]);
    }
    return rows;
}

TEST(Readme, SettingsTableListsEveryBuiltInKeyWithItsDefaultInOrder)
{
    const auto table = SettingsTable();
    ASSERT_FALSE(table.empty()) << "no settings table in " << VORN_README;

    std::vector<std::string> tableKeys;
    for (const auto& [key, value] : table)
        tableKeys.push_back(key);
    std::vector<std::string> builtInKeys;
    for (const auto& [key, value] : DefaultProps()) {
        builtInKeys.push_back(key);
        // Stays in place when no row has the key, so the failure names the missing setting instead
        // of comparing against an empty default.
        std::string documented = "(missing)";
        for (const auto& [k, v] : table)
            if (k == key)
                documented = v;
        EXPECT_EQ(documented, value) << "README default of " << key;
    }
    // The loop above looks up built-in keys only. This comparison also catches rows for unknown
    // keys, repeated rows and a different order.
    EXPECT_EQ(tableKeys, builtInKeys) << "the README table lists other keys, or another order";
}

TEST(Readme, SettingsExampleUsesOnlyBuiltInKeys)
{
    const std::string example = ReadmeBlock("# vorn-props.txt");
    ASSERT_FALSE(example.empty()) << "no settings example in " << VORN_README;
    std::set<std::string> known;
    for (const auto& [key, value] : DefaultProps())
        known.insert(key);
    std::istringstream in(example);
    int settings = 0;
    ForEachDataLine(in, [&](const std::string& line) {
        const KeyValue kv = SplitKeyValue(line);
        EXPECT_TRUE(known.count(kv.key)) << "unknown key in the README example: " << kv.key;
        // One separator is removed after the key, so a second blank would end up in the value, and
        // a colour name with a blank at either end reads as black.
        EXPECT_FALSE(kv.value.empty() || kv.value.front() == ' ' || kv.value.back() == ' ') << kv.key;
        ++settings;
    });
    // Without this an example that holds nothing but comments would pass, since the checks above
    // would not run.
    EXPECT_GT(settings, 0);
}

TEST(Readme, LanguageExampleTranslatesBuiltInTexts)
{
    const std::string path = ReadmeBlockFile("#en:English", "vorn-lang-en.txt");
    const LanguageHeader header = ReadLanguageHeader(path);
    EXPECT_EQ(header.code, "en");
    EXPECT_EQ(header.name, "English");

    std::set<std::string> known;
    for (const auto& [key, value] : DefaultTexts())
        known.insert(key);
    std::istringstream in(ReadmeBlock("#en:English"));
    int texts = 0;
    ForEachDataLine(in, [&](const std::string& line) {
        EXPECT_TRUE(known.count(SplitKeyValue(line).key)) << "unknown text key in the README example: " << line;
        ++texts;
    });
    // Guards against an example without any data lines, for which the key check would never run.
    EXPECT_GT(texts, 0);
    ASSERT_TRUE(LoadTexts(path));
    EXPECT_EQ(GetText("menu:materials"), "&Materials");
    // The text table is global, so the built-in texts are put back for whichever test runs next.
    LoadTexts("");
}

}  // namespace
