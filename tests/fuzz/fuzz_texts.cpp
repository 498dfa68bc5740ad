// Language file: LoadTexts and the header reader of the language list.
#include "FuzzFile.h"
#include "config/Texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& name = WriteFuzzFile(data, size);
    LoadTexts(name);
    LanguageHeader header = ReadLanguageHeader(name);
    std::size_t sink = header.code.size() + header.name.size();
    if (sink > size)
        __builtin_trap();  // the header comes from the first line
    sink += GetText("program:title").size() + GetText("export:material").size();
    if (TextTable.size() < DefaultTexts().size())
        __builtin_trap();  // every built-in key stays
    // The table keeps every key it ever held: empty it, so that inputs do not pile
    // up in it and each frees what it allocated (libFuzzer then checks for leaks
    // only when something really leaked).
    TextTable.clear();
    return sink == 42 ? 0 : 0;
}
