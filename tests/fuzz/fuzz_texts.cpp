// Language file: LoadTexts and the header reader of the language list.
#include "FuzzFile.h"
#include "config/Texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& name = WriteFuzzFile(data, size);
    LoadTexts(name);
    LanguageHeader header = ReadLanguageHeader(name);
    std::size_t sink = header.code.size() + header.name.size();
    for (const auto& entry : DefaultTexts())
        sink += GetText(entry.first).size();
    return sink == 42 ? 0 : 0;
}
