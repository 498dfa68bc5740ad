#pragma once
// The one reader of the program's four text files (settings, language, palette,
// database): bytes exactly as stored, no code-page conversion, LF or CR LF ends.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

// Blank, TAB, LF, VT, FF and CR: the classic white space, independent of locale
// and of the signedness of char.
bool IsWhiteByte(char c) noexcept;

// Calls onDataLine for every data line: empty lines and lines whose first byte
// is '#', '%' or ';' are skipped. A line ends at LF; exactly one CR directly
// before that LF is dropped, any other CR stays. The last line needs no LF.
using DataLineHandler = std::function<void(const std::string& line)>;
void ForEachDataLine(std::istream& in, const DataLineHandler& onDataLine);

// Opens the file (a regular file only, see OpenRegularFile) and reads it as
// above, up to MaxTextFileSize bytes; a byte-order mark at its start is skipped
// and lines longer than MaxLineLength are skipped. Returns false for an empty
// name or a file that cannot be opened (onDataLine is then never called), true
// once the reading has ended, also when no data line was found.
bool ForEachDataLine(const std::string& fileName, const DataLineHandler& onDataLine);

// Reads the first line of the file (with the same line-end rule), whatever it
// holds; an empty file, or a first line longer than MaxLineLength, gives the
// empty line, and nothing past that length is read. Returns false when the name
// is empty or the file cannot be opened (line is then emptied).
bool ReadFirstLine(const std::string& fileName, std::string& line);

// Key-value line of the settings and language files: leading white space is
// skipped, the key runs to the next white-space byte, exactly that one byte is
// dropped and the rest of the line is the value, unchanged.
struct KeyValue {
    std::string key;
    std::string value;
};
KeyValue SplitKeyValue(std::string_view line);

// Reads every data line of the file as a key-value line into table (entry
// created or replaced; the last occurrence wins). Nothing is removed from
// table. Same result as ForEachDataLine.
bool LoadKeyValueFile(const std::string& fileName, std::map<std::string, std::string>& table);
