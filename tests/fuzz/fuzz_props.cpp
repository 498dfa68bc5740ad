// Settings file: LoadProps and every getter over every stored key, then what
// the settings reach at start-up and in every paint: the main window shown twice
// with the file's sizes (before and after the window system has answered) and
// painted (both views, a material and a mixture), the palette window painted,
// the settings window shown for the first time, and an axis pair drawn on a
// recording canvas with whatever the file set.
#include <cmath>

#include "FuzzFile.h"
#include "app/Color.h"
#include "app/Main.h"
#include "config/Props.h"
#include "config/Texts.h"
#include "config/Values.h"
#include "dialogs/Settings.h"
#include "model/Axis.h"
#include "model/Material.h"
#include "model/Mixture.h"
#include "toolkit/Forms.h"
#include "toolkit/Testing.h"
#include "toolkit/core/RecordingCanvas.h"

namespace {

void StartWindows()
{
    static int argc = 1;
    static char name[] = "fuzz_props";
    static char* argv[] = {name, nullptr};
    Testing::StartApplication(argc, argv);
    ResetProps();
    Props["canvas:color-file"] = "";
    LoadTexts("");
    CreateApplicationForms();
    MainForm->Show();
    ColorForm->Show();
    Testing::ProcessEvents();
    auto* m = new vorn::Material(&MainForm->context);
    m->parameters = {7, 1, 5e-5, 0.2, 0.8};
    m->CreateLines(0.1, 1e15, 200);
    m->SetName("M");
    auto* n = new vorn::Material(&MainForm->context);
    n->parameters = {80, 5, 1e-11, 0, 1};
    n->CreateLines(0.1, 1e15, 200);
    n->SetName("N");
    MainForm->Materials().push_back(m);
    MainForm->Materials().push_back(n);
    auto* x = new vorn::Mixture(0, nullptr, nullptr, nullptr, &MainForm->context);
    x->composition = vorn::MixtureComposition{m, n, 0.3, 0};
    x->CreateLines();
    x->SetName("S");
    for (int r = 0; r < vorn::MixingRuleCount; ++r)
        x->ruleShown[r] = true;
    MainForm->Mixtures().push_back(x);
}

void PaintWindows()
{
    static const bool started = (StartWindows(), true);
    (void)started;
    // A settings window of its own for every input: only its first showing takes
    // the exponents from the settings.
    delete SettingsForm;
    Application->CreateForm(SettingsForm);
    // Start-up reads the window's sizes; no file is named, so none is read.
    Props["canvas:color-file"] = "";
    Props["program:lang"] = "cs";
    MainForm->FormShow(MainForm);
    Testing::ProcessEvents();
    MainForm->FormShow(MainForm);
    SettingsForm->Show();
    SettingsForm->Hide();
    const vorn::Axis* frequencies = MainForm->Axis(0);
    if (!(frequencies->min > 0) || !std::isfinite(frequencies->max))
        __builtin_trap();  // the frequency axis keeps finite, positive bounds
    // The modes set directly: each menu command would paint once more.
    auto mode = [](bool materials, bool frequencies) {
        MainForm->DielectricQuantities->SetChecked(materials);
        MainForm->MixtureRelations->SetChecked(!materials);
        MainForm->FrequencyDependencies->SetChecked(frequencies);
        MainForm->ColeColeDiagram->SetChecked(!frequencies);
        for (int i = 0; i < 5; ++i)
            MainForm->Axis(i)->visible = frequencies == (i <= 2);
        MainForm->Repaint();
    };
    mode(true, true);
    mode(false, false);
    ColorForm->Repaint();
    if (ColorForm->ClientHeight() > MaxWindowExtent || MainForm->Width() > MaxWindowExtent ||
        MainForm->Height() > MaxWindowExtent)
        __builtin_trap();  // no window larger than any screen
    if (MainForm->Width() < MinWindowWidth || MainForm->Height() < MinWindowHeight ||
        !Testing::OnScreen(*MainForm) || !Testing::OnScreen(*ColorForm))
        __builtin_trap();  // and none too small to show
    Testing::Reset();  // drops what the seam recorded, so that nothing piles up
}

}  // namespace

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

    // Short axes: the arithmetic is the same, and a pitch setting of 1 gives a
    // tick per pixel, which must not slow every input down.
    RecordingCanvas canvas;
    vorn::Axis x(&canvas, "|f|");
    vorn::Axis y(&canvas, "e'");
    x.orientation = vorn::Horizontal;
    x.scale = vorn::Logarithmic;
    y.orientation = vorn::Vertical;
    x.originX = y.originX = GetPropInt("axis:x-gap");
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

    PaintWindows();
    return sink == 42 ? 0 : 0;
}
