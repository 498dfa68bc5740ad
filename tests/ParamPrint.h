#pragma once
// Readable test parameters in gtest's listing: quoted bytes with anything
// non-printable as \xNN, and doubles in their shortest round-trip form.
#include <charconv>
#include <string>
#include <string_view>

inline std::string Quoted(std::string_view bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out + '"';
}

inline std::string Quoted(const char* text) { return text ? Quoted(std::string_view(text)) : "null"; }

inline std::string Num(double x)
{
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
    return ec == std::errc() ? std::string(buf, end) : "?";
}
