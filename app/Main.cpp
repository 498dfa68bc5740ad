#include "app/Main.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/Color.h"
#include "app/Cursor.h"
#include "app/Legend.h"
#include "app/MeasuredValues.h"
#include "app/Readout.h"
#include "config/Props.h"
#include "config/TextFile.h"
#include "config/Texts.h"
#include "config/Values.h"
#include "dialogs/Editmaterial.h"
#include "dialogs/Editmeasuredmixture.h"
#include "dialogs/Editmixture.h"
#include "dialogs/Percentage.h"
#include "dialogs/Settings.h"
#include "dialogs/Viewmaterials.h"
#include "dialogs/Viewmixtures.h"
#include "model/Axis.h"
#include "model/GraphLine.h"
#include "model/Material.h"
#include "model/Mixture.h"
#include "toolkit/core/Cp1250.h"
#include "toolkit/core/SysUtils.h"

TMainForm* MainForm = nullptr;

namespace {

// The built-in Czech text of a key, before any language has been applied.
std::string DefaultText(const std::string& key)
{
    // Walks the pairs until the key matches; an unknown key gives an empty caption and no error.
    for (const auto& [k, v] : DefaultTexts())
        if (k == key)
            return v;
    return "";
}

// Settings read by the painting, kept where every use is safe.
int PointCount()
{
    // At least 10 points keep a curve drawable, and at most 10000 bound the work of each
    // recomputation.
    return std::clamp(GetPropInt("program:number-values"), 10, 10000);
}

// Returns long long so that sums such as 2 * x and t + b in FormPaint are computed in the wider
// type.
long long Gap(const char* key)
{
    return std::clamp(GetPropInt(key), -MaxWindowExtent, MaxWindowExtent);
}

// A double reaches to about 1e308, so exponents within -300 to 300 keep the power of ten finite
// and above zero.
int FrequencyExponent(const char* key)
{
    return std::clamp(GetPropInt(key), -300, 300);
}

// Usable for reading off values: laid out, with a range of non-zero width.
bool Readable(const vorn::Axis* a)
{
    // Turning a pixel into a value and back needs a finite scale other than zero, so an axis whose
    // range has shrunk to one value is refused as well.
    return a && a->IsDefined() && a->shownMax != a->shownMin && std::isfinite(a->span) && a->span != 0;
}

bool Undefined(double v)
{
    // Covers NaN, the model's two marker values and the infinities, so that none of them is shown
    // or turned into a pixel.
    return std::isnan(v) || IsNoValue(v) || IsSkipValue(v) || !std::isfinite(v);
}

}  // namespace

