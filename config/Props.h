#pragma once
// The properties store: every setting as text under a text key (Windows-1250
// bytes, keys case-sensitive), built-in defaults first, then "vorn-props.txt".
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

extern std::map<std::string, std::string> Props;

// The 44 built-in settings in the order LoadProps assigns them.
const std::vector<std::pair<std::string, std::string>>& DefaultProps();

// Assigns the 44 defaults (other keys are kept), then reads the file's
// key-value lines over them. False for an empty name or an unreadable file.
bool LoadProps(const std::string& fileName);

// Tests: empties the store and assigns the 44 defaults, as at start-up
// without a settings file.
void ResetProps();

// An absent key reads as the empty text and is entered with an empty value.
std::string GetProp(const std::string& key);
// Valid until that entry is next assigned.
const char* GetPropCStr(const std::string& key);
// Decimal, 32-bit, saturating; leading white space and one sign allowed, reading
// stops at the first non-digit ("0x10" -> 0, "12.7" -> 12); no digit gives 0.
int GetPropInt(const std::string& key);
// A Windows colour 0x00BBGGRR: "0x"/"0X" + hexadecimal (low 24 bits kept), or
// one of "white", "black", "red", "green", "blue", "gray" exactly; else black.
std::uint32_t GetPropColor(const std::string& key);

// The conversions behind GetPropInt and GetPropColor, for any text.
int PropTextToInt(const std::string& text) noexcept;
std::uint32_t PropTextToColor(const std::string& text) noexcept;
