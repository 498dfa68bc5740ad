#include "config/TextFile.h"

#include "config/LineReader.h"
#include "FileSizeLimit.h"
#include "SparseFile.h"
#include "TempDir.h"
#include "TempFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p)
{
    // Binary mode keeps CR LF pairs as they are. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes are there for the next one.
    std::ofstream(p, std::ios::binary) << bytes;
}

std::vector<std::string> SortedEntries(const TempDir& dir)
{
    std::vector<std::string> names = dir.Entries();
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> LinesOf(const std::string& fileName)
{
    std::vector<std::string> lines;
    // The result is checked here because a file that could not be read would otherwise look just
    // like one without lines.
    EXPECT_TRUE(ForEachDataLine(fileName, [&](const std::string& l) { lines.push_back(l); }));
    return lines;
}

// --- what is opened -------------------------------------------------------------

TEST(OpenRegularFile, OnlyARegularFileIsOpened)
{
    TempDir dir;
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    WriteBytes(dir / "file", "a\n");
    fs::create_symlink(dir / "file", dir / "link");

    // A FIFO without a writer would block an ordinary open for ever.
    for (const fs::path& p : {fifo, dir / "folder", fs::path("/dev/null"), fs::path("/dev/zero"), dir / "missing"}) {
        EXPECT_EQ(OpenRegularFile(p.string()), -1) << p;
        EXPECT_FALSE(ForEachDataLine(p.string(), [](const std::string&) {})) << p;
    }
    EXPECT_EQ(OpenRegularFile(""), -1);
    for (const fs::path& p : {dir / "file", dir / "link"}) {
        // The caller owns the descriptor and has to close it. The link is followed, so it opens
        // just like the file it points to.
        const int fd = OpenRegularFile(p.string());
        EXPECT_GE(fd, 0) << p;
        ::close(fd);
        EXPECT_EQ(LinesOf(p.string()), std::vector<std::string>{"a"});
    }
}

// --- how lines are read ---------------------------------------------------------------

struct Read {
    // Becomes part of the gtest test name, so it must be unique in the list and made of letters
    // and digits only.
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// Prints the name alone, because the bytes of one case run to 3 MiB.
void PrintTo(const Read& r, std::ostream* os) { *os << r.name; }

class LineFileCases : public ::testing::TestWithParam<Read> {};

TEST_P(LineFileCases, Lines)
{
    TempFile file(GetParam().bytes);
    EXPECT_EQ(LinesOf(file.Path()), GetParam().lines);
}

// The two sides of the limit: a line of exactly MaxLineLength bytes is kept whole, one byte more
// and it is dropped.
const std::string longest(MaxLineLength, 'k');
const std::string tooLong(MaxLineLength + 1, 'k');

// A line that is too long vanishes entirely: neither its beginning nor its tail turns up, and
// reading goes on after the next LF. The mark has to be skipped before comments are recognised, or
// "# c" would count as data. "\xBF" "b" is split because b is a hex digit and would join the
// escape.
INSTANTIATE_TEST_SUITE_P(
    Files, LineFileCases,
    ::testing::Values(Read{"ByteOrderMarkSkipped", "\xEF\xBB\xBFkey 1\nb\n", {"key 1", "b"}},
                      Read{"ByteOrderMarkBeforeAComment", "\xEF\xBB\xBF# c\nb\n", {"b"}},
                      Read{"OnlyAtTheStart", "a\n\xEF\xBB\xBF" "b\n", {"a", "\xEF\xBB\xBF" "b"}},
                      Read{"ByteOrderMarkAlone", "\xEF\xBB\xBF", {}},
                      Read{"LongestLineKept", longest + "\nb", {longest, "b"}},
                      Read{"TooLongLineSkipped", "a\n" + tooLong + "\r\nb\n", {"a", "b"}},
                      Read{"TooLongLastLineSkipped", "a\n" + tooLong, {"a"}},
                      Read{"HugeLineSkipped", "a\n" + std::string(3 * 1024 * 1024, '\0') + "\nb", {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineFile, ByteOrderMarkAloneIsAnEmptyFile)
{
    TempFile file("\xEF\xBB\xBF");
    LineFile in(file.Path());
    std::string line;
    bool endedByLf = true;
    // The mark is consumed without yielding a line, so the very first call already reports the
    // end.
    EXPECT_FALSE(in.Next(line, endedByLf));
}

TEST(LineFile, FirstLineTooLongReadsAsEmpty)
{
    TempFile file(tooLong + "\n#en:English\n");
    // The old content shows that the reader overwrites its output even when the first line is
    // dropped. The header in the second line must not move up and pass for the first.
    std::string line = "stale";
    EXPECT_TRUE(ReadFirstLine(file.Path(), line));
    EXPECT_EQ(line, "");
    TempFile marked("\xEF\xBB\xBF#en:English\r\nx y\n");
    EXPECT_TRUE(ReadFirstLine(marked.Path(), line));
    EXPECT_EQ(line, "#en:English");
}

// --- how much is read ---------------------------------------------------------------

// Bytes this process has read so far, as the kernel counts them; 0 where it does not.
std::uint64_t BytesReadSoFar()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

TEST(LineFile, ReadingEndsAtTheByteBound)
{
    TempFile file("a\nbb\nccc\n");
    LineFile in(file.Path(), 4);
    std::string line;
    bool endedByLf = false;
    ASSERT_TRUE(in.Next(line, endedByLf));
    EXPECT_EQ(line, "a");
    ASSERT_TRUE(in.Next(line, endedByLf));
    EXPECT_EQ(line, "bb");  // cut by the bound: the last line
    EXPECT_FALSE(endedByLf);
    EXPECT_FALSE(in.Next(line, endedByLf));
}

// A data line that ends at the bound is read; what lies past it is not.
TEST(LineReader, TextFileIsReadUpToItsSizeBound)
{
    TempDir dir;
    const std::string path = (dir / "huge.txt").string();
    const std::string last = "\nlast line\n";
    ASSERT_TRUE(WriteSparseFile(path, MaxTextFileSize + 4096,
                                {{0, "first line\n"},
                                 {MaxTextFileSize - last.size(), last},
                                 {MaxTextFileSize, "past the bound\n"}}));
    EXPECT_EQ(LinesOf(path), (std::vector<std::string>{"first line", "last line"}));
}

// /proc/self/pagemap claims the size 0 and gives data far beyond the bound.
TEST(LineReader, FileThatNeverEndsIsReadUpToTheBound)
{
    const std::string never = "/proc/self/pagemap";
    if (::access(never.c_str(), R_OK) != 0 || BytesReadSoFar() == 0)
        GTEST_SKIP() << "no " << never << " or no count of bytes read";
    std::uint64_t before = BytesReadSoFar();
    EXPECT_TRUE(ForEachDataLine(never, [](const std::string&) {}));
    EXPECT_LE(BytesReadSoFar() - before, MaxTextFileSize + 64 * 1024);

    // The first line of a language file is read only up to the line cap.
    TempDir dir;
    const std::string path = (dir / "vorn-lang-zz.txt").string();
    ASSERT_TRUE(WriteSparseFile(path, 64ull * 1024 * 1024, {{0, "#zz:"}}));
    std::string line = "stale";
    for (const std::string& name : {path, never}) {
        before = BytesReadSoFar();
        EXPECT_TRUE(ReadFirstLine(name, line)) << name;
        EXPECT_LE(BytesReadSoFar() - before, MaxLineLength + 64 * 1024) << name;
    }
    ReadFirstLine(path, line);
    EXPECT_EQ(line, "");  // too long to keep
}

// --- replacing a file -------------------------------------------------------------------

bool WriteText(std::FILE* f, const std::string& text)
{
    // A full count means only that stdio accepted the bytes; an error can still surface when the
    // buffer is flushed, after the writer has returned true.
    return std::fwrite(text.data(), 1, text.size(), f) == text.size();
}

TEST(ReplaceFile, NewFileWritten)
{
    TempDir dir;
    const fs::path out = dir / "values.csv";
    EXPECT_EQ(ReplaceFile(out.string(), [](std::FILE* f) { return WriteText(f, "new\r\n"); }), ReplaceResult::Replaced);
    EXPECT_EQ(ReadBytes(out), "new\r\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"values.csv"});
    // The umask can be read only by setting it, so it is set to 0 and put back at once. With a
    // mask of 022 the new file must have mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(fs::status(out).permissions(), static_cast<fs::perms>(0666 & ~mask));
}

TEST(ReplaceFile, FailedWriteLeavesTheOldFileAsItWas)
{
    TempDir dir;
    const fs::path out = dir / "values.csv";
    const std::string old(9500, 'o');
    WriteBytes(out, old);
    // A full disk: the buffered bytes fail when they are flushed.
    {
        // The new content of 9500 bytes does not fit under 4096. The object lives in this block
        // only, so the next case, where the writer itself gives up, stands apart from it.
        FileSizeLimit limit(4096);
        EXPECT_EQ(ReplaceFile(out.string(), [](std::FILE* f) { return WriteText(f, std::string(9500, 'n')); }),
                  ReplaceResult::CannotWrite);
    }
    // A writer that gives up half-way.
    EXPECT_EQ(ReplaceFile(out.string(), [](std::FILE* f) { return WriteText(f, "half") && false; }),
              ReplaceResult::CannotWrite);
    EXPECT_EQ(ReadBytes(out), old);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"values.csv"});  // no temporary file left
}

TEST(ReplaceFile, ExistingFileKeepsItsPermissionsAndLinks)
{
    TempDir dir;
    const fs::path out = dir / "values.csv";
    WriteBytes(out, "old");
    fs::permissions(out, static_cast<fs::perms>(0640));
    fs::create_symlink(out, dir / "link.csv");
    // The path given is the link, yet the file behind it must change. Renaming a new file over the
    // given path would replace the link itself and leave values.csv with its old content.
    EXPECT_EQ(ReplaceFile((dir / "link.csv").string(), [](std::FILE* f) { return WriteText(f, "new"); }),
              ReplaceResult::Replaced);
    EXPECT_TRUE(fs::is_symlink(dir / "link.csv"));
    EXPECT_EQ(ReadBytes(out), "new");
    EXPECT_EQ(fs::status(out).permissions(), static_cast<fs::perms>(0640));
}

// A link is followed as opening it for writing would: through a chain, also to a
// file that is not there yet; a loop or a missing folder is not created.
TEST(ReplaceFile, LinkToNothingGetsTheFileWhereItPoints)
{
    TempDir dir;
    fs::create_directory(dir / "sub");
    fs::create_symlink("sub/values.csv", dir / "dangling.csv");  // relative to the link's folder
    fs::create_symlink(dir / "dangling.csv", dir / "chain.csv");
    EXPECT_EQ(ReplaceFile((dir / "chain.csv").string(), [](std::FILE* f) { return WriteText(f, "new"); }),
              ReplaceResult::Replaced);
    EXPECT_TRUE(fs::is_symlink(dir / "chain.csv"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.csv"));
    EXPECT_EQ(ReadBytes(dir / "sub" / "values.csv"), "new");
    EXPECT_EQ(SortedEntries(dir), (std::vector<std::string>{"chain.csv", "dangling.csv", "sub"}));
}

TEST(ReplaceFile, LinkThatCannotBeResolvedIsLeftAlone)
{
    TempDir dir;
    fs::create_symlink("b.csv", dir / "a.csv");
    fs::create_symlink("a.csv", dir / "b.csv");
    fs::create_symlink("self.csv", dir / "self.csv");
    fs::create_symlink("missing/values.csv", dir / "nofolder.csv");
    WriteBytes(dir / "file", "x");
    fs::create_symlink("file/values.csv", dir / "notfolder.csv");
    int calls = 0;
    const auto write = [&](std::FILE*) { return ++calls > 0; };
    for (const char* name : {"a.csv", "self.csv", "nofolder.csv", "notfolder.csv"}) {
        EXPECT_EQ(ReplaceFile((dir / name).string(), write), ReplaceResult::CannotCreate) << name;
        EXPECT_TRUE(fs::is_symlink(dir / name)) << name;
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(fs::read_symlink(dir / "a.csv"), "b.csv");
    EXPECT_EQ(fs::read_symlink(dir / "b.csv"), "a.csv");
    EXPECT_EQ(SortedEntries(dir),
              (std::vector<std::string>{"a.csv", "b.csv", "file", "nofolder.csv", "notfolder.csv", "self.csv"}));
}

// The temporary file's name fits beside the longest name a folder takes.
TEST(ReplaceFile, LongestNameIsWritten)
{
    TempDir dir;
    const std::string longest(255, 'v');
    EXPECT_EQ(ReplaceFile((dir / longest).string(), [](std::FILE* f) { return WriteText(f, "new"); }),
              ReplaceResult::Replaced);
    EXPECT_EQ(ReadBytes(dir / longest), "new");
    std::string czech;
    for (int i = 0; i < 127; ++i)
        czech += "\xC5\xA1";  // š in UTF-8: 254 bytes
    WriteBytes(dir / czech, "old");
    EXPECT_EQ(ReplaceFile((dir / czech).string(), [](std::FILE* f) { return WriteText(f, "new") && false; }),
              ReplaceResult::CannotWrite);
    EXPECT_EQ(ReadBytes(dir / czech), "old");
    EXPECT_EQ(ReplaceFile((dir / czech).string(), [](std::FILE* f) { return WriteText(f, "new"); }),
              ReplaceResult::Replaced);
    EXPECT_EQ(ReadBytes(dir / czech), "new");
    EXPECT_EQ(SortedEntries(dir), (std::vector<std::string>{longest, czech}));  // no temporary file left
}

TEST(ReplaceFile, OnlyARegularFileIsReplaced)
{
    TempDir dir;
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    int calls = 0;
    // Would report success if it ran, so the failures below come from the target being refused,
    // and the counter shows that the writer was never called.
    const auto write = [&](std::FILE*) { return ++calls > 0; };
    for (const fs::path& p : {fifo, dir / "folder", fs::path("/dev/null"), dir / "missing" / "values.csv"}) {
        EXPECT_EQ(ReplaceFile(p.string(), write), ReplaceResult::CannotCreate) << p;
    }
    EXPECT_EQ(calls, 0);
    // A rename can put a plain file where a FIFO was, so the test also checks that the target kept
    // its type.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

}  // namespace
