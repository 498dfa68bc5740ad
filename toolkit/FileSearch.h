#pragma once
// Wild-card search of a directory, first / next / close as the class library
// offers it. Qt-free.
// Patterns: "*" any run of characters, "?" one character, matched
// case-sensitively against the whole name; a directory part before the last
// "/" names the directory (default: the working directory). Only ordinary files
// (also through symbolic links) are listed; directories, special files and
// hidden files (a name beginning with ".") are not, unless the pattern itself
// begins with ".". The order is the order in which the file system returns them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SearchState;

struct TSearchRec {
    std::string Name;       // file name without its directory, native bytes
    std::int64_t Size = 0;  // bytes
    std::shared_ptr<SearchState> state;  // the open search
};

// 0 when a file was found (rec filled), otherwise non-zero and the search is closed.
int FindFirst(const std::string& pattern, TSearchRec& rec);
int FindNext(TSearchRec& rec);
// Ends the search; harmless when it already ended.
void FindClose(TSearchRec& rec);

// All names matching the pattern, in file-system order.
std::vector<std::string> FindFiles(const std::string& pattern);

// Wild-card match of a whole name ("*", "?"), case-sensitive.
bool MatchesMask(const std::string& name, const std::string& mask);
