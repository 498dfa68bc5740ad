/*
 * Keeps the settings as text in one global map and converts a value to a number or colour each
 * time it is asked for, so a changed entry counts from the next read on. Loading lays the file's
 * lines over the defaults, so a key the file leaves out still has its built-in value. LoadProps or
 * ResetProps has to run before the getters, or a default key reads as empty text, 0 or black. The
 * getters index the map with operator[], so even a read may insert and needs the same exclusive
 * access as a write.
 */
#include "Props.h"

#include "LineReader.h"

#include <climits>

std::map<std::string, std::string> Props;

const std::vector<std::pair<std::string, std::string>>& DefaultProps()
{
    static const std::vector<std::pair<std::string, std::string>> defaults = {
        {"program:lang", "cs"},
        {"program:number-values", "1000"},
        {"export:step", "5"},
        {"program:min-width", "600"},
        {"program:min-height", "450"},
        {"program:width", "800"},
        {"program:height", "600"},
        {"canvas:background-color", "white"},
        {"axis:active-color", "black"},
        {"axis:inactive-color", "gray"},
        {"axis:grid-color", "gray"},
        {"canvas:color-file", "vorn-colors.txt"},
        {"font:greek", "Symbol"},
        {"axis:min-exp", "-1"},
        {"axis:max-exp", "15"},
        {"axis:default-min-exp", "0"},
        {"axis:default-max-exp", "14"},
        {"axis:select-tolerance", "25"},
        {"axis-ver:opt-pitch", "70"},
        {"axis-hor:opt-pitch", "70"},
        {"axis:arrow-height", "11"},
        {"axis:arrow-enlargement", "15"},
        {"axis:hor-name-offset", "-5"},
        {"axis:ver-name-offset", "-5"},
        {"axis-ver:top-trunc", "30"},
        {"axis:width", "1"},
        {"axis:hor-values-offset", "10"},
        {"axis:left-values-offset", "-30"},
        {"axis:right-values-offset", "5"},
        {"axis:values-height", "14"},
        {"axis:desc-height", "16"},
        {"axis:desc-greek-height", "12"},
        {"axis:grid-width", "1"},
        {"axis:x-gap", "35"},
        {"axis:top-gap", "50"},
        {"axis:bottom-gap", "35"},
        {"material:default-e-s", "7"},
        {"material:default-e-opt", "1"},
        {"material:default-tau", "5E-5"},
        {"material:default-alfa", "0"},
        {"material:default-beta", "1"},
        {"mixture:default-materials-ratio", "50"},
        {"mixture:default-k", "0"},
        {"colors:square-size", "17"},
    };
    return defaults;
}

namespace {

void AssignDefaults()
{
    for (const auto& [key, value] : DefaultProps())
        Props[key] = value;
}

} // namespace

bool LoadProps(const std::string& fileName)
{
    // The defaults must go in first: both steps overwrite, so the other order would wipe out the
    // file's values. When the file cannot be opened, the defaults are already in force.
    AssignDefaults();
    return LoadKeyValueFile(fileName, Props);
}

void ResetProps()
{
    // Assigning the defaults only overwrites their own keys; without the clearing, entries under
    // other keys would survive.
    Props.clear();
    AssignDefaults();
}

std::string GetProp(const std::string& key)
{
    return Props[key];
}

const char* GetPropCStr(const std::string& key)
{
    // Points into the map's own string. Adding other keys does not move it, but ResetProps
    // destroys it.
    return Props[key].c_str();
}

int GetPropInt(const std::string& key)
{
    return PropTextToInt(Props[key]);
}

std::uint32_t GetPropColor(const std::string& key)
{
    return PropTextToColor(Props[key]);
}

int PropTextToInt(const std::string& text) noexcept
{
    std::size_t i = 0;
    while (i < text.size() && IsWhiteByte(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate the magnitude, capped just past the 32-bit range.
    constexpr long long cap = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Capping after each digit keeps the next product small (at most 21474836489), so no
        // number of digits can overflow the 64-bit sum.
        if (magnitude > cap)
            magnitude = cap;
    }
    if (negative)
        return static_cast<int>(-magnitude); // -cap is INT_MIN
    // The cap is one more than INT_MAX so that "-2147483648" comes out exactly; a positive value
    // has to come down by that one.
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

std::uint32_t PropTextToColor(const std::string& text) noexcept
{
    // Leading white space is not skipped here, unlike in PropTextToInt: " 0xFF" falls through to
    // the names and gives black.
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Only the low 24 bits: the high byte of a Windows colour would select
        // a system colour, which a settings file must not reach.
        std::uint32_t value = 0;
        for (std::size_t i = 2; i < text.size(); ++i) {
            const char c = text[i];
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            else
                break;
            // Masking at each step keeps the last six digits: "0x12345678" gives 0x345678.
            value = ((value << 4) | digit) & 0xFFFFFFu;
        }
        return value;
    }
    static const std::pair<const char*, std::uint32_t> names[] = {
        {"white", 0xFFFFFFu}, {"black", 0x000000u}, {"red", 0x0000FFu},
        {"green", 0x008000u}, {"blue", 0xFF0000u},  {"gray", 0x808080u},
    };
    // The whole text must match, so "white" with a trailing blank, which the file reader keeps,
    // gives black.
    for (const auto& [name, colour] : names)
        if (text == name)
            return colour;
    return 0x000000u;
}
