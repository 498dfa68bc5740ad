// The material database window over a large database.txt, opened as the user
// opens it: the material editor's database button, the window shown, read and
// painted, then closed by its close box. The resident memory is measured at its
// peak while the window is up and after it has closed, against the file size.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Main.h"
#include "bench/Scene.h"
#include "dialogs/Database.h"
#include "dialogs/Editmaterial.h"
#include "toolkit/Forms.h"
#include "toolkit/StdCtrls.h"
#include "toolkit/Testing.h"

namespace {

// n data lines of about 33 bytes: short numbers as such files hold them, and a
// name with a letter outside ASCII.
bool WriteDatabase(const std::string& fileName, int n)
{
    std::FILE* f = std::fopen(fileName.c_str(), "wb");
    if (!f)
        return false;
    static const char* const eopt[] = {"1", "1.5", "2.25", "4"};
    static const char* const tau[] = {"1e-9", "5e-5", "2.5e-11", "3e-7", "8.1e-6"};
    static const char* const alfa[] = {"0", "0.1", "0.25", "0.05", "0.5"};
    static const char* const beta[] = {"1", "0.5", "0.75"};
    std::string line;
    for (int i = 0; i < n; ++i) {
        line = std::to_string(2 + i % 97);
        (((line += ' ') += eopt[i % 4]) += ' ') += tau[i % 5];
        (((line += ' ') += alfa[i % 5]) += ' ') += beta[i % 3];
        line += " L\xE1tka ";
        line += std::to_string(i);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), f);
    }
    return std::fclose(f) == 0;
}

// A fresh working directory holding a generated database.txt of n rows, left
// and removed at the end; the resident memory before the window opens is the
// base of the benchmark's figures.
class DatabaseScene {
public:
    explicit DatabaseScene(int n)
    {
        bench::SetScene(bench::Scene::None);
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vorn-bench-database-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        dir_ = pattern;
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        if (!WriteDatabase("database.txt", n))
            return;
        written_ = true;
        malloc_trim(0);
        before_ = static_cast<double>(bench::ResidentBytes());
    }
    ~DatabaseScene()
    {
        if (dir_.empty())
            return;
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(dir_, ignored);
    }
    DatabaseScene(const DatabaseScene&) = delete;
    DatabaseScene& operator=(const DatabaseScene&) = delete;
    bool Ok() const { return written_; }
    // Resident memory above that before the window opened.
    double Resident() const { return static_cast<double>(bench::ResidentBytes()) - before_; }
    double PeakResident() const { return static_cast<double>(bench::PeakResidentBytes()) - before_; }

private:
    std::string dir_;
    std::filesystem::path previous_;
    bool written_ = false;
    double before_ = 0;
};

void BM_OpenDatabaseWindow(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const DatabaseScene scene(n);
    if (!scene.Ok()) {
        state.SkipWithError("cannot write database.txt");
        return;
    }
    const double fileBytes = static_cast<double>(std::filesystem::file_size("database.txt"));
    double peak = -1, afterClose = 0;
    int rows = 0;
    bool opened = false;
    EditMaterialForm->material = nullptr;
    EditMaterialForm->isNew = true;
    EditMaterialForm->modalAdd = true;
    Testing::AnswerModal([&](TForm& editor) {
        Testing::Click(*EditMaterialForm->DatabaseRadioButton);
        for (auto _ : state) {
            const bool first = peak < 0;
            if (first)
                bench::ResetPeakResident();
            Testing::AnswerModal([&](TForm& database) {
                rows = DatabaseForm->DatabaseStringGrid->RowCount();
                opened = true;
                Testing::CloseBox(database);
            });
            Testing::Click(*EditMaterialForm->DatabaseButton);
            if (first) {
                state.PauseTiming();
                peak = scene.PeakResident();
                afterClose = scene.Resident();
                state.ResumeTiming();
            }
        }
        Testing::CloseBox(editor);
    });
    EditMaterialForm->ShowModal();
    if (!opened || rows != n) {
        state.SkipWithError("the database window did not show every row");
        return;
    }
    state.counters["file_MB"] = fileBytes / 1e6;
    state.counters["peak_rss_MB"] = peak / 1e6;
    state.counters["peak_per_file"] = peak / fileBytes;
    state.counters["after_close_rss_MB"] = afterClose / 1e6;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OpenDatabaseWindow)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The Open button inside the window loading the same file again over the full
// grid: clearing and reading once more. The resident memory after the reloads
// is compared with that after the first load.
void BM_ReloadDatabaseWindow(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const DatabaseScene scene(n);
    if (!scene.Ok()) {
        state.SkipWithError("cannot write database.txt");
        return;
    }
    const std::string path = std::filesystem::absolute("database.txt").string();
    double loaded = 0, reloaded = 0;
    int rows = 0;
    Testing::AnswerModal([&](TForm& database) {
        loaded = scene.Resident();
        for (auto _ : state) {
            Testing::AnswerFile(path);
            Testing::Click(*DatabaseForm->OpenBitBtn);
        }
        reloaded = scene.Resident();
        rows = DatabaseForm->DatabaseStringGrid->RowCount();
        Testing::CloseBox(database);
    });
    DatabaseForm->ShowModal();
    if (rows != n) {
        state.SkipWithError("the database window did not show every row");
        return;
    }
    state.counters["loaded_rss_MB"] = loaded / 1e6;
    state.counters["reloaded_rss_MB"] = reloaded / 1e6;
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ReloadDatabaseWindow)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