TMainForm::TMainForm(TComponent* owner) : TForm(owner)
{
    SetCaption(DefaultText("program:title"));
    SetWidth(740);
    SetHeight(483);
    Font().SetName("MS Sans Serif");
    Font().SetHeight(-11);

    // The context holds pointers into this form, not copies, so windows that share it see later
    // changes at once and must not use it after the form is gone. The axes are still null here;
    // CreateAxes fills them.
    context.canvas = &Canvas();
    context.axes = &axes[0];
    context.materials = &materials;
    context.mixtures = &mixtures;

    // Formatted output ("%f" of the export, "%.2e" of the cursors) follows the user's separator.
    std::setlocale(LC_NUMERIC, "");
    // Text in the Greek font of the settings shows its bytes as Greek letters.
    SetGreekFontSource([] { return GetProp("font:greek"); });

    // The menu must exist before painting or mouse handling, since both read its check marks
    // without testing the items for null.
    CreateMenu();
    CreateCrosses();

    OpenDialog = new TOpenDialog(this);
    OpenDialog->SetFilter(Cp1250("CSV soubor (středník jako oddělovač) (*.csv)|*.csv|"
                                 "Všechny soubory (*.*)|*.*"));
    ExportValuesDialog = new TSaveDialog(this);
    ExportValuesDialog->SetFilter(Cp1250("CSV (středník jako oddělovač)|*.csv|All files|*.*"));

    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnPaint = [this](TObject* s) { FormPaint(s); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { FormMouseMove(s, sh, x, y); };
    OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { FormMouseUp(s, b, sh, x, y); };
    OnDestroy = [this](TObject* s) { FormDestroy(s); };
}

TMainForm::~TMainForm()
{
    // Without OnDestroy (a form deleted directly) the model must still go.
    FormDestroy(this);
    DestroyComponents();
}

// Builds the menu with the built-in captions; each item's owner is its parent item. The starting
// check marks set here must agree with the axis visibility in CreateAxes: material mode and
// frequency view, with axes 0 to 2 visible.
void TMainForm::CreateMenu()
{
    Menu = new TMainMenu(this);
    auto item = [](TMenuItem* parent, const char* key, std::function<void(TObject*)> handler) {
        auto* i = new TMenuItem(parent);
        i->SetCaption(DefaultText(key));
        i->OnClick = std::move(handler);
        return i;
    };
    auto separator = [](TMenuItem* parent) {
        auto* i = new TMenuItem(parent);
        i->SetCaption("-");
        return i;
    };
    auto top = [this](const char* key) {
        auto* i = new TMenuItem(Menu);
        i->SetCaption(DefaultText(key));
        return i;
    };

    MainMenu = top("menu:program");
    ExportValues = item(MainMenu, "menu-program:export-values", [this](TObject* s) { ExportValuesClick(s); });
    N2 = separator(MainMenu);
    Quit = item(MainMenu, "menu-program:quit", [this](TObject* s) { QuitClick(s); });

    SimulationMenu = top("menu:simulation");
    DielectricQuantities = item(SimulationMenu, "menu-simulation:vorn-quants",
                                [this](TObject* s) { DielectricQuantitiesClick(s); });
    MixtureRelations =
        item(SimulationMenu, "menu-simulation:mix-rels", [this](TObject* s) { MixtureRelationsClick(s); });
    DielectricQuantities->SetChecked(true);

    ViewMenu = top("menu:view");
    FrequencyDependencies =
        item(ViewMenu, "menu-view:freq-deps", [this](TObject* s) { FrequencyDependenciesClick(s); });
    ColeColeDiagram = item(ViewMenu, "menu-view:cole-diag", [this](TObject* s) { ColeColeDiagramClick(s); });
    FrequencyDependencies->SetChecked(true);

    MaterialsMenu = top("menu:materials");
    AddMaterial = item(MaterialsMenu, "menu-materials:add", [this](TObject* s) { AddMaterialClick(s); });
    EditMaterial = item(MaterialsMenu, "menu-materials:edit", [this](TObject* s) { EditMaterialClick(s); });
    RemoveAllMaterials =
        item(MaterialsMenu, "menu-materials:remove-all", [this](TObject* s) { RemoveAllMaterialsClick(s); });

    MixturesMenu = top("menu:mixtures");
    AddMixture = item(MixturesMenu, "menu-mixtures:add", [this](TObject* s) { AddMixtureClick(s); });
    EditMixture = item(MixturesMenu, "menu-mixtures:edit", [this](TObject* s) { EditMixtureClick(s); });
    RemoveAllMixtures =
        item(MixturesMenu, "menu-mixtures:remove-all", [this](TObject* s) { RemoveAllMixturesClick(s); });
    N1 = separator(MixturesMenu);
    AddMeasuredMixture =
        item(MixturesMenu, "menu-mixtures:add-measured", [this](TObject* s) { AddMeasuredMixtureClick(s); });
    // The start is in material mode; MixtureRelationsClick enables this menu and
    // DielectricQuantitiesClick disables it.
    MixturesMenu->SetEnabled(false);

    SettingsMenu = top("menu:settings");
    PercentageComputation = item(SettingsMenu, "menu-settings:percentage-conversion",
                                 [this](TObject* s) { PercentageComputationClick(s); });
    ViewCursors = item(SettingsMenu, "menu-settings:view-cursors", [this](TObject* s) { ViewCursorsClick(s); });
    ViewSettings = item(SettingsMenu, "menu-settings:settings", [this](TObject* s) { ViewSettingsClick(s); });

    HelpMenu = top("menu:help");
    About = item(HelpMenu, "menu-help:about", [this](TObject* s) { AboutClick(s); });
}

// A cross is made of two empty labels coloured black, 21 by 1 and 1 by 21 pixels, so moving it
// needs no redrawing of the curves by this code.
void TMainForm::CreateCrosses()
{
    auto bar = [this](int w, int h) {
        auto* l = new TLabel(this);
        // An empty label that sized itself to its caption would lose the width and height set
        // below.
        l->SetAutoSize(false);
        l->SetCaption("");
        l->SetColor(clBlack);
        l->SetBounds(0, 0, w, h);
        l->SetVisible(false);
        return l;
    };
    HorCrossLabel1 = bar(21, 1);
    HorCrossLabel2 = bar(21, 1);
    HorCrossLabel3 = bar(21, 1);
    VerCrossLabel1 = bar(1, 21);
    VerCrossLabel2 = bar(1, 21);
    VerCrossLabel3 = bar(1, 21);
}

void TMainForm::FormCreate(TObject*)
{
    SetDoubleBuffered(true);
    // The axes come before the ready flag, because FormPaint uses them without testing for null
    // once the flag is set.
    CreateAxes();
    ready = true;
    Repaint();
}

// Makes the five axes by a table whose order the rest of the class relies on: 0 frequency, 1 left
// and 2 right for the frequency view, 3 horizontal and 4 vertical for the Cole-Cole diagram.
// Exponents -2 and 6, for example, give a frequency range from 0.01 to 1000000.
void TMainForm::CreateAxes()
{
    // Clamped so that both bounds are finite and positive.
    const double fMin = std::pow(10.0, FrequencyExponent("axis:default-min-exp"));
    const double fMax = std::pow(10.0, FrequencyExponent("axis:default-max-exp"));
    const int W = ClientWidth();
    const int H = ClientHeight();

    struct Setup {
        const char* name;
        vorn::Orientation orientation;
        vorn::ScaleType scale;
        const char* offsetKey;
        bool horizontal;
        bool right;
        bool active;
        bool visible;
    };
    static const Setup setups[5] = {
        {"f [Hz]", vorn::Horizontal, vorn::Logarithmic, "axis:hor-values-offset", true, false, true, true},
        {"|e\xA2, e\xB2| [-]", vorn::Vertical, vorn::Linear, "axis:left-values-offset", false, false, true, true},
        {"tg |d| [-]", vorn::Vertical, vorn::Linear, "axis:right-values-offset", false, true, false, true},
        {"|e|' [-]", vorn::Horizontal, vorn::Linear, "axis:hor-values-offset", true, false, true, false},
        {"|e|'' [-]", vorn::Vertical, vorn::Linear, "axis:left-values-offset", false, false, true, false},
    };
    for (int i = 0; i < 5; ++i) {
        const Setup& s = setups[i];
        auto* a = new vorn::Axis(&Canvas(), s.name);
        a->orientation = s.orientation;
        a->scale = s.scale;
        a->valuesOffset = GetPropInt(s.offsetKey);
        // Only a first layout over the whole client area; each paint sets length and origin again
        // with the margins taken off.
        a->length = s.horizontal ? W : H;
        a->originX = s.right ? W : 0;
        a->originY = H;
        a->active = s.active;
        a->visible = s.visible;
        axes[i] = a;
        // Just the frequency axis has a range from the settings. The other four get theirs from
        // the data in each paint.
        if (i == 0)
            a->SetRange(fMin, fMax, false, false);
    }
    axes[0]->partner = axes[1];
    axes[1]->partner = axes[0];
    // Both vertical axes of the frequency view refer to the frequency axis, while that one refers
    // back to the left axis alone.
    axes[2]->partner = axes[0];
    axes[3]->partner = axes[4];
    axes[4]->partner = axes[3];
}

void TMainForm::DeleteAxes()
{
    for (int i = 4; i >= 0; --i) {
        delete axes[i];
        // Cleared so that no pointer to a deleted axis stays in the array that the context points
        // to.
        axes[i] = nullptr;
    }
}

void TMainForm::FormShow(TObject*)
{
    ShareContext();
    // No larger than the screen can show: a huge window costs memory for nothing;
    // no smaller than a window whose title bar and menu can be grabbed, so that it
    // always shows (a minimum of 0 or below asks for none).
    auto extent = [](const char* key, int smallest, int screen) {
        return std::max(smallest, std::min(GetPropInt(key), screen));
    };
    const int screenWidth = ScreenWorkAreaWidth();
    const int screenHeight = ScreenWorkAreaHeight();
    Constraints().SetMinWidth(extent("program:min-width", MinWindowWidth, screenWidth));
    Constraints().SetMinHeight(extent("program:min-height", MinWindowHeight, screenHeight));
    SetWidth(extent("program:width", MinWindowWidth, screenWidth));
    SetHeight(extent("program:height", MinWindowHeight, screenHeight));
    if (SettingsForm)
        SettingsForm->ApplyLanguage(GetProp("program:lang"));
    if (ColorForm)
        ColorForm->LoadColors(GetProp("canvas:color-file"));
}

// Gives each window that exists a pointer to this form's context. Null tests let it run with a
// part of the windows; the legend needs it before it draws anything.
void TMainForm::ShareContext()
{
    if (SettingsForm)
        SettingsForm->context = &context;
    if (ViewMaterialsForm)
        ViewMaterialsForm->context = &context;
    if (ViewMixturesForm)
        ViewMixturesForm->context = &context;
    if (EditMaterialForm)
        EditMaterialForm->context = &context;
    if (EditMixtureForm)
        EditMixtureForm->context = &context;
    if (LegendForm)
        LegendForm->context = &context;
}

void TMainForm::FormResize(TObject*)
{
    // A synchronous repaint may deliver pending resize events, which come back here.
    if (inResize)
        return;
    inResize = true;
    Repaint();
    inResize = false;
}

void TMainForm::QuitClick(TObject*)
{
    Close();
}

void TMainForm::FormDestroy(TObject*)
{
    // The OnDestroy event and the destructor both come here; ready is cleared at the end, so the
    // second call returns at once.
    if (!ready)
        return;
    // Stops DeleteFreeMaterials from notifying other windows and from showing its message while
    // the program closes.
    shuttingDown = true;
    // Mixtures go first, because DeleteFreeMaterials leaves a material that a mixture still uses.
    // Axes go last, because the curves refer to them.
    DeleteMixtures();
    DeleteFreeMaterials();
    DeleteAxes();
    ready = false;
}

void TMainForm::DeleteMixtures()
{
    for (vorn::Mixture* m : mixtures)
        delete m;
    mixtures.clear();
}

void TMainForm::DeleteFreeMaterials()
{
    bool stayed = false;
    // Runs from the end, so erasing an entry does not shift those still to be visited. With three
    // materials of which the middle one is in use, 2 goes, 1 stays, 0 goes, and the message
    // follows.
    for (std::size_t i = materials.size(); i-- > 0;) {
        vorn::Material* m = materials[i];
        if (m->IsUsedByMixture()) {
            stayed = true;
            continue;
        }
        // Taken out of the list first, so that nothing called by the notice finds it there; the
        // object itself lives until the notice has returned.
        materials.erase(materials.begin() + static_cast<std::ptrdiff_t>(i));
        if (!shuttingDown)
            MaterialDeleted(m);
        delete m;
    }
    if (stayed && !shuttingDown)
        ShowMessage(GetText("materials:not-all-removed"));
}

// --- painting -------------------------------------------------------------

void TMainForm::FormPaint(TObject*)
{
    if (!ready)
        return;
    ++paintCount;
    TCanvas& canvas = Canvas();
    const int W = ClientWidth();
    const int H = ClientHeight();
    // A margin beyond any window's size lays out as one that size: the lengths
    // stay within what a window can show, and so does the work of drawing.
    const long long x = Gap("axis:x-gap");
    const long long t = Gap("axis:top-gap");
    const long long b = Gap("axis:bottom-gap");
    const long long width = W - 2 * x;
    const long long height = H - (t + b);

    // Indexed like the axes: 0 and 3 are horizontal, 1, 2 and 4 vertical. With a client width of
    // 740 and a side margin of 50 the horizontal ones get 640, and axis 2 stands at x 690.
    const long long lengths[5] = {width, height, height, width, height};
    const long long originsX[5] = {x, x, W - x, x, x};
    for (int i = 0; i < 5; ++i) {
        axes[i]->length = static_cast<int>(lengths[i]);
        axes[i]->originX = static_cast<int>(originsX[i]);
        axes[i]->originY = static_cast<int>(H - b);
    }
    // One length for both Cole-Cole axes, so that equal ranges give equal scales. It is the width,
    // but at most twice the height when the area is flat: 1000 by 300 gives 600, while 500 by 300
    // keeps 500.
    if (SettingsForm && SettingsForm->ArchSameScale->Checked()) {
        long long L = width;
        const long long h = height;
        if (L > h && h < L / 2)
            L = 2 * h;
        axes[3]->length = static_cast<int>(L);
        axes[4]->length = static_cast<int>(L);
    }

    // Drops the last paint's ranges by setting an inverted one, with the minimum above the
    // maximum. It must come before the recomputation, which works on these axes, and leaves out
    // axis 0 with its fixed range.
    for (int i = 1; i <= 4; ++i)
        axes[i]->SetRange(LargestValue, LowestValue, true, true);

    // Tests the box alone; the window holding it is tested at each call, because the box is
    // reached through it.
    auto flag = [](TCheckBox* box) { return box && box->Checked(); };
    if (DielectricQuantities->Checked()) {
        for (vorn::Material* m : materials)
            m->Recompute(SettingsForm && flag(SettingsForm->SameScale),
                         SettingsForm && flag(SettingsForm->EnlargementTo0),
                         SettingsForm && flag(SettingsForm->ArchSameScale), PointCount());
    }
    if (MixtureRelations->Checked()) {
        for (vorn::Mixture* m : mixtures)
            m->Recompute(SettingsForm && flag(SettingsForm->SameScale),
                         SettingsForm && flag(SettingsForm->EnlargementTo0),
                         SettingsForm && flag(SettingsForm->ArchSameScale), PointCount());
    }

    const TColor background = GetPropColor("canvas:background-color");
    canvas.Pen().SetColor(background);
    canvas.Brush().SetColor(background);
    canvas.Brush().SetStyle(bsSolid);
    // Painting starts from a plain background over the whole client area, which also removes what
    // the last paint drew.
    canvas.Rectangle(0, 0, W, H);

    // Drawn after the recomputation, when the ranges are known, and before the curves, so that the
    // curves lie on top. The names follow last and are not covered by them.
    DrawAxes();

    const bool materialMode = DielectricQuantities->Checked();
    if (FrequencyDependencies->Checked()) {
        if (materialMode)
            for (vorn::Material* m : materials)
                m->Draw();
        else if (MixtureRelations->Checked())
            for (vorn::Mixture* m : mixtures)
                m->Draw();
    } else if (ColeColeDiagram->Checked()) {
        if (materialMode)
            for (vorn::Material* m : materials)
                m->DrawColeCole();
        else if (MixtureRelations->Checked())
            for (vorn::Mixture* m : mixtures)
                m->DrawColeCole();
    }

    DrawAxisNames();
    vorn::ReleaseDrawScratch();
}

void TMainForm::DrawAxes()
{
    const bool leftShown = axes[1]->IsDefined() && axes[1]->visible;
    const bool rightShown = axes[2]->IsDefined() && axes[2]->visible;
    // When just one vertical axis is shown it becomes active, whatever an earlier click chose.
    // With both shown the choice is left alone.
    if (leftShown && !rightShown)
        axes[1]->active = true;
    if (rightShown && !leftShown)
        axes[2]->active = true;
    // The frequency axis has meaning only beside a vertical one, so without a defined and visible
    // left or right axis it is left out.
    if (leftShown || rightShown)
        axes[0]->Draw();
    for (int i = 1; i <= 4; ++i)
        axes[i]->Draw();
}

void TMainForm::DrawAxisNames()
{
    if ((axes[1]->IsDefined() && axes[1]->visible) || (axes[2]->IsDefined() && axes[2]->visible))
        axes[0]->DrawName();
    for (int i = 1; i <= 4; ++i)
        axes[i]->DrawName();
}

// --- mode switches ----------------------------------------------------------

void TMainForm::FrequencyDependenciesClick(TObject*)
{
    // Already in this view: no repaint is needed. The two view items exclude each other, so both
    // marks are set below.
    if (FrequencyDependencies->Checked())
        return;
    ColeColeDiagram->SetChecked(false);
    FrequencyDependencies->SetChecked(true);
    if (ready) {
        // Axes 0 to 2 belong to this view; ColeColeDiagramClick does the opposite and leaves 3 and
        // 4 visible.
        for (int i = 0; i < 5; ++i)
            axes[i]->visible = i <= 2;
    }
    RepaintGraphs(&context);
}

void TMainForm::ColeColeDiagramClick(TObject*)
{
    if (ColeColeDiagram->Checked())
        return;
    FrequencyDependencies->SetChecked(false);
    ColeColeDiagram->SetChecked(true);
    if (ready) {
        for (int i = 0; i < 5; ++i)
            axes[i]->visible = i >= 3;
    }
    RepaintGraphs(&context);
}

void TMainForm::DielectricQuantitiesClick(TObject*)
{
    MixtureRelations->SetChecked(false);
    DielectricQuantities->SetChecked(true);
    MixturesMenu->SetEnabled(false);
    // The rule buttons of that window end at 147, so a height of 142 has no room for them; in
    // material mode they have no use.
    if (CursorForm)
        CursorForm->SetHeight(142);
    RepaintGraphs(&context);
}

void TMainForm::MixtureRelationsClick(TObject*)
{
    DielectricQuantities->SetChecked(false);
    MixtureRelations->SetChecked(true);
    MixturesMenu->SetEnabled(true);
    // Height 175 leaves 28 pixels beyond the end of the rule buttons for the window's frame.
    if (CursorForm)
        CursorForm->SetHeight(175);
    RepaintGraphs(&context);
}

// A click on the left or right axis makes it the active one. A click that hits neither changes
// nothing, and the Cole-Cole view ignores clicks.
void TMainForm::FormMouseUp(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    if (!ready || !FrequencyDependencies->Checked())
        return;
    const bool leftHit = axes[1]->HitTest(X, Y);
    const bool rightHit = axes[2]->HitTest(X, Y);
    if (!leftHit && !rightHit)
        return;
    axes[1]->active = leftHit;
    axes[2]->active = rightHit;
    RepaintGraphs(&context);
}

// --- menu commands ------------------------------------------------------------

void TMainForm::ExportValuesClick(TObject*)
{
    // With both lists empty the file dialog does not open. Otherwise both lists are exported,
    // whatever the mode.
    if (materials.empty() && mixtures.empty())
        return;
    if (!ExportValuesDialog->Execute())
        return;
    const std::string fileName = ExportValuesDialog->FileName();
    // The name is native (UTF-8); messages hold Windows-1250.
    const std::string shownName = Utf8ToCp1250(fileName);
    // Binary: the writers put "\r\n" themselves. The old file stays until the
    // new one is completely written.
    const ReplaceResult result = ReplaceFile(fileName, [this](std::FILE* file) {
        // The export call stands before the && in the loops, so the remaining objects are still
        // written after one has failed, and the failure is kept.
        bool written = true;
        for (const vorn::Material* m : materials)
            written = m->ExportValues(file) && written;
        for (const vorn::Mixture* m : mixtures)
            written = m->ExportValues(file) && written;
        return written;
    });
    // The result is turned into an exception only here, after ReplaceFile has returned.
    if (result == ReplaceResult::CannotCreate)
        throw Exception("Cannot create file \"" + shownName + "\"");
    if (result == ReplaceResult::CannotWrite)
        throw Exception("Cannot write file \"" + shownName + "\"");
}

// Both list windows: their entries must not stand for deleted objects, and
// mixture entries name their materials.
void TMainForm::RefreshListWindows()
{
    if (ViewMaterialsForm)
        ViewMaterialsForm->RefreshList();
    if (ViewMixturesForm)
        ViewMixturesForm->RefreshList();
}

void TMainForm::AddMaterialClick(TObject*)
{
    // The edit window is one object used again and again, so what an earlier use left in it must
    // be set anew before it opens.
    EditMaterialForm->material = nullptr;
    EditMaterialForm->isNew = true;
    EditMaterialForm->modalAdd = true;
    EditMaterialForm->ShowModal();
}

void TMainForm::EditMaterialClick(TObject*)
{
    // Opened without blocking the main window, in contrast to adding; an earlier pick is cleared
    // so that it cannot be taken for a new one.
    ViewMaterialsForm->picked = nullptr;
    ViewMaterialsForm->manage = true;
    ViewMaterialsForm->Show();
    ViewMaterialsForm->BringToFront();
}

void TMainForm::RemoveAllMaterialsClick(TObject*)
{
    if (!Confirm(GetText("materials:remove-all")))
        return;
    // Materials in use by a mixture stay. The lists are refreshed before the repaint, so their
    // entries no longer refer to deleted objects.
    DeleteFreeMaterials();
    RefreshListWindows();
    RepaintGraphs(&context);
}

void TMainForm::AddMixtureClick(TObject*)
{
    // Null stands for a new mixture; the window is shared with editing and must be reset before it
    // opens.
    EditMixtureForm->SetMixture(nullptr);
    EditMixtureForm->modalAdd = true;
    EditMixtureForm->ShowModal();
}

void TMainForm::EditMixtureClick(TObject*)
{
    ViewMixturesForm->Show();
    ViewMixturesForm->BringToFront();
}

void TMainForm::RemoveAllMixturesClick(TObject*)
{
    if (!Confirm(GetText("mixtures:remove-all")))
        return;
    DeleteMixtures();
    RefreshListWindows();
    RepaintGraphs(&context);
}

void TMainForm::PercentageComputationClick(TObject*)
{
    PercentageForm->Show();
    PercentageForm->BringToFront();
}

void TMainForm::ViewCursorsClick(TObject*)
{
    // This mark is the switch itself: FormMouseMove reads nothing while it is off.
    ViewCursors->SetChecked(!ViewCursors->Checked());
    if (ViewCursors->Checked()) {
        // The mode may have changed since the window was last shown, so its height is chosen
        // again.
        CursorForm->SetHeight(DielectricQuantities->Checked() ? 142 : 175);
        CursorForm->Show();
    } else {
        // With the mark off no mouse move would hide the crosses any more, so it is done here.
        for (int n = 1; n <= 3; ++n)
            HideCross(n);
        CursorForm->Hide();
    }
}

void TMainForm::ViewSettingsClick(TObject*)
{
    SettingsForm->ShowModal();
}

void TMainForm::AboutClick(TObject*)
{
    ShowMessage(GetText("about:author") + "Bc. Orlaskov\n" + GetText("about:version") + "1.0\n" +
                GetText("about:date") + "May 24 2010\n" + GetText("about:wine-compatible"));
}

// --- measured values ------------------------------------------------------------

int TMainForm::ReadMeasuredValues(const std::string& fileName, double*& frequencies, double*& epsilon1Values,
                                  double*& epsilon2Values)
{
    std::vector<double> f, e1, e2;
    ReadMeasuredColumns(fileName, f, e1, e2);
    frequencies = epsilon1Values = epsilon2Values = nullptr;
    const int n = static_cast<int>(std::min<std::size_t>(f.size(), 0x7FFFFFFF));
    if (n < 1)
        return 0;
    const std::size_t count = static_cast<std::size_t>(n);
    // Held until all three exist: running out of memory on the last leaks none.
    std::unique_ptr<double[]> fs(new double[count]), e1s(new double[count]), e2s(new double[count]);
    std::copy(f.begin(), f.begin() + n, fs.get());
    std::copy(e1.begin(), e1.begin() + n, e1s.get());
    std::copy(e2.begin(), e2.begin() + n, e2s.get());
    frequencies = fs.release();
    epsilon1Values = e1s.release();
    epsilon2Values = e2s.release();
    return n;
}

void TMainForm::AddMeasuredMixtureClick(TObject*)
{
    if (!OpenDialog->Execute())
        return;
    double* f = nullptr;
    double* e1 = nullptr;
    double* e2 = nullptr;
    const int n = ReadMeasuredValues(OpenDialog->FileName(), f, e1, e2);
    if (n < 1)
        return;
    // Owned here until they are in the list: a failure on the way frees them.
    std::unique_ptr<double[]> fs(f), e1s(e1), e2s(e2);
    auto owned = std::make_unique<vorn::Mixture>(n, f, e1, e2, &context);
    fs.release(), e1s.release(), e2s.release();  // the mixture's now
    vorn::Mixture* mixture = owned.get();
    mixture->CreateLines();
    if (const PaletteRow* row = ColorForm ? ColorForm->NextColors() : nullptr) {
        const vorn::MixingRule l = vorn::Lichtenecker;
        if (mixture->epsilon1Lines[l])
            mixture->epsilon1Lines[l]->color = (*row)[0];
        if (mixture->epsilon2Lines[l])
            mixture->epsilon2Lines[l]->color = (*row)[1];
        if (mixture->deltaLines[l])
            mixture->deltaLines[l]->color = (*row)[2];
        if (mixture->coleColeLines[l])
            mixture->coleColeLines[l]->color = (*row)[0];
    }
    mixtures.push_back(mixture);
    owned.release();
    RepaintGraphs(&context);
    EditMeasuredMixtureForm->mixture = mixture;
    EditMeasuredMixtureForm->ShowModal();
}

// --- cursor read-out ------------------------------------------------------------

std::string TMainForm::FormatReadout(double value)
{
    return ReadoutText(value);
}

TLabel* TMainForm::HorCross(int n) const
{
    // Numbers 1, 2 and 3 are expected; anything but 1 and 2 gives the third.
    return n == 1 ? HorCrossLabel1 : n == 2 ? HorCrossLabel2 : HorCrossLabel3;
}

TLabel* TMainForm::VerCross(int n) const
{
    return n == 1 ? VerCrossLabel1 : n == 2 ? VerCrossLabel2 : VerCrossLabel3;
}

void TMainForm::PlaceCross(int n, int x, int y)
{
    TLabel* h = HorCross(n);
    TLabel* v = VerCross(n);
    h->SetVisible(true);
    v->SetVisible(true);
    // Centres the bars on the point: at x 100 the bar 21 wide starts at 100 - 10 and covers 90 to
    // 110.
    h->SetLeft(x - h->Width() / 2);
    h->SetTop(y);
    v->SetLeft(x);
    v->SetTop(y - v->Height() / 2);
}

void TMainForm::HideCross(int n)
{
    VerCross(n)->SetVisible(false);
    HorCross(n)->SetVisible(false);
}

// Reads one curve at frequency f into its field and puts cross n on it. A hidden curve or an
// undefined value hides the cross and leaves the field blank, as FormMouseMove has emptied it
// before.
void TMainForm::ReadQuantity(vorn::GraphLine* line, bool shown, bool read, double f, int x, TEdit* edit, int n)
{
    if (!shown) {
        HideCross(n);
        return;
    }
    if (!read)
        return;  // mixture mode without a rule read: the cross stays as it was
    double value = NoValue;
    // The vertical axis must be usable too, not for the value itself but because PixelY below
    // needs its scale.
    if (line && line->count > 0 && line->xValues && line->yValues && Readable(line->yAxis))
        value = line->ValueAt(f, nullptr);
    if (Undefined(value)) {
        HideCross(n);
        return;
    }
    edit->SetText(TwoDecimalText(value));
    PlaceCross(n, x, line->PixelY(value));
}

void TMainForm::ReadColeCole(int mouseX, vorn::GraphLine* cole, vorn::GraphLine* epsilon1, bool shown, bool read)
{
    // This view has one cross, number 1; the other two may be left from the frequency view.
    HideCross(2);
    HideCross(3);
    if (!shown) {
        HideCross(1);
        return;
    }
    if (!Readable(axes[3])) {
        HideCross(1);
        return;
    }
    std::int32_t index = -1;
    // A mouse beyond the ends of the axis reads the value at the nearer end.
    const int x = axes[3]->ClampPixel(mouseX);
    const double e1 = axes[3]->ValueAtPixel(x);
    CursorForm->ColeEps1Edit->SetText(FormatReadout(e1));
    double e2 = 0;
    if (read && cole && cole->count > 0 && cole->xValues && cole->yValues) {
        // Besides the value this sets index to a point of the curve, which later picks the
        // frequency from the xValues of the first curve.
        e2 = cole->ValueAt(e1, &index);
        if (Undefined(e2))
            index = -1;
    }
    CursorForm->ColeEps2Edit->SetText(TwoDecimalText(e2));
    // An index of 0 or more comes only from the branch above, so cole is not null in the lines
    // that follow.
    if (index < 0)
        return;
    double frequency = 0;
    if (epsilon1 && epsilon1->xValues && index < epsilon1->count)
        frequency = epsilon1->xValues[index];
    CursorForm->ColeFreqEdit->SetText(TwoDecimalText(frequency));
    if (!Readable(cole->yAxis))
        return;
    PlaceCross(1, x, cole->PixelY(e2));
}

// Reads the curves at the mouse's x into the cursor window. The subject is the last material or
// the last mixture in the list, by mode; a measured mixture is not read. Curves are chosen first,
// then passed to ReadQuantity or ReadColeCole.
void TMainForm::FormMouseMove(TObject*, TShiftState, int X, int)
{
    if (!ViewCursors->Checked() || !ready || !CursorForm)
        return;
    const bool materialMode = DielectricQuantities->Checked();
    const bool mixtureMode = MixtureRelations->Checked();
    vorn::Material* material = nullptr;
    vorn::Mixture* mixture = nullptr;
    if (materialMode) {
        if (materials.empty())
            return;
        material = materials.back();
    } else if (mixtureMode) {
        if (mixtures.empty())
            return;
        mixture = mixtures.back();
        if (mixture->measured)
            return;
    } else {
        return;
    }

    TCursorForm& c = *CursorForm;
    // Emptied first, so that a value which cannot be read this time does not keep its old text.
    for (TEdit* e : {c.FreqEdit, c.Eps1Edit, c.Eps2Edit, c.DeltaEdit, c.ColeEps1Edit, c.ColeEps2Edit, c.ColeFreqEdit})
        e->SetText("");
    c.MaterialEdit->SetText(material ? material->ListText() : mixture->ListText());

    vorn::GraphLine* e1 = nullptr;
    vorn::GraphLine* e2 = nullptr;
    vorn::GraphLine* delta = nullptr;
    vorn::GraphLine* cole = nullptr;
    int rule = -1;
    bool anyRuleShown = false;
    if (material) {
        e1 = material->epsilon1Line;
        e2 = material->epsilon2Line;
        delta = material->deltaLine;
        cole = material->coleColeLine;
    } else {
        e1 = mixture->epsilon1Lines[vorn::Lichtenecker];
        e2 = mixture->epsilon2Lines[vorn::Lichtenecker];
        delta = mixture->deltaLines[vorn::Lichtenecker];
        cole = mixture->coleColeLines[vorn::Lichtenecker];
        TSpeedButton* buttons[3] = {c.LichteneckerSpeedButton, c.MaxwellSpeedButton, c.BottcherSpeedButton};
        for (int r = 0; r < vorn::MixingRuleCount; ++r) {
            anyRuleShown = anyRuleShown || mixture->ruleShown[r];
            // The rule read is the one whose button is down, provided the mixture shows it;
            // otherwise rule stays -1 and no curve is read.
            if (rule < 0 && buttons[r]->Down() && mixture->ruleShown[r])
                rule = r;
        }
    }
    // Visibility is taken from the Lichtenecker curves for a mixture, so this must come before the
    // pointers are switched to the curves of the rule read.
    const bool e1Shown = e1 && e1->visible;
    const bool e2Shown = e2 && e2->visible;
    const bool deltaShown = delta && delta->visible;
    const bool coleShown = cole && cole->visible;
    // The curves read: the material's, or those of the rule read.
    if (mixture && rule >= 0) {
        e1 = mixture->epsilon1Lines[rule];
        e2 = mixture->epsilon2Lines[rule];
        delta = mixture->deltaLines[rule];
        cole = mixture->coleColeLines[rule];
    }
    const bool read = material || rule >= 0;

    if (FrequencyDependencies->Checked()) {
        if ((e1Shown || e2Shown || deltaShown) && (material || anyRuleShown) && Readable(axes[0])) {
            // The clamped x serves both for the frequency and for the crosses, so they stay within
            // the axis when the mouse leaves it.
            const int x = axes[0]->ClampPixel(X);
            const double f = axes[0]->ValueAtPixel(x);
            c.FreqEdit->SetText(FormatReadout(f));
            ReadQuantity(e1, e1Shown, read, f, x, c.Eps1Edit, 1);
            ReadQuantity(e2, e2Shown, read, f, x, c.Eps2Edit, 2);
            ReadQuantity(delta, deltaShown, read, f, x, c.DeltaEdit, 3);
        }
    }
    if (ColeColeDiagram->Checked())
        ReadColeCole(X, cole, e1, coleShown, read);
}

// --- shared -----------------------------------------------------------------------

namespace {
// Counts the RepaintFold objects alive. While it is above 0, requests are only noted in
// repaintDue.
int repaintFolds = 0;
bool repaintDue = false;
}  // namespace

RepaintFold::RepaintFold() { ++repaintFolds; }

RepaintFold::~RepaintFold()
{
    // Only the end of the outermost fold repaints, and once at most: two nested folds with five
    // requests give one repaint.
    if (--repaintFolds == 0 && repaintDue) {
        // Cleared before the call, so that a request made during the repaint is not lost by a
        // later reset.
        repaintDue = false;
        RepaintGraphs(nullptr);
    }
}

void RepaintGraphs(GraphContext*)
{
    if (repaintFolds > 0) {
        repaintDue = true;
        return;
    }
    // Either window may not exist yet; the legend follows the main window because both show the
    // same lists.
    if (MainForm)
        MainForm->Repaint();
    if (LegendForm)
        LegendForm->Repaint();
}

bool ContainsMaterial(GraphContext* context, vorn::Material* material)
{
    if (!context || !context->materials)
        return false;
    // Compares addresses and does not look into the material, so a pointer to one already deleted
    // may be asked about.
    for (vorn::Material* m : *context->materials)
        if (m == material)
            return true;
    return false;
}
