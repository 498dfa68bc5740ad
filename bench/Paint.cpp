// The main window's full paint through the toolkit painter, offscreen, and the
// two file paths of the heavy data: the values export and the measured import,
// the latter also as the whole menu command with the editor it opens.
//
// VORN_BENCH_IMAGES=dir writes each paint benchmark's last picture to
// dir/<benchmark>.ppm, for comparing the pictures of two builds.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Main.h"
#include "bench/Scene.h"
#include "config/Props.h"
#include "dialogs/Editmeasuredmixture.h"
#include "model/Mixture.h"
#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/Testing.h"

namespace {

void KeepImage(const char* name)
{
    if (const char* dir = std::getenv("VORN_BENCH_IMAGES"))
        bench::SaveLastImage(std::string(dir) + "/" + name + ".ppm");
}

void Paint(benchmark::State& state, bench::Scene scene, bool coleCole, const char* name, int rows = 0)
{
    bench::SetScene(scene, rows);
    bench::SetColeCole(coleCole);
    bench::PaintOnce();
    for (auto _ : state)
        bench::PaintOnce();
    KeepImage(name);
}

void BM_PaintDefault(benchmark::State& state) { Paint(state, bench::Scene::Default, false, "BM_PaintDefault"); }
BENCHMARK(BM_PaintDefault)->Unit(benchmark::kMicrosecond);

void BM_PaintTypical(benchmark::State& state) { Paint(state, bench::Scene::Typical, false, "BM_PaintTypical"); }
BENCHMARK(BM_PaintTypical)->Unit(benchmark::kMicrosecond);

void BM_PaintHeavy(benchmark::State& state)
{
    // Measured once, from an empty scene to the first paint of the heavy one.
    static double sceneBytes = -1, arrayBytes = 0;
    if (sceneBytes < 0) {
        bench::SetScene(bench::Scene::None);
        const double before = static_cast<double>(bench::ResidentBytes());
        bench::SetScene(bench::Scene::Heavy);
        bench::PaintOnce();
        sceneBytes = static_cast<double>(bench::ResidentBytes()) - before;
        arrayBytes = static_cast<double>(bench::ScenePointBytes());
    }
    Paint(state, bench::Scene::Heavy, false, "BM_PaintHeavy");
    state.counters["scene_rss_MB"] = sceneBytes / 1e6;
    state.counters["arrays_MB"] = arrayBytes / 1e6;
    state.counters["rss_per_arrays"] = arrayBytes > 0 ? sceneBytes / arrayBytes : 0;
}
BENCHMARK(BM_PaintHeavy)->Unit(benchmark::kMillisecond);

void BM_PaintHeavyColeCole(benchmark::State& state)
{
    Paint(state, bench::Scene::Heavy, true, "BM_PaintHeavyColeCole");
}
BENCHMARK(BM_PaintHeavyColeCole)->Unit(benchmark::kMillisecond);

// One measured mixture; the resident memory it adds is measured once per row
// count, from an empty scene to its first paint.
void PaintMeasured(benchmark::State& state, bool coleCole, const char* name)
{
    const int n = static_cast<int>(state.range(0));
    static int measuredRows = -1;
    static double sceneBytes = 0, arrayBytes = 0;
    if (measuredRows != n) {
        bench::SetScene(bench::Scene::None);
        const double before = static_cast<double>(bench::ResidentBytes());
        bench::SetScene(bench::Scene::Measured, n);
        bench::PaintOnce();
        sceneBytes = static_cast<double>(bench::ResidentBytes()) - before;
        arrayBytes = static_cast<double>(bench::ScenePointBytes());
        measuredRows = n;
    }
    Paint(state, bench::Scene::Measured, coleCole, name, n);
    state.counters["scene_rss_MB"] = sceneBytes / 1e6;
    state.counters["arrays_MB"] = arrayBytes / 1e6;
    state.counters["rss_per_arrays"] = arrayBytes > 0 ? sceneBytes / arrayBytes : 0;
}

void BM_PaintMeasured(benchmark::State& state) { PaintMeasured(state, false, "BM_PaintMeasured"); }
BENCHMARK(BM_PaintMeasured)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_PaintMeasuredColeCole(benchmark::State& state) { PaintMeasured(state, true, "BM_PaintMeasuredColeCole"); }
BENCHMARK(BM_PaintMeasuredColeCole)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One character typed into the name field of the editor shown for the mixture,
// with the repaints it causes.
void BM_MeasuredEditorKeystroke(benchmark::State& state)
{
    bench::SetScene(bench::Scene::Measured, static_cast<int>(state.range(0)));
    bench::SetColeCole(false);
    EditMeasuredMixtureForm->mixture = MainForm->Mixtures().back();
    bool typed = false;
    Testing::AnswerModal([&](TForm&) {
        for (auto _ : state)
            Testing::Type(*EditMeasuredMixtureForm->MixtureNameEdit, "x");
        typed = true;
        Testing::Click(*EditMeasuredMixtureForm->OKButton);
    });
    EditMeasuredMixtureForm->ShowModal();
    if (!typed)
        state.SkipWithError("the editor did not come up");
}
BENCHMARK(BM_MeasuredEditorKeystroke)->Arg(1000000)->Unit(benchmark::kMillisecond);

std::string TempName(const char* what)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/vorn-bench-" + what + "-" + std::to_string(getpid()) + ".csv";
}

