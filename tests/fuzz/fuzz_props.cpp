// Settings file: LoadProps and every getter over every stored key.
#include "FuzzFile.h"
#include "config/Props.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetProps();
    LoadProps(WriteFuzzFile(data, size));
    std::size_t sink = 0;
    for (const auto& entry : Props) {
        sink += GetProp(entry.first).size();
        sink += GetPropCStr(entry.first)[0] != '\0';
        sink += static_cast<std::size_t>(GetPropInt(entry.first));
        sink += GetPropColor(entry.first);
    }
    return sink == 42 ? 0 : 0;
}
