#pragma once
// Code-page conversions of the class library. Qt-free.
// The program holds its texts as Windows-1250 bytes; the screen wants Unicode.
// Fonts of the Symbol kind show bytes through the Symbol font's own encoding.
#include <functional>
#include <string>
#include <string_view>

class TFont;

constexpr int DEFAULT_CHARSET = 1;
constexpr int SYMBOL_CHARSET = 2;

// Windows-1250 byte -> Unicode code point; the five bytes the code page leaves
// undefined map to the C1 controls of the same value, so they survive a round trip.
char32_t Cp1250ToUnicode(unsigned char byte);
// Unicode code point -> Windows-1250 byte, or -1 when the code page cannot hold it.
int UnicodeToCp1250(char32_t cp);

std::string Cp1250ToUtf8(std::string_view bytes);
// Characters Windows-1250 cannot hold and malformed UTF-8 sequences become "?".
std::string Utf8ToCp1250(std::string_view utf8);
// A text the sources write as readable UTF-8 ("Špatně zadané číslo"), as the
// Windows-1250 bytes the program holds. Safe during static initialisation.
std::string Cp1250(std::string_view utf8);

// Byte of a Symbol-encoded font -> Unicode (a -> alpha, 0xA2 -> prime, 0xA5 -> infinity ...);
// positions the Symbol font leaves empty show their Windows-1250 character.
char32_t SymbolToUnicode(unsigned char byte);
std::string SymbolToUtf8(std::string_view bytes);

// The name of the program's Greek font (the setting "font:greek"), asked at
// every use; without a source only "Symbol" counts.
void SetGreekFontSource(std::function<std::string()> source);
// True for the font named "Symbol", the Greek font of the setting, or a font
// with SYMBOL_CHARSET: their bytes go through SymbolToUnicode.
bool IsSymbolFont(const std::string& name, int charset = DEFAULT_CHARSET);
bool IsSymbolFont(const TFont& font);

// Bytes in the given font -> UTF-8 for the screen (Symbol mapping or Windows-1250).
std::string FontTextToUtf8(const TFont& font, std::string_view bytes);
