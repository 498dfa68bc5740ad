#include "bench/Scene.h"

#include <malloc.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "app/Main.h"
#include "config/Props.h"
#include "config/Texts.h"
#include "model/Material.h"
#include "model/Mixture.h"
#include "toolkit/Forms.h"
#include "toolkit/QtCanvas.h"
#include "toolkit/Testing.h"

namespace bench {

namespace {

// Exposes the image's painter so that the main window's own canvas draws on it,
// as it draws on the window's back buffer during a real paint.
class OffscreenImage : public ImageCanvas {
public:
    using ImageCanvas::ImageCanvas;
    QPainter* Begin() { return ActivePainter(); }
};

// Null until StartWindows has run and again after StopWindows. PaintOnce and SaveLastImage use it
// unchecked, so a SetScene or StartWindows call has to come before them.
std::unique_ptr<OffscreenImage> image;
// With currentRows this is the key by which SetScene recognises a scene that is already built; the
// row count matters for Measured alone.
Scene current = Scene::None;
int currentRows = 0;
bool started = false;

// Distinct rows, so that overlapping curves stay apart in the compared images.
constexpr TColor Palette[][3] = {
    {0x0000FF, 0x00A000, 0xFF0000}, {0x0080FF, 0x808000, 0x800000}, {0x008080, 0xFF00FF, 0x404040},
    {0x000080, 0x00FF80, 0x8080FF}, {0x4000C0, 0xC0C000, 0x0040FF}, {0x800080, 0x00C0C0, 0x2080A0},
};
// ClearScene puts this back to 0, so a scene gets the same colours whatever was shown before it.
// That keeps pictures from different runs comparable.
int paletteNext = 0;
const TColor* NextRow()
{
    const TColor* row = Palette[paletteNext];
    // After the sixth row the palette starts again: the 21st curve set of a scene has index 20 and
    // gets row 20 % 6 = 2.
    paletteNext = (paletteNext + 1) % static_cast<int>(std::size(Palette));
    return row;
}

double Frequency(const char* key) { return std::pow(10.0, GetPropInt(key)); }

// The new material belongs to the main window's list from push_back on; ClearScene has it deleted
// there. The returned pointer is for building mixtures and is dead after the next clearing.
vorn::Material* AddMaterial(const vorn::MaterialParameters& p, const std::string& name)
{
    auto* m = new vorn::Material(&MainForm->context);
    m->parameters = p;
    // The number of points is read from Props at this moment, so a scene has to set
    // program:number-values before it adds its first material.
    m->CreateLines(Frequency("axis:min-exp"), Frequency("axis:max-exp"), GetPropInt("program:number-values"));
    m->SetName(name);
    const TColor* row = NextRow();
    m->epsilon1Line->color = row[0];
    m->coleColeLine->color = row[0];
    m->epsilon2Line->color = row[1];
    m->deltaLine->color = row[2];
    m->SetVisible(true, true, true, true);
    MainForm->Materials().push_back(m);
    return m;
}

vorn::Mixture* AddMixture(vorn::Material* a, vorn::Material* b, double ratio, double k, const std::string& name)
{
    // A count of 0 with null arrays makes a mixture without measured data; its values come from
    // the composition set next. The composition keeps pointers to a and b, so both must outlive
    // the mixture.
    auto* x = new vorn::Mixture(0, nullptr, nullptr, nullptr, &MainForm->context);
    x->composition = vorn::MixtureComposition{a, b, ratio, k};
    x->CreateLines();
    x->SetName(name);
    const TColor* row = NextRow();
    x->SetLichteneckerColor(row[0]);
    x->SetMaxwellColor(row[1]);
    x->SetBottcherColor(row[2]);
    for (bool& shown : x->ruleShown)
        shown = true;
    x->SetEpsilon1Visible(true);
    x->SetEpsilon2Visible(true);
    x->SetDeltaVisible(true);
    x->SetColeColeVisible(true);
    MainForm->Mixtures().push_back(x);
    return x;
}

void ClearScene()
{
    // Mixtures go first because they point at their materials. Once they are gone no material
    // should be in use, and the check below turns a leftover into an error instead of letting it
    // be painted with the next scene.
    MainForm->DeleteMixtures();
    MainForm->DeleteFreeMaterials();
    if (!MainForm->Materials().empty())
        throw std::runtime_error("materials left after clearing the scene");
    malloc_trim(0);  // so that the next scene's memory shows in the resident size
    current = Scene::None;
    paletteNext = 0;
}

}  // namespace

// Index 0 gives the default material (7, 1, 5e-5, 0, 1); index 19 gives es 26, eopt 2.9, tau 1e-3,
// alfa 0.38 and beta 0.62. Beta reaches 0 and alfa reaches 1 at index 50, so i has to stay below
// that.
vorn::MaterialParameters HeavyMaterial(int i)
{
    vorn::MaterialParameters p;
    p.es = 7.0 + i;
    p.eopt = 1.0 + 0.1 * i;
    p.tau = 5e-5 * (1 + i);
    p.alfa = 0.02 * i;
    p.beta = 1.0 - 0.02 * i;
    return p;
}

void StartWindows()
{
    if (started)
        return;
    // A Qt application keeps referring to argc and argv while it lives, so they are static and not
    // locals of this call.
    static int argc = 1;
    static char name[] = "vorn_bench";
    static char* argv[] = {name, nullptr};
    Testing::StartApplication(argc, argv);
    ResetProps();
    LoadTexts("");
    // Names a file that is not expected to exist, so that a palette file lying in the working
    // directory does not change the pictures.
    Props["canvas:color-file"] = "no-such-palette-file.txt";
    CreateApplicationForms();
    MainForm->Show();
    // Showing and resizing take effect through events. They are processed after each step, so that
    // the size check below sees the final size and not a pending one.
    Testing::ProcessEvents();
    MainForm->SetClientWidth(ClientWidth);
    MainForm->SetClientHeight(ClientHeight);
    Testing::ProcessEvents();
    // The image has exactly this size. A window of another size would lay out its axes for other
    // dimensions, and neither the times nor the pictures could be compared.
    if (MainForm->ClientWidth() != ClientWidth || MainForm->ClientHeight() != ClientHeight)
        throw std::runtime_error("the main window does not take the client size");
    image = std::make_unique<OffscreenImage>(ClientWidth, ClientHeight);
    started = true;
}

void StopWindows()
{
    // A run that used no window, such as one filtered to the arithmetic floors, ends here.
    if (!started)
        return;
    ClearScene();
    image.reset();
    Testing::StopApplication();
    started = false;
}

void MeasuredRow(int i, int n, double& f, double& e1, double& e2)
{
    // The rows are spaced evenly on a logarithmic scale over 16 decades: with n = 17, row 0 is
    // 0.1, row 1 is 1 and row 16 is 1e15. A single row divides by 1 instead of 0 and gives 0.1.
    f = 0.1 * std::pow(10.0, 16.0 * i / (n > 1 ? n - 1 : 1));
    // The relaxation formula of the default material, with alfa 0 and beta 1. At x = 1, a
    // frequency near 3183, e1 is 4 and e2 is 3.
    const double x = 6.283185307179586 * 5e-5 * f;
    e1 = 1 + 6 / (1 + x * x);
    e2 = 6 * x / (1 + x * x);
}

bool WriteMeasuredFile(const std::string& fileName, int n)
{
    std::FILE* f = std::fopen(fileName.c_str(), "wb");
    if (!f)
        return false;
    auto put = [f](double v, char end) {
        char buffer[64];
        // std::to_chars ignores the locale, so the decimal sign is a point everywhere. Ten
        // significant digits with sign and exponent fit easily into 64 bytes. The first of many
        // rows reads 0.1;6.999999994;0.000188495559.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 10);
        std::fwrite(buffer, 1, static_cast<std::size_t>(r.ptr - buffer), f);
        std::fputc(end, f);
    };
    for (int i = 0; i < n; ++i) {
        double fr, e1, e2;
        MeasuredRow(i, n, fr, e1, e2);
        put(fr, ';');
        put(e1, ';');
        put(e2, '\n');
    }
    // Closing writes out what is still buffered, so a full disk may show only here.
    return std::fclose(f) == 0;
}

void SetScene(Scene scene, int rows)
{
    StartWindows();
    // This return skips the switch to the frequency view at the end, so the view stays as the last
    // caller left it. Callers that depend on the view call SetColeCole themselves.
    if (scene == current && (scene != Scene::Measured || rows == currentRows))
        return;
    ClearScene();
    switch (scene) {
    case Scene::None:
        break;
    case Scene::Default: {
        Props["program:number-values"] = "1000";
        vorn::MaterialParameters p;
        p.es = 7, p.eopt = 1, p.tau = 5e-5, p.alfa = 0, p.beta = 1;
        AddMaterial(p, "default");
        MainForm->DielectricQuantitiesClick(nullptr);
        break;
    }
    case Scene::Typical: {
        Props["program:number-values"] = "1000";
        vorn::Material* a = AddMaterial({7, 1, 5e-5, 0, 1}, "default");
        vorn::Material* b = AddMaterial({80, 5, 1e-11, 0, 1}, "water");
        AddMaterial({4.5, 2.1, 2e-7, 0.2, 0.7}, "resin");
        AddMixture(a, b, 0.5, 0, "live");
        MainForm->MixtureRelationsClick(nullptr);
        break;
    }
    case Scene::Heavy: {
        Props["program:number-values"] = std::to_string(HeavyPoints);
        vorn::Material* m[HeavyMaterials];
        for (int i = 0; i < HeavyMaterials; ++i)
            m[i] = AddMaterial(HeavyMaterial(i), "m" + std::to_string(i));
        // Mixture i takes materials 2i and 2i + 1, so no material is shared: the tenth takes 18
        // and 19. HeavyMaterials must be at least twice HeavyMixtures, or the index leaves the
        // array.
        for (int i = 0; i < HeavyMixtures; ++i)
            AddMixture(m[2 * i], m[2 * i + 1], HeavyRatio, HeavyK, "x" + std::to_string(i));
        MainForm->MixtureRelationsClick(nullptr);
        break;
    }
    case Scene::Measured: {
        // As the import makes it, with the palette's first row.
        const std::size_t n = static_cast<std::size_t>(rows > 0 ? rows : 1);
        // The three arrays are handed to the mixture below and not freed here. A row count of 0 or
        // less has become 1, so they are not empty.
        auto* f = new double[n];
        auto* e1 = new double[n];
        auto* e2 = new double[n];
        for (std::size_t i = 0; i < n; ++i)
            MeasuredRow(static_cast<int>(i), static_cast<int>(n), f[i], e1[i], e2[i]);
        auto* x = new vorn::Mixture(static_cast<std::int32_t>(n), f, e1, e2, &MainForm->context);
        x->CreateLines();
        x->SetName("measured");
        const TColor* row = NextRow();
        // Measured data is one set of curves, not one per rule, and its colours go to the lines in
        // the Lichtenecker slot.
        const vorn::MixingRule l = vorn::Lichtenecker;
        x->epsilon1Lines[l]->color = row[0];
        x->epsilon2Lines[l]->color = row[1];
        x->deltaLines[l]->color = row[2];
        x->coleColeLines[l]->color = row[0];
        MainForm->Mixtures().push_back(x);
        MainForm->MixtureRelationsClick(nullptr);
        break;
    }
    }
    current = scene;
    currentRows = rows;
    SetColeCole(false);
}

void SetColeCole(bool coleCole)
{
    if (coleCole)
        MainForm->ColeColeDiagramClick(nullptr);
    else
        MainForm->FrequencyDependenciesClick(nullptr);
}

std::size_t ScenePointBytes()
{
    std::size_t bytes = 0;
    // Counts a line's x and y arrays, 160000 bytes for 10000 points. Lines that borrow their
    // values are left out, since those bytes are counted with the owner; an empty slot adds
    // nothing.
    auto add = [&](const vorn::GraphLine* line) {
        if (line && line->ownsValues)
            bytes += 2 * sizeof(double) * static_cast<std::size_t>(line->count);
    };
    for (const vorn::Material* m : MainForm->Materials()) {
        add(m->epsilon1Line);
        add(m->epsilon2Line);
        add(m->deltaLine);
        add(m->coleColeLine);
    }
    for (const vorn::Mixture* x : MainForm->Mixtures()) {
        // The frequency, e' and e'' arrays of the measurement itself: 24000000 bytes for a million
        // rows.
        if (x->measured)
            bytes += 3 * sizeof(double) * static_cast<std::size_t>(x->count);
        for (int r = 0; r < vorn::MixingRuleCount; ++r) {
            add(x->epsilon1Lines[r]);
            add(x->epsilon2Lines[r]);
            add(x->deltaLines[r]);
            add(x->coleColeLines[r]);
        }
    }
    return bytes;
}

std::size_t ResidentBytes()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    unsigned long size = 0, resident = 0;
    const int read = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    // Linux gives these figures in pages, the second being the resident part: 25000 pages of 4096
    // bytes are 102400000 bytes. A failed read gives 0.
    return read == 2 ? resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

std::size_t PeakResidentBytes()
{
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    char line[256];
    std::size_t kB = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %zu kB", &kB) == 1)
            break;
    std::fclose(f);
    return kB * 1024;
}

void ResetPeakResident()
{
    // Linux sets the peak back to the present resident size.
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

void PaintOnce()
{
    auto* canvas = dynamic_cast<QtCanvas*>(&MainForm->Canvas());
    if (!canvas)
        throw std::runtime_error("the main window does not draw through the toolkit painter");
    // The handler is called directly with the image's painter in place, so the time holds the
    // drawing but no event handling or copying to the screen. The painter is taken away again on
    // both ways out, because the canvas must not keep one that has ended.
    canvas->SetPainter(image->Begin());
    try {
        MainForm->FormPaint(nullptr);
    } catch (...) {
        canvas->SetPainter(nullptr);
        throw;
    }
    canvas->SetPainter(nullptr);
    image->Image();  // ends the painter: the picture is complete
}

bool SaveLastImage(const std::string& fileName)
{
    std::FILE* f = std::fopen(fileName.c_str(), "wb");
    if (!f)
        return false;
    // A binary PPM: this text header, then three bytes per pixel, row by row from the top.
    std::fprintf(f, "P6\n%d %d\n255\n", image->Width(), image->Height());
    for (int y = 0; y < image->Height(); ++y)
        for (int x = 0; x < image->Width(); ++x) {
            const std::uint32_t argb = image->PixelArgb(x, y);
            // The casts keep the low eight bits and alpha is dropped: 0xFF0080FF is written as 00
            // 80 FF.
            const unsigned char rgb[3] = {static_cast<unsigned char>(argb >> 16), static_cast<unsigned char>(argb >> 8),
                                          static_cast<unsigned char>(argb)};
            std::fwrite(rgb, 1, 3, f);
        }
    return std::fclose(f) == 0;
}

}  // namespace bench
