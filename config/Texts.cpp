#include "Texts.h"

#include "LineReader.h"

#include <cstdint>
#include <iterator>

std::map<std::string, std::string> TextTable;

namespace {

// Unicode code points of the Windows-1250 bytes 0x80..0xFF (0: no character).
constexpr std::uint16_t Cp1250High[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

char CodePointTo1250(char32_t cp)
{
    if (cp < 0x80)
        return static_cast<char>(cp);
    for (int i = 0; i < 128; ++i)
        if (Cp1250High[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

// The built-in texts are written in UTF-8 here for readability and stored as
// Windows-1250, the code page of every text the program holds.
std::string Utf8To1250(const char* utf8)
{
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        char32_t cp = *p;
        int follow = 0;
        if (cp >= 0xF0) { cp &= 0x07; follow = 3; }
        else if (cp >= 0xE0) { cp &= 0x0F; follow = 2; }
        else if (cp >= 0xC0) { cp &= 0x1F; follow = 1; }
        ++p;
        for (; follow > 0 && (*p & 0xC0) == 0x80; --follow, ++p)
            cp = (cp << 6) | (*p & 0x3F);
        out += CodePointTo1250(cp);
    }
    return out;
}

struct Utf8Text {
    const char* key;
    const char* text;
};

// Some keys are misspelt ("setting:axes-tab", "appereance"); language files
// depend on these exact spellings.
constexpr Utf8Text BuiltInTexts[] = {
        {"program:title", "Simulace dielektrických veličin"},
        {"menu:program", "&Program"},
        {"menu:simulation", "&Simulace"},
        {"menu:view", "&Zobrazit"},
        {"menu:materials", "&Materiály"},
        {"menu:mixtures", "&Směsi"},
        {"menu:settings", "&Nastavení"},
        {"menu:help", "Ná&pověda"},
        {"menu-program:export-values", "&Exportovat hodnoty..."},
        {"menu-program:quit", "&Ukončit"},
        {"menu-simulation:vorn-quants", "&Dielektrické veličiny"},
        {"menu-simulation:mix-rels", "&Směsné vztahy"},
        {"menu-view:freq-deps", "&e'=f(f), e''=f(f), tg d=f(f)"},
        {"menu-view:cole-diag", "e''=&F(e')"},
        {"menu-materials:add", "&Přidat..."},
        {"menu-materials:edit", "&Upravit..."},
        {"menu-materials:remove-all", "&Smazat všechny"},
        {"menu-mixtures:add", "&Přidat..."},
        {"menu-mixtures:edit", "&Upravit..."},
        {"menu-mixtures:remove-all", "&Smazat všechny"},
        {"menu-mixtures:add-measured", "Při&dat naměřené hodnoty..."},
        {"menu-settings:percentage-conversion", "&Přepočet m a V procent..."},
        {"menu-settings:view-cursors", "&Zobrazit kurzory"},
        {"menu-settings:settings", "&Nastavení..."},
        {"menu-help:about", "&O programu..."},
        {"edit-material:title", "Upravit materiál"},
        {"edit-material:database-radiobutton", "Vybrat materiál z databáze"},
        {"edit-material:manual-radiobutton", "Nastavit hodnoty manuálně"},
        {"edit-material:name-label", "Název"},
        {"edit-material:view-checkboxes", "Zobrazit"},
        {"view-materials:title", "Zobrazit materiály"},
        {"view-materials:add-button", "&Přidat"},
        {"view-materials:edit-button", "&Editovat"},
        {"view-materials:remove-button", "&Smazat"},
        {"materials:remove-all", "Opravdu chcete odstranit všechny materiály, které nejsou součástí směsi?"},
        {"materials:not-all-removed", "Některé materiály nebyly odstraněny, protože jsou součástí směsi"},
        {"edit-mixture:title", "Upravit směs"},
        {"edit-mixture:name-groupbox", "Směs"},
        {"edit-mixture:material1-groupbox", "Materiál 1 - dispergované částice"},
        {"edit-mixture:material2-groupbox", "Materiál 2 - matriční prostředí"},
        {"edit-mixture:mixture-groupbox", "Směsný vztah"},
        {"edit-mixture:view-groupbox", "Zobrazit křivky"},
        {"edit-mixture:lichtenecker", "Lichtenecker"},
        {"edit-mixture:maxwell", "Maxwell"},
        {"edit-mixture:bottcher", "Böttcher"},
        {"edit-mixture:no-material", "Není vybrán žádný materiál"},
        {"view-mixtures:title", "Zobrazit směsi"},
        {"view-mixtures:add-button", "&Přidat"},
        {"view-mixtures:edit-button", "&Editovat"},
        {"view-mixtures:remove-button", "&Smazat"},
        {"measured-mixture:title", "Naměřené hodnoty"},
        {"measured-mixture:name-groupbox", "Směs"},
        {"measured-mixture:view-checkboxes", "Zobrazit"},
        {"measured-mixture:legend", "z naměřených hodnot"},
        {"mixtures:remove-all", "Opravdu chcete odstranit všechny směsi?"},
        {"settings:title", "Nastavení"},
        {"setting:axes-tab", "Osy"},
        {"settings:freq-groupbox", "Závislosti na frekvenci"},
        {"settings:range-x-label", "Rozsah frekvenční osy:"},
        {"settings:range-eps-label", "Rozsah osy"},
        {"settings:range-eps-radiobutton", "automaticky"},
        {"settings:samescale-checkbox", "Sjednotit měřítka os"},
        {"settings:cole-groupbox", "Kruhový diagram"},
        {"settings:enlargement-to-0-checkbox", "Osu"},
        {"settings:enlargement-to-0-label", "protahovat do 0"},
        {"settings:arch-samescale-checkbox", "Stejná měřítka na osách"},
        {"settings:interface-tab", "Rozhraní"},
        {"settings:appereance-groupbox", "Vzhled"},
        {"settings:color-label", "Barva pozadí:"},
        {"settings:light-appereance-choice", "světlá"},
        {"settings:dark-appereance-choice", "tmavá"},
        {"settings:density-label", "Hustota popisů osy:"},
        {"settings:low-density-choice", "nízká"},
        {"settings:medium-density-choice", "střední"},
        {"settings:high-density-choice", "vysoká"},
        {"settings:lang-groupbox", "Jazyk"},
        {"settings:tools-tab", "Nástroje"},
        {"settings:number-label", "Počet počítaných hodnot pro křivku (10--10000):"},
        {"legend:title", "Legenda"},
        {"legend:measured-values", "naměřené hodnoty"},
        {"database:title", "Materiál z databáze"},
        {"database:open-button", "Otevřít..."},
        {"database:name-label", "Název"},
        {"database:wrong-format", "Chybný formát dat"},
        {"about:author", "Autor   \t\t"},
        {"about:version", "Verze   \t\t"},
        {"about:date", "Datum      \t"},
        {"about:wine-compatible", "WINE kompatibilní"},
        {"colors:title", "Barvy"},
        {"cursors:title", "Kurzory"},
        {"percentage:title", "Přepočet hmotnostních a objemových procent"},
        {"percentage:compute-button", "&Vypočítat"},
        {"percentage:clear-button", "Vy&mazat"},
        {"percentage:comment-label", "* je  nutné vyplnit alespoň čtyři pole"},
        {"percentage:volume-label", "objemový podíl"},
        {"export:material", "Materiál"},
        {"export:mixture", "Směs"},
};

} // namespace

const std::vector<std::pair<std::string, std::string>>& DefaultTexts()
{
    static const std::vector<std::pair<std::string, std::string>> texts = [] {
        std::vector<std::pair<std::string, std::string>> v;
        v.reserve(std::size(BuiltInTexts));
        for (const Utf8Text& t : BuiltInTexts)
            v.emplace_back(t.key, Utf8To1250(t.text));
        return v;
    }();
    return texts;
}

bool LoadTexts(const std::string& fileName)
{
    // Every load starts from Czech, so no text of an earlier language survives
    // under a key the new file leaves out; other keys are kept.
    for (const auto& [key, text] : DefaultTexts())
        TextTable[key] = text;
    return LoadKeyValueFile(fileName, TextTable);
}

std::string GetText(const std::string& key)
{
    return TextTable[key];
}

LanguageHeader ReadLanguageHeader(const std::string& fileName)
{
    LanguageHeader header;
    std::string line;
    if (!ReadFirstLine(fileName, line) || line.empty())
        return header;
    const std::string rest = line.substr(1); // the comment character, whatever it is
    const std::size_t colon = rest.find(':');
    if (colon == std::string::npos) {
        header.code = rest;
    } else {
        header.code = rest.substr(0, colon);
        header.name = rest.substr(colon + 1);
    }
    return header;
}
