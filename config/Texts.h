#pragma once
// The text table: every interface text that changes with the language, looked
// up by key. 97 built-in Czech texts (Windows-1250 bytes); a language file
// "vorn-lang-<code>.txt" replaces any of them. Usable without any window; the
// settings window exposes this same map as TSettingsForm::texts.
#include <map>
#include <string>
#include <utility>
#include <vector>

// Empty until the first LoadTexts; entries are never removed while running.
extern std::map<std::string, std::string> TextTable;

// The 97 built-in texts, Windows-1250, in the order LoadTexts stores them.
const std::vector<std::pair<std::string, std::string>>& DefaultTexts();

// Stores the 97 built-in texts first (other keys are kept), then reads the
// language file's key-value lines over them. False for an empty name or a file
// that cannot be opened (the built-in texts are then in force).
bool LoadTexts(const std::string& fileName);

// An absent key reads as the empty text and stays in the table with it.
std::string GetText(const std::string& key);

// Header line of a language file: one character (any), the code up to the
// first ':', the display name after it to the end of the line (further colons
// included). A file that cannot be opened gives an empty code and name; a line
// without ':' gives everything after the first character as the code.
struct LanguageHeader {
    std::string code;
    std::string name;
};
LanguageHeader ReadLanguageHeader(const std::string& fileName);
