// Colour file: the palette reader over the whole file, then the palette window
// loading it and painting its squares; the first input byte chooses the square
// size (1 to 256), which the paint multiplies by the number of rows.
#include <string>

#include "FuzzFile.h"
#include "app/Color.h"
#include "config/Props.h"
#include "toolkit/Forms.h"
#include "toolkit/Testing.h"

namespace {

TColorForm& Window()
{
    static TColorForm* form = [] {
        static int argc = 1;
        static char name[] = "fuzz_palette";
        static char* argv[] = {name, nullptr};
        Testing::StartApplication(argc, argv);
        ResetProps();
        auto* f = new TColorForm;
        f->Show();
        Testing::ProcessEvents();
        return f;
    }();
    return *form;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<PaletteRow> rows;
    const std::string& name = WriteFuzzFile(data, size);
    ReadPaletteFile(name, rows);
    for (const PaletteRow& row : rows)
        for (int i = 0; i < 3; ++i)
            if (row[i] > 0xFFFFFF)
                __builtin_trap();  // a colour is three bytes

    TColorForm& form = Window();
    Props["colors:square-size"] = std::to_string(size > 0 ? data[0] + 1 : 17);
    form.LoadColors(name);
    if (form.RowCount() != static_cast<int>(rows.size()))
        __builtin_trap();
    form.Repaint();
    if (form.ClientHeight() > MaxWindowExtent)
        __builtin_trap();  // no window larger than any screen
    form.ClearPalette();  // each input frees what it allocated
    return 0;
}
