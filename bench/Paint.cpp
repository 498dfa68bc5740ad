// The main window's full paint through the toolkit painter, offscreen, and the
// two file paths of the heavy data: the values export and the measured import.
//
// VORN_BENCH_IMAGES=dir writes each paint benchmark's last picture to
// dir/<benchmark>.ppm, for comparing the pictures of two builds.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Main.h"
#include "bench/Scene.h"
#include "config/Props.h"
#include "toolkit/Testing.h"

namespace {

void KeepImage(const char* name)
{
    if (const char* dir = std::getenv("VORN_BENCH_IMAGES"))
        bench::SaveLastImage(std::string(dir) + "/" + name + ".ppm");
}

void Paint(benchmark::State& state, bench::Scene scene, bool coleCole, const char* name)
{
    bench::SetScene(scene);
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
    {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (!f) {
            state.SkipWithError("cannot write the measured-values file");
            return;
        }
        // Frequencies over 16 decades with the default material's values, "." and ";".
        auto put = [f](double v, char end) {
            char buffer[64];
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 10);
            std::fwrite(buffer, 1, static_cast<std::size_t>(r.ptr - buffer), f);
            std::fputc(end, f);
        };
        for (int i = 0; i < n; ++i) {
            const double fr = 0.1 * std::pow(10.0, 16.0 * i / (n - 1));
            const double x = 6.283185307179586 * 5e-5 * fr;
            put(fr, ';');
            put(1 + 6 / (1 + x * x), ';');
            put(6 * x / (1 + x * x), '\n');
        }
        std::fclose(f);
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

}  // namespace
