// The benchmark program: Google Benchmark's own flags, and the windows of the
// paint benchmarks made on first use and closed at the end.
#include <benchmark/benchmark.h>

#include "bench/Scene.h"
#include "config/Props.h"

int main(int argc, char** argv)
{
    ResetProps();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::StopWindows();
    return 0;
}
