// The least arithmetic the curves' numbers need, without curves, axes or
// drawing: the yardsticks the recompute and paint benchmarks are compared to.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "config/Values.h"

namespace {

struct Params {
    double es, eopt, tau, alfa, beta;
};

std::vector<double> LogSweep(int count, double fmin, double fmax)
{
    std::vector<double> f(count);
    double step = std::pow(10.0, (std::log10(fmax) - std::log10(fmin)) / (count - 1));
    double x = fmin;
    for (int i = 0; i < count; ++i) {
        f[i] = x;
        x *= step;
    }
    return f;
}

// e' and e'' of the relaxation model at one frequency.
inline void Relax(const Params& p, double f, double& e1, double& e2)
{
    const double delta = p.es - p.eopt;
    const double P = std::sin((0.5 * p.alfa) * 3.141592653589793);
    const double Q = std::cos((0.5 * p.alfa) * 3.141592653589793);
    const double w = 6.283185307179586 * p.tau;
    const double W = std::pow(w * f, 1 - p.alfa);
    const double A = 1 + W * P;
    const double B = W * Q;
    const double r = A * A + B * B;
    const double theta = std::atan(B / A);
    const double m = delta * std::pow(r, -p.beta / 2);
    e1 = p.eopt + m * std::cos(p.beta * theta);
    e2 = m * std::sin(p.beta * theta);
}

inline double Floor10(double y)
{
    FloorToDecimals(y, 10);
    return y;
}

inline double Lichtenecker(double e1, double e2, double v, double k)
{
    if (AlmostEqual(k, 0))
        return std::pow(10.0, std::log10(e1) * v + (1 - v) * std::log10(e2));
    return std::pow(std::pow(e1, k) * v + (1 - v) * std::pow(e2, k), 1.0 / k);
}

inline double Maxwell(double e1, double e2, double v)
{
    return e2 + (3 * v * e2) * (e1 - e2) / (e1 + 2 * e2);
}

inline double Bottcher(double e1, double e2, double v)
{
    const double B = (e1 - 2 * e2) - (3 * v) * (e1 - e2);
    return (std::sqrt(B * B + 8 * e1 * e2) - B) * 0.25;
}

Params MaterialNo(int i)
{
    return {7.0 + i, 1.0 + 0.1 * i, 5e-5 * (1 + i), 0.02 * i, 1.0 - 0.02 * i};
}

void BM_RelaxationFloor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> f = LogSweep(n, 0.1, 1e15);
    std::vector<double> e1(n), e2(n);
    const Params p{7, 1, 5e-5, 0, 1};
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            Relax(p, f[i], e1[i], e2[i]);
        benchmark::DoNotOptimize(e1.data());
        benchmark::DoNotOptimize(e2.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RelaxationFloor)->Arg(10000);

// The heavy scene: 20 materials, 10 mixtures of them with all three rules, 10000 points.
void BM_HeavyArithmeticFloor(benchmark::State& state)
{
    constexpr int n = 10000, materials = 20, mixtures = 10;
    const std::vector<double> f = LogSweep(n, 0.1, 1e15);
    std::vector<std::vector<double>> m1(materials, std::vector<double>(n)), m2 = m1, md = m1;
    std::vector<double> out1(n), out2(n), outd(n);
    for (auto _ : state) {
        for (int m = 0; m < materials; ++m) {
            const Params p = MaterialNo(m);
            for (int i = 0; i < n; ++i) {
                Relax(p, f[i], m1[m][i], m2[m][i]);
                md[m][i] = m2[m][i] / m1[m][i];
            }
        }
        for (int x = 0; x < mixtures; ++x) {
            const std::vector<double>& a1 = m1[2 * x];
            const std::vector<double>& a2 = m2[2 * x];
            const std::vector<double>& b1 = m1[2 * x + 1];
            const std::vector<double>& b2 = m2[2 * x + 1];
            const double v = 0.3, k = 0.5;
            for (int rule = 0; rule < 3; ++rule) {
                for (int i = 0; i < n; ++i) {
                    double y1, y2;
                    if (rule == 0) {
                        y1 = Lichtenecker(a1[i], b1[i], v, k);
                        y2 = Lichtenecker(a2[i], b2[i], v, k);
                    } else if (rule == 1) {
                        y1 = Maxwell(a1[i], b1[i], v);
                        y2 = Maxwell(a2[i], b2[i], v);
                    } else {
                        y1 = Bottcher(a1[i], b1[i], v);
                        y2 = Bottcher(a2[i], b2[i], v);
                    }
                    out1[i] = Floor10(y1);
                    out2[i] = Floor10(y2);
                    outd[i] = out2[i] / out1[i];
                }
                benchmark::DoNotOptimize(outd.data());
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n * (materials + mixtures * 3));
}
BENCHMARK(BM_HeavyArithmeticFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