long FileSize(const std::string& name)
{
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (!f)
        return 0;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fclose(f);
    return size;
}

void BM_ExportHeavy(benchmark::State& state)
{
    bench::SetScene(bench::Scene::Heavy);
    bench::SetColeCole(false);
    bench::PaintOnce();  // the values of the frequency view's last paint
    const std::string file = TempName("export");
    const std::string step = GetProp("export:step");
    Props["export:step"] = "1";
    for (auto _ : state) {
        Testing::AnswerFile(file);
        MainForm->ExportValuesClick(nullptr);
    }
    Props["export:step"] = step;
    // Every block: four rows of every point.
    const long blocks = bench::HeavyMaterials + 3L * bench::HeavyMixtures;
    state.SetItemsProcessed(state.iterations() * blocks * 4 * bench::HeavyPoints);
    state.SetBytesProcessed(state.iterations() * FileSize(file));
    std::remove(file.c_str());
}
BENCHMARK(BM_ExportHeavy)->Unit(benchmark::kMillisecond);

void BM_ImportMeasured(benchmark::State& state)
{
    bench::StartWindows();
    const int n = static_cast<int>(state.range(0));
    const std::string file = TempName("import");
    if (!bench::WriteMeasuredFile(file, n)) {
        state.SkipWithError("cannot write the measured-values file");
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        double *fr = nullptr, *e1 = nullptr, *e2 = nullptr;
        rows = MainForm->ReadMeasuredValues(file, fr, e1, e2);
        benchmark::DoNotOptimize(e2);
        delete[] fr;
        delete[] e1;
        delete[] e2;
    }
    std::remove(file.c_str());
    if (rows != n)
        state.SkipWithError("not every line was read");
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ImportMeasured)->Arg(100000)->Unit(benchmark::kMillisecond);

// The import menu command through the main window: the scripted open dialog,
// reading, the new mixture's repaints, the editor shown and confirmed, and the
// repaint when it closes. The resident memory the first import adds is
// compared with the bytes of the measured arrays and of the curves' own arrays.
void BM_ImportMeasuredWindow(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    bench::SetScene(bench::Scene::None);
    bench::SetColeCole(false);
    MainForm->MixtureRelationsClick(nullptr);
    const std::string file = TempName("window");
    if (!bench::WriteMeasuredFile(file, n)) {
        state.SkipWithError("cannot write the measured-values file");
        return;
    }
    malloc_trim(0);
    const double before = static_cast<double>(bench::ResidentBytes());
    double added = -1, arrays = 0;
    bool failed = false;
    for (auto _ : state) {
        Testing::AnswerFile(file);
        Testing::AnswerModal([](TForm&) { Testing::Click(*EditMeasuredMixtureForm->OKButton); });
        const std::size_t had = MainForm->Mixtures().size();
        Testing::ClickMenu(*MainForm->AddMeasuredMixture);
        state.PauseTiming();
        if (MainForm->Mixtures().size() != had + 1) {
            failed = true;
            state.ResumeTiming();
            break;
        }
        if (added < 0) {
            added = static_cast<double>(bench::ResidentBytes()) - before;
            arrays = static_cast<double>(bench::ScenePointBytes());
        }
        vorn::Mixture* x = MainForm->Mixtures().back();
        MainForm->Mixtures().pop_back();
        delete x;
        malloc_trim(0);
        state.ResumeTiming();
    }
    std::remove(file.c_str());
    if (failed) {
        state.SkipWithError("the import made no mixture");
        return;
    }
    state.counters["import_rss_MB"] = added / 1e6;
    state.counters["arrays_MB"] = arrays / 1e6;
    state.counters["rss_per_arrays"] = arrays > 0 ? added / arrays : 0;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ImportMeasuredWindow)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
