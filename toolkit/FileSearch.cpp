/*
 * Walks one directory entry by entry and hands out the ordinary files whose names match a
 * wild-card pattern. FindFirst splits the pattern at its last slash, opens the directory and keeps
 * the stream in the caller's record; FindNext reads on from that stream. When the entries run out,
 * or FindClose is called, the record lets go of the state and its destructor closes the directory.
 */
#include "toolkit/FileSearch.h"

#include <dirent.h>
#include <sys/stat.h>

struct SearchState {
    DIR* dir = nullptr;
    std::string directory;  // with a trailing "/", empty for the working directory
    std::string mask;
    ~SearchState()
    {
        if (dir)
            closedir(dir);
    }
};

bool MatchesMask(const std::string& name, const std::string& mask)
{
    // Greedy match with one back-tracking point: linear for any number of "*".
    std::size_t n = 0, m = 0, starM = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (starM != std::string::npos) {
            // A mismatch after a "*" lets the star take one more character and tries again: with
            // "*ab" against "aab" the "b" fails at index 1, so matching restarts with name index 1
            // against the "a".
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up; what is left of the mask may only be stars, which match nothing.
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

namespace {
bool NextMatch(SearchState& st, TSearchRec& rec)
{
    const bool showHidden = !st.mask.empty() && st.mask[0] == '.';
    while (dirent* e = readdir(st.dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || (name[0] == '.' && !showHidden))
            continue;
        if (!MatchesMask(name, st.mask))
            continue;
        struct stat sb {};
        // An entry that vanished since readdir, or a dangling link, fails stat and is skipped.
        if (stat((st.directory + name).c_str(), &sb) != 0 || !S_ISREG(sb.st_mode))
            continue;
        rec.Name = name;
        rec.Size = static_cast<std::int64_t>(sb.st_size);
        return true;
    }
    return false;
}
}  // namespace

int FindFirst(const std::string& pattern, TSearchRec& rec)
{
    FindClose(rec);
    auto st = std::make_shared<SearchState>();
    const std::size_t slash = pattern.rfind('/');
    if (slash != std::string::npos) {
        st->directory = pattern.substr(0, slash + 1);
        st->mask = pattern.substr(slash + 1);
    } else {
        st->mask = pattern;
    }
    st->dir = opendir(st->directory.empty() ? "." : st->directory.c_str());
    // rec.state is still empty here, so a later FindNext also answers 1; a directory opened for an
    // empty mask is closed as st goes out of scope.
    if (!st->dir || st->mask.empty())
        return 1;
    rec.state = st;
    if (NextMatch(*st, rec))
        return 0;
    FindClose(rec);
    return 1;
}

int FindNext(TSearchRec& rec)
{
    if (!rec.state)
        return 1;
    if (NextMatch(*rec.state, rec))
        return 0;
    FindClose(rec);
    return 1;
}

void FindClose(TSearchRec& rec) { rec.state.reset(); }

std::vector<std::string> FindFiles(const std::string& pattern)
{
    std::vector<std::string> names;
    TSearchRec rec;
    for (int r = FindFirst(pattern, rec); r == 0; r = FindNext(rec))
        names.push_back(rec.Name);
    FindClose(rec);
    return names;
}
