/*
 * Checks the file search from the mask comparison up to the listing and the step-by-step walk. The
 * fixture fills a private directory with names that match, names that nearly match and entries
 * that are not ordinary files, and makes it the working directory so that bare masks apply to it.
 * The expected lists and counts depend on exactly that set, so a file added there can change
 * several tests.
 */
#include "toolkit/FileSearch.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A star may stand for nothing, a question mark needs exactly one character. In
// "vorn-lang-a.txt.txt" the star has to reach past the first ".txt" to find the last one. The long
// row of letters makes a matcher that tries every split of the stars very slow.
TEST(MatchesMaskTest, WildCardsMatchTheWholeNameCaseSensitively)
{
    const struct {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"vorn-lang-en.txt", "vorn-lang-*.txt", true},
        {"vorn-lang-.txt", "vorn-lang-*.txt", true},
        {"vorn-lang-en.txt.bak", "vorn-lang-*.txt", false},
        {"xvorn-lang-en.txt", "vorn-lang-*.txt", false},
        {"Vorn-lang-en.txt", "vorn-lang-*.txt", false},
        {"vorn-lang-en.TXT", "vorn-lang-*.txt", false},
        {"vorn-lang-a.txt.txt", "vorn-lang-*.txt", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"abc", "*", true},
        {"", "*", true},
        {"abc", "**c", true},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

class FileSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number keeps parallel runs apart, and removing the directory first clears
        // what an aborted run with the same number left.
        dir_ = fs::temp_directory_path() / ("vorn-search-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        old_ = fs::current_path();
        fs::current_path(dir_);
        for (const char* name : {"vorn-lang-en.txt", "vorn-lang-de.txt", "vorn-lang-.txt",
                                 "Vorn-lang-fr.txt", "vorn-lang-it.TXT", "vorn-props.txt",
                                 ".vorn-lang-hidden.txt"})
            std::ofstream(name) << "x";
        // Of these four special entries only the link to a real file may be found; the directory,
        // the dangling link and the pipe match the mask by name alone.
        fs::create_directory("vorn-lang-dir.txt");
        fs::create_symlink("vorn-lang-en.txt", "vorn-lang-link.txt");
        fs::create_symlink("missing", "vorn-lang-dangling.txt");
        ::mkfifo("vorn-lang-fifo.txt", 0600);
    }
    void TearDown() override
    {
        // The working directory is left before it is removed, and the next test starts from the
        // old one.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    static std::vector<std::string> Sorted(std::vector<std::string> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }
    fs::path dir_, old_;
};

TEST_F(FileSearchTest, ListsOrdinaryMatchingFilesOfTheWorkingDirectory)
{
    const std::vector<std::string> want = {"vorn-lang-.txt", "vorn-lang-de.txt", "vorn-lang-en.txt",
                                           "vorn-lang-link.txt"};
    const std::vector<std::string> found = FindFiles("vorn-lang-*.txt");
    EXPECT_EQ(Sorted(found), want);

    // The order is the directory's own, the same on every search.
    EXPECT_EQ(FindFiles("vorn-lang-*.txt"), found);

    EXPECT_EQ(FindFiles(".vorn-*"), std::vector<std::string>{".vorn-lang-hidden.txt"});
    // The question mark takes "d" and the "e" must follow, so "en" does not match. The result is
    // the bare name, without the directory of the mask.
    EXPECT_EQ(Sorted(FindFiles(dir_.string() + "/vorn-lang-?e.txt")),
              (std::vector<std::string>{"vorn-lang-de.txt"}));
    EXPECT_TRUE(FindFiles("nothing-*.txt").empty());
    EXPECT_TRUE(FindFiles("no-such-dir/*").empty());
    EXPECT_TRUE(FindFiles("").empty());
}

TEST_F(FileSearchTest, FirstNextCloseWalkTheMatches)
{
    TSearchRec rec;
    std::vector<std::string> names;
    for (int r = FindFirst("vorn-*.txt", rec); r == 0; r = FindNext(rec)) {
        names.push_back(rec.Name);
        if (rec.Name == "vorn-props.txt") {
            EXPECT_EQ(rec.Size, 1);
        }
    }
    // The names ending in en, de and link, the one with nothing after the last dash, and
    // vorn-props.txt make five.
    EXPECT_EQ(names.size(), 5u);
    EXPECT_NE(FindNext(rec), 0);  // stays at the end
    FindClose(rec);
    FindClose(rec);  // closing twice is harmless

    // An abandoned search closes cleanly, and a new one starts from the top.
    ASSERT_EQ(FindFirst("vorn-*.txt", rec), 0);
    // The search begun on the line before is still open here, and the new one must not continue
    // it.
    ASSERT_EQ(FindFirst("vorn-props.txt", rec), 0);
    EXPECT_EQ(rec.Name, "vorn-props.txt");
    EXPECT_NE(FindNext(rec), 0);
    FindClose(rec);
    EXPECT_NE(FindFirst("*.none", rec), 0);
}

}  // namespace
