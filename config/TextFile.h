#pragma once
// Opening and reading the text files vorn reads (settings, language, palette,
// database, measured values), and replacing the file an export writes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iosfwd>
#include <string>

// No real line of these files comes near this; a longer one is skipped whole,
// so that a file without line ends cannot fill the memory.
constexpr std::size_t MaxLineLength = 64 * 1024;

// No real settings, language, palette or database file comes near this size;
// what lies past it is not read, as if the rest of the file could not be read,
// so that a huge file, or one that never ends, is read in bounded time.
constexpr std::uint64_t MaxTextFileSize = 256ull * 1024 * 1024;

// Opens the named file for reading, or gives -1: only a regular file is opened
// (a directory, a FIFO, a device is not), and the opening never blocks.
int OpenRegularFile(const std::string& fileName);

// Reads a file line by line, bytes as stored: a line ends at LF, which is not
// part of it; the last line needs no LF. A UTF-8 byte-order mark at the start
// of the file is skipped. Lines longer than MaxLineLength are skipped; the
// lines after them are read. A read error ends the file, and so does the
// maxBytes-th byte: the line it cuts is the last one.
class LineFile {
public:
    explicit LineFile(const std::string& fileName, std::uint64_t maxBytes = UINT64_MAX);
    // The same over a stream that is already open.
    explicit LineFile(std::istream& in);
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    bool IsOpen() const { return fd_ >= 0 || in_ != nullptr; }
    // The next line; endedByLf tells whether a LF ended it. False at the end.
    bool Next(std::string& line, bool& endedByLf);
    // How many lines were skipped for their length so far.
    std::size_t SkippedLines() const { return skipped_; }

private:
    bool Fill();

    int fd_ = -1;
    std::istream* in_ = nullptr;
    std::uint64_t left_ = UINT64_MAX;  // bytes still to be read
    char buffer_[16 * 1024];
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool atStart_ = true;
    std::size_t skipped_ = 0;
};

// Writes a file through write and puts it in place of fileName only once it is
// completely on the disk: the bytes go to a new file in the same directory,
// which is flushed, synced and renamed over the target; on any failure it is
// removed and an existing target stays exactly as it was. An existing target
// keeps its permissions. A symbolic link stays: the file it points to is written,
// also when it is not there yet; a loop or a link that cannot be followed is
// CannotCreate.
enum class ReplaceResult { Replaced, CannotCreate, CannotWrite };
ReplaceResult ReplaceFile(const std::string& fileName, const std::function<bool(std::FILE*)>& write);
