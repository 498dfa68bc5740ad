// Settings file: LoadProps and every getter over every stored key, then an axis
// pair laid out and drawn with whatever the file set (the drawing reads a dozen
// settings as integers and adds them to coordinates).
#include "FuzzFile.h"
#include "config/Props.h"
#include "config/Values.h"
#include "model/Axis.h"
#include "toolkit/core/RecordingCanvas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetProps();
    LoadProps(WriteFuzzFile(data, size));
    // The defaults are assigned first: every built-in key is there whatever the file holds.
    for (const auto& entry : DefaultProps())
        if (Props.find(entry.first) == Props.end())
            __builtin_trap();
    std::size_t sink = 0;
    for (const auto& entry : Props) {
        if (GetProp(entry.first) != GetPropCStr(entry.first) && entry.second.find('\0') == std::string::npos)
            __builtin_trap();
        sink += static_cast<std::size_t>(GetPropInt(entry.first));
        if (GetPropColor(entry.first) > 0xFFFFFFu)
            __builtin_trap();  // a colour is three bytes
    }

    RecordingCanvas canvas;
    vorn::Axis x(&canvas, "|f|");
    vorn::Axis y(&canvas, "e'");
    x.orientation = vorn::Horizontal;
    x.scale = vorn::Logarithmic;
    y.orientation = vorn::Vertical;
    const long long gap = GetPropInt("axis:x-gap");
    x.originX = y.originX = static_cast<int>(gap > 0 && gap < 400 ? gap : 35);
    // Short axes: the arithmetic is the same, and a pitch setting of 1 gives a
    // tick per pixel, which must not slow every input down.
    x.originY = y.originY = 200;
    x.length = 240;
    y.length = 160;
    x.partner = &y;
    y.partner = &x;
    x.active = y.active = x.visible = y.visible = true;
    x.SetRange(1.0, 1e14, false, false);
    y.SetRange(-3.5, 81.0, true, false);
    x.Draw();
    y.Draw();
    x.DrawName();
    y.DrawName();
    sink += canvas.ops.size();
    // Every input frees what it allocated, so libFuzzer's leak check runs only
    // when something really leaked.
    Props.clear();
    return sink == 42 ? 0 : 0;
}
