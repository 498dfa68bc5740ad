// Colour file: the palette reader over the whole file.
#include "FuzzFile.h"
#include "app/Color.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<PaletteRow> rows;
    ReadPaletteFile(WriteFuzzFile(data, size), rows);
    for (const PaletteRow& row : rows)
        for (int i = 0; i < 3; ++i)
            if (row[i] > 0xFFFFFF)
                __builtin_trap();  // a colour is three bytes
    return 0;
}
