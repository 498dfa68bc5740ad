/*
 * Keeps the interface texts in one global map from key to Windows-1250 bytes. The built-in Czech
 * set is converted from UTF-8 once, at its first use, and copied into the map ahead of the lines
 * of each language file. GetText hands out copies, so a text fetched before a LoadTexts stays in
 * the old language until it is fetched again. ReadLanguageHeader stands apart: it reads just the
 * first line of a file and leaves the map alone, so a language's code and name can be had without
 * switching to it.
 */
#include "Texts.h"

#include "LineReader.h"
#include "toolkit/core/Cp1250.h"

#include <iterator>

// Keys are compared byte by byte. A key in a language file that differs in one letter or in case
// makes an entry of its own, and the built-in text stays in force under the right key.
std::map<std::string, std::string> TextTable;

namespace {

// The built-in texts are written in UTF-8 here for readability.
struct Utf8Text {
    // Copied without conversion, so a key has to stay plain ASCII to match the bytes in a language
    // file whatever the encoding of this source.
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

// Converts the whole table at the first call and returns the same vector from then on, so the
// reference stays valid until the program ends.
const std::vector<std::pair<std::string, std::string>>& DefaultTexts()
{
    // Filling the vector inside the initialiser lets it be const, and the language guarantees that
    // the initialiser runs once even if two threads make the first call together.
    static const std::vector<std::pair<std::string, std::string>> texts = [] {
        std::vector<std::pair<std::string, std::string>> v;
        v.reserve(std::size(BuiltInTexts));
        // Keeps the order of the table. A key listed twice would be in the vector twice, and
        // LoadTexts would let the later text win.
        for (const Utf8Text& t : BuiltInTexts)
            v.emplace_back(t.key, Cp1250(t.text));
        return v;
    }();
    return texts;
}

// Builds the table in two layers, the Czech texts and then the file. A line "menu:help &Help"
// replaces the text under "menu:help" by "&Help"; a line with the key alone replaces it by the
// empty text, not by the Czech one.
bool LoadTexts(const std::string& fileName)
{
    // Every load starts from Czech, so no text of an earlier language survives
    // under a key the new file leaves out; other keys are kept.
    for (const auto& [key, text] : DefaultTexts())
        TextTable[key] = text;
    // The file's bytes are stored without conversion, so the file itself must be in Windows-1250.
    // Only one separator byte is dropped: a second blank after the key becomes the start of the
    // text.
    return LoadKeyValueFile(fileName, TextTable);
}

std::string GetText(const std::string& key)
{
    // operator[] inserts a missing key, so the map cannot be const here, and a mistyped key shows
    // up as an empty text instead of an error.
    return TextTable[key];
}

// Splits the first line at its first colon: "#en:English" gives the code "en" and the name
// "English". Nothing is trimmed, so "# en:English" gives a code that starts with a blank. Any
// first character is accepted here, but LoadTexts skips the line only if it starts with '#', '%'
// or ';'; otherwise it also becomes an entry of the table.
LanguageHeader ReadLanguageHeader(const std::string& fileName)
{
    LanguageHeader header;
    std::string line;
    // The test for an empty line is needed because substr(1) throws on an empty string. An empty
    // file and a first line too long to keep also end here, so the caller cannot tell them from a
    // file that did not open.
    if (!ReadFirstLine(fileName, line) || line.empty())
        return header;
    // LineFile has already skipped a byte-order mark, so the byte dropped here is the first one of
    // the line proper. A line of one character leaves an empty rest and so an empty code.
    const std::string rest = line.substr(1); // the comment character, whatever it is
    const std::size_t colon = rest.find(':');
    if (colon == std::string::npos) {
        header.code = rest;
    } else {
        header.code = rest.substr(0, colon);
        // With the colon at the very end, as in "#en:", colon + 1 equals the length, which substr
        // allows, and the name is empty.
        header.name = rest.substr(colon + 1);
    }
    return header;
}
