#include "TextFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFile(const std::string& fileName)
{
    if (fileName.empty())
        return -1;
    // Checked before opening (opening a device may do something) and again on
    // what was opened, which may have been swapped in; O_NONBLOCK keeps the
    // opening of a FIFO from waiting for a writer.
    struct stat st {};
    if (stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

LineFile::LineFile(const std::string& fileName, std::uint64_t maxBytes)
    : fd_(OpenRegularFile(fileName)), left_(maxBytes)
{
}

LineFile::LineFile(std::istream& in) : in_(&in) {}

LineFile::~LineFile()
{
    if (fd_ >= 0)
        close(fd_);
}

bool LineFile::Fill()
{
    pos_ = end_ = 0;
    if (atEnd_)
        return false;
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer_, left_));
    if (want > 0 && in_) {
        in_->read(buffer_, static_cast<std::streamsize>(want));
        end_ = static_cast<std::size_t>(in_->gcount());
    } else if (want > 0 && fd_ >= 0) {
        ssize_t n;
        do
            n = read(fd_, buffer_, want);
        while (n < 0 && errno == EINTR);
        end_ = n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    left_ -= end_;
    if (end_ == 0) {
        atEnd_ = true;
        return false;
    }
    if (atStart_) {
        atStart_ = false;
        // A short first read is only possible at the end of the file.
        if (end_ >= 3 && std::memcmp(buffer_, "\xEF\xBB\xBF", 3) == 0)
            pos_ = 3;
    }
    return true;
}

bool LineFile::Next(std::string& line, bool& endedByLf)
{
    line.clear();
    endedByLf = false;
    bool tooLong = false;
    bool any = false;
    while (true) {
        if (pos_ == end_) {
            if (!Fill()) {
                if (tooLong)
                    ++skipped_;
                return any && !tooLong;  // false: nothing left, or a last line too long to keep
            }
            if (pos_ == end_)
                continue;  // a byte-order mark was all there was
        }
        any = true;
        const char* from = buffer_ + pos_;
        const char* lf = static_cast<const char*>(std::memchr(from, '\n', end_ - pos_));
        const std::size_t n = lf ? static_cast<std::size_t>(lf - from) : end_ - pos_;
        if (!tooLong) {
            if (line.size() + n > MaxLineLength) {
                tooLong = true;
                line.clear();
                line.shrink_to_fit();
            } else {
                line.append(from, n);
            }
        }
        pos_ += n;
        if (lf) {
            ++pos_;
            if (!tooLong) {
                endedByLf = true;
                return true;
            }
            // Skipped: start over with the next line.
            ++skipped_;
            tooLong = false;
            any = false;
        }
    }
}

namespace {

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The file a name stands for, as opening it for writing would find it: a chain
// of symbolic links is followed to its end, which need not exist yet, so that
// the links stay. Nothing for a loop, a chain too long or a name that cannot be
// looked at.
std::optional<std::string> ResolvedTarget(const std::string& fileName)
{
    constexpr int MaxLinks = 40;  // as the kernel follows them
    std::string path = fileName;
    for (int links = 0; links <= MaxLinks; ++links) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0)
            return errno == ENOENT ? std::optional<std::string>(path) : std::nullopt;
        if (!S_ISLNK(st.st_mode))
            return path;
        std::string to(PATH_MAX, '\0');
        const ssize_t n = readlink(path.c_str(), to.data(), to.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= to.size())
            return std::nullopt;
        to.resize(static_cast<std::size_t>(n));
        path = to.front() == '/' ? to : DirectoryOf(path) + "/" + to;
    }
    return std::nullopt;
}

mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

ReplaceResult ReplaceFile(const std::string& fileName, const std::function<bool(std::FILE*)>& write)
{
    if (fileName.empty())
        return ReplaceResult::CannotCreate;
    const std::optional<std::string> resolved = ResolvedTarget(fileName);
    if (!resolved)
        return ReplaceResult::CannotCreate;
    const std::string& target = *resolved;
    struct stat st {};
    const bool exists = stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return ReplaceResult::CannotCreate;  // a directory, FIFO or device is never replaced
    if (exists && access(target.c_str(), W_OK) != 0)
        return ReplaceResult::CannotCreate;  // a file the user may not write stays as it is

    // Hidden beside the target, where a rename is atomic; short, so that it fits
    // beside the longest name a folder takes.
    std::string temp = DirectoryOf(target) + "/.vorn-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return ReplaceResult::CannotCreate;
    if (exists) {
        // Ownership can only be kept by a privileged process; the mode always.
        if (fchown(fd, st.st_uid, st.st_gid) != 0) {
            // not privileged: the new file belongs to the user who exports
        }
        fchmod(fd, st.st_mode & 07777);
    } else {
        fchmod(fd, NewFileMode());
    }
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(temp.c_str());
        return ReplaceResult::CannotCreate;
    }
    bool ok = write(file);
    ok = std::fflush(file) == 0 && ok;
    ok = !std::ferror(file) && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok)
        ok = rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return ReplaceResult::CannotWrite;
    }
    // The new name itself reaches the disk with the directory.
    const int dir = open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return ReplaceResult::Replaced;
}
